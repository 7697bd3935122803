// Sizing the fields of a window position: stepping and marking, the frames filled from the
// division row, the limits of a new size, a size the window cannot be built with taken back,
// and the division stored as the type's standard with its picture. Position 5 of offer 7 is a
// window of 1.2 × 1.0 m divided across into two halves.
#include "windows/FensterAufbauenTestumgebung.h"

#include "core/Zahlen.h"
#include "offers/Feldaufteilungsbearbeitung.h"
#include "platform/common/FlaggeSolange.h"
#include "platform/common/TalvError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace fenstertest;
using Art = Feldaufteilungsbearbeitung::Art;
using FeDiFunktionen::Teilungsachse;

namespace {

class AufzeichnendeOberflaeche : public FeldaufteilungsOberflaeche {
public:
    explicit AufzeichnendeOberflaeche(const Bildflaeche& ansicht) : ansicht_(ansicht) {}
    void Nachricht(const std::string& text) override { nachrichten.push_back(text); }
    bool AnsichtSpeichern(const std::string& pfad) override
    {
        bilder.push_back(std::filesystem::path(pfad).filename().string());
        typbildGroesse.push_back(ansicht_.BreiteTwips());
        std::ofstream(pfad) << "bild";
        return true;
    }
    void TypenlisteFuellen() override { ++typenlisten; }

    std::vector<std::string> nachrichten, bilder;
    std::vector<int> typbildGroesse;
    int typenlisten = 0;

private:
    const Bildflaeche& ansicht_;
};

class Feldaufteilung : public FensterAufbauenTest {
protected:
    void SetUp() override
    {
        FensterAufbauenTest::SetUp();
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Punkt);
        position(5);
        breitenTeilung(5, {50, 0});
        aendern("TeilungBreiteFeld1variabel = 1, TeilungBreiteFeld2variabel = 1, TeilungHoeheFeld11variabel = 1");
        rechteck(1.2, 1.0);
        FeDiFunktionen::FensterAufbauen(5);
        ASSERT_TRUE(T::FensterAufgebaut);
        oberflaeche = std::make_shared<AufzeichnendeOberflaeche>(feldaufteilung);
        arbeit.OberflaecheSetzen(oberflaeche);
        arbeit.Aktivieren(5);
    }

    void aendern(const std::string& setzen)
    {
        Connection(T::PfadAuftragsdaten)
            .execute("UPDATE G_Feldaufteilungen SET " + setzen + " WHERE Bezeichnung = 'Angebote7_5'");
    }
    Value teilung(const std::string& spalte)
    {
        return Connection(T::PfadAuftragsdaten)
            .queryValue("SELECT " + spalte + " FROM G_Feldaufteilungen WHERE Bezeichnung = 'Angebote7_5'");
    }
    // Steps forward to the field with that address.
    void zu(const std::string& ort)
    {
        for (int i = 0; i < AktuellesFenster().Felder.Count(); ++i) {
            arbeit.Weiter();
            if (AktuellesFenster().Felder.Item(arbeit.AktuellesFeld)->Ort == ort) return;
        }
        FAIL() << "kein Feld " << ort;
    }
    // The colour of the lines of the last outline drawn.
    std::uint32_t letzteFarbe() const { return feldaufteilung.Linien.back().farbe; }

    Feldaufteilungsbearbeitung arbeit;
    std::shared_ptr<AufzeichnendeOberflaeche> oberflaeche;
};

