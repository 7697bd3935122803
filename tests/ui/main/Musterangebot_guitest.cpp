// The demo template with its offer opened in the running main window on copies of the program
// folder's databases, and the offer printed from the menu: its four windows are built into the
// front facades, the positions list shows them, and the preview's document lists each position
// priced with the totals, its first two pages drawn as the reference pictures. Pictures in the
// test's own folder: musterangebot_fenster.png (the main window), musterangebot_vorschau.png
// (the preview), Angebot.pdf (its document).
#include "Demovorlagen.h"
#include "HauptfensterTestumgebung.h"

#include "calculation/Angebotsausgabe.h"
#include "calculation/Angebotseinstellungen.h"
#include "calculation/Preiskalkulation.h"
#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/Positionsbearbeitung.h"
#include "windows/FeDiFunktionenFenster.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/player/O2CPlayer.h"
#include "platform/playerview/O2CPlayerView.h"
#include "platform/reportview/Berichtsfenster.h"
#include "platform/reportview/Druckvorschau.h"
#include "platform/reportview/Satzfortschritt.h"
#include "../../programm/Arbeitsangebotsstand.h"
#include "support/AnderesProgramm.h"
#include "support/Referenzbild.h"
#include "support/Fenstersystemeingabe.h"
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"
#include "programm/Angebotsbilder.h"
#include "programm/Arbeitsangebotsende.h"
#include "programm/Fortschrittstakt.h"
#include "templates/Serialisierung.h"
#include "templates/VorlagenAngebote.h"
#include "ui/common/frmFortschritt.h"
#include "ui/main/HauptMenue.h"
#include "ui/main/frmAssiVorschauPositionen.h"
#include "ui/main/frmAssiVorschau.h"
#include "ui/segment/SegmentPanel.h"
#include "ui/segment/frmFassadenelement.h"
#include "ui/templates/frmLaden.h"
#include "ui/calculation/frmAuswertung.h"
#include "ui/windowdialogs/frmEdit.h"
#include "ui/windowdialogs/frmZubehoer.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/FassadenFunktionen.h"
#include "model/ModellUmgebung.h"
#include "model/SegmentModelle.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QLineEdit>
#include <QTableView>
#include <QTextEdit>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <functional>
#include <map>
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

// The same, noting that the choice was asked for and doing there what the test asks; a result
// other than 0 ends the print there.
struct DemoLayoutMitHaken : DemoLayout {
    bool gewaehlt = false;
    std::function<int(QWidget*)> beiDerWahl;
    int Waehlen(QWidget* w, const QString& titel, QString& pfad) override
    {
        gewaehlt = true;
        if (const int r = beiDerWahl ? beiDerWahl(w) : 0) return r;
        return DemoLayout::Waehlen(w, titel, pfad);
    }
};

// Where in its work a print is.
enum class Druckabschnitt { Kalkulation, NachDerWahl, Ansichten, Satz };

bool ersteAnsichtGezeichnet();

// The figures a user reads of the demo offer: the amount of one window with its accessories, the
// positions' total and the net of the calculation (F8), and the offer's document as pdftotext
// gives it.
struct Angebotszahlen {
    double fenster = 0, positionen = 0;
    std::string netto, pdf;
};

std::string nettoZeile(const std::string& text)
{
    for (std::size_t p = text.find("netto"); p != std::string::npos; p = text.find("netto", p + 1)) {
        const std::size_t anfang = text.rfind('\n', p) + 1;
        const std::string zeile = text.substr(anfang, text.find('\n', p) - anfang);
        if (zeile.find("Summe") != std::string::npos) return zeile;
    }
    return {};
}

struct MusterangebotImHauptfenster : ::testing::Test, HauptfensterZustand {
    testsupport::TempDir ordner;
    std::unique_ptr<frmAssiVorschau> f;
    const fs::path laufzeit = testsupport::programmOrdner();

