// Real offers printed to PDF as the print command prints them, with no window: the offer opened
// as the program opens a template with its offer (the offer listed, the conservatory built with
// its windows), the price calculation run, its report saved where the print reads it, the records
// pulled from the offer's report provider and the demo layout set into pages by the setting
// program, the PDF written. The cases: the bundled demo offer (Vorlagen/Musterangebot.wiv), and
// conservatories of 500 and 700 lean-tos with one window of the demo catalogue in each front
// facade, written as templates with their offers by the program's own template writer first.
// The view pictures are generated at the size the print command renders them (800 pixels wide,
// the main view's shape) into the temp folder the provider names; they are not rendered.
//
// Counters per print: Seiten, the benchmark's own processor time (the calculation, the report,
// the fill and the wait: "Programm_CPU_ms"), the setting program's ("Satz_CPU_ms", the children's
// rusage), both ("CPU_gesamt_ms"), the setting program's budget for the document ("Budget_ms",
// plus "Budget_je_Seite_ms" once the pages are set) and the prints refused ("Abgelehnt", the
// reason on stderr). Goals: the demo offer within 200 ms on a quiet machine; every offer prints.
//
// "Vorschaubilder:1" is the print command's print: the PDF and a picture of each page for the
// preview; "Vorschaubilder:0" the PDF alone, to show what the preview's pictures cost.
//
// The large cases take a few seconds each; 10 tries of the largest beside busy loops:
//   build/bench/angebotsdruck_bench --benchmark_filter=Segmente700/Vorschaubilder:1 --benchmark_repetitions=10
//
// BM_VorDemSatz times the work between the print command and the setting piece by piece, the
// views rendered for real (under a virtual X server, which gives the offscreen platform OpenGL):
//   scripts/eigener_xserver.sh 1920x1080x24 build/bench/angebotsdruck_bench --benchmark_filter=VorDemSatz
//
// With --ablage=<Ordner> it prints nothing: it writes each case's filled records (variables and
// records as the provider gave them, the pictures they name, the layout) into a folder of its
// own there, for bench/druckwiederholung to print through another build (bench/druckvergleich.sh).
// With --vorlagen=<Ordner> it prints nothing either: it writes the large cases' templates with
// their offers and copies them with the order database that holds the offers into that folder
// (Vorlagen/, Data/Auftragsdaten.mdb), for the real program to open them (bench/programmdruck.sh).
#include "calculation/Angebotsausgabe.h"
#include "calculation/Angebotseinstellungen.h"
#include "calculation/Preiskalkulation.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/CWintergarten.h"
#include "model/FassadenFunktionen.h"
#include "model/ModellUmgebung.h"
#include "offers/Positionsbearbeitung.h"
#include "platform/player/BmpFile.h"
#include "platform/player/O2CPlayer.h"
#include "platform/player/O2cAreaConstructor.h"
#include "platform/report/Berichtsdaten.h"
#include "platform/report/Berichtsdokument.h"
#include "platform/report/Layout.h"
#include "platform/report/Satzprogramm.h"
#include "programm/Angebotsbilder.h"
#include "programm/ModellZuPositionen.h"
#include "programm/Programmaufbau.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"
#include "ui/calculation/frmAuswertung.h"

#include "Demovorlagen.h"
#include "Rechenzeit.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
namespace report = platform::report;

// --- the program folder ---------------------------------------------------------------------

// A copy of the build's program folder the offers are written into (its databases change), with
// the registry in a folder of its own.
struct Programmordner {
    QTemporaryDir tmp;
    fs::path pfad;

    Programmordner()
    {
        pfad = fs::path(tmp.path().toStdString()) / "Talvenor";
        fs::copy(TALV_PROGRAMMORDNER, pfad, fs::copy_options::recursive);
        fs::create_directories(pfad / "temp");
        fs::create_directories(pfad.parent_path() / "config");
        setenv("XDG_CONFIG_HOME", (pfad.parent_path() / "config").c_str(), 1);
        Demovorlagen::ProgrammordnerSetzen(pfad.string());
        Demovorlagen::DatenordnerSetzen();
        T::AnwenderdatenIni = T::ProgrammPfad + "Standards/Anwenderdaten.ini";
        // The setting program beside the program, as in the program folder.
        platform::report::satzprogrammPfadSetzen(QString::fromStdString((pfad / "talvenor-satz").string()));
    }
    fs::path layout() const { return pfad / "Layouts" / "Angebot.tlay"; }
};