// Opening marks nothing: the first "-->>" marks field 2, the first "<<--" the last; the root
// shows "0" and no frame; stepping wraps around.
TEST_F(Feldaufteilung, SchrittweiseMarkieren)
{
    ASSERT_EQ(AktuellesFenster().Felder.Count(), 3); // "", "1", "2"
    EXPECT_TRUE(feldaufteilung.Linien.empty() || letzteFarbe() != Bildflaeche::Rot);
    arbeit.Weiter();
    EXPECT_EQ(arbeit.AktuellesFeld, 2);
    EXPECT_EQ(arbeit.Label2, "1");
    EXPECT_EQ(letzteFarbe(), Bildflaeche::Rot);
    EXPECT_TRUE(arbeit.Breite.sichtbar);
    EXPECT_FALSE(arbeit.Hoehe.sichtbar);
    EXPECT_EQ(arbeit.Breite.prozent, "50");
    EXPECT_EQ(arbeit.Breite.art, Art::Relativ);

    arbeit.Weiter();
    arbeit.Weiter();
    EXPECT_EQ(arbeit.AktuellesFeld, 1) << "nach dem letzten Feld wieder das erste";
    EXPECT_EQ(arbeit.Label2, "0");
    EXPECT_FALSE(arbeit.Breite.sichtbar);
    EXPECT_FALSE(arbeit.Hoehe.sichtbar);

    arbeit.OK();
    EXPECT_EQ(letzteFarbe(), Bildflaeche::Schwarz);
    EXPECT_EQ(arbeit.Label2, "");
    arbeit.Aktivieren(5);
    arbeit.Zurueck();
    EXPECT_EQ(arbeit.AktuellesFeld, 3);
    EXPECT_EQ(arbeit.Label2, "2");
    EXPECT_EQ(arbeit.Breite.art, Art::Restwert);
}

// A window without division has the one field "1", which has no size of its own.
TEST_F(Feldaufteilung, UngeteilteFensterHabenKeinenRahmen)
{
    Connection(T::PfadAuftragsdaten).execute("DELETE FROM G_Feldaufteilungen");
    breitenTeilung(5, {0});
    FeDiFunktionen::FensterAufbauen(5);
    ASSERT_EQ(AktuellesFenster().Felder.Count(), 1);
    arbeit.Weiter();
    EXPECT_EQ(arbeit.Label2, "1");
    EXPECT_FALSE(arbeit.Breite.sichtbar);
    EXPECT_FALSE(arbeit.Hoehe.sichtbar);
    EXPECT_TRUE(oberflaeche->nachrichten.empty());
}

// Stored sizes show with every digit; a size that may not be changed shows in a disabled frame.
TEST_F(Feldaufteilung, GespeicherteWerteWieGespeichert)
{
    aendern("TeilungBreiteFeld1Proz = 33.3333, TeilungBreiteFeld2Proz = 0, TeilungBreiteFeld2Abs = 0.85, "
            "TeilungBreiteFeld2variabel = 0");
    arbeit.Weiter();
    EXPECT_EQ(arbeit.Breite.prozent, "33.3333");
    EXPECT_EQ(arbeit.Breite.art, Art::Relativ);
    EXPECT_TRUE(arbeit.Breite.aktiviert);
    arbeit.Weiter();
    EXPECT_EQ(arbeit.Breite.mm, "850");
    EXPECT_EQ(arbeit.Breite.art, Art::Absolut);
    EXPECT_FALSE(arbeit.Breite.aktiviert);
    EXPECT_FALSE(arbeit.Uebernehmen(Teilungsachse::Breite)) << "ein gesperrter Rahmen nimmt nichts";
}

