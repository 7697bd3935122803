// Writes the object files of the program's object folder, the demo furniture below its folder
// "Einrichtung" and the texture files the parts name directly:
// talv_objekte <Objektordner> <Texturordner>
#include "Einrichtungsbau.h"
#include "Objektbau.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: talv_objekte <Objektordner> <Texturordner>\n");
        return 2;
    }
    // Pictures are drawn with no display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    std::string fehler;
    const std::string objektordner = argv[1];
    if (!objekte::schreibeAlle(objektordner, fehler) ||
        !objekte::schreibeEinrichtung(objektordner + "/Einrichtung", fehler) ||
        !objekte::schreibeTexturen(argv[2], fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    return 0;
}
