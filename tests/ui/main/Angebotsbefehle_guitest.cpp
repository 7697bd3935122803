// The offer menu over the scene's conservatory in a program folder of the test's own: the layout
// is chosen through an installed answer, "Angebot anzeigen/drucken" renders the views, shows the
// preview "Angebotsausgabe" (saved as PDF and read back) and puts the view back; "Layout
// bearbeiten" opens the designer; a cancelled choice does nothing. The rendered pictures are
// checked pixel by pixel: the fitted views on white without the red marking, the user's view on
// its background picture. Pictures: /tmp/angebotsausgabe.png, /tmp/layoutbearbeitung.png.
#include "HauptMenueTestumgebung.h"

#include "calculation/Angebotsausgabe.h"
#include "platform/reportview/Berichtsfenster.h"
#include "platform/reportview/Druckvorschau.h"
#include "support/TestSupport.h"
#include "ui/main/HauptfensterBefehle.h"

#include <QApplication>
#include <QImage>
#include <QProcess>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

namespace {

struct Befehle : HauptfensterBefehle {
    void Neu() override {}
    void Oeffnen() override {}
    void Speichern() override {}
    void SpeichernUnter() override {}
    void Beenden() override {}
};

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
        testsupport::writeFile(ordner / "Standards/Anwenderdaten.ini",
                               "[MyData]\nMyFirma=Sonnenhaus Wintergartenbau GmbH\nMyLogo=\n[Angebotsdaten]\n"
                               "BildVorne=1\nBildOben=1\nBildLinks=1\nBildVorneLinks=1\nBildSzene=1\n"
                               "Kundenanrede=1\nKalkulation=1\nVortext=1\nNachtext=1\nBildaufloesung=400\n");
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
        T::AusgabeDatensatzNr = 0;
        HauptMenueSzene::TearDown();
    }
    QString pfad(const char* relativ) const { return QString::fromStdString((ordner / relativ).string()); }
    QImage bild(const char* datei) const { return QImage(pfad((std::string("temp/") + datei).c_str())); }

    // Runs befehl; its modal window, if one comes up, goes to pruefen and is closed. The title
    // of that window; nullopt when none came up (the window is gone when the command returns).
    std::optional<QString> mitFenster(void (HauptfensterBefehle::*befehl)(), std::function<void(QWidget*)> pruefen)
    {
        std::optional<QString> titel;
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            titel = w->windowTitle();
            pruefen(w);
            w->close();
        });
        Befehle b;
        (b.*befehl)();
        return titel;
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
        w->grab().save(QStringLiteral("/tmp/angebotsausgabe.png"));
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
    EXPECT_FALSE(fs::exists(ordner / "temp/tempRechts.bmp")) << "switched off";

    // The preview's document, read from outside.
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* s : {"Sonnenhaus Wintergartenbau GmbH", "Sehr geehrter Herr Sommer,", "Ansicht von vorne",
                          "Freie Ansicht", "Unser Preisangebot:", "Seite 1 von"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

TEST_F(Angebotsmenue, AbgebrocheneWahlZeigtNichtsUndRendertNichts)
{
    for (auto befehl : {&HauptfensterBefehle::AngebotDrucken, &HauptfensterBefehle::LayoutBearbeiten}) {
        wahl->antwort.reset();
        const Kamera vorher = kamera();
        EXPECT_EQ(mitFenster(befehl, [](QWidget*) {}), std::nullopt);
        EXPECT_EQ(kamera().werte, vorher.werte);
        EXPECT_TRUE(meldungen.empty()) << meldungen.front();
        EXPECT_FALSE(fs::exists(ordner / "temp/tempVorne.bmp"));
        EXPECT_FALSE(fs::exists(Angebotsausgabe::KalkulationsDatei()));
    }
}

TEST_F(Angebotsmenue, LayoutBearbeitenOeffnetDenDesigner)
{
    wahl->antwort = pfad("Layouts/Angebot.tlay");
    const Kamera vorher = kamera();
    const auto designer = mitFenster(&HauptfensterBefehle::LayoutBearbeiten, [](QWidget* w) {
        w->grab().save(QStringLiteral("/tmp/layoutbearbeitung.png"));
    });
    ASSERT_TRUE(designer);
    EXPECT_EQ(wahl->frage, "Welches Layout möchten Sie bearbeiten?");
    EXPECT_EQ(*designer, QString::fromUtf8("Layoutbearbeitung – Angebot.tlay"));
    EXPECT_EQ(kamera().werte, vorher.werte);
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

} // namespace
