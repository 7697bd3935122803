// The offer menu over the scene's conservatory in a program folder of the test's own: the layout
// is chosen through an installed answer, "Angebot anzeigen/drucken" renders the views, shows the
// preview "Angebotsausgabe" (saved as PDF and read back) and puts the view back; "Layout
// bearbeiten" opens the designer; a cancelled choice does nothing. The rendered pictures are
// checked pixel by pixel: the fitted views on white without the red marking, the user's view on
// its background picture. Pictures: angebotsausgabe.png, layoutbearbeitung.png.
#include "Demovorlagen.h"
#include "HauptMenueTestumgebung.h"

#include "calculation/Angebotsausgabe.h"
#include "calculation/Angebotseinstellungen.h"
#include "core/Inilesen.h"
#include "core/Zahlen.h"
#include "model/CSegment.h"
#include "programm/Angebotsbilder.h"
#include "platform/reportview/Berichtsfenster.h"
#include "platform/reportview/Druckvorschau.h"
#include "platform/reportview/Layoutbearbeitung.h"
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"
#include "templates/Serialisierung.h"
#include "ui/common/frmEditor.h"
#include "ui/main/HauptfensterBefehle.h"
#include "ui/main/HauptMenue.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTextEdit>
#include <QProgressDialog>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

namespace {

// Answers the layout choice with a file (nullopt: cancelled) and records the question.
struct Testlayoutwahl : platform::reportview::Layoutwahl {
    std::optional<QString> antwort;
    QString frage, start;
    int Waehlen(QWidget*, const QString& prompt, QString& pfad) override
    {
        frage = prompt, start = pfad;
        if (!antwort) return 1;
        pfad = *antwort;
        return 0;
    }
};

// Pixels of the pure red the marking is drawn in.
int rotePixel(const QImage& bild)
{
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 40 && c.blue() < 40;
        }
    return n;
}

// The box of the grey area a top view draws the floor in: pixels grey with all their neighbours,
// so the dimension lines' smoothed edges count for nothing.
QRect flaeche(const QImage& bild)
{
    const auto grau = [&](int x, int y) {
        const QColor c = bild.pixelColor(x, y);
        return c.red() > 90 && c.red() < 170 && std::abs(c.red() - c.green()) < 16 && std::abs(c.red() - c.blue()) < 16;
    };
    QRect box;
    for (int y = 1; y + 1 < bild.height(); ++y)
        for (int x = 1; x + 1 < bild.width(); ++x) {
            bool innen = true;
            for (int dy = -1; dy <= 1 && innen; ++dy)
                for (int dx = -1; dx <= 1 && innen; ++dx) innen = grau(x + dx, y + dy);
            if (innen) box |= QRect(x, y, 1, 1);
        }
    return box;
}

class Angebotsmenue : public HauptMenueSzene {
protected:
    testsupport::TempDir ordner;
    std::shared_ptr<Testlayoutwahl> wahl = std::make_shared<Testlayoutwahl>();
    const QColor hintergrund{40, 160, 90};