    // "Öffnen" with the demo offer chosen in the template browser.
    void musterangebotWaehlen()
    {
        testsupport::imModalenDialog<frmLaden>([](frmLaden& d) {
            const auto vorlage = d.File1->findItems(QStringLiteral("Musterangebot.wiv"), Qt::MatchExactly);
            ASSERT_EQ(vorlage.size(), 1);
            d.File1->setCurrentItem(vorlage.first());
            d.Command1->click();
        });
        f->Menue()->Aktion(&HauptfensterBefehle::Oeffnen)->trigger();
    }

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
    // Opens the demo template from the menu with "Weiter >>"; waehrend runs at each answer of
    // the window while the open's progress window shows (the delay set to nothing).
    void musterangebotOeffnen(const std::function<void()>& waehrend)
    {
        f->Fortschritt().Verzoegerung = {};
        f->Fortschritt().Abstand = {};
        QTimer takt;
        takt.setInterval(0);
        QObject::connect(&takt, &QTimer::timeout, [&] {
            if (f->Fortschritt().Sichtbar()) waehrend();
        });
        takt.start();
        musterangebotWaehlen();
    }
    // The demo offer open in the shown window, ready to print: its print folder set up, the
    // window answering at every step of long work, and the 3D view's frame drawn.
    void druckbereit()
    {
        ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
        druckordnerEinrichten();
        f->Fortschritt().Abstand = {};
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->Preview1->frameIsCurrent(); }, testsupport::Wartefrist));
    }
    // The offer printed from the menu; beiDerVorschau runs once the preview shows, which then closes.
    void druckenBisZurVorschau(const std::function<void()>& beiDerVorschau)
    {
        testsupport::imModalenDialog<platform::reportview::Druckvorschau>([beiDerVorschau](platform::reportview::Druckvorschau& v) {
            beiDerVorschau();
            v.close();
        });
        f->findChild<QAction*>("mnu_Angebotdrucken")->trigger();
    }
    // The figures a user reads of the demo offer open in the window, of its window position
    // `position`: as the positions list holds them, F8's net and the offer's PDF, saved as datei.
    Angebotszahlen angebotszahlen(std::int32_t position, const char* datei)
    {
        auto& auftrag = *FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
        Angebotszahlen z;
        z.fenster = auftrag.queryValue("SELECT GPinklZubehoer FROM " + Angebotstabellen::Positionen() + " WHERE ID = ?",
                                       {platform::db::Value(position)})
                        .toDouble();
        z.positionen = auftrag.queryValue("SELECT GP FROM Angebote WHERE ID = ?", {platform::db::Value(T::IDAngebot)}).toDouble();
        testsupport::imModalenDialog<frmAuswertung>([&](frmAuswertung& a) {
            z.netto = nettoZeile(a.Text1->toPlainText().toStdString());
            a.reject();
        });
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.get(), Qt::Key_F8);
        const QString pdf = testsupport::ablage(datei);
        druckenBisZurVorschau([&] {
            if (auto* v = qobject_cast<platform::reportview::Druckvorschau*>(QApplication::activeModalWidget())) v->pdfSpeichern(pdf);
        });
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(testsupport::Werkzeugfrist));
        z.pdf = QString::fromUtf8(p.readAllStandardOutput()).toStdString();
        std::cout << datei << ": Fenster " << Zahlen::FormatBetrag(z.fenster) << " €, Positionen "
                  << Zahlen::FormatBetrag(z.positionen) << " €, F8: " << z.netto << "\n";
        return z;
    }
    // The facade element of window position `position` marked, as a click on it marks it, on the
    // positions tab; false when no element holds it.
    bool elementMarkieren(std::int32_t position)
    {
        for (const auto& s : T::Wintergarten->Segmente)
            for (const auto& fa : s->Fassaden)
                for (const auto& e : fa->Fassadenelemente)
                    if (e->ID_Position == position) {
                        f->SSTab1->setCurrentIndex(0);
                        ModellUmgebung::Aktuell().MarkiertesFassadenelement = e;
                        FassadenUmgebung::Aktuell().MarkiereFassadenelement(20, *e->Fassade);
                        return true;
                    }
        return false;
    }
    // The print's folder without the files of a print before.
    void druckordnerLeeren()
    {
        for (const auto& b : Angebotsausgabe::Bilder) fs::remove(Angebotsausgabe::Bildpfad(b));
        fs::remove(Angebotsausgabe::KalkulationsDatei());
        ASSERT_FALSE(fs::exists(Angebotsausgabe::KalkulationsDatei()));
    }
    // The box "Gesamtbreite" of the first segment, marked, with the keyboard's focus in the active
    // main window, as where a user clicked into it.
    QLineEdit* gesamtbreiteImFokus()
    {
        T::Wintergarten->MarkiereSegment(T::Wintergarten->Segmente.Item(1));
        f->SSTab1->setCurrentIndex(1);
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        QLineEdit* box = f->Segmentpanel->Text(8); // Text8: "Gesamtbreite"
        box->setFocus();
        box->selectAll();
        EXPECT_TRUE(box->hasFocus());
        EXPECT_FALSE(box->text().isEmpty());
        return box;
    }
    // Whether the print is in the part of its work given (the layout chosen through wahl).
    bool imAbschnitt(Druckabschnitt abschnitt, const DemoLayoutMitHaken& wahl) const
    {
        const bool arbeitet = f->Fortschritt().Laeuft();
        switch (abschnitt) {
        case Druckabschnitt::Kalkulation: return !wahl.gewaehlt && arbeitet;
        case Druckabschnitt::NachDerWahl: return wahl.gewaehlt && arbeitet && !ersteAnsichtGezeichnet();
        case Druckabschnitt::Ansichten: return arbeitet && ersteAnsichtGezeichnet();
        case Druckabschnitt::Satz: return wahl.gewaehlt && !arbeitet && fs::exists(Angebotsausgabe::KalkulationsDatei());
        }
        return false;
    }
    // The offer printed from the menu. Once the preview has the focus and has handled all that
    // waited for it, whether it is still there; then it closes. Any other window that opened as the
    // print's (by its title; not the progress of the setting) is closed.
    struct Druckausgang {
        bool vorschauBlieb = false;
        std::vector<QString> andereFenster;
    };
    Druckausgang druckenBisZurVorschauUndBleiben()
    {
        Druckausgang ausgang;
        QTimer andere;
        QObject::connect(&andere, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || qobject_cast<platform::reportview::Druckvorschau*>(w) || qobject_cast<QProgressDialog*>(w)) return;
            ausgang.andereFenster.push_back(w->windowTitle());
            w->close();
        });
        andere.start(10);
        druckenBisZurVorschau([&] {
            auto* v = qobject_cast<platform::reportview::Druckvorschau*>(QApplication::activeModalWidget());
            if (!v) return;
            EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == v->windowHandle(); }, testsupport::Wartefrist));
            for (int i = 0; i < 10; ++i) QApplication::processEvents();
            ausgang.vorschauBlieb = v->isVisible() && QApplication::activeModalWidget() == v;
        });
        return ausgang;
    }
    // Another program holding the order database ("EXCLUSIVE" or "IMMEDIATE"), waited for not at
    // all by the program's own connections.
    std::unique_ptr<testsupport::AnderesProgrammHaelt> belegt(const std::string& art)
    {
        FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->setBusyTimeout(0);
        T::ConAuftragsdaten->setBusyTimeout(0);
        return std::make_unique<testsupport::AnderesProgrammHaelt>(T::PfadAuftragsdaten, art);
    }
    static std::int64_t angebotszahl()
    {
        return FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->queryValue("SELECT count(*) FROM Angebote").toInt();
    }
    static std::size_t fensterImModell()
    {
        std::size_t n = 0;
        for (const auto& s : T::Wintergarten->Segmente)
            for (const auto& fa : s->Fassaden)
                for (const auto& e : fa->Fassadenelemente) n += e->ID_Position != 0;
        return n;
    }
    // The one message shown says the database is in use, as the user reads it: no SQL, no error
    // number, no function of the program.
    void belegtGemeldet()
    {
        ASSERT_EQ(meldungen.size(), 1u) << testing::PrintToString(meldungen);
        EXPECT_NE(meldungen[0].find("Ein anderes Programm benutzt sie gerade."), std::string::npos) << meldungen[0];
        for (const char* intern : {"SQL", "Error Nr", "()", "from:"})
            EXPECT_EQ(meldungen[0].find(intern), std::string::npos) << meldungen[0];
    }
    // The order database made write-protected, as a file the user may only read; the program's
    // connections open it anew and so take it as read-only.
    void schreibgeschuetzt()
    {
        fs::permissions(T::PfadAuftragsdaten, fs::perms::owner_read, fs::perm_options::replace);
        verbindungenNeuOeffnen();
    }
    // The order database's disk with no room left, as far as the program's connections can tell:
    // the file may not grow by a page, and it has no free page left.
    static void datentraegerVoll()
    {
        for (const auto& con : {FeDiFunktionen::Verbindung(T::PfadAuftragsdaten), T::ConAuftragsdaten}) {
            con->execute("VACUUM");
            con->execute("PRAGMA max_page_count = " + std::to_string(con->queryValue("PRAGMA page_count").toInt()));
        }
    }
    void wiederBeschreibbar()
    {
        fs::permissions(T::PfadAuftragsdaten, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        verbindungenNeuOeffnen();
    }
    static void verbindungenNeuOeffnen()
    {
        FeDiFunktionen::VerbindungsCacheLeeren();
        T::ConAuftragsdaten = std::make_shared<platform::db::Connection>(T::PfadAuftragsdaten);
    }
    // The demo template opened and saved as ziel, every later save going there and replacing it
    // without a question; the saved file's offer holds the four windows.
    void gespeichertAls(const std::string& ziel)
    {
        ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
        auto& d = f->Dienste();
        d.SpeicherortWaehlen = [ziel](const std::string&) { return std::optional<std::string>(ziel); };
        d.JaNeinFrage = [](const std::string&, const std::string&) { return true; };
        ASSERT_TRUE(f->VorlageSichern());
        const auto kopf = Serialisierung::VorlagenKopfLesen(ziel);
        ASSERT_TRUE(kopf && kopf->ID_Angebot);
        ASSERT_EQ(FeDiFunktionen::PositionenDesAngebots(*kopf->ID_Angebot).size(), 4u);
    }
    static std::size_t fensterIn(const CSegment& s)
    {
        std::size_t n = 0;
        for (const auto& fa : s.Fassaden)
            for (const auto& e : fa->Fassadenelemente) n += e->ID_Position != 0;
        return n;
    }
    // The one message shown is a refusal: it says what was not done, has the error's icon and,
    // for a database held or write-protected, shows the database's German text alone.
    void abgewiesen(const std::string& was, const std::string& grund)
    {
        ASSERT_EQ(meldungen.size(), 1u) << testing::PrintToString(meldungen);
        ASSERT_EQ(arten.size(), 1u);
        EXPECT_EQ(arten[0], Meldung::Art::Fehler) << meldungen[0];
        for (const std::string& teil : {was, grund})
            EXPECT_NE(meldungen[0].find(teil), std::string::npos) << teil << "\n" << meldungen[0];
    }
    void ohneInterna()
    {
        for (const auto& m : meldungen)
            for (const char* intern : {"SQL", "Error Nr", "()", "from:", "Änderung wurde nicht gespeichert"})
                EXPECT_EQ(m.find(intern), std::string::npos) << intern << "\n" << m;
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
    ASSERT_TRUE(p.waitForFinished(testsupport::Werkzeugfrist));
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

// The demo's window "Dreh-Kipp links" in the running window, its sill's row as an earlier release
// shipped it (the catalogue's correction of 60 mm): in its accessory dialog the sill's field is
// given as the user gives it (a double click on the cell, "1", Return). The sill keeps its 1300 mm
// and 49,40 €, its "Ü-Korr" states its 360 mm past the frame, and the window's amount, the
// positions' total, F8's net and the offer's PDF read as before. Pictures: fensterbank_feld.png
// (the dialog after the edit), fensterbank_vorher.pdf, fensterbank_nachher.pdf.
TEST_F(MusterangebotImHauptfenster, EinFeldFuerDieFensterbankAendertKeinenBetrag)
{
    const auto kopf = Serialisierung::VorlagenKopfLesen((laufzeit / "Vorlagen/Musterangebot.wiv").string());
    ASSERT_TRUE(kopf && kopf->ID_Angebot);
    T::ConAuftragsdaten->execute("UPDATE An" + std::to_string(*kopf->ID_Angebot) +
                                 "Zubehoer SET UebernahmeKorrM1 = 60 WHERE Visualisierungsschluessel = 205");
    ASSERT_NO_FATAL_FAILURE(druckbereit());
    auto& auftrag = *FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    const auto position = std::int32_t(
        auftrag.queryValue("SELECT ID FROM " + Angebotstabellen::Positionen() + " WHERE BezeichnungZ1 = 'Dreh-Kipp links'").toInt());
    ASSERT_GT(position, 0);
    const auto bank = std::int32_t(auftrag
                                       .queryValue("SELECT ID FROM " + Angebotstabellen::Zubehoer() +
                                                       " WHERE Visualisierungsschluessel = 205 AND IDfenster = ?",
                                                   {platform::db::Value(std::to_string(position))})
                                       .toInt());
    ASSERT_GT(bank, 0);
    const auto zubehoer = [&](const char* spalte) {
        return auftrag.queryValue(std::string("SELECT ") + spalte + " FROM " + Angebotstabellen::Zubehoer() + " WHERE ID = ?",
                                  {platform::db::Value(bank)});
    };
    const auto zahlen = [&](const char* datei) { return angebotszahlen(position, datei); };
    const Angebotszahlen vorher = zahlen("fensterbank_vorher.pdf");
    EXPECT_EQ(vorher.positionen, 3091.84);
    EXPECT_NE(vorher.netto.find("20544,11"), std::string::npos) << vorher.netto;
    EXPECT_EQ(zubehoer("M1").toDouble(), 1300);
    EXPECT_EQ(zubehoer("GP").toDouble(), 49.40);

    // The window's element marked, as a click on it marks it; "Zubehör" opens its list.
    ASSERT_TRUE(elementMarkieren(position));
    bool gezeigt = false, bearbeitet = false;
    testsupport::imModalenDialog<frmZubehoer>([&](frmZubehoer& d) {
        gezeigt = true;
        Gitter& liste = Positionsbearbeitung::Aktuell().GridZubehoer;
        const int zeile = liste.ZeileMit("ID", bank);
        ASSERT_GT(zeile, 0);
        EXPECT_EQ(liste.Text(zeile, "UebernahmeKorrM1"), "360");
        QTableView& gitter = *d.GridZubehoer;
        const QModelIndex feld = gitter.model()->index(zeile - 1, liste.Spalte("Feld"));
        gitter.scrollTo(feld);
        testsupport::imModalenDialog<frmEdit>([&](frmEdit& e) {
            bearbeitet = true;
            e.Text1->selectAll();
            QTest::keyClicks(e.Text1, "1");
            QTest::keyClick(e.Text1, Qt::Key_Return);
        });
        // The cell chosen first (the list shows its row anew), then double-clicked.
        QTest::mouseClick(gitter.viewport(), Qt::LeftButton, {}, gitter.visualRect(feld).center());
        QApplication::processEvents();
        QTest::mouseDClick(gitter.viewport(), Qt::LeftButton, {}, gitter.visualRect(feld).center());
        QApplication::processEvents();
        EXPECT_EQ(liste.Text(zeile, "Feld"), "1");
        EXPECT_EQ(liste.Text(zeile, "M1"), "1300");
        EXPECT_EQ(liste.Text(zeile, "UebernahmeKorrM1"), "360");
        EXPECT_EQ(liste.Text(zeile, "GP"), "49,40");
        EXPECT_TRUE(d.grab().save(testsupport::ablage("fensterbank_feld.png")));
        d.CommandBack->click();
    });
    f->Positionen->Command39->click();
    ASSERT_TRUE(gezeigt);
    ASSERT_TRUE(bearbeitet);
    EXPECT_EQ(zubehoer("Feld").toText(), "1");
    EXPECT_EQ(zubehoer("M1").toDouble(), 1300);
    EXPECT_EQ(zubehoer("GP").toDouble(), 49.40);

    const Angebotszahlen nachher = zahlen("fensterbank_nachher.pdf");
    EXPECT_EQ(nachher.fenster, vorher.fenster);
    EXPECT_EQ(nachher.positionen, vorher.positionen);
    EXPECT_EQ(nachher.netto, vorher.netto);
    EXPECT_EQ(nachher.pdf, vorher.pdf);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// The demo catalogue's shutter (ZP-305, its width the frame's, 500 … 3000 mm) added to the demo's
// 940 mm "Dreh-Kipp links" in the running window. Five clicks on "--" of the width in the element's
// panel narrow the window to 440 mm: the shutter stops at 500 mm. Five on "++" widen it back: the
// shutter reads 940 mm and its price again, and the window's amount, the positions' total, F8's
// net and the offer's PDF read as before. PDFs: rollladen_940.pdf, rollladen_440.pdf,
// rollladen_zurueck.pdf.
TEST_F(MusterangebotImHauptfenster, EinGestoppterRollladenKommtMitSeinemFensterZurueck)
{
    ASSERT_NO_FATAL_FAILURE(druckbereit());
    auto& auftrag = *FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
    const auto position = std::int32_t(
        auftrag.queryValue("SELECT ID FROM " + Angebotstabellen::Positionen() + " WHERE BezeichnungZ1 = 'Dreh-Kipp links'").toInt());
    ASSERT_GT(position, 0);
    ASSERT_TRUE(elementMarkieren(position));
    auto& pb = Positionsbearbeitung::Aktuell();
    pb.GridPositionen.SetRow(pb.GridPositionen.ZeileMit("ID", position));
    FeDiFunktionen::FensterAufbauen(position);
    auto katalog = FeDiFunktionen::Verbindung(T::PfadZubehoer)
                       ->query("SELECT * FROM G_Zubehoer WHERE ID = 305 AND Herstellerkennung = 'NORDHOLZ'");
    ASSERT_TRUE(pb.ZubehoerHinzufuegen(katalog, false, "NORDHOLZ"));
    const std::int32_t panzer = pb.LetzteZubehoerID;
    const auto zeile = [&] {
        auto rs = auftrag.query("SELECT M1, GP FROM " + Angebotstabellen::Zubehoer() + " WHERE ID = ?", {platform::db::Value(panzer)});
        const auto breite = auftrag.queryValue("SELECT AussenmassRahmenBreite FROM " + Angebotstabellen::Positionen() + " WHERE ID = ?",
                                               {platform::db::Value(position)});
        std::cout << "Fenster " << breite.toDouble() << " mm, Rollladenpanzer " << rs.value(0).toDouble() << " mm, "
                  << Zahlen::FormatBetrag(rs.value(1).toDouble()) << " €\n";
        return std::pair{rs.value(0).toDouble(), rs.value(1).toDouble()};
    };
    // Five clicks on a width button of the element's panel, opened as "Funktionen" opens it.
    const auto fuenfmal = [&](QPushButton* frmFassadenelement::*knopf) {
        testsupport::imModalenDialog<frmFassadenelement>([&](frmFassadenelement& d) {
            for (int i = 0; i < 5; ++i) (d.*knopf)->click();
            d.Command1->click();
        });
        ASSERT_TRUE(frmFassadenelement::Zeigen(f.get()));
    };
    const auto zeilenMit = [](const std::string& text, const char* was) {
        std::string zeilen;
        for (std::size_t p = text.find(was); p != std::string::npos; p = text.find(was, p + 1)) {
            const std::size_t anfang = text.rfind('\n', p) + 1;
            zeilen += text.substr(anfang, text.find('\n', p) - anfang) + "\n";
        }
        return zeilen;
    };

    const auto anfang = zeile();
    EXPECT_EQ(anfang.first, 940);
    const Angebotszahlen vorher = angebotszahlen(position, "rollladen_940.pdf");
    std::cout << zeilenMit(vorher.pdf, "Anschlag links");

    fuenfmal(&frmFassadenelement::Command6);
    EXPECT_EQ(zeile().first, 500) << "stopped by its lower bound";
    const Angebotszahlen schmal = angebotszahlen(position, "rollladen_440.pdf");
    std::cout << zeilenMit(schmal.pdf, "Anschlag links");

    fuenfmal(&frmFassadenelement::Command7);
    EXPECT_EQ(zeile(), anfang);
    const Angebotszahlen zurueck = angebotszahlen(position, "rollladen_zurueck.pdf");
    std::cout << zeilenMit(zurueck.pdf, "Anschlag links");
    EXPECT_EQ(zurueck.fenster, vorher.fenster);
    EXPECT_EQ(zurueck.positionen, vorher.positionen);
    EXPECT_EQ(zurueck.netto, vorher.netto);
    EXPECT_EQ(zurueck.pdf, vorher.pdf);
}

// The demo opened from the command line after its window price table became 10 € dearer in
// every cell: the open prices the windows from the table as it now is, and says so once, naming
// the positions whose amounts changed and the positions' sum before and after.
TEST_F(MusterangebotImHauptfenster, GeaenderteBetraegeWerdenNachDemOeffnenGenannt)
{
    {
        std::string spalten;
        for (int b = 500; b <= 6000; b += 250)
            spalten += (spalten.empty() ? "\"" : ", \"") + std::to_string(b) + "\" = \"" + std::to_string(b) + "\" + 10";
        platform::db::Connection(T::PfadUnterbau).execute("UPDATE P_Preise1 SET " + spalten);
    }
    f = gestartetesHauptfenster();
    f->Form_Load(frmAssiVorschau::Kommandozeile({"talvenor", QString::fromStdString((laufzeit / "Vorlagen/Musterangebot.wiv").string())}));
    ASSERT_EQ(meldungen.size(), 1u);
    const std::string& hinweis = meldungen.front();
    EXPECT_EQ(hinweis.rfind("Beim Öffnen wurden die Fenster neu aufgebaut", 0), 0u) << hinweis;
    EXPECT_NE(hinweis.find("Pos. 01 „Dreh-Kipp-Fenster, Anschlag links“: 726,40 € → "), std::string::npos) << hinweis;
    const double summe =
        FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->queryValue("SELECT GP FROM Angebote WHERE ID = ?", {platform::db::Value(T::IDAngebot)}).toDouble();
    EXPECT_GT(summe, 3091.84);
    EXPECT_NE(hinweis.find("Summe der Positionen: 3.091,84 € → " + Zahlen::FormatBetrag(summe) + " €"), std::string::npos) << hinweis;
    std::cout << hinweis << "\n";
}

namespace {

// The main window's 3D view as it shows on the screen (the root window's pixels, the X server's
// own), the parts a window in front covers left out (black).
QImage ansichtAmBildschirm(const O2CPlayerView& ansicht, const QWidget* davor = nullptr)
{
    const QRect bereich(ansicht.mapToGlobal(QPoint(0, 0)), ansicht.size());
    QImage bild = ansicht.screen()->grabWindow(0, bereich.x(), bereich.y(), bereich.width(), bereich.height()).toImage().convertToFormat(QImage::Format_RGB32);
    if (davor) {
        QPainter maler(&bild);
        maler.fillRect(davor->frameGeometry().translated(-bereich.topLeft()), Qt::black);
    }
    return bild;
}

// Pixels of two pictures of the same size that differ by more than a little, as a share of all.
double abweichend(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull()) return 1;
    qint64 anders = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            anders += std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 || std::abs(qBlue(p) - qBlue(q)) > 24;
        }
    return double(anders) / (double(a.width()) * a.height());
}

} // namespace

// Behind the offer's preview, moved aside so that most of the view shows, the 3D view shows the
// conservatory as before the print: its last frame, not an empty area, and not one of the
// print's own views.
TEST_F(MusterangebotImHauptfenster, HinterDerVorschauZeigtDieAnsichtIhrLetztesBild)
{
    ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
    druckordnerEinrichten();
    O2CPlayerView& ansicht = *f->Preview1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ansicht.frameIsCurrent(); }, testsupport::Wartefrist));
    QImage vorher;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        vorher = ansichtAmBildschirm(ansicht);
        return vorher.size() == ansicht.size() && vorher.pixel(vorher.width() / 2, vorher.height() / 2) != vorher.pixel(2, 2);
    }, testsupport::Wartefrist)) << "the conservatory shows before the print";

    QImage dahinter;
    double anteil = 1;
    testsupport::imModalenDialog<platform::reportview::Druckvorschau>([&](platform::reportview::Druckvorschau& v) {
        const QRect frei = ansicht.screen()->availableGeometry();
        v.setGeometry(QRect(frei.bottomRight() - QPoint(360, 260), QSize(320, 220)));
        // Waits for the exposed part to be painted; what it shows is checked below.
        [[maybe_unused]] const bool gleich = QTest::qWaitFor([&] {
            dahinter = ansichtAmBildschirm(ansicht, &v);
            QImage vergleich = vorher;
            QPainter(&vergleich).fillRect(v.frameGeometry().translated(-ansicht.mapToGlobal(QPoint(0, 0))), Qt::black);
            anteil = abweichend(vergleich, dahinter);
            return anteil < 0.02;
        }, testsupport::Wartefrist);
        v.close();
    });
    f->findChild<QAction*>("mnu_Angebotdrucken")->trigger();
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    dahinter.save(testsupport::ablage("ansicht_hinter_der_vorschau.png"));
    EXPECT_LT(anteil, 0.02) << "the view behind the preview differs from its frame before the print in "
                            << anteil * 100 << " % of its pixels";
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

