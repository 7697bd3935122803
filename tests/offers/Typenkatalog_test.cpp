// The window type catalogue: manufacturers, series and types of the demo data as the positions
// tab lists them, and the type IDs by place.
#include "AngebotsTestumgebung.h"

#include "offers/Typenkatalog.h"

#include <fstream>

namespace angebotstest {
namespace {

// The fixture resets the type ID list and provides picture files for one series only.
class TypenkatalogTest : public AngebotsTest {
protected:
    void SetUp() override
    {
        AngebotsTest::SetUp();
        // Place 0 is a placeholder, and the catalogue writes the listed types' IDs from place 1
        // on, as the loops below check with i + 1.
        T::TypenIDs = {0};
        // One file is written under PicPfad for each Nordholz bitmap, so that series finds its
        // pictures. Alvero AS 70 gets no files and falls back to nopic.bmp.
        auto bilder = unterbau().query("SELECT Bitmap FROM T_Nordholz_IV68");
        for (; !bilder.eof(); bilder.moveNext()) std::ofstream(T::PicPfad + bilder.value(0).toText()) << "x";
    }
    // This collects the type names in the catalogue's list order, for the order and count checks.
    std::vector<std::string> namen(const Typenkatalog& k)
    {
        std::vector<std::string> n;
        for (const auto& t : k.Typen) n.push_back(t.BezeichnungZ1);
        return n;
    }
};

TEST_F(TypenkatalogTest, ListetDieReihenUndTypenDerDemodatenOhneZurueckgezogene)
{
    Typenkatalog k;
    // Filling the manufacturers also fills the series list and sets the master database path, but
    // it lists no types.
    k.HerstellerFuellen();
    EXPECT_EQ(k.Hersteller, (std::vector<std::string>{"Nordholz Fensterbau", "Alvero Aluminiumsysteme"}));
    EXPECT_EQ(T::PfadStammdatenbank, T::DatenPfad + "talv-unterbau.mdb");
    EXPECT_EQ(k.Profilreihen, (std::vector<std::string>{"Alvero AS 70", "Nordholz IV 68"}));
    EXPECT_TRUE(k.Typen.empty());

    // Choosing a series sets the current type table and material class table, and fills Typen
    // sorted by name.
    k.ProfilreiheWaehlen("Nordholz IV 68");
    EXPECT_EQ(T::AktuelleTypentabelle, "T_Nordholz_IV68");
    EXPECT_EQ(T::AktuelleMaterialklassentabelle, "MK_Nordholz_IV68");
    const auto n = namen(k);
    ASSERT_EQ(n.size(), 14u); // the withdrawn "Schwingfenster" is not listed
    EXPECT_TRUE(std::is_sorted(n.begin(), n.end()));
    EXPECT_EQ(std::count(n.begin(), n.end(), "Schwingfenster"), 0);
    // The placeholder plus the 14 listed types gives 15 places.
    ASSERT_EQ(T::TypenIDs.size(), 15u);
    // Each place holds the ID of the type at the same list position, and that ID's database row
    // carries the listed name.
    for (std::size_t i = 0; i < k.Typen.size(); ++i) {
        EXPECT_EQ(T::TypenIDs[i + 1], k.Typen[i].ID);
        EXPECT_EQ(unterbau().queryValue("SELECT BezeichnungZ1 FROM T_Nordholz_IV68 WHERE ID = ?", {k.Typen[i].ID}).toText(), n[i]);
    }
    EXPECT_TRUE(meldungen.empty());

    // Another series: the places close up; the IDs beyond its list stay as they were.
    k.ProfilreiheWaehlen("Alvero AS 70");
    EXPECT_EQ(k.Typen.size(), 7u);
    // Only places 1 to 7 are overwritten, so places 8 to 14 keep the Nordholz IDs.
    EXPECT_EQ(T::TypenIDs.size(), 15u);
    for (std::size_t i = 0; i < k.Typen.size(); ++i) EXPECT_EQ(T::TypenIDs[i + 1], k.Typen[i].ID);
    // Its pictures are missing: each type is listed with the stand-in picture and named once.
    EXPECT_EQ(meldungen.size(), 7u);
    for (const auto& t : k.Typen) EXPECT_EQ(t.Bild, T::PicPfad + "nopic.bmp");

    k.HerstellerFuellen(); // a second call changes nothing
    EXPECT_EQ(k.Hersteller.size(), 2u);
    // An empty series name leaves the previous list of 7 types in place.
    k.ProfilreiheWaehlen("");
    EXPECT_EQ(k.Typen.size(), 7u);
}

// A series with Status 1 is dropped from the list. A series whose type table is missing is still
// listed, but it yields no types and one message naming that table.
TEST_F(TypenkatalogTest, ZurueckgezogeneReiheUndUnlesbareTabellenWerdenNichtGelistet)
{
    unterbau().execute("UPDATE G_Profilsysteme SET Status = 1 WHERE Systembezeichnung = 'Alvero AS 70'");
    // The doubled quote stores an apostrophe, so the name has to survive into the list and back
    // into the series choice.
    unterbau().execute("INSERT INTO G_Profilsysteme (Systembezeichnung, Fenstertypentabelle, Status) "
                       "VALUES ('O''Neil 70', 'T_Fehlt', 0)");
    Typenkatalog k;
    k.HerstellerFuellen();
    EXPECT_EQ(k.Profilreihen, (std::vector<std::string>{"Nordholz IV 68", "O'Neil 70"}));
    k.ProfilreiheWaehlen("O'Neil 70");
    EXPECT_TRUE(k.Typen.empty());
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("'T_Fehlt'"), std::string::npos);
}

TEST_F(TypenkatalogTest, OhneHerstellerBleibtDerKatalogLeerUndSagtEs)
{
    // An empty file, a non-numeric count, and a manufacturer with only a name each leave the
    // catalogue with no series, no master database path and one message.
    for (const char* inhalt : {"", "[Allgemein]\nAnzHersteller=x\n", "[Allgemein]\nAnzHersteller=1\n[Hersteller1]\nName=A\n"}) {
        std::ofstream(T::DatenPfad + "hersteller.ini", std::ios::trunc) << inhalt;
        meldungen.clear();
        // The path is cleared first, so the check below shows that it is not set again.
        T::PfadStammdatenbank.clear();
        Typenkatalog k;
        k.HerstellerFuellen();
        EXPECT_TRUE(k.Profilreihen.empty()) << inhalt;
        EXPECT_TRUE(T::PfadStammdatenbank.empty()) << inhalt;
        EXPECT_EQ(meldungen.size(), 1u) << inhalt;
    }
}

} // namespace
} // namespace angebotstest