Programmordner* ordner = nullptr; // set by main for the run

// --- the offers -----------------------------------------------------------------------------

struct Fall {
    const char* name;
    int segmente; // 0: the bundled demo offer
};
const Fall Faelle[] = {{"Musterangebot", 0}, {"Segmente500", 500}, {"Segmente700", 700}};

// The template of a case in the program folder: the bundled one, or one written now.
std::string vorlageFuer(const Fall& fall, std::string& fehler)
{
    if (fall.segmente == 0) return (ordner->pfad / "Vorlagen" / "Musterangebot.wiv").string();
    const fs::path datei = ordner->pfad / "Vorlagen" / (std::string(fall.name) + ".wiv");
    if (!fs::exists(datei))
        fehler = Demovorlagen::Schreiben(Demovorlagen::GrosseVorlage(datei.filename().string(), fall.segmente), datei.string());
    return datei.string();
}

// The offer of a case opened as the main window opens a template: the offer listed, the
// conservatory built with its windows. One at a time: the program holds one conservatory.
struct GeoeffnetesAngebot {
    std::string name;
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    std::unique_ptr<Programmaufbau> programm;
    std::string fehler;

    explicit GeoeffnetesAngebot(const Fall& fall) : name(fall.name)
    {
        std::string meldungen;
        const auto alt = Meldung::SetzeHandler([&](const std::string& text, const std::string&, Meldung::Art) {
            meldungen += text + " ";
        });
        const std::string vorlage = vorlageFuer(fall, fehler);
        player.SetViewSize(1026, 818); // the main view of 7695 x 6135 twips
        programm = std::make_unique<Programmaufbau>(Programmaufbau::Teile{Positionsbearbeitung::Aktuell(), &player, &konstruktor, nullptr});
        VorlagenAngebote::Setzen(std::make_shared<AngebotsVorlagen>());
        if (fehler.empty() && !Serialisierung::VorlageLaden(vorlage)) fehler = "Vorlage nicht geladen: " + vorlage;
        if (fehler.empty()) {
            T::ConAuftragsdaten = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
            programm->Positionen().AngebotOeffnen(T::IDAngebot);
            programm->Positionen().InitPositionsbearbeitungsOberflaeche();
            T::Wintergarten->Aktualisieren();
            bilderErzeugen();
        }
        Meldung::SetzeHandler(alt);
        if (fehler.empty() && !meldungen.empty()) fehler = meldungen;
    }
    ~GeoeffnetesAngebot()
    {
        T::ConAuftragsdaten.reset();
        programm.reset();
        T::Wintergarten.reset();
        FeDiFunktionen::VerbindungsCacheLeeren();
    }
    GeoeffnetesAngebot(const GeoeffnetesAngebot&) = delete;
    GeoeffnetesAngebot& operator=(const GeoeffnetesAngebot&) = delete;

    CWintergarten& wg() const { return *T::Wintergarten; }
    int positionen() const
    {
        int n = 0;
        for (const auto& s : wg().Segmente)
            for (const auto& f : s->Fassaden)
                for (const auto& e : f->Fassadenelemente) n += e->ID_Position > 0;
        return n;
    }

    // The views the settings switch on, at the print command's size, with the strokes of a
    // drawing on white (the PDF compresses them as it would a rendered view).
    void bilderErzeugen()
    {
        const auto werte = Angebotseinstellungen::Werte::Lesen(T::AnwenderdatenIni);
        const int w = werte.Aufloesung(), h = Angebotsbilder::Bildhoehe(w, player.ViewWidth(), player.ViewHeight());
        QImage bild(w, h, QImage::Format_RGB888);
        for (const auto& b : Angebotsausgabe::Bilder) {
            if (!werte.Schalter(b.schalter)) continue;
            bild.fill(Qt::white);
            for (int y = 0; y < h; y += 9 + b.datensatz)
                for (int x = y % 40; x < w; ++x) bild.setPixelColor(x, y, QColor(40 + x % 160, 90, 150));
            if (const auto ec = o2c::writeBmp(bild, Angebotsausgabe::Bildpfad(b))) fehler = "Bild " + Angebotsausgabe::Bildpfad(b);
        }
    }
};

std::unique_ptr<GeoeffnetesAngebot> offen;

