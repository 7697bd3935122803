#include "platform/report/Layout.h"

#include "platform/common/ReadRegularFile.h"
#include "platform/report/Platzhalter.h"
#include "platform/report/Zeichenreferenz.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

const QString datensatzAuf = QStringLiteral("<!--Datensatz-->");
const QString datensatzZu = QStringLiteral("<!--/Datensatz-->");
const QString fussAuf = QStringLiteral("<!--Fuss-->");
const QString fussZu = QStringLiteral("<!--/Fuss-->");

QString zuGross() {
  return QStringLiteral("Die Datei ist größer als %1 KB. Bitte das Layout verkleinern (Bilder als Platzhalter einbinden).")
      .arg(maxLayoutBytes / 1024);
}

// A name that ends in a slash has no file name: it is shown as given.
QString dateiname(const QString& datei) {
  const QString name = QFileInfo(datei).fileName();
  return QStringLiteral("„%1“").arg(name.isEmpty() ? datei : name);
}

// Sections of placeholders must nest, at most maxTiefe deep; the first fault as "Zeile n: …", or
// empty.
QString abschnitteFehler(const QString& text, const Zeilen& zeilen) {
  std::vector<Platzhalter> offen;
  for (const Platzhalter& p : platzhalterFinden(text)) {
    if (p.art == Platzhalter::Art::Wenn || p.art == Platzhalter::Art::WennNicht) {
      offen.push_back(p);
      if (offen.size() > maxTiefe)
        return QStringLiteral("Zeile %1: Die Abschnitte sind tiefer als %2 Ebenen ineinander verschachtelt. "
                              "Bitte das Layout vereinfachen.")
            .arg(zeilen.von(p.anfang))
            .arg(maxTiefe);
    } else if (p.art == Platzhalter::Art::Ende) {
      if (offen.empty() || offen.back().name != p.name)
        return QStringLiteral("Zeile %1: {{/%2}} schließt keinen offenen Abschnitt.").arg(zeilen.von(p.anfang)).arg(p.name);
      offen.pop_back();
    }
  }
  if (!offen.empty())
    return QStringLiteral("Zeile %1: Der Abschnitt {{%2%3}} wird nicht geschlossen.")
        .arg(zeilen.von(offen.back().anfang))
        .arg(offen.back().art == Platzhalter::Art::Wenn ? QStringLiteral("#") : QStringLiteral("^"))
        .arg(offen.back().name);
  return {};
}

// Elements that hold no content.
bool istLeer(const QString& name) {
  static const QStringList namen = {QStringLiteral("br"),   QStringLiteral("img"),   QStringLiteral("hr"),   QStringLiteral("meta"),
                                    QStringLiteral("link"), QStringLiteral("col"),   QStringLiteral("input"), QStringLiteral("area"),
                                    QStringLiteral("base"), QStringLiteral("param"), QStringLiteral("wbr"),  QStringLiteral("source"),
                                    QStringLiteral("html"), QStringLiteral("head"),  QStringLiteral("body")};
  return namen.contains(name);
}

// Elements the next of their kind closes on its own: what they close (a cell the open cell and
// all inside it, a paragraph the open paragraph), and where that search stops (at the table, list
// or block they are in). They come with what they are in and count no depth of their own.
struct Geschwister {
  QStringList schliesst, bis;
};

const Geschwister& geschwisterVon(const QString& name) {
  static const QStringList zelle = {QStringLiteral("td"), QStringLiteral("th")};
  static const QStringList teil = {QStringLiteral("thead"), QStringLiteral("tbody"), QStringLiteral("tfoot")};
  static const QStringList tabelle = {QStringLiteral("table")};
  static const QStringList eintrag = {QStringLiteral("dt"), QStringLiteral("dd")};
  static const QHash<QString, Geschwister> arten = {
      {QStringLiteral("td"), {zelle, tabelle}},
      {QStringLiteral("th"), {zelle, tabelle}},
      {QStringLiteral("tr"), {{QStringLiteral("tr")}, tabelle}},
      {QStringLiteral("thead"), {teil, tabelle}},
      {QStringLiteral("tbody"), {teil, tabelle}},
      {QStringLiteral("tfoot"), {teil, tabelle}},
      {QStringLiteral("li"), {{QStringLiteral("li")}, {QStringLiteral("ul"), QStringLiteral("ol")}}},
      {QStringLiteral("dt"), {eintrag, {QStringLiteral("dl")}}},
      {QStringLiteral("dd"), {eintrag, {QStringLiteral("dl")}}},
      {QStringLiteral("option"), {{QStringLiteral("option")}, {QStringLiteral("select")}}},
      {QStringLiteral("p"),
       {{QStringLiteral("p")},
        {QStringLiteral("table"), QStringLiteral("td"), QStringLiteral("th"), QStringLiteral("ul"), QStringLiteral("ol"),
         QStringLiteral("li"), QStringLiteral("dl"), QStringLiteral("dd"), QStringLiteral("div"), QStringLiteral("blockquote")}}},
  };
  static const Geschwister keine;
  const auto it = arten.constFind(name);
  return it == arten.constEnd() ? keine : *it;
}

