// The demo template with its offer opened in the running main window on copies of the program
// folder's databases, and the offer printed from the menu: its four windows are built into the
// front facades, the positions list shows them, and the preview's document lists each position
// priced with the totals, its first two pages drawn as the reference pictures. Pictures in the
// test's own folder: musterangebot_fenster.png (the main window), musterangebot_vorschau.png
// (the preview), Angebot.pdf (its document).
#include "Demovorlagen.h"
#include "HauptfensterTestumgebung.h"

#include "calculation/Angebotsausgabe.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Zahlen.h"
#include "offers/Positionsbearbeitung.h"
#include "platform/db/Connection.h"
#include "platform/playerview/O2CPlayerView.h"
#include "platform/reportview/Berichtsfenster.h"
#include "platform/reportview/Druckvorschau.h"
#include "support/Referenzbild.h"
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"
#include "programm/Fortschrittstakt.h"
#include "templates/VorlagenAngebote.h"
#include "ui/common/frmFortschritt.h"
#include "ui/main/HauptMenue.h"
#include "ui/main/frmAssiVorschau.h"
#include "ui/templates/frmLaden.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

namespace {

// Answers the layout choice with the demo layout of the test's program folder.
struct DemoLayout : platform::reportview::Layoutwahl {
    int Waehlen(QWidget*, const QString&, QString& pfad) override
    {
        pfad += QStringLiteral("Angebot.tlay");
        return 0;
    }
};

struct MusterangebotImHauptfenster : ::testing::Test, HauptfensterZustand {
    testsupport::TempDir ordner;
    std::unique_ptr<frmAssiVorschau> f;
    const fs::path laufzeit = testsupport::programmOrdner();

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(laufzeit / "Vorlagen/Musterangebot.wiv")) << "kein Programmordner in " << laufzeit;
        fs::create_directories(ordner / "config");
        setenv("XDG_CONFIG_HOME", (ordner / "config").c_str(), 1);
        zuruecksetzen();
        // Figures as a German user reads them, whatever the locale the test runs under: the
        // document's text and its reference pictures are compared in that form.
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        Demovorlagen::ProgrammordnerSetzen(laufzeit.string());
        // The databases are copies: opening a template writes its working offer.
        fs::create_directories(ordner / "Data");
        for (const char* db : {"Auftragsdaten.mdb", "talv-unterbau.mdb", "Zubehoer.mdb"})
            fs::copy_file(laufzeit / "Data" / db, ordner / "Data" / db);
        for (const char* ini : {"hersteller.ini", "ft.ini", "RahmenProfileInnen.ini"})
            fs::copy_file(laufzeit / "Data" / ini, ordner / "Data" / ini);
        T::DatenPfad = ordner.str() + "Data/";
        T::PfadAuftragsdaten = T::DatenPfad + "Auftragsdaten.mdb";
        T::PfadUnterbau = T::DatenPfad + "talv-unterbau.mdb";
        T::PfadZubehoer = T::DatenPfad + "Zubehoer.mdb";
        T::PicPfad = (laufzeit / "Pic").string() + "/";
        T::PicPositionenPfad = ordner.str() + "picPositionen/";
        T::Vorgangsart = "Angebote";
        // The order database as the start opens it, which the calculation reads the positions from.
        T::ConAuftragsdaten = std::make_shared<platform::db::Connection>(T::PfadAuftragsdaten);
        VorlagenAngebote::Setzen(std::make_shared<AngebotsVorlagen>());
        platform::reportview::Layoutwahl::Setzen(std::make_shared<DemoLayout>());
        neuesModell();
    }
    // The print's files go to a program folder of the test's own, with the demo's layout and texts.
    void druckordnerEinrichten()
    {
        const fs::path daten = testsupport::sourcePath("data");
        for (const char* d : {"Standards", "temp", "Layouts", "Graphics"}) fs::create_directories(ordner / d);
        for (const char* s : {"Anwenderdaten.ini", "Vortext.rtf", "Nachtext.rtf", "Kalkulationsgrundlage.ini"}) fs::copy_file(daten / "Standards" / s, ordner / "Standards" / s);
        fs::copy_file(laufzeit / "Graphics/Firmenlogo.bmp", ordner / "Graphics/Firmenlogo.bmp");
        fs::copy_file(daten / "Layouts/Angebot.tlay", ordner / "Layouts/Angebot.tlay");
        fs::copy(laufzeit / "Profile", ordner / "Profile");
        T::ProgrammPfad = ordner.str();
        T::AnwenderdatenIni = ordner.str() + "Standards/Anwenderdaten.ini";
    }
    // The demo template opened as from the command line, its window shown.
    void geoeffnetesMusterangebot()
    {
        f = gestartetesHauptfenster();
        f->Form_Load(frmAssiVorschau::Kommandozeile({"talvenor", QString::fromStdString((laufzeit / "Vorlagen/Musterangebot.wiv").string())}));
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
        ASSERT_TRUE(T::Wintergarten);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    void TearDown() override
    {
        f.reset();
        FeDiFunktionen::VerbindungsCacheLeeren();
        aufraeumen();
    }
};

