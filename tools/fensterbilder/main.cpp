// talv_fensterbilder <generated Data folder> <texture folder> <Pic output folder>
#include "Fensterbilder.h"

#include <QGuiApplication>

#include <iostream>

// Exactly three folders are required; any other count prints the usage and exits with 2, kept
// apart from exit 1 for write faults.
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "Aufruf: talv_fensterbilder <Data> <Texturen> <Pic>\n";
        return 2;
    }
    QGuiApplication app(argc, argv);
    const auto fehler = Fensterbilder::AlleSchreiben({argv[1], argv[2], argv[3]});
    for (const auto& f : fehler) std::cerr << f << "\n";
    // Exit 0 only when no fault came back, after every fault was printed on its own line.
    return fehler.empty() ? 0 : 1;
}
