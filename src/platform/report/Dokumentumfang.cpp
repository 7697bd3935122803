#include "platform/report/Dokumentumfang.h"

#include "platform/report/Layout.h"

#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <cmath>
#include <vector>

namespace platform::report {

namespace {

constexpr double pxJeMm = 96.0 / 25.4;
constexpr double pxJePunkt = 96.0 / 72.0;
// Lengths and fonts within these bounds are what a page holds; the layout's text is held to the
// same when it is read (Layout.h), where the message can name the line.
constexpr double maxLaengePx = maxLaengeMm * pxJeMm + 0.5;
constexpr double maxSchriftPx = maxSchriftPunkte * pxJePunkt + 0.5;

double schriftGroesse(const QTextCharFormat& f, const QFont& standard) {
  if (f.hasProperty(QTextFormat::FontPixelSize))
    return f.intProperty(QTextFormat::FontPixelSize);
  const double punkte = f.fontPointSize() > 0 ? f.fontPointSize() : standard.pointSizeF() > 0 ? standard.pointSizeF() : 12.0;
  return punkte * pxJePunkt;
}

double zeilenHoehe(const QTextBlockFormat& f, double schrift) {
  const double natuerlich = 1.2 * schrift;
  switch (f.lineHeightType()) {
  case QTextBlockFormat::ProportionalHeight: return natuerlich * f.lineHeight() / 100;
  case QTextBlockFormat::FixedHeight: return f.lineHeight();
  case QTextBlockFormat::MinimumHeight: return qMax(natuerlich, f.lineHeight());
  case QTextBlockFormat::LineDistanceHeight: return natuerlich + f.lineHeight();
  default: return natuerlich;
  }
}

// A whole number as a message names it; one past any page (or not a number) as such.
QString ganz(double wert) { return std::abs(wert) < 1e9 ? QString::number(qRound64(wert)) : QStringLiteral("über einer Milliarde"); }
// A length as the message names it.
QString inMm(double px) { return QStringLiteral("%1 mm").arg(ganz(px / pxJeMm)); }

class Zaehlung {
public:
  explicit Zaehlung(QTextDocument& doc) : m_doc(doc) {}

  Dokumentumfang ergebnis(double breite) {
    rahmen(*m_doc.rootFrame(), breite, 0);
    return m_umfang;
  }

private:
  void grenze(bool darueber, const QString& was) {
    if (darueber && m_umfang.zuGross.isEmpty())
      m_umfang.zuGross = was;
  }
  void laenge(double px, const QString& was) {
    // Not a number is past every bound too.
    grenze(!(std::abs(px) <= maxLaengePx), QStringLiteral("%1 von %2").arg(was, inMm(px)));
  }

  // A frame's own margins, padding and border, and a table's spacing and cell borders.
  void rahmenformat(const QTextFrameFormat& f) {
    for (const double wert : {f.topMargin(), f.bottomMargin(), f.leftMargin(), f.rightMargin(), f.padding()})
      laenge(wert, QStringLiteral("einen Rand"));
    grenze(f.border() > maxRahmenPx, QStringLiteral("einen Rahmen von %1 px").arg(f.border()));
    if (f.width().type() == QTextLength::FixedLength)
      laenge(f.width().rawValue(), QStringLiteral("eine Breite"));
    if (f.height().type() == QTextLength::FixedLength)
      laenge(f.height().rawValue(), QStringLiteral("eine Höhe"));
    for (const QTextLength& l : {f.width(), f.height()})
      grenze(l.type() == QTextLength::PercentageLength && l.rawValue() > maxProzent,
             QStringLiteral("eine Größe von %1 %").arg(l.rawValue()));
    m_umfang.hoehe += f.topMargin() + f.bottomMargin() + 2 * (f.border() + f.padding());
  }