// A number with its unit as the layout wrote it, e.g. "1e7px", "50%", "12".
struct Zahl {
  double wert = 0;
  QString einheit;
  QString text;
};

// The numbers of a value (CSS or an attribute), each with its unit; a colour's hex digits are no
// number.
std::vector<Zahl> zahlenIn(QStringView wert) {
  static const QRegularExpression zahl(QStringLiteral("(?<![\\w#.\\-])([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)\\s*(px|pt|pc|in|cm|mm|em|ex|%)?"),
                                       QRegularExpression::CaseInsensitiveOption);
  std::vector<Zahl> zahlen;
  for (auto it = zahl.globalMatch(wert); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    zahlen.push_back({m.capturedView(1).toDouble(), m.captured(2).toLower(), m.captured(0).trimmed()});
  }
  return zahlen;
}

constexpr double pxJeMm = 96.0 / 25.4;
constexpr double pxJePunkt = 96.0 / 72.0;

// A length in layout units (1/96 inch); em and ex taken at the largest font, so what they can
// become is within the bound too.
double inPx(const Zahl& z) {
  static const std::pair<const char*, double> faktoren[] = {{"pt", pxJePunkt}, {"pc", 16.0}, {"in", 96.0}, {"cm", 10 * pxJeMm},
                                                            {"mm", pxJeMm},    {"em", maxSchriftPunkte * pxJePunkt},
                                                            {"ex", maxSchriftPunkte * pxJePunkt}};
  for (const auto& [einheit, faktor] : faktoren)
    if (z.einheit == QLatin1String(einheit))
      return z.wert * faktor;
  return z.wert; // px, or no unit, which Qt takes for px
}

// What one number of a declaration or attribute may be: "" when it is within its bound, else
// the bound as the message names it. Font sizes in em and % are relative to the normal 12 pt.
QString zahlZuGross(const QString& eigenschaft, const Zahl& z) {
  const double betrag = std::abs(z.wert); // one too large for a double is infinite, past every bound
  if (eigenschaft == u"font-size") {
    const double pt = z.einheit == u"%" ? betrag * 12 / 100 : z.einheit == u"em" || z.einheit == u"ex" ? betrag * 12 : inPx({betrag, z.einheit, {}}) / pxJePunkt;
    return pt > maxSchriftPunkte ? QStringLiteral("%1 pt").arg(maxSchriftPunkte) : QString();
  }
  if (eigenschaft == u"colspan" || eigenschaft == u"rowspan")
    return betrag > maxSpanne ? QString::number(maxSpanne) : QString();
  if (eigenschaft == u"cellpadding" || eigenschaft == u"cellspacing" || eigenschaft == u"border")
    return betrag > maxRahmenPx ? QStringLiteral("%1 px").arg(maxRahmenPx) : QString();
  if (z.einheit == u"%")
    return betrag > maxProzent ? QStringLiteral("%1 %").arg(maxProzent) : QString();
  return inPx(z) > maxLaengeMm * pxJeMm + 0.5 ? QStringLiteral("%1 mm").arg(maxLaengeMm) : QString();
}

// Properties whose numbers are no lengths.
bool ohneLaenge(const QString& eigenschaft) {
  return eigenschaft == u"font-weight" || eigenschaft.endsWith(u"color") || eigenschaft == u"font-family" || eigenschaft == u"opacity" ||
         eigenschaft == u"z-index" || eigenschaft == u"font";
}

// Every CSS length and font size of css (a style attribute or block beginning at offset anfang of
// the text) within its bound; the first one past it as "Zeile n: …", or empty.
QString cssFehler(QStringView css, qsizetype anfang, const Zeilen& zeilen) {
  static const QRegularExpression deklaration(QStringLiteral("([A-Za-z\\-]+)\\s*:\\s*([^;{}]*)"));
  for (auto it = deklaration.globalMatch(css); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString eigenschaft = m.captured(1).toLower();
    if (ohneLaenge(eigenschaft))
      continue;
    for (const Zahl& z : zahlenIn(m.capturedView(2)))
      if (const QString grenze = zahlZuGross(eigenschaft, z); !grenze.isEmpty())
        return QStringLiteral("Zeile %1: „%2: %3“ ist größer als %4. Bitte einen kleineren Wert nehmen.")
            .arg(zeilen.von(anfang + m.capturedStart()))
            .arg(eigenschaft, z.text, grenze);
  }
  return {};
}