    void SetUp() override
    {
        HauptMenueSzene::SetUp();
        const fs::path daten = testsupport::sourcePath("data");
        for (const char* d : {"Standards", "temp", "Graphics", "Layouts", "Hintergrundbilder"}) fs::create_directories(ordner / d);
        for (const char* f : {"Vortext.rtf", "Nachtext.rtf"}) fs::copy_file(daten / "Standards" / f, ordner / "Standards" / f);
        fs::copy_file(daten / "Layouts/Angebot.tlay", ordner / "Layouts/Angebot.tlay");
        // No price block is on; the VAT rate the sums need is there, so the sums are complete.
        testsupport::writeFile(ordner / "Standards/Kalkulationsgrundlage.ini", "[MwSt]\nProzent=19\n");
        angebotsdaten("BildVorne=1\nBildOben=1\nBildLinks=1\nBildVorneLinks=1\nBildSzene=1\n");
        QImage logo(240, 80, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        ASSERT_TRUE(logo.save(pfad("Graphics/Firmenlogo.bmp")));
        QImage garten(64, 64, QImage::Format_RGB32);
        garten.fill(hintergrund);
        ASSERT_TRUE(garten.save(pfad("Hintergrundbilder/Garten.bmp"), "BMP"));
        T::ProgrammPfad = ordner.str();
        T::AnwenderdatenIni = ordner.str() + "Standards/Anwenderdaten.ini";
        wg->Kun_Anrede = "Herr", wg->Kun_Name = "Sommer", wg->Kun_Ort = "54321 Seestadt";
        player.SetViewSize(800, 500);
        platform::reportview::Layoutwahl::Setzen(wahl);
    }
    void TearDown() override
    {
        platform::reportview::Layoutwahl::Setzen(nullptr);
        HauptMenueSzene::TearDown();
    }
    QString pfad(const char* relativ) const { return QString::fromStdString((ordner / relativ).string()); }
    // A view picture of the print, in the print's own folder.
    static QImage bild(const char* datei) { return QImage(QString::fromStdString(Angebotsausgabe::Druckordner() + datei)); }

    // Runs befehl; its modal windows, as they come up one after the other, go to the handlers in
    // turn and are closed unless the handler closed them. The titles of the windows seen (a
    // window is gone when the command returns). The progress of a print that takes a while is no
    // window of the command's: it closes itself.
    std::vector<QString> mitFenstern(void (HauptfensterBefehle::*befehl)(),
                                     std::vector<std::function<void(QWidget*)>> handler)
    {
        Befehle b;
        return mitFenstern([&] { (b.*befehl)(); }, std::move(handler));
    }
    // The same with the command started as given (a menu item triggered, say).
    std::vector<QString> mitFenstern(const std::function<void()>& ausloesen, std::vector<std::function<void(QWidget*)>> handler)
    {
        std::vector<QString> titel;
        QWidget* letztes = nullptr;
        QTimer warten;
        QObject::connect(&warten, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == letztes || !w->isVisible() || titel.size() >= handler.size() || qobject_cast<QProgressDialog*>(w)) return;
            letztes = w;
            titel.push_back(w->windowTitle());
            handler[titel.size() - 1](w);
            if (w->isVisible()) w->close();
        });
        warten.start(10);
        ausloesen();
        return titel;
    }
    std::optional<QString> mitFenster(void (HauptfensterBefehle::*befehl)(), std::function<void(QWidget*)> pruefen)
    {
        const auto titel = mitFenstern(befehl, {std::move(pruefen)});
        return titel.empty() ? std::nullopt : std::optional<QString>(titel.front());
    }
    QString pdfText(const QString& pdf)
    {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(p.waitForFinished(testsupport::Werkzeugfrist));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // One of the two printing programs: the conservatory of the size given, printed from the
    // program folder given into the results folder given. Its calculation editor stays open until
    // the other program has come to its own.
    void druckprozess()
    {
        const std::string name = std::getenv("TALV_DRUCKPROZESS");
        const fs::path gemeinsam = std::getenv("TALV_DRUCK_ORDNER"), ergebnisse = std::getenv("TALV_DRUCK_ERGEBNISSE");
        T::ProgrammPfad = gemeinsam.string();
        T::AnwenderdatenIni = (gemeinsam / "Standards/Anwenderdaten.ini").string();
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        // Qt reads the figures in the "C" locale, whatever the one the test runs under.
        wg->Segmente.Item(1)->Breite = qEnvironmentVariable("TALV_DRUCK_BREITE").toDouble();
        wg->Segmente.Item(1)->Tiefe = qEnvironmentVariable("TALV_DRUCK_TIEFE").toDouble();
        wg->Aktualisieren();
        wahl->antwort = QString::fromStdString((gemeinsam / "Layouts/Angebot.tlay").string());
        const QString pdf = QString::fromStdString((ergebnisse / (name + ".pdf")).string());
        const auto titel = mitFenstern(&HauptfensterBefehle::AngebotDrucken,
                                       {[&](QWidget* w) {
                                            testsupport::writeFile(ergebnisse / (name + ".im_editor"), "");
                                            const fs::path anderer = ergebnisse / ((name == "A" ? "B" : "A") + std::string(".im_editor"));
                                            QDeadlineTimer frist(std::chrono::minutes(5));
                                            while (!fs::exists(anderer) && !frist.hasExpired()) QThread::msleep(20);
                                            ASSERT_TRUE(fs::exists(anderer));
                                            qobject_cast<frmEditor*>(w)->Command2->click();
                                        },
                                        [&](QWidget* w) {
                                            if (auto* v = qobject_cast<platform::reportview::Druckvorschau*>(w)) v->pdfSpeichern(pdf);
                                        }});
        ASSERT_EQ(titel.size(), 2u) << (meldungen.empty() ? "" : meldungen.front());
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    }
    void angebotsdaten(const std::string& schalter)
    {
        testsupport::writeFile(ordner / "Standards/Anwenderdaten.ini",
                               "[MyData]\nMyFirma=Sonnenhaus Wintergartenbau GmbH\nMyLogo=\n[Angebotsdaten]\n" + schalter +
                                   "Kundenanrede=1\nKalkulation=1\nVortext=1\nNachtext=1\nBildaufloesung=400\n");
    }
};