  // The blocks and frames of a frame or cell breite wide, inside tabellen tables.
  template <typename Inhalt>
  void inhalt(const Inhalt& teil, double breite, int tabellen) {
    for (auto it = teil.begin(); !it.atEnd(); ++it) {
      if (QTextFrame* innen = it.currentFrame()) {
        if (auto* tabelle = qobject_cast<QTextTable*>(innen))
          tabelleZaehlen(*tabelle, breite, tabellen + 1);
        else
          rahmen(*innen, breite, tabellen);
      } else {
        block(it.currentBlock(), breite);
      }
    }
  }

  void rahmen(QTextFrame& f, double breite, int tabellen) {
    rahmenformat(f.frameFormat());
    inhalt(f, breite, tabellen);
  }

  // The widths of a table's columns at breite: fixed and proportional widths as given, the rest
  // shared by the columns without one; as sums from the left, so a cell's width is one difference.
  static std::vector<double> spaltenKanten(const QTextTable& tabelle, double breite) {
    const QTextTableFormat t = tabelle.format();
    if (t.width().type() != QTextLength::VariableLength)
      breite = t.width().value(breite);
    const QList<QTextLength> vorgaben = t.columnWidthConstraints();
    auto vorgabe = [&](int spalte) { return spalte < vorgaben.size() ? vorgaben[spalte] : QTextLength(); };
    double vergeben = 0;
    int freie = 0;
    for (int spalte = 0; spalte < tabelle.columns(); ++spalte) {
      if (vorgabe(spalte).type() == QTextLength::VariableLength)
        ++freie;
      else
        vergeben += vorgabe(spalte).value(breite);
    }
    const double jeFreie = qMax(0.0, breite - vergeben) / qMax(1, freie);
    std::vector<double> kanten{0};
    for (int spalte = 0; spalte < tabelle.columns(); ++spalte)
      kanten.push_back(kanten.back() + (vorgabe(spalte).type() == QTextLength::VariableLength ? jeFreie : vorgabe(spalte).value(breite)));
    return kanten;
  }

  void tabelleZaehlen(QTextTable& tabelle, double breite, int tiefe) {
    const QTextTableFormat t = tabelle.format();
    rahmenformat(t);
    grenze(tiefe > maxTabellenTiefe, QStringLiteral("Tabellen %1 Ebenen tief ineinander").arg(tiefe));
    grenze(t.cellPadding() > maxRahmenPx, QStringLiteral("einen Zellenabstand von %1 px").arg(t.cellPadding()));
    grenze(t.cellSpacing() > maxRahmenPx, QStringLiteral("einen Zellenabstand von %1 px").arg(t.cellSpacing()));
    const int zeilen = tabelle.rows(), spalten = tabelle.columns();
    const std::vector<double> kanten = spaltenKanten(tabelle, breite);
    for (int z = 0; z < zeilen; ++z) {
      double rand = 0; // the most a cell of the row adds above and below its text
      for (int s = 0; s < spalten; ++s) {
        const QTextTableCell zelle = tabelle.cellAt(z, s);
        if (!zelle.isValid() || zelle.row() != z || zelle.column() != s)
          continue; // covered by a cell spanning it
        const QTextTableCellFormat f = zelle.format().toTableCellFormat();
        auto polster = [&](QTextFormat::Property p) { return f.hasProperty(p) ? f.doubleProperty(p) : t.cellPadding(); };
        auto kante = [&](QTextFormat::Property p) { return f.hasProperty(p) ? f.doubleProperty(p) : t.border(); };
        const double oben = polster(QTextFormat::TableCellTopPadding), unten = polster(QTextFormat::TableCellBottomPadding);
        const double seitlich = polster(QTextFormat::TableCellLeftPadding) + polster(QTextFormat::TableCellRightPadding);
        for (const double p : {oben, unten, seitlich / 2})
          laenge(p, QStringLiteral("einen Zellenrand"));
        const double raender = kante(QTextFormat::TableCellTopBorder) + kante(QTextFormat::TableCellBottomBorder);
        grenze(raender > 2 * maxRahmenPx, QStringLiteral("einen Zellenrahmen von %1 px").arg(raender / 2));
        rand = qMax(rand, oben + unten + raender);
        const int rechts = qMin(spalten, s + qMax(1, zelle.columnSpan()));
        inhalt(zelle, qMax(0.0, kanten[rechts] - kanten[s] - seitlich), tiefe);
      }
      m_umfang.hoehe += t.cellSpacing() + rand;
    }
    m_umfang.hoehe += t.cellSpacing();
  }

