#include "platform/report/Seitensatz.h"

#include "platform/report/Bildregeln.h"
#include "platform/report/Dokumentumfang.h"
#include "platform/report/Satzprogramm.h"
#include "platform/report/Verborgenes.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/Seitenumbruch.h"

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
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include <time.h>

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

// A piece of a part on a page, drawn at seitenY: the part's lines whose tops lie from vonY to
// bisY, each whole, down to tinteBis at most (a line may reach below bisY where lines overlap).
// verdeckt holds the paragraphs (by their positions) of the pages before that reach below vonY:
// they are hidden while the piece is drawn. zeichen counts the characters of its lines (what
// drawing it costs grows with them).
struct Stueck {
  int teil = 0;
  int seite = 0;
  double vonY = 0, bisY = 0, seitenY = 0;
  double tinteBis = 0;
  std::vector<int> verdeckt;
  qsizetype zeichen = 0;
};

// Lines whose tops lie closer than this are one row: no page breaks between them. Half of it
// keeps the next page's first line out of the area Qt is asked to draw (it rounds to 1/64 unit).
constexpr double nahe = 0.1;
constexpr double spalt = nahe / 2;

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

// A line of a laid-out part in the part's coordinates: its top; its bottom as Qt bounds its
// paragraph (the height rounded up); where its text begins in the document, and the top of the
// line before it in its paragraph (none for the first); how many characters it has.
struct Zeile {
  double oben = 0, unten = 0;
  int anfang = 0;
  double vorigeOben = -std::numeric_limits<double>::infinity();
  int zeichen = 0;
};

double genaueHoehe(const QTextLine& linie) {
  return linie.ascent() + linie.descent() + (linie.leadingIncluded() ? qMax(0.0, linie.leading()) : 0.0);
}

// Every line of doc (in table cells too), by their tops. A paragraph kept together (its lines
// not to be broken over pages: the rich text's \keep, which still wraps, or white-space: pre,
// which does not) counts as one line where it fits on a page of height seitenH.
std::vector<Zeile> zeilenVon(QTextDocument& doc, double seitenH) {
  std::vector<Zeile> zeilen;
  QAbstractTextDocumentLayout& layout = *doc.documentLayout();
  auto zeileAus = [](double blockOben, const QTextLine& linie, const QTextLine& letzte, int anfang) {
    const double oben = blockOben + linie.y();
    return Zeile{oben, blockOben + letzte.y() + qMax(letzte.height(), genaueHoehe(letzte)), anfang};
  };
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QTextLayout* tl = b.layout();
    const double blockOben = layout.blockBoundingRect(b).top();
    const int n = tl->lineCount();
    if (n > 1 && (b.blockFormat().nonBreakableLines() || platform::rtf::Zusammengehalten(b))) {
      Zeile ganz = zeileAus(blockOben, tl->lineAt(0), tl->lineAt(n - 1), b.position());
      ganz.zeichen = b.length();
      if (ganz.unten - ganz.oben <= seitenH) {
        zeilen.push_back(ganz);
        continue;
      }
    }
    for (int z = 0; z < n; ++z) {
      const QTextLine linie = tl->lineAt(z);
      Zeile zeile = zeileAus(blockOben, linie, linie, b.position() + linie.textStart());
      if (z > 0)
        zeile.vorigeOben = blockOben + tl->lineAt(z - 1).y();
      zeile.zeichen = linie.textLength();
      zeilen.push_back(zeile);
    }
  }
  std::sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& b) { return a.oben < b.oben; });
  return zeilen;
}

// How far the part reaches down: its height, or a line below it (lines closer than their height).
double tinteVon(double h, const std::vector<Zeile>& zeilen) {
  for (const Zeile& z : zeilen)
    h = qMax(h, z.unten);
  return h;
}

// The first line from zeilen[i] on whose top lies at or below y.
size_t ersteAb(const std::vector<Zeile>& zeilen, size_t i, double y) {
  return size_t(std::lower_bound(zeilen.begin() + i, zeilen.end(), y, [](const Zeile& z, double w) { return z.oben < w; }) - zeilen.begin());
}

// Where a page holding the lines from zeilen[erste] on (their tops at or below von) ends: the
// lines whose tops lie above bis go on it; naechste is the first that does not.
struct Umbruch {
  double bis = 0;
  size_t naechste = 0;
  double weiter = 0; // below a line taller than the page at its top, where there is one
};

