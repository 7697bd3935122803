/*
 * Finds the names a conservatory stores that its catalogues lack and turns them into one warning.
 * Sammeln checks each cross-section list's stored name against the rows that list offers, then
 * checks the profile system's name against the index file. Meldungstext joins the gaps into one
 * translated text. Melden runs both against the program's index file and shows the text only when
 * it is not empty.
 */
#include "profiles/Katalogluecken.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "model/CWintergarten.h"
#include "profiles/Profilsysteme.h"
#include "profiles/Querschnittstabellen.h"

namespace Katalogluecken {

namespace {

std::string tr(const char* text) { return Funktionen::Uebersetze(text); }

std::string folge(Querschnitte::Ohnetextur ohne)
{
    // Whether the member is left out or drawn plain follows the list's own ohne setting.
    return ohne == Querschnitte::Ohnetextur::NichtGezeichnet ? tr("wird nicht gezeichnet")
                                                              : tr("wird ohne Textur gezeichnet");
}

} // namespace

std::vector<Luecke> Sammeln(const CWintergarten& wg, const std::string& profilIndexDatei)
{
    std::vector<Luecke> luecken;
    auto& modell = const_cast<CWintergarten&>(wg); // the accessors hand out references; nothing is changed
    for (const auto& liste : Querschnitte::Listen()) {
        const std::string& name = liste.Feld(modell);
        // A list that offers no rows judges nothing, so an empty texture table adds no gap.
        if (Querschnitte::AngeboteneZeilen(liste) > 0 && Querschnitte::NichtImKatalog(liste, name))
            luecken.push_back({tr(liste.Bezeichnung.c_str()), name, folge(liste.ohne)});
    }
    const auto systeme = Profilsysteme::SystemeLesen(profilIndexDatei);
    // An empty index or an empty system name also adds no gap; a position of -1 means no entry of
    // the index bears the name.
    if (!systeme.empty() && !wg.Profilsystem.empty() && Profilsysteme::SystemPosition(systeme, wg.Profilsystem) < 0)
        luecken.push_back({tr("Profilsystem"), wg.Profilsystem,
                           tr("die Profile fehlen in der Kalkulation und im Konstruktions-Export")});
    return luecken;
}

std::string Meldungstext(const std::vector<Luecke>& luecken, const std::string& herkunft)
{
    if (luecken.empty()) return {};
    std::string text = herkunft + " " + tr("stehen Namen, die der Katalog nicht enthält:");
    // Each gap becomes one line such as: - Profilsystem: "X" – followed by its translated
    // consequence and a full stop.
    for (const auto& l : luecken) text += "\n- " + l.Bezeichnung + ": \"" + l.Name + "\" – " + l.Folge + ".";
    text += "\n" + tr("Die Namen bleiben erhalten und werden so gespeichert. Wählen Sie unter \"Querschnitte und "
                      "Texturen\" einen Eintrag des Katalogs, oder ergänzen Sie den Katalog.");
    return text;
}

void Melden(const CWintergarten& wg, const std::string& herkunft)
{
    const std::string text = Meldungstext(Sammeln(wg, Profilsysteme::IndexDatei()), herkunft);
    if (!text.empty()) Meldung::Zeigen(text, "", Meldung::Art::Warnung);
}

} // namespace Katalogluecken
