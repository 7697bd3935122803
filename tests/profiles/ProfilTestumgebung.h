#pragma once
// A program folder of its own for the profile tests: a "Profile" folder with an index of two
// systems (the second with a few profiles and defaults) and a gutter section, a decimal comma,
// and the conservatory's globals as they were afterwards.
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "profiles/Profilsysteme.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

class ProfilOrdner : public ::testing::Test {
protected:
    testsupport::TempDir dir;

    void SetUp() override
    {
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        TALVDeklarationen::ProgrammPfad = dir.str();
        schreiben("profilsysteme.ini", "[Profilsysteme]\nAnzahl=2\n[1]\nName=Alu 60\nDatei=Alu 60.ini\n"
                                       "[2]\nName=Holz 68\nDatei=Holz 68.ini\n");
        schreiben("Alu 60.ini", "[Allgemein]\nAnzahlProfile=1\n[1]\nName=Sparren 50x100\nBreite=0,05\nHoehe=0,1\n");
        schreiben("Holz 68.ini", "[Allgemein]\nAnzahlProfile=3\nStd_Sparren=Sparren 60x140\nStd_Traufe=Traufe 100\n"
                                 "Std_Stuetze=Sparren 60x140\n"
                                 "[1]\nName=Sparren 60x140\nBreite=0,06\nHoehe=0,14\nPreisNettoLfdm=41,00\n"
                                 "[2]\nName=Traufe 100\nBreite=0,1\nHoehe=0,0605\nPreisNettoLfdm=49,5\n"
                                 "[3]\nName=Dachriegel 80x160\nBreite=0,08\nHoehe=0,16\nPreisNettoLfdm=30\n");
        schreiben("Regenrinne.ini", "[Allgemein]\nAnzPunkte=1\n[Punkt1]\nx=50\ny=-100\n");
    }

    std::string pfad(const std::string& name) const { return dir.str() + "Profile/" + name; }
    void schreiben(const std::string& name, const std::string& text) const
    {
        testsupport::writeFile(pfad(name), text);
    }
    std::string lesen(const std::string& name) const { return testsupport::readFile(pfad(name)); }
    std::string index() const { return pfad("profilsysteme.ini"); }
};