// A page break at bis moves up past lines whose tops lie just above it (one row).
void zeileNichtTeilen(const std::vector<Zeile>& zeilen, size_t erste, double von, Umbruch& u) {
  while (u.naechste > erste && zeilen[u.naechste - 1].oben > u.bis - nahe && zeilen[u.naechste - 1].oben > von + nahe)
    u.bis = zeilen[--u.naechste].oben;
}

// The line reaching lowest of zeilen[erste] to zeilen[bis] (exclusive).
size_t tiefsteZeile(const std::vector<Zeile>& zeilen, size_t erste, size_t bis) {
  size_t tiefste = erste;
  for (size_t i = erste; i < bis; ++i)
    if (zeilen[i].unten > zeilen[tiefste].unten)
      tiefste = i;
  return tiefste;
}

// Below a line taller than the page at its top (von), the page ends at its end (ende) or above
// the next line reaching past it; the next page goes on below the tall line.
Umbruch unterHoherZeile(const std::vector<Zeile>& zeilen, size_t erste, double von, double ende) {
  Umbruch u{ende, 0, 0};
  for (size_t k = erste; k < zeilen.size() && zeilen[k].oben < ende; ++k) {
    if (zeilen[k].unten <= ende + 0.01)
      continue;
    if (zeilen[k].oben > von + nahe) {
      u.bis = zeilen[k].oben;
      break;
    }
    u.weiter = qMax(u.weiter, zeilen[k].unten);
  }
  u.naechste = ersteAb(zeilen, erste, u.bis);
  return u;
}

// Where the page from von to ende ends for the lines from zeilen[erste] on (their tops at or
// below von), in a part of height h: above the highest line reaching past ende; at h where all
// fit. Nothing where the line at its top reaches past ende and the page is not empty (oben).
std::optional<Umbruch> umbruchVon(const std::vector<Zeile>& zeilen, size_t erste, double von, double ende, double h, bool oben) {
  size_t k = erste; // the first line reaching past the end, or starting below it
  while (k < zeilen.size() && zeilen[k].oben < ende && zeilen[k].unten <= ende + 0.01)
    ++k;
  const bool quer = k < zeilen.size() && zeilen[k].oben < ende;
  if (quer && zeilen[k].oben <= von + nahe)
    return oben ? std::optional(unterHoherZeile(zeilen, erste, von, ende)) : std::nullopt;
  if (!quer && h <= ende + 0.5)
    return Umbruch{h, zeilen.size(), 0};
  Umbruch u{quer ? zeilen[k].oben : ende, quer ? k : ersteAb(zeilen, erste, ende), 0};
  zeileNichtTeilen(zeilen, erste, von, u);
  return u;
}

// Where a part of height h with these lines breaks into pages of height seitenH, its first piece
// y below the top of page seite. Each page ends above the highest line that would reach past its
// end, so every line lies whole on exactly one page whatever its height, and lines closer than
// their height (a line height below 100 %) break as they stand. A line taller than a page is cut,
// and the next page goes on below it. Returns the pieces; y becomes the height the last one takes
// on its page.
std::vector<Stueck> stueckeVon(int t, int seite, double& y, double h, double seitenH, const std::vector<Zeile>& zeilen) {
  std::vector<Stueck> stuecke;
  double von = 0;
  size_t erste = 0;
  for (;;) {
    const double ende = von + seitenH - y;
    const std::optional<Umbruch> u = umbruchVon(zeilen, erste, von, ende, h, y <= 0);
    if (!u) { // the line at the top fits better on a page of its own
      ++seite;
      y = 0;
      continue;
    }
    const double tinte = u->naechste > erste ? zeilen[tiefsteZeile(zeilen, erste, u->naechste)].unten : von;
    const double bis = qMin(u->bis, h);
    stuecke.push_back({t, seite, von, bis, y, qMin(qMax(bis, tinte), ende), {}});
    if (u->bis >= h) {
      y += bis - von;
      return stuecke;
    }
    von = qMax(u->bis, u->weiter);
    erste = ersteAb(zeilen, u->naechste, von);
    ++seite;
    y = 0;
  }
}

// The characters of each piece's lines: those whose tops lie from its top to its end.
void zeichenZaehlen(std::vector<Stueck>& stuecke, const std::vector<Zeile>& zeilen) {
  for (Stueck& s : stuecke) {
    const size_t von = ersteAb(zeilen, 0, s.vonY), bis = ersteAb(zeilen, von, s.bisY);
    for (size_t i = von; i < bis; ++i)
      s.zeichen += zeilen[i].zeichen;
  }
}