// The limits of a new width, with a builder that always succeeds: a refused entry writes nothing
// and says why; an accepted one writes the chosen kind and 0 for the other. Each part of the 1200
// keeps an opening of more than 10 mm beside the frame (70 mm) and half the mullion (40 mm).
TEST_F(Feldaufteilung, GrenzenDerEingabe)
{
    Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma); // the boxes are read as a German user types
    arbeit.Aufbauen = [](std::int32_t) { T::FensterAufgebaut = true; };
    // A refusal names the box, the range it takes and what the other parts keep.
    const std::string rest = " Das Element ist 1200 mm breit; die anderen Teile brauchen davon mindestens 121 mm.";
    const std::string prozentFehler = "Breite relativ: Bitte einen Wert zwischen 11 und 89 % eingeben." + rest;
    const std::string absolutFehler = "Breite absolut: Bitte einen Wert zwischen 121 und 1079 mm eingeben." + rest;
    const struct {
        Art art;
        std::string prozent, mm;
        std::optional<std::pair<double, double>> geschrieben; // Proz, Abs; none: refused
        std::string meldung; // empty: none
    } faelle[] = {
        {Art::Relativ, "11", "", std::pair{11.0, 0.0}, ""},
        {Art::Relativ, "89", "abc", std::pair{89.0, 0.0}, ""}, // the mm box is not read
        {Art::Relativ, "10,5", "", std::nullopt, prozentFehler},
        {Art::Relativ, "89,5", "", std::nullopt, prozentFehler},
        {Art::Relativ, "", "", std::nullopt, prozentFehler},
        {Art::Relativ, "abc", "", std::nullopt, prozentFehler},
        {Art::Relativ, "1e9", "", std::nullopt, prozentFehler},
        {Art::Absolut, "", "1079", std::pair{0.0, 1.079}, ""},
        {Art::Absolut, "", "121", std::pair{0.0, 0.121}, ""},
        {Art::Absolut, "", "1.000", std::pair{0.0, 1.0}, ""}, // a German reader's thousand
        {Art::Absolut, "", "1.000E0", std::nullopt, absolutFehler}, // reads two ways
        {Art::Absolut, "", "1.2.3", std::nullopt, absolutFehler},
        {Art::Absolut, "", "1079.5", std::nullopt, absolutFehler},
        {Art::Absolut, "", "1200", std::nullopt, absolutFehler},
        {Art::Absolut, "", "120", std::nullopt, absolutFehler},
        {Art::Absolut, "", "12a", std::nullopt, absolutFehler},
        {Art::Restwert, "40", "300", std::pair{0.0, 0.0}, ""},
    };
    arbeit.Weiter();
    for (const auto& f : faelle) {
        aendern("TeilungBreiteFeld1Proz = 50, TeilungBreiteFeld1Abs = 0.3");
        oberflaeche->nachrichten.clear();
        arbeit.Breite.art = f.art, arbeit.Breite.prozent = f.prozent, arbeit.Breite.mm = f.mm;
        const std::string was = f.prozent + " / " + f.mm;
        EXPECT_EQ(arbeit.Uebernehmen(Teilungsachse::Breite), f.geschrieben.has_value()) << was;
        const auto erwartet = f.geschrieben.value_or(std::pair{50.0, 0.3});
        EXPECT_NEAR(teilung("TeilungBreiteFeld1Proz").toDouble(), erwartet.first, 1e-9) << was;
        EXPECT_NEAR(teilung("TeilungBreiteFeld1Abs").toDouble(), erwartet.second, 1e-9) << was;
        EXPECT_EQ(oberflaeche->nachrichten,
                  f.meldung.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.meldung})
            << was;
    }
}

// Half and two rests of a window 1706.5 mm wide, built for real: the box takes every size it
// names and the window is built with it, each rest keeping at least the 121 mm its own box names
// (before, 1466 was named and taken and left the rests 120,25 mm); beyond, one message, in
// millimetres and without the division's inner name, gives the range. The refusal, the front view's overall width and its
// chain show the width as one number.
TEST_F(Feldaufteilung, BoxNimmtWasSieNennt)
{
    Connection(T::PfadAuftragsdaten).execute("DELETE FROM G_Feldaufteilungen");
    breitenTeilung(5, {50, 0, 0});
    aendern("TeilungBreiteFeld1variabel = 1");
    Connection((dir / "stamm.mdb").string()).execute("ALTER TABLE G_Fluegelaufteilungen ADD COLUMN Fluegel3 INTEGER");
    rechteck(1.7065, 1.0);
    const platform::FlaggeSolange vorschau(T::Vorschau2DZeichnen);
    FeDiFunktionen::FensterAufbauen(5);
    ASSERT_TRUE(T::FensterAufgebaut);
    const std::string fehler = "Breite absolut: Bitte einen Wert zwischen 121 und 1464 mm eingeben. Das Element ist "
                               "1707 mm breit; die anderen Teile brauchen davon mindestens 243 mm.";
    const struct {
        Art art;
        const char* text;
        bool genommen;
    } faelle[] = {{Art::Absolut, "1700", false}, {Art::Absolut, "1464", true},  {Art::Absolut, "1465", false},
                  {Art::Absolut, "121", true},   {Art::Absolut, "120.5", false}, {Art::Relativ, "85", true},
                  {Art::Relativ, "86", false}};
    arbeit.Weiter();
    ASSERT_EQ(arbeit.Label2, "1");
    for (const auto& f : faelle) {
        oberflaeche->nachrichten.clear();
        arbeit.Breite.art = f.art;
        (f.art == Art::Absolut ? arbeit.Breite.mm : arbeit.Breite.prozent) = f.text;
        EXPECT_EQ(arbeit.Uebernehmen(Teilungsachse::Breite), f.genommen) << f.text;
        EXPECT_TRUE(T::FensterAufgebaut) << f.text;
        if (f.genommen) {
            EXPECT_TRUE(oberflaeche->nachrichten.empty()) << f.text;
        } else {
            ASSERT_EQ(oberflaeche->nachrichten.size(), 1u) << f.text;
            if (f.art == Art::Absolut) {
                EXPECT_EQ(oberflaeche->nachrichten[0], fehler) << f.text;
            }
            EXPECT_EQ(oberflaeche->nachrichten[0].find("Angebote"), std::string::npos);
        }
    }
    ASSERT_FALSE(feldaufteilung.Texte.empty());
    // The window's 1706,5 mm read as every dimension line reads a half: to the even millimetre.
    EXPECT_EQ(feldaufteilung.Texte[0].text, " 1706 ");
}

