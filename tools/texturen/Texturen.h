#pragma once
// The texture files of the program folder, one for every entry of the conservatory and floor
// table (Standards/Texturen.ini) and the masonry table (Standards/WandTexturen.ini), drawn here.
#include <QImage>

#include <string>
#include <utility>
#include <vector>

namespace texturen {

// One texture the program will ask for.
struct Textur {
    std::string datei; // the table's file name, "Kiefer"
    std::string pfad;  // below the program folder, as the program builds it: "Texturen/Kiefer.BMP"
};

// The entries of both tables below the folder standards; false with a German message when a table
// is missing, empty or names no file in an entry.
bool ausTabellen(const std::string& standards, std::vector<Textur>& texturen, std::string& fehler);

// Draws every texture of the tables and writes it below the program folder ziel (each file through
// a temporary file renamed into place); false with a German message naming what failed, among it
// a name no material is known for.
bool schreibeAlle(const std::string& standards, const std::string& ziel, std::string& fehler);

// The pictures side by side, each repeated wiederholung × wiederholung times and shrunk to
// zelle pixels, with its name below; for looking them over.
QImage kontaktbogen(const std::vector<std::pair<std::string, QImage>>& bilder, int wiederholung, int zelle);

} // namespace texturen
