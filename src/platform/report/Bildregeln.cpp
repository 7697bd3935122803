#include "platform/report/Bildregeln.h"

#include "platform/common/PathResolver.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/picture/BildLeser.h"
#include "platform/report/Berichtsfuellung.h"
#include "platform/report/Bildpuffer.h"
#include "platform/report/Zeichenreferenz.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtMath>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::report {

Bild Bildregeln::bildLaden(const QString& pfad, const QString& angabe, double breiteMm) {
  const auto it = m_dateien.werte.constFind(pfad);
  return bildAusDatei(it == m_dateien.werte.cend() ? nullptr : &*it, pfad, angabe, ausMm(breiteMm));
}

namespace {

// How the program's read of the file went, for the picture reader (a file not read is missing).
platform::ReadResult alsGelesen(const Bilddatei* datei) {
  platform::ReadResult r;
  switch (datei ? datei->stand : Bilddatei::Stand::Fehlt) {
  case Bilddatei::Stand::Gelesen:
    break;
  case Bilddatei::Stand::Fehlt:
    r.error = std::make_error_code(std::errc::no_such_file_or_directory);
    break;
  case Bilddatei::Stand::ZuGross:
    r.error = platform::make_error_code(platform::ReadError::TooLarge);
    break;
  case Bilddatei::Stand::Unlesbar:
  case Bilddatei::Stand::ZuViel:
    r.error = std::make_error_code(std::errc::io_error);
    r.reason = datei->grund.toStdString();
    break;
  }
  return r;
}

// Whether Qt refuses to decode a picture of this size whole: it reckons any picture at 32 bits a
// pixel against its allocation limit, whatever its format (a picture of grey too), so such a
// picture decodes only where its reader shrinks it while decoding (JPEG; PNG only in some
// forms). Qt does not say why a read failed: one that fails at such a size is taken as too large.
bool ganzUeberQtsGrenze(QSize groesse) {
  const qint64 grenzeMb = QImageReader::allocationLimit();
  return grenzeMb > 0 && 4LL * qMax(0, groesse.width()) * qMax(0, groesse.height()) > grenzeMb * 1024 * 1024;
}

} // namespace

