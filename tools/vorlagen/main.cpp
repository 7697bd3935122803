// Writes the demo templates of the program folder:
//   talv_vorlagen <data-Ordner> <erzeugte Objekte> <erzeugte Texturen> <Ausgabeordner>
#include "Demovorlagen.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "Aufruf: talv_vorlagen <data-Ordner> <erzeugte Objekte> <erzeugte Texturen> <Ausgabeordner>\n");
        return 2;
    }
    // Text textures and previews need a GUI application but no display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    // The authored and the generated parts of the program folder, joined by links in a folder
    // of their own while the templates are built.
    namespace fs = std::filesystem;
    const fs::path ziel(argv[4]);
    const fs::path programm = ziel.parent_path() / ".vorlagen-programmordner";
    std::error_code ec;
    fs::remove_all(programm, ec);
    fs::create_directories(programm, ec);
    fs::create_directories(ziel, ec);
    const fs::path daten(argv[1]);
    for (const auto& [name, quelle] : {std::pair<const char*, fs::path>{"Standards", daten / "Standards"},
                                       {"Profile", daten / "Profile"}, {"Objekte", argv[2]}, {"Texturen", argv[3]}}) {
        fs::create_directory_symlink(fs::absolute(quelle), programm / name, ec);
        if (ec) {
            std::fprintf(stderr, "%s: %s\n", (programm / name).c_str(), ec.message().c_str());
            return 1;
        }
    }
    Demovorlagen::ProgrammordnerSetzen(programm.string());
    int rc = 0;
    for (const auto& vorlage : Demovorlagen::Alle()) {
        const auto fehler = Demovorlagen::Schreiben(vorlage, (ziel / vorlage.datei).string());
        if (fehler.empty()) continue;
        std::fprintf(stderr, "%s: %s\n", vorlage.datei.c_str(), fehler.c_str());
        rc = 1;
    }
    fs::remove_all(programm, ec);
    return rc;
}
