#include "platform/report/Verborgenes.h"

#include "platform/report/Zeichenreferenz.h"

#include <QHash>
#include <QStringView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QVarLengthArray>

#include <algorithm>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::report {

namespace {

// What Qt's reader of markup asks of an element when it places the next one.
enum class Art { Sonst, P, Li, Dl, DdDt, Table, TabellenTeil, Caption, Tr, Td, Th, Body, Head };

// How Qt shows an element: its own way by its name, none at all within one it shows nothing of.
enum class Anzeige { Inline, Block, Tabelle, Keine };

struct Elementart {
  Art art = Art::Sonst;
  Anzeige anzeige = Anzeige::Inline;
  bool leer = false; // holds nothing: its start tag ends it
};

// The elements as Qt's rich text knows them; any other name is an inline element.
Elementart elementart(const QString& name) {
  static const QHash<QString, Elementart> arten = [] {
    QHash<QString, Elementart> a;
    auto setzen = [&](std::initializer_list<const char*> namen, Elementart art) {
      for (const char* n : namen)
        a.insert(QLatin1String(n), art);
    };
    setzen({"blockquote", "center", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ol", "pre", "ul"}, {Art::Sonst, Anzeige::Block});
    setzen({"link", "script", "style", "title"}, {Art::Sonst, Anzeige::Keine});
    setzen({"img", "br"}, {Art::Sonst, Anzeige::Inline, true});
    setzen({"hr"}, {Art::Sonst, Anzeige::Block, true});
    setzen({"meta"}, {Art::Sonst, Anzeige::Keine, true});
    setzen({"p"}, {Art::P, Anzeige::Block});
    setzen({"li"}, {Art::Li, Anzeige::Block});
    setzen({"dl"}, {Art::Dl, Anzeige::Block});
    setzen({"dd", "dt"}, {Art::DdDt, Anzeige::Block});
    setzen({"table"}, {Art::Table, Anzeige::Tabelle});
    setzen({"thead", "tbody", "tfoot"}, {Art::TabellenTeil, Anzeige::Tabelle});
    setzen({"caption"}, {Art::Caption, Anzeige::Block});
    setzen({"tr"}, {Art::Tr, Anzeige::Tabelle});
    setzen({"td"}, {Art::Td, Anzeige::Block});
    setzen({"th"}, {Art::Th, Anzeige::Block});
    setzen({"body", "qt"}, {Art::Body, Anzeige::Block});
    setzen({"head"}, {Art::Head, Anzeige::Keine});
    return a;
  }();
  return arten.value(name);
}

// Whether Qt places an element of this kind within one of that kind (else within an enclosing one,
// ending the elements between).
bool erlaubtIn(Art kind, Art eltern) {
  switch (kind) {
  case Art::DdDt:
    return eltern == Art::Dl;
  case Art::Tr:
    return eltern == Art::Table || eltern == Art::TabellenTeil;
  case Art::Td:
  case Art::Th:
    return eltern == Art::Tr;
  case Art::TabellenTeil:
  case Art::Caption:
    return eltern == Art::Table;
  case Art::Body:
    return eltern != Art::Head;
  default:
    return true;
  }
}

// What the display declarations of an element's style attributes say, in their order: the last
// one decides, unless an earlier one was marked important and it is not.
struct Anzeigewahl {
  std::optional<bool> keine;
  bool wichtig = false;
  bool zweifel = false; // a style this reading cannot be sure of: the element does not count as hidden

  bool verborgen() const { return keine.value_or(false) && !zweifel; }
  bool vielleichtVerborgen() const { return keine.value_or(false) && zweifel; }

  void deklaration(QStringView d) {
    const qsizetype doppelpunkt = d.indexOf(u':');
    if (doppelpunkt < 0 || d.left(doppelpunkt).trimmed().compare(u"display", Qt::CaseInsensitive) != 0)
      return;
    QStringView wert = d.mid(doppelpunkt + 1).trimmed();
    const qsizetype ausruf = wert.indexOf(u'!');
    const bool istWichtig = ausruf >= 0 && wert.mid(ausruf + 1).trimmed().compare(u"important", Qt::CaseInsensitive) == 0;
    if (istWichtig)
      wert = wert.left(ausruf).trimmed();
    if (wichtig && !istWichtig)
      return;
    keine = wert.compare(u"none", Qt::CaseInsensitive) == 0;
    wichtig = istWichtig;
  }

  // The declarations of a style attribute's value as CSS parts them: at semicolons outside
  // strings, comments and brackets (a url(…) or any function and its arguments, [ ] and { }); a
  // backslash escapes the character after it, in a string too. An "&" outside strings and
  // comments, as Qt's reader has the value (a single-quoted value keeps its references as
  // written, so "&quot;" there is no quote), makes Qt's CSS reader refuse the whole style: it
  // declares nothing then. Where an "&" may begin a reference only Qt knows (undAmpSicher false),
  // Qt may read the value otherwise; its declarations count, and the caller holds it in doubt.
  void stil(QStringView s, bool undAmpSicher) {
    QVarLengthArray<QStringView, 8> deklarationen;
    qsizetype anfang = 0;
    char16_t in = 0; // the quote the text is in
    int tiefe = 0;   // the brackets open
    for (qsizetype i = 0; i < s.size(); ++i) {
      const char16_t c = s[i].unicode();
      if (c == u'\\') {
        ++i;
      } else if (in) {
        in = c == in ? 0 : in;
      } else if (c == u'"' || c == u'\'') {
        in = c;
      } else if (c == u'&' && undAmpSicher) {
        return;
      } else if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
        if (tiefe == 0)
          deklarationen.append(s.mid(anfang, i - anfang));
        const qsizetype ende = s.indexOf(u"*/", i + 2);
        i = ende < 0 ? s.size() : ende + 1;
        if (tiefe == 0)
          anfang = i + 1;
      } else if (c == u'(' || c == u'[' || c == u'{') {
        ++tiefe;
      } else if ((c == u')' || c == u']' || c == u'}') && tiefe > 0) {
        --tiefe;
      } else if (c == u';' && tiefe == 0) {
        deklarationen.append(s.mid(anfang, i - anfang));
        anfang = i + 1;
      }
    }
    // A string or bracket left open holds the rest: no declaration of its own.
    if (anfang < s.size() && !in && tiefe == 0)
      deklarationen.append(s.mid(anfang));
    for (const QStringView d : deklarationen)
      deklaration(d);
  }
};

// An element Qt's reader holds open (the innermost last).
struct Offen {
  quint64 nr; // counts the elements opened
  Art art;
  Anzeige anzeige;
  qsizetype inhalt;               // where what it holds begins, after its start tag
  bool verborgen;                 // emptied where its own end tag ends it
  quint64 marken;                 // the tags read up to what it holds
  int block;                      // the innermost block at or below it, -1 for none
  std::vector<int>* gleichnamige; // the open elements of its name, by their places
};

// An element that holds nothing (br, img, hr, meta), while it stands just before the last thing Qt's
// reader placed: the text after it, or an element that took that text's place. An end tag of its
// name then ends every element opened in its parent since, whatever that tag names
// ("<br><span>a</br>b</span>": b stands after the span, and "</span>" ends nothing).
struct Leeres {
  QString name;
  int tiefe = 0;         // the open elements where it went: its parent is the last of them
  quint64 elternNr = 0;  // and its number (none for the document)
  bool inline_ = false;  // shown within a line (br, img)
  bool gefolgt = false;  // an element took the text's place
  QString text;          // the text after it, as read so far (two characters tell all there is)
  bool textUnsicher = false; // that text holds a reference only Qt may know
};

// Reads markup as Qt's rich text does (QTextHtmlParser: every "<" begins a tag, a comment ends at
// the first "-->", quoted values and entities as it takes them, its rules for where an element
// goes and which end tag ends it) and notes the hidden elements to take out. Where the reading
// could part from Qt's, nothing from there on is taken out: what is not certain to be hidden
// prints. Each character is read once, each element opened and ended once.
class Leser {
public:
  explicit Leser(const QString& text) : t(text), n(text.size()) {}

  QString ohneVerborgenes() {
    lesen();
    return angewandt(weg);
  }

  // The markup with every element whose own style says display: none marked by a tooltip of
  // verborgenMarke (a title attribute put first in its start tag); the markup's own title
  // attributes are renamed, so that nothing else gives Qt that tooltip and nothing within a
  // hidden element takes it away.
  QString markiert() {
    lesen();
    return angewandt(aenderungen);
  }

  int zweifel() const { return zweifelhafte; }

private:
  // A stretch of the markup replaced by text.
  struct Aenderung {
    qsizetype von, bis;
    QString text;
  };

  // The markup with these changes, which come in the order of their places.
  QString angewandt(const std::vector<Aenderung>& liste) const {
    if (liste.empty())
      return t;
    QString ergebnis;
    ergebnis.reserve(n + qsizetype(liste.size()) * 24);
    qsizetype von = 0;
    for (const Aenderung& a : liste) {
      ergebnis += QStringView(t).mid(von, a.von - von);
      ergebnis += a.text;
      von = a.bis;
    }
    ergebnis += QStringView(t).mid(von);
    return ergebnis;
  }

  void lesen() {
    for (qsizetype lt = t.indexOf(u'<'); lt >= 0; lt = pos < n ? t.indexOf(u'<', pos) : -1) {
      textLesen(pos, lt);
      pos = lt + 1;
      tag(lt);
    }
  }

  bool ist(qsizetype i, char16_t c) const { return i < n && t[i] == c; }

  void leerzeichenUeberspringen() {
    while (pos < n && t[pos].isSpace() && t[pos] != QChar::ParagraphSeparator)
      ++pos;
  }

  // A tag from just after its "<" (at anfang).
  void tag(qsizetype anfang) {
    leerzeichenUeberspringen();
    if (ist(pos, u'!'))
      kommentar();
    else if (ist(pos, u'/'))
      endTag(anfang);
    else
      startTag();
  }

  void kommentar() {
    ++pos;
    if (ist(pos, u'-') && ist(pos + 1, u'-')) {
      const qsizetype ende = t.indexOf(u"-->", pos + 2);
      pos = ende < 0 ? n : ende + 3;
    } else {
      tagEnde();
    }
  }

  // Past the tag's ">"; whether a "/" came before it (the element holds nothing then).
  bool tagEnde() {
    bool zu = false;
    for (; pos < n && t[pos] != u'>'; ++pos)
      zu = zu || t[pos] == u'/';
    pos = qMin(pos + 1, n);
    return zu;
  }

  // A name or value: in double quotes (entities replaced), in single quotes (as it stands, a
  // quote after a backslash within), or up to a blank, "<", ">", "=" or "/>".
  QString wort() {
    QString w;
    if (ist(pos, u'"') || ist(pos, u'\'')) {
      const QChar quote = t[pos++];
      while (pos < n) {
        const QChar c = t[pos++];
        if (c == quote && (quote == u'"' || t[pos - 2] != u'\\'))
          break;
        zeichenAnfuegen(w, c, quote == u'"');
      }
      return w;
    }
    while (pos < n) {
      const QChar c = t[pos++];
      if (c == u'>' || (c == u'/' && ist(pos, u'>')) || c == u'<' || c == u'=' || c.isSpace()) {
        --pos;
        break;
      }
      zeichenAnfuegen(w, c, true);
    }
    return w;
  }

  void zeichenAnfuegen(QString& w, QChar c, bool entitaeten) {
    if (c == u'&' && entitaeten)
      w += entitaet();
    else
      w += c;
  }

  // An entity from just after its "&" (ended by ";" within nine characters, no blank in it, or by
  // the end): the character it names, else the "&" alone, and the text after it is read on.
  QString entitaet() {
    const qsizetype zurueck = pos;
    qsizetype laenge = 0;
    while (pos < n) {
      const QChar c = t[pos++];
      if (c.isSpace() || pos - zurueck > 9) {
        laenge = 0;
        break;
      }
      if (c == u';')
        break;
      ++laenge;
    }
    const QString zeichen = laenge > 0 ? zeichenreferenz(QStringView(t).mid(zurueck, laenge)) : QString();
    // Qt knows many more names than the few a layout uses.
    const auto wortzeichen = [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); };
    const QStringView name = QStringView(t).mid(zurueck, laenge);
    fremdeReferenz = fremdeReferenz || (zeichen.isNull() && laenge > 0 && std::all_of(name.begin(), name.end(), wortzeichen));
    if (zeichen.isNull())
      pos = zurueck;
    return zeichen.isNull() ? QStringLiteral("&") : zeichen;
  }

  // The attributes up to where Qt stops reading them; what its style attributes say of display.
  Anzeigewahl attributeLesen() {
    Anzeigewahl wahl;
    while (pos < n) {
      leerzeichenUeberspringen();
      if (ist(pos, u'>') || ist(pos, u'/'))
        break;
      const qsizetype schluesselAnfang = pos;
      const QString schluessel = wort().toLower();
      if (schluessel.isEmpty())
        break;
      if (schluessel == u"title")
        aenderungen.push_back({schluesselAnfang, pos, QStringLiteral("talv-title")});
      leerzeichenUeberspringen();
      QString wert = QStringLiteral("1");
      fremdeReferenz = false;
      if (ist(pos, u'=')) {
        ++pos;
        leerzeichenUeberspringen();
        wert = wort();
      }
      // A style with a reference this reading does not know may read otherwise to Qt: it hides
      // nothing here.
      if (schluessel == u"style") {
        wahl.zweifel = wahl.zweifel || fremdeReferenz;
        wahl.stil(wert, !fremdeReferenz);
      }
    }
    return wahl;
  }

  void endTag(qsizetype anfang) {
    const quint64 markenVorher = marken++;
    ++pos;
    const QString name = wort().toLower().trimmed();
    tagEnde();
    if (leeres && leeres->name == name) {
      endetNachLeerem();
      return;
    }
    const auto it = nachName.find(name);
    if (it == nachName.end() || it->second.empty())
      return; // Qt passes over an end tag of no open element
    const int i = it->second.back();
    const Offen element = offen[size_t(i)];
    schliessenAb(i);
    neuerTextknoten();
    // Only text (and line breaks within it) is taken out: any element within could change how Qt
    // reads what follows (an end tag naming one that holds nothing as the last thing within, a
    // node of a title, a script or a head that Qt reuses), which the emptied element does not.
    if (element.verborgen && element.marken == markenVorher && !umbruchZuletzt)
      weglassen(element.inhalt, anfang);
  }

  // An end tag named as the element that holds nothing just before: Qt ends what was opened in
  // that one's parent since (none of them by its own end tag: they stay). Where that parent was
  // ended meanwhile, Qt opens it again for what follows, which this reading does not follow.
  void endetNachLeerem() {
    const int tiefe = leeres->tiefe;
    if (tiefe > int(offen.size()) || (tiefe > 0 && offen[size_t(tiefe - 1)].nr != leeres->elternNr)) {
      unsicher = true;
      return;
    }
    schliessenAb(tiefe);
    neuerTextknoten();
  }

  // The text between two tags, as far as it tells whether Qt's next node takes the place of the
  // text after an element that holds nothing.
  void textLesen(qsizetype von, qsizetype bis) {
    for (qsizetype i = von; umbruchZuletzt && i < bis; ++i)
      umbruchZuletzt = t[i].isSpace();
    if (!leeres || leeres->gefolgt || bis <= von || leeres->text.size() > 1)
      return;
    if (bis - von > 1 && t[von] != u'&') {
      leeres->text = QStringLiteral("..");
      return;
    }
    const qsizetype weiter = pos;
    fremdeReferenz = false;
    for (pos = von; pos < bis && leeres->text.size() < 2;)
      zeichenAnfuegen(leeres->text, t[pos++], true);
    leeres->textUnsicher = leeres->textUnsicher || fremdeReferenz;
    pos = weiter;
  }

  // Whether the node Qt places next takes the place of the text after the element that holds
  // nothing (QTextHtmlParser::newNode: text of none, or a single blank after one not shown
  // within a line); nothing where that text holds a reference Qt alone may know.
  std::optional<bool> textknotenWeicht() const {
    if (leeres->textUnsicher)
      return std::nullopt;
    return leeres->text.isEmpty() || (!leeres->inline_ && leeres->text.size() == 1 && leeres->text[0].isSpace());
  }

  // Qt places a node after the text node: the element that holds nothing stays just before the
  // last one only where the text node gives way to it.
  void neuerKnoten(bool alsElement) {
    if (!leeres)
      return;
    if (leeres->gefolgt) {
      leeres.reset();
      return;
    }
    const std::optional<bool> weicht = textknotenWeicht();
    if (!weicht)
      unsicher = true;
    if (!weicht || !*weicht) {
      leeres.reset();
      return;
    }
    leeres->gefolgt = alsElement;
    leeres->text.clear();
  }
  void neuerTextknoten() { neuerKnoten(false); }

  void startTag() {
    const QString name = wort().toLower();
    umbruchZuletzt = name == u"br";
    if (!umbruchZuletzt)
      ++marken;
    const qsizetype nachName = pos;
    const size_t aenderungenVorher = aenderungen.size();
    Anzeigewahl wahl;
    // Qt reads attributes only after a blank.
    if (pos < n && t[pos].isSpace())
      wahl = attributeLesen();
    zweifelhafte += wahl.vielleichtVerborgen();
    if (wahl.verborgen()) {
      aenderungen.insert(aenderungen.begin() + qsizetype(aenderungenVorher),
                         {nachName, nachName, QStringLiteral(" title=%1").arg(verborgenMarke)});
      // A rule is a paragraph of its own that carries no mark: it is drawn none wide, after the
      // attributes Qt reads.
      if (name == u"hr")
        aenderungen.push_back({pos, pos, QStringLiteral(" width=0")});
    }
    if (name.isEmpty()) { // Qt passes over a tag without a name
      tagEnde();
      return;
    }
    const Elementart art = elementart(name);
    bool verschoben = false;
    const int eltern = elternFuer(art.art, verschoben);
    const Anzeige anzeige = eltern >= 0 && offen[size_t(eltern)].anzeige == Anzeige::Keine ? Anzeige::Keine : art.anzeige;
    // One that closed others as it opened, or that Qt hides anyway (a style sheet applies hidden
    // too), stays.
    const bool verborgen = wahl.verborgen() && !verschoben && anzeige != Anzeige::Keine;
    const bool zu = tagEnde();
    neuerKnoten(true);
    if (art.leer) {
      // Qt places a text node after it at once.
      leeres.emplace();
      leeres->name = name;
      leeres->tiefe = int(offen.size());
      leeres->elternNr = offen.empty() ? 0 : offen.back().nr;
      leeres->inline_ = art.anzeige == Anzeige::Inline;
    } else if (zu) {
      leeres.reset(); // one ended by "/>" stands just before the text node after it
    }
    if (zu || art.leer)
      return;
    oeffnen(name, {0, art.art, anzeige, pos, verborgen, marken, -1, nullptr});
  }

  // Where Qt places an element of this kind: within the innermost open one, or an enclosing one
  // as its rules say (the elements between are ended; verschoben is set then, or where it opened
  // a table or a row of its own for a cell or row outside one).
  int elternFuer(Art art, bool& verschoben) {
    if ((art == Art::Td && keinOffenes(QStringLiteral("tr"))) || (art == Art::Tr && keinOffenes(QStringLiteral("table")))) {
      oeffnen(QStringLiteral("table"), {0, Art::Table, Anzeige::Inline, -1, false, 0, -1, nullptr});
      if (art == Art::Td)
        oeffnen(QStringLiteral("tr"), {0, Art::Tr, Anzeige::Inline, -1, false, 0, -1, nullptr});
      verschoben = true;
      leeres.reset(); // the nodes Qt adds come between
    }
    const int oben = int(offen.size()) - 1;
    int p = oben;
    // A paragraph within a paragraph (inline elements between) ends it; a paragraph or list item
    // directly within its like goes beside it.
    if (art == Art::P && p >= 0 && offen[size_t(p)].block >= 0 && offen[size_t(offen[size_t(p)].block)].art == Art::P)
      p = offen[size_t(p)].block;
    if ((art == Art::P || art == Art::Li) && p >= 0 && offen[size_t(p)].art == art)
      --p;
    while (p >= 0 && !erlaubtIn(art, offen[size_t(p)].art))
      --p;
    verschoben = verschoben || p < oben;
    schliessenAb(p + 1);
    return p;
  }

  bool keinOffenes(const QString& name) const {
    const auto it = nachName.find(name);
    return it == nachName.end() || it->second.empty();
  }

  void oeffnen(const QString& name, Offen element) {
    const int hier = int(offen.size());
    element.nr = ++geoeffnet;
    element.block = element.anzeige == Anzeige::Block ? hier : (offen.empty() ? -1 : offen.back().block);
    element.gleichnamige = &nachName[name];
    element.gleichnamige->push_back(hier);
    offen.push_back(element);
  }

  // Ends the open elements from place i on (those within it first).
  void schliessenAb(int i) {
    while (int(offen.size()) > i) {
      offen.back().gleichnamige->pop_back();
      offen.pop_back();
    }
  }

  // Takes out von to bis, and what was taken out within it before (the stretches come in the order
  // their ends were read, so those within it are the last ones).
  void weglassen(qsizetype von, qsizetype bis) {
    if (unsicher || bis <= von)
      return;
    while (!weg.empty() && weg.back().von >= von)
      weg.pop_back();
    weg.push_back({von, bis, {}});
  }

  const QString& t;
  const qsizetype n;
  qsizetype pos = 0;
  bool fremdeReferenz = false; // an entity read since this was reset named none this reading knows
  bool unsicher = false;       // the reading may have parted from Qt's
  quint64 marken = 0;          // start and end tags read, but for line breaks
  int zweifelhafte = 0;        // elements whose style may say display: none, which this reading cannot tell
  bool umbruchZuletzt = false; // a line break was the last thing read but blanks
  std::optional<Leeres> leeres;
  quint64 geoeffnet = 0;
  std::vector<Offen> offen;
  std::unordered_map<QString, std::vector<int>> nachName; // node-based: the lists stay where they are
  std::vector<Aenderung> weg;         // for ohneVerborgenes
  std::vector<Aenderung> aenderungen; // for markiert
};

bool markiert(const QTextFormat& f) { return f.stringProperty(QTextFormat::TextToolTip) == verborgenMarke; }

void entfernen(QTextDocument& doc, int von, int bis) {
  QTextCursor c(&doc);
  c.setPosition(von);
  c.setPosition(bis, QTextCursor::KeepAnchor);
  c.removeSelectedText();
}

// The characters and pictures that carry the mark, the last first.
void markierteZeichenEntfernen(QTextDocument& doc) {
  std::vector<std::pair<int, int>> weg;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      if (markiert(it.fragment().charFormat()))
        weg.emplace_back(it.fragment().position(), it.fragment().position() + it.fragment().length());
  for (auto it = weg.rbegin(); it != weg.rend(); ++it)
    entfernen(doc, it->first, it->second);
}

// An empty paragraph of a hidden element, or of a hidden rule (drawn none wide: it carries no mark).
bool leerUndMarkiert(const QTextBlock& b) {
  const QTextBlockFormat f = b.blockFormat();
  const QTextLength linie = f.lengthProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
  const bool leereLinie = f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
                          linie.type() == QTextLength::FixedLength && linie.rawValue() == 0;
  return b.length() == 1 && (markiert(b.charFormat()) || leereLinie);
}

// Tables that came from a hidden element and hold nothing now, inner ones first (an outer one is
// left empty only then).
void markierteTabellenEntfernen(QTextDocument& doc) {
  std::vector<QTextTable*> tabellen;
  std::vector<QTextFrame*> offen{doc.rootFrame()};
  while (!offen.empty()) {
    QTextFrame* f = offen.back();
    offen.pop_back();
    for (QTextFrame* kind : f->childFrames()) {
      offen.push_back(kind);
      if (auto* t = qobject_cast<QTextTable*>(kind))
        tabellen.push_back(t);
    }
  }
  std::sort(tabellen.begin(), tabellen.end(), [](QTextTable* a, QTextTable* b) { return a->firstPosition() > b->firstPosition(); });
  for (QTextTable* t : tabellen) {
    bool leer = true;
    for (QTextBlock b = doc.findBlock(t->firstPosition()); leer && b.isValid() && b.position() < t->lastPosition(); b = b.next())
      leer = leerUndMarkiert(b);
    if (leer)
      entfernen(doc, t->firstPosition() - 1, t->lastPosition() + 1);
  }
}

// Where a paragraph stands: its frame and, in a table, its cell. Two paragraphs join only there.
std::tuple<QTextFrame*, int, int> ortVon(const QTextBlock& b) {
  QTextCursor c(b);
  if (QTextTable* t = c.currentTable(); t && c.currentFrame() == t) {
    const QTextTableCell zelle = t->cellAt(c);
    return {t, zelle.row(), zelle.column()};
  }
  return {c.currentFrame(), -1, -1};
}

// Paragraphs and list items that came from a hidden element and hold nothing now: each joins the
// paragraph before it in its frame or cell (which keeps its look), or else the one after it (which
// keeps its own look too).
void markierteAbsaetzeEntfernen(QTextDocument& doc) {
  for (int nummer = doc.blockCount() - 1; nummer >= 0; --nummer) {
    const QTextBlock b = doc.findBlockByNumber(nummer);
    const QTextBlock davor = b.previous();
    if (leerUndMarkiert(b)) {
      const QTextBlock danach = b.next();
      if (davor.isValid() && ortVon(davor) == ortVon(b)) {
        entfernen(doc, b.position() - 1, b.position());
      } else if (danach.isValid() && ortVon(danach) == ortVon(b)) {
        const QTextBlockFormat format = danach.blockFormat();
        const QTextCharFormat zeichen = danach.charFormat();
        const bool inListe = danach.textList() != nullptr;
        const int pos = b.position();
        entfernen(doc, pos, pos + 1);
        QTextCursor c(&doc);
        c.setPosition(pos);
        c.setBlockFormat(format);
        c.setBlockCharFormat(zeichen);
        if (!inListe && c.block().textList())
          c.block().textList()->remove(c.block());
      }
    }
  }
}

} // namespace

QString ohneVerborgenes(const QString& markup) { return Leser(markup).ohneVerborgenes(); }

int htmlOhneVerborgenes(QTextDocument& doc, const QString& markup) {
  Leser leser(markup);
  const QString mitMarken = leser.markiert();
  doc.setHtml(mitMarken);
  if (mitMarken.contains(verborgenMarke)) {
    markierteZeichenEntfernen(doc);
    markierteTabellenEntfernen(doc);
    markierteAbsaetzeEntfernen(doc);
  }
  return leser.zweifel();
}

} // namespace platform::report