// The picture read as datei (nullptr: not read, so missing), breite layout units wide (none: as
// wide as it is in pixels), once per file and size; left out with a warning when it is missing,
// broken, too large (more pixels than maxBildPixel a side, more memory than the document's
// pictures may take or than Qt decodes a picture in) or no longer fits the document's picture
// memory.
Bild Bildregeln::bildAusDatei(const Bilddatei* datei, const QString& schluessel, const QString& angabe, std::optional<double> breite) {
  const QString pfad = datei && !datei->echt.isEmpty() ? datei->echt : schluessel;
  if (bildFehlt.contains(pfad))
    return {};
  auto weglassen = [&](const QString& warnung) {
    m_warnungen << warnung;
    bildFehlt.insert(pfad);
    return Bild{};
  };
  auto zuGross = [&] { return weglassen(QStringLiteral("Das Bild „%1“ ist zu groß und wird weggelassen.").arg(angabe)); };
  if (datei && datei->stand == Bilddatei::Stand::ZuViel)
    return weglassen(QStringLiteral("Das Bild „%1“ wird weggelassen: Die Bilddateien des Dokuments sind zusammen größer als %2 MB. "
                                    "Bitte kleinere Bilder verwenden.")
                         .arg(angabe)
                         .arg(maxBilddateienBytes / (1024 * 1024)));
  // Where its pixel size is known, the same picture at the same size is in the cache unread.
  QSize groesse = bildGroessen.value(pfad);
  std::optional<platform::BildLeser> leser;
  auto lesen = [&] {
    // The bytes as the document holds them: the reader decodes them in place.
    leser.emplace(alsGelesen(datei), datei ? datei->bytes : QByteArray());
    groesse = leser->leser().size();
  };
  if (!groesse.isValid()) {
    lesen();
    const platform::ReadResult& gelesen = leser->datei();
    if (gelesen.missing())
      return weglassen(QStringLiteral("Das Bild „%1“ fehlt und wird weggelassen.").arg(angabe));
    if (!gelesen && gelesen.error != platform::ReadError::TooLarge)
      return weglassen(QStringLiteral("Das Bild „%1“ kann nicht gelesen werden und wird weggelassen. %2")
                           .arg(angabe, QString::fromStdString(gelesen.reason)));
    if (gelesen.error == platform::ReadError::TooLarge || groesse.width() > maxBildPixel || groesse.height() > maxBildPixel)
      return zuGross();
  }
  Bild b;
  b.breite = qMin(breite ? *breite : qMax(1, groesse.width()), textB);
  b.hoehe = b.breite * qMax(1, groesse.height()) / qMax(1, groesse.width());
  if (b.hoehe > rumpfH * 0.9) {
    b.breite *= rumpfH * 0.9 / b.hoehe;
    b.hoehe = rumpfH * 0.9;
  }
  const double punkteJeEinheit = bildPunkteJeZoll / einheitenJeZoll;
  QSize ziel(qMax(1, qCeil(b.breite * punkteJeEinheit)), qMax(1, qCeil(b.hoehe * punkteJeEinheit)));
  if (groesse.isValid() && ziel.width() >= groesse.width())
    ziel = groesse; // never enlarged
  const QString schluesselGroesse = QStringLiteral("%1|%2x%3").arg(pfad).arg(ziel.width()).arg(ziel.height());
  if (auto it = bildCache.find(schluesselGroesse); it != bildCache.end()) {
    b.bild = *it;
    return b;
  }
  if (!leser)
    lesen();
  // Decoding needs the whole picture unless the format shrinks while it decodes.
  QImageReader& dekoder = leser->leser();
  const bool schrumpftBeimLesen = dekoder.supportsOption(QImageIOHandler::ScaledSize);
  const QSize dekodiert = schrumpftBeimLesen ? ziel : groesse;
  const qint64 bedarf = 4LL * qMax(0, dekodiert.width()) * qMax(0, dekodiert.height());
  if (bedarf > maxBilderSpeicher)
    return zuGross(); // alone it would take more than all the document's pictures may
  if (bilderSpeicher + qMax<qint64>(bedarf, 4LL * ziel.width() * ziel.height()) > maxBilderSpeicher)
    return weglassen(QStringLiteral("Das Bild „%1“ wird weggelassen: Die Bilder des Dokuments brauchen mehr als %2 MB Speicher. "
                                    "Bitte kleinere Bilder verwenden.")
                         .arg(angabe)
                         .arg(maxBilderSpeicher / (1024 * 1024)));
  if (schrumpftBeimLesen && ziel != groesse)
    dekoder.setScaledSize(ziel);
  if (vorDemDekodieren)
    vorDemDekodieren(qint64(qMax(0, groesse.width())) * qMax(0, groesse.height()));
  struct DekodierenVorbei {
    const std::function<void()>& melden;
    ~DekodierenVorbei() {
      if (melden)
        melden();
    }
  } vorbei{nachDemDekodieren};
  QImage bild;
  if (!leser->datei() || !dekoder.read(&bild))
    return ganzUeberQtsGrenze(groesse) ? zuGross()
                                       : weglassen(QStringLiteral("Die Datei „%1“ ist kein lesbares Bild und wird weggelassen.").arg(angabe));
  if (bild.size() != ziel)
    bild = bild.scaled(ziel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  bilderSpeicher += bild.sizeInBytes();
  bildGroessen.insert(pfad, groesse);
  bildCache.insert(schluesselGroesse, bild);
  b.bild = bild;
  return b;
}

namespace {

// Closes the descriptor when the picture file is handled, however it ends.
struct OffeneDatei {
  int fd;
  ~OffeneDatei() {
    if (fd >= 0)
      ::close(fd);
  }
};

// The references Qt's rich text reads pictures by: an img's src (or source), a background
// attribute, a style's url(), each in quotes or without.
const QRegularExpression& bildverweisMuster() {
  static const QRegularExpression muster(
      QStringLiteral(R"re((?:\b(?:src|source|background)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"']+)))|(?:url\(\s*(?:"([^"]*)"|'([^']*)'|([^)\s"']*))\s*\)))re"),
      QRegularExpression::CaseInsensitiveOption);
  return muster;
}

// An attribute's value as the markup's reader takes it: character references replaced.
QString zeichenErsetzt(QString wert) {
  if (!wert.contains(u'&'))
    return wert;
  static const QRegularExpression referenz(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|amp|quot|apos|lt|gt);"));
  QString ergebnis;
  qsizetype pos = 0;
  for (auto it = referenz.globalMatch(wert); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    ergebnis += QStringView(wert).mid(pos, m.capturedStart() - pos);
    ergebnis += zeichenreferenz(m.captured(1));
    pos = m.capturedEnd();
  }
  return ergebnis + wert.mid(pos);
}

} // namespace

const QStringList& bildOrdner() {
  static const QStringList ordner = {QStringLiteral("Layouts"), QStringLiteral("Graphics"), QStringLiteral("Pic"),
                                     QStringLiteral("picPositionen"), QStringLiteral("Gespeicherte Bilder"),
                                     QStringLiteral("Hintergrundbilder")};
  return ordner;
}

QString verweisSchluessel(const QUrl& verweis, const QString& basisOrdner) {
  if (basisOrdner.isEmpty() || !(verweis.isLocalFile() || verweis.scheme().isEmpty()))
    return {};
  QString pfad = (verweis.isLocalFile() ? verweis.toLocalFile() : verweis.path()).replace(u'\\', u'/');
  if (pfad.isEmpty())
    return {};
  return QDir::isRelativePath(pfad) ? QDir(basisOrdner).filePath(pfad) : pfad;
}

Bildsammlung::Bildsammlung(const QString& basisOrdner) : m_basisOrdner(basisOrdner) {
  if (basisOrdner.isEmpty())
    return;
  for (const QString& o : bildOrdner()) {
    std::error_code ec;
    auto ordner = std::filesystem::canonical(std::filesystem::path(basisOrdner.toStdString()) / o.toStdString(), ec);
    if (!ec)
      m_bildOrdnerEcht.push_back(std::move(ordner));
  }
}

// Keeps datei under schluessel while the document's picture files stay within their bound together.
void Bildsammlung::ablegen(QHash<QString, Bilddatei>& ziel, const QString& schluessel, Bilddatei datei) {
  if (datei.stand == Bilddatei::Stand::Gelesen && m_bytes + datei.bytes.size() > maxBilddateienBytes) {
    datei.stand = Bilddatei::Stand::ZuViel;
    datei.bytes.clear();
  }
  m_bytes += datei.bytes.size();
  ziel.insert(schluessel, std::move(datei));
}

namespace {

// What reading a file gave (its bytes, read straight into the array the document keeps), as the
// document keeps it.
Bilddatei bilddateiAus(const platform::ReadResult& gelesen, QByteArray bytes, const QString& echt) {
  Bilddatei d;
  d.echt = echt;
  if (gelesen) {
    d.stand = Bilddatei::Stand::Gelesen;
    d.bytes = std::move(bytes);
  } else if (gelesen.missing()) {
    d.stand = Bilddatei::Stand::Fehlt;
  } else if (gelesen.error == platform::ReadError::TooLarge) {
    d.stand = Bilddatei::Stand::ZuGross;
  } else {
    d.stand = Bilddatei::Stand::Unlesbar;
    d.grund = QString::fromStdString(gelesen.reason);
  }
  return d;
}

// Reads the picture file open at fd (echt names it) into bytes: memory a document that ended left,
// where some fits.
platform::ReadResult bildLesen(int fd, const std::filesystem::path& echt, QByteArray& bytes) {
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size >= 0 && std::uintmax_t(st.st_size) <= platform::kMaxPictureBytes)
    bytes = bildpufferNehmen(qsizetype(st.st_size) + 1); // one byte beyond tells a file grown meanwhile
  return platform::readOpenFile(fd, echt, platform::kMaxPictureBytes, bytes);
}

} // namespace

void Bildsammlung::stueckeLesen(const std::vector<Fuellstueck>& stuecke) {
  for (const Fuellstueck& s : stuecke) {
    if (s.art == Fuellstueck::Art::Html) {
      markupLesen(s.text);
    } else if (s.art == Fuellstueck::Art::Bild && !m_dateien.werte.contains(s.text)) {
      // A value names a file the program made or the user chose (the logo): that file where it is
      // there; only a name an older installation kept, not there as written, is resolved.
      const std::string pfad = platform::zumOeffnen(s.text.toStdString(), platform::Namensherkunft::GewaehltGespeichert);
      platform::ReadResult abgelehnt;
      const OffeneDatei datei{platform::openRegularFile(pfad, abgelehnt)};
      QByteArray bytes;
      const platform::ReadResult gelesen = datei.fd < 0 ? abgelehnt : bildLesen(datei.fd, pfad, bytes);
      ablegen(m_dateien.werte, s.text, bilddateiAus(gelesen, std::move(bytes), QString::fromStdString(pfad)));
    }
  }
}

void Bildsammlung::markupLesen(const QString& markup) {
  if (m_basisOrdner.isEmpty())
    return;
  for (auto it = bildverweisMuster().globalMatch(markup); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QString wert;
    for (int i = 1; i <= 6 && wert.isEmpty(); ++i)
      wert = m.captured(i);
    const QString schluessel = verweisSchluessel(QUrl(zeichenErsetzt(wert)), m_basisOrdner);
    if (!schluessel.isEmpty() && !m_dateien.verweise.contains(schluessel) && !m_ausserhalb.contains(schluessel))
      verweisLesen(schluessel);
  }
}

// A picture the layout's own markup names: only a regular file in one of the picture folders,
// within the picture cap. Anything else (a file elsewhere, a pipe or device) is not read, and the
// setting program leaves it out with a warning: a layout from elsewhere must not print or read what
// lies outside the program's folders.
void Bildsammlung::verweisLesen(const QString& schluessel) {
  auto inBildordner = [&](const std::filesystem::path& echt) {
    return !echt.empty() && std::any_of(m_bildOrdnerEcht.begin(), m_bildOrdnerEcht.end(),
                                        [&](const std::filesystem::path& o) { return platform::liegtUnter(echt, o); });
  };
  const std::string name = platform::resolvePath(schluessel.toStdString());
  // Nothing outside the folders is even opened (opening some devices already does something).
  std::error_code ec;
  const auto echtName = std::filesystem::canonical(name, ec);
  if (ec == std::errc::no_such_file_or_directory) {
    // A file of the folders that is not there is named as missing, not as lying elsewhere.
    std::error_code ecWeich;
    const auto ort = std::filesystem::weakly_canonical(name, ecWeich);
    if (!ecWeich && inBildordner(ort)) {
      platform::ReadResult fehlt;
      fehlt.error = std::make_error_code(std::errc::no_such_file_or_directory);
      ablegen(m_dateien.verweise, schluessel, bilddateiAus(fehlt, {}, QString::fromStdString(ort.string())));
      return;
    }
  }
  if (ec || !inBildordner(echtName)) {
    m_ausserhalb.insert(schluessel);
    return;
  }
  // Then the open file's own place is compared again: a link swapped after the first check
  // cannot lead the read elsewhere.
  platform::ReadResult abgelehnt;
  const OffeneDatei datei{platform::openRegularFile(name, abgelehnt)};
  if (datei.fd < 0) {
    // Nothing is read; a file of the folders that cannot be read is named as such.
    ablegen(m_dateien.verweise, schluessel, bilddateiAus(abgelehnt, {}, QString::fromStdString(echtName.string())));
    return;
  }
  const std::filesystem::path echt = platform::openFilePath(datei.fd);
  if (!inBildordner(echt)) {
    m_ausserhalb.insert(schluessel);
    return;
  }
  QByteArray bytes;
  const platform::ReadResult gelesen = bildLesen(datei.fd, echt, bytes);
  ablegen(m_dateien.verweise, schluessel, bilddateiAus(gelesen, std::move(bytes), QString::fromStdString(echt.string())));
}

Bildregeln::Bildregeln(const Bilddateien& dateien, const QString& basisOrdner, const QString& layoutDatei, QStringList& warnungen)
    : m_dateien(dateien), basisOrdner(basisOrdner), layoutDatei(layoutDatei), m_warnungen(warnungen) {}

// A picture the layout's own markup names (<img src>, a table's background): only what the program
// read for it from the picture folders. Anything else (a style sheet, a file elsewhere, a pipe or
// device) is left out with one warning.
QVariant Bildregeln::verweisLaden(int art, const QUrl& verweis) {
  const QString angabe = verweis.toString();
  // Something must come back: for nothing, Qt's picture handling loads the name itself.
  QImage leer(1, 1, QImage::Format_ARGB32_Premultiplied);
  leer.fill(Qt::transparent);
  const QVariant nichts = art == QTextDocument::ImageResource ? QVariant(leer) : QVariant(QString());
  const QString schluessel = art == QTextDocument::ImageResource ? verweisSchluessel(verweis, basisOrdner) : QString();
  const auto it = m_dateien.verweise.constFind(schluessel);
  if (schluessel.isEmpty() || it == m_dateien.verweise.cend()) {
    if (!verweisGewarnt.contains(angabe))
      m_warnungen << QStringLiteral("Das Layout „%1“ verweist auf „%2“; der Verweis wird weggelassen, denn ein Layout zeigt nur "
                                    "Bilder aus den Bildordnern des Programms (%3).")
                         .arg(QFileInfo(layoutDatei).fileName(), angabe, bildOrdner().join(QStringLiteral(", ")));
    verweisGewarnt.insert(angabe);
    return nichts;
  }
  Bild b = bildAusDatei(&*it, schluessel, angabe, std::nullopt);
  if (b.bild.isNull())
    return nichts;
  // Laid out at its width in layout units, drawn with the pixels it was decoded with.
  b.bild.setDevicePixelRatio(b.bild.width() / qMax(1.0, b.breite));
  return b.bild;
}

} // namespace platform::report
