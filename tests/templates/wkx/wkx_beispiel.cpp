// Writes the construction export of the golden two-segment conservatory to the path given, in
// the number form of the locale the program is started under; the outside check
// (wkx_pruefen.py) reads it as a program outside would.
#include "../KonstruktionsexportModell.h"

#include "core/TALVDeklarationen.h"
#include "templates/Konstruktionsexport.h"

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "Aufruf: wkx_beispiel <Datei.wkx>\n";
        return 2;
    }
    TALVDeklarationen::ProgrammVersion = "6.04";
    auto wg = wkxtest::ZweiSegmente();
    // A profile folder beside the file that lists the system with no profiles: the prices are
    // those the conservatory holds.
    const auto profile = std::filesystem::path(argv[1]).parent_path() / "Profile";
    std::filesystem::create_directories(profile);
    std::ofstream(profile / "profilsysteme.ini") << "[Profilsysteme]\nAnzahl=1\n[1]\nName=" << wg->Profilsystem
                                                  << "\nDatei=system.ini\n";
    std::ofstream(profile / "system.ini") << "[Allgemein]\nAnzahlProfile=0\n";
    const auto e = Konstruktionsexport::Schreiben(argv[1], *wg,
                                                  {(profile / "profilsysteme.ini").string(), wkxtest::ZweiSegmentePositionen()});
    if (!e.Fehler.empty()) {
        std::cerr << e.Fehler << "\n";
        return 1;
    }
    return 0;
}