GeoeffnetesAngebot& oeffnen(const Fall& fall)
{
    if (!offen || offen->name != fall.name) {
        offen.reset();
        offen = std::make_unique<GeoeffnetesAngebot>(fall);
    }
    return *offen;
}

// --- the print ------------------------------------------------------------------------------

// The print's records as the print command has them filled: the calculation run, its report
// saved where the provider reads it, the records pulled from the provider.
std::optional<report::Berichtsdaten> fuellen(CWintergarten& wg, std::string& fehler)
{
    const auto bericht = Preiskalkulation::Berechnen(wg, Preiskalkulation::Programmquellen(wg));
    {
        frmAuswertung fenster(nullptr);
        fenster.BerichtZeigen(bericht);
        if (!fenster.SpeichernAls(Angebotsausgabe::KalkulationsDatei())) {
            fehler = "Kalkulation nicht gespeichert";
            return std::nullopt;
        }
    }
    Angebotsausgabe ausgabe;
    ausgabe.Wintergarten = &wg;
    T::AusgabeDatensatzNr = 0;
    report::Berichtsdaten daten = report::datenAbholen(ausgabe);
    for (const auto& w : ausgabe.Warnungen) fehler += w + " ";
    return daten;
}

void BM_Angebotsdruck(benchmark::State& state, const Fall& fall)
{
    GeoeffnetesAngebot& angebot = oeffnen(fall);
    if (!angebot.fehler.empty()) return state.SkipWithError(angebot.fehler.c_str());
    QString fehler;
    const auto layout = report::layoutLesen(QString::fromStdString(ordner->layout().string()), fehler);
    if (!layout) return state.SkipWithError(fehler.toStdString().c_str());
    const QString pdf = QString::fromStdString((ordner->pfad / "temp" / "Angebot.pdf").string());
    int seiten = 0, abgelehnt = 0;
    double budget = 0, jeSeite = 0;
    const benchzeit::Rechenzeitmesser zeit;
    for (auto _ : state) {
        std::string warnung;
        const auto daten = fuellen(angebot.wg(), warnung);
        if (!daten) return state.SkipWithError(warnung.c_str());
        // Relative pictures are looked for in the program folder, the one above Layouts/.
        report::Satzwunsch wunsch;
        if (state.range(0) == 0) wunsch.bildbreite = 0;
        const report::Berichtsdokument dok(*layout, *daten, QString::fromStdString(ordner->pfad.string()), wunsch);
        budget = double(dok.grenzen().rechenzeit.count()), jeSeite = double(dok.grenzen().jeSeite.count());
        if (!dok.alsPdfSpeichern(pdf, fehler)) {
            if (abgelehnt++ == 0) std::fprintf(stderr, "%s: abgelehnt: %s\n", fall.name, qPrintable(fehler));
            continue;
        }
        seiten = dok.seitenzahl();
        if (!warnung.empty()) std::fprintf(stderr, "%s: %s\n", fall.name, warnung.c_str());
    }
    const double n = double(state.iterations());
    const double eigen = zeit.eigenMs(), satz = zeit.kinderMs();
    state.counters["Seiten"] = seiten;
    state.counters["Segmente"] = double(angebot.wg().Segmente.Count());
    state.counters["Positionen"] = angebot.positionen();
    state.counters["Programm_CPU_ms"] = eigen / n;
    state.counters["Satz_CPU_ms"] = satz / n;
    state.counters["CPU_gesamt_ms"] = (eigen + satz) / n;
    state.counters["Budget_ms"] = budget;
    state.counters["Budget_je_Seite_ms"] = jeSeite;
    state.counters["Abgelehnt"] = abgelehnt;
}

