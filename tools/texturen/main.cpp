// Writes the texture files of the program folder:
//   talv_texturen <Standards-Ordner> <Ausgabeordner> [--bogen <bild.png>] [--kacheln <bild.png>]
// --bogen adds a sheet of all textures for looking them over, --kacheln one of each repeated 2 × 2.
#include "Materialien.h"
#include "Texturen.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool bogenSchreiben(const std::string& standards, const std::string& datei, int wiederholung, int zelle)
{
    std::vector<texturen::Textur> liste;
    std::string fehler;
    if (!texturen::ausTabellen(standards, liste, fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return false;
    }
    std::vector<std::pair<std::string, QImage>> bilder;
    for (const auto& t : liste) bilder.emplace_back(t.datei, texturen::zeichneTextur(t.datei));
    return texturen::kontaktbogen(bilder, wiederholung, zelle).save(QString::fromStdString(datei), "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5 && argc != 7) {
        std::fprintf(stderr, "Aufruf: talv_texturen <Standards-Ordner> <Ausgabeordner> [--bogen <bild.png>] [--kacheln <bild.png>]\n");
        return 2;
    }
    // Names are drawn on the sheets with no display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const auto beginn = std::chrono::steady_clock::now();
    std::string fehler;
    if (!texturen::schreibeAlle(argv[1], argv[2], fehler)) {
        std::fprintf(stderr, "%s\n", fehler.c_str());
        return 1;
    }
    const double sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - beginn).count();
    std::printf("Texturen geschrieben in %.2f s\n", sekunden);
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const bool kacheln = flag == "--kacheln";
        if (!kacheln && flag != "--bogen") {
            std::fprintf(stderr, "Unbekannte Option %s\n", argv[i]);
            return 2;
        }
        if (!bogenSchreiben(argv[1], argv[i + 1], kacheln ? 2 : 1, kacheln ? 384 : 256)) return 1;
    }
    return 0;
}
