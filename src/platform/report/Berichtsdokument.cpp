#include "platform/report/Berichtsdokument.h"

#include "platform/common/PathResolver.h"
#include "platform/common/ErrorText.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/common/ReplaceFile.h"
#include "platform/picture/BildLeser.h"
#include "platform/report/Dokumentumfang.h"
#include "platform/report/Platzhalter.h"
#include "platform/report/Probelauf.h"
#include "platform/rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QTextTable>
#include <QtMath>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>

#include <unistd.h>

namespace platform::report {

namespace {

// Documents are laid out in units of 1/96 inch on a device of that resolution, so the pages
// come out alike on screen, printer and PDF; drawing scales to the device.
constexpr double einheitenJeZoll = 96.0;
constexpr double mmJeZoll = 25.4;
double ausMm(double mm) { return mm * einheitenJeZoll / mmJeZoll; }

// Pictures larger than this (in pixels, or as files larger than platform::kMaxPictureBytes) are not
// printed.
constexpr int maxBildPixel = 10000;
// Pictures are kept at the size they print at with this resolution (the PDF's), and all of one
// document's pictures together in at most this much memory.
constexpr double bildPunkteJeZoll = 300.0;
constexpr qint64 maxBilderSpeicher = 256LL * 1024 * 1024;
// Space between the text and the footer.
constexpr double fussAbstandMm = 4.0;

QPaintDevice& layoutGeraet() {
  static QImage geraet = [] {
    QImage bild(1, 1, QImage::Format_RGB32);
    const int punkteJeMeter = qRound(einheitenJeZoll / mmJeZoll * 1000.0);
    bild.setDotsPerMeterX(punkteJeMeter);
    bild.setDotsPerMeterY(punkteJeMeter);
    return bild;
  }();
  return geraet;
}

// One part of the document (head, a record, tail or a page's footer) as HTML with its pictures.
struct Teil {
  QString html;
  std::vector<std::pair<QUrl, QImage>> bilder;
};

// A picture as it is placed: decoded at the size it prints at, and that size in layout units.
struct Bild {
  QImage bild;
  double breite = 0, hoehe = 0;
};

// A piece of a part on a page: the part's rows from vonY to bisY, drawn at seitenY.
struct Stueck {
  int teil = 0;
  int seite = 0;
  double vonY = 0, bisY = 0, seitenY = 0;
};

QString alsHtml(const QString& wert) {
  QString html = wert.toHtmlEscaped();
  html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  html.replace(u'\n', QStringLiteral("<br/>"));
  return html;
}

// What a document may fill, in layout units (some thousand pages): a part or value that would
// make it longer is left out. Qt's layout of a document runs away past 2^23 units and long before
// takes minutes, and the footer is laid out again on each page. The estimate below errs by far
// less than the margin up to there.
constexpr double maxHoehe = 1e6;

// What the parts of the flow of pages may take to lay out and print together, and the footer on
// each page (Dokumentumfang::aufwand, in table cells' worth): within these, and within maxHoehe,
// a document fills and prints within maxRechenzeit (the estimate errs by less than half for
// tables, text and lists, and tables nested deep come out up to twice as dear as they are).
constexpr double maxAufwand = 20000;
constexpr double maxFussAufwand = 100;
// What a page costs to print besides its content (its footer is filled and laid out for it).
constexpr double aufwandJeSeite = 20 * aufwandJeZelle;
// The markup all parts of a document are filled to at most, in characters: the record block is
// filled once per record.
constexpr qsizetype maxFuellzeichen = 8 * 1024 * 1024;
// What a document may take to fill and print, in processor time, and what Qt's parse of its parts
// may take in memory. The parse, which cannot be stopped once it runs, is tried first in a child
// process bounded by what is left of the time and by that memory (Probelauf.h); the rest of the
// work, the child's time counted in, is watched between its steps (parts, pages) and stops at the
// bound.
constexpr std::chrono::milliseconds maxRechenzeit(2000);
constexpr qint64 maxParseSpeicher = 1024LL * 1024 * 1024;
// Pictures are bounded by the memory they take (maxBilderSpeicher): reading them counts to no
// time bound, and printing them gets a millisecond for each this many bytes (a PDF compresses
// some 50 MB of pixels a second).
constexpr qint64 bildBytesJeMs = 32 * 1024;

// The rich text as HTML for a part textB wide; nothing when it would be taller than frei.
std::optional<QString> rtfAlsHtml(const QString& rtf, double textB, double frei) {
  if (rtf.isEmpty())
    return QString();
  QTextDocument doc;
  doc.setUndoRedoEnabled(false);
  bool nurLatin1 = std::all_of(rtf.begin(), rtf.end(), [](QChar c) { return c.unicode() < 256; });
  platform::rtf::readRtf(nurLatin1 ? rtf.toLatin1() : rtf.toUtf8(), doc);
  if (umfangVon(doc, textB, std::numeric_limits<double>::infinity()).hoehe > frei)
    return std::nullopt;
  const QString html = doc.toHtml();
  static const QRegularExpression koerper(QStringLiteral("<body[^>]*>(.*)</body>"), QRegularExpression::DotMatchesEverythingOption);
  // Rich text keeps its runs of blanks (a report in fixed pitch lines its columns up with them),
  // as the body of the converted document says.
  return QStringLiteral("<div style=\"white-space: pre-wrap\">%1</div>").arg(koerper.match(html).captured(1));
}

// A value's line breaks make one paragraph of all its lines, and Qt draws a paragraph by going
// through all its lines, for every page it is on: a long value would cost time with the square of
// its length. Every zeilenJeAbsatz lines the paragraph is split in two with no space between, so
// it looks the same and each page draws only its own lines.
constexpr int zeilenJeAbsatz = 32;

// Ends the paragraph at document position pos and begins one that looks the same from there:
// no space between, no first-line indent; a line break just before pos gives way to the end.
void absatzTeilen(QTextCursor& c, int pos) {
  c.setPosition(pos);
  if (pos > 0 && c.document()->characterAt(pos - 1) == QChar::LineSeparator) {
    // Selected by position: moving by a character would analyse the whole long paragraph.
    c.setPosition(pos - 1);
    c.setPosition(pos, QTextCursor::KeepAnchor);
    c.removeSelectedText();
  }
  QTextBlockFormat oben = c.blockFormat();
  QTextBlockFormat unten = oben;
  oben.setBottomMargin(0);
  unten.setTopMargin(0);
  unten.setTextIndent(0);
  c.setBlockFormat(oben);
  c.insertBlock(unten);
}

// Splits doc at the positions, from the end so that earlier positions stay. In one edit block:
// outside one the cursor finds its place on the screen at every move, analysing the whole
// paragraph it is in each time.
void absaetzeTeilen(QTextDocument& doc, std::vector<int> schnitte) {
  std::sort(schnitte.begin(), schnitte.end());
  QTextCursor c(&doc);
  c.beginEditBlock();
  for (auto it = schnitte.rbegin(); it != schnitte.rend(); ++it)
    absatzTeilen(c, *it);
  c.endEditBlock();
}

void langeAbsaetzeTeilen(QTextDocument& doc) {
  std::vector<int> schnitte; // document positions just after the line breaks to turn into paragraph ends
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QString text = b.text();
    int zeilen = 0;
    for (int i = 0; i < text.size(); ++i)
      if (text[i] == QChar::LineSeparator && ++zeilen % zeilenJeAbsatz == 0)
        schnitte.push_back(b.position() + i + 1);
  }
  absaetzeTeilen(doc, std::move(schnitte));
}

} // namespace

