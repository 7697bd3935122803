#pragma once
// Shared start of the test programs: GoogleTest is set up, each test starts from the program
// state of a program that has set nothing, and when CTest only lists the tests no application
// object (and so no display) is needed.
#include "platform/common/Programmzustand.h"
#include "support/TestSupport.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace testsupport {

// Resets the program's state before each test, and gives back the environment variables the
// program started with (tests point XDG_CONFIG_HOME at folders of their own), so that no test sees
// what an earlier one left, whatever order the tests run in.
class ZustandVorJedemTest : public ::testing::EmptyTestEventListener {
    // Taken when the tests start, after the program's own start set what it needs.
    void OnTestProgramStart(const ::testing::UnitTest&) override { umgebung_ = umgebung(); }

    void OnTestStart(const ::testing::TestInfo&) override
    {
        for (const auto& [name, wert] : umgebung())
            if (!umgebung_.contains(name)) ::unsetenv(name.c_str());
        for (const auto& [name, wert] : umgebung_)
            if (const char* jetzt = std::getenv(name.c_str()); !jetzt || wert != jetzt) ::setenv(name.c_str(), wert.c_str(), 1);
        ProgrammzustandZuruecksetzen();
    }
    // A passed test's own folder goes; a failed one's stays to be looked at.
    void OnTestEnd(const ::testing::TestInfo& info) override { ablageSchliessen(info.result()->Failed()); }

    static std::map<std::string, std::string> umgebung()
    {
        std::map<std::string, std::string> u;
        for (char** e = environ; *e; ++e) {
            const std::string_view eintrag(*e);
            const auto gleich = eintrag.find('=');
            if (gleich != std::string_view::npos) u.emplace(eintrag.substr(0, gleich), eintrag.substr(gleich + 1));
        }
        return u;
    }

    std::map<std::string, std::string> umgebung_;
};

// Initialises GoogleTest; true when the program was started only to list its tests.
inline bool initTests(int& argc, char** argv)
{
    bool nurAuflisten = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) nurAuflisten = true;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ZustandVorJedemTest);
    return nurAuflisten;
}

// The registry and settings a test program writes go to a configuration folder of its own, made
// here and removed when the returned object goes, so test programs running side by side do not
// meet there and the user's own stay untouched. A test that needs another folder sets
// XDG_CONFIG_HOME itself. A death test's child keeps its parent's folder, which the parent
// removes.
inline std::unique_ptr<TempDir> eigenerKonfigurationsordner()
{
    if (todestestKind()) return nullptr;
    auto ordner = std::make_unique<TempDir>();
    ::setenv("XDG_CONFIG_HOME", ordner->path().c_str(), 1);
    // Qt fixes the folder of its own settings (its file dialogs' QtProject.conf) at their first use
    // for the whole run: fixed here to this folder. Fixed by the first test to open a file dialog,
    // it was that test's own, which later dialogs made anew after the test removed it.
    (void)QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    return ordner;
}

} // namespace testsupport