TEST_F(Angebotsmenue, AnzeigenDrucktDasAngebotInDieVorschauUndStelltDieAnsichtWiederHer)
{
    wahl->antwort = pfad("Layouts/Angebot.tlay");
    player.BackColor(0x336699);
    player.BackPicMode(1);
    player.BackPictureURL(pfad("Hintergrundbilder/Garten.bmp").toStdString());
    wg->Szenenwerte.par = false;
    ASSERT_GT(rotePixel([&] {
                  player.SaveImage(2, false, 400, 250, ordner.str() + "vorher.bmp");
                  return QImage(pfad("vorher.bmp"));
              }()),
              0)
        << "the marking shows in the user's view";
    const Kamera vorher = kamera();
    const QString pdf = pfad("Angebot.pdf");

    const auto vorschau = mitFenster(&HauptfensterBefehle::AngebotDrucken, [&](QWidget* w) {
        w->grab().save(testsupport::ablage("angebotsausgabe.png"));
        if (auto* v = qobject_cast<platform::reportview::Druckvorschau*>(w)) v->pdfSpeichern(pdf);
    });

    ASSERT_TRUE(vorschau) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_EQ(*vorschau, "Angebotsausgabe");
    EXPECT_EQ(wahl->frage, "Mit welchem Layout soll die Ausgabe formatiert werden?");
    EXPECT_EQ(wahl->start, pfad("Layouts/"));
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    // The view as the user had it.
    EXPECT_EQ(kamera().werte, vorher.werte);
    EXPECT_FALSE(kamera().par);
    EXPECT_EQ(player.BackColor(), 0x336699);
    EXPECT_EQ(player.BackPictureURL(), pfad("Hintergrundbilder/Garten.bmp").toStdString());
    EXPECT_FALSE(ModellUmgebung::Aktuell().MarkierungVersteckt);

    // The fitted views on white, the marking left out of every picture; the user's view on its
    // background picture. Each 400 pixels wide in the view's proportions.
    for (const char* datei : {"tempVorne.bmp", "tempOben.bmp", "tempLinks.bmp", "tempVorneLinks.bmp", "tempSzene.bmp"}) {
        SCOPED_TRACE(datei);
        const QImage b = bild(datei);
        ASSERT_FALSE(b.isNull());
        EXPECT_EQ(b.size(), QSize(400, 250));
        EXPECT_EQ(rotePixel(b), 0);
        const QColor ecke = b.pixelColor(1, 1);
        if (std::string(datei) == "tempSzene.bmp") {
            EXPECT_NEAR(ecke.red(), hintergrund.red(), 3);
            EXPECT_NEAR(ecke.green(), hintergrund.green(), 3);
            EXPECT_NEAR(ecke.blue(), hintergrund.blue(), 3);
        } else {
            EXPECT_EQ(ecke, QColor(Qt::white));
            EXPECT_EQ(b.pixelColor(b.width() - 2, b.height() - 2), QColor(Qt::white));
        }
    }
    EXPECT_FALSE(fs::exists(Angebotsausgabe::Druckordner() + "tempRechts.bmp")) << "switched off";

    // The preview's document, read from outside.
    const QString text = pdfText(pdf);
    for (const char* s : {"Sonnenhaus Wintergartenbau GmbH", "Sehr geehrter Herr Sommer,", "Ansicht von vorne",
                          "Freie Ansicht", "Unser Preisangebot:", "Seite 1 von"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

// With every picture switched off nothing is rendered, yet the calculation's report is computed,
// offered for editing, and what the user saved there is what the document prints.
TEST_F(Angebotsmenue, OhneBilderDruecktDieUeberarbeiteteKalkulation)
{
    angebotsdaten("KalkEdit=1\n");
    wahl->antwort = pfad("Layouts/Angebot.tlay");
    const QString pdf = pfad("Angebot.pdf");
    QString bericht;
    const auto titel = mitFenstern(&HauptfensterBefehle::AngebotDrucken,
                                   {[&](QWidget* w) {
                                        auto* editor = qobject_cast<frmEditor*>(w);
                                        ASSERT_TRUE(editor);
                                        bericht = editor->RichTextBox1->toPlainText();
                                        editor->RichTextBox1->setPlainText("Sonderpreis nach Absprache");
                                        editor->Command1->click();
                                    },
                                    [&](QWidget* w) {
                                        if (auto* v = qobject_cast<platform::reportview::Druckvorschau*>(w)) v->pdfSpeichern(pdf);
                                    }});
    ASSERT_EQ(titel.size(), 2u) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_EQ(titel[0], QString::fromUtf8("Hier können Sie die automatische Kalkulation überarbeiten:"));
    EXPECT_EQ(titel[1], "Angebotsausgabe");
    EXPECT_TRUE(bericht.contains("Summe (brutto)")) << bericht.toStdString();
    for (const auto& b : Angebotsausgabe::Bilder) EXPECT_FALSE(fs::exists(Angebotsausgabe::Bildpfad(b))) << b.datei;
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Unser Preisangebot:")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sonderpreis nach Absprache")) << text.toStdString();
    EXPECT_FALSE(text.contains("Ansicht von")) << text.toStdString();
    EXPECT_FALSE(ModellUmgebung::Aktuell().MarkierungVersteckt);
}

// A calculation the print lacks when it fills the offer (the print's folder emptied while the
// editor was open) is named before the preview shows the offer without its prices, once.
TEST_F(Angebotsmenue, EineFehlendeKalkulationWirdVorDerVorschauGenannt)
{
    angebotsdaten("KalkEdit=1\n");
    wahl->antwort = pfad("Layouts/Angebot.tlay");
    std::vector<std::string> vorDerVorschau;
    const auto titel = mitFenstern(&HauptfensterBefehle::AngebotDrucken,
                                   {[&](QWidget* w) {
                                        ASSERT_TRUE(fs::remove(Angebotsausgabe::KalkulationsDatei()));
                                        qobject_cast<frmEditor*>(w)->Command2->click();
                                    },
                                    [&](QWidget*) { vorDerVorschau = meldungen; }});
    ASSERT_EQ(titel.size(), 2u) << (meldungen.empty() ? "" : meldungen.front());
    EXPECT_EQ(titel[1], "Angebotsausgabe");
    ASSERT_EQ(vorDerVorschau.size(), 1u) << "said before the preview";
    EXPECT_NE(vorDerVorschau[0].find("Die Datei fehlt oder kann nicht gelesen werden, ihr Text bleibt leer: " +
                                     Angebotsausgabe::KalkulationsDatei()),
              std::string::npos)
        << vorDerVorschau[0];
    EXPECT_EQ(meldungen, vorDerVorschau) << "and not again after it";
}

// Shadows fall only in the perspective views and the user's view; the fitted views stay the same.
TEST_F(Angebotsmenue, SchattenNurInDenPerspektivenUndDerSzene)
{
    // A demo conservatory with its textures and a floor for the shadows to fall on.
    Demovorlagen::ProgrammordnerSetzen(testsupport::programmOrdner().string());
    T::ProgrammPfad = ordner.str();
    wg->LoescheMarkierung();
    wg = &CWintergarten::ModellEinsetzen(
        Serialisierung::VorlageLesen(testsupport::readFile(testsupport::programmOrdner("Vorlagen/Anlehn-Wintergarten.wiv"))));
    wg->Aktualisieren();
    std::map<std::string, QImage> ohne;
    for (const char* schatten : {"0", "1"}) {
        Angebotseinstellungen::Werte werte;
        for (const char* s : {"BildVorne", "BildOben", "BildVorneLinks", "BildVorneRechts", "BildSzene"}) werte.Setzen(s, "1");
        werte.Setzen("Bildaufloesung", "400");
        werte.Setzen("Bildschatten", schatten);
        std::string fehler;
        ASSERT_TRUE(Angebotsbilder::Rendern(*wg, player, ModellUmgebung::Aktuell(), werte, fehler)) << fehler;
        for (const char* datei : {"tempVorne.bmp", "tempOben.bmp", "tempVorneLinks.bmp", "tempVorneRechts.bmp", "tempSzene.bmp"}) {
            const QImage b = bild(datei);
            ASSERT_FALSE(b.isNull()) << datei;
            b.save(testsupport::ablage("angebotsbild_schatten%1_%2.png").arg(schatten, QString(datei).chopped(4)));
            if (*schatten == '0') {
                ohne[datei] = b;
                continue;
            }
            const bool schattiert = std::string(datei) != "tempVorne.bmp" && std::string(datei) != "tempOben.bmp";
            EXPECT_EQ(b != ohne[datei], schattiert) << datei;
        }
    }
}

// A picture of the print that cannot be written (a folder that holds a file stands at its name):
// the failed picture is reported, nothing is printed and the view is as the user had it. (A print
// folder opened or given away is not written into at all: it is made anew, see PrivaterOrdner.)
TEST_F(Angebotsmenue, UnschreibbaresBildMeldetUndDrucktNichts)
{
    wahl->antwort = pfad("Layouts/Angebot.tlay");
    player.BackColor(0x336699);
    const Kamera vorher = kamera();
    testsupport::writeFile(Angebotsausgabe::Bildpfad(Angebotsausgabe::Bilder[1]) + "/besetzt", "");
    const std::optional<QString> vorschau = mitFenster(&HauptfensterBefehle::AngebotDrucken, [](QWidget*) {});
    EXPECT_EQ(vorschau, std::nullopt);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Ansicht von vorne"), std::string::npos) << meldungen[0];
    EXPECT_EQ(kamera().werte, vorher.werte);
    EXPECT_EQ(player.BackColor(), 0x336699);
    EXPECT_FALSE(ModellUmgebung::Aktuell().MarkierungVersteckt);
    EXPECT_FALSE(fs::exists(Angebotsausgabe::KalkulationsDatei()));
}

// A print folder that cannot be made (the user's temporary folder is gone): the print says so,
// names the folder, and renders, writes and prints nothing.
TEST_F(Angebotsmenue, OhneDruckordnerMeldetUndDrucktNichts)
{
    wahl->antwort = pfad("Layouts/Angebot.tlay");
    const fs::path fehlt = ordner / "fehlt";
    ::setenv("TMPDIR", fehlt.c_str(), 1);
    EXPECT_EQ(mitFenster(&HauptfensterBefehle::AngebotDrucken, [](QWidget*) {}), std::nullopt);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Der Ordner f\u00fcr die Dateien des Drucks kann nicht angelegt werden: " + fehlt.string()),
              std::string::npos)
        << meldungen[0];
    EXPECT_FALSE(fs::exists(fehlt));
    EXPECT_FALSE(ModellUmgebung::Aktuell().MarkierungVersteckt);
}