// The views, the calculation's file and the setting are one wait for the user: once the print has
// run past the delay (the views' progress showed), the setting's progress follows at once, not
// after a delay of its own. The views here last until the setting's delay, set long, has passed;
// the setting of the demo offer alone takes a fraction of it.
TEST_F(MusterangebotImHauptfenster, DerSatzZeigtSeinenFortschrittNachDenAnsichtenSofort)
{
    ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
    druckordnerEinrichten();
    f->Fortschritt().Verzoegerung = {};
    f->Fortschritt().Abstand = {};
    const std::chrono::milliseconds verzoegerung{3000};
    platform::reportview::Satzfortschritt::verzoegerungSetzen(verzoegerung);
    // The wait for the print begins once the layout is chosen; the calculation's progress before
    // it is its own.
    const auto wahl = std::make_shared<DemoLayoutMitHaken>();
    platform::reportview::Layoutwahl::Setzen(wahl);
    QElapsedTimer seitDemBefehl;
    bool satzfortschritt = false;
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (!wahl->gewaehlt) return;
        if (!seitDemBefehl.isValid()) seitDemBefehl.start();
        while (f->Fortschritt().Sichtbar() && seitDemBefehl.elapsed() < verzoegerung.count()) QThread::msleep(5);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible() && d->windowTitle() == "Angebotsausgabe")
                satzfortschritt = true;
    });
    takt.start();
    testsupport::imModalenDialog<platform::reportview::Druckvorschau>([](platform::reportview::Druckvorschau& v) { v.close(); });
    f->findChild<QAction*>("mnu_Angebotdrucken")->trigger();
    takt.stop();
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_TRUE(seitDemBefehl.isValid()) << "the views answered";
    EXPECT_GE(seitDemBefehl.elapsed(), verzoegerung.count());
    EXPECT_TRUE(satzfortschritt) << "the setting's progress after the views'";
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
    musterangebotWaehlen();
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

// Long work takes no command that was not given to it: a click on the toolbar's "Neu" and the
// keys Strg+N, given while the open's progress window shows, are dropped, neither run in the
// middle of the open nor once it is done: the opened template stays on screen.
TEST_F(MusterangebotImHauptfenster, EinKlickUndEineTasteWaehrendDesOeffnensLaufenNicht)
{
    f = gestartetesHauptfenster();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QWidget* neu = f->Menue()->Werkzeugleiste()->widgetForAction(f->Menue()->Aktion(&HauptfensterBefehle::Neu));
    ASSERT_TRUE(neu);
    const auto klick = [neu] {
        QTest::mouseClick(neu, Qt::LeftButton);
        // The same once more through the queue, as input that arrives while a step runs.
        const QPoint mitte = neu->rect().center();
        for (const QEvent::Type typ : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(neu, new QMouseEvent(typ, mitte, neu->mapToGlobal(mitte), Qt::LeftButton,
                                                             typ == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                             Qt::NoModifier));
    };
    const auto taste = [this] { QTest::keyClick(f.get(), Qt::Key_N, Qt::ControlModifier); };
    for (const auto& [name, eingabe] : {std::pair{"Klick", std::function<void()>(klick)}, std::pair{"Taste", std::function<void()>(taste)}}) {
        SCOPED_TRACE(name);
        bool gegeben = false;
        musterangebotOeffnen([&] {
            if (gegeben) return;
            gegeben = true;
            eingabe();
        });
        ASSERT_TRUE(gegeben);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(T::VorlageDateiname, "Musterangebot.wiv");
        EXPECT_EQ(T::Wintergarten->Kun_Name, "Beispielmann");
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
        // Without long work the same input acts: a fresh conservatory.
        eingabe();
        QCoreApplication::processEvents();
        EXPECT_EQ(T::VorlageDateiname, "");
        EXPECT_EQ(T::Wintergarten->Segmente.Count(), 1);
    }
}

// An open ended with Abbrechen, or with Escape, puts back the conservatory it replaced: the same
// model with its segments built in the view, its offer with its data (the opened template's copy
// gone from the order database), its name, caption and save question, its camera (the template's
// was loaded before the rebuild, which keeps the view's) and the view's background colour (which a
// template of a colour of its own changes; here the open's first step does).
TEST_F(MusterangebotImHauptfenster, AbbrechenDesOeffnensLaesstDenWintergartenWieErWar)
{
    f = gestartetesHauptfenster();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    const auto hatTabellen = [](std::int32_t id) {
        return T::ConAuftragsdaten->hasTable(Angebotstabellen::Praefix(id) + "Positionen");
    };
    T::Wintergarten->SegmentHinzufuegen("rechts", "1. Grundmodell");
    f->PreviewNeuAufbauen();
    f->ModellGeaendert();
    const auto* vorher = T::Wintergarten.get();
    const std::int32_t angebot = T::IDAngebot;
    const QString titel = f->windowTitle();
    ASSERT_GT(angebot, 0);
    ASSERT_TRUE(hatTabellen(angebot));
    using Kamera = std::array<float, 7>;
    const auto kamera = [&] {
        Kamera k{};
        bool par = false;
        f->Player().GetCamera(k[0], k[1], k[2], k[3], k[4], k[5], k[6], par);
        return k;
    };
    f->Player().SetCamera(1500, 900, 1200, 9000, -7000, 4000, 0.6f, false);
    T::Wintergarten->BlickwinkelSpeichern();
    const Kamera vorherKamera = kamera();
    const std::int32_t farbe = 0x2a4d6e;
    f->Player().BackColor(farbe);

    enum class Wie { Knopf, Escape };
    for (const Wie wie : {Wie::Knopf, Wie::Escape}) {
        SCOPED_TRACE(wie == Wie::Knopf ? "Abbrechen" : "Escape");
        std::int32_t geoeffnetesAngebot = 0;
        musterangebotOeffnen([&] {
            auto* fortschritt = f->findChild<frmFortschritt*>();
            if (geoeffnetesAngebot || !fortschritt || !fortschritt->cmdAbbrechen->isVisible()) return;
            geoeffnetesAngebot = T::IDAngebot;
            EXPECT_NE(kamera(), vorherKamera) << "the template's camera";
            f->Player().BackColor(0x00ff00);
            if (wie == Wie::Knopf) QTest::mouseClick(fortschritt->cmdAbbrechen, Qt::LeftButton);
            else QTest::keyClick(f.get(), Qt::Key_Escape);
        });
        ASSERT_GT(geoeffnetesAngebot, 0) << "the open offers Abbrechen";
        EXPECT_NE(geoeffnetesAngebot, angebot);
        EXPECT_EQ(T::Wintergarten.get(), vorher);
        ASSERT_EQ(T::Wintergarten->Segmente.Count(), 2);
        for (const auto& segment : T::Wintergarten->Segmente) EXPECT_GT(segment->Einzelteile.Count(), 0);
        EXPECT_EQ(T::IDAngebot, angebot);
        EXPECT_EQ(T::Wintergarten->ID_Angebot, angebot);
        EXPECT_TRUE(hatTabellen(angebot));
        EXPECT_FALSE(hatTabellen(geoeffnetesAngebot));
        EXPECT_EQ(T::VorlageDateiname, "");
        EXPECT_EQ(f->windowTitle(), titel);
        EXPECT_FALSE(f->SpeichernNichtNachfragen());
        EXPECT_EQ(kamera(), vorherKamera);
        EXPECT_EQ(f->Player().BackColor(), farbe);
        EXPECT_FALSE(f->Fortschritt().Laeuft());
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    }
}

// Opened while another program holds the order database, the demo template is refused whole: an
// offer that could not be read is no missing one. The conservatory, its offer, name and caption
// stay, the user is told the database is in use, the template's offer keeps its windows and a
// save then deletes no offer; once the database is free the same open brings the template whole.
TEST_F(MusterangebotImHauptfenster, OeffnenBeiBelegterDatenbankAendertNichts)
{
    const std::string ziel = (ordner / "Eigener.wiv").string();
    f = gestartetesHauptfenster([&](HauptfensterDienste& d) {
        d.SpeicherortWaehlen = [ziel](const std::string&) { return std::optional<std::string>(ziel); };
    });
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    const auto kopf = Serialisierung::VorlagenKopfLesen((laufzeit / "Vorlagen/Musterangebot.wiv").string());
    ASSERT_TRUE(kopf && kopf->ID_Angebot);
    const std::int32_t muster = *kopf->ID_Angebot;
    ASSERT_EQ(FeDiFunktionen::PositionenDesAngebots(muster).size(), 4u);
    const auto* vorher = T::Wintergarten.get();
    const std::int32_t angebot = T::IDAngebot;
    const QString titel = f->windowTitle();
    const auto angebote = angebotszahl();
    {
        const auto haelt = belegt("EXCLUSIVE");
        // The browser keeps showing after a refused open, as after any; it is closed then.
        testsupport::imModalenDialog<frmLaden>([](frmLaden& d) {
            const auto vorlage = d.File1->findItems(QStringLiteral("Musterangebot.wiv"), Qt::MatchExactly);
            ASSERT_EQ(vorlage.size(), 1);
            d.File1->setCurrentItem(vorlage.first());
            d.Command1->click();
            if (d.isVisible()) d.reject();
        });
        f->Menue()->Aktion(&HauptfensterBefehle::Oeffnen)->trigger();
    }
    belegtGemeldet();
    EXPECT_EQ(T::Wintergarten.get(), vorher);
    EXPECT_EQ(fensterImModell(), 0u);
    EXPECT_EQ(T::IDAngebot, angebot);
    EXPECT_EQ(T::Wintergarten->ID_Angebot, angebot);
    EXPECT_EQ(T::VorlageDateiname, "");
    EXPECT_EQ(f->windowTitle(), titel);
    EXPECT_EQ(angebotszahl(), angebote);
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(muster).size(), 4u);

    EXPECT_TRUE(f->VorlageSichern());
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(muster).size(), 4u) << "a save deletes no offer";
    musterangebotWaehlen();
    EXPECT_EQ(T::VorlageDateiname, "Musterangebot.wiv");
    EXPECT_EQ(fensterImModell(), 4u);
}

