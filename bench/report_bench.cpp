// The offer letter through the report layer, with no window: the demo layout filled with eleven
// records (salutation, introduction, seven views from three 800x638 pictures, a 60-line report in
// fixed pitch, closing) and written as PDF; the same for an offer of 500 window positions (a
// record each, the report with a line each); and one print's record sequence pulled from the
// provider. Goals: the demo PDF under 200 ms; the record sequence under 2 ms.
//
// Each print runs the setting program talvenor-satz; its processor time (counter "SatzCPU_ms")
// comes on top of the benchmark's own (the program's fill), and "CPU_gesamt_ms" is both. The
// "ImProzess" runs set the same pages in the benchmark's own process (no helper, no bound), the
// yardstick of what the helper costs.
#include "platform/report/Berichtsdaten.h"
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Berichtsfuellung.h"
#include "platform/report/Layout.h"
#include "platform/report/Seitensatz.h"

#include "../tests/platform/report/ListenAnbieter.h"
#include "Rechenzeit.h"

#include <QGuiApplication>
#include <QImage>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace platform::report;

const char* const ansichten[] = {"Ansicht von oben", "Ansicht von vorne", "Ansicht von links", "Ansicht von rechts",
                                 "Ansicht von vorne links", "Ansicht von vorne rechts", "Freie Ansicht"};

QString berichtRtf(int zeilen = 60) {
  QString rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}\\f0\\fs16 ";
  for (int i = 1; i <= zeilen; ++i)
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

// The offer of n window positions: each a record with its name and description, the report a
// line each.
ListenAnbieter grossesAngebot(int n) {
  ListenAnbieter a;
  for (const char* v : {"Kun_Anrede", "Kun_Nachname", "Kun_Ort", "Dok_Angebotsnummer", "Anw_Firma_1", "Anw_Firma_2"})
    a.variablen.emplace_back(v, QStringLiteral("Wert von %1").arg(v));
  a.saetze.push_back({{"Bezeichnung", ""}, {"Bilddatei", ""}, {"Text", "Sehr geehrter Herr Muster,"}});
  for (int i = 1; i <= n; ++i)
    a.saetze.push_back({{"Bezeichnung", QStringLiteral("Position %1").arg(i)},
                        {"Bilddatei", ""},
                        {"Text", QStringLiteral("Fenster %1 x 1200 mm, Dreh-Kipp, Kunststoff weiß, Glas Ug 1,1, Griff Edelstahl").arg(800 + i)},
                        {"TextRTF", ""}});
  a.saetze.push_back({{"Bezeichnung", "Unser Preisangebot:"}, {"Bilddatei", ""}, {"Text", ""}, {"TextRTF", berichtRtf(n)}});
  return a;
}

std::optional<Layout> demoLayout(benchmark::State& state) {
  QString fehler;
  auto layout = layoutLesen(QStringLiteral(TALV_SOURCE_DIR "/data/Layouts/Angebot.tlay"), fehler);
  if (!layout)
    state.SkipWithError(fehler.toStdString().c_str());
  return layout;
}

// The print of an offer as PDF through the setting program, or with its pages set in this process.
void drucken(benchmark::State& state, ListenAnbieter anbieter, const QString& ordner, bool imProzess) {
  const auto layout = demoLayout(state);
  if (!layout)
    return;
  int seiten = 0;
  double satz = 0;
  const benchzeit::Rechenzeitmesser zeit;
  for (auto _ : state) {
    const Berichtsdaten daten = datenAbholen(anbieter);
    if (imProzess) {
      Fuellung f = berichtFuellen(*layout, daten, ordner);
      Satzauftrag auftrag;
      auftrag.layout = *layout;
      auftrag.basisOrdner = ordner;
      auftrag.variablen = daten.variablen;
      auftrag.teile = std::move(f.teile);
      Seitensatz satz(std::move(auftrag), [](const Fortschritt&) {});
      Satzanfrage anfrage;
      anfrage.pdf = true;
      const Satzergebnis e = satz.zeichnen(anfrage, [](const Fortschritt&) {});
      seiten = e.seiten;
      benchmark::DoNotOptimize(e.pdf.data());
    } else {
      Satzwunsch wunsch;
      wunsch.bildbreite = 0;
      const Berichtsdokument dok(*layout, daten, ordner, wunsch);
      QString fehler;
      if (!dok.alsPdfSpeichern(ordner + "/Angebot.pdf", fehler))
        state.SkipWithError(fehler.toStdString().c_str());
      seiten = dok.seitenzahl();
      satz += double(dok.satzRechenzeit().count());
    }
  }
  const double n = double(state.iterations());
  state.counters["Seiten"] = seiten;
  state.counters["SatzCPU_ms"] = satz / n;
  state.counters["CPU_gesamt_ms"] = (zeit.eigenMs() + zeit.kinderMs()) / n;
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
  drucken(state, angebot(ordner.path()), ordner.path(), state.range(0) == 1);
}
BENCHMARK(BM_AngebotAlsPdf)->ArgName("ImProzess")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Angebot500Positionen(benchmark::State& state) {
  QTemporaryDir ordner;
  drucken(state, grossesAngebot(500), ordner.path(), state.range(0) == 1);
}
BENCHMARK(BM_Angebot500Positionen)->ArgName("ImProzess")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
  // The benchmarks live in bench/, the setting program in the program folder.
  satzprogrammPfadSetzen(QStringLiteral(TALV_PROGRAMMORDNER "/talvenor-satz"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
