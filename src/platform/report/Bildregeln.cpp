#include "platform/report/Bildregeln.h"

#include "platform/common/PathResolver.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/picture/BildLeser.h"
#include "platform/report/Berichtsfuellung.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTextDocument>
#include <QtMath>

#include <unistd.h>

namespace platform::report {

Bild Bildregeln::bildLaden(const QString& pfad, const QString& angabe, double breiteMm) {
  return bildAusDatei(pfad, angabe, ausMm(breiteMm));
}

// The picture at pfad, breite layout units wide (none: as wide as it is in pixels), once per
// path and size; left out with a warning when it is missing, broken, too large or no longer fits
// the document's picture memory.
// oeffnen, where given, reads the file instead of its name (a file the caller opened and checked).
Bild Bildregeln::bildAusDatei(const QString& pfad, const QString& angabe, std::optional<double> breite,
                                            const std::function<platform::ReadResult()>& oeffnen) {
  if (bildFehlt.contains(pfad))
    return {};
  auto weglassen = [&](const QString& warnung) {
    m_warnungen << warnung;
    bildFehlt.insert(pfad);
    return Bild{};
  };
  // Where its pixel size is known, the same picture at the same size is in the cache unread.
  QSize groesse = bildGroessen.value(pfad);
  std::optional<platform::BildLeser> datei;
  auto lesen = [&] {
    if (oeffnen)
      datei.emplace(oeffnen());
    else
      datei.emplace(pfad.toStdString());
    groesse = datei->leser().size();
  };
  if (!groesse.isValid()) {
    lesen();
    const platform::ReadResult& gelesen = datei->datei();
    if (gelesen.missing())
      return weglassen(QStringLiteral("Das Bild „%1“ fehlt und wird weggelassen.").arg(angabe));
    if (!gelesen && gelesen.error != platform::ReadError::TooLarge)
      return weglassen(QStringLiteral("Das Bild „%1“ kann nicht gelesen werden und wird weggelassen. %2")
                           .arg(angabe, QString::fromStdString(gelesen.reason)));
    if (gelesen.error == platform::ReadError::TooLarge || groesse.width() > maxBildPixel || groesse.height() > maxBildPixel)
      return weglassen(QStringLiteral("Das Bild „%1“ ist zu groß und wird weggelassen.").arg(angabe));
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
  const QString schluessel = QStringLiteral("%1|%2x%3").arg(pfad).arg(ziel.width()).arg(ziel.height());
  if (auto it = bildCache.find(schluessel); it != bildCache.end()) {
    b.bild = *it;
    return b;
  }
  if (!datei)
    lesen();
  // Decoding needs the whole picture unless the format shrinks while it decodes.
  QImageReader& leser = datei->leser();
  const bool schrumpftBeimLesen = leser.supportsOption(QImageIOHandler::ScaledSize);
  const QSize dekodiert = schrumpftBeimLesen ? ziel : groesse;
  const qint64 bedarf = 4LL * qMax(0, dekodiert.width()) * qMax(0, dekodiert.height());
  if (bilderSpeicher + qMax<qint64>(bedarf, 4LL * ziel.width() * ziel.height()) > maxBilderSpeicher)
    return weglassen(QStringLiteral("Das Bild „%1“ wird weggelassen: Die Bilder des Dokuments brauchen mehr als %2 MB Speicher. "
                                    "Bitte kleinere Bilder verwenden.")
                         .arg(angabe)
                         .arg(maxBilderSpeicher / (1024 * 1024)));
  if (schrumpftBeimLesen && ziel != groesse)
    leser.setScaledSize(ziel);
  QImage bild;
  if (!datei->datei() || !leser.read(&bild))
    return weglassen(QStringLiteral("Die Datei „%1“ ist kein lesbares Bild und wird weggelassen.").arg(angabe));
  if (bild.size() != ziel)
    bild = bild.scaled(ziel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  bilderSpeicher += bild.sizeInBytes();
  bildGroessen.insert(pfad, groesse);
  bildCache.insert(schluessel, bild);
  b.bild = bild;
  return b;
}

namespace {

// The folders below the program folder whose pictures a layout may show by its own markup.
const QStringList& bildOrdner() {
  static const QStringList ordner = {QStringLiteral("Layouts"), QStringLiteral("Graphics"), QStringLiteral("Pic"),
                                     QStringLiteral("picPositionen"), QStringLiteral("Gespeicherte Bilder"),
                                     QStringLiteral("Hintergrundbilder")};
  return ordner;
}

// Closes the descriptor when the reference is handled, however it ends.
struct OffeneDatei {
  int fd;
  ~OffeneDatei() {
    if (fd >= 0)
      ::close(fd);
  }
};

} // namespace

Bildregeln::Bildregeln(const QString& basisOrdner, const QString& layoutDatei, QStringList& warnungen)
    : basisOrdner(basisOrdner), layoutDatei(layoutDatei), m_warnungen(warnungen) {
  if (basisOrdner.isEmpty())
    return;
  for (const QString& o : bildOrdner()) {
    std::error_code ec;
    auto ordner = std::filesystem::canonical(std::filesystem::path(basisOrdner.toStdString()) / o.toStdString(), ec);
    if (!ec)
      bildOrdnerEcht.push_back(std::move(ordner));
  }
}

// True when the file at echt (links and ".." resolved) lies in one of the picture folders.
bool Bildregeln::inBildordner(const std::filesystem::path& echt) const {
  return !echt.empty() && std::any_of(bildOrdnerEcht.begin(), bildOrdnerEcht.end(),
                                      [&](const std::filesystem::path& o) { return platform::liegtUnter(echt, o); });
}

// A picture the layout's own markup names (<img src>, a table's background): only a regular file
// in one of the program's picture folders, decoded within the document's picture budget. Anything
// else (a style sheet, a file elsewhere, a pipe or device) is left out with one warning: a layout
// from elsewhere must not print or read what lies outside the program's folders.
QVariant Bildregeln::verweisLaden(int art, const QUrl& verweis) {
  const QString angabe = verweis.toString();
  // Something must come back: for nothing, Qt's picture handling loads the name itself.
  QImage leer(1, 1, QImage::Format_ARGB32_Premultiplied);
  leer.fill(Qt::transparent);
  const QVariant nichts = art == QTextDocument::ImageResource ? QVariant(leer) : QVariant(QString());
  auto weglassen = [&] {
    if (!verweisGewarnt.contains(angabe))
      m_warnungen << QStringLiteral("Das Layout „%1“ verweist auf „%2“; der Verweis wird weggelassen, denn ein Layout zeigt nur "
                                  "Bilder aus den Bildordnern des Programms (%3).")
                       .arg(QFileInfo(layoutDatei).fileName(), angabe, bildOrdner().join(QStringLiteral(", ")));
    verweisGewarnt.insert(angabe);
    return nichts;
  };
  if (art != QTextDocument::ImageResource || basisOrdner.isEmpty() || !(verweis.isLocalFile() || verweis.scheme().isEmpty()))
    return weglassen();
  QString pfad = (verweis.isLocalFile() ? verweis.toLocalFile() : verweis.path()).replace(u'\\', u'/');
  if (QDir::isRelativePath(pfad))
    pfad = QDir(basisOrdner).filePath(pfad);
  const std::string name = platform::resolvePath(pfad.toStdString());
  // Nothing outside the folders is even opened (opening some devices already does something).
  std::error_code ec;
  const auto echtName = std::filesystem::canonical(name, ec);
  if (ec || !inBildordner(echtName))
    return weglassen();
  // Then the open file's own place is compared again: a link swapped after the first check
  // cannot lead the read elsewhere.
  platform::ReadResult abgelehnt;
  const OffeneDatei datei{platform::openRegularFile(name, abgelehnt)};
  Bild b;
  if (datei.fd < 0) {
    // Nothing is read; a file of the folders that cannot be read is named as such.
    b = bildAusDatei(QString::fromStdString(echtName.string()), angabe, std::nullopt, [&] { return abgelehnt; });
  } else {
    const std::filesystem::path echt = platform::openFilePath(datei.fd);
    if (!inBildordner(echt))
      return weglassen();
    b = bildAusDatei(QString::fromStdString(echt.string()), angabe, std::nullopt,
                     [&] { return platform::readOpenFile(datei.fd, echt, platform::kMaxPictureBytes); });
  }
  if (b.bild.isNull())
    return nichts;
  // Laid out at its width in layout units, drawn with the pixels it was decoded with.
  b.bild.setDevicePixelRatio(b.bild.width() / qMax(1.0, b.breite));
  return b.bild;
}

} // namespace platform::report