// The attributes of a tag whose values Qt lays out at their size: within their bounds, and the
// style attribute's lengths too. The first fault as "Zeile n: …", or empty.
QString attributFehler(QStringView attribute, qsizetype anfang, const Zeilen& zeilen) {
  static const QRegularExpression attribut(QStringLiteral("([A-Za-z\\-]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"));
  static const QStringList begrenzt = {QStringLiteral("colspan"),     QStringLiteral("rowspan"), QStringLiteral("cellpadding"),
                                       QStringLiteral("cellspacing"), QStringLiteral("width"),   QStringLiteral("height"),
                                       QStringLiteral("border")};
  for (auto it = attribut.globalMatch(attribute); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString name = m.captured(1).toLower();
    const int gruppe = m.capturedLength(2) > 0 ? 2 : m.capturedLength(3) > 0 ? 3 : 4;
    const QStringView wert = m.capturedView(gruppe);
    if (name == u"style") {
      if (QString f = cssFehler(wert, anfang + m.capturedStart(gruppe), zeilen); !f.isEmpty())
        return f;
    } else if (begrenzt.contains(name)) {
      for (const Zahl& z : zahlenIn(wert))
        if (const QString grenze = zahlZuGross(name, z); !grenze.isEmpty())
          return QStringLiteral("Zeile %1: %2=\"%3\" ist größer als %4. Bitte einen kleineren Wert nehmen.")
              .arg(zeilen.von(anfang + m.capturedStart()))
              .arg(name, wert.toString(), grenze);
    }
  }
  return {};
}

// Goes through the tags of a layout as Qt's parser nests them, and bounds their depth, the
// tables, their cells, the list items and the style blocks.
class Markenpruefung {
public:
  Markenpruefung(const QString& text, const Zeilen& zeilen) : m_text(text), m_zeilen(zeilen) {
    // The footer is laid out again on every page: its table cells count per page.
    m_fussVon = text.indexOf(fussAuf);
    m_fussBis = m_fussVon < 0 ? -1 : text.indexOf(fussZu, m_fussVon);
  }

  // The first fault as "Zeile n: …", or empty.
  QString fehler() {
    static const QRegularExpression marke(QStringLiteral("<\\s*(/?)\\s*([A-Za-z][A-Za-z0-9]*)\\b([^>]*)>"));
    for (auto it = marke.globalMatch(m_text); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const QString name = m.captured(2).toLower();
      QString f = m.capturedView(1).isEmpty() ? auf(name, m) : zu(name, m.capturedStart());
      if (!f.isEmpty())
        return f;
    }
    return schliessen(0, m_text.size()); // what is never closed ends with the text
  }

private:
  // Qt lays a table out as a grid of its rows by its widest row's columns, once for every table
  // around it and twice per level.
  struct Gitter {
    double spalten = 0, zeilen = 0, zeile = 0; // widest row, rows, columns of the current row
    double gewicht = 1;
  };

  QString meldung(qsizetype wo, const QString& was) const {
    return QStringLiteral("Zeile %1: %2 Bitte das Layout vereinfachen.").arg(m_zeilen.von(wo)).arg(was);
  }

  // Closes the open elements from index ab on; the tables among them add their cells.
  QString schliessen(size_t ab, qsizetype wo) {
    while (m_offen.size() > ab) {
      if (m_offen.back() == u"table")
        if (QString f = tabelleZu(wo); !f.isEmpty())
          return f;
      if (geschwisterVon(m_offen.back()).schliesst.isEmpty())
        --m_tiefe;
      m_offen.pop_back();
    }
    return {};
  }

  QString tabelleZu(qsizetype wo) {
    const Gitter& g = m_gitter.back();
    const bool imFuss = wo > m_fussVon && wo < m_fussBis;
    double& summe = imFuss ? m_fussZellen : m_zellen;
    summe += g.gewicht * qMax(1.0, g.zeilen) * qMax(1.0, qMax(g.spalten, g.zeile));
    m_gitter.pop_back();
    const int grenze = imFuss ? maxFussZellen : maxTabellenzellen;
    if (summe <= grenze)
      return {};
    return meldung(wo, QStringLiteral("%1 mehr als %2 Tabellenzellen (Zeilen mal Spalten; in verschachtelten Tabellen zählt jede "
                                      "Ebene doppelt).")
                           .arg(imFuss ? QStringLiteral("Der Fuß hat") : QStringLiteral("Das Layout hat"))
                           .arg(grenze));
  }

  // A closing tag closes the innermost open element of its name and those inside it; a stray one
  // closes nothing.
  QString zu(const QString& name, qsizetype wo) {
    for (size_t i = m_offen.size(); i-- > 0;)
      if (m_offen[i] == name)
        return schliessen(i, wo);
    return {};
  }