// "Neu" while another program holds the order database gets no offer and is refused whole, which
// the user reads: the template stays with its windows, its offer and its name; once the database
// is free it is done whole, and the offer worked on before goes.
TEST_F(MusterangebotImHauptfenster, NeuBeiBelegterDatenbankAendertNichts)
{
    ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
    const std::int32_t angebot = T::IDAngebot;
    const QString titel = f->windowTitle();
    const auto angebote = angebotszahl();
    ASSERT_EQ(fensterImModell(), 4u);
    {
        const auto haelt = belegt("EXCLUSIVE");
        f->Menue()->Aktion(&HauptfensterBefehle::Neu)->trigger();
    }
    belegtGemeldet();
    EXPECT_EQ(meldungen[0].rfind("„Neu“ wurde nicht ausgeführt; Wintergarten und Angebot bleiben, wie sie waren.", 0), 0u)
        << meldungen[0];
    EXPECT_EQ(arten[0], Meldung::Art::Fehler);
    EXPECT_EQ(fensterImModell(), 4u);
    EXPECT_EQ(T::IDAngebot, angebot);
    EXPECT_EQ(T::Wintergarten->ID_Angebot, angebot);
    EXPECT_EQ(T::VorlageDateiname, "Musterangebot.wiv");
    EXPECT_EQ(f->windowTitle(), titel);
    EXPECT_EQ(angebotszahl(), angebote);
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(angebot).size(), 4u);

    meldungen.clear();
    f->Menue()->Aktion(&HauptfensterBefehle::Neu)->trigger();
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(fensterImModell(), 0u);
    EXPECT_NE(T::IDAngebot, angebot);
    EXPECT_EQ(T::Wintergarten->ID_Angebot, T::IDAngebot);
    EXPECT_FALSE(arbeitsangebotsstand::angebotDa(angebot));
    EXPECT_EQ(angebotszahl(), angebote);
}

// A start whose working offer the order database cannot take (another program holds it, or the
// file may not be written) tells the user what happened and how to go on once the database is
// free, in German and without SQL: no window can be set until then.
TEST_F(MusterangebotImHauptfenster, EinStartOhneNeuesAngebotSagtWasZuTunIst)
{
    for (const std::string fall : {"belegt", "schreibgeschützt"}) {
        SCOPED_TRACE(fall);
        std::unique_ptr<testsupport::AnderesProgrammHaelt> haelt;
        if (fall == "belegt") {
            haelt = belegt("EXCLUSIVE");
        } else {
            fs::permissions(T::PfadAuftragsdaten, fs::perms::owner_read, fs::perm_options::replace);
            T::ConAuftragsdaten.reset();
            FeDiFunktionen::VerbindungsCacheLeeren();
        }
        meldungen.clear();
        T::IDAngebot = 0;
        f = gestartetesHauptfenster(); // its start makes the working offer
        haelt.reset();
        fs::permissions(T::PfadAuftragsdaten, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        FeDiFunktionen::VerbindungsCacheLeeren();
        EXPECT_EQ(T::IDAngebot, 0);
        ASSERT_EQ(meldungen.size(), 1u) << testing::PrintToString(meldungen);
        const std::string& text = meldungen[0];
        const std::string was = fall == "belegt" ? "von einem anderen Programm benutzt" : "ist schreibgeschützt";
        for (const std::string& teil : {was, std::string("„Datei“ → „Neu“"), std::string("starten Sie Talvenor erneut")})
            EXPECT_NE(text.find(teil), std::string::npos) << teil << "\n" << text;
        for (const char* intern : {"SQL", "Error Nr", "()", "Änderung wurde nicht gespeichert"})
            EXPECT_EQ(text.find(intern), std::string::npos) << intern << "\n" << text;
    }
}

// On a disk with no room left "Neu" is refused whole: the conservatory, its windows, its offer and
// the window's title stay, no table or row is left of the new offer, and the one message says in
// German that "Neu" was not done because the disk is full, without SQL, error numbers or
// functions. A start on that disk says it made no offer, why, and how to go on; a window set in
// then is refused with that reason. Before, "Neu" wrote the new offer's header but not its
// positions table, took it for the current offer, and every window set in was refused with a
// table "nicht enthalten oder im falschen Format".
TEST_F(MusterangebotImHauptfenster, EinVollerDatentraegerWeistNeuUndDasStartangebotGanzAb)
{
    ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
    const std::int32_t angebot = T::IDAngebot;
    const QString titel = f->windowTitle();
    ASSERT_EQ(fensterImModell(), 4u);
    datentraegerVoll();
    const auto angebote = angebotszahl();
    const auto tabellen = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->tableNames();
    const std::string grund = "Auf dem Datenträger ist kein Platz mehr für die Datenbank 'Auftragsdaten.mdb'";

    meldungenLeeren();
    f->Menue()->Aktion(&HauptfensterBefehle::Neu)->trigger();
    abgewiesen("„Neu“ wurde nicht ausgeführt; Wintergarten und Angebot bleiben, wie sie waren.", grund);
    ohneInterna();
    EXPECT_EQ(T::IDAngebot, angebot);
    EXPECT_EQ(T::Wintergarten->ID_Angebot, angebot);
    EXPECT_EQ(fensterImModell(), 4u);
    EXPECT_EQ(T::VorlageDateiname, "Musterangebot.wiv");
    EXPECT_EQ(f->windowTitle(), titel);
    EXPECT_EQ(angebotszahl(), angebote);
    EXPECT_EQ(FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->tableNames(), tabellen);
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(angebot).size(), 4u);

    f.reset();
    meldungenLeeren();
    T::IDAngebot = 0;
    f = gestartetesHauptfenster();
    EXPECT_EQ(T::IDAngebot, 0);
    ASSERT_EQ(meldungen.size(), 1u) << testing::PrintToString(meldungen);
    for (const std::string& teil : {std::string("Es wurde kein neues Angebot angelegt: ") + grund,
                                    std::string("„Datei“ → „Neu“"), std::string("starten Sie Talvenor erneut")})
        EXPECT_NE(meldungen[0].find(teil), std::string::npos) << teil << "\n" << meldungen[0];
    ohneInterna();
    EXPECT_EQ(T::OhneAngebotGrund.rfind(grund, 0), 0u) << "a window set in names it: " << T::OhneAngebotGrund;
    EXPECT_EQ(angebotszahl(), angebote);
    EXPECT_EQ(FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)->tableNames(), tabellen);
}

// Replacing a template through "Speichern unter" is whole or nothing while another program holds
// the order database: held until the replaced template's offer has been asked for, the save is
// refused with the file and that offer as they were (replaced, the file would have left the offer
// behind); taken right after the file is written, the save stands and the user is told that the
// replaced template's offer stays in the database.
TEST_F(MusterangebotImHauptfenster, SpeichernUeberEineVorlageBeiBelegterDatenbankIstGanzOderNichts)
{
    const std::string ziel = (ordner / "Garten.wiv").string();
    ASSERT_NO_FATAL_FAILURE(gespeichertAls(ziel));
    auto& d = f->Dienste();
    const auto angebotDerDatei = [&] { return Serialisierung::VorlagenKopfLesen(ziel)->ID_Angebot.value_or(0); };
    const std::int32_t ersetztes = angebotDerDatei();
    const std::string bytes = testsupport::readFile(ziel);
    const auto angebote = angebotszahl();

    std::unique_ptr<testsupport::AnderesProgrammHaelt> haelt = belegt("EXCLUSIVE");
    const auto angebotsId = d.VorlageAngebotsId;
    d.VorlageAngebotsId = [&](const std::string& pfad, const std::string& gesagt) {
        const struct Danach {
            std::unique_ptr<testsupport::AnderesProgrammHaelt>& h;
            ~Danach() { h.reset(); }
        } danach{haelt};
        return angebotsId(pfad, gesagt);
    };
    meldungen.clear();
    EXPECT_FALSE(f->VorlageSichern());
    belegtGemeldet();
    EXPECT_TRUE(testsupport::readFile(ziel) == bytes) << "the file as it was";
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(ersetztes).size(), 4u);
    EXPECT_EQ(angebotszahl(), angebote);

    d.VorlageAngebotsId = angebotsId;
    const auto speichern = d.VorlageSpeichern;
    d.VorlageSpeichern = [&](const std::string& pfad, platform::ReadOnlyTarget schreibgeschuetzt) {
        const bool geschrieben = speichern(pfad, schreibgeschuetzt);
        haelt = belegt("EXCLUSIVE");
        return geschrieben;
    };
    meldungen.clear();
    EXPECT_TRUE(f->VorlageSichern());
    haelt.reset();
    EXPECT_NE(angebotDerDatei(), ersetztes);
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(angebotDerDatei()).size(), 4u);
    EXPECT_TRUE(arbeitsangebotsstand::angebotDa(ersetztes));
    ASSERT_EQ(meldungen.size(), 2u) << testing::PrintToString(meldungen);
    EXPECT_EQ(meldungen[0].rfind("Das Angebot der ersetzten Vorlage konnte nicht gelöscht werden und bleibt in der "
                                 "Auftragsdatenbank:\nDie Datenbank '",
                                 0),
              0u)
        << meldungen[0];
    EXPECT_EQ(meldungen[1], "Wintergarten wurde gespeichert.");

    // The offer no file names now goes at the next start after this program, the new file's stays
    // (its note, which could not go either, with it).
    EXPECT_EQ(arbeitsangebotsstand::vermerkte(), (std::set<std::int32_t>{ersetztes, angebotDerDatei()}));
    arbeitsangebotsstand::vermerkeBeendet();
    Arbeitsangebotsende::AbgeloesteLoeschen();
    EXPECT_FALSE(arbeitsangebotsstand::angebotDa(ersetztes));
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(angebotDerDatei()).size(), 4u);
    EXPECT_TRUE(arbeitsangebotsstand::vermerkte().empty());
}