// A logo that cannot be shown is left out of the letter with a note in the preview; the letter
// prints all the same.
TEST_F(Angebotsmenue, EinUnbrauchbaresLogoFehltMitHinweis)
{
    testsupport::writeFile(ordner / "Graphics/kein.bmp", "kein Bild");
    QImage riesig(30000, 1, QImage::Format_RGB32);
    riesig.fill(Qt::red);
    ASSERT_TRUE(riesig.save(pfad("Graphics/riesig.png")));
    struct Fall {
        const char* logo;
        const char* hinweis;
    };
    for (const Fall& f : {Fall{"Graphics/fehlt.bmp", "fehlt"}, Fall{"C:\\Firma\\logo.bmp", "fehlt"},
                          Fall{"Graphics/kein.bmp", "kein lesbares Bild"}, Fall{"Graphics/riesig.png", "zu gro\u00df"}}) {
        SCOPED_TRACE(f.logo);
        meldungen.clear();
        angebotsdaten("");
        Inilesen::IniSchreiben("MyData", "MyLogo", f.logo, T::AnwenderdatenIni);
        wahl->antwort = pfad("Layouts/Angebot.tlay");
        QString hinweise;
        const auto vorschau = mitFenster(&HauptfensterBefehle::AngebotDrucken, [&](QWidget* w) {
            for (auto* l : w->findChildren<QLabel*>()) hinweise += l->text();
        });
        EXPECT_EQ(vorschau, QString("Angebotsausgabe"));
        EXPECT_TRUE(hinweise.contains(QString::fromUtf8(f.hinweis))) << hinweise.toStdString();
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    }
}