  QString auf(const QString& name, const QRegularExpressionMatch& m) {
    const qsizetype wo = m.capturedStart();
    if (QString f = attributFehler(m.capturedView(3), m.capturedStart(3), m_zeilen); !f.isEmpty())
      return f;
    if (name == u"style")
      return stilblock(m.capturedEnd(), wo);
    if (istLeer(name))
      return {};
    const Geschwister& geschwister = geschwisterVon(name);
    // An element of this kind still open in the same table, list or block ends here.
    for (size_t i = m_offen.size(); i-- > 0 && !geschwister.bis.contains(m_offen[i]);)
      if (geschwister.schliesst.contains(m_offen[i])) {
        if (QString f = schliessen(i, wo); !f.isEmpty())
          return f;
        break;
      }
    if (name == u"li" && ++m_eintraege > maxListeneintraege)
      return meldung(wo, QStringLiteral("Das Layout hat mehr als %1 Listeneinträge.").arg(maxListeneintraege));
    if (!m_gitter.empty())
      zelleZaehlen(name, m.capturedView(3));
    if (name == u"table" && int(m_gitter.size()) + 1 > maxTabellenTiefe)
      return meldung(wo, QStringLiteral("Tabellen sind tiefer als %1 Ebenen ineinander verschachtelt.").arg(maxTabellenTiefe));
    if (name == u"table") {
      m_gitter.push_back({0, 0, 0, std::ldexp(1.0, int(m_gitter.size()))});
      if (++m_tabellen > maxTabellen)
        return meldung(wo, QStringLiteral("Das Layout hat mehr als %1 Tabellen.").arg(maxTabellen));
    }
    m_offen.push_back(name);
    if (geschwister.schliesst.isEmpty() && ++m_tiefe > maxTiefe)
      return meldung(wo, QStringLiteral("Tabellen, Listen, Blöcke und Auszeichnungen sind tiefer als %1 Ebenen ineinander "
                                        "verschachtelt.")
                             .arg(maxTiefe));
    return {};
  }

  // A row or cell of the innermost open table widens its grid.
  void zelleZaehlen(const QString& name, QStringView attribute) {
    Gitter& g = m_gitter.back();
    if (name == u"tr") {
      g.spalten = qMax(g.spalten, g.zeile);
      g.zeile = 0;
      g.zeilen += 1;
    } else if (name == u"td" || name == u"th") {
      static const QRegularExpression spanne(QStringLiteral("\\b(colspan|rowspan)\\s*=\\s*[\"']?\\s*(\\d+)"),
                                             QRegularExpression::CaseInsensitiveOption);
      double breit = 1, hoch = 1;
      for (auto s = spanne.globalMatch(attribute); s.hasNext();) {
        const QRegularExpressionMatch a = s.next();
        (a.captured(1).compare(u"colspan", Qt::CaseInsensitive) == 0 ? breit : hoch) = qMax(1.0, a.captured(2).toDouble());
      }
      g.zeile += breit;
      g.zeilen = qMax(g.zeilen, hoch); // a cell spanning down makes its rows
    }
  }