// A replace whose write fails after the copy of the offer was recorded as the new file's (its
// folder gone), with another program taking the order database then, so that the copy cannot be
// deleted: the file and its offer stay as they were, and the copy, which no file names, goes at
// the next start after this program. Before, it stayed in the database for good.
TEST_F(MusterangebotImHauptfenster, EinGescheitertesErsetzenLaesstKeinAngebotOhneVorlage)
{
    const std::string ziel = (ordner / "Garten.wiv").string();
    ASSERT_NO_FATAL_FAILURE(gespeichertAls(ziel));
    auto& d = f->Dienste();
    const std::int32_t ersetztes = Serialisierung::VorlagenKopfLesen(ziel)->ID_Angebot.value_or(0);
    const std::string bytes = testsupport::readFile(ziel);
    const auto angebote = angebotszahl();
    std::unique_ptr<testsupport::AnderesProgrammHaelt> haelt;
    const auto speichern = d.VorlageSpeichern;
    d.VorlageSpeichern = [&](const std::string&, platform::ReadOnlyTarget schreibgeschuetzt) {
        // Taken as the failed write returns, which it does by raising its reason.
        const struct Danach {
            std::function<void()> nehmen;
            ~Danach() { nehmen(); }
        } danach{[&] { haelt = belegt("EXCLUSIVE"); }};
        return speichern((ordner / "weg" / "Garten.wiv").string(), schreibgeschuetzt);
    };
    meldungenLeeren();
    EXPECT_FALSE(f->VorlageSichern());
    haelt.reset();
    d.VorlageSpeichern = speichern;
    EXPECT_TRUE(testsupport::readFile(ziel) == bytes) << "the file as it was";
    ASSERT_EQ(angebotszahl(), angebote + 1) << "the copy the failed save could not delete";

    arbeitsangebotsstand::vermerkeBeendet();
    Arbeitsangebotsende::AbgeloesteLoeschen();
    EXPECT_EQ(angebotszahl(), angebote);
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(ersetztes).size(), 4u);
    EXPECT_TRUE(arbeitsangebotsstand::vermerkte().empty());
}

// "Speichern unter" over a template whose copy lies on a share that is away (here a link whose
// target is away) keeps the old file's offer and its question says why and what to do, before
// „Ja" and not again after it; the offer is noted for
// the file, so that once this program has ended a later start deletes it where no template names
// it then (the copy gone meanwhile). Before, nothing noted it: deleted with the copy later, the
// offer stayed in the database for good.
TEST_F(MusterangebotImHauptfenster, EinFuerEinNetzlaufwerkBehaltenesAngebotIstVorgemerkt)
{
    const std::string ziel = (ordner / "Garten.wiv").string();
    ASSERT_NO_FATAL_FAILURE(gespeichertAls(ziel));
    const std::int32_t ersetztes = Serialisierung::VorlagenKopfLesen(ziel)->ID_Angebot.value_or(0);
    fs::create_symlink(ordner / "Netzablage" / "Garten.wiv", ordner / "Kopie.wiv");
    std::vector<std::string> fragen;
    f->Dienste().JaNeinFrage = [&](const std::string& frage, const std::string&) {
        fragen.push_back(frage);
        return true;
    };
    meldungenLeeren();
    ASSERT_TRUE(f->VorlageSichern());
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0], "Die Vorlage 'Garten.wiv' und ihre Vorschau 'Garten.aco' existieren bereits. Überschreiben?\n\n"
                         "Das Angebot der bisherigen Vorlage bleibt mit seinen Fenstern in der Auftragsdatenbank, "
                         "denn \"Kopie.wiv\" kann nicht gelesen werden, und dort kann eine Vorlage liegen, die es "
                         "nennt. Es wird vorgemerkt: machen Sie den Ort wieder lesbar (das Netzlaufwerk einhängen, "
                         "das Ziel der Verknüpfung wiederherstellen oder das Leserecht geben), dann löscht ein "
                         "späterer Programmstart das Angebot, wenn keine Vorlage es mehr nennt.");
    // Said before „Ja", it is not said again after it.
    ASSERT_EQ(meldungen.size(), 1u) << testing::PrintToString(meldungen);
    EXPECT_EQ(meldungen[0], "Wintergarten wurde gespeichert.");
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(ersetztes).size(), 4u);

    arbeitsangebotsstand::vermerkeBeendet();
    Arbeitsangebotsende::AbgeloesteLoeschen();
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(ersetztes).size(), 4u) << "the copy may still name it";
    fs::remove(ordner / "Kopie.wiv");
    Arbeitsangebotsende::AbgeloesteLoeschen();
    EXPECT_TRUE(FeDiFunktionen::PositionenDesAngebots(ersetztes).empty()) << "named by no template";
    EXPECT_TRUE(arbeitsangebotsstand::vermerkte().empty());
}

// Replacing a template through "Speichern unter" is refused for any error of the order database,
// not only a lock: where the database fails after the replace's first read (a disk that fails as
// the old file's offer is asked for), which offer the old file opens with cannot be told, and the
// save leaves the file and its offer as they were, as the browser's delete does. Before, the
// failed question counted as "no offer", the file was replaced and its offer was left with no
// file naming it.
TEST_F(MusterangebotImHauptfenster, SpeichernUeberEineVorlageBeiEinemDatenbankfehlerAendertNichts)
{
    const std::string ziel = (ordner / "Garten.wiv").string();
    ASSERT_NO_FATAL_FAILURE(gespeichertAls(ziel));
    const std::int32_t ersetztes = Serialisierung::VorlagenKopfLesen(ziel)->ID_Angebot.value_or(0);
    const std::string bytes = testsupport::readFile(ziel);
    const auto angebote = angebotszahl();

    // Whether an offer is a template's is asked of the database once the replace's read has begun.
    struct LesenScheitert : AngebotsVorlagen {
        bool GehoertZurVorlage(std::int32_t, const std::string&) override
        {
            throw TalvError(TalvErrorNr::Datenbank, "Datenbankfehler in '" + T::PfadAuftragsdaten + "': disk I/O error", "Session");
        }
    };
    VorlagenAngebote::Setzen(std::make_shared<LesenScheitert>());
    meldungenLeeren();
    EXPECT_FALSE(f->VorlageSichern());
    VorlagenAngebote::Setzen(std::make_shared<AngebotsVorlagen>());
    abgewiesen("konnte nicht im Ordner", "lässt sich nicht nachsehen");
    EXPECT_NE(meldungen[0].find("disk I/O error"), std::string::npos) << meldungen[0];
    EXPECT_TRUE(testsupport::readFile(ziel) == bytes) << "the file as it was";
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(ersetztes).size(), 4u);
    EXPECT_EQ(angebotszahl(), angebote);
}

// A save checks what the open of the file it writes would check: where another program deleted the
// working offer's positions, the fields name four windows the offer lacks, and the save is refused
// with what does not fit and what to do, the file and its offer as they were, no copy of the offer
// left. Before, the file was replaced by one whose offer holds no window, and only its reopen said
// so.
TEST_F(MusterangebotImHauptfenster, SpeichernOhneDiePositionenDesAngebotsWirdAbgewiesen)
{
    const std::string ziel = (ordner / "Garten.wiv").string();
    ASSERT_NO_FATAL_FAILURE(gespeichertAls(ziel));
    const std::int32_t ersetztes = Serialisierung::VorlagenKopfLesen(ziel)->ID_Angebot.value_or(0);
    const std::string bytes = testsupport::readFile(ziel);
    const auto angebote = angebotszahl();
    {
        platform::db::Connection anderes(T::PfadAuftragsdaten);
        anderes.execute("DELETE FROM " + platform::db::quoteName(Angebotstabellen::Positionen()));
    }
    ASSERT_TRUE(FeDiFunktionen::PositionenDesAngebots(T::IDAngebot).empty());

    meldungenLeeren();
    EXPECT_FALSE(f->VorlageSichern());
    abgewiesen("konnte nicht im Ordner", "4 Felder nennen ein Fenster, das dort fehlt");
    EXPECT_NE(meldungen[0].find("Setzen Sie die Fenster in diesen Feldern neu ein"), std::string::npos) << meldungen[0];
    ohneInterna();
    EXPECT_TRUE(testsupport::readFile(ziel) == bytes) << "the file as it was";
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(ersetztes).size(), 4u);
    EXPECT_EQ(angebotszahl(), angebote);
}