struct Berichtsdokument::Inhalt {
  Layout layout;
  Wertliste variablen;
  QString basisOrdner;
  std::vector<std::unique_ptr<QTextDocument>> teile;
  std::vector<QString> teilnamen; // for warnings: "Kopf", "Datensatz 3 („Fenster“)", …
  std::vector<Stueck> stuecke;
  int seiten = 1;
  double seiteB = 0, seiteH = 0, textB = 0, rumpfH = 0, fussH = 0;
  QStringList warnungen;
  double hoeheFrei = maxHoehe; // estimated height the parts may still take
  double aufwandFrei = maxAufwand; // and work
  double fussAufwand = 0;          // the footer's, on every page
  Rechenzeitmesser uhr;              // the fill's processor time, in this thread
  std::chrono::milliseconds kindzeit{}; // and in the child that tried the parse
  std::chrono::milliseconds bildzeit{};  // of it, reading pictures
  std::chrono::milliseconds fuellzeit{}; // the fill's without the pictures, and the child's, when the document was made
  QString abbruch; // why the work stopped at its bound; nothing is printed then
  QHash<QString, QImage> bildCache; // by path and printed size
  QHash<QString, QSize> bildGroessen; // pixel sizes of the pictures in the cache, by path
  QSet<QString> bildFehlt;          // paths warned about once
  QSet<QString> verweisGewarnt;     // references of the layout's markup warned about once
  qint64 bilderSpeicher = 0;
  int bildNummer = 0;