  // A style block: its lengths within their bounds, its rules (each selector one) counted, as Qt
  // matches every element of each part, the footer on every page, against every rule.
  QString stilblock(qsizetype inhalt, qsizetype wo) {
    if (++m_stile > maxStilbloecke)
      return meldung(wo, QStringLiteral("Das Layout hat mehr als %1 <style>-Blöcke.").arg(maxStilbloecke));
    // Qt reads the block up to its end tag, whatever comes before (a "<" in a comment too).
    static const QRegularExpression bisTag(QStringLiteral("\\G(.*?)(?=</style|$)"),
                                           QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QStringView css = bisTag.match(QStringView(m_text), inhalt).capturedView(1);
    static const QRegularExpression regel(QStringLiteral("([^{}]*)\\{"));
    for (auto it = regel.globalMatch(css); it.hasNext();) {
      const QRegularExpressionMatch r = it.next();
      m_regeln += int(r.capturedView(1).count(u',')) + 1;
      if (m_regeln > maxStilregeln)
        return meldung(inhalt + r.capturedEnd() - 1, QStringLiteral("Die Stilangaben haben mehr als %1 Regeln.").arg(maxStilregeln));
    }
    return cssFehler(css, inhalt, m_zeilen);
  }

  const QString& m_text;
  const Zeilen& m_zeilen;
  qsizetype m_fussVon = -1, m_fussBis = -1;
  std::vector<QString> m_offen; // the elements open around the current tag, outermost first
  int m_tiefe = 0;              // of them, those that count depth
  std::vector<Gitter> m_gitter; // the open tables' grids so far, innermost last
  int m_tabellen = 0, m_stile = 0, m_regeln = 0, m_eintraege = 0;
  double m_zellen = 0, m_fussZellen = 0;
};

// What Qt's rich text lays out slowly or recursively: too many or too long lines, markup nested
// too deep, too many tables, table cells or style blocks, lengths and font sizes larger than a
// page holds. The first fault as "Zeile n: …", or empty.
QString umfangFehler(const QString& text, const Zeilen& zeilen) {
  const QString vereinfachen = QStringLiteral(" Bitte das Layout vereinfachen.");
  if (zeilen.anzahl() > maxLayoutZeilen)
    return QStringLiteral("Zeile %1: Das Layout hat mehr als %2 Zeilen.").arg(maxLayoutZeilen + 1).arg(maxLayoutZeilen) + vereinfachen;
  qsizetype anfang = 0;
  for (int z = 1; anfang <= text.size(); ++z) {
    qsizetype ende = text.indexOf(u'\n', anfang);
    if (ende < 0)
      ende = text.size();
    if (ende - anfang > maxZeilenlaenge)
      return QStringLiteral("Zeile %1: Die Zeile ist länger als %2 Zeichen. Bitte Zeilenumbrüche einfügen.").arg(z).arg(maxZeilenlaenge);
    anfang = ende + 1;
  }
  return Markenpruefung(text, zeilen).fehler();
}

// The part between auf and zu (both taken out of text); fehler set when auf has no zu.
QString blockHerausnehmen(QString& text, const QString& auf, const QString& zu, qsizetype& anfang, QString& fehler) {
  anfang = text.indexOf(auf);
  if (anfang < 0)
    return {};
  const qsizetype ende = text.indexOf(zu, anfang + auf.size());
  if (ende < 0) {
    fehler = QStringLiteral("Zeile %1: Der Block %2 wird nicht mit %3 geschlossen.").arg(zeileVon(text, anfang)).arg(auf, zu);
    return {};
  }
  const QString innen = text.mid(anfang + auf.size(), ende - anfang - auf.size());
  return innen;
}

QString metaWert(const QString& text, const QString& name) {
  const QRegularExpression re(QStringLiteral("<meta\\s+name\\s*=\\s*\"%1\"\\s+content\\s*=\\s*\"([^\"]*)\"[^>]*>").arg(name),
                              QRegularExpression::CaseInsensitiveOption);
  return re.match(text).captured(1).trimmed();
}

bool seiteLesen(const QString& wert, QPageSize& seite) {
  static const std::pair<const char*, QPageSize::PageSizeId> groessen[] = {
      {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"A3", QPageSize::A3}, {"Letter", QPageSize::Letter}};
  if (wert.isEmpty())
    return true;
  for (const auto& [name, id] : groessen)
    if (wert.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
      seite = QPageSize(id);
      return true;
    }
  return false;
}

bool raenderLesen(const QString& wert, QMarginsF& raender) {
  if (wert.isEmpty())
    return true;
  const QStringList teile = wert.split(QRegularExpression(QStringLiteral("\\s+")));
  if (teile.size() != 4)
    return false;
  double mm[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    mm[i] = QString(teile[i]).replace(u',', u'.').toDouble(&ok);
    if (!ok || mm[i] < 0 || mm[i] > 100)
      return false;
  }
  raender = QMarginsF(mm[3], mm[0], mm[1], mm[2]); // given top right bottom left
  return true;
}

// A tag as Qt's reader of markup reads it from its "<": a comment (to the first "-->"), another
// declaration (to the next ">"), an end tag (its name, to the next ">") or a start tag (its name
// and attributes, a quoted value holding any ">", to the ">" after them).
struct Marke {
  enum class Art { Kommentar, Erklaerung, Ende, Anfang } art = Art::Anfang;
  qsizetype anfang = 0, ende = 0; // the tag is text from anfang to ende
  QString name;                   // in lower case
  std::vector<std::pair<QString, QString>> attribute;
};

class Markenleser {
public:
  explicit Markenleser(const QString& text) : t(text), n(text.size()) {}

  Marke lesen(qsizetype lt) {
    Marke m;
    m.anfang = lt;
    pos = lt + 1;
    leerzeichen();
    if (ist(u'!')) {
      ++pos;
      const bool kommentar = ist(u'-') && pos + 1 < n && t[pos + 1] == u'-';
      m.art = kommentar ? Marke::Art::Kommentar : Marke::Art::Erklaerung;
      const qsizetype ende = kommentar ? t.indexOf(QStringLiteral("-->"), pos + 2) : -1;
      if (kommentar)
        pos = ende < 0 ? n : ende + 3;
      else
        bisZumEnde();
    } else if (ist(u'/')) {
      ++pos;
      m.art = Marke::Art::Ende;
      m.name = wort().toLower().trimmed();
      bisZumEnde();
    } else {
      m.name = wort().toLower();
      // Qt reads attributes only after a blank.
      if (pos < n && t[pos].isSpace())
        attributeLesen(m.attribute);
      bisZumEnde();
    }
    m.ende = pos;
    return m;
  }

private:
  bool ist(char16_t c) const { return pos < n && t[pos] == c; }

