// talv_querschnittbilder <Graphics output folder>
#include "Querschnittbilder.h"

#include <QGuiApplication>

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Aufruf: talv_querschnittbilder <Graphics>\n";
        return 2;
    }
    // Text drawing with QPainter needs a QGuiApplication, so it exists before any picture is
    // drawn.
    QGuiApplication app(argc, argv);
    const auto fehler = Querschnittbilder::AlleSchreiben(argv[1]);
    for (const auto& f : fehler) std::cerr << f << "\n";
    // 1 when any picture failed, 2 for a wrong call.
    return fehler.empty() ? 0 : 1;
}