// An offer whose sums leave something out is printed only after a question that names what is
// missing: "Abbrechen" chooses, renders, writes and prints nothing; "Trotzdem ausgeben" prints the
// offer with its note, which names the profile system and no path of this machine.
TEST_F(Angebotsmenue, UnvollstaendigeSummenErstNachRueckfrage)
{
    testsupport::writeFile(ordner / "Standards/Kalkulationsgrundlage.ini", "[Profil]\nverwenden=1\nFaktor=1\n[MwSt]\nProzent=19\n");
    wg->Profilsystem = "Holz-Alu 99";
    wahl->antwort = pfad("Layouts/Angebot.tlay");
    QString frage;
    const auto abbrechen = [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        frage = box->text();
        box->grab().save(testsupport::ablage("rueckfrage.png"));
        for (auto* knopf : box->buttons())
            if (testsupport::beschriftung(*knopf) == "Abbrechen") knopf->click();
    };
    EXPECT_EQ(mitFenstern(&HauptfensterBefehle::AngebotDrucken, {abbrechen, [](QWidget*) {}}),
              std::vector<QString>{"Angebot anzeigen/drucken"});
    EXPECT_TRUE(frage.contains(QString::fromUtf8("Die Summen dieses Angebots sind unvollständig."))) << frage.toStdString();
    EXPECT_TRUE(frage.contains("Holz-Alu 99")) << frage.toStdString();
    EXPECT_TRUE(wahl->frage.isEmpty()) << "no layout chosen";
    EXPECT_FALSE(fs::exists(Angebotsausgabe::KalkulationsDatei()));
    EXPECT_FALSE(fs::exists(Angebotsausgabe::Bildpfad(Angebotsausgabe::Bilder[1])));
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();

    const QString pdf = pfad("Angebot.pdf");
    const auto titel = mitFenstern(&HauptfensterBefehle::AngebotDrucken,
                                   {[](QWidget* w) {
                                        for (auto* knopf : qobject_cast<QMessageBox*>(w)->buttons())
                                            if (testsupport::beschriftung(*knopf) == "Trotzdem ausgeben") knopf->click();
                                    },
                                    [&](QWidget* w) {
                                        if (auto* v = qobject_cast<platform::reportview::Druckvorschau*>(w)) v->pdfSpeichern(pdf);
                                    }});
    ASSERT_EQ(titel, (std::vector<QString>{"Angebot anzeigen/drucken", "Angebotsausgabe"}));
    const QString text = pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Achtung: Die Summen sind unvollständig."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Das Profilsystem \"Holz-Alu 99\" steht nicht in der Liste"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromStdString(ordner.path().string()))) << text.toStdString();
}

