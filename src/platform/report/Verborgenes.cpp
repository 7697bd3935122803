#include "platform/report/Verborgenes.h"

#include "platform/report/Zeichenreferenz.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <optional>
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
  // backslash escapes the character after it, in a string too.
  void stil(QStringView s) {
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
      } else if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
        if (tiefe == 0)
          deklaration(s.mid(anfang, i - anfang));
        const qsizetype ende = s.indexOf(u"*/", i + 2);
        i = ende < 0 ? s.size() : ende + 1;
        if (tiefe == 0)
          anfang = i + 1;
      } else if (c == u'(' || c == u'[' || c == u'{') {
        ++tiefe;
      } else if ((c == u')' || c == u']' || c == u'}') && tiefe > 0) {
        --tiefe;
      } else if (c == u';' && tiefe == 0) {
        deklaration(s.mid(anfang, i - anfang));
        anfang = i + 1;
      }
    }
    // A string or bracket left open holds the rest: no declaration of its own.
    if (anfang < s.size() && !in && tiefe == 0)
      deklaration(s.mid(anfang));
  }
};

// An element Qt's reader holds open (the innermost last).
struct Offen {
  quint64 nr; // counts the elements opened
  Art art;
  Anzeige anzeige;
  qsizetype anfang;               // where its start tag begins
  bool verborgen;                 // taken out with all it holds where its own end tag ends it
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
    for (qsizetype lt = t.indexOf(u'<'); lt >= 0; lt = pos < n ? t.indexOf(u'<', pos) : -1) {
      textLesen(pos, lt);
      pos = lt + 1;
      tag(lt);
    }
    if (weg.empty())
      return t;
    QString ergebnis;
    ergebnis.reserve(n);
    qsizetype von = 0;
    for (const auto& [anfang, ende] : weg) {
      ergebnis += QStringView(t).mid(von, anfang - von);
      von = ende;
    }
    ergebnis += QStringView(t).mid(von);
    return ergebnis;
  }

private:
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
      endTag();
    else
      startTag(anfang);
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
      const QString schluessel = wort().toLower();
      if (schluessel.isEmpty())
        break;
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
      if (schluessel == u"style")
        fremdeReferenz ? void(wahl.zweifel = true) : wahl.stil(wert);
    }
    return wahl;
  }

  void endTag() {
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
    if (element.verborgen)
      weglassen(element.anfang, pos);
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

  void startTag(qsizetype anfang) {
    const QString name = wort().toLower();
    Anzeigewahl wahl;
    // Qt reads attributes only after a blank.
    if (pos < n && t[pos].isSpace())
      wahl = attributeLesen();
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
    if (zu || art.leer) {
      if (verborgen)
        weglassen(anfang, pos);
      return;
    }
    oeffnen(name, {0, art.art, anzeige, anfang, verborgen, -1, nullptr});
  }

  // Where Qt places an element of this kind: within the innermost open one, or an enclosing one
  // as its rules say (the elements between are ended; verschoben is set then, or where it opened
  // a table or a row of its own for a cell or row outside one).
  int elternFuer(Art art, bool& verschoben) {
    if ((art == Art::Td && keinOffenes(QStringLiteral("tr"))) || (art == Art::Tr && keinOffenes(QStringLiteral("table")))) {
      oeffnen(QStringLiteral("table"), {0, Art::Table, Anzeige::Inline, -1, false, -1, nullptr});
      if (art == Art::Td)
        oeffnen(QStringLiteral("tr"), {0, Art::Tr, Anzeige::Inline, -1, false, -1, nullptr});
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
    if (unsicher)
      return;
    while (!weg.empty() && weg.back().first >= von)
      weg.pop_back();
    weg.emplace_back(von, bis);
  }

  const QString& t;
  const qsizetype n;
  qsizetype pos = 0;
  bool fremdeReferenz = false; // an entity read since this was reset named none this reading knows
  bool unsicher = false;       // the reading may have parted from Qt's
  std::optional<Leeres> leeres;
  quint64 geoeffnet = 0;
  std::vector<Offen> offen;
  std::unordered_map<QString, std::vector<int>> nachName; // node-based: the lists stay where they are
  std::vector<std::pair<qsizetype, qsizetype>> weg;
};

} // namespace

QString ohneVerborgenes(const QString& markup) { return Leser(markup).ohneVerborgenes(); }

} // namespace platform::report
