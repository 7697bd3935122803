// Rendering a picture in the print view over the scene's conservatory: the red marking stays out
// of the picture and comes back however the rendering ends, an existing file is replaced only by
// a complete picture, and the menu command leaves the user's camera as it was.
#include "HauptMenueTestumgebung.h"

#include "support/GetippteNamen.h"
#include "support/TestSupport.h"
#include "ui/calculation/frmDrucken.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace {

class BildRendern : public HauptMenueSzene {
protected:
    bool markierungSichtbar() const
    {
        return !ModellUmgebung::Aktuell().MarkierungVersteckt && player.ObjectExists(wg->ID_Markierung);
    }

    // The services of a user who confirms the size, picks `datei` (nothing when it is empty) and
    // answers the overwrite question with `ja`.
    Bilddruckdienste dienste(std::int32_t breite, std::int32_t hoehe)
    {
        Bilddruckdienste d;
        d.bildgroesseFragen = [breite, hoehe](QWidget*, Bildgroessenwahl a, QSize) {
            a.result = breite > -1;
            a.BildBreite = breite, a.BildHoehe = hoehe;
        };
        d.dateiWaehlen = [this](QWidget*, bool speichern, const QString&, const QString& vorschlag, const QString&) {
            EXPECT_TRUE(speichern);
            vorgeschlagen = vorschlag;
            markierungBeimSpeichern = markierungSichtbar();
            return datei;
        };
        d.jaGewaehlt = [this](QWidget*, const QString& frage, const QString&) {
            gefragt = frage;
            return ja;
        };
        return d;
    }

    testsupport::TempDir ordner;
    QString datei, vorgeschlagen, gefragt;
    bool ja = false;
    std::optional<bool> markierungBeimSpeichern;
    bool result = false;
    std::int32_t BildBreite = 0, BildHoehe = 0;
    bool Bildraytracen = false;
};

TEST_F(BildRendern, JederAusgangBringtMarkierungUndKameraZurueckUndErsetztNurMitFertigemBild)
{
    const std::string alterInhalt = "altes Bild";
    struct Fall {
        const char* name;
        std::int32_t breite, hoehe;   // breite -1: the size dialog was cancelled
        const char* datei;            // "" : the save dialog was cancelled
        bool vorhanden, ja;
        bool gerendert;
    };
    const std::vector<Fall> faelle = {
        {"neu", 160, 120, "neu.bmp", false, false, true},
        {"ueberschreiben", 160, 120, "da.bmp", true, true, true},
        {"nein", 160, 120, "da.bmp", true, false, false},
        {"misslungen", 160, 0, "da.bmp", true, true, false},
        {"ohne Datei", 160, 120, "", false, false, false},
        {"ohne Groesse", -1, 0, "neu.bmp", false, false, false},
    };
    const auto vorher = kamera();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::filesystem::remove(ordner / "neu.bmp");
        testsupport::writeFile(ordner / "da.bmp", alterInhalt);
        meldungen.clear();
        markierungBeimSpeichern.reset();
        gefragt.clear();
        datei = *f.datei ? QString::fromStdString((ordner / f.datei).string()) : QString();
        ja = f.ja;
        ASSERT_TRUE(markierungSichtbar());

        frmDrucken d({result, BildBreite, BildHoehe, Bildraytracen}, dienste(f.breite, f.hoehe));
        d.Command1->click();

        EXPECT_TRUE(markierungSichtbar());
        EXPECT_EQ(kamera().werte, vorher.werte);
        if (f.breite > -1) {
            EXPECT_EQ(markierungBeimSpeichern, std::optional<bool>(false));
        }
        EXPECT_EQ(gefragt.isEmpty(), !f.vorhanden);
        EXPECT_EQ(d.Command3->isEnabled(), f.gerendert);
        if (f.gerendert) {
            EXPECT_EQ(d.Bild().size(), QSize(f.breite, f.hoehe));
        }
        if (f.vorhanden && !f.gerendert) {
            EXPECT_EQ(testsupport::readFile(ordner / "da.bmp"), alterInhalt) << "the old picture stays";
        }
        EXPECT_EQ(meldungen.size(), std::string(f.name) == "misslungen" ? 1u : 0u);
    }
    EXPECT_TRUE(vorgeschlagen.endsWith("Gespeicherte Bilder/Bild.bmp")) << vorgeschlagen.toStdString();
}

// A picture that cannot be saved says why, from the system's answer, in German: the folder is
// gone, or it may not be written. A folder of the name chosen is said at once, never offered for
// replacing (the question would come through the print view's services).
TEST_F(BildRendern, EinMisslungenesSpeichernNenntDenGrund)
{
    testsupport::speichernMisslingt(ordner.path(), ".bmp", [&](const std::string& gewaehlt) {
        gefragt.clear();
        datei = QString::fromStdString(gewaehlt);
        ja = true;
        frmDrucken d({result, BildBreite, BildHoehe, Bildraytracen}, dienste(160, 120));
        d.Command1->click();
        EXPECT_TRUE(gefragt.isEmpty()) << gefragt.toStdString();
        EXPECT_FALSE(d.Command3->isEnabled());
    }, meldungen);
}

// "Bild neu berechnen..." saves the picture under the name typed in the program's own dialog:
// beside "Musterangebot.bmp", "Zur Post.bmp" and "Ordner/innen-b.bmp" the names "musterangebot",
// "zur post" and "Ordner\innen-b" make new files and change none of them; the question before a
// file is replaced names it; a blank name, a pattern and a name too long are refused in German
// and write nothing.
TEST_F(BildRendern, EinGetippterNameIstDerNameDesBildes)
{
    Bilddruckdienste d;
    d.bildgroesseFragen = [](QWidget*, Bildgroessenwahl a, QSize) {
        a.result = true;
        a.BildBreite = 160, a.BildHoehe = 120;
    };
    frmDrucken druckansicht({result, BildBreite, BildHoehe, Bildraytracen}, d);
    testsupport::getippteNamenSpeichern(ordner / "namen", ".bmp", [&] { druckansicht.Command1->click(); }, meldungen, "");
}

TEST_F(BildRendern, DerMenuebefehlOeffnetDieDruckansicht)
{
    QString titel;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titel = w->windowTitle();
            w->close();
        }
    });
    Befehle b;
    b.BildDrucken();
    EXPECT_EQ(titel, "Druckansicht");
    EXPECT_TRUE(meldungen.empty());
}

} // namespace