// "Als PDF speichern..." starts in the user's documents folder with a name made of the offer's
// number and customer, then where the last offer was saved; never in the program's Layouts/,
// where the layout was chosen just before.
TEST_F(Angebotsmenue, PdfDialogStartetBeiDenDokumentenUndMerktSichDenOrdner)
{
    testsupport::TempDir benutzer;
    ::setenv("XDG_CONFIG_HOME", (benutzer / "config").c_str(), 1);
    const fs::path dokumente = benutzer / "Dokumente", angebote = benutzer / "Angebote";
    fs::create_directories(dokumente);
    fs::create_directories(angebote);
    testsupport::writeFile(benutzer / "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + dokumente.string() + "\"\n");
    wg->Angebotsnummer = "A-2026/17", wg->Kun_Vorname = "Anna";
    wahl->antwort = pfad("Layouts/Angebot.tlay");

    // The dialog's folder and suggested file, then the file chosen (none: cancelled).
    const auto speichern = [&](const std::optional<fs::path>& ziel) {
        QString start, vorschlag;
        mitFenster(&HauptfensterBefehle::AngebotDrucken, [&](QWidget* w) {
            auto* vorschau = qobject_cast<platform::reportview::Druckvorschau*>(w);
            ASSERT_TRUE(vorschau);
            testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& d) {
                start = d.directory().absolutePath();
                vorschlag = d.selectedFiles().value(0);
                if (!ziel) return d.reject();
                d.selectFile(QString::fromStdString(ziel->string()));
                static_cast<QDialog&>(d).accept(); // the file dialog's own accept, which checks the name
            });
            vorschau->pdfKnopf()->click();
        });
        return std::pair(start.toStdString(), vorschlag.toStdString());
    };
    const std::string name = "Angebot A-2026-17 Anna Sommer.pdf";
    const auto erst = speichern(angebote / "Sommer.pdf");
    EXPECT_EQ(erst.first, dokumente.string());
    EXPECT_EQ(erst.second, (dokumente / name).string());
    EXPECT_EQ(testsupport::readFile(angebote / "Sommer.pdf").substr(0, 5), "%PDF-");
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();

    const auto dann = speichern(std::nullopt);
    EXPECT_EQ(dann.first, angebote.string());
    EXPECT_EQ(dann.second, (angebote / name).string());
    EXPECT_FALSE(fs::exists(angebote / name));
}

// The demo layout with a letterhead picture given only its width (2480 x 600 pixels, scaled in
// the setting) prints the offer through the main window's menu every time: twenty prints, each
// saved as PDF through the preview's file dialog, with no message. (Its pages were once set in a
// fork of the program, which waited for good in Qt's picture-scaling threads every other print.)
TEST_F(Angebotsmenue, EinBriefkopfNurMitBreiteDrucktJedesMal)
{
    QImage kopf(2480, 600, QImage::Format_RGB32);
    kopf.fill(QColor(30, 70, 140));
    ASSERT_TRUE(kopf.save(pfad("Graphics/briefkopf.png")));
    std::string layout = testsupport::readFile(ordner / "Layouts/Angebot.tlay");
    const size_t rumpf = layout.find('>', layout.find("<body"));
    ASSERT_NE(rumpf, std::string::npos);
    layout.insert(rumpf + 1, "\n<p><img src=\"Graphics/briefkopf.png\" width=\"600\"/></p>");
    testsupport::writeFile(ordner / "Layouts/Briefkopf.tlay", layout);
    wahl->antwort = pfad("Layouts/Briefkopf.tlay");
    QMainWindow hauptfenster;
    Befehle befehle;
    HauptMenue menue(hauptfenster, befehle);
    QAction* drucken = menue.Aktion(&HauptfensterBefehle::AngebotDrucken);
    ASSERT_TRUE(drucken);
    constexpr int drucke = 20;
    for (int i = 1; i <= drucke; ++i) {
        SCOPED_TRACE(i);
        const fs::path pdf = ordner / ("Briefkopf" + std::to_string(i) + ".pdf");
        QString fremdesFenster;
        const auto titel = mitFenstern([&] { drucken->trigger(); }, {[&](QWidget* w) {
                                           auto* vorschau = qobject_cast<platform::reportview::Druckvorschau*>(w);
                                           if (!vorschau) {
                                               auto* box = qobject_cast<QMessageBox*>(w);
                                               fremdesFenster = box ? box->text() : w->metaObject()->className();
                                               return;
                                           }
                                           if (i == 1) vorschau->grab().save(testsupport::ablage("briefkopf_vorschau.png"));
                                           testsupport::imModalenDialog<QFileDialog>([&](QFileDialog& d) {
                                               d.selectFile(QString::fromStdString(pdf.string()));
                                               static_cast<QDialog&>(d).accept();
                                           });
                                           // A failed save says so in a message box over the preview.
                                           QTimer meldung;
                                           QObject::connect(&meldung, &QTimer::timeout, [&] {
                                               if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                                                   fremdesFenster = box->text();
                                                   box->accept();
                                               }
                                           });
                                           meldung.start(10);
                                           vorschau->pdfKnopf()->click();
                                       }});
        ASSERT_EQ(titel, std::vector<QString>{"Angebotsausgabe"});
        ASSERT_TRUE(fremdesFenster.isEmpty()) << fremdesFenster.toStdString();
        ASSERT_TRUE(meldungen.empty()) << meldungen.front();
        ASSERT_EQ(testsupport::readFile(pdf).substr(0, 5), "%PDF-");
    }
    const QString text = pdfText(QString::fromStdString((ordner / "Briefkopf1.pdf").string()));
    EXPECT_TRUE(text.contains("Sonnenhaus Wintergartenbau GmbH")) << text.toStdString();
}

