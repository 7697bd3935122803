#include "platform/report/Aufwaermen.h"

#include "platform/report/Seitensatz.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>

namespace platform::report {

namespace {

// A picture the size of an offer's view (as the program renders them: 24-bit BMP), with some
// drawing so that its compression in the PDF does the work a view's does; each nummer its own.
QByteArray ansichtsbild(int nummer) {
  QImage bild(880, 580, QImage::Format_RGB888);
  bild.fill(Qt::white);
  QPainter maler(&bild);
  for (int i = 0; i < 40; ++i) {
    maler.setPen(QColor(40 + i * 4, 90 + nummer * 30, 150));
    maler.drawLine(i * 20, 0, 880 - i * 10 * nummer, 580);
  }
  maler.end();
  QByteArray bytes;
  QBuffer puffer(&bytes);
  puffer.open(QIODevice::WriteOnly);
  bild.save(&puffer, "BMP");
  return bytes;
}

Satzauftrag auftrag() {
  Satzauftrag a;
  a.layout.stilblatt = QStringLiteral("td { padding: 2px; } .klein { font-size: 8pt; }");
  a.layout.koerperStil = QStringLiteral("font-family: Arial; font-size: 10pt;");
  a.layout.fuss = QStringLiteral("<p class=\"klein\">Seite {{Seite}} von {{Seiten}}</p>");
  QString text = QStringLiteral("<h2>Angebot</h2><p>Sehr geehrte Damen und Herren, <b>fett</b>, <i>kursiv</i>, "
                                "<span style=\"font-family: 'Courier New'\">12.345,67 €</span>.</p><table border=\"1\">");
  for (int zeile = 0; zeile < 12; ++zeile)
    text += QStringLiteral("<tr><td>%1</td><td>Position mit Text</td><td align=\"right\">1.234,50 €</td></tr>").arg(zeile + 1);
  text += QStringLiteral("</table>");
  a.teile.push_back({QStringLiteral("Der Kopf des Layouts"), {{Fuellstueck::Art::Html, text, {}, 0}}});
  // Three views, as an offer prints them, each in a record of its own.
  for (int nummer = 1; nummer <= 3; ++nummer) {
    const QString bildname = QStringLiteral("ansicht%1.bmp").arg(nummer);
    Bilddatei datei;
    datei.stand = Bilddatei::Stand::Gelesen;
    datei.echt = bildname;
    datei.bytes = ansichtsbild(nummer);
    a.bilder.werte.insert(bildname, datei);
    a.teile.push_back({QStringLiteral("Der Datensatz %1").arg(nummer),
                       {{Fuellstueck::Art::Html, QStringLiteral("<p><b>Ansicht %1</b></p>").arg(nummer), {}, 0},
                        {Fuellstueck::Art::Bild, bildname, bildname, 150}}});
  }
  return a;
}

} // namespace

void satzAufwaermen() {
  const Meldung still = [](const Fortschritt&) {};
  Seitensatz satz(auftrag(), still);
  Satzanfrage pdf;
  pdf.pdf = true;
  satz.zeichnen(pdf, still);
  Satzanfrage vorschau;
  vorschau.bildbreite = vorschauBildbreite;
  vorschau.bis = 1;
  satz.zeichnen(vorschau, still);
}

} // namespace platform::report
