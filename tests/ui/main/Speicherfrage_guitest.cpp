// Every editing command marks the conservatory as changed: "Neu" right after it asks whether to
// save. The commands run in the running main window on the demo catalogue, order and accessory
// databases (copies in the test's folder), one after the other on one conservatory, as a user
// works: a window put in and replaced, its division, an accessory price and a glazing bar
// changed, the window removed, then the material dialog, furniture, the point modes, the
// background picture and the offer data. Before each command the model counts as just saved.
#include "Demovorlagen.h"
#include "HauptfensterTestumgebung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/FassadenFunktionen.h"
#include "offers/FeDiFunktionenVorgaenge.h"
#include "offers/Positionsbearbeitung.h"
#include "platform/db/Connection.h"
#include "platform/player/O2CPlayer.h"
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"
#include "ui/calculation/frmAngebotseinstellungen.h"
#include "ui/main/Einrichtungsrahmen.h"
#include "ui/main/HauptfensterDienste.h"
#include "ui/main/frmAssiVorschauPositionen.h"
#include "ui/profiles/frmAssi7.h"
#include "ui/windowdialogs/BildflaecheAnzeige.h"
#include "ui/windowdialogs/FrmFeldaufteilung.h"
#include "ui/windowdialogs/frmEdit.h"
#include "ui/windowdialogs/frmSprossenbild.h"
#include "ui/windowdialogs/frmZubehoer.h"
#include "windows/CFenster.h"
#include "../profiles/ProfilDialogUmgebung.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;
using Antwort = HauptfensterDienste::Antwort;

