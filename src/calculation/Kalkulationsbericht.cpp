/*
 * Turns a calculation report into plain views: all pieces joined, the bold texts in order, and the
 * gaps as one line per kind of gap, each headed by a translated German heading.
 */
#include "calculation/Kalkulationsbericht.h"

#include "core/FunktionenUebersetzung.h"

#include <algorithm>

std::string Kalkulationsbericht::Text() const
{
    std::string text;
    for (const auto& s : Stuecke) text += s.Text;
    return text;
}

std::vector<std::string> Kalkulationsbericht::FetteTexte() const
{
    std::vector<std::string> texte;
    for (const auto& s : Stuecke)
        if (s.Fett) texte.push_back(s.Text);
    return texte;
}

namespace {

// How a line of Fehlendes begins for the gaps of one kind.
std::string Einleitung(Preisluecke::Art art)
{
    using A = Preisluecke::Art;
    // An Art value outside the listed ones gets the general heading.
    switch (art) {
    case A::Position: return "Positionen ohne Preis:";
    case A::Segment: return "Segmente ohne Segmentpreis:";
    case A::Profilsystem: return "Profile und Volumen, Profilsystem nicht in der Liste:";
    case A::Profildatei: return "Profile und Volumen, Datei des Profilsystems fehlt oder ist unlesbar:";
    case A::Profilpreis: return "Profile ohne Preis pro laufendem Meter:";
    case A::Profilfehlt: return "Profile, die im Profilsystem fehlen:";
    case A::Profilname: return "Bauteile ohne gewähltes Profil:";
    case A::Einstellung: return "Ungültige Werte der Kalkulationseinstellungen:";
    case A::Menge: return "Nicht zu berechnen:";
    }
    return "Ohne Preis:";
}

} // namespace

std::vector<std::string> Kalkulationsbericht::Fehlendes() const
{
    // Each kind once, in the order its first gap appears; the lines come out in that order.
    std::vector<Preisluecke::Art> arten;
    for (const auto& l : Luecken)
        if (std::find(arten.begin(), arten.end(), l.art) == arten.end()) arten.push_back(l.art);
    std::vector<std::string> zeilen;
    for (const auto art : arten) {
        std::string zeile = Funktionen::Uebersetze(Einleitung(art));
        const char* trenner = " ";
        // A gap many lines share (a price every segment lacks) is named once.
        std::vector<std::string> genannt;
        for (const auto& l : Luecken) {
            if (l.art != art || std::find(genannt.begin(), genannt.end(), l.Name) != genannt.end()) continue;
            genannt.push_back(l.Name);
            // The first name follows the heading after a space and later ones follow ", ".
            // Position gaps "A", "B", "A" give "Positionen ohne Preis: A, B", with the heading
            // translated and the names left as stored.
            zeile += trenner + l.Name, trenner = ", ";
        }
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}
