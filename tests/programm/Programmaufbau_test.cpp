// The program built without its window: a segment removed with its priced window takes the
// window's rows out of the offer and the totals follow, listed or not; a floor-level change of a
// facade element builds its window anew; what the composition installs goes with it.
#include "../offers/EinfuegenTestumgebung.h"
#include "../segments/WintergartenInSzene.h"

#include "KopflosesProgramm.h"

#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/CFassade.h"
#include "model/CSegment.h"
#include "model/FassadenFunktionen.h"
#include "model/SegmentModelle.h"
#include "programm/Programmaufbau.h"
#include "scene/CEinzelteil.h"
#include "support/TestSupport.h"
#include "templates/VorlagenAngebote.h"
#include "templates/Vorlagenloeschung.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace angebotstest;

namespace {

class ProgrammOhneFenster : public EinfuegenTest {
protected:
    std::unique_ptr<Programmaufbau> programm;
    SegmentZeiger segment;
    std::shared_ptr<CFassadenelement> imSegment;

    void SetUp() override
    {
        EinfuegenTest::SetUp();
        programm = std::make_unique<Programmaufbau>(Programmaufbau::Teile{pb, nullptr, nullptr, nullptr});
        segment = T::Wintergarten->Segmente.Item(1);
        segment->TALV = T::Wintergarten.get();
        imSegment = elementIn(*segment->Fassaden.Add());
    }
    void TearDown() override
    {
        programm.reset();
        segment.reset();
        imSegment.reset();
        EinfuegenTest::TearDown();
    }
    // A copy of the fixture's element as the only element of the facade, marked.
    std::shared_ptr<CFassadenelement> elementIn(CFassade& fassade)
    {
        auto e = fassade.Fassadenelemente.Add();
        e->Fassade = &fassade;
        e->indx = fassade.Fassadenelemente.Count();
        e->Breite = element->Breite, e->hoehe_links = element->hoehe_links, e->hoehe_rechts = element->hoehe_rechts;
        for (const auto& p : element->Polypunkte) e->Polypunkte.Add(p->X, p->Y, p->Z);
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = e;
        return e;
    }
    double gesamtpreis()
    {
        return auftrag()
            .queryValue("SELECT GP FROM " + T::Vorgangsart + " WHERE ID = ?", {Value(T::IDAngebot)})
            .toDouble();
    }
};

TEST_F(ProgrammOhneFenster, InstalliertDieWeiterleitungUndNimmtSieWiederMit)
{
    EXPECT_EQ(&ModellUmgebung::Aktuell(), &programm->Modellumgebung());
    EXPECT_EQ(&programm->Modellumgebung().Positionen(), &pb);
    EXPECT_NE(dynamic_cast<FassadenZuPositionen*>(&FassadenUmgebung::Aktuell()), nullptr);
    EXPECT_NE(dynamic_cast<FensterZuPositionen*>(&FensterUmgebung::Aktuell()), nullptr);
    programm.reset();
    EXPECT_EQ(dynamic_cast<ModellZuPositionen*>(&ModellUmgebung::Aktuell()), nullptr);
    EXPECT_EQ(dynamic_cast<FassadenZuPositionen*>(&FassadenUmgebung::Aktuell()), nullptr);
    EXPECT_EQ(dynamic_cast<FensterZuPositionen*>(&FensterUmgebung::Aktuell()), nullptr);
}

// The segment models come with the composition, so a tool or test that builds it needs nothing else.
TEST_F(ProgrammOhneFenster, BringtDieSegmentmodelleMit)
{
    programm.reset();
    SegmentModelle::Zuruecksetzen();
    ASSERT_FALSE(SegmentModelle::Suchen("Modell 3", "links"));
    programm = std::make_unique<Programmaufbau>(Programmaufbau::Teile{pb, nullptr, nullptr, nullptr});
    EXPECT_TRUE(SegmentModelle::Suchen("Modell 3", "links"));
    EXPECT_TRUE(SegmentModelle::Suchen("1. Grundmodell", "rechts"));
}

// The start-up steps without a window: the segment models and the program's offer store are in
// place at once, the window's own steps are left to the window.
TEST(Programmstart, StartschritteOhneFensterKommenAusDemProgrammaufbau)
{
    SegmentModelle::Zuruecksetzen();
    VorlagenAngebote::Setzen(nullptr);
    const StartUmgebung u = Programmaufbau::Startumgebung();
    EXPECT_TRUE(SegmentModelle::Suchen("Modell 3", "rechts"));
    EXPECT_NE(dynamic_cast<AngebotsVorlagen*>(&VorlagenAngebote::Aktuell()), nullptr);
    for (const bool gesetzt : {bool(u.KonstruktorAnlegen), bool(u.KonstruktorFreigeben), bool(u.PlayerRegistryEinrichten),
                               bool(u.ModellErzeugen), bool(u.VorgangsdatenLoeschen), bool(u.VorlagenloeschungenBeenden)})
        EXPECT_TRUE(gesetzt);
    for (const bool gesetzt : {bool(u.Datenuebernahme), bool(u.HauptfensterZeigen), bool(u.FensterVerstecktLaden),
                               bool(u.FensterEntladen)})
        EXPECT_FALSE(gesetzt);

    // A new conservatory from settings with bad values: they are named in one warning.
    testsupport::TempDir ordner;
    TALVDeklarationen::IniDatei = (ordner / "talvenor.ini").string();
    testsupport::writeFile(TALVDeklarationen::IniDatei, "[WinterGarten]\nWinterGartenHoehe=abc\nMitRinne=ja\n");
    std::vector<std::string> warnungen;
    const auto alt = Meldung::SetzeHandler([&](const std::string& t, const std::string&, Meldung::Art art) {
        if (art == Meldung::Art::Warnung) warnungen.push_back(t);
    });
    u.ModellErzeugen();
    Meldung::SetzeHandler(alt);
    ASSERT_TRUE(TALVDeklarationen::Wintergarten);
    EXPECT_EQ(TALVDeklarationen::Wintergarten->BauPunktLw, 180);
    ASSERT_EQ(warnungen.size(), 1u);
    EXPECT_NE(warnungen[0].find("(WinterGartenHoehe, MitRinne)"), std::string::npos) << warnungen[0];
    TALVDeklarationen::Wintergarten.reset();
}

namespace {

// The texture file names the conservatory draws its members and glass with.
std::vector<std::string> texturnamen(const CWintergarten& wg)
{
    return {wg.TexturDateinameDach,         wg.TexturDateinameDachAussen,    wg.TexturDateinameFassade,
            wg.TexturDateinameFassadeAussen, wg.TexturDateinameRahmen,        wg.TexturDateinameRahmenAussen,
            wg.TexturDateinameGlasDach,      wg.TexturDateinameGlasUnten};
}

// The texture files of every part the conservatory's segments are built of, in order.
std::vector<std::string> teiltexturen(const CWintergarten& wg)
{
    std::vector<std::string> dateien;
    for (const auto& segment : wg.Segmente)
        for (const auto& teil : segment->Einzelteile) dateien.push_back(teil->Texturdatei());
    return dateien;
}

} // namespace

// A copy of the program folder in tmp, "Talvenor", with the user's settings and the instance's
// lock beside it: the whole start runs on it.
void programmordnerKopieren(const testsupport::TempDir& tmp)
{
    namespace fs = std::filesystem;
    const fs::path quelle = testsupport::programmOrdner();
    ASSERT_TRUE(fs::exists(quelle / "Standards/talvenor.ini")) << "kein Programmordner in " << quelle;
    fs::copy(quelle, tmp / "Talvenor", fs::copy_options::recursive);
    fs::create_directories(tmp / "config");
    setenv("XDG_CONFIG_HOME", (tmp / "config").c_str(), 1);
    frmmain::Instanz().SetzeSperrDatei((tmp / "talvenor.lock").string());
}

// The conservatory the program starts with is drawn in its materials from its first frame: the
// start's steps (on a copy of the program folder, without the window) give it the texture names
// a whole rebuild derives from its materials, and its first segment, built as the main window
// begins it and before any rebuild, carries the textures a rebuild gives it.
TEST(Programmstart, DerStartwintergartenTraegtSeineMaterialienVorDemErstenBild)
{
    testsupport::TempDir tmp;
    ASSERT_NO_FATAL_FAILURE(programmordnerKopieren(tmp));
    std::vector<std::string> meldungen;
    const auto alt = Meldung::SetzeHandler([&](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
    ASSERT_EQ(frmmain::Instanz().Form_Load((tmp / "Talvenor").string() + "/", Programmaufbau::Startumgebung()),
              frmmain::Ergebnis::Laeuft);
    ASSERT_TRUE(TALVDeklarationen::Wintergarten);
    CWintergarten& wg = *TALVDeklarationen::Wintergarten;
    const std::vector<std::string> amStart = texturnamen(wg);

    KopflosesProgramm programm;
    programm.Einrichten();
    Programmaufbau::StandardsLaden(wg);
    wg.NeuerWintergarten();
    const std::vector<std::string> ersteTeile = teiltexturen(wg);
    wg.Aktualisieren();

    EXPECT_EQ(amStart, texturnamen(wg));
    for (const auto& name : {wg.TexturDateinameRahmen, wg.TexturDateinameDach, wg.TexturDateinameGlasDach})
        EXPECT_FALSE(name.empty());
    ASSERT_FALSE(ersteTeile.empty());
    EXPECT_EQ(ersteTeile, teiltexturen(wg));
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
    Meldung::SetzeHandler(alt);
    frmmain::Instanz().Form_Unload();
}

// The segment with the priced window goes; another segment's window stays, listed or not.
TEST_F(ProgrammOhneFenster, SegmentEntfernenNimmtDieFensterpositionAusDemAngebot)
{
    for (const bool gelistet : {true, false}) {
        SCOPED_TRACE(gelistet ? "gelistet" : "nicht gelistet");
        auftrag().execute("DELETE FROM " + positionen());
        auftrag().execute("DELETE FROM " + zubehoerTabelle());
        const auto bleibt = T::Wintergarten->Segmente.Add();
        bleibt->TALV = T::Wintergarten.get();
        elementIn(*bleibt->Fassaden.Add());
        einfuegen("Festverglasung");
        const std::int32_t andere = ModellUmgebung::Aktuell().MarkiertesFassadenelement.lock()->ID_Position;
        ModellUmgebung::Aktuell().MarkiertesFassadenelement = imSegment;
        einfuegen("Dreh-Kipp links");
        const std::int32_t id = imSegment->ID_Position;
        ASSERT_GT(id, 0) << alleNachrichten();
        ASSERT_GT(andere, 0);
        ASSERT_EQ(anzahlZubehoer(id), 3);
        const double vorher = gesamtpreis();
        pb.GridPositionen.SetRow(1);
        T::MarkierteZeilePositionen = 2, T::MarkierteZeileZubehoer = 3;
        if (!gelistet) pb.GridPositionen.SetRows(1);

        T::Wintergarten->Segmente.Remove(1, nullptr);

        EXPECT_EQ(zahl("SELECT COUNT(*) FROM " + positionen() + " WHERE ID = ?", {Value(id)}), 0);
        EXPECT_EQ(anzahlZubehoer(id), 0);
        EXPECT_EQ(zahl("SELECT COUNT(*) FROM " + positionen()), 1);
        EXPECT_EQ(T::MarkierteZeilePositionen, 0);
        EXPECT_EQ(T::MarkierteZeileZubehoer, 0);
        // The totals are those of the window left.
        EXPECT_LT(gesamtpreis(), vorher);
        EXPECT_DOUBLE_EQ(gesamtpreis(), positionswert(andere, "GPinklZubehoer").toDouble());
        if (gelistet) {
            ASSERT_EQ(pb.GridPositionen.Rows(), 2);
            EXPECT_EQ(pb.GridPositionen.Zahl(1, "ID"), andere);
        }
        EXPECT_TRUE(ui->nachrichten.empty() && meldungen.empty()) << alleNachrichten();
        segment = bleibt;
        imSegment = segment->Fassaden.Item(1)->Fassadenelemente.Item(1);
    }
}

// The last position leaves an empty positions list and an empty accessory list behind, and
// totals of nothing.
TEST_F(ProgrammOhneFenster, LetztePositionLeertDieListen)
{
    einfuegen("Dreh-Kipp links");
    ASSERT_GT(imSegment->ID_Position, 0) << alleNachrichten();
    ASSERT_GT(gesamtpreis(), 0);
    T::Wintergarten->Segmente.Remove(1, nullptr);
    EXPECT_EQ(anzahlPositionen(), 0);
    EXPECT_EQ(pb.GridPositionen.Rows(), 1);
    EXPECT_EQ(pb.GridZubehoer.Rows(), 1);
    EXPECT_EQ(gesamtpreis(), 0);
}

// A new floor level shortens the opening from below: the window is built anew and its measured
// height written back into the position.
TEST_F(ProgrammOhneFenster, NiveauBautDasFensterNeu)
{
    einfuegen("Dreh-Kipp links");
    const std::int32_t id = imSegment->ID_Position;
    ASSERT_GT(id, 0) << alleNachrichten();
    ASSERT_DOUBLE_EQ(positionswert(id, "Aussenmassrahmenhoehe").toDouble(), 2400);
    const double preisVorher = positionswert(id, "PreisDerEinzelposition").toDouble();
    const double summeVorher = gesamtpreis();
    T::FensterAufgebaut = false;
    FassadenFunktionen::NiveauSetzen(*imSegment, 300);
    EXPECT_TRUE(T::FensterAufgebaut);
    EXPECT_DOUBLE_EQ(positionswert(id, "Aussenmassrahmenhoehe").toDouble(), 2100);
    // The builder's measured size reaches the position's row of the list as well.
    const int zeile = pb.GridPositionen.ZeileMit("ID", id);
    ASSERT_GT(zeile, 0);
    EXPECT_EQ(pb.GridPositionen.Zahl(zeile, "Aussenmassrahmenhoehe"), 2100);
    // The smaller window has its own price, and the offer's totals follow.
    EXPECT_NE(positionswert(id, "PreisDerEinzelposition").toDouble(), preisVorher);
    EXPECT_NE(gesamtpreis(), summeVorher);
    EXPECT_DOUBLE_EQ(gesamtpreis(), positionswert(id, "GPinklZubehoer").toDouble());
    EXPECT_DOUBLE_EQ(imSegment->Niveau, 0.3);
    EXPECT_TRUE(ui->nachrichten.empty() && meldungen.empty()) << alleNachrichten();
}

// A real conservatory in a headless view: a facade laid out anew rebuilds its windows through
// the positions list, each in its own element and at its new size.
class ProgrammMitWintergarten : public EinfuegenTest {
protected:
    O2CPlayer player;
    O2cAreaConstructor konstruktor;
    std::unique_ptr<Programmaufbau> programm;

    void SetUp() override
    {
        EinfuegenTest::SetUp();
        programm = std::make_unique<Programmaufbau>(Programmaufbau::Teile{pb, &player, &konstruktor, nullptr});
        segmenttest::neuerWintergarten(player);
    }
    void TearDown() override
    {
        programm.reset();
        T::Wintergarten.reset();
        SegmentModelle::Zuruecksetzen();
        EinfuegenTest::TearDown();
    }
};

TEST_F(ProgrammMitWintergarten, NeueAufteilungBautDasFensterInSeinemElementNeu)
{
    CFassade& fassade = *T::Wintergarten->Segmente.Item(1)->Fassaden.Item(1);
    const auto e = fassade.Fassadenelemente.Item(1);
    ModellUmgebung::Aktuell().MarkiertesFassadenelement = e;
    einfuegen("Festverglasung");
    const std::int32_t id = e->ID_Position;
    ASSERT_GT(id, 0) << alleNachrichten();
    const double breite = positionswert(id, "Aussenmassrahmenbreite").toDouble();
    ASSERT_GT(breite, 0);

    FassadenFunktionen::ElementHinzufuegen(fassade);

    ASSERT_EQ(fassade.Fassadenelemente.Count(), 2);
    EXPECT_EQ(e->ID_Position, id);
    EXPECT_EQ(fassade.Fassadenelemente.Item(2)->ID_Position, 0);
    EXPECT_LT(positionswert(id, "Aussenmassrahmenbreite").toDouble(), breite * 0.6);
    EXPECT_TRUE(ui->nachrichten.empty() && meldungen.empty()) << alleNachrichten();
}

// A delete in the browser that was ended while its template lay aside (another program held the
// order database, and the user ended the program): the next start brings the template back under
// its name, with its offer, and says so once.
TEST(Programmstart, EineBeiseitegelegteVorlageIstNachDemStartZurueck)
{
    namespace fs = std::filesystem;
    testsupport::TempDir tmp;
    ASSERT_NO_FATAL_FAILURE(programmordnerKopieren(tmp));
    const fs::path vorlage = tmp / "Talvenor" / "Vorlagen" / "Musterangebot.wiv";
    const std::string bytes = testsupport::readFile(vorlage);
    std::error_code fehler;
    ASSERT_TRUE(Vorlagenloeschung::Beiseitelegen(vorlage, fehler)) << fehler.message();
    ASSERT_FALSE(fs::exists(vorlage));
    std::vector<std::string> meldungen;
    const auto alt = Meldung::SetzeHandler([&](const std::string& t, const std::string&, Meldung::Art) { meldungen.push_back(t); });
    EXPECT_EQ(frmmain::Instanz().Form_Load((tmp / "Talvenor").string() + "/", Programmaufbau::Startumgebung()),
              frmmain::Ergebnis::Laeuft);
    Meldung::SetzeHandler(alt);
    frmmain::Instanz().Form_Unload();
    EXPECT_TRUE(fs::exists(vorlage) && testsupport::readFile(vorlage) == bytes) << "the template is back as it was";
    EXPECT_EQ(meldungen, std::vector<std::string>{"Das Löschen von Vorlagen wurde beim letzten Mal nicht fertig, weil "
                                                  "das Programm dabei beendet wurde.\nWieder da, mit ihrem Angebot: "
                                                  "\"Musterangebot.wiv\"."});
    TALVDeklarationen::Wintergarten.reset();
}

} // namespace
