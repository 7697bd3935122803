#pragma once
#include "model/Modellgrenzen.h"

#include <functional>
#include <string>
#include <vector>
// The defaults of a new conservatory from section "Wintergarten" of the main settings file.
class CWintergarten;

namespace Funktionen {

// Copies the defaults of a settings file into a model. Each key is converted on its own: a value
// that does not convert gives that key's missing-key value and its name is returned, so the
// caller can report it; the later keys still load. A missing truth value gives false and is not
// returned. (The program loads them through the template layer, which also holds each key to the
// bounds a template keeps.)
std::vector<std::string> WintergartenStandardsLaden(CWintergarten& wg, const std::string& iniDatei);

// The bounds a number of a key must keep (the key as the section spells it), nullptr for a key
// that takes any finite number.
using Standardgrenzen = std::function<const Modellgrenzen::Grenze*(const std::string& key)>;
// The same with the bounds a template keeps: a number outside them is refused like a value that
// does not convert (the key's missing-key value, its name returned), so a conservatory started
// from the defaults can be saved and opened again.
std::vector<std::string> WintergartenStandardsLaden(CWintergarten& wg, const std::string& iniDatei,
                                                    const Standardgrenzen& grenzen);

} // namespace Funktionen
