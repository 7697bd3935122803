#pragma once
// Counters kept in the settings file whose numbers name things that must never get the same
// number twice, such as the type tables "T_AUTO_<n>" of copied window series. A number is saved
// the moment it is handed out, so that it is not handed out again even when the program ends
// without its end sequence.
#include <cstdint>
#include <functional>
#include <string>

namespace Nummernzaehler {

// A counter: its value in memory and where the settings file keeps it.
struct Zaehler {
    std::int32_t& wert;
    std::string datei, sektion, schluessel;
};

// DynHolzCounter in the program's settings file.
Zaehler DynHolzCounter();

// Hands out the first number after the counter's value for which frei holds (frei also covers
// what the counter may lag behind, say an older database): verwenden makes what the number
// names, then the counter takes the number and is saved at once into its settings file when that
// file was read as text (a missing or damaged file is left as the end sequence leaves it).
// Throws TalvError when no number up to the 32-bit limit is free or the file refuses the save;
// a throw (verwenden's own included) leaves the counter as it was.
std::int32_t ErsteFreieNummer(const Zaehler& zaehler, const std::function<bool(std::int32_t)>& frei,
                              const std::function<void(std::int32_t)>& verwenden);

} // namespace Nummernzaehler
