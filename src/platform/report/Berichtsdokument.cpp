#include "platform/report/Berichtsdokument.h"

#include "platform/common/PathResolver.h"
#include "platform/common/ReplaceFile.h"
#include "platform/report/Platzhalter.h"
#include "platform/rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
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
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <ostream>

namespace platform::report {

namespace {

// Documents are laid out in units of 1/96 inch on a device of that resolution, so the pages
// come out alike on screen, printer and PDF; drawing scales to the device.
constexpr double einheitenJeZoll = 96.0;
constexpr double mmJeZoll = 25.4;
double ausMm(double mm) { return mm * einheitenJeZoll / mmJeZoll; }

// Pictures larger than this (file or pixels) are not printed.
constexpr qint64 maxBildBytes = 64LL * 1024 * 1024;
constexpr int maxBildPixel = 10000;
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

QString rtfAlsHtml(const QString& rtf) {
  if (rtf.isEmpty())
    return {};
  QTextDocument doc;
  bool nurLatin1 = std::all_of(rtf.begin(), rtf.end(), [](QChar c) { return c.unicode() < 256; });
  platform::rtf::readRtf(nurLatin1 ? rtf.toLatin1() : rtf.toUtf8(), doc);
  const QString html = doc.toHtml();
  static const QRegularExpression koerper(QStringLiteral("<body[^>]*>(.*)</body>"), QRegularExpression::DotMatchesEverythingOption);
  // Rich text keeps its runs of blanks (a report in fixed pitch lines its columns up with them),
  // as the body of the converted document says.
  return QStringLiteral("<div style=\"white-space: pre-wrap\">%1</div>").arg(koerper.match(html).captured(1));
}

} // namespace

struct Berichtsdokument::Inhalt {
  Layout layout;
  Wertliste variablen;
  QString basisOrdner;
  std::vector<std::unique_ptr<QTextDocument>> teile;
  std::vector<Stueck> stuecke;
  int seiten = 1;
  double seiteB = 0, seiteH = 0, textB = 0, rumpfH = 0, fussH = 0;
  QStringList warnungen;
  QHash<QString, QImage> bildCache;
  int bildNummer = 0;