  // The size a picture of the markup is drawn at: as given, or as the document's resource
  // loading hands it over, scaled to the one size given.
  QSizeF bildgroesse(const QTextImageFormat& f) {
    const bool breit = f.hasProperty(QTextFormat::ImageWidth), hoch = f.hasProperty(QTextFormat::ImageHeight);
    QSizeF groesse(f.width(), f.height());
    if (breit && hoch)
      return groesse;
    QSizeF echt;
    const QVariant bild = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
    if (bild.canConvert<QImage>()) {
      const QImage i = bild.value<QImage>();
      echt = QSizeF(i.size()) / qMax(1e-6, i.devicePixelRatio());
    } else if (bild.canConvert<QPixmap>()) {
      echt = bild.value<QPixmap>().deviceIndependentSize();
    }
    if (echt.isEmpty())
      return groesse;
    if (!breit && !hoch)
      return echt;
    if (breit)
      return {groesse.width(), groesse.width() * echt.height() / echt.width()};
    return {groesse.height() * echt.width() / echt.height(), groesse.height()};
  }

  // A paragraph in a cell breite wide (at least its widest character), its lines as high as their
  // largest run or picture.
  void block(const QTextBlock& b, double breite) {
    const QTextBlockFormat f = b.blockFormat();
    for (const double wert : {f.topMargin(), f.bottomMargin(), f.leftMargin(), f.rightMargin(), f.textIndent(),
                              f.indent() * m_doc.indentWidth()})
      laenge(wert, QStringLiteral("einen Absatzrand"));
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight)
      grenze(f.lineHeight() > maxProzent, QStringLiteral("eine Zeilenhöhe von %1 %").arg(f.lineHeight()));
    else if (f.lineHeightType() != QTextBlockFormat::SingleHeight)
      laenge(f.lineHeight(), QStringLiteral("eine Zeilenhöhe"));
    double groesste = 0, laengeText = 0;
    int umbrueche = 0;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment stueck = it.fragment();
      const QTextCharFormat c = stueck.charFormat();
      double groesse = schriftGroesse(c, m_doc.defaultFont());
      grenze(!(groesse <= maxSchriftPx), QStringLiteral("eine Schrift von %1 pt").arg(ganz(groesse / pxJePunkt)));
      if (c.isImageFormat()) {
        const QSizeF bild = bildgroesse(c.toImageFormat());
        laenge(bild.width(), QStringLiteral("ein Bild"));
        laenge(bild.height(), QStringLiteral("ein Bild"));
        groesse = qMax(groesse, bild.height() / 1.2);
        laengeText += bild.width() - stueck.length() * 0.6 * groesse; // as wide as it is drawn
      }
      groesste = qMax(groesste, groesse);
      laengeText += stueck.length() * 0.6 * groesse;
      umbrueche += int(stueck.text().count(QChar::LineSeparator));
    }
    const double spalte = qMax(breite - f.leftMargin() - f.rightMargin(), 0.6 * groesste);
    const double zeilen = qMax(1.0 + umbrueche, laengeText / qMax(1.0, spalte));
    m_umfang.hoehe += zeilen * zeilenHoehe(f, groesste) + f.topMargin() + f.bottomMargin();
  }

  QTextDocument& m_doc;
  Dokumentumfang m_umfang;
};

} // namespace

Dokumentumfang umfangVon(QTextDocument& doc, double breite) { return Zaehlung(doc).ergebnis(breite); }

} // namespace platform::report