  void leerzeichen() {
    while (pos < n && t[pos].isSpace() && t[pos] != QChar::ParagraphSeparator)
      ++pos;
  }

  void bisZumEnde() {
    const qsizetype ende = t.indexOf(u'>', pos);
    pos = ende < 0 ? n : ende + 1;
  }

  void attributeLesen(std::vector<std::pair<QString, QString>>& attribute) {
    while (pos < n) {
      leerzeichen();
      if (ist(u'>') || ist(u'/'))
        return;
      const QString schluessel = wort().toLower();
      if (schluessel.isEmpty())
        return;
      leerzeichen();
      QString wert = QStringLiteral("1");
      if (ist(u'=')) {
        ++pos;
        leerzeichen();
        wert = wort();
      }
      attribute.emplace_back(schluessel, wert);
    }
  }

  // A name or value: in double quotes (references replaced), in single quotes (as it stands, a
  // quote after a backslash within), or up to a blank, "<", ">", "=" or "/>".
  QString wort() {
    QString w;
    if (ist(u'"') || ist(u'\'')) {
      const QChar quote = t[pos++];
      while (pos < n) {
        const QChar c = t[pos++];
        if (c == quote && (quote == u'"' || t[pos - 2] != u'\\'))
          break;
        w += c == u'&' && quote == u'"' ? referenz() : QString(c);
      }
      return w;
    }
    while (pos < n) {
      const QChar c = t[pos];
      if (c == u'>' || (c == u'/' && pos + 1 < n && t[pos + 1] == u'>') || c == u'<' || c == u'=' || c.isSpace())
        break;
      ++pos;
      w += c == u'&' ? referenz() : QString(c);
    }
    return w;
  }

  // A reference from just after its "&" (ended by ";" within nine characters, no blank in it): the
  // character it names, else the "&" alone.
  QString referenz() {
    const qsizetype zurueck = pos;
    while (pos < n && pos - zurueck < 9 && !t[pos].isSpace() && t[pos] != u';')
      ++pos;
    if (pos < n && t[pos] == u';' && pos > zurueck)
      if (const QString zeichen = zeichenreferenz(QStringView(t).mid(zurueck, pos - zurueck)); !zeichen.isNull()) {
        ++pos;
        return zeichen;
      }
    pos = zurueck;
    return QStringLiteral("&");
  }

