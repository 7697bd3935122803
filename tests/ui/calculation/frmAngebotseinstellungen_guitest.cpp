// The offer settings dialog on a settings file of its own. Picture: angebotseinstellungen.png.
#include "ui/calculation/frmAngebotseinstellungen.h"

#include "calculation/Angebotseinstellungen.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "platform/common/Programmzustand.h"
#include "platform/ini/IniFile.h"
#include "support/Dialogstart.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace A = Angebotseinstellungen;
namespace T = TALVDeklarationen;

namespace {

struct AngebotseinstellungenDialog : ::testing::Test {
    testsupport::TempDir programm;
    std::vector<std::string> meldungen;
    Meldung::Handler alt;
    CWintergarten wg;

    void SetUp() override
    {
        T::ProgrammPfad = programm.str();
        std::filesystem::create_directories(programm / "Standards");
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alt);
    }
    std::string datei() const { return programm.str() + "Standards/Anwenderdaten.ini"; }
};

TEST_F(AngebotseinstellungenDialog, WithoutFileAllOffAndOkWritesEveryKeyInOrder)
{
    frmAngebotseinstellungen d(nullptr, wg, datei());
    for (QCheckBox* c : d.findChildren<QCheckBox*>()) EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(d.txtAufloesung->text(), "800");
    for (QLineEdit* b : d.Firmenfelder) EXPECT_TRUE(b->text().isEmpty());

    d.txtAngebotsnummer->setText("A-17");
    d.txtAngebotsdatum->setText("Anfang Mai");
    d.txtAnrede->setText("Frau");
    d.txtName->setText("Sommer");
    d.Firmenfelder[0]->setText("Glashaus Nord");
    d.Firmenfelder[1]->setText("Glashaus");
    d.chkBildOben->setChecked(true);
    d.chkKalkulation->setChecked(true);
    d.chkMitSchatten->setChecked(true);
    d.txtAufloesung->setText("1024");
    ModellUmgebung::Aktuell().SpeichernNichtNachfragen = true;
    d.Command1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(meldungen.empty());
    // The header belongs to the conservatory: a changed one is a change to save.
    EXPECT_FALSE(ModellUmgebung::Aktuell().SpeichernNichtNachfragen);
    EXPECT_EQ(wg.Angebotsnummer, "A-17");
    EXPECT_EQ(wg.Angebotsdatum, "Anfang Mai");
    EXPECT_EQ(wg.Kun_Anrede, "Frau");
    EXPECT_EQ(wg.Kun_Name, "Sommer");

    std::vector<std::string> geschrieben = platform::ini::keyNames(datei(), "MyData");
    for (const auto& k : platform::ini::keyNames(datei(), "Angebotsdaten")) geschrieben.push_back(k);
    std::vector<std::string> erwartet;
    for (const auto& s : A::Tabelle) erwartet.push_back(s.geschrieben);
    EXPECT_EQ(geschrieben, erwartet);

    const A::Werte w = A::Werte::Lesen(datei());
    EXPECT_EQ(w.Wert("MyFirmakurz"), "Glashaus");
    EXPECT_TRUE(w.Schalter("BildOben"));
    EXPECT_TRUE(w.Schalter("Bildschatten"));
    EXPECT_FALSE(w.Schalter("BildVorne"));
    EXPECT_EQ(w.Aufloesung(), 1024);

    frmAngebotseinstellungen wieder(nullptr, wg, datei());
    EXPECT_EQ(wieder.Firmenfelder[1]->text(), "Glashaus");
    EXPECT_TRUE(wieder.chkMitSchatten->isChecked());
    EXPECT_EQ(wieder.txtAufloesung->text(), "1024");
}

TEST_F(AngebotseinstellungenDialog, QuestionMarkShowsEmptyAndOnlyOneTicks)
{
    testsupport::writeFile(datei(), "[MyData]\nMyFirma=?\nMyOrt=Nordstadt\n[Angebotsdaten]\nVortext=1\nNachtext=2\n");
    frmAngebotseinstellungen d(nullptr, wg, datei());
    EXPECT_EQ(d.Firmenfelder[0]->text(), "");
    EXPECT_EQ(d.Firmenfelder[5]->text(), "Nordstadt");
    EXPECT_TRUE(d.chkVortext->isChecked());
    EXPECT_FALSE(d.chkNachtext->isChecked());
}

