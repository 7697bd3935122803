#pragma once
// The kinds of free parts the free parts mode offers, in the order of its list: the entry shown
// (translated when shown), the count caption of the points to click, the hint and the model name
// of the segment. There is no downpipe entry; its construction exists for templates that hold one.
#include <string>
#include <vector>

struct FreieBauteilArt {
    const char* Eintrag;  // list text before translation
    const char* Punkte;   // "2", "3", ">2" (an outline) or ">1" (a path)
    const char* Hinweis;  // before translation
    const char* Kennung;  // the segment's model name
};

namespace FreieBauteilArten {

const std::vector<FreieBauteilArt>& Alle();
// The kind whose list entry, translated, is text; nullptr when none is.
const FreieBauteilArt* ZumEintrag(const std::string& text);

} // namespace FreieBauteilArten
