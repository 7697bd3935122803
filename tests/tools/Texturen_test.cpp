// The texture generator: every texture the two tables name is written where the program looks for
// it, readable by its texture loader, seamless when tiled, and the same on every run.
#include "Materialien.h"
#include "Texturen.h"
#include "platform/ini/IniFile.h"
#include "platform/player/TextureStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::TempDir;
using testsupport::writeFile;

namespace {

const fs::path Standards = testsupport::sourcePath("data/Standards");

// The files the program opens for the tables' entries, built as the scene builds them: the
// texture folder, the table's file name and ".BMP"; masonry in its own folder.
std::vector<fs::path> erwarteteDateien(const fs::path& programm)
{
    struct Tabelle {
        const char *datei, *abschnitt, *anzahl, *ordner;
    };
    const Tabelle tabellen[] = {{"Texturen.ini", "Wintergarten-Texturen", "AnzahlFB", "Texturen"},
                                {"WandTexturen.ini", "Mauerwerk-Texturen", "Anzahl", "Texturen/Mauerwerk"}};
    std::vector<fs::path> dateien;
    for (const Tabelle& t : tabellen) {
        const std::string ini = (Standards / t.datei).string();
        const int anzahl = std::stoi(platform::ini::readValue(ini, t.abschnitt, t.anzahl).value_or("0"));
        for (int i = 1; i <= anzahl; ++i)
            dateien.push_back(programm / t.ordner /
                              (platform::ini::readValue(ini, t.abschnitt, std::to_string(i) + "Datei").value() + ".BMP"));
    }
    return dateien;
}

// Mean difference of two columns (or, on the transposed picture, rows) over all channels.
double spaltenAbstand(const QImage& b, int x1, int x2)
{
    double summe = 0;
    for (int y = 0; y < b.height(); ++y) {
        const QRgb p = b.pixel(x1, y), q = b.pixel(x2, y);
        summe += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
    return summe / b.height();
}

// The steps between neighbouring columns inside the picture, smallest first.
std::vector<double> innenAbstaende(const QImage& b)
{
    std::vector<double> schritte;
    for (int x = 0; x + 1 < b.width(); ++x) schritte.push_back(spaltenAbstand(b, x, x + 1));
    std::sort(schritte.begin(), schritte.end());
    return schritte;
}

// True when the step from the last column to the first is no larger than the larger steps inside
// the picture: a wood's ring edge or a joint may fall on the edge, a break of the pattern may not.
bool nahtlosWaagerecht(const QImage& b, std::string& bericht)
{
    const std::vector<double> innen = innenAbstaende(b);
    double mittel = 0;
    for (double s : innen) mittel += s;
    mittel /= double(innen.size());
    const double oben = innen[innen.size() * 95 / 100];
    const double naht = spaltenAbstand(b, b.width() - 1, 0);
    bericht += "Naht " + std::to_string(naht) + " (innen im Mittel " + std::to_string(mittel) + ", 95 % bis " +
               std::to_string(oben) + ") ";
    return naht <= std::max(2 * mittel, oben) + 1;
}

bool nahtlos(const QImage& b, std::string& bericht)
{
    const bool waagerecht = nahtlosWaagerecht(b, bericht);
    return nahtlosWaagerecht(b.transformed(QTransform().rotate(90)), bericht) && waagerecht;
}

class Texturen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        programm = new TempDir;
        std::string fehler;
        ASSERT_TRUE(texturen::schreibeAlle(Standards.string(), programm->path().string(), fehler)) << fehler;
    }
    static void TearDownTestSuite()
    {
        o2c::TextureStore::clearFileCache();
        delete programm;
    }
    static TempDir* programm;
};
TempDir* Texturen::programm = nullptr;

TEST_F(Texturen, JederTabelleneintragHatEineDateiDieDerLaderLiest)
{
    const auto dateien = erwarteteDateien(programm->path());
    ASSERT_EQ(dateien.size(), 37u);
    for (const fs::path& datei : dateien) {
        const auto textur = o2c::TextureStore::load(datei.string());
        ASSERT_TRUE(textur) << datei;
        EXPECT_GE(textur->image.width(), 512) << datei;
        EXPECT_GE(textur->image.height(), 512) << datei;
    }
}

TEST_F(Texturen, JedeTexturIstGekacheltNahtlos)
{
    for (const fs::path& datei : erwarteteDateien(programm->path())) {
        const QImage bild(QString::fromStdString(datei.string()));
        ASSERT_FALSE(bild.isNull()) << datei;
        std::string bericht;
        EXPECT_TRUE(nahtlos(bild, bericht)) << datei << ": " << bericht;
    }
}

TEST_F(Texturen, DieNahtpruefungErkenntEinenSprung)
{
    // A smooth ramp has small steps inside and a large one where it wraps.
    QImage rampe(512, 512, QImage::Format_RGB32);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) rampe.setPixel(x, y, qRgb(x / 2, 128, 255 - y / 2));
    std::string bericht;
    EXPECT_FALSE(nahtlos(rampe, bericht)) << bericht;
}

TEST_F(Texturen, EinZweiterLaufSchreibtDieselbenBytes)
{
    TempDir zweiter;
    std::string fehler;
    ASSERT_TRUE(texturen::schreibeAlle(Standards.string(), zweiter.path().string(), fehler)) << fehler;
    for (const fs::path& datei : erwarteteDateien(programm->path())) {
        const fs::path gleich = zweiter.path() / fs::relative(datei, programm->path());
        EXPECT_EQ(readFile(datei), readFile(gleich)) << datei;
    }
}

TEST(TexturenTabellen, EinNameOhneMaterialWirdGemeldetUndNichtsGeschrieben)
{
    TempDir tmp;
    writeFile(tmp / "Standards/Texturen.ini", "[Wintergarten-Texturen]\nAnzahl=2\n1Name=Kiefer\n1Datei=Kiefer\n"
                                              "2Name=Gold\n2Datei=Blattgold\n");
    writeFile(tmp / "Standards/WandTexturen.ini", "[Mauerwerk-Texturen]\nAnzahl=1\n1Name=Putz\n1Datei=Putz\n");
    std::string fehler;
    EXPECT_FALSE(texturen::schreibeAlle((tmp / "Standards").string(), (tmp / "aus").string(), fehler));
    EXPECT_NE(fehler.find("Blattgold"), std::string::npos) << fehler;
    EXPECT_FALSE(fs::exists(tmp / "aus"));
}

TEST(TexturenTabellen, EineFehlendeTabelleWirdGemeldet)
{
    TempDir tmp;
    writeFile(tmp / "Standards/Texturen.ini", "[Wintergarten-Texturen]\nAnzahl=1\n1Name=Kiefer\n1Datei=Kiefer\n");
    std::string fehler;
    EXPECT_FALSE(texturen::schreibeAlle((tmp / "Standards").string(), (tmp / "aus").string(), fehler));
    EXPECT_NE(fehler.find("WandTexturen.ini"), std::string::npos) << fehler;
    EXPECT_FALSE(fs::exists(tmp / "aus"));
}

} // namespace
