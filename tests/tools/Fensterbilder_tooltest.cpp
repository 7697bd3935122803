// The window catalogue's pictures as the build wrote them: every picture a demo row names is there
// and readable, and the pictures show what their rows say.
#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path generiert{TALV_GENERATED_DIR};

// The first column of every row of a query on a generated database, read-only.
std::vector<std::string> spalte(const std::string& datenbank, const std::string& sql)
{
    std::vector<std::string> werte;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    const std::string pfad = (generiert / "Data" / datenbank).string();
    if (sqlite3_open_v2(pfad.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            if (const auto* t = sqlite3_column_text(st, 0)) werte.emplace_back(reinterpret_cast<const char*>(t));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return werte;
}

QImage bild(const std::string& name)
{
    return QImage(QString::fromStdString((generiert / "Pic" / name).string()));
}

// The number of upright lines of the drawing in columns von..bis (fractions of the width): columns
// with a dark run over at least half the drawing's height.
int senkrechteLinien(const QImage& b, double von, double bis)
{
    auto dunkel = [&](int x, int y) { return b.pixelColor(x, y).lightness() < 100; };
    int oben = b.height(), unten = -1;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (dunkel(x, y)) oben = std::min(oben, y), unten = std::max(unten, y);
    int linien = 0;
    for (int x = static_cast<int>(von * b.width()); x < static_cast<int>(bis * b.width()); ++x) {
        int lauf = 0, laengste = 0;
        for (int y = 0; y < b.height(); ++y) laengste = std::max(laengste, lauf = dunkel(x, y) ? lauf + 1 : 0);
        if (unten > oben && laengste >= (unten - oben) / 2) ++linien;
    }
    return linien;
}

double mittlereHelligkeit(const QImage& b)
{
    double summe = 0;
    for (int y = 4; y < b.height() - 4; ++y)
        for (int x = 4; x < b.width() - 4; ++x) summe += b.pixelColor(x, y).lightness();
    return summe / ((b.width() - 8) * (b.height() - 8));
}

} // namespace

TEST(Fensterbilder, EveryPictureADemoRowNamesIsWritten)
{
    struct Quelle {
        std::string datenbank, sql;
    };
    std::vector<Quelle> quellen{{"Zubehoer.mdb", "SELECT Bitmap FROM G_Farben"},
                                {"Zubehoer.mdb", "SELECT Bitmap FROM G_Zubehoer"},
                                {"talv-unterbau.mdb", "SELECT Bitmap FROM G_Sprossenbilder"}};
    // Every table of window types, whatever the series.
    for (const auto& t : spalte("talv-unterbau.mdb", "SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) c "
                                                     "WHERE m.type = 'table' AND c.name = 'InitBreite'"))
        quellen.push_back({"talv-unterbau.mdb", "SELECT Bitmap FROM " + t});
    ASSERT_GE(quellen.size(), 5u) << "keine Typentabellen gefunden";
    int anzahl = 0;
    for (const auto& q : quellen) {
        const auto namen = spalte(q.datenbank, q.sql);
        EXPECT_FALSE(namen.empty()) << q.sql;
        for (const auto& name : namen) {
            ++anzahl;
            EXPECT_FALSE(bild(name).isNull()) << name << " fehlt (" << q.sql << ")";
        }
    }
    EXPECT_GT(anzahl, 50);
    EXPECT_FALSE(bild("nopic.bmp").isNull());
}

TEST(Fensterbilder, TypePicturesAreTheFrontViewOfTheirDivision)
{
    struct Fall {
        const char* datei;
        int linien; // upright lines of the whole picture
        int mitte;  // of them in the middle tenth
    };
    // The empty opening is its outline alone; a fixed pane adds the frame's inner side; a sash its
    // glass's two sides; a mullion between two sashes its two sides down the middle, with the
    // sashes' glass close beside them.
    const Fall faelle[] = {
        {"NH_Typ01.bmp", 2, 0}, {"NH_Typ02.bmp", 4, 0}, {"NH_Typ03.bmp", 6, 0},
        {"NH_Typ05.bmp", 10, 4}, {"AV_Typ05.bmp", 10, 4}, {"NH_Typ09.bmp", 10, 4},
    };
    for (const auto& f : faelle) {
        const QImage b = bild(f.datei);
        ASSERT_FALSE(b.isNull()) << f.datei;
        EXPECT_EQ(b.size(), QSize(100, 100)) << f.datei; // 1500 twips
        EXPECT_EQ(senkrechteLinien(b, 0, 1), f.linien) << f.datei;
        EXPECT_EQ(senkrechteLinien(b, 0.45, 0.55), f.mitte) << f.datei;
    }
}

// The generated catalogue offers a window whose part widths are set per position (a division with
// "variabel" parts), and its picture is drawn like its sibling of equal parts, whose division it
// shows until the widths are set.
TEST(Fensterbilder, ATypeWithPartsSizedToOrderIsCataloguedAndDrawn)
{
    const auto bilder = spalte("talv-unterbau.mdb",
                               "SELECT t.Bitmap FROM T_Nordholz_IV68 t, G_Feldaufteilungen f WHERE f.ID = t.FeldaufteilungID "
                               "AND t.Status <> 1 AND f.TeilungBreiteFeld1variabel = 1 AND f.TeilungBreiteFeld2variabel = 1 "
                               "AND f.TeilungBreiteFeld3variabel = 1");
    ASSERT_EQ(bilder, std::vector<std::string>{"NH_Typ15.bmp"});
    const QImage b = bild(bilder[0]), gleich = bild("NH_Typ07.bmp");
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(b.size(), QSize(100, 100));
    EXPECT_EQ(senkrechteLinien(b, 0, 1), senkrechteLinien(gleich, 0, 1));
    EXPECT_GE(senkrechteLinien(b, 0, 1), 12); // three parts with their sashes' glass
}

TEST(Fensterbilder, SwatchesShowTheirColour)
{
    struct Fall {
        const char* datei;
        double min, max;
    };
    const Fall faelle[] = {{"Farbe1.bmp", 200, 255}, {"Farbe2.bmp", 0, 110}, {"Farbe3.bmp", 90, 200}};
    for (const auto& f : faelle) {
        const QImage b = bild(f.datei);
        ASSERT_FALSE(b.isNull()) << f.datei;
        const double h = mittlereHelligkeit(b);
        EXPECT_GE(h, f.min) << f.datei;
        EXPECT_LE(h, f.max) << f.datei;
    }
}
