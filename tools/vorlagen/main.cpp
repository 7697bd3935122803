// Writes the demo templates of the program folder and the order database holding their offers:
//   talv_vorlagen <data-Ordner> <Ordner der Generatoren> <Ausgabeordner> <Ausgabe Auftragsdaten.mdb>
// The generators' folder holds the objects, textures, type pictures and databases they made. The
// order database written is a copy of the generated one with the templates' offers added; the
// generated one stays as it is, so the build never rewrites its own input.
#include "Demovorlagen.h"

#include "platform/common/ReplaceFile.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "Aufruf: talv_vorlagen <data-Ordner> <Ordner der Generatoren> <Ausgabeordner> "
                             "<Ausgabe Auftragsdaten.mdb>\n");
        return 2;
    }
    // Text textures and previews need a GUI application but no display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    // The authored and the generated parts of the program folder, joined by links in a folder
    // of their own while the templates are built.
    namespace fs = std::filesystem;
    const fs::path ziel(argv[3]);
    const fs::path programm = ziel.parent_path() / ".vorlagen-programmordner";
    std::error_code ec;
    fs::remove_all(programm, ec);
    fs::create_directories(programm, ec);
    fs::create_directories(ziel, ec);
    const fs::path daten(argv[1]), erzeugt(argv[2]);
    for (const auto& [name, quelle] : {std::pair<const char*, fs::path>{"Standards", daten / "Standards"},
                                       {"Profile", daten / "Profile"}, {"Objekte", erzeugt / "Objekte"},
                                       {"Texturen", erzeugt / "Texturen"}, {"Pic", erzeugt / "Pic"}}) {
        fs::create_directory_symlink(fs::absolute(quelle), programm / name, ec);
        if (ec) {
            std::fprintf(stderr, "%s: %s\n", (programm / name).c_str(), ec.message().c_str());
            return 1;
        }
    }
    // The databases are copies the offers are written into; the settings of Data/ are linked.
    fs::create_directories(programm / "Data", ec);
    fs::create_directories(programm / "picPositionen", ec);
    for (const auto& e : fs::directory_iterator(daten / "Data", ec))
        fs::create_symlink(fs::absolute(e.path()), programm / "Data" / e.path().filename(), ec);
    for (const char* db : {"Auftragsdaten.mdb", "talv-unterbau.mdb", "Zubehoer.mdb"}) {
        fs::copy_file(erzeugt / "Data" / db, programm / "Data" / db, ec);
        if (ec) {
            std::fprintf(stderr, "%s: %s\n", db, ec.message().c_str());
            return 1;
        }
    }
    Demovorlagen::ProgrammordnerSetzen(programm.string());
    Demovorlagen::DatenordnerSetzen();
    int rc = 0;
    for (const auto& vorlage : Demovorlagen::Alle()) {
        const auto fehler = Demovorlagen::Schreiben(vorlage, (ziel / vorlage.datei).string());
        if (fehler.empty()) continue;
        std::fprintf(stderr, "%s: %s\n", vorlage.datei.c_str(), fehler.c_str());
        rc = 1;
    }
    if (rc == 0) {
        const fs::path auftrag(argv[4]);
        fs::create_directories(auftrag.parent_path(), ec);
        if (const auto e = platform::copyFile(programm / "Data/Auftragsdaten.mdb", auftrag, platform::ReadOnlyTarget::Replace)) {
            std::fprintf(stderr, "%s: %s\n", auftrag.c_str(), e.message().c_str());
            rc = 1;
        }
    }
    fs::remove_all(programm, ec);
    return rc;
}
