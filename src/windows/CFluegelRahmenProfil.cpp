/*
 * Reads a sash frame profile's values from the profile file. GetData takes the profile count,
 * walks the sections Profil1 to ProfilN until one has the record's Index, and returns the asked
 * key as text or as a number. A value that is no number becomes an error naming the file and the
 * section and key.
 */
#include "windows/CFluegelRahmenProfil.h"

#include "core/Inilesen.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "platform/common/TalvError.h"

namespace {

// Keeps the failed conversion's error number but replaces its description with one that names the
// text, where it stood and the file.
double alsZahl(const std::string& text, const std::string& datei, const std::string& wo)
{
    try {
        return Stringoperationen::TextZuZahl(text);
    } catch (const TalvError& e) {
        throw TalvError(e.number, "Der Wert „" + text + "“ unter „" + wo + "“ in der Profildatei „" + datei +
                                      "“ ist keine Zahl.",
                        "CFluegelRahmenProfil.GetData");
    }
}

} // namespace

std::string CFluegelRahmenProfil::Datei() { return TALVDeklarationen::DatenPfad + "RahmenProfileInnen.ini"; }

platform::db::Value CFluegelRahmenProfil::GetData(const std::string& welche, bool numerisch) const
{
    const std::string datei = Datei();
    // A missing file or count reads "?", which counts as no profile at all.
    const double anzahl = alsZahl(Inilesen::IniLesen(datei, "Allgemein", "AnzProfile"), datei, "Allgemein/AnzProfile");
    // With a count below 1 the loop never runs, so the result is Empty.
    const std::int32_t n = Zahlen::CLng(anzahl);
    for (std::int32_t i = 1; i <= n; ++i) {
        const std::string sektion = "Profil" + std::to_string(i);
        // Only the first matching section counts, because the loop returns from inside it.
        if (Inilesen::IniLesen(datei, sektion, "Index") != Index) continue;
        const std::string text = Inilesen::IniLesen(datei, sektion, welche);
        if (numerisch) return platform::db::Value(alsZahl(text, datei, sektion + "/" + welche));
        return platform::db::Value(text);
    }
    return {};
}