// A size the builder refuses for a reason of its own is taken back with one message that says why,
// and the window rebuilt, for widths and heights alike.
TEST_F(Feldaufteilung, UnbaubareGroesseWirdZurueckgenommen)
{
    aendern("AnzTeilungHoehe1 = 2, TeilungHoeheFeld11Proz = 50");
    Connection stamm((dir / "stamm.mdb").string());
    for (const char* s : {"Fluegel11", "Fluegel12"}) stamm.execute(std::string("ALTER TABLE G_Fluegelaufteilungen ADD COLUMN ") + s + " INTEGER");
    FeDiFunktionen::FensterAufbauen(5);
    for (const auto& [achse, ort, spalte] :
         {std::tuple{Teilungsachse::Breite, "1", "TeilungBreiteFeld1"}, std::tuple{Teilungsachse::Hoehe, "11", "TeilungHoeheFeld11"}}) {
        arbeit.Aufbauen = [&, spalte = std::string(spalte)](std::int32_t id) {
            if (teilung(spalte + "Abs").toDouble() == 0.3) throw TalvError(TalvErrorNr::Allgemein, "nicht baubar");
            FeDiFunktionen::FensterAufbauen(id);
        };
        arbeit.Aktivieren(5);
        zu(ort);
        auto& rahmen = achse == Teilungsachse::Breite ? arbeit.Breite : arbeit.Hoehe;
        oberflaeche->nachrichten.clear();
        rahmen.art = Art::Absolut;
        rahmen.mm = "300";
        EXPECT_FALSE(arbeit.Uebernehmen(achse)) << ort;
        EXPECT_EQ(oberflaeche->nachrichten,
                  (std::vector<std::string>{"nicht baubar Die vorherigen Einstellungen werden wiederhergestellt."}))
            << ort;
        EXPECT_EQ(teilung(std::string(spalte) + "Proz").toDouble(), 50) << ort;
        EXPECT_TRUE(teilung(std::string(spalte) + "Abs").isNull()) << ort;
        EXPECT_EQ(rahmen.prozent, "50") << ort;
        EXPECT_TRUE(T::FensterAufgebaut) << ort << ": wieder aufgebaut";
        EXPECT_EQ(AktuellesFenster().Felder.Count(), 5) << ort;
    }
}

// A division row that is gone: the field is named, no frame is shown, nothing is written.
TEST_F(Feldaufteilung, FehlendeTeilungszeile)
{
    Connection(T::PfadAuftragsdaten).execute("DELETE FROM G_Feldaufteilungen");
    arbeit.Weiter();
    EXPECT_EQ(arbeit.Label2, "1");
    EXPECT_FALSE(arbeit.Breite.sichtbar);
    EXPECT_EQ(oberflaeche->nachrichten.size(), 1u);
    EXPECT_FALSE(arbeit.Uebernehmen(Teilungsachse::Breite));
}