// Another program dropped the offer's tables while a width stands typed in the segment panel:
// each save is refused at once in the copy's own words, before any file is chosen; the typed width
// is not taken (it would rebuild the windows into the dropped tables, each naming one of them in a
// message of its own) and stays in its box. The same save reached through „vorher speichern?" →
// „Ja" of "Neu", "Öffnen", "Beenden" and the window's close button is asked before the width is
// taken, and as nothing was saved the conservatory stays: no file is chosen, the window stays open.
TEST_F(MusterangebotImHauptfenster, SpeichernOhneDieTabellenDesAngebotsNenntKeineTabelle)
{
    ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
    int gewaehlt = 0, fragen = 0, beendet = 0;
    f->Dienste().SpeicherortWaehlen = [&](const std::string&) {
        ++gewaehlt;
        return std::optional<std::string>();
    };
    f->Dienste().VorlageWaehlen = [&](const std::string&) {
        ++gewaehlt;
        return std::optional<std::string>();
    };
    f->Dienste().SpeicherFrage = [&](const std::string&) {
        ++fragen;
        return HauptfensterDienste::Antwort::Ja;
    };
    f->Dienste().ProgrammBeenden = [&] { ++beendet; };
    const std::string vorlage = T::VorlageDateiname;
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QLineEdit* breite = f->Segmentpanel->Text(8); // Gesamtbreite
    ASSERT_EQ(breite->text(), "2000");
    QTest::mouseClick(breite, Qt::LeftButton);
    const std::int32_t angebot = T::IDAngebot;
    {
        platform::db::Connection anderes(T::PfadAuftragsdaten);
        for (const char* tabelle : {"Positionen", "Zubehoer"})
            anderes.execute("DROP TABLE " + platform::db::quoteName("An" + std::to_string(angebot) + tabelle));
    }
    QWidget* knopf = f->Menue()->Werkzeugleiste()->widgetForAction(f->Menue()->Aktion(&HauptfensterBefehle::Speichern));
    ASSERT_TRUE(knopf);
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"Strg+S", [&] { QTest::keyClick(breite, Qt::Key_S, Qt::ControlModifier); }},
        {"Strg+Umschalt+S", [&] { QTest::keyClick(breite, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Speich.", [&] { QTest::mouseClick(knopf, Qt::LeftButton); }},
        {"Strg+N, Ja", [&] { QTest::keyClick(breite, Qt::Key_N, Qt::ControlModifier); }},
        {"Strg+O, Ja", [&] { QTest::keyClick(breite, Qt::Key_O, Qt::ControlModifier); }},
        {"Strg+Q, Ja", [&] { QTest::keyClick(breite, Qt::Key_Q, Qt::ControlModifier); }},
        {"Schließen, Ja", [&] { EXPECT_FALSE(f->close()); }},
    };
    int getippt = 2500; // a width of its own for each way: one taken before would not be again
    for (const auto& [name, speichern] : wege) {
        SCOPED_TRACE(name);
        const QString wert = QString::number(getippt += 10);
        QTest::keyClick(breite, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(breite, wert);
        meldungenLeeren();
        const int gefragt = fragen;
        speichern();
        abgewiesen("Der Wintergarten wurde nicht gespeichert: Dem Angebot fehlen in der Auftragsdatenbank",
                   "Auftragsdaten.mdb' die Fenster (seine Positionen); ein anderes Programm hat sie wohl gelöscht.");
        for (const auto& m : meldungen) EXPECT_EQ(m.find("An" + std::to_string(angebot)), std::string::npos) << m;
        EXPECT_LE(fragen - gefragt, 1) << "asked once";
        EXPECT_EQ(gewaehlt, 0);
        EXPECT_EQ(beendet, 0);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(T::VorlageDateiname, vorlage);
        EXPECT_EQ(T::IDAngebot, angebot);
        EXPECT_EQ(breite->text(), wert);
    }
    EXPECT_EQ(fragen, 4) << "each of the four asked whether to save";

    // „Nein" ends the program once asked, the typed width not taken.
    f->Dienste().SpeicherFrage = [&](const std::string&) {
        ++fragen;
        return HauptfensterDienste::Antwort::Nein;
    };
    meldungenLeeren();
    QTest::keyClick(breite, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(meldungen.empty()) << testing::PrintToString(meldungen);
    EXPECT_EQ(fragen, 5);
    EXPECT_EQ(beendet, 1);
}

// "Neu", a segment's deletion and an open while the order database may not be written are refused
// whole with the database's own German text as the user reads it, which says what is wrong and
// what to do, not that a change went unsaved (the user changed nothing), with the error's icon:
// "Neu" says it was not done, the segment that it was not deleted, the open that the template
// cannot be opened. Without the database's own text they read "Error Nr. 3027 … in: Neu()".
TEST_F(MusterangebotImHauptfenster, EineSchreibgeschuetzteDatenbankWeistNeuSegmentUndOeffnenAb)
{
    ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
    const std::int32_t angebot = T::IDAngebot;
    const auto segmente = T::Wintergarten->Segmente.Count();
    ASSERT_EQ(fensterImModell(), 4u);
    ASSERT_NO_FATAL_FAILURE(schreibgeschuetzt());
    const std::string grund = "ist schreibgeschützt: Talvenor kann nichts in sie schreiben.";

    meldungenLeeren();
    f->Menue()->Aktion(&HauptfensterBefehle::Neu)->trigger();
    abgewiesen("„Neu“ wurde nicht ausgeführt", grund);
    ohneInterna();
    EXPECT_EQ(T::IDAngebot, angebot);
    EXPECT_EQ(fensterImModell(), 4u);
    EXPECT_EQ(T::VorlageDateiname, "Musterangebot.wiv");

    const std::string wo = fensterIn(*T::Wintergarten->RechtsAussen.lock()) > 0 ? SegmentModelle::Rechts : SegmentModelle::Links;
    meldungenLeeren();
    T::Wintergarten->SegmentLoeschen(wo);
    abgewiesen("Das Segment wurde nicht gelöscht", grund);
    ohneInterna();
    EXPECT_EQ(T::Wintergarten->Segmente.Count(), segmente);
    EXPECT_EQ(fensterImModell(), 4u);

    meldungenLeeren();
    f->LadeDateiVonParameterstring((laufzeit / "Vorlagen/Musterangebot.wiv").string());
    abgewiesen("kann nicht geöffnet werden", grund);
    ohneInterna();
    EXPECT_EQ(T::IDAngebot, angebot);
    EXPECT_EQ(fensterImModell(), 4u);
    wiederBeschreibbar();
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(angebot).size(), 4u);
}

// A segment with windows deleted while the order database refuses its windows, held by another
// program or failing on the second of them after the first went (a trigger here, as another
// program taking the database between the two, or a disk that fails, would): the windows leave
// the offer in one transaction before the chain changes, so the conservatory stays whole (every
// segment, every window in its offer) and the user reads why, with the error's icon; once the
// database takes it, the same deletion takes the segment and its windows. Before, each window
// left in a transaction of its own, and where the second was refused the first stayed deleted.
TEST_F(MusterangebotImHauptfenster, SegmentLoeschenBeiAbgewiesenenFensternAendertNichts)
{
    struct Fall {
        const char* was;
        const char* grund;
        // Makes the database refuse the segment's windows; what it returns lets go.
        std::function<std::function<void()>(MusterangebotImHauptfenster&)> abweisen;
    };
    const Fall faelle[] = {
        {"belegt", "Ein anderes Programm benutzt sie gerade.",
         [](MusterangebotImHauptfenster& t) {
             std::shared_ptr<testsupport::AnderesProgrammHaelt> haelt = t.belegt("EXCLUSIVE");
             return [haelt]() mutable { haelt.reset(); };
         }},
        {"das zweite Fenster scheitert", "Lesefehler auf dem Datenträger",
         [](MusterangebotImHauptfenster&) {
             const std::string tabelle = "\"An" + std::to_string(T::IDAngebot) + "Positionen\"";
             platform::db::Connection(T::PfadAuftragsdaten)
                 .execute("CREATE TRIGGER zweitesFensterScheitert BEFORE DELETE ON " + tabelle + " WHEN (SELECT count(*) FROM " +
                          tabelle + ") < 4 BEGIN SELECT RAISE(ABORT, 'Lesefehler auf dem Datenträger'); END");
             return [] { platform::db::Connection(T::PfadAuftragsdaten).execute("DROP TRIGGER zweitesFensterScheitert"); };
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        f.reset(); // the window before takes its own mesh constructor with it
        ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
        const std::string wo = fensterIn(*T::Wintergarten->RechtsAussen.lock()) >= 2 ? SegmentModelle::Rechts : SegmentModelle::Links;
        const bool rechts = wo == SegmentModelle::Rechts;
        const auto weg = (rechts ? T::Wintergarten->RechtsAussen : T::Wintergarten->LinksAussen).lock();
        const auto nachbar = (rechts ? weg->Linksdaneben : weg->Rechtsdaneben).lock();
        ASSERT_TRUE(nachbar);
        const std::size_t fensterWeg = fensterIn(*weg);
        ASSERT_GE(fensterWeg, 2u) << "an outer segment of the demo offer has two windows";
        const auto segmente = T::Wintergarten->Segmente.Count();
        const std::int32_t angebot = T::IDAngebot;
        meldungenLeeren();
        {
            const auto loslassen = fall.abweisen(*this);
            T::Wintergarten->SegmentLoeschen(wo);
            loslassen();
        }
        abgewiesen("Das Segment wurde nicht gelöscht", fall.grund);
        EXPECT_EQ(T::Wintergarten->Segmente.Count(), segmente);
        EXPECT_TRUE((rechts ? T::Wintergarten->RechtsAussen : T::Wintergarten->LinksAussen).lock() == weg);
        EXPECT_TRUE((rechts ? nachbar->Rechtsdaneben : nachbar->Linksdaneben).lock() == weg) << "the chain stays linked";
        EXPECT_EQ(fensterIn(*weg), fensterWeg);
        EXPECT_EQ(fensterImModell(), 4u);
        EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(angebot).size(), 4u);

        meldungenLeeren();
        T::Wintergarten->SegmentLoeschen(wo);
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
        EXPECT_EQ(T::Wintergarten->Segmente.Count(), segmente - 1);
        EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(angebot).size(), 4u - fensterWeg);
    }
}

// A marked segment between two others, with windows, deleted while another program holds the
// order database: its windows would leave the offer first, which the database refuses, so the
// chain stays linked through it and every window stays; once the database is free it goes.
TEST_F(MusterangebotImHauptfenster, EinMarkiertesMittleresSegmentBeiBelegterDatenbankBleibt)
{
    ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
    const auto mitte = T::Wintergarten->RechtsAussen.lock();
    const std::size_t fensterMitte = fensterIn(*mitte);
    ASSERT_GT(fensterMitte, 0u) << "the right segment of the demo offer has a window";
    T::Wintergarten->SegmentHinzufuegen(SegmentModelle::Rechts, "1. Grundmodell");
    const auto rechts = T::Wintergarten->RechtsAussen.lock();
    const auto links = mitte->Linksdaneben.lock();
    ASSERT_NE(rechts, mitte);
    ASSERT_TRUE(links);
    T::Wintergarten->MarkiereSegment(mitte);
    const auto segmente = T::Wintergarten->Segmente.Count();
    const std::int32_t angebot = T::IDAngebot;
    meldungenLeeren();
    {
        const auto haelt = belegt("EXCLUSIVE");
        T::Wintergarten->SegmentLoeschen("aktuell");
    }
    belegtGemeldet();
    EXPECT_EQ(arten, std::vector<Meldung::Art>{Meldung::Art::Fehler});
    EXPECT_EQ(T::Wintergarten->Segmente.Count(), segmente);
    EXPECT_TRUE(links->Rechtsdaneben.lock() == mitte) << "the chain stays linked through it";
    EXPECT_TRUE(rechts->Linksdaneben.lock() == mitte);
    EXPECT_EQ(fensterIn(*mitte), fensterMitte);
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(angebot).size(), 4u);

    meldungenLeeren();
    T::Wintergarten->MarkiereSegment(mitte);
    T::Wintergarten->SegmentLoeschen("aktuell");
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(T::Wintergarten->Segmente.Count(), segmente - 1);
    EXPECT_TRUE(links->Rechtsdaneben.lock() == rechts);
    EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(angebot).size(), 4u - fensterMitte);
}

// A start with a template on the command line asks the order database for one offer: the
// template's. While another program holds a write and lets go as the template opens, the
// template opens whole and nothing is said; held through the open, the template is refused,
// the start asks for no new offer (which would wait once more before the window shows) and says
// that there is none. Before, the start made a new offer first: it waited, and said "kein neues
// Angebot" also when the template then opened whole.
TEST_F(MusterangebotImHauptfenster, EinStartMitVorlageFragtNurNachIhremAngebot)
{
    const std::string vorlage = (laufzeit / "Vorlagen/Musterangebot.wiv").string();
    for (const bool losgelassen : {true, false}) {
        SCOPED_TRACE(losgelassen ? "losgelassen" : "gehalten");
        f.reset();
        neuesModell();
        std::unique_ptr<testsupport::AnderesProgrammHaelt> haelt = belegt("IMMEDIATE");
        int neueAngebote = 0;
        HauptfensterDienste d;
        d.ProgrammBeenden = [] {};
        d.SpeicherFrage = [](const std::string&) { return HauptfensterDienste::Antwort::Nein; };
        d.JaNeinFrage = [](const std::string&, const std::string&) { return false; };
        d.NeuerVorgang = [&] {
            ++neueAngebote;
            FeDiFunktionen::NeuerVorgang();
        };
        d.VorlageLaden = [&](const std::string& pfad) {
            if (losgelassen) haelt.reset();
            return Serialisierung::VorlageLaden(pfad, Serialisierung::Datenbankabweisung::Werfen);
        };
        f = std::make_unique<frmAssiVorschau>(d);
        f->resize(1280, 800);
        meldungenLeeren();
        f->Form_Load(frmAssiVorschau::Kommandozeile({"talvenor", QString::fromStdString(vorlage)}));
        haelt.reset();
        EXPECT_EQ(neueAngebote, 0);
        if (losgelassen) {
            EXPECT_TRUE(meldungen.empty()) << meldungen.front();
            EXPECT_EQ(T::VorlageDateiname, "Musterangebot.wiv");
            EXPECT_EQ(fensterImModell(), 4u);
            EXPECT_EQ(FeDiFunktionen::PositionenDesAngebots(T::IDAngebot).size(), 4u);
        } else {
            ASSERT_EQ(meldungen.size(), 2u) << testing::PrintToString(meldungen);
            EXPECT_NE(meldungen[0].find("kann nicht geöffnet werden:\nDie Datenbank '"), std::string::npos) << meldungen[0];
            EXPECT_EQ(arten[0], Meldung::Art::Fehler);
            EXPECT_NE(meldungen[1].find("Die Auftragsdatenbank 'Auftragsdaten.mdb' wird von einem anderen Programm benutzt, "
                                        "daher wurde kein neues Angebot angelegt"),
                      std::string::npos)
                << meldungen[1];
            EXPECT_EQ(T::IDAngebot, 0);
            EXPECT_EQ(T::VorlageDateiname, "");
            // A window set in then is refused with that reason too.
            EXPECT_NE(T::OhneAngebotGrund.find("Ein anderes Programm benutzt sie gerade."), std::string::npos)
                << T::OhneAngebotGrund;
        }
        FeDiFunktionen::VerbindungsCacheLeeren();
    }
}