// The work between the print command and the setting, each piece timed on its own (wall
// clock, ms a print): the views rendered as the print command renders them ("Bilder_ms"; they
// need OpenGL: under a virtual X server the offscreen platform has it), the calculation
// ("Kalkulation_ms"), its report saved ("Speichern_ms") and the records pulled from the provider
// ("Fuellen_ms"). A piece over half a second shows the progress window in the program, which
// answers at the rendering's steps: "Laengster_Schritt_ms" is the longest the window would wait
// between two answers while the views are rendered, "Laengster_Schritt_CPU_ms" the most
// processor time the program (with the software renderer's threads) spent in one step, which
// busy neighbours do not lengthen.
void BM_VorDemSatz(benchmark::State& state, const Fall& fall)
{
    GeoeffnetesAngebot& angebot = oeffnen(fall);
    if (!angebot.fehler.empty()) return state.SkipWithError(angebot.fehler.c_str());
    const auto werte = Angebotseinstellungen::Werte::Lesen(T::AnwenderdatenIni);
    using Uhr = std::chrono::steady_clock;
    double bilder = 0, kalkulation = 0, speichern = 0, fuellen = 0, laengsterSchritt = 0;
    const auto ms = [](Uhr::time_point von) { return std::chrono::duration<double, std::milli>(Uhr::now() - von).count(); };
    Fortschrittstakt& takt = angebot.programm->Modellumgebung().Takt;
    Uhr::time_point antwort;
    const Fortschrittstakt wie = takt; // put back afterwards
    takt.Verzoegerung = takt.Abstand = {};
    double laengsterSchrittCpu = 0, cpu = 0;
    takt.fenster.antworten = [&] {
        const double jetzt = benchzeit::rechenzeitMs(RUSAGE_SELF);
        laengsterSchritt = std::max(laengsterSchritt, ms(antwort)), antwort = Uhr::now();
        laengsterSchrittCpu = std::max(laengsterSchrittCpu, jetzt - cpu), cpu = jetzt;
    };
    for (auto _ : state) {
        std::string fehler;
        auto t = antwort = Uhr::now();
        cpu = benchzeit::rechenzeitMs(RUSAGE_SELF);
        if (!Angebotsbilder::Rendern(angebot.wg(), angebot.player, ModellUmgebung::Aktuell(), werte, fehler))
            return state.SkipWithError(fehler.c_str());
        takt.fenster.antworten();
        bilder += ms(t), t = Uhr::now();
        const auto bericht = Preiskalkulation::Berechnen(angebot.wg(), Preiskalkulation::Programmquellen(angebot.wg()));
        kalkulation += ms(t), t = Uhr::now();
        {
            frmAuswertung fenster(nullptr);
            fenster.BerichtZeigen(bericht);
            if (!fenster.SpeichernAls(Angebotsausgabe::KalkulationsDatei())) return state.SkipWithError("Kalkulation nicht gespeichert");
        }
        speichern += ms(t), t = Uhr::now();
        Angebotsausgabe ausgabe;
        ausgabe.Wintergarten = &angebot.wg();
        T::AusgabeDatensatzNr = 0;
        benchmark::DoNotOptimize(report::datenAbholen(ausgabe));
        fuellen += ms(t);
    }
    takt.fenster = wie.fenster, takt.Verzoegerung = wie.Verzoegerung, takt.Abstand = wie.Abstand;
    const double n = double(state.iterations());
    state.counters["Bilder_ms"] = bilder / n;
    state.counters["Laengster_Schritt_ms"] = laengsterSchritt;
    state.counters["Laengster_Schritt_CPU_ms"] = laengsterSchrittCpu;
    state.counters["Kalkulation_ms"] = kalkulation / n;
    state.counters["Speichern_ms"] = speichern / n;
    state.counters["Fuellen_ms"] = fuellen / n;
}

// --- the records for another build ----------------------------------------------------------

// Stands for the program folder in the records written out; the replay puts its own in.
const QString OrdnerMarke = QStringLiteral("@ORDNER@");
// Where a case keeps the files of the print's own folder (the views, the calculation): that folder
// belongs to the writing process and goes with it.
const QString DruckUnterordner = QStringLiteral("Druck");

// The records as JSON with the program folder and the print's folder named by the marker; the
// files they name there (relative to the case folder) go to dateien, each with its source.
QJsonArray alsJson(const report::Wertliste& liste, const QString& programm, const QString& druck,
                   QList<QPair<QString, QString>>& dateien)
{
    QJsonArray a;
    for (const auto& [name, wert] : liste) {
        QString w = QString(wert).replace(programm, OrdnerMarke); // the folder named within a text
        for (const auto& [ort, unter] : {std::pair{druck, DruckUnterordner}, std::pair{programm, QString()}}) {
            if (ort.isEmpty() || !wert.startsWith(ort + '/')) continue;
            const QString relativ = (unter.isEmpty() ? QString() : unter + '/') + wert.mid(ort.size() + 1);
            if (QFile::exists(wert)) dateien.append({wert, relativ});
            w = OrdnerMarke + '/' + relativ;
            break;
        }
        a.append(QJsonArray{name, w});
    }
    return a;
}

