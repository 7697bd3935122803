// Saving the calculation and a rendered picture under a name typed without its ending: the file
// written is the name with the ending, dots and all, and a file standing there is replaced only
// after "Ja" to the question the window asks for that file.
#include "HauptMenueTestumgebung.h"

#include "support/ModalerDialog.h"
#include "support/TestSupport.h"
#include "ui/calculation/frmAuswertung.h"
#include "ui/calculation/frmDrucken.h"

#include <QPushButton>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

class SpeichernUnter : public HauptMenueSzene {
protected:
    // Saves the calculation under the name typed.
    void kalkulation(const std::string& getippt)
    {
        frmAuswertung f(nullptr);
        f.AddText("Segmente:\r\n", true, false);
        f.Speicherort = [&] { return getippt; };
        f.Command3_Click();
    }
    // Renders the picture in the print view and saves it under the name typed.
    void bild(const std::string& getippt)
    {
        Bilddruckdienste d;
        d.bildgroesseFragen = [](QWidget*, Bildgroessenwahl a, QSize) {
            a.result = true;
            a.BildBreite = 160, a.BildHoehe = 120;
        };
        d.dateiWaehlen = [&](QWidget*, bool, const QString&, const QString&, const QString&) {
            return QString::fromStdString(getippt);
        };
        frmDrucken f({result, BildBreite, BildHoehe, Bildraytracen}, d);
        f.Command1->click();
    }

    testsupport::TempDir ordner;
    bool result = false;
    std::int32_t BildBreite = 0, BildHoehe = 0;
    bool Bildraytracen = false;
};

TEST_F(SpeichernUnter, DerNameBekommtSeineEndungUndDieFrageGiltDerDateiDieGeschriebenWird)
{
    struct Art {
        const char* endung;
        std::function<void(const std::string&)> speichern;
        const char* kopf; // how the file written begins
    };
    const Art arten[] = {
        {".rtf", [this](const std::string& n) { kalkulation(n); }, "{\\rtf"},
        {".bmp", [this](const std::string& n) { bild(n); }, "BM"},
    };
    enum class Vorher { Nichts, NeinGesagt, JaGesagt };
    for (const Art& art : arten)
        for (const std::string name : {"Kalkulation 12.12.2026", "Bericht"})
            for (const Vorher vorher : {Vorher::Nichts, Vorher::NeinGesagt, Vorher::JaGesagt}) {
                SCOPED_TRACE(name + art.endung + " " + std::to_string(int(vorher)));
                const fs::path getippt = ordner / name, datei = ordner / (name + art.endung);
                fs::remove(getippt);
                fs::remove(datei);
                if (vorher != Vorher::Nichts) testsupport::writeFile(datei, "alt");
                meldungen.clear();
                testsupport::JaNeinAntwort antwort(vorher == Vorher::JaGesagt);

                art.speichern(getippt.string());

                EXPECT_FALSE(fs::exists(getippt)) << "no file without the ending";
                ASSERT_TRUE(fs::exists(datei));
                const std::string inhalt = testsupport::readFile(datei);
                if (vorher == Vorher::NeinGesagt) EXPECT_EQ(inhalt, "alt");
                else EXPECT_EQ(inhalt.rfind(art.kopf, 0), 0u) << inhalt.substr(0, 8);
                EXPECT_EQ(antwort.fragen.size(), vorher == Vorher::Nichts ? 0u : 1u);
                if (!antwort.fragen.empty() && std::string(art.endung) == ".rtf") {
                    EXPECT_NE(antwort.fragen[0].find("'" + name + art.endung + "'"), std::string::npos) << antwort.fragen[0];
                }
                for (const auto& m : meldungen)
                    EXPECT_EQ(m.find("Fehler"), std::string::npos) << m;
            }
}

} // namespace