namespace {

fs::path laufzeitOrdner() { return testsupport::programmOrdner(); }

struct Speicherfrage : ::testing::Test, HauptfensterZustand {
    testsupport::TempDir ordner;
    std::unique_ptr<frmAssiVorschau> f;
    int fragen = 0;

    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(laufzeitOrdner() / "Data" / "talv-unterbau.mdb")) << "kein Programmordner in " << laufzeitOrdner();
        fs::create_directories(ordner / "config");
        setenv("XDG_CONFIG_HOME", (ordner / "config").c_str(), 1);
        zuruecksetzen();
        Demovorlagen::ProgrammordnerSetzen(laufzeitOrdner().string());
        profiltest::texturtabellenLaden(laufzeitOrdner());
        for (const char* datei : {"hersteller.ini", "talv-unterbau.mdb", "Auftragsdaten.mdb", "Zubehoer.mdb"})
            fs::copy_file(laufzeitOrdner() / "Data" / datei, ordner / datei);
        T::DatenPfad = ordner.str();
        T::PicPfad = (laufzeitOrdner() / "Pic").string() + "/";
        T::PfadAuftragsdaten = (ordner / "Auftragsdaten.mdb").string();
        T::PfadZubehoer = (ordner / "Zubehoer.mdb").string();
        T::PfadUnterbau = (ordner / "talv-unterbau.mdb").string();
        neuesModell();
        HauptfensterDienste d;
        d.ProgrammBeenden = [] {};
        // The question is counted and cancelled, so "Neu" leaves the conservatory as it is.
        d.SpeicherFrage = [this](const std::string&) {
            ++fragen;
            return Antwort::Abbrechen;
        };
        d.JaNeinFrage = [](const std::string&, const std::string&) { return false; };
        f = std::make_unique<frmAssiVorschau>(d);
        f->resize(1280, 800);
        f->Form_Load("");
        FeDiFunktionen::NeuerVorgang();
        Positionsbearbeitung::Aktuell().InitPositionsbearbeitungsOberflaeche();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        f->SSTab1->setCurrentIndex(0);
    }
    void TearDown() override
    {
        f.reset();
        FrmFeldaufteilung::Entladen();
        frmSprossenbild::Entladen();
        FeDiFunktionen::VerbindungsCacheLeeren();
        aufraeumen();
    }

    std::shared_ptr<CFassadenelement> markiert() const { return ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock(); }
    std::int32_t position() const { return markiert() ? markiert()->ID_Position : 0; }
    CWintergarten& w() { return *T::Wintergarten; }

    // A double click on the type of that name of the series puts it into the marked element.
    void typEinsetzen(const char* typ)
    {
        Positionsseite& s = *f->Positionen;
        s.ComboProfilreihen->setCurrentIndex(s.ComboProfilreihen->findText("Nordholz IV 68"));
        const auto typen = s.ListViewTypen->findItems(QString::fromUtf8(typ), Qt::MatchExactly);
        ASSERT_EQ(typen.size(), 1);
        s.ListViewTypen->setCurrentItem(typen.first());
        emit s.ListViewTypen->itemDoubleClicked(typen.first());
        QApplication::processEvents();
        ASSERT_GT(position(), 0) << (meldungen.empty() ? "" : meldungen.back());
    }

    // "Teilungsmaße": the first width or height the dialog offers set to 40 %.
    void teilungAendern()
    {
        bool gezeigt = false;
        testsupport::imModalenDialog<FrmFeldaufteilung>([&](FrmFeldaufteilung& d) {
            gezeigt = true;
            const auto offen = [](QGroupBox* g) { return g->isVisibleTo(g->window()) && g->isEnabled(); };
            for (int schritt = 0; schritt < 6 && !offen(d.Frame1) && !offen(d.Frame4); ++schritt) d.Command2->click();
            if (offen(d.Frame1)) {
                d.Option1->setChecked(true);
                d.Text1->setText("40");
                d.Command4->click();
            } else {
                EXPECT_TRUE(offen(d.Frame4)) << "no field with a size to set";
                d.Option3->setChecked(true);
                d.Text3->setText("40");
                d.Command5->click();
            }
            d.Command3->click();
        });
        f->Positionen->Command38->click();
        EXPECT_TRUE(gezeigt);
    }

    // A manual price typed into the first accessory row of the accessory dialog.
    void zubehoerpreisAendern()
    {
        bool gezeigt = false;
        testsupport::imModalenDialog<frmZubehoer>([&](frmZubehoer& d) {
            gezeigt = true;
            QTableView& gitter = *d.GridZubehoer;
            const auto zelle = gitter.model()->index(0, Positionsbearbeitung::Aktuell().GridZubehoer.Spalte("EPmanuell"));
            gitter.setCurrentIndex(zelle);
            bool bearbeitet = false;
            testsupport::imModalenDialog<frmEdit>([&](frmEdit& e) {
                bearbeitet = true;
                e.Text1->setText("123");
                e.Command1->click();
            });
            emit gitter.doubleClicked(zelle);
            EXPECT_TRUE(bearbeitet);
            d.CommandBack->click();
        });
        f->Positionen->Command39->click();
        EXPECT_TRUE(gezeigt);
    }

    // A glazing-bar cross in the window's last field, its first upright bar moved by 1 mm. Adding
    // the cross is itself a change; the test marks the model as saved after it.
    std::function<void()> sprossenkreuzEinsetzen()
    {
        auto& arbeit = Positionsbearbeitung::Aktuell();
        auto rs = FeDiFunktionen::Verbindung(T::PfadZubehoer)
                      ->query("SELECT * FROM G_Zubehoer WHERE ID = 4 AND Herstellerkennung = 'NORDHOLZ'");
        EXPECT_TRUE(arbeit.ZubehoerHinzufuegen(rs, false, "NORDHOLZ"));
        const std::int32_t zubehoer = arbeit.LetzteZubehoerID;
        const std::string feld = AktuellesFenster().Felder.Item(AktuellesFenster().Felder.Count())->Ort;
        FeDiFunktionen::Verbindung(T::PfadAuftragsdaten)
            ->execute("UPDATE " + Angebotstabellen::Zubehoer() + " SET Feld = ? WHERE ID = ?",
                      {platform::db::Value(feld), platform::db::Value(zubehoer)});
        FeDiFunktionen::FensterAufbauen(position());
        return [this, zubehoer, feld] {
            frmSprossenbild::Geladen(f.get());
            bool gezeigt = false;
            testsupport::imModalenDialog<frmSprossenbild>([&](frmSprossenbild& d) {
                gezeigt = true;
                // The first bar picked at its rectangle's middle and moved by 1 mm, as its scroll
                // bar's arrow does.
                const auto r = d.Arbeit.SprossenRechteck(1);
                if (d.Arbeit.Klick(float((r.links + r.rechts) / 2), float((r.unten + r.oben) / 2)) && d.Arbeit.Schieberegler)
                    EXPECT_TRUE(d.Arbeit.Verschieben(d.Arbeit.Schieberegler->wert + 1));
                else
                    ADD_FAILURE() << "no bar to pick";
                d.Command3->click();
            });
            frmSprossenbild::Zeigen(f.get(), position(), zubehoer, feld);
            EXPECT_TRUE(gezeigt);
        };
    }

    // The sphere of point p of segment s in the point modes.
    std::int32_t kugel(std::int32_t s, std::int32_t p) const { return knotenkugel(*f, s, p); }

    // The first piece of the catalogue's first category, as the list chooses it.
    std::string moebelstueck()
    {
        f->Einrichtung->List1->setCurrentRow(0);
        return f->Einrichtung->GewaehlteDatei();
    }
    std::int32_t letztesMoebel() { return w().ObjData.Count() ? w().ObjData.Item(w().ObjData.Count())->ID : 0; }
};