TEST_F(AngebotseinstellungenDialog, ResolutionIsCheckedOnOk)
{
    // Read as every box reads a typed number, and stored so that the print reads the number typed.
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
    const struct {
        const char* text;
        bool gilt;
        int gelesen;
    } faelle[] = {{"100", true, 100}, {"2048", true, 2048}, {"99", false, 0},     {"2049", false, 0}, {"", false, 0},
                  {"abc", false, 0},  {"1.024", true, 1024}, {"640,5", true, 641}, {"1.2.3", false, 0}};
    for (const auto& [text, gilt, gelesen] : faelle) {
        std::filesystem::remove(datei());
        meldungen.clear();
        frmAngebotseinstellungen d(nullptr, wg, datei());
        d.txtAufloesung->setText(text);
        d.Command1->click();
        EXPECT_EQ(d.result() == QDialog::Accepted, gilt) << text;
        EXPECT_EQ(std::filesystem::exists(datei()), gilt) << text;
        EXPECT_EQ(meldungen, gilt ? std::vector<std::string>{}
                                  : std::vector<std::string>{"Bitte einen Wert zwischen 100 und 2048 eingeben"})
            << text;
        EXPECT_EQ(d.txtAufloesung->text(), text);
        if (gilt) {
            EXPECT_EQ(Angebotseinstellungen::Werte::Lesen(datei()).Aufloesung(), gelesen) << text;
        }
    }
}

