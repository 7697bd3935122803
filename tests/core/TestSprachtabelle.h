#pragma once
// A language table in a program folder of its own: while the object lives, ProgrammPfad names
// that folder and Sprache is "english"; both are cleared afterwards.
#include "core/TALVDeklarationen.h"
#include "support/TestSupport.h"

#include <string>
#include <utility>
#include <vector>

class TestSprachtabelle {
public:
    // The table holds inhalt as it stands.
    explicit TestSprachtabelle(const std::string& inhalt)
    {
        testsupport::writeFile(programm_ / "Standards/language.ini", inhalt);
        TALVDeklarationen::ProgrammPfad = programm_.str();
        TALVDeklarationen::Sprache = "english";
    }
    // One section per German text with its English translation.
    explicit TestSprachtabelle(const std::vector<std::pair<std::string, std::string>>& uebersetzungen)
        : TestSprachtabelle(tabelle(uebersetzungen)) {}
    ~TestSprachtabelle()
    {
        TALVDeklarationen::ProgrammPfad.clear();
        TALVDeklarationen::Sprache.clear();
    }
    TestSprachtabelle(const TestSprachtabelle&) = delete;
    TestSprachtabelle& operator=(const TestSprachtabelle&) = delete;

    const testsupport::TempDir& programm() const { return programm_; }

private:
    static std::string tabelle(const std::vector<std::pair<std::string, std::string>>& uebersetzungen)
    {
        std::string text = "[language]\nlanguage=english\n";
        for (const auto& [de, en] : uebersetzungen) text += "[" + de + "]\nenglish=" + en + "\n";
        return text;
    }

    testsupport::TempDir programm_;
};