// The paragraphs of the pages before each piece that reach below its top (lines closer than their
// height): Qt would draw them again where they reach into the area asked for, and a table row
// below them only where that area begins within the row (it asks for a cell by the cell's box,
// which a line of 50 % overflows), so the area begins at the piece's top and they are hidden.
// Each piece begins with a paragraph, so a paragraph above its top lies wholly on the pages before.
void verdeckteFinden(std::vector<Stueck>& stuecke, const std::vector<Zeile>& zeilen, QTextDocument& doc) {
  double hoechste = 0; // the tallest line: none further above the top reaches below it
  for (const Zeile& z : zeilen)
    hoechste = qMax(hoechste, z.unten - z.oben);
  for (Stueck& s : stuecke) {
    if (s.vonY <= 0)
      continue;
    for (size_t i = ersteAb(zeilen, 0, s.vonY); i-- > 0 && zeilen[i].oben >= s.vonY - hoechste - 1;)
      if (zeilen[i].unten > s.vonY - 1)
        s.verdeckt.push_back(doc.findBlock(zeilen[i].anfang).position());
    std::sort(s.verdeckt.begin(), s.verdeckt.end());
    s.verdeckt.erase(std::unique(s.verdeckt.begin(), s.verdeckt.end()), s.verdeckt.end());
  }
}

// Shows or hides the paragraphs at these positions when drawn (their layout stays as it is).
void sichtbar(QTextDocument& doc, const std::vector<int>& absaetze, bool zeigen) {
  for (const int pos : absaetze)
    doc.findBlock(pos).setVisible(zeigen);
}

// The processor time the process has used (all its threads), in microseconds.
qint64 prozessorzeitUs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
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
    if (std::isinf(z.vorigeOben))
      continue; // it begins a paragraph already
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
    // A picture is granted its pixels' share while it decodes (within the pictures' cap), and
    // keeps of it what its decoding took: the share pays for the picture, not for the parts.
    bilder.vorDemDekodieren = [this](qint64 pixel) {
      const double vorher = megapixel;
      megapixel += double(pixel) / 1e6;
      bildErlaubtMs = (satzzugabe(0, megapixel) - satzzugabe(0, vorher)).count();
      bildAnfangUs = prozessorzeitUs();
      schrittMelden(letzte);
    };
    bilder.nachDemDekodieren = [this] {
      bilderzeitMs += std::min(bildErlaubtMs, (prozessorzeitUs() - bildAnfangUs + 999) / 1000);
      bildErlaubtMs = 0;
      schrittMelden(letzte);
    };
  }

  void setzen(const Meldung& m) {
    melden = m;
    const int teilschritte = int(a.teile.size()) + 1;
    if (!fuss.trimmed().isEmpty()) {
      seiten = 999; // the footer with the widest page numbers
      schrittMelden({QStringLiteral("Der Fuß des Layouts"), 0, teilschritte});
      fussPruefen();
    }
    for (size_t i = 0; i < a.teile.size(); ++i) {
      schrittMelden({a.teile[i].name, int(i) + 1, teilschritte});
      teilSetzen(a.teile[i]);
    }
    umbrechen();
    zeichenzeitMessen(teilschritte);
  }

  // Draws what the request asks for of the set pages: the PDF, the pictures of its pages.
  void zeichnen(const Satzanfrage& anfrage, Satzergebnis& e, const Meldung& m) {
    melden = m;
    const int bis = qMin(anfrage.bis, anfrage.bildbreite > 0 ? seiten : 0);
    const int bilder = qMax(0, bis - anfrage.von);
    schritte = (anfrage.pdf ? seiten : 0) + bilder;
    gemalt = 0;
    melden({QStringLiteral("Die Seiten"), 0, schritte, schritte, zeichenzeit});
    if (anfrage.pdf)
      e.pdf = pdfMalen();
    for (int s = anfrage.von; s < bis; ++s)
      e.seitenbilder.push_back(seitenbild(s, anfrage.bildbreite));
  }

  int seitenzahl() const { return seiten; }
  qint64 zeichenzeitMs() const { return zeichenzeit; }
  const QStringList& hinweise() const { return warnungen; }
  qint64 bilderSpeicher() const { return bilder.speicher(); }