TEST_F(MusterangebotImHauptfenster, OeffnetMitSeinenFensternUndDrucktDieBepreistenPositionen)
{
    ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
    EXPECT_EQ(T::Wintergarten->Kun_Name, "Beispielmann");
    EXPECT_EQ(Positionsbearbeitung::Aktuell().GridPositionen.Rows() - 1, 4) << "the positions list";
    f->grab().save(testsupport::ablage("musterangebot_fenster.png"));

    druckordnerEinrichten();
    const QString pdf = testsupport::ablage("Angebot.pdf");
    bool gezeigt = false;
    // The pages are set first (the event loop runs meanwhile), then the preview opens.
    testsupport::imModalenDialog<platform::reportview::Druckvorschau>([&](platform::reportview::Druckvorschau& v) {
        gezeigt = true;
        v.resize(900, 1100);
        v.grab().save(testsupport::ablage("musterangebot_vorschau.png"));
        v.pdfSpeichern(pdf);
        v.close();
    });
    QAction* drucken = f->findChild<QAction*>("mnu_Angebotdrucken");
    ASSERT_TRUE(drucken);
    drucken->trigger();
    ASSERT_TRUE(gezeigt) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();

    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Dated, with a surcharge the customer may read.
    for (const char* s : {"Sehr geehrter Herr Beispielmann,", "Lindenweg 12", "Ansicht von vorne", "Unser Preisangebot:",
                          "Dreh-Kipp", "Festverglasung", "Terrassent\u00fcr", "19,00% MwSt:", "01.12.2026",
                          "Planung und Projektbetreuung"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Wagnis"))) << "the calculation's own term stays in the office";
    EXPECT_TRUE(text.contains(QStringLiteral("Profile (aufaddiert):"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Achtung"))) << "the demo's sums are complete\n" << text.toStdString();
    // The printed gross is the sum of the printed net and VAT, to the cent.
    const auto cent = [&text](const char* zeile) {
        const QRegularExpressionMatch m =
            QRegularExpression(QString::fromUtf8(zeile) + QStringLiteral("[^\\n]*?(\\d+),(\\d\\d) \u20ac")).match(text);
        EXPECT_TRUE(m.hasMatch()) << zeile;
        return m.captured(1).toLongLong() * 100 + m.captured(2).toLongLong();
    };
    EXPECT_EQ(cent("Summe \\(netto\\)") + cent("MwSt:"), cent("Summe \\(brutto\\)"));
    EXPECT_EQ(text.count(QString::fromUtf8("Mit freundlichen Gr\u00fc\u00dfen")), 1) << "the closing once";

    const auto seiten = testsupport::pdfSeiten(pdf.toStdString(), 2);
    ASSERT_EQ(seiten.size(), 2u) << "pdftoppm";
    EXPECT_TRUE(testsupport::gleichtReferenz(seiten[0], "musterangebot_seite1", testsupport::Gerendert));
    EXPECT_TRUE(testsupport::gleichtReferenz(seiten[1], "musterangebot_seite2", testsupport::Gerendert));
}

// Printing renders the offer's views before the pages are set, long work on a large
// conservatory. With the delay of the progress window set to nothing (the machine need not be
// slow) the print shows its progress while the views are rendered: the window answers (its
// timers run, the progress window is painted) after the set-up and between one view's picture
// and the next, the progress rises with the pictures to the end, and the progress window is
// gone before the preview opens.
TEST_F(MusterangebotImHauptfenster, DruckZeigtDenFortschrittDerAnsichtenUndDasFensterAntwortet)
{
    ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
    druckordnerEinrichten();
    f->Fortschritt().Verzoegerung = {};
    f->Fortschritt().Abstand = {};
    const auto bilderFertig = [] {
        return int(std::count_if(Angebotsausgabe::Bilder.begin(), Angebotsausgabe::Bilder.end(),
                                 [](const auto& b) { return fs::exists(Angebotsausgabe::Bildpfad(b)); }));
    };
    struct Antwort {
        int bilder, wert;
    };
    std::vector<Antwort> antworten; // while the progress window shows
    int balkenGemalt = 0;
    struct Malzaehler : QObject {
        int& gemalt;
        explicit Malzaehler(int& n) : gemalt(n) {}
        bool eventFilter(QObject* o, QEvent* e) override
        {
            const auto* balken = qobject_cast<QProgressBar*>(o);
            gemalt += e->type() == QEvent::Paint && balken && qobject_cast<frmFortschritt*>(balken->window());
            return false;
        }
    } malzaehler(balkenGemalt);
    qApp->installEventFilter(&malzaehler);
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (!f->Fortschritt().Sichtbar()) return;
        const auto* fortschritt = f->findChild<frmFortschritt*>();
        antworten.push_back({bilderFertig(), fortschritt ? fortschritt->ProgressBar1->value() : 0});
    });
    takt.start();
    bool fortschrittBeiDerVorschau = true;
    testsupport::imModalenDialog<platform::reportview::Druckvorschau>([&](platform::reportview::Druckvorschau& v) {
        const auto* fortschritt = f->findChild<frmFortschritt*>();
        fortschrittBeiDerVorschau = f->Fortschritt().Laeuft() || (fortschritt && fortschritt->isVisible());
        v.close();
    });
    f->findChild<QAction*>("mnu_Angebotdrucken")->trigger();
    takt.stop();
    qApp->removeEventFilter(&malzaehler);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();

    // The demo's settings switch on three views: answers before the first picture and after each.
    std::set<int> bilderBeiAntworten;
    for (const auto& a : antworten) bilderBeiAntworten.insert(a.bilder);
    EXPECT_EQ(bilderBeiAntworten, (std::set<int>{0, 1, 2, 3}));
    ASSERT_FALSE(antworten.empty());
    const auto sinkt = [](const Antwort& vorher, const Antwort& nachher) {
        return nachher.bilder < vorher.bilder || nachher.wert < vorher.wert;
    };
    EXPECT_EQ(std::adjacent_find(antworten.begin(), antworten.end(), sinkt), antworten.end()) << "the progress rises with the pictures";
    EXPECT_EQ(antworten.back().wert, 100);
    EXPECT_GE(balkenGemalt, 2) << "the progress window is painted as it rises";
    EXPECT_FALSE(fortschrittBeiDerVorschau);
}

// Opening a template is long work: the test sets the delay of the progress window to nothing
// (the machine need not be slow), opens the demo template from the menu with "Weiter >>", and
// the progress window shows and is painted, the window's timers run between the steps of the
// open while the 3D view keeps its last frame, and the progress window is gone when the template
// is open.
TEST_F(MusterangebotImHauptfenster, OeffnenZeigtSeinenFortschrittUndDasFensterAntwortet)
{
    f = gestartetesHauptfenster();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    f->Fortschritt().Verzoegerung = {};
    f->Fortschritt().Abstand = {};
    struct Fortschrittsfenster : QObject {
        int gezeigt = 0, gemalt = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (qobject_cast<frmFortschritt*>(o)) {
                gezeigt += e->type() == QEvent::Show;
                gemalt += e->type() == QEvent::Paint;
            }
            return false;
        }
    } fenster;
    qApp->installEventFilter(&fenster);
    // The 3D view keeps its frame while the scene is half built: no frame between two ticks.
    int takteWaehrendDesOeffnens = 0;
    std::optional<std::uint64_t> ersteBilder, letzteBilder;
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (!f->Fortschritt().Laeuft()) return;
        ++takteWaehrendDesOeffnens;
        letzteBilder = f->Preview1->frameCount();
        if (!ersteBilder) ersteBilder = letzteBilder;
    });
    takt.start();
    testsupport::imModalenDialog<frmLaden>([](frmLaden& d) {
        const auto vorlage = d.File1->findItems(QStringLiteral("Musterangebot.wiv"), Qt::MatchExactly);
        ASSERT_EQ(vorlage.size(), 1);
        d.File1->setCurrentItem(vorlage.first());
        d.Command1->click();
    });
    f->Menue()->Aktion(&HauptfensterBefehle::Oeffnen)->trigger();
    takt.stop();
    qApp->removeEventFilter(&fenster);

    EXPECT_EQ(T::Wintergarten->Kun_Name, "Beispielmann");
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_GE(fenster.gezeigt, 1);
    EXPECT_GE(fenster.gemalt, 1);
    EXPECT_GE(takteWaehrendDesOeffnens, 2);
    EXPECT_EQ(ersteBilder, letzteBilder);
    EXPECT_FALSE(f->Fortschritt().Laeuft());
    const auto* fortschritt = f->findChild<frmFortschritt*>();
    ASSERT_TRUE(fortschritt);
    EXPECT_FALSE(fortschritt->isVisible());
}

} // namespace