  QImage bildLaden(const QString& angabe);
  void fuellen(const QString& text, const std::vector<Platzhalter>& marken, size_t& i, qsizetype& pos,
               qsizetype bis, const Wertliste& felder, bool zeigen, Teil& teil);
  Teil teilFuellen(const QString& vorlage, const Wertliste& felder);
  std::unique_ptr<QTextDocument> dokumentAus(const Teil& teil) const;
  void umbrechen();
  bool teilSchneiden(int t, double bei);
  std::unique_ptr<QTextDocument> fussFuer(int seite);
  void seiteMalen(QPainter& p, int seite);
};

QImage Berichtsdokument::Inhalt::bildLaden(const QString& angabe) {
  if (angabe.trimmed().isEmpty())
    return {};
  QString pfad = QString(angabe).replace(u'\\', u'/');
  if (QDir::isRelativePath(pfad) && !basisOrdner.isEmpty())
    pfad = QDir(basisOrdner).filePath(pfad);
  pfad = QString::fromStdString(platform::resolvePath(pfad.toStdString()));
  if (auto it = bildCache.find(pfad); it != bildCache.end())
    return *it;
  QImage bild;
  const QFileInfo info(pfad);
  QImageReader leser(pfad);
  const QSize groesse = leser.size();
  if (!info.isFile())
    warnungen << QStringLiteral("Das Bild „%1“ fehlt und wird weggelassen.").arg(angabe);
  else if (info.size() > maxBildBytes || groesse.width() > maxBildPixel || groesse.height() > maxBildPixel)
    warnungen << QStringLiteral("Das Bild „%1“ ist zu groß und wird weggelassen.").arg(angabe);
  else if (!leser.read(&bild))
    warnungen << QStringLiteral("Die Datei „%1“ ist kein lesbares Bild und wird weggelassen.").arg(angabe);
  bildCache.insert(pfad, bild);
  return bild;
}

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
      if (zeigen)
        teil.html += rtfAlsHtml(wert(p.name));
      break;
    case Platzhalter::Art::Bild: {
      if (!zeigen)
        break;
      const QImage bild = bildLaden(wert(p.name));
      if (bild.isNull())
        break;
      // At most the text width, and short enough to fit on a page.
      double breite = qMin(ausMm(p.breiteMm), textB);
      double hoehe = breite * bild.height() / qMax(1, bild.width());
      if (hoehe > rumpfH * 0.9) {
        breite *= rumpfH * 0.9 / hoehe;
        hoehe = rumpfH * 0.9;
      }
      const QUrl url(QStringLiteral("bild:%1").arg(++bildNummer));
      teil.bilder.emplace_back(url, bild);
      teil.html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\"/>")
                       .arg(url.toString())
                       .arg(qRound(breite))
                       .arg(qRound(hoehe));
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

std::unique_ptr<QTextDocument> Berichtsdokument::Inhalt::dokumentAus(const Teil& teil) const {
  auto doc = std::make_unique<QTextDocument>();
  doc->documentLayout()->setPaintDevice(&layoutGeraet());
  doc->setDocumentMargin(0);
  doc->setDefaultStyleSheet(layout.stilblatt);
  for (const auto& [url, bild] : teil.bilder)
    doc->addResource(QTextDocument::ImageResource, url, bild);
  doc->setHtml(QStringLiteral("<html><body style=\"%1\">%2</body></html>").arg(layout.koerperStil.toHtmlEscaped(), teil.html));
  doc->setTextWidth(textB);
  return doc;
}

std::unique_ptr<QTextDocument> Berichtsdokument::Inhalt::fussFuer(int seite) {
  Wertliste seitenwerte = {{QStringLiteral("Seite"), QString::number(seite + 1)},
                           {QStringLiteral("Seiten"), QString::number(seiten)}};
  return dokumentAus(teilFuellen(layout.fuss, seitenwerte));
}

namespace {

// The lowest line end of doc between von and bis; von when no line ends there.
double bruchstelle(QTextDocument& doc, double von, double bis) {
  double beste = von;
  auto* dl = doc.documentLayout();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QRectF rahmen = dl->blockBoundingRect(b);
    if (rahmen.top() > bis)
      break;
    const QTextLayout* tl = b.layout();
    for (int z = 0; z < tl->lineCount(); ++z) {
      const double unten = rahmen.top() + tl->lineAt(z).rect().bottom();
      if (unten > von && unten <= bis)
        beste = qMax(beste, unten);
    }
  }
  return beste;
}

} // namespace

// Cuts part t at height bei (a line's end): the lines below go into a new part right after it.
// Each part is drawn whole, since Qt draws a line beyond a clip's edge and a PDF would then hold
// the text at the cut twice.
bool Berichtsdokument::Inhalt::teilSchneiden(int t, double bei) {
  QTextDocument& oben = *teile[t];
  const int pos = oben.documentLayout()->hitTest(QPointF(0, bei + 0.5), Qt::FuzzyHit);
  if (pos <= 0 || pos >= oben.characterCount() - 1)
    return false; // no line starts there (a cell of a table side by side with a taller one)
  std::unique_ptr<QTextDocument> unten(oben.clone());
  unten->documentLayout()->setPaintDevice(&layoutGeraet());
  unten->setDocumentMargin(0);
  unten->setTextWidth(textB);
  QTextCursor c(unten.get());
  c.setPosition(pos, QTextCursor::KeepAnchor);
  c.removeSelectedText();
  // The line or paragraph break before the cut goes with the lower half.
  QTextCursor r(&oben);
  r.setPosition(qMax(0, pos - 1));
  r.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  r.removeSelectedText();
  teile.insert(teile.begin() + t + 1, std::move(unten));
  return true;
}