// Two instances of the program started from one program folder print their offers at the same
// time, as two users of one installation would: this test program runs twice more, each run
// printing a conservatory of its own size with "Kalkulation vor dem Druck bearbeiten" on, and each
// holds its calculation editor open until the other has written its print's files too. Each PDF
// carries its own figures and none of the other's, and no file of a print lands in the program
// folder.
TEST_F(Angebotsmenue, ZweiProgrammeDruckenAusEinemOrdnerJedesSeinAngebot)
{
    if (std::getenv("TALV_DRUCKPROZESS")) return druckprozess();
    struct Druck {
        const char* name;
        const char* breite;
        const char* tiefe;
        const char* flaeche; // the floor area the calculation prints
    };
    const Druck drucke[] = {{"A", "1.002", "2.5", "2,505 m\u00b2"}, {"B", "3.334", "1.501", "5,004 m\u00b2"}};
    angebotsdaten("KalkEdit=1\nBildOben=1\n");
    testsupport::writeFile(ordner / "Standards/Kalkulationsgrundlage.ini",
                           "[Segmentpreise]\nverwenden=1\nFaktor=1\nSegment_1_fix=1000\nSegment_1_vari=100\n[MwSt]\nProzent=19\n");
    const auto dateien = [&] {
        std::set<std::string> d;
        for (const auto& e : fs::recursive_directory_iterator(ordner.path())) d.insert(e.path().string());
        return d;
    };
    const auto vorher = dateien();
    testsupport::TempDir ergebnisse;
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::vector<std::unique_ptr<QProcess>> prozesse;
    for (const Druck& d : drucke) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // The run's shards and reports are the parent's: each child runs this one test.
        for (const QString& name : umgebung.keys())
            if (name.startsWith(QStringLiteral("GTEST_"))) umgebung.remove(name);
        umgebung.insert("TALV_DRUCKPROZESS", d.name);
        umgebung.insert("TALV_DRUCK_BREITE", d.breite);
        umgebung.insert("TALV_DRUCK_TIEFE", d.tiefe);
        umgebung.insert("TALV_DRUCK_ORDNER", QString::fromStdString(ordner.str()));
        umgebung.insert("TALV_DRUCK_ERGEBNISSE", QString::fromStdString(ergebnisse.str()));
        p->setProcessEnvironment(umgebung);
        // Into a file, so that neither waits on a pipe the parent does not read meanwhile.
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->setStandardOutputFile(QString::fromStdString(ergebnisse.str() + d.name + ".txt"));
        p->start(QCoreApplication::applicationFilePath(), {QString::fromStdString("--gtest_filter=Angebotsmenue." + test)});
        prozesse.push_back(std::move(p));
    }
    for (std::size_t i = 0; i < prozesse.size(); ++i) {
        SCOPED_TRACE(drucke[i].name);
        auto& p = *prozesse[i];
        // Only a guard against a hang: each print takes a few seconds.
        ASSERT_TRUE(p.waitForFinished(600000));
        const std::string ausgabe = testsupport::readFile(ergebnisse / (drucke[i].name + std::string(".txt")));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << ausgabe;
        EXPECT_EQ(p.exitCode(), 0) << ausgabe;
        ASSERT_TRUE(fs::exists(ergebnisse / (drucke[i].name + std::string(".pdf")))) << ausgabe;
    }
    for (std::size_t i = 0; i < std::size(drucke); ++i) {
        SCOPED_TRACE(drucke[i].name);
        const QString text = pdfText(QString::fromStdString(ergebnisse.str() + drucke[i].name + ".pdf"));
        EXPECT_TRUE(text.contains(QString::fromUtf8(drucke[i].flaeche))) << text.toStdString();
        EXPECT_FALSE(text.contains(QString::fromUtf8(drucke[1 - i].flaeche))) << text.toStdString();
        // The top view, the document's one picture, shows this conservatory's floor.
        const QString bild = QString::fromStdString(ergebnisse.str() + drucke[i].name);
        QProcess pdfimages;
        pdfimages.start("pdfimages", {"-png", bild + ".pdf", bild});
        ASSERT_TRUE(pdfimages.waitForFinished(testsupport::Werkzeugfrist));
        const QRect boden = flaeche(QImage(bild + "-000.png"));
        ASSERT_FALSE(boden.isEmpty());
        const double verhaeltnis = QByteArray(drucke[i].breite).toDouble() / QByteArray(drucke[i].tiefe).toDouble();
        EXPECT_NEAR(double(boden.width()) / boden.height(), verhaeltnis, 0.15) << boden.width() << " x " << boden.height();
    }
    EXPECT_EQ(dateien(), vorher) << "a print wrote into the program folder";
}