// Writes each case's filled records, the files they name in the program folder and the layout
// into ziel/<case>/, laid out as the program folder is, and the print's own files (its views)
// into ziel/<case>/Druck/.
int ablegen(const fs::path& ziel)
{
    const QString programm = QString::fromStdString(ordner->pfad.string());
    QString druck = QString::fromStdString(Angebotsausgabe::Druckordner());
    if (druck.endsWith('/')) druck.chop(1);
    for (const Fall& fall : Faelle) {
        GeoeffnetesAngebot& angebot = oeffnen(fall);
        std::string fehler = angebot.fehler;
        const auto daten = fehler.empty() ? fuellen(angebot.wg(), fehler) : std::nullopt;
        if (!daten || !fehler.empty()) {
            std::fprintf(stderr, "%s: %s\n", fall.name, fehler.c_str());
            return 1;
        }
        QList<QPair<QString, QString>> dateien{{programm + QStringLiteral("/Layouts/Angebot.tlay"), QStringLiteral("Layouts/Angebot.tlay")}};
        QJsonArray saetze;
        for (const auto& satz : daten->datensaetze) saetze.append(alsJson(satz, programm, druck, dateien));
        const QJsonObject inhalt{{"variablen", alsJson(daten->variablen, programm, druck, dateien)}, {"datensaetze", saetze}};
        const fs::path fallordner = ziel / fall.name;
        fs::remove_all(fallordner);
        fs::create_directories(fallordner);
        for (const auto& [quelle, relativ] : dateien) {
            const fs::path ziel = fallordner / relativ.toStdString();
            fs::create_directories(ziel.parent_path());
            fs::copy_file(quelle.toStdString(), ziel, fs::copy_options::overwrite_existing);
        }
        QFile json(QString::fromStdString((fallordner / "daten.json").string()));
        if (!json.open(QIODevice::WriteOnly) || json.write(QJsonDocument(inhalt).toJson()) < 0) {
            std::fprintf(stderr, "%s: daten.json nicht geschrieben\n", fall.name);
            return 1;
        }
        std::printf("%s: %d Segmente, %d Positionen, %zu Datensätze, %lld Bytes -> %s\n", fall.name,
                    angebot.wg().Segmente.Count(), angebot.positionen(), daten->datensaetze.size(),
                    static_cast<long long>(json.size()), fallordner.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the calculation's report is saved through its window, unshown
    Programmordner programmordner;
    ordner = &programmordner;
    for (int i = 1; i < argc; ++i)
        if (const std::string a = argv[i]; a.rfind("--ablage=", 0) == 0) {
            const int rc = ablegen(fs::absolute(a.substr(9)));
            offen.reset();
            return rc;
        }
        else if (a.rfind("--vorlagen=", 0) == 0) {
            const fs::path ziel = fs::absolute(a.substr(11));
            for (const Fall& fall : Faelle) {
                if (fall.segmente == 0) continue;
                std::string fehler;
                const fs::path vorlage = vorlageFuer(fall, fehler);
                if (!fehler.empty()) {
                    std::fprintf(stderr, "%s: %s\n", fall.name, fehler.c_str());
                    return 1;
                }
                fs::create_directories(ziel / "Vorlagen");
                for (const auto& e : fs::directory_iterator(vorlage.parent_path()))
                    if (e.path().stem() == vorlage.stem())
                        fs::copy_file(e.path(), ziel / "Vorlagen" / e.path().filename(), fs::copy_options::overwrite_existing);
            }
            fs::create_directories(ziel / "Data");
            fs::copy_file(ordner->pfad / "Data/Auftragsdaten.mdb", ziel / "Data/Auftragsdaten.mdb", fs::copy_options::overwrite_existing);
            return 0;
        }
    for (const Fall& fall : Faelle) {
        auto* b = benchmark::RegisterBenchmark((std::string("BM_Angebotsdruck/") + fall.name).c_str(), BM_Angebotsdruck, fall);
        b->ArgName("Vorschaubilder")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
        if (fall.segmente > 0) b->Iterations(1); // seconds each; repetitions give more
    }
    for (const Fall& fall : Faelle) {
        auto* b = benchmark::RegisterBenchmark((std::string("BM_VorDemSatz/") + fall.name).c_str(), BM_VorDemSatz, fall);
        b->Unit(benchmark::kMillisecond);
        if (fall.segmente > 0) b->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    offen.reset();
    return 0;
}