// Neither changes the header nor marks the conservatory changed; nor does an OK that leaves the
// header as it was (the company data are the program's settings, not the conservatory's).
TEST_F(AngebotseinstellungenDialog, CancelAndRefusedWriteChangeNothing)
{
    testsupport::writeFile(datei(), "[MyData]\nMyFirma=Alt\n");
    wg.Kun_Name = "Alt";
    ModellUmgebung::Aktuell().SpeichernNichtNachfragen = true;
    {
        frmAngebotseinstellungen d(nullptr, wg, datei());
        d.txtName->setText("Neu");
        d.Firmenfelder[0]->setText("Neu");
        d.Command2->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    std::filesystem::permissions(datei(), std::filesystem::perms::owner_read);
    {
        frmAngebotseinstellungen d(nullptr, wg, datei());
        d.show();
        d.txtName->setText("Neu");
        d.Command1->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_NE(meldungen[0].find(datei()), std::string::npos) << meldungen[0];
    }
    std::filesystem::permissions(datei(), std::filesystem::perms::owner_all);
    EXPECT_EQ(wg.Kun_Name, "Alt");
    EXPECT_EQ(testsupport::readFile(datei()), "[MyData]\nMyFirma=Alt\n");
    EXPECT_TRUE(ModellUmgebung::Aktuell().SpeichernNichtNachfragen);
    {
        frmAngebotseinstellungen d(nullptr, wg, datei());
        d.Firmenfelder[0]->setText("Neu");
        d.Command1->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(ModellUmgebung::Aktuell().SpeichernNichtNachfragen);
}

TEST_F(AngebotseinstellungenDialog, TextButtonsOpenTheEditorOnTheirFileAndACancelledLogoKeepsThePath)
{
    frmAngebotseinstellungen d(nullptr, wg, datei());
    std::vector<std::string> bearbeitet;
    d.TextBearbeiten = [&](const std::string& f) { bearbeitet.push_back(f); };
    d.cmdVortext->click();
    d.cmdNachtext->click();
    EXPECT_EQ(bearbeitet, (std::vector<std::string>{programm.str() + "Standards/Vortext.rtf",
                                                    programm.str() + "Standards/Nachtext.rtf"}));
    d.txtMyLogo->setText("/alt/logo.bmp");
    d.LogoWaehlen = [] { return std::string(); };
    d.cmdPicLogo->click();
    EXPECT_EQ(d.txtMyLogo->text(), "/alt/logo.bmp");
    d.LogoWaehlen = [] { return std::string("/neu/logo.jpg"); };
    d.cmdPicLogo->click();
    EXPECT_EQ(d.txtMyLogo->text(), "/neu/logo.jpg");
}

// A logo chosen with "..." or typed is marked on OK as the user's own file, which the print reads
// under exactly its name; a logo an older installation stored stays unmarked however often the
// dialog is confirmed, so the print still finds it without regard to case and "\". A mark of
// another logo (MyLogo changed since by an older installation) does not count.
TEST_F(AngebotseinstellungenDialog, EinHierGewaehltesLogoWirdAlsGewaehltMarkiert)
{
    const auto bestaetigen = [&](const std::function<void(frmAngebotseinstellungen&)>& tun) {
        frmAngebotseinstellungen d(nullptr, wg, datei());
        tun(d);
        d.Command1->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        return A::Werte::Lesen(datei());
    };
    testsupport::writeFile(datei(), "[MyData]\nMyLogo=Graphics\\LOGO.BMP\n");
    A::Werte w = bestaetigen([](frmAngebotseinstellungen&) {});
    EXPECT_EQ(w.Wert("MyLogo"), "Graphics\\LOGO.BMP");
    EXPECT_FALSE(w.LogoGewaehlt()) << "an older installation's logo, confirmed unchanged";

    w = bestaetigen([](frmAngebotseinstellungen& d) {
        d.LogoWaehlen = [] { return std::string("/firma/Ordner/logo.bmp"); };
        d.cmdPicLogo->click();
    });
    EXPECT_EQ(w.Wert("MyLogo"), "/firma/Ordner/logo.bmp");
    EXPECT_TRUE(w.LogoGewaehlt()) << "chosen with \"...\"";
    EXPECT_TRUE(bestaetigen([](frmAngebotseinstellungen&) {}).LogoGewaehlt()) << "confirmed again unchanged";

    w = bestaetigen([](frmAngebotseinstellungen& d) {
        d.txtMyLogo->setFocus();
        QTest::keyClick(d.txtMyLogo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.txtMyLogo, "/firma/Neu.bmp");
    });
    EXPECT_EQ(w.Wert("MyLogo"), "/firma/Neu.bmp");
    EXPECT_TRUE(w.LogoGewaehlt()) << "typed";

    // An older installation writes its own logo and leaves the mark of the one before.
    platform::ini::writeValue(datei(), "MyData", "MyLogo", "graphics\\logo.bmp");
    w = bestaetigen([](frmAngebotseinstellungen&) {});
    EXPECT_FALSE(w.LogoGewaehlt());
}

// The logo's "..." opens, the first time in a run, in the current logo's folder (of the file as
// written), else in the user's documents folder, never in the working folder (the program's) nor
// in the program's Graphics folder where the demo's preset logo lies; once a logo is chosen, in the
// folder it was chosen in, also after a restart.
TEST_F(AngebotseinstellungenDialog, LogoWahlOeffnetImOrdnerDesBenutzers)
{
    const auto installation = programm / "Programm";
    T::ProgrammPfad = installation.string() + "/";
    const testsupport::Benutzerordner benutzer(programm / "heim", programm / "konfig", installation);
    const auto waehlen = [&](const std::string& logo, const std::filesystem::path& gewaehlt) {
        frmAngebotseinstellungen d(nullptr, wg, datei());
        d.txtMyLogo->setText(QString::fromStdString(logo));
        QString gezeigt;
        testsupport::dateidialogOrdner(gezeigt, gewaehlt);
        d.cmdPicLogo->click();
        if (!gewaehlt.empty()) {
            EXPECT_EQ(d.txtMyLogo->text().toStdString(), gewaehlt.string());
        }
        return gezeigt.toStdString();
    };
    const auto firma = programm / "heim" / "Firma", bilder = programm / "heim" / "Bilder";
    // The logo as written, beside the file the case-blind lookup would take for it.
    testsupport::writeFile(firma / "Alt\\logo.bmp", "BM");
    testsupport::writeFile(firma / "Alt" / "logo.bmp", "BM");
    testsupport::writeFile(bilder / "logo.bmp", "BM");
    EXPECT_EQ(waehlen((firma / "Alt\\logo.bmp").string(), {}), firma.string());
    testsupport::writeFile(installation / "Graphics" / "Firmenlogo.bmp", "BM");
    for (const auto& preset : {std::string("Graphics/Firmenlogo.bmp"), (installation / "Graphics" / "Firmenlogo.bmp").string()})
        EXPECT_EQ(waehlen(preset, {}), benutzer.dokumente.string()) << "the demo's preset logo " << preset;
    EXPECT_EQ(waehlen("", bilder / "logo.bmp"), benutzer.dokumente.string());
    ProgrammzustandZuruecksetzen(); // the kept dialogs end as at the program's end
    EXPECT_EQ(waehlen((firma / "Alt\\logo.bmp").string(), {}), bilder.string()) << "after a restart";
}

TEST_F(AngebotseinstellungenDialog, Picture)
{
    testsupport::writeFile(datei(), testsupport::readFile(testsupport::sourcePath("data/Standards/Anwenderdaten.ini")));
    frmAngebotseinstellungen d(nullptr, wg, datei());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(d.grab().save(testsupport::ablage("angebotseinstellungen.png")));
}

} // namespace
