#include "platform/report/Berichtsfuellung.h"

#include "platform/report/Bildregeln.h"
#include "platform/report/Platzhalter.h"

#include <QDir>
#include <QStringList>
#include <QSizeF>

#include <algorithm>

namespace platform::report {

namespace {

QString alsHtml(const QString& wert) {
  QString html = wert.toHtmlEscaped();
  html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  html.replace(u'\n', QStringLiteral("<br/>"));
  return html;
}

// Builds a part's pieces; markup next to markup joins one piece.
class Fueller {
public:
  Fueller(const Wertliste& felder, const Wertliste& variablen, const QString& basisOrdner)
      : m_felder(felder), m_variablen(variablen), m_basisOrdner(basisOrdner) {}

  std::vector<Fuellstueck> fuellen(const QString& vorlage) {
    const std::vector<Platzhalter> marken = platzhalterFinden(vorlage);
    size_t i = 0;
    qsizetype pos = 0;
    while (i < marken.size() || pos < vorlage.size())
      abschnitt(vorlage, marken, i, pos, vorlage.size(), true);
    return std::move(m_stuecke);
  }

private:
  QString wert(const QString& name) const {
    for (const auto& [n, w] : m_felder)
      if (n == name)
        return w;
    return wertVon(m_variablen, name);
  }

  void html(QStringView text) {
    if (text.isEmpty())
      return;
    if (m_stuecke.empty() || m_stuecke.back().art != Fuellstueck::Art::Html)
      m_stuecke.push_back({});
    m_stuecke.back().text += text;
  }

  // The picture file a value names, by its name alone (the same wherever the footer is filled):
  // the program resolves and reads it once (Bildsammlung).
  Fuellstueck bild(const QString& angabe, double breiteMm) const {
    QString pfad = QString(angabe).replace(u'\\', u'/');
    if (QDir::isRelativePath(pfad) && !m_basisOrdner.isEmpty())
      pfad = QDir(m_basisOrdner).filePath(pfad);
    return {Fuellstueck::Art::Bild, pfad, angabe, breiteMm};
  }

  // Appends text from pos up to bis, replacing the placeholders from marken[i] on; stops at the
  // end of the section it was called for. zeigen false skips the output.
  void abschnitt(const QString& text, const std::vector<Platzhalter>& marken, size_t& i, qsizetype& pos, qsizetype bis, bool zeigen) {
    while (i < marken.size() && marken[i].anfang < bis) {
      const Platzhalter& p = marken[i];
      if (zeigen)
        html(QStringView(text).mid(pos, p.anfang - pos));
      pos = p.ende;
      ++i;
      switch (p.art) {
      case Platzhalter::Art::Ende:
        return;
      case Platzhalter::Art::Wenn:
      case Platzhalter::Art::WennNicht: {
        const bool leer = wert(p.name).isEmpty();
        abschnitt(text, marken, i, pos, bis, zeigen && (leer == (p.art == Platzhalter::Art::WennNicht)));
        break;
      }
      case Platzhalter::Art::Wert:
        if (zeigen)
          html(alsHtml(wert(p.name)));
        break;
      case Platzhalter::Art::Rtf:
        if (zeigen && !wert(p.name).isEmpty())
          m_stuecke.push_back({Fuellstueck::Art::Rtf, wert(p.name), p.name, 0});
        break;
      case Platzhalter::Art::Bild:
        if (zeigen && !wert(p.name).trimmed().isEmpty())
          m_stuecke.push_back(bild(wert(p.name), p.breiteMm));
        break;
      }
    }
    if (zeigen)
      html(QStringView(text).mid(pos, bis - pos));
    pos = bis;
  }