TEST_F(Angebotsmenue, AbgebrocheneWahlZeigtNichtsUndRendertNichts)
{
    for (auto befehl : {&HauptfensterBefehle::AngebotDrucken, &HauptfensterBefehle::LayoutBearbeiten}) {
        wahl->antwort.reset();
        const Kamera vorher = kamera();
        EXPECT_EQ(mitFenster(befehl, [](QWidget*) {}), std::nullopt);
        EXPECT_EQ(kamera().werte, vorher.werte);
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
        EXPECT_FALSE(fs::exists(Angebotsausgabe::Bildpfad(Angebotsausgabe::Bilder[1])));
        EXPECT_FALSE(fs::exists(Angebotsausgabe::KalkulationsDatei()));
    }
}

TEST_F(Angebotsmenue, LayoutBearbeitenOeffnetDenDesigner)
{
    wahl->antwort = pfad("Layouts/Angebot.tlay");
    const Kamera vorher = kamera();
    const auto designer = mitFenster(&HauptfensterBefehle::LayoutBearbeiten, [](QWidget* w) {
        w->grab().save(testsupport::ablage("layoutbearbeitung.png"));
    });
    ASSERT_TRUE(designer);
    EXPECT_EQ(wahl->frage, "Welches Layout möchten Sie bearbeiten?");
    EXPECT_EQ(*designer, QString::fromUtf8("Layoutbearbeitung – Angebot.tlay"));
    EXPECT_EQ(kamera().werte, vorher.werte);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// The designer asks the program's own question before edits are lost, in the user's language:
// "Verwerfen" leaves the layout as it was.
TEST_F(Angebotsmenue, LayoutBearbeitenFragtInDerSpracheDesBenutzers)
{
    testsupport::writeFile(ordner / "Standards/language.ini",
                           "[language]\nlanguage=english\n[Wollen Sie Ihre Änderungen vorher speichern?]\nenglish=Save your changes first?\n"
                           "[Verwerfen]\nenglish=Discard\n");
    const std::string spracheVorher = T::Sprache;
    T::Sprache = "english";
    const std::string vorher = testsupport::readFile(ordner / "Layouts/Angebot.tlay");
    wahl->antwort = pfad("Layouts/Angebot.tlay");
    QString frage, verwerfen;
    const auto designer = mitFenster(&HauptfensterBefehle::LayoutBearbeiten, [&](QWidget* w) {
        auto* bearbeitung = qobject_cast<platform::reportview::Layoutbearbeitung*>(w);
        ASSERT_NE(bearbeitung, nullptr);
        bearbeitung->quelltext()->appendPlainText("<p>neu</p>");
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            frage = box->text();
            verwerfen = box->button(QMessageBox::Discard) ? box->button(QMessageBox::Discard)->text() : QString();
            if (box->button(QMessageBox::Discard)) box->button(QMessageBox::Discard)->click();
            else box->reject();
        });
        bearbeitung->close();
    });
    T::Sprache = spracheVorher;
    ASSERT_TRUE(designer);
    EXPECT_EQ(frage.toStdString(), "Save your changes first?");
    EXPECT_EQ(verwerfen.toStdString(), "&Discard");
    EXPECT_EQ(testsupport::readFile(ordner / "Layouts/Angebot.tlay"), vorher);
}

} // namespace
