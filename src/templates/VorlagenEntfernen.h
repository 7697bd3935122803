#pragma once
// What deleting or replacing a template file does to the offer it names. A template's windows
// live in its offer in the order database, not in the file, and a copy of the file made outside
// the program (a file manager) names the same offer: the offer goes with a file only where no
// other template of its folder would open with it.
#include <cstdint>
#include <string>
#include <vector>

namespace Serialisierung {

struct AngebotDerVorlage {
    // The template's own offer in this database (EigenesAngebot); 0 for none.
    std::int32_t Eigenes = 0;
    // The names of the other template files of its folder that open with that offer too.
    std::vector<std::string> AuchIn;
    // False when the folder could not be listed whole: another file may name the offer.
    bool OrdnerGelesen = true;
    // The offer that goes with the file: its own, where no other file of the folder names it.
    std::int32_t ZuLoeschen() const { return AuchIn.empty() && OrdnerGelesen ? Eigenes : 0; }
};

// The offer of the template at pfad, and the other templates (*.wiv) of its folder that open
// with it; a file that cannot be read names none.
AngebotDerVorlage AngebotBeimEntfernen(const std::string& pfad);

} // namespace Serialisierung
