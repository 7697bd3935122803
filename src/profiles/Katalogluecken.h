#pragma once
// What a loaded conservatory names that the catalogues do not list: a texture that no material
// list offers, a profile system that the index of the profile systems does not name. The names
// stay in the conservatory (the cross-section dialog keeps them, saving writes them back); the
// load says once which they are and what the view and the calculation leave out because of them.
#include <string>
#include <vector>

class CWintergarten;

namespace Katalogluecken {

struct Luecke {
    std::string Bezeichnung; // what the dialog calls the member ("Fußboden", "Profilsystem")
    std::string Name;        // the stored name
    std::string Folge;       // translated: what is left out because of it
};

// The material lists in the dialog's order, then the profile system. A catalogue that lists
// nothing (no texture table, no system in the index) judges nothing: the load of the catalogue
// has its own message.
std::vector<Luecke> Sammeln(const CWintergarten& wg, const std::string& profilIndexDatei);

// The message of one load: herkunft (translated, "In der Vorlage "X.wiv"") names what was read,
// then one line per gap and what the user can do; "" when nothing is missing.
std::string Meldungstext(const std::vector<Luecke>& luecken, const std::string& herkunft);

// Collects against the program's catalogues and shows the message as a warning when there is one.
void Melden(const CWintergarten& wg, const std::string& herkunft);

} // namespace Katalogluecken