  Bild bildLaden(const QString& angabe, double breiteMm);
  std::vector<std::filesystem::path> bildOrdnerEcht; // the picture folders, links resolved, as the document is made
  Bild bildAusDatei(const QString& pfad, const QString& angabe, std::optional<double> breite,
                    const std::function<platform::ReadResult()>& oeffnen = {});
  void bildOrdnerAufloesen();
  bool inBildordner(const std::filesystem::path& echt) const;
  QVariant verweisLaden(int art, const QUrl& verweis);
  void fuellen(const QString& text, const std::vector<Platzhalter>& marken, size_t& i, qsizetype& pos,
               qsizetype bis, const Wertliste& felder, bool zeigen, Teil& teil);
  Teil teilFuellen(const QString& vorlage, const Wertliste& felder);
  std::unique_ptr<QTextDocument> dokumentGeparst(const Teil& teil);
  std::unique_ptr<QTextDocument> dokumentAus(const Teil& teil);
  QString zuLang(const QString& name) const;
  // The time of the layout's work: reading pictures is bounded by their memory instead.
  bool zeitUm() const { return uhr.verbraucht() - bildzeit + kindzeit > maxRechenzeit * langsamerBau; }
  // What printing may take: what the fill left, and the time the pictures take to print.
  std::chrono::milliseconds druckzeit() const {
    return maxRechenzeit * langsamerBau - fuellzeit + std::chrono::milliseconds(bilderSpeicher / bildBytesJeMs * langsamerBau);
  }
  QString zuAufwendig(const QString& name) const;
  QString zuLangsam() const;
  void anhalten(const QString& grund);
  std::vector<Dokumentumfang> parseProben(const std::vector<Teil>& vorlagen, const QStringList& namen);
  void fussPruefen(const Dokumentumfang& umfang);
  void teilSetzen(const Teil& vorlage, const QString& name, const Dokumentumfang& umfang);
  Teil fussTeil(int seite);
  void umbrechen();
  double seitenweiseSetzen(int t, int& seite, double y);
  std::unique_ptr<QTextDocument> fussFuer(int seite);
  void seiteMalen(QPainter& p, int seite);
};

// The picture the value names, decoded at the size it prints at (at most the text width, short
// enough for a page).
Bild Berichtsdokument::Inhalt::bildLaden(const QString& angabe, double breiteMm) {
  if (angabe.trimmed().isEmpty())
    return {};
  QString pfad = QString(angabe).replace(u'\\', u'/');
  if (QDir::isRelativePath(pfad) && !basisOrdner.isEmpty())
    pfad = QDir(basisOrdner).filePath(pfad);
  pfad = QString::fromStdString(platform::resolvePath(pfad.toStdString()));
  return bildAusDatei(pfad, angabe, ausMm(breiteMm));
}

