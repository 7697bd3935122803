#pragma once
// A program folder of its own for the calculation windows: the settings file written per test,
// the demo profile systems, the pictures of a built program folder when there is one. Numbers
// use the decimal comma; messages are recorded.
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kalkfenstertest {

namespace fs = std::filesystem;
namespace T = TALVDeklarationen;

struct KalkFensterUmgebung : ::testing::Test {
    testsupport::TempDir programm;
    std::vector<std::string> meldungen;
    Meldung::Handler alterHandler;

    void SetUp() override
    {
        fs::copy(testsupport::sourcePath("data/Profile"), programm / "Profile", fs::copy_options::recursive);
        const fs::path graphics = testsupport::sourcePath("build/runtime/Graphics");
        if (fs::exists(graphics)) fs::copy(graphics, programm / "Graphics", fs::copy_options::recursive);
        T::ProgrammPfad = programm.str();
        T::Sprache = "Deutsch";
        Zahlen::SetzeDezimalArt(Zahlen::DezimalArt::Komma);
        einstellungen("");
        alterHandler = Meldung::SetzeHandler(
            [this](const std::string& text, const std::string&, Meldung::Art) { meldungen.push_back(text); });
    }
    void TearDown() override
    {
        Meldung::SetzeHandler(alterHandler);
    }

    std::string datei() const { return programm.str() + "standards/Kalkulationsgrundlage.ini"; }
    void einstellungen(const std::string& text) const { testsupport::writeFile(datei(), text); }
    std::string inhalt() const { return testsupport::readFile(datei()); }
};

} // namespace kalkfenstertest