TEST_F(Speicherfrage, NewAfterEveryEditingCommandAsksToSave)
{
    std::function<void()> sprossenmass;
    std::string programm;
    struct Befehl {
        const char* name;
        std::function<void()> vorher; // what the command needs, done before the save
        std::function<void()> befehl;
    };
    const std::vector<Befehl> befehle = {
        {"Fenster einsetzen", {}, [&] { typEinsetzen("Dreh-Kipp rechts"); }},
        {"Zubehörzelle (Preis)", {}, [&] { zubehoerpreisAendern(); }},
        {"Sprossenmaß", [&] { sprossenmass = sprossenkreuzEinsetzen(); }, [&] { sprossenmass(); }},
        {"Fenster ersetzen", {}, [&] { typEinsetzen("Zweiflügelig mit Kippoberlichtern"); }},
        {"Feldaufteilung",
         [&] {
             // The demo types keep their divisions fixed: every field's width becomes variable.
             auto auftrag = FeDiFunktionen::Verbindung(T::PfadAuftragsdaten);
             for (const auto& feld : AktuellesFenster().Felder)
                 try {
                     auftrag->execute("UPDATE G_Feldaufteilungen SET TeilungBreiteFeld" + feld->Ort +
                                          "variabel = 1 WHERE Bezeichnung = ?",
                                      {platform::db::Value(Angebotstabellen::Positionsname(position()))});
                 } catch (const std::exception&) { // a field without a width of its own
                 }
         },
         [&] { teilungAendern(); }},
        {"Fenster löschen", {}, [&] {
             f->Positionen->Command6->click();
             EXPECT_EQ(position(), 0);
         }},
        {"Material \"Weiter >>\"",
         [&] {
             // The dialog writes into the profile systems: a copy of them.
             fs::copy(laufzeitOrdner() / "Profile", ordner / "Profile", fs::copy_options::recursive);
             fs::copy(laufzeitOrdner() / "Graphics", ordner / "Graphics", fs::copy_options::recursive);
             programm = T::ProgrammPfad;
             T::ProgrammPfad = ordner.str();
         },
         [&] {
             bool gezeigt = false;
             testsupport::imModalenDialog<frmAssi7>([&](frmAssi7& d) { gezeigt = true, d.Command1->click(); });
             f->QuerschnitteUndTexturen();
             EXPECT_TRUE(gezeigt);
             T::ProgrammPfad = programm;
         }},
        {"Möbel einfügen", [&] { f->Einrichtungsmodus(); }, [&] {
             f->MoebelEinfuegen(moebelstueck());
             EXPECT_GT(letztesMoebel(), 0);
         }},
        {"Möbel verschieben", {}, [&] {
             const auto id = letztesMoebel();
             f->Preview1_ObjectMoved(id, 0);
             f->Player().CurrentObject(id);
             f->Player().ObjectTranslate2(1, 1, 0);
             f->Preview1_ObjectMoved(id, 1);
         }},
        {"Möbel löschen", [&] { f->Player().CurrentObject(letztesMoebel()); }, [&] {
             f->Command26_Click();
             EXPECT_EQ(w().ObjData.Count(), 0);
         }},
        {"Freies Bauteil \"Fertig\"",
         [&] {
             f->HideFrameObjekte();
             f->FreieBauteileEinfuegen();
             f->CmbFreieBauteilArten->setCurrentIndex(0);
             f->CmbFreieBauteilArten_Click();
             for (std::int32_t p : {1, 2}) f->Preview1_ObjectClicked(kugel(1, p));
         },
         [&] {
             const auto segmente = w().Segmente.Count();
             f->Command12->click();
             EXPECT_EQ(w().Segmente.Count(), segmente + 1);
         }},
        {"Balkonplatte \"Fertig\"",
         [&] {
             f->BalkonplatteEinfuegen();
             for (std::int32_t p : {1, 2, 3}) f->Preview1_ObjectClicked(kugel(1, p));
         },
         [&] {
             f->Command49->click();
             EXPECT_EQ(w().Balkone.Count(), 1);
             f->StandardModus();
         }},
        {"Hintergrundbild", {}, [&] {
             const QString bild = QString::fromStdString((laufzeitOrdner() / "Hintergrundbilder/Hauswand_breit.jpg").string());
             f->Dialoge.dateiWaehlen = [bild](QWidget*, bool, const QString&, const QString&, const QString&) { return bild; };
             f->HintergrundbildLaden();
             EXPECT_EQ(w().Hintergrundbildname, bild.toStdString());
         }},
        {"Angebotsdaten", {}, [&] {
             frmAngebotseinstellungen d(f.get(), w(), (ordner / "Angebot.ini").string());
             d.txtName->setText("Müller");
             d.Command1_Click();
             EXPECT_EQ(w().Kun_Name, "Müller");
         }},
    };
    for (const Befehl& b : befehle) {
        SCOPED_TRACE(b.name);
        if (b.vorher) b.vorher();
        if (HasFatalFailure()) return;
        f->Umgebung().SpeichernNichtNachfragen = true; // as after a save
        b.befehl();
        if (HasFatalFailure()) return;
        fragen = 0;
        f->Neu();
        EXPECT_EQ(fragen, 1) << "the change went unnoticed";
    }
}