private:
  // Tells the program how far the setting is, with what it has earned so far beyond the
  // request's bound (the helper's bound grows with it). Only the request that sets the document
  // earns: it builds the parts, and every picture is decoded then, once (a later one draws what
  // is built).
  void schrittMelden(Fortschritt f) {
    f.zugabeMs = satzzugabe(gebauteZeichen, 0).count() + bilderzeitMs;
    f.bildMs = bildErlaubtMs;
    letzte = f;
    melden(f);
  }

  // The rich text as HTML for a part; nothing when it would be taller than frei.
  std::optional<QString> rtfAlsHtml(const QString& rtf, double frei) {
    QTextDocument doc;
    doc.setUndoRedoEnabled(false);
    bool nurLatin1 = std::all_of(rtf.begin(), rtf.end(), [](QChar c) { return c.unicode() < 256; });
    platform::rtf::readRtf(nurLatin1 ? rtf.toLatin1() : rtf.toUtf8(), doc);
    if (umfangVon(doc, mass.textB).hoehe > frei)
      return std::nullopt;
    platform::rtf::ZusammenhaltFuerHtml(doc);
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
  // name, where given, names the part in the warning for hidden elements it prints.
  std::unique_ptr<QTextDocument> dokumentGeparst(const Teil& teil, const QString& name = {}) {
    auto doc = std::make_unique<Teildokument>(bilder);
    doc->setUndoRedoEnabled(false); // a printed document is never edited
    doc->setDocumentMargin(0);
    doc->setDefaultStyleSheet(a.layout.stilblatt);
    for (const auto& [url, bild] : teil.bilder)
      doc->addResource(QTextDocument::ImageResource, url, bild);
    // Qt would print what the markup hides, and the setting earn by it; it reads the whole part.
    if (htmlOhneVerborgenes(*doc, ganzGelesen(teilAlsDokument(a.layout.koerperStil, teil.html))) > 0 && !name.isEmpty())
      warnungen << QStringLiteral("%1 enthält ein Element, dessen Stil „display: none“ sagen mag, aber eine unbekannte "
                                  "Zeichenreferenz enthält; es wird gedruckt. Bitte die Zeichenreferenz im Stil durch das Zeichen "
                                  "ersetzen.")
                       .arg(name);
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
    auto doc = dokumentGeparst(teilAus(vorlageFuellen(fuss, seitenwerte, a.variablen, a.basisOrdner)), QStringLiteral("Der Fuß des Layouts"));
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
    auto doc = dokumentGeparst(teilAus(vorlage.stuecke), vorlage.name);
    // What Qt built of the part earns its laying out: text the markup hides is not there (not in
    // attributes or comments, its hidden elements taken out before).
    gebauteZeichen += doc->characterCount();
    schrittMelden(letzte);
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

  // Breaks part t, with these lines, into pieces from page seite on, each beginning with a
  // paragraph. Returns the height the last piece takes on its page.
  double seitenweiseSetzen(int t, int& seite, double y, std::vector<Zeile> zeilen) {
    QTextDocument& doc = *teile[t];
    double rest = y;
    std::vector<Stueck> neu = stueckeVon(t, seite, rest, doc.size().height(), rumpfH, zeilen);
    // A cut leaves every line where it is, so the pieces stay as they were: one round does, a
    // second only guards that.
    for (int runde = 0; runde < 2; ++runde) {
      std::vector<int> schnitte = schnitteFuer(neu, zeilen);
      if (schnitte.empty())
        break;
      doc.setPageSize(QSizeF(0, 0)); // no layout while cutting (a null size); laid out once again after
      absaetzeTeilen(doc, std::move(schnitte));
      doc.setTextWidth(mass.textB);
      zeilen = zeilenVon(doc, rumpfH);
      rest = y;
      neu = stueckeVon(t, seite, rest, doc.size().height(), rumpfH, zeilen);
    }
    zeichenZaehlen(neu, zeilen);
    verdeckteFinden(neu, zeilen, doc);
    if (std::any_of(zeilen.begin(), zeilen.end(), [&](const Zeile& z) { return z.unten - z.oben > rumpfH + 0.5; }))
      warnungen << QStringLiteral("%1 hat eine Zeile, die höher als eine Seite ist; es wird gedruckt, was auf die Seite passt.")
                       .arg(teilnamen[t]);
    stuecke.insert(stuecke.end(), neu.begin(), neu.end());
    seite = neu.back().seite;
    return rest;
  }

  // Places the parts one after the other; a part that does not fit on the rest of a page begins
  // a new one, and only a part taller than a page is broken, between lines. A part that would end
  // past the last page a document may have is left out, whatever its markup made of its height.
  void umbrechen() {
    const int hoechstens = seitenHoechstens(mass);
    int seite = 0;
    double y = 0;
    for (int t = 0; t < int(teile.size()); ++t) {
      const double h = teile[t]->size().height();
      if (h <= 0.5)
        continue;
      std::vector<Zeile> zeilen = zeilenVon(*teile[t], rumpfH);
      const double tinte = tinteVon(h, zeilen);
      int neueSeite = seite;
      double neuesY = y;
      if (neuesY >= rumpfH - 0.5 || (tinte > rumpfH - neuesY && tinte <= rumpfH && neuesY > 0)) {
        ++neueSeite;
        neuesY = 0;
      }
      const size_t vorher = stuecke.size();
      neuesY = seitenweiseSetzen(t, neueSeite, neuesY, std::move(zeilen));
      if (neueSeite >= hoechstens) {
        stuecke.resize(vorher);
        warnungen << zuLangWarnung(teilnamen[t], mass);
        continue;
      }
      seite = neueSeite;
      y = neuesY;
    }
    seiten = seite + 1;
  }

  // What drawing a page of the set document costs, for the bounds of the requests that draw them:
  // the processor time its heaviest page takes as a preview picture, measured once here. Drawing a
  // page grows with its characters (each is shaped and drawn anew, stacked marks and all) besides
  // the footer every page has, so the page with the most characters is the heaviest.
  void zeichenzeitMessen(int schritt) {
    std::vector<qsizetype> zeichen(size_t(seiten), 0);
    for (const Stueck& s : stuecke)
      zeichen[size_t(s.seite)] += s.zeichen;
    const int schwerste = int(std::max_element(zeichen.begin(), zeichen.end()) - zeichen.begin());
    melden({QStringLiteral("Die Seite %1").arg(schwerste + 1), schritt, schritt});
    const qint64 vorher = prozessorzeitUs();
    seiteGemalt(schwerste, vorschauBildbreite);
    zeichenzeit = std::max<qint64>(1, (prozessorzeitUs() - vorher + 999) / 1000);
  }

  // Draws page seite in layout units (the painter already scaled).
  void seiteMalen(QPainter& p, int seite) {
    const double links = ausMm(a.layout.raenderMm.left());
    const double oben = ausMm(a.layout.raenderMm.top());
    // The pieces come in the order of their pages.
    Stueck gesucht;
    gesucht.seite = seite;
    const auto [erstes, letztes] = std::equal_range(stuecke.begin(), stuecke.end(), gesucht,
                                                    [](const Stueck& x, const Stueck& y) { return x.seite < y.seite; });
    for (auto it = erstes; it != letztes; ++it) {
      const Stueck& s = *it;
      QTextDocument& doc = *teile[s.teil];
      p.save();
      p.translate(links, oben + s.seitenY - s.vonY);
      p.setClipRect(QRectF(0, s.vonY, mass.textB, s.tinteBis - s.vonY), Qt::IntersectClip);
      // Qt draws each line that reaches into the area asked for (and the one just above it in
      // its paragraph, which is why each piece begins with a paragraph): asked from the piece's
      // top to above the next page's, with the paragraphs of the pages before that reach to its
      // top hidden, it draws exactly this piece's lines.
      const bool letztes = s.bisY >= doc.size().height() - 0.5;
      const double ab = s.vonY > 0 ? s.vonY : -1e4;
      QAbstractTextDocumentLayout::PaintContext kontext;
      kontext.clip = QRectF(0, ab, mass.textB, (letztes ? s.tinteBis + 1e4 : s.bisY - spalt) - ab);
      sichtbar(doc, s.verdeckt, false);
      doc.documentLayout()->draw(&p, kontext);
      sichtbar(doc, s.verdeckt, true);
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
    return seitenbildSchreiben(seiteGemalt(seite, breite));
  }

  QImage seiteGemalt(int seite, int breite) {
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
    return bild;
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
  qint64 zeichenzeit = 0; // ms, zeichenzeitMessen
  // What the setting earned: the characters Qt built of the parts, and what decoding the pictures
  // took (bilderzeitMs), each at most its pixels' share (megapixel: of all decoded, for the cap);
  // the picture decoded now is granted bildErlaubtMs, from bildAnfangUs of processor time.
  qint64 gebauteZeichen = 0;
  double megapixel = 0;
  qint64 bilderzeitMs = 0, bildErlaubtMs = 0, bildAnfangUs = 0;
  Fortschritt letzte; // the last step told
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
  e.zeichenzeitMs = m_satz->zeichenzeitMs();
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
