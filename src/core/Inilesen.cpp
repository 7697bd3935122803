/*
 * Reads and writes single settings values through the platform INI layer. A missing or empty value
 * becomes "?", and long values are cut to 1023 characters. The read with a default builds on the
 * plain read, and the reporting write builds on the plain write. IniGelesen sorts a file, by the
 * state the layer reports, into present, absent or an error.
 */
#include "core/Inilesen.h"

#include "core/Zahlen.h"
#include "platform/common/TalvError.h"
#include "platform/ini/IniFile.h"


namespace Inilesen {
namespace {

// Values are read into room for 1024 characters, so at most 1023 arrive. Characters, not bytes:
// a cut never splits an umlaut.
constexpr size_t kHoechstLaenge = 1023;

// A byte of the form 10xxxxxx continues a UTF-8 sequence, so only the other bytes start
// characters. When character number anzahl starts at i, the text is cut before it: "äbc" with
// anzahl 2 gives "äb", which is 3 bytes. Shorter texts come back whole.
std::string ersteZeichen(const std::string& text, size_t anzahl)
{
    size_t zeichen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool beginntZeichen = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (beginntZeichen && zeichen++ == anzahl) return text.substr(0, i);
    }
    return text;
}

} // namespace

std::string IniLesen(const std::string& datei, const std::string& sektion, const std::string& schluessel)
{
    const auto wert = platform::ini::readValue(datei, sektion, schluessel);
    if (!wert || wert->empty()) return "?";
    return ersteZeichen(*wert, kHoechstLaenge);
}

std::string IniLesen(const std::string& datei, const std::string& sektion, const std::string& schluessel,
                     std::string_view standard)
{
    std::string wert = IniLesen(datei, sektion, schluessel);
    // A stored "?" counts as missing here as well, so the default replaces it.
    return wert == "?" ? std::string(standard) : wert;
}

std::string StandardAlsText(long long zahl) { return std::to_string(zahl); }

std::string StandardAlsText(double zahl) { return Zahlen::ZahlAlsText(zahl); }

bool IniSchreiben(const std::string& sektion, const std::string& schluessel, const std::string& wert,
                  const std::string& datei)
{
    return platform::ini::writeValue(datei, sektion, schluessel, wert);
}

void IniSchreibenGemeldet(const std::string& sektion, const std::string& schluessel, const std::string& wert,
                          const std::string& datei)
{
    // Only a failed write goes on to the error, whose text names the file, section, key and value.
    if (IniSchreiben(sektion, schluessel, wert, datei)) return;
    throw TalvError(TalvErrorNr::Allgemein,
                    "Die Einstellungsdatei '" + datei + "' konnte nicht geschrieben werden ([" + sektion + "] " +
                        schluessel + "=" + wert + ").",
                    "Inilesen");
}

bool IniGelesen(const std::string& datei)
{
    using platform::ini::FileState;
    switch (platform::ini::fileState(datei)) {
    case FileState::Missing: return false;
    case FileState::Text: return true;
    case FileState::Unreadable:
        throw TalvError(TalvErrorNr::Allgemein,
                        "Die Einstellungsdatei '" + datei + "' kann nicht gelesen werden; sie wird nicht verändert.",
                        "Inilesen");
    // NotText leaves the switch and ends in the throw below it.
    case FileState::NotText: break;
    }
    throw TalvError(TalvErrorNr::Allgemein,
                    "Die Einstellungsdatei '" + datei + "' ist keine Textdatei; sie wird nicht gelesen und nicht verändert.",
                    "Inilesen");
}

} // namespace Inilesen