  const Wertliste& m_felder;
  const Wertliste& m_variablen;
  const QString& m_basisOrdner;
  std::vector<Fuellstueck> m_stuecke;
};

} // namespace

std::vector<Fuellstueck> vorlageFuellen(const QString& vorlage, const Wertliste& felder, const Wertliste& variablen,
                                        const QString& basisOrdner) {
  return Fueller(felder, variablen, basisOrdner).fuellen(vorlage);
}

Seitenmass seitenmassVon(const Layout& layout) {
  const QSizeF mm = layout.seite.size(QPageSize::Millimeter);
  Seitenmass m;
  m.seiteB = ausMm(mm.width());
  m.seiteH = ausMm(mm.height());
  m.textB = qMax(ausMm(20), m.seiteB - ausMm(layout.raenderMm.left() + layout.raenderMm.right()));
  m.rumpfH = qMax(ausMm(20), m.seiteH - ausMm(layout.raenderMm.top() + layout.raenderMm.bottom()));
  return m;
}

namespace {

bool istNamenszeichen(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':'; }

// The end of the tag that begins at html[i] ('<'): after its '>', quoted values read whole; and
// its name, lower case, with whether it closes an element or is closed in itself ("<br/>").
struct Marke {
  qsizetype ende = 0;
  QString name;
  bool schliesst = false, leer = false;
};

Marke markeAb(QStringView html, qsizetype i) {
  Marke m;
  qsizetype j = i + 1;
  while (j < html.size() && html[j].isSpace())
    ++j;
  if (j < html.size() && html[j] == u'/') {
    m.schliesst = true;
    ++j;
  }
  const qsizetype name = j;
  while (j < html.size() && istNamenszeichen(html[j]))
    ++j;
  m.name = html.mid(name, j - name).toString().toLower();
  QChar zitat;
  for (; j < html.size() && !(zitat.isNull() && html[j] == u'>'); ++j) {
    if (zitat.isNull() && (html[j] == u'"' || html[j] == u'\''))
      zitat = html[j];
    else if (html[j] == zitat)
      zitat = QChar();
  }
  m.leer = j > i + 1 && j < html.size() && html[j - 1] == u'/';
  m.ende = qMin(j + 1, html.size());
  return m;
}

// After the element name that begins before i, where it is closed (its own nested ones counted).
qsizetype nachElement(QStringView html, qsizetype i, const QString& name) {
  for (int tiefe = 1; i < html.size();) {
    const qsizetype lt = html.indexOf(u'<', i);
    if (lt < 0)
      return html.size();
    const Marke m = markeAb(html, lt);
    i = m.ende;
    if (m.name != name || m.leer)
      continue;
    if (!m.schliesst)
      ++tiefe;
    else if (--tiefe == 0)
      return i;
  }
  return html.size();
}

} // namespace

qsizetype gedruckteZeichen(QStringView html) {
  static const QStringList unsichtbar = {QStringLiteral("head"), QStringLiteral("title"), QStringLiteral("style"),
                                         QStringLiteral("script")};
  qsizetype n = 0;
  bool nachLeerraum = false;
  for (qsizetype i = 0; i < html.size();) {
    const QChar c = html[i];
    if (c == u'<') {
      if (html.mid(i + 1).startsWith(u"!--")) {
        const qsizetype ende = html.indexOf(u"-->", i + 4);
        i = ende < 0 ? html.size() : ende + 3;
        continue;
      }
      const Marke m = markeAb(html, i);
      i = !m.schliesst && !m.leer && unsichtbar.contains(m.name) ? nachElement(html, m.ende, m.name) : m.ende;
      continue;
    }
    if (c.isSpace()) {
      n += !nachLeerraum;
      nachLeerraum = true;
      ++i;
      continue;
    }
    nachLeerraum = false;
    ++n;
    ++i;
    if (c == u'&') { // a reference ends at ';' within ten characters
      const qsizetype ende = html.indexOf(u';', i);
      if (ende >= 0 && ende - i < 10 && std::none_of(html.begin() + i, html.begin() + ende, [](QChar z) { return z.isSpace(); }))
        i = ende + 1;
    }
  }
  return n;
}

int seitenHoechstens(const Seitenmass& mass) { return qRound(maxHoehe / mass.rumpfH); }

QString zuLangWarnung(const QString& name, const Seitenmass& mass) {
  return QStringLiteral("%1 wird weggelassen: Das Dokument würde mehr als %2 Seiten füllen. Bitte kürzen oder kleinere Schriften, "
                        "Abstände und Zeilenhöhen nehmen.")
      .arg(name)
      .arg(seitenHoechstens(mass));
}

Fuellung berichtFuellen(const Layout& layout, const Berichtsdaten& daten, const QString& basisOrdner) {
  Fuellung f;
  const Seitenmass mass = seitenmassVon(layout);
  Bildsammlung bilder(basisOrdner);
  auto teilAnfuegen = [&](const QString& vorlage, const Wertliste& felder, const QString& name) {
    Fuellteil teil{name, vorlageFuellen(vorlage, felder, daten.variablen, basisOrdner)};
    qsizetype zeichen = 0, gedruckt = 0;
    for (const Fuellstueck& s : teil.stuecke) {
      zeichen += s.text.size();
      gedruckt += s.art == Fuellstueck::Art::Html ? gedruckteZeichen(s.text) : s.art == Fuellstueck::Art::Rtf ? s.text.size() : 0;
    }
    if (f.zeichen + zeichen > maxFuellzeichen) {
      f.warnungen << zuLangWarnung(name, mass);
      teil.stuecke.clear();
      zeichen = gedruckt = 0;
    }
    f.zeichen += zeichen;
    f.gedruckt += gedruckt;
    bilder.stueckeLesen(teil.stuecke);
    f.teile.push_back(std::move(teil));
  };
  teilAnfuegen(layout.kopf, {}, QStringLiteral("Der Kopf des Layouts"));
  for (size_t i = 0; i < daten.datensaetze.size(); ++i) {
    const QString bezeichnung = wertVon(daten.datensaetze[i], QStringLiteral("Bezeichnung")).simplified().left(60);
    teilAnfuegen(layout.datensatz, daten.datensaetze[i],
                 bezeichnung.isEmpty() ? QStringLiteral("Der Datensatz %1").arg(i + 1)
                                       : QStringLiteral("Der Datensatz %1 („%2“)").arg(i + 1).arg(bezeichnung));
  }
  teilAnfuegen(layout.schluss, {}, QStringLiteral("Der Schluss des Layouts"));
  // The footer's pictures, as its values and markup name them on any page.
  bilder.stueckeLesen(vorlageFuellen(layout.fuss, {{QStringLiteral("Seite"), QStringLiteral("1")}, {QStringLiteral("Seiten"), QStringLiteral("1")}},
                                     daten.variablen, basisOrdner));
  bilder.markupLesen(layout.stilblatt);
  bilder.markupLesen(layout.koerperStil);
  f.bilder = bilder.wertbilder();
  f.bilddateien = bilder.ergebnis();
  if (daten.abgeschnitten)
    f.warnungen << QStringLiteral("Es werden nur die ersten %1 Datensätze gedruckt.").arg(daten.datensaetze.size());
  return f;
}

} // namespace platform::report