// A close sent in the middle of an open (as the window manager's comes, between two of its steps)
// leaves the program running to the open's end; then it is the close of any other moment, which
// asks to save a changed conservatory first, once however often it was given.
TEST_F(MusterangebotImHauptfenster, EinSchliessenWaehrendDesOeffnensWartetAufSeinEnde)
{
    int beendet = 0, beendetWaehrendDerArbeit = 0;
    std::vector<std::string> fragen;
    f = gestartetesHauptfenster([&](HauptfensterDienste& d) {
        d.ProgrammBeenden = [&] {
            ++beendet;
            beendetWaehrendDerArbeit += f->Fortschritt().Laeuft();
        };
        d.SpeicherFrage = [&](const std::string& text) {
            fragen.push_back(text);
            return HauptfensterDienste::Antwort::Abbrechen;
        };
    });
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    // Closed twice (the window manager's close given again): held once.
    std::vector<bool> geschlossen;
    int schritteDanach = 0;
    musterangebotOeffnen([&] {
        if (geschlossen.size() == 2) ++schritteDanach;
        else geschlossen.push_back(f->close());
    });
    EXPECT_EQ(geschlossen, (std::vector<bool>{false, false}));
    EXPECT_GE(schritteDanach, 1) << "the open went on";
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(T::VorlageDateiname, "Musterangebot.wiv");
    EXPECT_TRUE(f->isVisible());

    // Changed after the open, the conservatory is asked for; "Abbrechen" keeps the program.
    f->ModellGeaendert();
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(20); // guards a hang only
    while (fragen.empty() && std::chrono::steady_clock::now() < ende) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents(); // a second close held would follow at once
    EXPECT_EQ(fragen.size(), 1u);
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(beendetWaehrendDerArbeit, 0);
    EXPECT_TRUE(f->isVisible());
    // Asked again, the program ends as from any close.
    f->Dienste().SpeicherFrage = [](const std::string&) { return HauptfensterDienste::Antwort::Nein; };
    EXPECT_TRUE(f->close());
    EXPECT_EQ(beendet, 1);
}

// A print's views can be ended too: Abbrechen while they are rendered prints nothing, says
// nothing, and gives the view back as the user set it up.
TEST_F(MusterangebotImHauptfenster, AbbrechenBeiDenAnsichtenDesDrucksDrucktNichts)
{
    ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
    druckordnerEinrichten();
    f->Fortschritt().Verzoegerung = {};
    f->Fortschritt().Abstand = {};
    const std::int32_t hintergrund = f->Player().BackColor();
    bool abgebrochen = false, vorschau = false;
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (auto* v = qobject_cast<platform::reportview::Druckvorschau*>(QApplication::activeModalWidget())) {
            vorschau = true;
            v->close();
        }
        auto* fortschritt = f->findChild<frmFortschritt*>();
        if (abgebrochen || !f->Fortschritt().Sichtbar() || !fortschritt || !fortschritt->cmdAbbrechen->isVisible()) return;
        abgebrochen = true;
        QTest::mouseClick(fortschritt->cmdAbbrechen, Qt::LeftButton);
    });
    takt.start();
    f->findChild<QAction*>("mnu_Angebotdrucken")->trigger(); // a preview would open within it
    takt.stop();
    EXPECT_TRUE(abgebrochen) << "the views offer Abbrechen";
    EXPECT_FALSE(vorschau);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(f->Player().BackColor(), hintergrund);
    EXPECT_FALSE(f->Fortschritt().Laeuft());
}

// What the main view shows stays on screen through a print: the print renders its views in the
// view's own scene and puts the user's back, and the window answers between the steps (at every
// step here) while no progress window shows, yet the view draws no frame, neither while the print
// is made nor when its preview closes over the scene it showed before. A change after the print
// is drawn as ever, once.
TEST_F(MusterangebotImHauptfenster, DieAnsichtZeichnetBeimDruckenKeinBild)
{
    ASSERT_NO_FATAL_FAILURE(druckbereit());
    O2CPlayerView& ansicht = *f->Preview1;
    const std::uint64_t vorher = ansicht.frameCount();
    std::optional<std::uint64_t> beiDerVorschau;
    druckenBisZurVorschau([&] { beiDerVorschau = ansicht.frameCount(); });
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_TRUE(beiDerVorschau) << "the preview showed";
    EXPECT_EQ(*beiDerVorschau - vorher, 0u) << "frames drawn while the print was made";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ansicht.frameIsCurrent(); }, testsupport::Wartefrist));
    QCoreApplication::processEvents();
    EXPECT_EQ(ansicht.frameCount() - vorher, 0u) << "frames drawn when the preview closed";

    f->Player().BackColor(0x204060);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ansicht.frameIsCurrent(); }, testsupport::Wartefrist));
    EXPECT_EQ(ansicht.frameCount() - vorher, 1u) << "a change after the print";
}

// The view pictures the print made (those switched on), read from its folder.
std::map<std::string, QImage> druckbilder()
{
    std::map<std::string, QImage> bilder;
    for (const auto& b : Angebotsausgabe::Bilder)
        if (fs::exists(Angebotsausgabe::Bildpfad(b))) bilder[b.datei] = QImage(QString::fromStdString(Angebotsausgabe::Bildpfad(b)));
    return bilder;
}

// The first of the print's view pictures is written: its views are being drawn.
bool ersteAnsichtGezeichnet()
{
    return std::any_of(Angebotsausgabe::Bilder.begin(), Angebotsausgabe::Bilder.end(),
                       [](const auto& b) { return fs::exists(Angebotsausgabe::Bildpfad(b)); });
}

// The main window made smaller or larger as a window manager does, waited for until its 3D view
// has the size that follows (the print's answers go on meanwhile).
void fensterGroesseSetzen(frmAssiVorschau& f, QSize groesse)
{
    const QSize ansicht = f.Preview1->size();
    f.resize(groesse);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.size() == groesse && f.Preview1->size() != ansicht; }, testsupport::Wartefrist));
}

// Each print's view pictures are, pixel for pixel, the same views drawn now while the window does
// nothing (no answer between their steps).
void wieImLeerlauf(frmAssiVorschau& f, std::vector<std::map<std::string, QImage>>& drucke)
{
    f.Fortschritt().Verzoegerung = std::chrono::hours(1);
    std::string fehler;
    ASSERT_TRUE(Angebotsbilder::Rendern(*T::Wintergarten, f.Player(), ModellUmgebung::Aktuell(),
                                        Angebotseinstellungen::Werte::Lesen(T::AnwenderdatenIni), fehler))
        << fehler;
    const auto ruhig = druckbilder();
    ASSERT_EQ(ruhig.size(), 3u) << "the demo's settings switch on three views";
    for (std::size_t i = 0; i < drucke.size(); ++i)
        for (const auto& [datei, bild] : ruhig) {
            SCOPED_TRACE(datei);
            EXPECT_TRUE(drucke[i][datei] == bild) << "print " << i + 1;
            if (drucke[i][datei] != bild) {
                drucke[i][datei].save(testsupport::ablage("druck%1_%2.png").arg(i + 1).arg(QString::fromStdString(datei).chopped(4)));
                bild.save(testsupport::ablage("ruhig_%1.png").arg(QString::fromStdString(datei).chopped(4)));
            }
        }
}

// Every print shows the views its layout names, the first after the window was set up as well as
// the next: while each print runs, the window does at each of its answers what it does meanwhile
// in the real program (it is painted, its timers run, the window manager gives it the focus back,
// as it does once the layout's choice has closed, and there the window puts the user's camera
// into the view), and the window manager resizes it once its first view is drawn. Each print's
// pictures are, pixel for pixel, the same views drawn while the window does nothing.
TEST_F(MusterangebotImHauptfenster, JederDruckZeigtSeineAnsichtenWasDasFensterAuchTut)
{
    ASSERT_NO_FATAL_FAILURE(druckbereit());
    const QSize groesse = f->size(), kleiner = groesse - QSize(40, 30);
    std::optional<QSize> umstellen; // where the print running resizes the window once
    int antworten = 0;
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (!f->Fortschritt().Laeuft()) return;
        // The view painted at each answer, the whole window (which takes longer) now and then.
        (++antworten % 10 ? static_cast<QWidget*>(f->Preview1) : f.get())->update();
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(f.get());
        if (umstellen && ersteAnsichtGezeichnet()) fensterGroesseSetzen(*f, *std::exchange(umstellen, std::nullopt));
    });
    takt.start();
    std::vector<std::map<std::string, QImage>> drucke;
    for (const QSize nachher : {kleiner, groesse}) {
        umstellen = nachher;
        druckenBisZurVorschau([&] { drucke.push_back(druckbilder()); });
        EXPECT_FALSE(umstellen) << "resized while the print ran";
    }
    takt.stop();
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_EQ(drucke.size(), 2u);
    ASSERT_EQ(f->size(), groesse);
    wieImLeerlauf(*f, drucke);
}

// The pictures take the view's proportions of the moment the print begins, the layout chosen:
// the window manager resizing the window at the print's first answer after that (before its
// first view is begun, as a large offer's print meets it) changes none of them.
TEST_F(MusterangebotImHauptfenster, EineGroessenaenderungGleichNachDerLayoutwahlAendertKeinBild)
{
    ASSERT_NO_FATAL_FAILURE(druckbereit());
    const auto wahl = std::make_shared<DemoLayoutMitHaken>();
    platform::reportview::Layoutwahl::Setzen(wahl);
    const QSize groesse = f->size();
    bool umgestellt = false;
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (umgestellt || !wahl->gewaehlt || !f->Fortschritt().Laeuft()) return;
        umgestellt = true;
        EXPECT_FALSE(ersteAnsichtGezeichnet());
        fensterGroesseSetzen(*f, groesse - QSize(40, 30));
    });
    takt.start();
    std::vector<std::map<std::string, QImage>> drucke;
    druckenBisZurVorschau([&] { drucke.push_back(druckbilder()); });
    takt.stop();
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_TRUE(umgestellt);
    ASSERT_EQ(drucke.size(), 1u);
    // Back to the size the print began with, its frame drawn.
    fensterGroesseSetzen(*f, groesse);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f->Preview1->frameIsCurrent(); }, testsupport::Wartefrist));
    wieImLeerlauf(*f, drucke);
}

// A resize of the main window during a print (the window manager's, which no print holds back)
// draws no frame in the main view: the scene it holds then is the print's. The view shows its
// last frame stretched meanwhile and draws the user's view at its new size once, when the print's
// views are done.
TEST_F(MusterangebotImHauptfenster, EineGroessenaenderungImDruckZeichntKeinBildDesDrucks)
{
    ASSERT_NO_FATAL_FAILURE(druckbereit());
    O2CPlayerView& ansicht = *f->Preview1;
    const std::uint64_t vorher = ansicht.frameCount();
    const QSize ansichtVorher = ansicht.size();
    bool verkleinert = false;
    std::optional<std::uint64_t> nachDerGroessenaenderung;
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (verkleinert || !f->Fortschritt().Laeuft() || !ersteAnsichtGezeichnet()) return;
        verkleinert = true;
        fensterGroesseSetzen(*f, f->size() - QSize(40, 30));
        f->repaint();
        nachDerGroessenaenderung = ansicht.frameCount();
    });
    std::optional<std::uint64_t> beiDerVorschau;
    takt.start();
    druckenBisZurVorschau([&] { beiDerVorschau = ansicht.frameCount(); });
    takt.stop();
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_TRUE(verkleinert);
    ASSERT_TRUE(nachDerGroessenaenderung);
    EXPECT_EQ(*nachDerGroessenaenderung - vorher, 0u) << "frames drawn on the resize in the print";
    ASSERT_TRUE(beiDerVorschau) << "the preview showed";
    EXPECT_LE(*beiDerVorschau - vorher, 1u) << "the user's view is drawn at most once at its new size";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ansicht.frameIsCurrent(); }, testsupport::Wartefrist));
    EXPECT_EQ(ansicht.frameCount() - vorher, 1u);
    EXPECT_NE(ansicht.size(), ansichtVorher);
    EXPECT_EQ(ansicht.grab().toImage().convertToFormat(QImage::Format_RGB32), ansicht.grabView()) << "the user's view at the new size";
}