  const QString& t;
  const qsizetype n;
  qsizetype pos = 0;
};

// Calls tun with each tag of the text as Qt reads it, in order, but for what a style element holds
// (its style sheet, whose comments and strings may name any tag, up to "</style"). tun returns
// where to read on.
template <typename Tun>
void markenDurchgehen(const QString& text, Tun tun) {
  Markenleser leser(text);
  static const QRegularExpression stilEnde(QStringLiteral("</style"), QRegularExpression::CaseInsensitiveOption);
  for (qsizetype lt = text.indexOf(u'<'); lt >= 0 && lt < text.size();) {
    const Marke m = leser.lesen(lt);
    qsizetype weiter = tun(m);
    if (m.art == Marke::Art::Anfang && m.name == u"style" && weiter == m.ende) {
      const qsizetype ende = text.indexOf(stilEnde, m.ende);
      weiter = ende < 0 ? text.size() : ende;
    }
    lt = text.indexOf(u'<', weiter);
  }
}

// The html and body tags and the document type.
bool istRahmen(const Marke& m, const QString& text) {
  if (m.art == Marke::Art::Erklaerung)
    return QStringView(text).mid(m.anfang, m.ende - m.anfang).contains(u"doctype", Qt::CaseInsensitive);
  return m.art != Marke::Art::Kommentar && (m.name == u"html" || m.name == u"body");
}

// The html and body tags and the document type are the document's frame, and the head with all it
// holds, not content of any part. The head ends where Qt's reader ends it: at its end tag, or at
// the body's start tag (a layout may leave "</head>" out); quoted values and comments, and the
// style sheet within it, end nothing. A head that does not end in the part loses only its start
// tag: what it holds shows as Qt shows it (nothing of a title, a style sheet or meta data).
QString rahmenEntfernen(const QString& teil) {
  std::vector<std::pair<qsizetype, qsizetype>> weg;
  qsizetype kopf = -1; // where an open head begins
  auto dazu = [&](qsizetype von, qsizetype bis) { weg.emplace_back(von, bis); };
  markenDurchgehen(teil, [&](const Marke& m) {
    const bool anfang = m.art == Marke::Art::Anfang, ende = m.art == Marke::Art::Ende;
    if (kopf < 0 && anfang && m.name == u"head") {
      kopf = m.anfang;
    } else if (kopf >= 0 && ende && m.name == u"head") {
      dazu(kopf, m.ende);
      kopf = -1;
    } else if (kopf >= 0 && anfang && (m.name == u"body" || m.name == u"qt")) {
      dazu(kopf, m.anfang);
      kopf = -1;
    }
    if (kopf < 0 && istRahmen(m, teil))
      dazu(m.anfang, m.ende);
    return m.ende;
  });
  if (kopf >= 0) {
    Markenleser leser(teil);
    dazu(kopf, leser.lesen(kopf).ende);
  }
  std::sort(weg.begin(), weg.end());
  QString ergebnis;
  qsizetype von = 0;
  for (const auto& [a, b] : weg) {
    if (a >= von)
      ergebnis += QStringView(teil).mid(von, a - von);
    von = qMax(von, b);
  }
  ergebnis += QStringView(teil).mid(von);
  return ergebnis;
}

// The style the body's start tag gives, as Qt reads its attributes (in double, single or no
// quotes, with character references); several style attributes one after the other.
QString koerperStilVon(const QString& text) {
  QStringList stile;
  bool gefunden = false;
  markenDurchgehen(text, [&](const Marke& m) {
    if (!gefunden && m.art == Marke::Art::Anfang && m.name == u"body") {
      gefunden = true;
      for (const auto& [schluessel, wert] : m.attribute)
        if (schluessel == u"style")
          stile << wert;
    }
    return gefunden ? text.size() : m.ende;
  });
  return stile.join(u';');
}

// A comment <!--StartFragment--> makes Qt's reader drop all the markup before it (and all after an
// <!--EndFragment--> behind it); the first fault as "Zeile n: …", or empty.
QString fragmentFehler(const QString& text, const Zeilen& zeilen) {
  const qsizetype stelle = text.indexOf(fragmentAnfang);
  if (stelle < 0)
    return {};
  return QStringLiteral("Zeile %1: Vor dem Kommentar %2 würde nichts gedruckt. Bitte den Kommentar entfernen.")
      .arg(zeilen.von(stelle))
      .arg(fragmentAnfang);
}

} // namespace

