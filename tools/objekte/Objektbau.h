#pragma once
// The object files the program loads by name (object folder "Objekte"), built from faces with the
// player's mesh constructor and written as object files. Sizes are metres; every object has its
// origin at its centre unless said otherwise.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class O2CPlayer;
class O2cAreaConstructor;

namespace objekte {

struct Objektdatei {
    std::string name;  // file name in the object folder
    std::string zweck; // what it is, for the build log
    std::function<void(O2cAreaConstructor&, O2CPlayer&)> bauen;
};

// Every object file of the object folder, in a fixed order.
const std::vector<Objektdatei>& alleObjekte();

// Writes every object file into folder (created when missing); an existing file is replaced.
// False and a German message when a file cannot be written.
bool schreibeAlle(const std::string& folder, std::string& fehler);

// Writes the visible objects of the player's scene as one object file with the player's camera,
// which is first fitted to them when kameraSetzen (an empty scene gets none). False and a German
// message when the file cannot be written.
bool schreibeSzene(O2CPlayer& player, const std::string& datei, const std::string& name, std::string& fehler,
                   bool kameraSetzen = true);

// A texture file the parts name directly (not through the texture table): one colour.
struct Texturdatei {
    std::string name;    // file name in the texture folder
    std::string zweck;   // what it is for
    std::int32_t farbe;  // red + 256·green + 65536·blue
};

// Every such texture file, in a fixed order.
const std::vector<Texturdatei>& alleTexturen();

// Writes every texture file into folder (created when missing), each through a temporary file
// renamed into place. False and a German message when a file cannot be written.
bool schreibeTexturen(const std::string& folder, std::string& fehler);

} // namespace objekte
