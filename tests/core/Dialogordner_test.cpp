// Where the file dialogs open: the folder a dialog kept (across restarts: in the registry), else
// the folder of what it is about, else the user's documents or home folder; never the working
// folder, which a started installation has as its program folder.
#include "core/Dialogordner.h"

#include "core/MRegistry.h"
#include "core/TALVDeklarationen.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(Dialogordner, GemerktSonstBezugSonstDokumenteSonstHeimordner)
{
    const testsupport::TempDir tmp;
    const fs::path heim = tmp / "heim", programm = tmp / "programm", bezug = tmp / "logos";
    for (const fs::path& o : {heim, programm, bezug}) fs::create_directories(o);
    ::setenv("HOME", heim.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (tmp / "konfig").c_str(), 1);
    struct Arbeitsordner {
        fs::path vorher = fs::current_path();
        ~Arbeitsordner() { fs::current_path(vorher); }
    } zurueck;
    fs::current_path(programm);
    const std::string k = Dialogordner::Kalkulation;

    // No documents folder yet: the home folder; a folder of what it is about comes first, one gone
    // does not count.
    EXPECT_EQ(Dialogordner::Start(k), heim.string());
    EXPECT_EQ(Dialogordner::Start(k, bezug.string()), bezug.string());
    EXPECT_EQ(Dialogordner::Start(k, (tmp / "weg").string()), heim.string());
    // The program's folder and those below it (the demo's preset logo in Graphics/) are none of the
    // user's, however the name leads there; a folder beside it whose name begins alike is.
    TALVDeklarationen::ProgrammPfad = programm.string() + "/";
    fs::create_directories(programm / "Graphics");
    fs::create_directories(tmp / "programm2");
    for (const fs::path& vorgabe : {programm / "Graphics", programm, programm / "Graphics" / "..", bezug / ".." / "programm" / "Graphics"})
        EXPECT_EQ(Dialogordner::Start(k, vorgabe.string()), heim.string()) << vorgabe;
    EXPECT_EQ(Dialogordner::Start(k, (tmp / "programm2").string()), (tmp / "programm2").string());
    // The desktop's documents folder (a German desktop names it "Dokumente").
    fs::create_directories(heim / "Dokumente");
    testsupport::writeFile(tmp / "konfig" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    EXPECT_EQ(Dialogordner::Start(k), (heim / "Dokumente").string());

    // A folder kept by the dialog, in the registry: offered first, also where it is gone; a "?"
    // kept by an older installation is none.
    Dialogordner::Merken(k, (tmp / "abgelegt" / "kalkulation.rtf").string());
    EXPECT_EQ(MRegistry::RegistryLesen("Talvenor", "Programmeinstellungen", "KalkulationPfad", ""), (tmp / "abgelegt").string());
    EXPECT_EQ(Dialogordner::Start(k, bezug.string()), (tmp / "abgelegt").string());
    EXPECT_EQ(Dialogordner::Start(Dialogordner::Logo), (heim / "Dokumente").string()) << "another dialog keeps its own";
    MRegistry::RegistrySchreiben("Talvenor", "Programmeinstellungen", "KalkulationPfad", "?");
    EXPECT_EQ(Dialogordner::Start(k), (heim / "Dokumente").string());
}
