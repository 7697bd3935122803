#pragma once
#include <string>
#include <vector>
// The defaults of a new conservatory from section "Wintergarten" of the main settings file.
class CWintergarten;

namespace Funktionen {

// Copies the defaults of IniDatei into the global conservatory (TALVDeklarationen::Wintergarten).
// Each key is converted on its own: a value that does not convert gives that key's missing-key
// value and its name is returned, so the caller can report it; the later keys still load. A
// missing truth value gives false and is not returned.
std::vector<std::string> WintergartenStandardsLaden();

// The same into a given model from a given settings file.
std::vector<std::string> WintergartenStandardsLaden(CWintergarten& wg, const std::string& iniDatei);

} // namespace Funktionen