// Places the parts one after the other; a part that does not fit on the rest of a page begins
// a new one, and only a part taller than a page is cut, between lines.
void Berichtsdokument::Inhalt::umbrechen() {
  int seite = 0;
  double y = 0;
  for (int t = 0; t < int(teile.size()); ++t) {
    double h = teile[t]->size().height();
    if (h <= 0.5)
      continue;
    if (h > rumpfH - y && h <= rumpfH && y > 0) {
      ++seite;
      y = 0;
    }
    if (h > rumpfH - y) {
      double bis = bruchstelle(*teile[t], 0, rumpfH - y);
      if (bis <= 0 && y > 0) { // not even one line fits below what is there
        ++seite;
        y = 0;
        bis = bruchstelle(*teile[t], 0, rumpfH);
      }
      // Where no cut is found (one line taller than a page) the part is drawn as it comes.
      if (bis > 0 && teilSchneiden(t, bis))
        h = teile[t]->size().height();
    }
    stuecke.push_back({t, seite, 0, h, y});
    y += h;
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
  for (const Stueck& s : stuecke) {
    if (s.seite != seite)
      continue;
    p.save();
    p.translate(links, oben + s.seitenY - s.vonY);
    teile[s.teil]->drawContents(&p, QRectF(0, s.vonY, textB, s.bisY - s.vonY));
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
  const QSizeF mm = layout.seite.size(QPageSize::Millimeter);
  d.seiteB = ausMm(mm.width());
  d.seiteH = ausMm(mm.height());
  d.textB = qMax(ausMm(20), d.seiteB - ausMm(layout.raenderMm.left() + layout.raenderMm.right()));
  d.rumpfH = qMax(ausMm(20), d.seiteH - ausMm(layout.raenderMm.top() + layout.raenderMm.bottom()));
  if (!layout.fuss.trimmed().isEmpty()) {
    d.seiten = 999; // the widest page numbers for the footer's height
    d.fussH = d.fussFuer(998)->size().height() + ausMm(fussAbstandMm);
    d.rumpfH = qMax(ausMm(20), d.rumpfH - d.fussH);
  }

  d.teile.push_back(d.dokumentAus(d.teilFuellen(layout.kopf, {})));
  for (const Wertliste& satz : daten.datensaetze)
    d.teile.push_back(d.dokumentAus(d.teilFuellen(layout.datensatz, satz)));
  d.teile.push_back(d.dokumentAus(d.teilFuellen(layout.schluss, {})));
  if (daten.abgeschnitten)
    d.warnungen << QStringLiteral("Es werden nur die ersten %1 Datensätze gedruckt.").arg(daten.datensaetze.size());
  d.umbrechen();
}

Berichtsdokument::~Berichtsdokument() = default;

int Berichtsdokument::seitenzahl() const { return m_inhalt->seiten; }

QSizeF Berichtsdokument::seitengroesseMm() const { return m_inhalt->layout.seite.size(QPageSize::Millimeter); }

QStringList Berichtsdokument::warnungen() const { return m_inhalt->warnungen; }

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
  geraet.setPageLayout(QPageLayout(m_inhalt->layout.seite, QPageLayout::Portrait, QMarginsF()));
  QPainter painter;
  if (!painter.begin(&geraet))
    return false;
  // A printer that keeps a margin of its own puts the origin at its corner; the page's corner is
  // what the layout measures from.
  const QRect malbereich = geraet.pageLayout().paintRectPixels(geraet.logicalDpiX());
  const double faktor = geraet.logicalDpiX() / einheitenJeZoll;
  for (int s = 0; s < m_inhalt->seiten; ++s) {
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
      fehler = QStringLiteral("Das PDF „%1“ konnte nicht erzeugt werden.").arg(QFileInfo(datei).fileName());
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
                 .arg(QDir::toNativeSeparators(datei), QString::fromLocal8Bit(ec.message()));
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
