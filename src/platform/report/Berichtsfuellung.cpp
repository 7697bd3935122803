#include "platform/report/Berichtsfuellung.h"

#include "platform/report/Bildregeln.h"
#include "platform/report/Platzhalter.h"
#include "platform/report/Verborgenes.h"

#include <QDir>
#include <QStringList>
#include <QSizeF>

#include <algorithm>
#include <limits>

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
  // The pieces together hold at most grenze characters: the filling stops where they would hold
  // more (ueber() tells).
  Fueller(const Wertliste& felder, const Wertliste& variablen, const QString& basisOrdner,
          qsizetype grenze = std::numeric_limits<qsizetype>::max())
      : m_felder(felder), m_variablen(variablen), m_basisOrdner(basisOrdner), m_frei(grenze) {}

  std::vector<Fuellstueck> fuellen(const QString& vorlage) {
    const std::vector<Platzhalter> marken = platzhalterFinden(vorlage);
    size_t i = 0;
    qsizetype pos = 0;
    while (!m_ueber && (i < marken.size() || pos < vorlage.size()))
      abschnitt(vorlage, marken, i, pos, vorlage.size(), true);
    return std::move(m_stuecke);
  }

  bool ueber() const { return m_ueber; }

private:
  QString wert(const QString& name) const {
    for (const auto& [n, w] : m_felder)
      if (n == name)
        return w;
    return wertVon(m_variablen, name);
  }

  // Whether n more characters stay within the bound; takes them from it.
  bool platz(qsizetype n) {
    m_ueber = m_ueber || n > m_frei;
    m_frei -= m_ueber ? 0 : n;
    return !m_ueber;
  }

  void html(QStringView text) {
    if (text.isEmpty() || !platz(text.size()))
      return;
    if (m_stuecke.empty() || m_stuecke.back().art != Fuellstueck::Art::Html)
      m_stuecke.push_back({});
    m_stuecke.back().text += text;
  }

  // The picture file a value names, by its name alone (the same wherever the footer is filled):
  // the program reads it once (Bildsammlung), the file as written where it is there ("\" and
  // all: a user chose it), resolved only where it is not.
  Fuellstueck bild(const QString& angabe, double breiteMm) const {
    QString pfad = angabe;
    if (QDir::isRelativePath(pfad) && !m_basisOrdner.isEmpty())
      pfad = QDir(m_basisOrdner).filePath(pfad);
    return {Fuellstueck::Art::Bild, pfad, angabe, breiteMm};
  }

  // Appends text from pos up to bis, replacing the placeholders from marken[i] on; stops at the
  // end of the section it was called for. zeigen false skips the output.
  void abschnitt(const QString& text, const std::vector<Platzhalter>& marken, size_t& i, qsizetype& pos, qsizetype bis, bool zeigen) {
    while (!m_ueber && i < marken.size() && marken[i].anfang < bis) {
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
        if (zeigen && !wert(p.name).isEmpty() && platz(wert(p.name).size()))
          m_stuecke.push_back({Fuellstueck::Art::Rtf, wert(p.name), p.name, 0});
        break;
      case Platzhalter::Art::Bild:
        if (zeigen && !wert(p.name).trimmed().isEmpty() && platz(wert(p.name).size()))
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
  qsizetype m_frei;
  bool m_ueber = false;
};

// Takes out what the part's markup hides, read as the setting program reads the part, up to its
// first piece the setting program converts (rich text, a picture): past that the markup Qt reads
// is not known yet, and the setting program takes out the rest. What was taken out is final
// whatever follows, as the markup is read from its start.
void verborgenesHeraus(std::vector<Fuellstueck>& stuecke, const QString& koerperStil) {
  if (stuecke.empty() || stuecke.front().art != Fuellstueck::Art::Html)
    return;
  const QString anfang = dokumentAnfang(koerperStil);
  const QString gelesen = ohneVerborgenes(ganzGelesen(anfang + stuecke.front().text));
  if (gelesen.startsWith(anfang)) // the frame holds no element that ends
    stuecke.front().text = gelesen.mid(anfang.size());
}

} // namespace

QString dokumentAnfang(const QString& koerperStil) {
  return QStringLiteral("<html><body style=\"%1\">").arg(koerperStil.toHtmlEscaped());
}

QString teilAlsDokument(const QString& koerperStil, const QString& html) {
  return dokumentAnfang(koerperStil) + html + QStringLiteral("</body></html>");
}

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

int seitenHoechstens(const Seitenmass& mass) { return qMin(maxSeiten, qRound(maxHoehe / mass.rumpfH)); }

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
    // Filled up to what may stay of it once its hidden text is out, and no further.
    Fueller fueller(felder, daten.variablen, basisOrdner, maxFuellzeichen - f.zeichen + maxVerborgeneZeichen);
    Fuellteil teil{name, fueller.fuellen(vorlage)};
    if (fueller.ueber())
      teil.stuecke.clear();
    verborgenesHeraus(teil.stuecke, layout.koerperStil);
    qsizetype zeichen = 0;
    for (const Fuellstueck& s : teil.stuecke)
      zeichen += s.text.size();
    if (fueller.ueber() || f.zeichen + zeichen > maxFuellzeichen) {
      f.warnungen << zuLangWarnung(name, mass);
      teil.stuecke.clear();
      zeichen = 0;
    }
    f.zeichen += zeichen;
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
  f.bilddateien = bilder.ergebnis();
  if (daten.abgeschnitten)
    f.warnungen << QStringLiteral("Es werden nur die ersten %1 Datensätze gedruckt.").arg(daten.datensaetze.size());
  return f;
}

} // namespace platform::report