// Opening: nothing without a segment or a position; else the window is rebuilt with its front
// view while the dialog is shown, and the flag goes back afterwards.
TEST_F(Feldaufteilung, Oeffnen)
{
    int gezeigt = 0;
    bool vorschau = false;
    const auto zeigen = [&] { ++gezeigt, vorschau = T::Vorschau2DZeichnen; };
    EXPECT_FALSE(arbeit.Oeffnen(5, zeigen)) << "ohne Segment";
    wg->Segmente.Add();
    EXPECT_FALSE(arbeit.Oeffnen(0, zeigen)) << "ohne Position";
    EXPECT_EQ(gezeigt, 0);
    EXPECT_TRUE(arbeit.Oeffnen(5, zeigen));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_TRUE(vorschau);
    EXPECT_FALSE(T::Vorschau2DZeichnen);
    EXPECT_EQ(feldaufteilung.BreiteTwips(), 7000);
}

// Saving twice gives two standard rows and two pictures with rising numbers, the type pointing to
// the last; a picture of that name already there is never overwritten.
TEST_F(Feldaufteilung, ZweimalAlsStandardSpeichern)
{
    Connection auftrag(T::PfadAuftragsdaten);
    auftrag.execute("ALTER TABLE An7Positionen ADD COLUMN Tabellenname TEXT");
    auftrag.execute("ALTER TABLE An7Positionen ADD COLUMN IDinTabelle INTEGER");
    auftrag.execute("UPDATE An7Positionen SET Tabellenname = 'T_Serie', IDinTabelle = 3 WHERE ID = 5");
    Connection stamm((dir / "stamm.mdb").string());
    stamm.execute(auftrag.queryValue("SELECT sql FROM sqlite_master WHERE name = 'G_Feldaufteilungen'").toText());
    stamm.execute("CREATE TABLE T_Serie (ID INTEGER PRIMARY KEY, FeldaufteilungID INTEGER, Bitmap TEXT, "
                  "InitBreite REAL, InitHoehe REAL)");
    stamm.execute("INSERT INTO T_Serie VALUES (3, 1, 'alt.bmp', 0, 0)");
    const auto altIni = T::IniDatei, altPic = T::PicPfad;
    const auto altZaehler = T::DynHolzCounter;
    T::IniDatei = (dir / "talv.ini").string();
    T::PicPfad = dir.str() + "/";
    T::DynHolzCounter = 0;
    std::ofstream(dir / "AutoPic1.bmp") << "fremd";
    const platform::FlaggeSolange dialogOffen(T::Vorschau2DZeichnen);

    EXPECT_TRUE(arbeit.AlsStandardSpeichern());
    EXPECT_TRUE(arbeit.AlsStandardSpeichern());

    EXPECT_EQ(oberflaeche->bilder, (std::vector<std::string>{"AutoPic2.bmp", "AutoPic3.bmp"}));
    EXPECT_EQ(oberflaeche->typbildGroesse, (std::vector<int>{1500, 1500}));
    EXPECT_EQ(testsupport::readFile(dir / "AutoPic1.bmp"), "fremd");
    auto rs = stamm.query("SELECT ID, Bezeichnung, TeilungBreiteFeld1Proz FROM G_Feldaufteilungen ORDER BY ID");
    std::vector<std::int64_t> ids;
    for (; !rs.eof(); rs.moveNext()) {
        ids.push_back(rs.value(0).toInt());
        EXPECT_EQ(rs.value(1).toText(), "Angebote7_5");
        EXPECT_EQ(rs.value(2).toDouble(), 50);
    }
    ASSERT_EQ(ids.size(), 2u);
    auto typ = stamm.query("SELECT FeldaufteilungID, Bitmap, InitBreite, InitHoehe FROM T_Serie WHERE ID = 3");
    EXPECT_EQ(typ.value(0).toInt(), ids[1]);
    EXPECT_EQ(typ.value(1).toText(), "AutoPic3.bmp");
    EXPECT_NEAR(typ.value(2).toDouble(), AktuellesFenster().Lochbreite * 1000, 1e-9);
    EXPECT_NEAR(typ.value(3).toDouble(), AktuellesFenster().Lochhoehe * 1000, 1e-9);
    EXPECT_EQ(oberflaeche->typenlisten, 2);
    EXPECT_EQ(feldaufteilung.BreiteTwips(), 7000) << "danach wieder die Ansicht des Dialogs";
    EXPECT_TRUE(oberflaeche->nachrichten.empty());

    T::IniDatei = altIni, T::PicPfad = altPic, T::DynHolzCounter = altZaehler;
}

} // namespace
