// The offer letter through the report layer, with no window: the demo layout filled with eleven
// records (salutation, introduction, seven views from three 800x638 pictures, a 60-line report in
// fixed pitch, closing) and written as PDF; and one print's record sequence pulled from the
// provider. Goals: the PDF under 200 ms; the record sequence under 2 ms.
#include "platform/report/Berichtsdaten.h"
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Layout.h"

#include "../tests/platform/report/ListenAnbieter.h"

#include <QGuiApplication>
#include <QImage>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace platform::report;

const char* const ansichten[] = {"Ansicht von oben", "Ansicht von vorne", "Ansicht von links", "Ansicht von rechts",
                                 "Ansicht von vorne links", "Ansicht von vorne rechts", "Freie Ansicht"};

QString berichtRtf() {
  QString rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs16 ";
  for (int i = 1; i <= 60; ++i)
    rtf += QStringLiteral("Pos. %1  Seitenelement Glas 1200 x 2400 mm        1  St.   %2,00 \\u8364?\\par ").arg(i, 2).arg(100 + i);
  return rtf + "}";
}

// The provider of a full print in the program folder ordner (pictures in temp/).
ListenAnbieter angebot(const QString& ordner) {
  ListenAnbieter a;
  for (const char* n : {"Kun_Anrede", "Kun_Nachname", "Kun_Ort", "Dok_Angebotsnummer", "Anw_Firma_1", "Anw_Firma_2"})
    a.variablen.emplace_back(n, QStringLiteral("Wert von %1").arg(n));
  const QString vortext = QString("Vielen Dank für Ihre Anfrage. ").repeated(12);
  a.saetze.push_back({{"Bezeichnung", ""}, {"Bilddatei", ""}, {"Text", "Sehr geehrter Herr Muster,"}});
  a.saetze.push_back({{"Bezeichnung", ""}, {"Bilddatei", ""}, {"Text", vortext}, {"TextRTF", ""}});
  for (int i = 0; i < 7; ++i)
    a.saetze.push_back({{"Bezeichnung", ansichten[i]}, {"Bilddatei", QStringLiteral("%1/temp/ansicht%2.bmp").arg(ordner).arg(i % 3)},
                        {"Text", ""}, {"TextRTF", ""}});
  a.saetze.push_back({{"Bezeichnung", "Unser Preisangebot:"}, {"Bilddatei", ""}, {"Text", ""}, {"TextRTF", berichtRtf()}});
  a.saetze.push_back({{"Bezeichnung", ""}, {"Bilddatei", ""}, {"Text", vortext}, {"TextRTF", ""}});
  return a;
}

void BM_AngebotAlsPdf(benchmark::State& state) {
  QTemporaryDir ordner;
  QDir().mkpath(ordner.filePath("temp"));
  for (int i = 0; i < 3; ++i) {
    QImage bild(800, 638, QImage::Format_RGB32);
    bild.fill(QColor(60 * i, 140, 200));
    for (int y = 0; y < bild.height(); y += 7) // some structure, as a rendered view has
      for (int x = 0; x < bild.width(); ++x)
        bild.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    bild.save(ordner.filePath(QStringLiteral("temp/ansicht%1.bmp").arg(i)));
  }
  QString fehler;
  const auto layout = layoutLesen(QStringLiteral(TALV_SOURCE_DIR "/data/Layouts/Angebot.tlay"), fehler);
  if (!layout) {
    state.SkipWithError(fehler.toStdString().c_str());
    return;
  }
  ListenAnbieter anbieter = angebot(ordner.path());
  int seiten = 0;
  for (auto _ : state) {
    const Berichtsdokument dok(*layout, datenAbholen(anbieter), ordner.path());
    if (!dok.alsPdfSpeichern(ordner.filePath("Angebot.pdf"), fehler))
      state.SkipWithError(fehler.toStdString().c_str());
    seiten = dok.seitenzahl();
  }
  state.counters["Seiten"] = seiten;
}
BENCHMARK(BM_AngebotAlsPdf)->Unit(benchmark::kMillisecond);

void BM_Datensatzfolge(benchmark::State& state) {
  ListenAnbieter anbieter = angebot("/tmp");
  for (auto _ : state) {
    Berichtsdaten daten = datenAbholen(anbieter);
    benchmark::DoNotOptimize(daten);
  }
}
BENCHMARK(BM_Datensatzfolge)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
