// talv_segmentbilder <Standards folder> <texture folder> <Graphics output folder>
#include "Segmentbilder.h"

#include <QGuiApplication>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "Aufruf: talv_segmentbilder <Standards> <Texturen> <Graphics>\n";
        return 2;
    }
    QGuiApplication app(argc, argv);
    const auto fehler = Segmentbilder::AlleSchreiben({argv[1], argv[2], argv[3]});
    for (const auto& f : fehler) std::cerr << f << "\n";
    // Exit code 2 means a wrong call, 1 that AlleSchreiben reported at least one error, 0 none;
    // each error has already been printed on its own line.
    return fehler.empty() ? 0 : 1;
}
