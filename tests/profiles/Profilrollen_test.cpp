#include "ProfilTestumgebung.h"

#include "profiles/Profilrollen.h"
#include "profiles/Querschnittswerte.h"
#include "scene/ColEinzelteil.h"

using namespace Profilrollen;

using Profilwahl = ProfilOrdner;

TEST_F(Profilwahl, TheTableKeepsTheRoofTransomsWidthInItsHeightMember)
{
    const auto& riegel = Tabelle()[std::size_t(ZurListe("Combo19"))];
    EXPECT_EQ(riegel.Breite, &CWintergarten::DachRiegel_h);
    EXPECT_EQ(riegel.BreiteBox, "Text20");
}

// Each list keeps the conservatory's own profile where the system has one of that name, else
// takes the system's default, else stays without a choice.
TEST_F(Profilwahl, ChoosingASystem)
{
    CWintergarten wg;
    wg.Profil_Sparren = "Dachriegel 80x160"; // kept, though the default differs
    wg.Profil_Stuetze = "Nicht da";          // default of its member
    wg.Profil_Traufe = "Traufe 100";
    const auto wahl = SystemWaehlen(index(), 1, wg);
    EXPECT_EQ(wahl.Systemdatei, pfad("Holz 68.ini"));
    const int sparren = ZurListe("Combo8"), stuetze = ZurListe("Combo10"), traufe = ZurListe("Combo13"),
              riegel = ZurListe("Combo19");
    EXPECT_EQ(wahl.Position[std::size_t(sparren)], 2);
    EXPECT_EQ(wahl.Position[std::size_t(stuetze)], 0);
    EXPECT_EQ(wahl.Position[std::size_t(traufe)], 1);
    EXPECT_EQ(wahl.Position[std::size_t(riegel)], -1); // no own profile there, no default
    EXPECT_EQ(GewaehlteNamen(wahl)[std::size_t(stuetze)], "Sparren 60x140");

    // A default that names no profile leaves the list without a choice.
    schreiben("Alu 60.ini", "[Allgemein]\nAnzahlProfile=1\nStd_Traufe=Weg\n[1]\nName=Sparren 50x100\n");
    const auto alu = SystemWaehlen(index(), 0, CWintergarten{});
    EXPECT_EQ(alu.Position[std::size_t(traufe)], -1);
    EXPECT_EQ(SystemWaehlen(index(), 5, wg).Systemdatei, "");
}

TEST_F(Profilwahl, AProfilesSizesFillItsRowInMillimetres)
{
    Querschnittswerte w;
    const auto systeme = Profilsysteme::SystemeLesen(index());
    Querschnitte::SystemWaehlen(w, systeme, 1, CWintergarten{}, index());
    EXPECT_EQ(w.Box("Text2"), "100"); // the eaves default "Traufe 100"
    EXPECT_EQ(w.Box("Text3"), "60,5");
    EXPECT_EQ(w.Box("Text20"), "20"); // no choice: the box keeps its text

    Querschnitte::ProfilWaehlen(w, ZurListe("Combo19"), 2); // Dachriegel 80x160
    EXPECT_EQ(w.Box("Text20"), "80");
    EXPECT_EQ(w.Box("Text19"), "160");
    EXPECT_EQ(w.Profilnamen()[std::size_t(ZurListe("Combo19"))], "Dachriegel 80x160");

    // A system without profiles empties every list and leaves the boxes.
    Querschnitte::SystemWaehlen(w, systeme, 0, CWintergarten{}, index());
    schreiben("Alu 60.ini", "[Allgemein]\nAnzahlProfile=0\n");
    Querschnitte::SystemWaehlen(w, systeme, 0, CWintergarten{}, index());
    EXPECT_EQ(w.Profilnamen()[std::size_t(ZurListe("Combo19"))], "");
    EXPECT_EQ(w.Box("Text20"), "80");
}