// Commands that change nothing leave the model as saved: marking, opening the offer data and
// leaving it unchanged.
TEST_F(Speicherfrage, CommandsThatChangeNothingAskNothing)
{
    const auto fassade = w().Segmente.Item(1)->GetErsteFassade(false);
    while (fassade->Fassadenelemente.Count() < 2) FassadenFunktionen::ElementHinzufuegen(*fassade);
    f->Umgebung().SpeichernNichtNachfragen = true;
    f->Positionen->Command5->click();
    f->Positionen->Command1->click();
    {
        frmAngebotseinstellungen d(f.get(), w(), (ordner / "Angebot.ini").string());
        d.Command1_Click();
    }
    f->Neu();
    EXPECT_EQ(fragen, 0);
}

// The save question answers to its buttons' letters as a German dialog does, typed where the
// user types, on the button that has the focus: J, N and A alone or with Alt ("&Ja", "&Nein",
// "&Abbrechen"); Escape is "Abbrechen" and Enter the preselected "Ja". A key that answers nothing
// leaves the question open, which the test then reports and closes.
TEST(SpeicherfrageTasten, JedeAntwortHatIhrenBuchstaben)
{
    QWidget besitzer;
    besitzer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&besitzer));
    const HauptfensterDienste dienste = StandardDienste(&besitzer);
    const struct {
        const char* name;
        Qt::Key taste;
        Qt::KeyboardModifiers mit;
        Antwort antwort;
    } faelle[] = {
        {"J", Qt::Key_J, Qt::NoModifier, Antwort::Ja},
        {"N", Qt::Key_N, Qt::NoModifier, Antwort::Nein},
        {"A", Qt::Key_A, Qt::NoModifier, Antwort::Abbrechen},
        {"Alt+J", Qt::Key_J, Qt::AltModifier, Antwort::Ja},
        {"Alt+N", Qt::Key_N, Qt::AltModifier, Antwort::Nein},
        {"Alt+A", Qt::Key_A, Qt::AltModifier, Antwort::Abbrechen},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, Antwort::Abbrechen},
        {"Enter", Qt::Key_Return, Qt::NoModifier, Antwort::Ja},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QStringList knoepfe;
        bool beantwortet = false;
        testsupport::imModalenDialog<QMessageBox>([&](QMessageBox& box) {
            for (QAbstractButton* k : box.buttons()) knoepfe << k->text();
            box.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, fall.taste, fall.mit);
            beantwortet = QTest::qWaitFor([&] { return !box.isVisible(); }, testsupport::Wartefrist);
            if (!beantwortet) box.reject();
        });
        const Antwort antwort = dienste.SpeicherFrage("Wollen Sie Ihren Wintergarten vorher speichern?");
        EXPECT_TRUE(beantwortet) << "the key answered nothing";
        EXPECT_EQ(antwort, fall.antwort);
        knoepfe.sort();
        EXPECT_EQ(knoepfe, QStringList({"&Abbrechen", "&Ja", "&Nein"}));
    }
}

} // namespace