// The picture at pfad, breite layout units wide (none: as wide as it is in pixels), once per
// path and size; left out with a warning when it is missing, broken, too large or no longer fits
// the document's picture memory.
// oeffnen, where given, reads the file instead of its name (a file the caller opened and checked).
Bild Berichtsdokument::Inhalt::bildAusDatei(const QString& pfad, const QString& angabe, std::optional<double> breite,
                                            const std::function<platform::ReadResult()>& oeffnen) {
  const Rechenzeitmesser dekodieren;
  struct Anrechnen {
    const Rechenzeitmesser& messer;
    std::chrono::milliseconds& summe;
    ~Anrechnen() { summe += messer.verbraucht(); }
  } anrechnen{dekodieren, bildzeit};
  if (bildFehlt.contains(pfad))
    return {};
  auto weglassen = [&](const QString& warnung) {
    warnungen << warnung;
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

// The footer asks for its pictures on every page: the folders are resolved once, and a folder
// turned into a link later leads nowhere else.
void Berichtsdokument::Inhalt::bildOrdnerAufloesen() {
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
bool Berichtsdokument::Inhalt::inBildordner(const std::filesystem::path& echt) const {
  return !echt.empty() && std::any_of(bildOrdnerEcht.begin(), bildOrdnerEcht.end(),
                                      [&](const std::filesystem::path& o) { return platform::liegtUnter(echt, o); });
}

// A picture the layout's own markup names (<img src>, a table's background): only a regular file
// in one of the program's picture folders, decoded within the document's picture budget. Anything
// else (a style sheet, a file elsewhere, a pipe or device) is left out with one warning: a layout
// from elsewhere must not print or read what lies outside the program's folders.
QVariant Berichtsdokument::Inhalt::verweisLaden(int art, const QUrl& verweis) {
  const QString angabe = verweis.toString();
  // Something must come back: for nothing, Qt's picture handling loads the name itself.
  QImage leer(1, 1, QImage::Format_ARGB32_Premultiplied);
  leer.fill(Qt::transparent);
  const QVariant nichts = art == QTextDocument::ImageResource ? QVariant(leer) : QVariant(QString());
  auto weglassen = [&] {
    if (!verweisGewarnt.contains(angabe))
      warnungen << QStringLiteral("Das Layout „%1“ verweist auf „%2“; der Verweis wird weggelassen, denn ein Layout zeigt nur "
                                  "Bilder aus den Bildordnern des Programms (%3).")
                       .arg(QFileInfo(layout.datei).fileName(), angabe, bildOrdner().join(QStringLiteral(", ")));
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

namespace {

// A part's document: what it does not hold itself the report loads.
class Teildokument : public QTextDocument {
public:
  explicit Teildokument(Berichtsdokument::Inhalt& inhalt) : m_inhalt(inhalt) {}

protected:
  // Once for each reference: Qt asks for a picture again whenever it lays out or draws it.
  QVariant loadResource(int art, const QUrl& verweis) override {
    const QVariant geladen = m_inhalt.verweisLaden(art, verweis);
    addResource(art, verweis, geladen);
    return geladen;
  }

private:
  Berichtsdokument::Inhalt& m_inhalt;
};

} // namespace

// Appends text from pos up to bis to teil.html, replacing the placeholders from marken[i] on;
// stops at the end of the section it was called for. zeigen false skips the output.
void Berichtsdokument::Inhalt::fuellen(const QString& text, const std::vector<Platzhalter>& marken, size_t& i,
                                       qsizetype& pos, qsizetype bis, const Wertliste& felder, bool zeigen, Teil& teil) {
  auto wert = [&](const QString& name) {
    for (const auto& [n, w] : felder)
      if (n == name)
        return w;
    return wertVon(variablen, name);
  };
  while (i < marken.size() && marken[i].anfang < bis) {
    const Platzhalter& p = marken[i];
    if (zeigen)
      teil.html += QStringView(text).mid(pos, p.anfang - pos);
    pos = p.ende;
    ++i;
    switch (p.art) {
    case Platzhalter::Art::Ende:
      return;
    case Platzhalter::Art::Wenn:
    case Platzhalter::Art::WennNicht: {
      const bool leer = wert(p.name).isEmpty();
      fuellen(text, marken, i, pos, bis, felder, zeigen && (leer == (p.art == Platzhalter::Art::WennNicht)), teil);
      break;
    }
    case Platzhalter::Art::Wert:
      if (zeigen)
        teil.html += alsHtml(wert(p.name));
      break;
    case Platzhalter::Art::Rtf:
      if (!zeigen)
        break;
      if (const std::optional<QString> html = rtfAlsHtml(wert(p.name), textB, hoeheFrei))
        teil.html += *html;
      else
        warnungen << zuLang(QStringLiteral("Der Text „%1“").arg(p.name));
      break;
    case Platzhalter::Art::Bild: {
      if (!zeigen)
        break;
      const Bild bild = bildLaden(wert(p.name), p.breiteMm);
      if (bild.bild.isNull())
        break;
      const QUrl url(QStringLiteral("bild:%1").arg(++bildNummer));
      teil.bilder.emplace_back(url, bild.bild);
      teil.html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"/>")
                       .arg(url.toString())
                       .arg(qRound(bild.breite))
                       .arg(qRound(bild.hoehe));
      break;
    }
    }
  }
  if (zeigen)
    teil.html += QStringView(text).mid(pos, bis - pos);
  pos = bis;
}

Teil Berichtsdokument::Inhalt::teilFuellen(const QString& vorlage, const Wertliste& felder) {
  Teil teil;
  const std::vector<Platzhalter> marken = platzhalterFinden(vorlage);
  size_t i = 0;
  qsizetype pos = 0;
  while (i < marken.size() || pos < vorlage.size())
    fuellen(vorlage, marken, i, pos, vorlage.size(), felder, true, teil);
  return teil;
}

// The warning for what is left out because the document would grow too long with it.
QString Berichtsdokument::Inhalt::zuLang(const QString& name) const {
  return QStringLiteral("%1 wird weggelassen: Das Dokument würde mehr als %2 Seiten füllen. Bitte kürzen oder kleinere Schriften, "
                        "Abstände und Zeilenhöhen nehmen.")
      .arg(name)
      .arg(qRound(maxHoehe / rumpfH));
}

// The part as Qt builds it from its markup, with its pictures; not laid out yet.
std::unique_ptr<QTextDocument> Berichtsdokument::Inhalt::dokumentGeparst(const Teil& teil) {
  auto doc = std::make_unique<Teildokument>(*this);
  doc->setUndoRedoEnabled(false); // a printed document is never edited
  doc->setDocumentMargin(0);
  doc->setDefaultStyleSheet(layout.stilblatt);
  for (const auto& [url, bild] : teil.bilder)
    doc->addResource(QTextDocument::ImageResource, url, bild);
  doc->setHtml(QStringLiteral("<html><body style=\"%1\">%2</body></html>").arg(layout.koerperStil.toHtmlEscaped(), teil.html));
  return doc;
}

// The part as a document laid out at the text width.
std::unique_ptr<QTextDocument> Berichtsdokument::Inhalt::dokumentAus(const Teil& teil) {
  auto doc = dokumentGeparst(teil);
  // Before the document has a layout, which would lay the long paragraph out again at each cut.
  langeAbsaetzeTeilen(*doc);
  doc->documentLayout()->setPaintDevice(&layoutGeraet());
  doc->setTextWidth(textB);
  return doc;
}

Teil Berichtsdokument::Inhalt::fussTeil(int seite) {
  const Wertliste seitenwerte = {{QStringLiteral("Seite"), QString::number(seite + 1)}, {QStringLiteral("Seiten"), QString::number(seiten)}};
  return teilFuellen(layout.fuss, seitenwerte);
}

std::unique_ptr<QTextDocument> Berichtsdokument::Inhalt::fussFuer(int seite) { return dokumentAus(fussTeil(seite)); }

QString Berichtsdokument::Inhalt::zuAufwendig(const QString& name) const {
  return QStringLiteral("%1 wird weggelassen: Das Dokument wäre mit ihm zu aufwendig zu setzen (mehr als %2 Tabellenzellen oder ebenso "
                        "viel Text; ineinander verschachtelte Tabellen zählen mit jeder Ebene doppelt). Bitte das Layout vereinfachen "
                        "oder weniger Datensätze drucken.")
      .arg(name)
      .arg(qRound(maxAufwand / aufwandJeZelle));
}

QString Berichtsdokument::Inhalt::zuLangsam() const {
  return QStringLiteral("Das Layout „%1“ wird nicht gedruckt: Das Dokument braucht mehr als %2 s Rechenzeit. Bitte das Layout "
                        "vereinfachen oder weniger Datensätze drucken.")
      .arg(QFileInfo(layout.datei).fileName())
      .arg(double(maxRechenzeit.count() * langsamerBau) / 1000);
}

// Stops the work at its bound: the document keeps no part and prints nothing, and says why.
void Berichtsdokument::Inhalt::anhalten(const QString& grund) {
  abbruch = grund;
  warnungen << grund;
  teile.clear();
  teilnamen.clear();
  stuecke.clear();
  seiten = 1;
  layout.fuss.clear();
}

// Qt's parse of each part tried in a child process bounded in time and memory, and what each
// document it built holds; nothing (and the work stopped) when a parse would pass the bound.
std::vector<Dokumentumfang> Berichtsdokument::Inhalt::parseProben(const std::vector<Teil>& vorlagen, const QStringList& namen) {
  const Probe probe = probelauf(
      int(vorlagen.size()),
      [&](int i) {
        const auto doc = dokumentGeparst(vorlagen[size_t(i)]);
        const Dokumentumfang u = umfangVon(*doc, textB, 2 * maxAufwand);
        QByteArray bytes;
        QDataStream aus(&bytes, QIODevice::WriteOnly);
        aus << u.hoehe << u.aufwand << u.zuGross;
        return bytes;
      },
      // What is left of the time, less a tenth for the work after the stop.
      std::max(std::chrono::milliseconds(1), maxRechenzeit * 9 / 10 - (uhr.verbraucht() - bildzeit) / langsamerBau), maxParseSpeicher);
  kindzeit = probe.rechenzeit;
  if (!probe.vollstaendig) {
    const QString teil = namen.value(int(probe.ergebnisse.size()), QStringLiteral("Das Dokument"));
    anhalten(QStringLiteral("Das Layout „%1“ wird nicht gedruckt: %2 lässt sich nicht innerhalb von %3 s Rechenzeit und %4 MB "
                            "Speicher einlesen. Bitte das Layout vereinfachen (weniger Zellen, Spalten und ineinander "
                            "verschachtelte Tabellen).")
                 .arg(QFileInfo(layout.datei).fileName(), teil)
                 .arg(double(maxRechenzeit.count() * langsamerBau) / 1000)
                 .arg(maxParseSpeicher / (1024 * 1024)));
    return {};
  }
  std::vector<Dokumentumfang> umfang;
  for (const QByteArray& bytes : probe.ergebnisse) {
    QDataStream ein(bytes);
    Dokumentumfang u;
    ein >> u.hoehe >> u.aufwand >> u.zuGross;
    umfang.push_back(u);
  }
  return umfang;
}

// The footer, laid out on every page, is left out where it holds what a page does not, costs
// more than a few cells on each page, or takes most of the page (which would leave the text a
// strip, laid out on page after page).
void Berichtsdokument::Inhalt::fussPruefen(const Dokumentumfang& umfang) {
  QString grund;
  if (!umfang.zuGross.isEmpty())
    grund = QStringLiteral("Der Fuß des Layouts wird weggelassen: Er enthält %1, mehr als eine Seite fasst. Bitte ihn im Layout ändern.")
                .arg(umfang.zuGross);
  else if (umfang.aufwand > maxFussAufwand)
    grund = QStringLiteral("Der Fuß des Layouts wird weggelassen: Er wäre auf jeder Seite zu aufwendig zu setzen (mehr als %1 "
                           "Tabellenzellen oder ebenso viel Text). Bitte ihn im Layout vereinfachen.")
                .arg(qRound(maxFussAufwand / aufwandJeZelle));
  const double hoehe = grund.isEmpty() ? fussFuer(998)->size().height() + ausMm(fussAbstandMm) : 0;
  if (grund.isEmpty() && hoehe > rumpfH / 3)
    grund = QStringLiteral("Der Fuß des Layouts ist höher als ein Drittel der Seite und wird weggelassen. Bitte ihn im Layout kürzen.");
  if (!grund.isEmpty()) {
    warnungen << grund;
    layout.fuss.clear();
    return;
  }
  fussH = hoehe;
  rumpfH -= hoehe;
  fussAufwand = umfang.aufwand;
}

// A part of the flow of pages, or an empty one with a warning naming it where it holds what a
// page does not, or the document would grow too long or too costly with it.
void Berichtsdokument::Inhalt::teilSetzen(const Teil& vorlage, const QString& name, const Dokumentumfang& umfang) {
  QString warnung;
  if (!umfang.zuGross.isEmpty())
    warnung = QStringLiteral("%1 wird weggelassen: Er enthält %2, mehr als eine Seite fasst. Bitte das Layout ändern.").arg(name, umfang.zuGross);
  else if (umfang.hoehe > hoeheFrei)
    warnung = zuLang(name);
  // The pages the part fills cost too, each with its footer.
  const double aufwand = umfang.aufwand + umfang.hoehe / rumpfH * (aufwandJeSeite + fussAufwand);
  if (warnung.isEmpty() && aufwand > aufwandFrei)
    warnung = zuAufwendig(name);
  if (warnung.isEmpty()) {
    hoeheFrei -= umfang.hoehe;
    aufwandFrei -= aufwand;
    teile.push_back(dokumentAus(vorlage));
  } else {
    warnungen << warnung;
    teile.push_back(dokumentAus(Teil{}));
  }
  teilnamen.push_back(name);
  if (zeitUm())
    anhalten(zuLangsam());
}

namespace {

// A line of a laid-out part: its top and bottom in the part's coordinates, where its text begins
// in the document, and the top of the line before it in its paragraph (none for the first).
struct Zeile {
  double oben = 0, unten = 0;
  int anfang = 0;
  double vorigeOben = -std::numeric_limits<double>::infinity();
};

// Every line of doc (in table cells too), by their tops.
std::vector<Zeile> zeilenVon(QTextDocument& doc) {
  std::vector<Zeile> zeilen;
  QAbstractTextDocumentLayout& layout = *doc.documentLayout();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QTextLayout* tl = b.layout();
    const double blockOben = layout.blockBoundingRect(b).top();
    for (int z = 0; z < tl->lineCount(); ++z) {
      const QTextLine linie = tl->lineAt(z);
      Zeile zeile{blockOben + linie.y(), blockOben + linie.y() + linie.height(), b.position() + linie.textStart()};
      if (z > 0)
        zeile.vorigeOben = blockOben + tl->lineAt(z - 1).y();
      zeilen.push_back(zeile);
    }
  }
  std::sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) { return a.oben < b.oben; });
  return zeilen;
}

// Where a part of height h with these lines breaks into pages of height seitenH, its first piece
// y below the top of page seite: each page ends above the first line that would cross its end, so
// every line lies on exactly one page. A line taller than a page is cut, and the next page goes on
// below it. Returns the pieces; y becomes the height the last one takes on its page.
std::vector<Stueck> stueckeVon(int t, int seite, double& y, double h, double seitenH, const std::vector<Zeile>& zeilen) {
  double hoechste = 0;
  for (const Zeile& z : zeilen)
    hoechste = qMax(hoechste, z.unten - z.oben);
  std::vector<Stueck> stuecke;
  double von = 0;
  while (von < h - 0.5) {
    double bis = von + seitenH - y;
    double weiter = 0; // below a line taller than the page, where there is one
    // Lines crossing the end move it up to their tops; one taller than a page cannot move.
    for (bool bewegt = bis < h - 0.5; bewegt;) {
      bewegt = false;
      auto it = std::lower_bound(zeilen.begin(), zeilen.end(), bis, [](const Zeile& z, double w) { return z.oben < w - 0.01; });
      for (auto r = std::make_reverse_iterator(it); r != zeilen.rend() && r->oben > bis - hoechste - 1; ++r) {
        if (r->unten <= bis + 0.01)
          continue;
        if (r->oben > von + 0.01 && r->unten - r->oben <= seitenH + 0.5) {
          bis = r->oben;
          bewegt = true;
          break;
        }
        weiter = qMax(weiter, r->unten);
      }
    }
    if (weiter > bis && y > 0) { // the line at the top fits better on a page of its own
      ++seite;
      y = 0;
      continue;
    }
    bis = qMin(bis, h);
    stuecke.push_back({t, seite, von, bis, y});
    y += bis - von;
    von = qMax(bis, weiter);
    if (von < h - 0.5) {
      ++seite;
      y = 0;
    }
  }
  return stuecke;
}

// The positions where a paragraph must end so that each piece after the first begins with a
// paragraph: Qt draws a paragraph's line just above the area asked for too, which on a page
// before would be a line printed (and in a PDF held) twice.
std::vector<int> schnitteFuer(const std::vector<Stueck>& stuecke, const std::vector<Zeile>& zeilen) {
  std::vector<double> anfaenge;
  for (size_t i = 1; i < stuecke.size(); ++i)
    anfaenge.push_back(stuecke[i].vonY);
  std::vector<int> schnitte;
  for (const Zeile& z : zeilen) {
    auto it = std::upper_bound(anfaenge.begin(), anfaenge.end(), z.vorigeOben + 0.01);
    if (it != anfaenge.end() && *it <= z.oben + 0.01)
      schnitte.push_back(z.anfang);
  }
  return schnitte;
}

} // namespace

// Breaks part t, which is taller than the rest of the page, into pieces from page seite on, each
// beginning with a paragraph. Returns the height the last piece takes on its page.
double Berichtsdokument::Inhalt::seitenweiseSetzen(int t, int& seite, double y) {
  QTextDocument& doc = *teile[t];
  std::vector<Zeile> zeilen = zeilenVon(doc);
  double rest = y;
  std::vector<Stueck> neu = stueckeVon(t, seite, rest, doc.size().height(), rumpfH, zeilen);
  if (std::vector<int> schnitte = schnitteFuer(neu, zeilen); !schnitte.empty()) {
    doc.setPageSize(QSizeF(0, 0)); // no layout while cutting (a null size); laid out once again after
    absaetzeTeilen(doc, std::move(schnitte));
    doc.setTextWidth(textB);
    zeilen = zeilenVon(doc);
    rest = y;
    neu = stueckeVon(t, seite, rest, doc.size().height(), rumpfH, zeilen);
  }
  if (std::any_of(zeilen.begin(), zeilen.end(), [&](const Zeile& z) { return z.unten - z.oben > rumpfH + 0.5; }))
    warnungen << QStringLiteral("%1 hat eine Zeile, die höher als eine Seite ist; es wird gedruckt, was auf die Seite passt.")
                     .arg(teilnamen[t]);
  stuecke.insert(stuecke.end(), neu.begin(), neu.end());
  seite = neu.back().seite;
  return rest;
}

// Places the parts one after the other; a part that does not fit on the rest of a page begins
// a new one, and only a part taller than a page is broken, between lines.
void Berichtsdokument::Inhalt::umbrechen() {
  int seite = 0;
  double y = 0;
  for (int t = 0; t < int(teile.size()); ++t) {
    const double h = teile[t]->size().height();
    if (h <= 0.5)
      continue;
    if (h > rumpfH - y && h <= rumpfH && y > 0) {
      ++seite;
      y = 0;
    }
    if (h <= rumpfH - y) {
      stuecke.push_back({t, seite, 0, h, y});
      y += h;
    } else {
      y = seitenweiseSetzen(t, seite, y);
    }
    if (t + 1 < int(teile.size()) && y >= rumpfH - 0.5) {
      ++seite;
      y = 0;
    }
  }
  seiten = seite + 1;
}

// Draws page seite in layout units (the painter already scaled).
void Berichtsdokument::Inhalt::seiteMalen(QPainter& p, int seite) {
  const double links = ausMm(layout.raenderMm.left());
  const double oben = ausMm(layout.raenderMm.top());
  // The pieces come in the order of their pages.
  const auto [erstes, letztes] = std::equal_range(stuecke.begin(), stuecke.end(), Stueck{0, seite},
                                                  [](const Stueck& a, const Stueck& b) { return a.seite < b.seite; });
  for (auto it = erstes; it != letztes; ++it) {
    const Stueck& s = *it;
    p.save();
    p.translate(links, oben + s.seitenY - s.vonY);
    // No line crosses a piece's edges; the layout, which draws every line touching its clip, is
    // asked for the lines inside, so a line ending at the edge is not drawn (and in a PDF held)
    // on the next page too.
    const QRectF rahmen(0, s.vonY, textB, s.bisY - s.vonY);
    p.setClipRect(rahmen, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext kontext;
    kontext.clip = rahmen.adjusted(0, 7, 0, -7);
    teile[s.teil]->documentLayout()->draw(&p, kontext);
    p.restore();
  }
  if (layout.fuss.trimmed().isEmpty())
    return;
  auto fuss = fussFuer(seite);
  p.save();
  p.translate(links, seiteH - ausMm(layout.raenderMm.bottom()) - fussH);
  fuss->drawContents(&p);
  p.restore();
}

Berichtsdokument::Berichtsdokument(const Layout& layout, const Berichtsdaten& daten, const QString& basisOrdner)
    : m_inhalt(std::make_unique<Inhalt>()) {
  schriftersatzEinrichten();
  Inhalt& d = *m_inhalt;
  d.layout = layout;
  d.variablen = daten.variablen;
  d.basisOrdner = basisOrdner;
  d.bildOrdnerAufloesen();
  const QSizeF mm = layout.seite.size(QPageSize::Millimeter);
  d.seiteB = ausMm(mm.width());
  d.seiteH = ausMm(mm.height());
  d.textB = qMax(ausMm(20), d.seiteB - ausMm(layout.raenderMm.left() + layout.raenderMm.right()));
  d.rumpfH = qMax(ausMm(20), d.seiteH - ausMm(layout.raenderMm.top() + layout.raenderMm.bottom()));
  // The footer with the widest page numbers first, then the parts of the flow of pages.
  std::vector<Teil> vorlagen;
  QStringList namen;
  if (!layout.fuss.trimmed().isEmpty()) {
    d.seiten = 999;
    vorlagen.push_back(d.fussTeil(998));
    namen << QStringLiteral("Der Fuß des Layouts");
  }
  const size_t ersterImFluss = vorlagen.size();
  qsizetype zeichen = 0;
  auto teilAnfuegen = [&](const QString& vorlage, const Wertliste& felder, const QString& name) {
    if (!d.abbruch.isEmpty())
      return;
    Teil teil = d.teilFuellen(vorlage, felder);
    zeichen += teil.html.size();
    if (zeichen > maxFuellzeichen) {
      d.warnungen << d.zuLang(name);
      teil = Teil{};
    }
    vorlagen.push_back(std::move(teil));
    namen << name;
    if (d.zeitUm())
      d.anhalten(d.zuLangsam());
  };
  teilAnfuegen(layout.kopf, {}, QStringLiteral("Der Kopf des Layouts"));
  for (size_t i = 0; i < daten.datensaetze.size(); ++i) {
    const QString bezeichnung = wertVon(daten.datensaetze[i], QStringLiteral("Bezeichnung")).simplified().left(60);
    teilAnfuegen(layout.datensatz, daten.datensaetze[i],
                 bezeichnung.isEmpty() ? QStringLiteral("Der Datensatz %1").arg(i + 1)
                                       : QStringLiteral("Der Datensatz %1 („%2“)").arg(i + 1).arg(bezeichnung));
  }
  teilAnfuegen(layout.schluss, {}, QStringLiteral("Der Schluss des Layouts"));
  if (daten.abgeschnitten)
    d.warnungen << QStringLiteral("Es werden nur die ersten %1 Datensätze gedruckt.").arg(daten.datensaetze.size());
  if (d.abbruch.isEmpty()) {
    const std::vector<Dokumentumfang> umfang = d.parseProben(vorlagen, namen);
    if (d.abbruch.isEmpty() && ersterImFluss > 0)
      d.fussPruefen(umfang.front());
    for (size_t i = ersterImFluss; i < vorlagen.size() && d.abbruch.isEmpty(); ++i)
      d.teilSetzen(vorlagen[i], namen[int(i)], umfang[i]);
  }
  if (d.abbruch.isEmpty())
    d.umbrechen();
  if (d.abbruch.isEmpty() && d.zeitUm())
    d.anhalten(d.zuLangsam());
  d.fuellzeit = d.uhr.verbraucht() - d.bildzeit + d.kindzeit;
}

Berichtsdokument::~Berichtsdokument() = default;

int Berichtsdokument::seitenzahl() const { return m_inhalt->seiten; }

QSizeF Berichtsdokument::seitengroesseMm() const { return m_inhalt->layout.seite.size(QPageSize::Millimeter); }

QStringList Berichtsdokument::warnungen() const { return m_inhalt->warnungen; }

QString Berichtsdokument::abbruch() const { return m_inhalt->abbruch; }

qint64 Berichtsdokument::bilderSpeicher() const { return m_inhalt->bilderSpeicher; }

void Berichtsdokument::seiteZeichnen(QPainter& painter, int seite, QSizeF zielPixel) const {
  if (seite < 0 || seite >= m_inhalt->seiten)
    return;
  painter.save();
  const double faktor = qMin(zielPixel.width() / m_inhalt->seiteB, zielPixel.height() / m_inhalt->seiteH);
  painter.scale(faktor, faktor);
  m_inhalt->seiteMalen(painter, seite);
  painter.restore();
}

bool Berichtsdokument::drucken(QPagedPaintDevice& geraet) const {
  Inhalt& d = *m_inhalt;
  if (!d.abbruch.isEmpty())
    return false;
  const Rechenzeitmesser uhr;
  geraet.setPageLayout(QPageLayout(m_inhalt->layout.seite, QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&geraet))
    return false;
  // A printer that keeps a margin of its own puts the origin at its corner; the page's corner is
  // what the layout measures from.
  const QRect malbereich = geraet.pageLayout().paintRectPixels(geraet.logicalDpiX());
  const double faktor = geraet.logicalDpiX() / einheitenJeZoll;
  for (int s = 0; s < m_inhalt->seiten; ++s) {
    // The print has what the fill left of the document's processor time.
    if (uhr.verbraucht() > d.druckzeit()) {
      d.abbruch = d.zuLangsam();
      painter.end();
      return false;
    }
    if (s > 0 && !geraet.newPage())
      return false;
    painter.save();
    painter.translate(-malbereich.topLeft());
    painter.scale(faktor, faktor);
    m_inhalt->seiteMalen(painter, s);
    painter.restore();
  }
  return painter.end();
}

bool Berichtsdokument::alsPdfSpeichern(const QString& datei, QString& fehler) const {
  QBuffer puffer;
  puffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&puffer);
    pdf.setResolution(300);
    pdf.setCreator(QStringLiteral("Talvenor"));
    if (!drucken(pdf)) {
      fehler = m_inhalt->abbruch.isEmpty() ? QStringLiteral("Das PDF „%1“ konnte nicht erzeugt werden.").arg(QFileInfo(datei).fileName())
                                           : m_inhalt->abbruch;
      return false;
    }
  }
  const QByteArray& bytes = puffer.data();
  const std::error_code ec = platform::replaceFile(std::filesystem::path(datei.toStdString()), [&](std::ostream& aus) {
    aus.write(bytes.constData(), bytes.size());
    return bool(aus);
  });
  if (ec) {
    fehler = QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2")
                 .arg(QDir::toNativeSeparators(datei), QString::fromStdString(platform::errorText(ec, platform::FileOperation::Write)));
    return false;
  }
  return true;
}

void schriftersatzEinrichten() {
  static const bool eingerichtet = [] {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    return true;
  }();
  (void)eingerichtet;
}

} // namespace platform::report
