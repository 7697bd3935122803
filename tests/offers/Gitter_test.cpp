// The grid model behind the positions and accessory lists: rows added from tab-separated text,
// removal keeping the current row on its data, values kept beside their texts, columns reached
// by name through a column table.
#include "offers/Gitter.h"

#include "core/Zahlen.h"
#include "offers/Listenspalten.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace {

TEST(Gitter, ZeilenHinzufuegenUndEntfernenHaeltDieAktuelleZeileAufIhrenDaten)
{
    Gitter g(3);
    g.AddItem("7\tA\tx");
    g.AddItem("8\tB");
    g.AddItem("9\tC\ty\tzuviel");
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    EXPECT_EQ(g.TextMatrix(3, 2), "y");
    g.SetRow(3);
    g.RemoveItem(1);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.TextMatrix(g.Row(), 0), "9");
    g.RemoveItem(0); // the header row stays
    g.RemoveItem(5);
    EXPECT_EQ(g.Rows(), 3);
    g.RemoveItem(2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.ZeileMitText(0, "8"), 1);
    EXPECT_EQ(g.ZeileMitText(0, "9"), 0);
}

TEST(Gitter, EinFreierTextHaeltKeineZahl)
{
    Gitter g(2);
    g.SetRows(2);
    g.SetTextMatrix(1, 1, "abc");
    EXPECT_EQ(g.TextMatrix(1, 1), "abc");
    EXPECT_FALSE(g.Zahl(1, 1).has_value());
    EXPECT_FALSE(g.Zahl(9, 9).has_value());
    EXPECT_EQ(g.TextMatrix(-1, 0), "");
}

namespace spalten {

using platform::db::Value;
using F = Gitter::Format;

const Gitter::Spalten kTabelle{
    {"ID", "ID", F::Zahl, "", ""},
    {"Benennung", "BezeichnungPrint", F::Text, "Benennung", ""},
    {"Hoehe", "Aussenmassrahmenhoehe", F::MaszEinfach, "Höhe", ""},
    {"AutoEP", "AutoEP", F::Betrag, "autoEP ", "€"},
    {"EPmanuell", "EPmanuell", F::Manuell, "manuEP", ""},
    {"DB", "", F::Betrag, "DB", ""},
};

// Fills a row from a record whose fields are named in the table, as the lists are filled.
void fuellen(Gitter& g, int zeile, const std::map<std::string_view, Value>& feld)
{
    g.ZeileFuellen(zeile, [&](const Gitter::Spaltenbeschreibung& s) {
        const auto it = feld.find(s.feld);
        return it == feld.end() ? Value::null() : it->second;
    });
}

TEST(GitterSpalten, WasGeschriebenWirdLiestSichNachNamenOhneDenTextZuLesen)
{
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
    Gitter g(kTabelle);
    const int zeile = g.ZeileAnfuegen();
    struct Fall {
        const char* spalte;
        Value wert;
        const char* text;
        std::optional<double> zahl;
    };
    const Fall faelle[] = {
        {"AutoEP", Value(1234.5678), "1.234,57", 1234.5678}, // rounded text, exact number
        {"AutoEP", Value(-0.004), "0,00", -0.004},
        {"AutoEP", Value("1200,5"), "1.200,50", 1200.5},     // a number stored as text
        {"AutoEP", Value("abc"), "", std::nullopt},          // no number: the cell stays empty
        {"Hoehe", Value(2400.1), "2400,1", 2400.1},          // single precision shown, double kept
        {"EPmanuell", Value(-1.0), "", -1.0},                // no manual price
        {"EPmanuell", Value(99.5), "99,5", 99.5},
        {"ID", Value(std::int64_t(7)), "7", 7.0},
        {"Benennung", Value("Fenster 01"), "Fenster 01", std::nullopt},
        {"Benennung", Value::null(), "", std::nullopt},
    };
    for (const auto& f : faelle) {
        g.Schreiben(zeile, f.spalte, f.wert);
        EXPECT_EQ(g.Text(zeile, f.spalte), f.text) << f.spalte << " " << f.wert.toText();
        EXPECT_EQ(g.Zahl(zeile, f.spalte), f.zahl) << f.spalte << " " << f.wert.toText();
    }
    EXPECT_EQ(g.Wert(zeile, "Benennung"), Value::null());
    // Texts set in the flex grid's way are values of their columns too; the header row stays text.
    g.AddItem("012\tTür\t\t1,5");
    EXPECT_EQ(g.Zahl(2, "ID"), 12.0);
    EXPECT_EQ(g.Text(2, "ID"), "12");
    EXPECT_EQ(g.Text(2, "AutoEP"), "1,50");
    EXPECT_EQ(g.ZeileMit("ID", 12), 2);
    g.SetTextMatrix(2, g.Spalte("AutoEP"), "x");
    EXPECT_EQ(g.Zahl(2, "AutoEP"), std::nullopt);
    g.SetTextMatrix(0, g.Spalte("AutoEP"), "autoEP");
    EXPECT_EQ(g.Text(0, "AutoEP"), "autoEP");
    EXPECT_THROW(g.Schreiben(zeile, "GP", Value(1.0)), std::out_of_range);
    EXPECT_EQ(g.Text(zeile + 5, "AutoEP"), ""); // beyond the rows
    Zahlen::DezimalArtVomSystem();
}

TEST(GitterSpalten, UmgestellteUndNeueSpaltenWerdenNachNamenErreicht)
{
    Gitter::Spalten umgestellt(kTabelle.rbegin(), kTabelle.rend());
    umgestellt.insert(umgestellt.begin() + 2, {"Kommentar", "Kommentar", F::Text, "Kommentar", ""});
    const std::map<std::string_view, Value> feld{
        {"ID", Value(std::int64_t(12))}, {"BezeichnungPrint", Value("Tür")}, {"AutoEP", Value(99.999)},
        {"Kommentar", Value("neu")},    {"EPmanuell", Value(-1.0)}};
    for (const auto& tabelle : {kTabelle, umgestellt}) {
        Gitter g(tabelle);
        g.ZeileAnfuegen();
        fuellen(g, g.ZeileAnfuegen(), feld);
        g.KopfzeileSchreiben();
        EXPECT_EQ(g.ZeileMit("ID", 12), 2);
        EXPECT_EQ(g.ZeileMit("ID", 1), 0);
        EXPECT_EQ(g.Text(2, "Benennung"), "Tür");
        EXPECT_DOUBLE_EQ(g.Zahl(2, "AutoEP").value(), 99.999);
        EXPECT_EQ(g.Text(0, "AutoEP"), "autoEP €");
        EXPECT_EQ(g.Text(2, "DB"), ""); // no field: left to the pricing
        EXPECT_EQ(g.Cols(), int(tabelle.size()));
    }
    Gitter neu(umgestellt);
    EXPECT_EQ(neu.Spalte("Kommentar"), 2);
    EXPECT_EQ(neu.Spalte("ID"), int(umgestellt.size()) - 1);
}

TEST(GitterSpalten, JedeListeNenntJedeSpalteEinmal)
{
    for (const auto* tabelle : {&Listenspalten::Positionen(), &Listenspalten::Zubehoer()}) {
        std::set<std::string_view> namen;
        for (const auto& s : *tabelle) EXPECT_TRUE(namen.insert(s.name).second) << s.name;
        EXPECT_EQ(tabelle->front().name, "ID");
    }
}

} // namespace spalten
} // namespace