// Input given through the window system while the print's views are drawn runs no command, in
// the print or after it: a click on the toolbar's "Neu" is dropped while the window answers with
// paints and timers (before any progress window shows), and the print goes on to its preview with
// the demo offer and its views; once the print is done the demo offer is still there. Such a click
// given with no print running acts: a fresh conservatory.
TEST_F(MusterangebotImHauptfenster, EinKlickWaehrendDesDrucksLaeuftNichtInIhm)
{
    ASSERT_NO_FATAL_FAILURE(druckbereit());
    // No progress window shows (it would take the input itself): the window answers as it does
    // before one shows, with paints and timers alone.
    f->Fortschritt().Verzoegerung = std::chrono::hours(1);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    QWidget* neu = f->Menue()->Werkzeugleiste()->widgetForAction(f->Menue()->Aktion(&HauptfensterBefehle::Neu));
    ASSERT_TRUE(neu);
    bool gegeben = false;
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (gegeben || !f->Fortschritt().Laeuft() || !ersteAnsichtGezeichnet()) return;
        gegeben = true;
        ASSERT_TRUE(testsupport::klickUeberDasFenstersystem(*neu));
    });
    std::optional<std::string> kundeBeiDerVorschau;
    std::size_t bilderBeiDerVorschau = 0;
    takt.start();
    druckenBisZurVorschau([&] {
        kundeBeiDerVorschau = T::Wintergarten->Kun_Name;
        bilderBeiDerVorschau = druckbilder().size();
    });
    takt.stop();
    ASSERT_TRUE(gegeben);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    EXPECT_EQ(kundeBeiDerVorschau, std::optional<std::string>("Beispielmann")) << "the print went on with its offer";
    EXPECT_EQ(bilderBeiDerVorschau, 3u);
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    EXPECT_EQ(T::Wintergarten->Kun_Name, "Beispielmann") << "the click acted after the print";

    ASSERT_TRUE(testsupport::klickUeberDasFenstersystem(*neu));
    EXPECT_TRUE(QTest::qWaitFor([] { return T::VorlageDateiname.empty(); }, testsupport::Wartefrist)) << "the click acts";
    EXPECT_EQ(T::Wintergarten->Segmente.Count(), 1);
}

namespace {

const char* name(Druckabschnitt a)
{
    switch (a) {
    case Druckabschnitt::Kalkulation: return "in der Kalkulation";
    case Druckabschnitt::NachDerWahl: return "gleich nach der Wahl des Layouts";
    case Druckabschnitt::Ansichten: return "in den Ansichten";
    case Druckabschnitt::Satz: return "im Satz";
    }
    return "";
}

} // namespace

// What the user types during a print, "2500" and Return into "Gesamtbreite", where the focus was
// when the print began, is dropped at every stage of its work: during the calculation, right after
// the layout is chosen, while the views are drawn, while the pages are set. It changes neither
// the box nor the conservatory and opens no dialog; the preview shows and stays until the user
// acts on it. (QTest hands the keys to the box as Qt hands a user's keys on when it handles them.)
TEST_F(MusterangebotImHauptfenster, TastenInJedemAbschnittDesDrucksErreichenNichts)
{
    ASSERT_NO_FATAL_FAILURE(druckbereit());
    // No progress window shows, nor the setting's dialog: they would take the keys themselves.
    f->Fortschritt().Verzoegerung = std::chrono::hours(1);
    platform::reportview::Satzfortschritt::verzoegerungSetzen(std::chrono::hours(1));
    const auto wahl = std::make_shared<DemoLayoutMitHaken>();
    platform::reportview::Layoutwahl::Setzen(wahl);
    for (const Druckabschnitt abschnitt :
         {Druckabschnitt::Kalkulation, Druckabschnitt::NachDerWahl, Druckabschnitt::Ansichten, Druckabschnitt::Satz}) {
        SCOPED_TRACE(name(abschnitt));
        ASSERT_NO_FATAL_FAILURE(druckordnerLeeren());
        wahl->gewaehlt = false;
        QLineEdit* box = nullptr;
        ASSERT_NO_FATAL_FAILURE(box = gesamtbreiteImFokus());
        const QString vorher = box->text();
        const double breite = T::Wintergarten->Segmente.Item(1)->Breite;
        bool getippt = false;
        QTimer takt;
        takt.setInterval(0);
        QObject::connect(&takt, &QTimer::timeout, [&] {
            if (getippt || !imAbschnitt(abschnitt, *wahl)) return;
            getippt = true;
            QTest::keyClicks(box, QStringLiteral("2500"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        takt.start();
        const Druckausgang ausgang = druckenBisZurVorschauUndBleiben();
        takt.stop();
        EXPECT_TRUE(getippt);
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
        EXPECT_TRUE(ausgang.vorschauBlieb);
        EXPECT_TRUE(ausgang.andereFenster.empty()) << ausgang.andereFenster.front().toStdString();
        EXPECT_EQ(box->text(), vorher);
        EXPECT_EQ(T::Wintergarten->Segmente.Item(1)->Breite, breite);
    }
}

// The window answers throughout a print, not only once a progress window shows: a timer queued
// before the print runs between the steps of the calculation (before the layout is chosen), before
// the first view is rendered, between one view and the next, after the last, between the
// paragraphs of the calculation's report as it is saved, and once it is written, before the
// preview opens (the setting program's wait answers as ever). The window answers at every step
// here; the progress window's delay stays, so that what runs is the quick print's own course.
TEST_F(MusterangebotImHauptfenster, DasFensterAntwortetZwischenDenSchrittenDesDrucks)
{
    ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
    druckordnerEinrichten();
    f->Fortschritt().Abstand = {};
    // The layout is chosen once the calculation is done.
    const auto wahl = std::make_shared<DemoLayoutMitHaken>();
    platform::reportview::Layoutwahl::Setzen(wahl);
    int inDerKalkulation = 0;
    const auto bilderFertig = [] {
        return int(std::count_if(Angebotsausgabe::Bilder.begin(), Angebotsausgabe::Bilder.end(),
                                 [](const auto& b) { return fs::exists(Angebotsausgabe::Bildpfad(b)); }));
    };
    // The ticks before the preview by the views rendered and whether the report is written.
    std::map<std::pair<int, bool>, int> takte;
    bool vorschau = false;
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (!wahl->gewaehlt) inDerKalkulation += f->Fortschritt().Laeuft();
        else if (!vorschau) ++takte[{bilderFertig(), fs::exists(Angebotsausgabe::KalkulationsDatei())}];
    });
    testsupport::imModalenDialog<platform::reportview::Druckvorschau>([&](platform::reportview::Druckvorschau& v) {
        vorschau = true;
        v.close();
    });
    takt.start();
    f->findChild<QAction*>("mnu_Angebotdrucken")->trigger();
    takt.stop();
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    ASSERT_TRUE(vorschau);
    // The demo's settings switch on three views.
    for (const auto& stand : {std::pair{0, false}, std::pair{1, false}, std::pair{2, false}, std::pair{3, false}, std::pair{3, true}})
        EXPECT_TRUE(takte.count(stand)) << stand.first << " views, report " << (stand.second ? "written" : "not yet written");
    // Between the parts of the long steps, not only around them: at least once for each segment
    // in the calculation, and for each piece of the report once the views are done.
    const CWintergarten& wg = *T::Wintergarten;
    EXPECT_GE(inDerKalkulation, wg.Segmente.Count()) << "ticks within the calculation";
    const auto bericht = Preiskalkulation::Berechnen(wg, Preiskalkulation::Programmquellen(wg));
    EXPECT_GE((takte[{3, false}]), int(bericht.Stuecke.size())) << "ticks while the report was saved";
}

// A close the window manager gives while the print's calculation answers waits for its end, and
// is refused where the print goes on in a dialog over the window (its layout choice), as a close
// given to a window under a dialog is: the program does not end beneath the print.
TEST_F(MusterangebotImHauptfenster, SchliessenInDerKalkulationDesDrucksEndetNichtUnterDerLayoutwahl)
{
    ASSERT_NO_FATAL_FAILURE(geoeffnetesMusterangebot());
    druckordnerEinrichten();
    f->Fortschritt().Abstand = {};
    int beendet = 0;
    std::vector<std::string> fragen;
    f->Dienste().ProgrammBeenden = [&] { ++beendet; };
    f->Dienste().SpeicherFrage = [&](const std::string& text) {
        fragen.push_back(text);
        return HauptfensterDienste::Antwort::Nein;
    };
    const auto wahl = std::make_shared<DemoLayoutMitHaken>();
    platform::reportview::Layoutwahl::Setzen(wahl);
    std::optional<bool> geschlossen;
    QTimer takt;
    takt.setInterval(0);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        if (!geschlossen && !wahl->gewaehlt && f->Fortschritt().Laeuft()) geschlossen = f->close();
    });
    bool unterDerWahlOffen = false;
    wahl->beiDerWahl = [&](QWidget* fenster) {
        QDialog dialog(fenster);
        dialog.setModal(true);
        dialog.show();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(); // the dialog's own loop
        unterDerWahlOffen = f->isVisible() && beendet == 0 && fragen.empty();
        return 1; // the choice cancelled
    };
    takt.start();
    f->findChild<QAction*>("mnu_Angebotdrucken")->trigger();
    takt.stop();
    ASSERT_TRUE(geschlossen) << "the calculation answered";
    EXPECT_FALSE(*geschlossen) << "held for the work's end";
    EXPECT_TRUE(unterDerWahlOffen);
    QCoreApplication::processEvents();
    EXPECT_EQ(beendet, 0);
    EXPECT_TRUE(f->isVisible());
}

// The window manager's close given while a print works is refused, wherever in its work it comes
// (its views drawn, its pages set before the setting's progress shows), with a changed
// conservatory and an unchanged one: no question opens beneath the print, where its wait drops
// the user's answer, the program does not end beneath it, and the print goes on to its preview.
// Once the print is done the window is as before it, and a close asks and ends as ever.
TEST_F(MusterangebotImHauptfenster, EinSchliessenWaehrendDesDrucksWirdAbgewiesen)
{
    ASSERT_NO_FATAL_FAILURE(druckbereit());
    // No progress window shows, nor the setting's dialog: a close given under them is the system's
    // to refuse, and the quick print's own course is what is tried.
    f->Fortschritt().Verzoegerung = std::chrono::hours(1);
    platform::reportview::Satzfortschritt::verzoegerungSetzen(std::chrono::hours(1));
    const auto wahl = std::make_shared<DemoLayoutMitHaken>();
    platform::reportview::Layoutwahl::Setzen(wahl);
    bool imDruck = false; // from the command's start to its preview's end
    std::vector<std::string> fragenImDruck;
    int beendetImDruck = 0, beendet = 0;
    f->Dienste().SpeicherFrage = [&](const std::string& text) {
        if (imDruck) fragenImDruck.push_back(text);
        return HauptfensterDienste::Antwort::Nein;
    };
    f->Dienste().ProgrammBeenden = [&] {
        ++beendet;
        beendetImDruck += imDruck;
    };
    for (const Druckabschnitt abschnitt : {Druckabschnitt::Ansichten, Druckabschnitt::Satz}) {
        for (const bool geaendert : {true, false}) {
            SCOPED_TRACE(std::string(name(abschnitt)) + (geaendert ? ", geändert" : ", gespeichert"));
            ASSERT_NO_FATAL_FAILURE(druckordnerLeeren());
            wahl->gewaehlt = false;
            fragenImDruck.clear();
            if (geaendert) f->ModellGeaendert();
            else f->Umgebung().SpeichernNichtNachfragen = true;
            std::optional<bool> geschlossen;
            QTimer takt;
            takt.setInterval(0);
            QObject::connect(&takt, &QTimer::timeout, [&] {
                if (!geschlossen && imAbschnitt(abschnitt, *wahl)) geschlossen = f->close();
            });
            bool vorschau = false;
            imDruck = true;
            takt.start();
            druckenBisZurVorschau([&] { vorschau = true; });
            takt.stop();
            // A close held for later would run now.
            for (int i = 0; i < 10; ++i) QApplication::processEvents();
            imDruck = false;
            ASSERT_TRUE(geschlossen) << "the print answered";
            EXPECT_FALSE(*geschlossen);
            EXPECT_TRUE(fragenImDruck.empty()) << fragenImDruck.front();
            EXPECT_EQ(beendetImDruck, 0);
            EXPECT_EQ(beendet, 0);
            EXPECT_TRUE(vorschau);
            EXPECT_TRUE(meldungen.empty()) << meldungen.front();
            EXPECT_TRUE(f->isVisible());
            EXPECT_EQ(f->SpeichernNichtNachfragen(), !geaendert);
        }
    }
    // After the print a close is the close of any other moment: the changed conservatory is asked for.
    f->ModellGeaendert();
    std::vector<std::string> fragen;
    f->Dienste().SpeicherFrage = [&](const std::string& text) {
        fragen.push_back(text);
        return HauptfensterDienste::Antwort::Nein;
    };
    EXPECT_TRUE(f->close());
    EXPECT_EQ(fragen, std::vector<std::string>{"Wollen Sie Ihren Wintergarten vorher speichern?"});
    EXPECT_EQ(beendet, 1);
}

} // namespace