std::optional<Layout> layoutAusText(const QByteArray& inhalt, const QString& datei, QString& fehler) {
  const QString name = dateiname(datei);
  auto scheitern = [&](const QString& grund) {
    fehler = QStringLiteral("Das Layout %1 kann nicht verwendet werden: %2").arg(name, grund);
    return std::nullopt;
  };
  if (inhalt.size() > maxLayoutBytes)
    return scheitern(zuGross());
  if (inhalt.trimmed().isEmpty())
    return scheitern(QStringLiteral("Die Datei ist leer."));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(inhalt);
  if (utf8.hasError() || inhalt.contains('\0'))
    return scheitern(QStringLiteral("Die Datei ist keine Textdatei in UTF-8 (Zeile %1).")
                         .arg(zeileVon(text, qMax<qsizetype>(0, text.indexOf(QChar(0xFFFD)) >= 0 ? text.indexOf(QChar(0xFFFD)) : text.indexOf(QChar(0))))));
  const Zeilen zeilen(text);
  if (QString f = umfangFehler(text, zeilen); !f.isEmpty())
    return scheitern(f);
  if (QString f = abschnitteFehler(text, zeilen); !f.isEmpty())
    return scheitern(f);
  if (QString f = fragmentFehler(text, zeilen); !f.isEmpty())
    return scheitern(f);

  Layout layout;
  layout.datei = datei;
  if (!seiteLesen(metaWert(text, QStringLiteral("seite")), layout.seite))
    return scheitern(QStringLiteral("Zeile %1: Unbekanntes Seitenformat.").arg(zeileVon(text, text.indexOf(QStringLiteral("\"seite\"")))));
  if (!raenderLesen(metaWert(text, QStringLiteral("raender")), layout.raenderMm))
    return scheitern(QStringLiteral("Zeile %1: Die Ränder brauchen vier Zahlen in mm (oben rechts unten links).")
                         .arg(zeileVon(text, text.indexOf(QStringLiteral("\"raender\"")))));
  static const QRegularExpression stil(QStringLiteral("<style[^>]*>(.*)</style\\s*>"),
                                       QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch stilblatt = stil.match(text);
  layout.stilblatt = stilblatt.captured(1);
  if (layout.stilblatt.size() > maxStilblattZeichen)
    return scheitern(QStringLiteral("Zeile %1: Die Stilangaben im Kopf sind länger als %2 Zeichen. Bitte das Layout vereinfachen.")
                         .arg(zeilen.von(stilblatt.capturedStart()))
                         .arg(maxStilblattZeichen));
  layout.koerperStil = koerperStilVon(text);

  qsizetype fussAnfang = -1;
  QString f;
  layout.fuss = blockHerausnehmen(text, fussAuf, fussZu, fussAnfang, f);
  if (!f.isEmpty())
    return scheitern(f);
  // The footer is laid out on every page.
  if (layout.fuss.size() > maxFussZeichen)
    return scheitern(QStringLiteral("Zeile %1: Der Fuß <!--Fuss--> ist länger als %2 Zeichen. Bitte ihn kürzen.")
                         .arg(zeilen.von(fussAnfang))
                         .arg(maxFussZeichen));
  qsizetype satzAnfang = -1;
  layout.datensatz = blockHerausnehmen(text, datensatzAuf, datensatzZu, satzAnfang, f);
  if (!f.isEmpty())
    return scheitern(f);
  if (satzAnfang < 0)
    return scheitern(QStringLiteral("Zeile %1: Es fehlt der Datensatzblock <!--Datensatz--> … <!--/Datensatz-->.").arg(zeileVon(text, text.size())));
  layout.datensatzZeile = zeileVon(text, satzAnfang);

  // Head and tail are what lies before and after the record block, without the footer.
  const qsizetype satzEnde = text.indexOf(datensatzZu, satzAnfang) + datensatzZu.size();
  QString kopf = text.left(satzAnfang);
  QString schluss = text.mid(satzEnde);
  auto ohneFuss = [&](QString& teil) {
    const qsizetype a = teil.indexOf(fussAuf);
    if (a >= 0)
      teil.remove(a, teil.indexOf(fussZu, a) + fussZu.size() - a);
  };
  ohneFuss(kopf);
  ohneFuss(schluss);
  layout.kopf = rahmenEntfernen(kopf);
  layout.schluss = rahmenEntfernen(schluss);
  return layout;
}

std::optional<QByteArray> layoutDateiLesen(const QString& datei, QString& fehler) {
  const platform::ReadResult gelesen =
      platform::readRegularFile(datei.toStdString(), std::uintmax_t(maxLayoutBytes));
  if (gelesen.error == platform::ReadError::TooLarge) {
    fehler = QStringLiteral("Das Layout %1 kann nicht verwendet werden: %2").arg(dateiname(datei), zuGross());
    return std::nullopt;
  }
  if (!gelesen) {
    fehler = QStringLiteral("Das Layout %1 kann nicht gelesen werden: %2").arg(dateiname(datei), QString::fromStdString(gelesen.reason));
    return std::nullopt;
  }
  return QByteArray::fromStdString(gelesen.bytes);
}

std::optional<Layout> layoutLesen(const QString& datei, QString& fehler) {
  const std::optional<QByteArray> inhalt = layoutDateiLesen(datei, fehler);
  if (!inhalt)
    return std::nullopt;
  return layoutAusText(*inhalt, datei, fehler);
}

QStringList layoutPruefen(const QString& text, const QStringList& bekannteNamen) {
  QStringList hinweise;
  const Zeilen zeilen(text);
  static const QStringList seitennamen = {QStringLiteral("Seite"), QStringLiteral("Seiten")};
  for (const Platzhalter& p : platzhalterFinden(text))
    if (!bekannteNamen.contains(p.name) && !seitennamen.contains(p.name) && p.art != Platzhalter::Art::Ende)
      hinweise << QStringLiteral("Zeile %1: Unbekannter Name „%2“.").arg(zeilen.von(p.anfang)).arg(p.name);
  if (QString f = abschnitteFehler(text, zeilen); !f.isEmpty())
    hinweise << f;
  if (QString f = umfangFehler(text, zeilen); !f.isEmpty())
    hinweise << f;
  if (QString f = fragmentFehler(text, zeilen); !f.isEmpty())
    hinweise << f;
  for (const auto& [auf, zu] : {std::pair{datensatzAuf, datensatzZu}, std::pair{fussAuf, fussZu}}) {
    const qsizetype a = text.indexOf(auf);
    if (a >= 0 && text.indexOf(zu, a) < 0)
      hinweise << QStringLiteral("Zeile %1: Der Block %2 wird nicht mit %3 geschlossen.").arg(zeilen.von(a)).arg(auf, zu);
  }
  if (!text.contains(datensatzAuf))
    hinweise << QStringLiteral("Zeile %1: Es fehlt der Datensatzblock <!--Datensatz--> … <!--/Datensatz-->.").arg(zeilen.von(text.size()));
  return hinweise;
}

QString ganzGelesen(QString markup) { return markup.replace(fragmentAnfang, QStringLiteral("<!-- StartFragment -->")); }

} // namespace platform::report
