#include "templates/VorlagenEntfernen.h"

#include "templates/Serialisierung.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Serialisierung {
namespace {

namespace fs = std::filesystem;

bool istVorlagendatei(const fs::path& pfad)
{
    std::string endung = pfad.extension().string();
    std::transform(endung.begin(), endung.end(), endung.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return endung == ".wiv";
}

// A link to the template itself is gone with it; any other name keeps its own bytes.
bool dieselbeDatei(const fs::directory_entry& e, const fs::path& vorlage)
{
    std::error_code ec;
    if (e.path().filename() == vorlage.filename()) return true;
    return e.is_symlink(ec) && fs::equivalent(e.path(), vorlage, ec);
}

// True when the file at pfad opens with the offer id: its header names it (read first, the
// header alone being cheap) and the offer records the file's bytes as its template's.
bool oeffnetMit(const fs::path& pfad, std::int32_t id)
{
    const auto kopf = VorlagenKopfLesen(pfad.string());
    return kopf && kopf->ID_Angebot == id && EigenesAngebot(pfad.string()) == id;
}

} // namespace

AngebotDerVorlage AngebotBeimEntfernen(const std::string& pfad)
{
    AngebotDerVorlage angebot;
    angebot.Eigenes = EigenesAngebot(pfad);
    if (angebot.Eigenes <= 0) return angebot;
    const fs::path vorlage(pfad);
    std::error_code ec;
    const fs::path ordner = vorlage.has_parent_path() ? vorlage.parent_path() : fs::path(".");
    for (fs::directory_iterator e(ordner, ec), ende; !ec && e != ende; e.increment(ec)) {
        std::error_code fehler;
        if (!e->is_regular_file(fehler) || !istVorlagendatei(e->path()) || dieselbeDatei(*e, vorlage)) continue;
        if (oeffnetMit(e->path(), angebot.Eigenes)) angebot.AuchIn.push_back(e->path().filename().string());
    }
    angebot.OrdnerGelesen = !ec;
    std::sort(angebot.AuchIn.begin(), angebot.AuchIn.end());
    return angebot;
}

} // namespace Serialisierung
