#include "platform/report/Seitensatz.h"

#include "platform/report/Bildregeln.h"
#include "platform/report/Dokumentumfang.h"
#include "platform/rtf/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace platform::report {

namespace {

// Space between the text and the footer.
constexpr double fussAbstandMm = 4.0;

// Documents are laid out on a device of 96 dots per inch, so the pages come out alike on every
// output; drawing scales to the device.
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

// A piece of a part on a page: the part's rows from vonY to bisY, drawn at seitenY.
struct Stueck {
  int teil = 0;
  int seite = 0;
  double vonY = 0, bisY = 0, seitenY = 0;
};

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

// A line of a laid-out part: its top and bottom in the part's coordinates, where its text begins
// in the document, and the top of the line before it in its paragraph (none for the first).
struct Zeile {
  double oben = 0, unten = 0;
  int anfang = 0;
  double vorigeOben = -std::numeric_limits<double>::infinity();
};

// Every line of doc (in table cells too), by their tops. A paragraph kept together (its lines
// not to be broken over pages) counts as one line where it fits on a page of height seitenH.
std::vector<Zeile> zeilenVon(QTextDocument& doc, double seitenH) {
  std::vector<Zeile> zeilen;
  QAbstractTextDocumentLayout& layout = *doc.documentLayout();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QTextLayout* tl = b.layout();
    const double blockOben = layout.blockBoundingRect(b).top();
    const int n = tl->lineCount();
    if (n > 1 && b.blockFormat().nonBreakableLines()) {
      const QTextLine erste = tl->lineAt(0), letzte = tl->lineAt(n - 1);
      const double oben = blockOben + erste.y(), unten = blockOben + letzte.y() + letzte.height();
      if (unten - oben <= seitenH) {
        zeilen.push_back({oben, unten, b.position()});
        continue;
      }
    }
    for (int z = 0; z < n; ++z) {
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

// True when something of doc runs past the right edge of the text (by more than a pixel): a run
// Qt's line breaker leaves on one line, a table or picture wider than the page; the page would
// cut it at the margin.
bool breiterAlsDieSeite(QTextDocument& doc, double textB) { return doc.size().width() > textB + 1; }

class Satz;

// A part's document: what it does not hold itself the picture policy loads.
class Teildokument : public QTextDocument {
public:
  explicit Teildokument(Bildregeln& bilder) : m_bilder(bilder) {}

protected:
  // Once for each reference: Qt asks for a picture again whenever it lays out or draws it.
  QVariant loadResource(int art, const QUrl& verweis) override {
    const QVariant geladen = m_bilder.verweisLaden(art, verweis);
    addResource(art, verweis, geladen);
    return geladen;
  }

private:
  Bildregeln& m_bilder;
};

// One part as HTML with its pictures.
struct Teil {
  QString html;
  std::vector<std::pair<QUrl, QImage>> bilder;
};

class Satz {
public:
  explicit Satz(Satzauftrag auftrag)
      : a(std::move(auftrag)), mass(seitenmassVon(a.layout)), bilder(a.bilder, a.basisOrdner, a.layout.datei, warnungen) {
    rumpfH = mass.rumpfH;
    bilder.textB = mass.textB;
    bilder.rumpfH = rumpfH;
    fuss = a.layout.fuss;
  }

  void setzen(const Meldung& m) {
    melden = m;
    const int teilschritte = int(a.teile.size()) + 1;
    if (!fuss.trimmed().isEmpty()) {
      seiten = 999; // the footer with the widest page numbers
      melden({QStringLiteral("Der Fuß des Layouts"), 0, teilschritte});
      fussPruefen();
    }
    for (size_t i = 0; i < a.teile.size(); ++i) {
      melden({a.teile[i].name, int(i) + 1, teilschritte});
      teilSetzen(a.teile[i]);
    }
    umbrechen();
  }

  // Draws what the request asks for of the set pages: the PDF, the pictures of its pages.
  void zeichnen(const Satzanfrage& anfrage, Satzergebnis& e, const Meldung& m) {
    melden = m;
    const int bis = qMin(anfrage.bis, anfrage.bildbreite > 0 ? seiten : 0);
    const int bilder = qMax(0, bis - anfrage.von);
    schritte = (anfrage.pdf ? seiten : 0) + bilder;
    gemalt = 0;
    melden({QStringLiteral("Die Seiten"), 0, schritte, schritte});
    if (anfrage.pdf)
      e.pdf = pdfMalen();
    for (int s = anfrage.von; s < bis; ++s)
      e.seitenbilder.push_back(seitenbild(s, anfrage.bildbreite));
  }

  int seitenzahl() const { return seiten; }
  const QStringList& hinweise() const { return warnungen; }
  qint64 bilderSpeicher() const { return bilder.speicher(); }

private:
  // The rich text as HTML for a part; nothing when it would be taller than frei.
  std::optional<QString> rtfAlsHtml(const QString& rtf, double frei) {
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    bool nurLatin1 = std::all_of(rtf.begin(), rtf.end(), [](QChar c) { return c.unicode() < 256; });
    platform::rtf::readRtf(nurLatin1 ? rtf.toLatin1() : rtf.toUtf8(), doc);
    if (umfangVon(doc, mass.textB).hoehe > frei)
      return std::nullopt;
    const QString html = doc.toHtml();
    static const QRegularExpression koerper(QStringLiteral("<body[^>]*>(.*)</body>"), QRegularExpression::DotMatchesEverythingOption);
    // Rich text keeps its runs of blanks (a report in fixed pitch lines its columns up with them),
    // as the body of the converted document says.
    return QStringLiteral("<div style=\"white-space: pre-wrap\">%1</div>").arg(koerper.match(html).captured(1));
  }

  // The pieces of a filled part as markup: rich text converted, pictures decoded.
  Teil teilAus(const std::vector<Fuellstueck>& stuecke) {
    Teil teil;
    for (const Fuellstueck& s : stuecke) {
      switch (s.art) {
      case Fuellstueck::Art::Html:
        teil.html += s.text;
        break;
      case Fuellstueck::Art::Rtf:
        if (const std::optional<QString> html = rtfAlsHtml(s.text, hoeheFrei))
          teil.html += *html;
        else
          warnungen << zuLangWarnung(QStringLiteral("Der Text „%1“").arg(s.angabe), mass);
        break;
      case Fuellstueck::Art::Bild: {
        const Bild bild = bilder.bildLaden(s.text, s.angabe, s.breiteMm);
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
    return teil;
  }

  // The part as Qt builds it from its markup, with its pictures; not laid out yet.
  std::unique_ptr<QTextDocument> dokumentGeparst(const Teil& teil) {
    auto doc = std::make_unique<Teildokument>(bilder);
    doc->setUndoRedoEnabled(false); // a printed document is never edited
    doc->setDocumentMargin(0);
    doc->setDefaultStyleSheet(a.layout.stilblatt);
    for (const auto& [url, bild] : teil.bilder)
      doc->addResource(QTextDocument::ImageResource, url, bild);
    doc->setHtml(QStringLiteral("<html><body style=\"%1\">%2</body></html>").arg(a.layout.koerperStil.toHtmlEscaped(), teil.html));
    return doc;
  }

  // The parsed part laid out at the text width.
  void auslegen(QTextDocument& doc) {
    // Before the document has a layout, which would lay the long paragraph out again at each cut.
    langeAbsaetzeTeilen(doc);
    doc.documentLayout()->setPaintDevice(&layoutGeraet());
    doc.setTextWidth(mass.textB);
  }

  std::unique_ptr<QTextDocument> fussFuer(int seite) {
    const Wertliste seitenwerte = {{QStringLiteral("Seite"), QString::number(seite + 1)}, {QStringLiteral("Seiten"), QString::number(seiten)}};
    auto doc = dokumentGeparst(teilAus(vorlageFuellen(fuss, seitenwerte, a.variablen, a.basisOrdner)));
    auslegen(*doc);
    return doc;
  }

  // The footer, laid out on every page, is left out where it holds what a page does not or takes
  // most of the page (which would leave the text a strip, laid out on page after page).
  void fussPruefen() {
    const Wertliste seitenwerte = {{QStringLiteral("Seite"), QStringLiteral("999")}, {QStringLiteral("Seiten"), QStringLiteral("999")}};
    auto doc = dokumentGeparst(teilAus(vorlageFuellen(fuss, seitenwerte, a.variablen, a.basisOrdner)));
    const Dokumentumfang umfang = umfangVon(*doc, mass.textB);
    QString grund;
    if (!umfang.zuGross.isEmpty())
      grund = QStringLiteral("Der Fuß des Layouts wird weggelassen: Er enthält %1, mehr als eine Seite fasst. Bitte ihn im Layout ändern.")
                  .arg(umfang.zuGross);
    double hoehe = 0;
    if (grund.isEmpty()) {
      auslegen(*doc);
      hoehe = doc->size().height() + ausMm(fussAbstandMm);
      if (hoehe > rumpfH / 3)
        grund = QStringLiteral("Der Fuß des Layouts ist höher als ein Drittel der Seite und wird weggelassen. Bitte ihn im Layout kürzen.");
    }
    if (!grund.isEmpty()) {
      warnungen << grund;
      fuss.clear();
      return;
    }
    fussH = hoehe;
    rumpfH -= hoehe;
    bilder.rumpfH = rumpfH;
  }

  // A part of the flow of pages, or an empty one with a warning naming it where it holds what a
  // page does not, or the document would grow too long with it.
  void teilSetzen(const Fuellteil& vorlage) {
    auto doc = dokumentGeparst(teilAus(vorlage.stuecke));
    const Dokumentumfang umfang = umfangVon(*doc, mass.textB);
    QString warnung;
    if (!umfang.zuGross.isEmpty())
      warnung = QStringLiteral("%1 wird weggelassen: Er enthält %2, mehr als eine Seite fasst. Bitte das Layout ändern.").arg(vorlage.name, umfang.zuGross);
    else if (umfang.hoehe > hoeheFrei)
      warnung = zuLangWarnung(vorlage.name, mass);
    if (warnung.isEmpty()) {
      hoeheFrei -= umfang.hoehe;
      auslegen(*doc);
      if (breiterAlsDieSeite(*doc, mass.textB))
        warnungen << QStringLiteral("%1 ist breiter als die Seite (eine Zeile ohne Stelle zum Umbrechen, eine Tabelle oder ein Bild) "
                                    "und wird am rechten Rand abgeschnitten gedruckt. Bitte Leerzeichen einfügen oder den Inhalt "
                                    "schmaler machen.")
                         .arg(vorlage.name);
    } else {
      warnungen << warnung;
      doc = dokumentGeparst(Teil{});
      auslegen(*doc);
    }
    teile.push_back(std::move(doc));
    teilnamen.push_back(vorlage.name);
  }

  // Breaks part t, which is taller than the rest of the page, into pieces from page seite on, each
  // beginning with a paragraph. Returns the height the last piece takes on its page.
  double seitenweiseSetzen(int t, int& seite, double y) {
    QTextDocument& doc = *teile[t];
    std::vector<Zeile> zeilen = zeilenVon(doc, rumpfH);
    double rest = y;
    std::vector<Stueck> neu = stueckeVon(t, seite, rest, doc.size().height(), rumpfH, zeilen);
    if (std::vector<int> schnitte = schnitteFuer(neu, zeilen); !schnitte.empty()) {
      doc.setPageSize(QSizeF(0, 0)); // no layout while cutting (a null size); laid out once again after
      absaetzeTeilen(doc, std::move(schnitte));
      doc.setTextWidth(mass.textB);
      zeilen = zeilenVon(doc, rumpfH);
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
  void umbrechen() {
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
  void seiteMalen(QPainter& p, int seite) {
    const double links = ausMm(a.layout.raenderMm.left());
    const double oben = ausMm(a.layout.raenderMm.top());
    // The pieces come in the order of their pages.
    const auto [erstes, letztes] = std::equal_range(stuecke.begin(), stuecke.end(), Stueck{0, seite},
                                                    [](const Stueck& x, const Stueck& y) { return x.seite < y.seite; });
    for (auto it = erstes; it != letztes; ++it) {
      const Stueck& s = *it;
      p.save();
      p.translate(links, oben + s.seitenY - s.vonY);
      // No line crosses a piece's edges; the layout, which draws every line touching its clip, is
      // asked for the lines inside, so a line ending at the edge is not drawn (and in a PDF held)
      // on the next page too.
      const QRectF rahmen(0, s.vonY, mass.textB, s.bisY - s.vonY);
      p.setClipRect(rahmen, Qt::IntersectClip);
      QAbstractTextDocumentLayout::PaintContext kontext;
      kontext.clip = rahmen.adjusted(0, 7, 0, -7);
      teile[s.teil]->documentLayout()->draw(&p, kontext);
      p.restore();
    }
    if (fuss.trimmed().isEmpty())
      return;
    auto fussDok = fussFuer(seite);
    p.save();
    p.translate(links, mass.seiteH - ausMm(a.layout.raenderMm.bottom()) - fussH);
    fussDok->drawContents(&p);
    p.restore();
  }

  void seiteMelden(int seite) { melden({QStringLiteral("Die Seite %1").arg(seite + 1), ++gemalt, schritte}); }

  QByteArray pdfMalen() {
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter pdf(&puffer);
      pdf.setResolution(300);
      pdf.setCreator(QStringLiteral("Talvenor"));
      pdf.setPageLayout(QPageLayout(a.layout.seite, QPageLayout::Portrait, QMarginsF()));
      QPainter p(&pdf);
      const double faktor = pdf.logicalDpiX() / einheitenJeZoll;
      for (int s = 0; s < seiten; ++s) {
        seiteMelden(s);
        if (s > 0)
          pdf.newPage();
        p.save();
        p.scale(faktor, faktor);
        seiteMalen(p, s);
        p.restore();
      }
    }
    return puffer.data();
  }

  QByteArray seitenbild(int seite, int breite) {
    seiteMelden(seite);
    QImage bild(breite, qMax(1, qRound(breite * mass.seiteH / mass.seiteB)), QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
      QPainter p(&bild);
      p.setRenderHint(QPainter::Antialiasing);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      const double faktor = bild.width() / mass.seiteB;
      p.scale(faktor, faktor);
      seiteMalen(p, seite);
    }
    return seitenbildSchreiben(bild);
  }

  const Satzauftrag a;
  Meldung melden;
  const Seitenmass mass;
  QStringList warnungen;
  Bildregeln bilder;
  QString fuss; // the footer's template; empty once it is left out
  double rumpfH = 0, fussH = 0;
  double hoeheFrei = maxHoehe; // estimated height the parts may still take
  std::vector<std::unique_ptr<QTextDocument>> teile;
  std::vector<QString> teilnamen;
  std::vector<Stueck> stuecke;
  int seiten = 1;
  int bildNummer = 0;
  int schritte = 0, gemalt = 0;
};

} // namespace

struct Seitensatz::Satz : platform::report::Satz {
  using platform::report::Satz::Satz;
};

Seitensatz::Seitensatz(Satzauftrag auftrag, const Meldung& melden) {
  schriftersatzEinrichten();
  m_satz = std::make_unique<Satz>(std::move(auftrag));
  m_satz->setzen(melden);
}

Seitensatz::~Seitensatz() = default;

int Seitensatz::seiten() const { return m_satz->seitenzahl(); }

Satzergebnis Seitensatz::zeichnen(const Satzanfrage& anfrage, const Meldung& melden) {
  Satzergebnis e;
  m_satz->zeichnen(anfrage, e, melden);
  e.seiten = m_satz->seitenzahl();
  e.warnungen = m_satz->hinweise();
  e.bilderSpeicher = m_satz->bilderSpeicher();
  return e;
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
