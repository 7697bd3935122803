/*
 * Holds the static table of the thirteen members that take a profile, and the choice of a system's
 * profiles over that table. Every function indexes rows of Tabelle() by the same row number, so
 * Systemwahl::Position[r], the system's Standards[r] and the names returned by GewaehlteNamen all
 * refer to the same member. SystemWaehlen reads the index, resolves the entry's file path and
 * hands it to SystemdateiWaehlen, which reads the system file and picks a position for each row.
 * ProfilMasse and GewaehlteNamen read that choice, and InsModell writes names back through the
 * table's member pointers.
 */
#include "profiles/Profilrollen.h"

#include "scene/ColEinzelteil.h"

namespace Profilrollen {

const std::array<Rolle, Profilsysteme::AnzahlRollen>& Tabelle()
{
    using W = CWintergarten;
    // Built once on the first call; the returned reference stays valid for the whole run. The row
    // order is the order of every Position, Standards and name array here, so moving a row moves
    // all of those indices.
    static const std::array<Rolle, Profilsysteme::AnzahlRollen> tabelle = {{
        {"Traufe:", "Std_Traufe", "Profil_Traufe", &W::Profil_Traufe, &W::Traufe_b, &W::Traufe_h,
         "Combo13", "Text2", "Text3", Teilart::Traufe},
        {"Stützen:", "Std_Stuetze", "Profil_Stuetze", &W::Profil_Stuetze, &W::Stuetzen_b, &W::Stuetzen_d,
         "Combo10", "Text9", "Text11", Teilart::Stuetze},
        {"Wandanschluß:", "Std_Wandanschluss", "Profil_Wandanschluss", &W::Profil_Wandanschluss,
         &W::Wandanschluss_b, &W::Wandanschluss_h, "Combo9", "Text10", "Text8", Teilart::Wandanschluss},
        {"Sparren:", "Std_Sparren", "Profil_Sparren", &W::Profil_Sparren, &W::DachSparren_b, &W::DachSparren_h,
         "Combo8", "Text14", "Text15", Teilart::Sparren},
        {"Randsparren:", "Std_Randsparren", "Profil_Randsparren", &W::Profil_Randsparren, &W::RandSparren_b,
         &W::RandSparren_h, "Combo14", "Text12", "Text13", Teilart::Randsparren},
        {"Gratsparren:", "Std_Gratsparren", "Profil_Gratsparren", &W::Profil_Gratsparren, &W::GratSparren_b,
         &W::GratSparren_h, "Combo21", "Text33", "Text34", Teilart::Gratsparren},
        {"Kehlsparren:", "Std_Kehlsparren", "Profil_Kehlsparren", &W::Profil_Kehlsparren, &W::KehlSparren_b,
         &W::KehlSparren_h, "Combo22", "Text36", "Text37", Teilart::Kehlsparren},
        // The model keeps the roof transom's width in DachRiegel_h and its depth in DachRiegel_b.
        {"Dachriegel:", "Std_Dachriegel", "Profil_Dachriegel", &W::Profil_DachRiegel, &W::DachRiegel_h,
         &W::DachRiegel_b, "Combo19", "Text20", "Text19", Teilart::Dachriegel},
        {"Pfosten:", "Std_Pfosten", "Profil_Pfosten", &W::Profil_Pfosten, &W::Fassaden_Pfosten_b,
         &W::Fassaden_Pfosten_h, "Combo23", "Text40", "Text39", Teilart::Pfosten},
        {"Riegel:", "Std_Riegel", "Profil_Riegel", &W::Profil_Riegel, &W::Fassaden_Riegel_b, &W::Fassaden_Riegel_h,
         "Combo12", "Text7", "Text4", Teilart::Riegel},
        {"Sprossen:", "Std_Sprosse", "Profil_Sprosse", &W::Profil_Sprosse, &W::Fassaden_Sprossen_b,
         &W::Fassaden_Sprossen_h, "Combo11", "Text6", "Text5", Teilart::Sprosse},
        {"Fensterrahmen:", "Std_Fensterrahmen", "Profil_Fensterrahmen", &W::Profil_Fensterrahmen,
         &W::Fassaden_Rahmen_b, &W::Fassaden_Rahmen_d, "Combo24", "Text46", "Text43", Teilart::Fensterrahmen},
        {"Flügelrahmen:", "Std_Fluegelrahmen", "Profil_Fluegelrahmen", &W::Profil_Fluegelrahmen,
         &W::Fassaden_Fluegelrahmen_b, &W::Fassaden_Fluegelrahmen_d, "Combo25", "Text44", "Text45",
         Teilart::Fluegelrahmen},
    }};
    return tabelle;
}

const std::array<int, Profilsysteme::AnzahlRollen>& Standardreihenfolge()
{
    // Randsparren, Sparren, Gratsparren, Kehlsparren, Pfosten, Riegel, Sprosse, Wandanschluss,
    // Traufe, Stütze, Fensterrahmen, Flügelrahmen, Dachriegel
    static const std::array<int, Profilsysteme::AnzahlRollen> reihenfolge = {4, 3, 5, 6, 8, 9, 10, 2, 0, 1, 11, 12, 7};
    return reihenfolge;
}

int ZurListe(std::string_view liste)
{
    const auto& t = Tabelle();
    // A linear search in which the first row whose list name matches wins; the list names in the
    // table are all distinct.
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i].Liste == liste) return int(i);
    return -1;
}

Systemwahl KeinSystem()
{
    Systemwahl wahl;
    // -1 in every row means nothing is chosen, and the default Daten leaves every list empty.
    wahl.Position.fill(-1);
    return wahl;
}

Systemwahl SystemdateiWaehlen(const std::string& systemdatei, const CWintergarten& wg)
{
    Systemwahl wahl = KeinSystem();
    // An empty path means no system, and no file is read.
    if (systemdatei.empty()) return wahl;
    wahl.Systemdatei = systemdatei;
    wahl.Daten = Profilsysteme::SystemdateiLesen(systemdatei);
    const auto& profile = wahl.Daten.Profile;
    const auto& t = Tabelle();
    for (std::size_t r = 0; r < t.size(); ++r) {
        // The conservatory's own profile is kept where the system has one of its name ...
        const std::string& eigenes = wg.*t[r].Profil;
        // There is no break, so the last profile bearing the member's name wins: with profiles A,
        // B, A and the member named A, the position is 2.
        for (std::size_t i = 0; i < profile.size(); ++i)
            if (profile[i].Name == eigenes) wahl.Position[r] = int(i);
        if (wahl.Position[r] >= 0) continue;
        // ... else the system's default for the member, else nothing.
        const std::string& standard = wahl.Daten.Standards[r];
        // An empty default means the system names none, so the row stays at -1.
        if (standard.empty()) continue;
        // Unlike the search above, this one stops at the first profile bearing the default's name.
        for (std::size_t i = 0; i < profile.size(); ++i)
            if (profile[i].Name == standard) {
                wahl.Position[r] = int(i);
                break;
            }
    }
    return wahl;
}

Systemwahl SystemWaehlen(const std::string& indexDatei, int position, const CWintergarten& wg)
{
    const auto systeme = Profilsysteme::SystemeLesen(indexDatei);
    // A negative or too large position, and an empty index, give no system instead of reading out
    // of range.
    if (position < 0 || std::size_t(position) >= systeme.size()) return KeinSystem();
    // Systemdateipfad gives "" for an entry whose Datei is no plain name, and SystemdateiWaehlen
    // turns "" into no system.
    return SystemdateiWaehlen(Profilsysteme::Systemdateipfad(indexDatei, systeme[std::size_t(position)]), wg);
}

std::optional<Masse> ProfilMasse(const Systemwahl& wahl, int position)
{
    if (position < 0 || std::size_t(position) >= wahl.Daten.Profile.size()) return std::nullopt;
    const auto& p = wahl.Daten.Profile[std::size_t(position)];
    // The system stores widths and heights in metres, so 0.05 becomes the text for 50.
    return Masse{Profilsysteme::MillimeterText(p.Breite), Profilsysteme::MillimeterText(p.Hoehe)};
}

std::array<std::string, Profilsysteme::AnzahlRollen> GewaehlteNamen(const Systemwahl& wahl)
{
    std::array<std::string, Profilsysteme::AnzahlRollen> namen;
    for (std::size_t r = 0; r < namen.size(); ++r) {
        const int p = wahl.Position[r];
        // A stale position past the end of the profiles gives "", the same as no choice.
        if (p >= 0 && std::size_t(p) < wahl.Daten.Profile.size()) namen[r] = wahl.Daten.Profile[std::size_t(p)].Name;
    }
    return namen;
}

void InsModell(CWintergarten& wg, const std::string& systemname,
               const std::array<std::string, Profilsysteme::AnzahlRollen>& namen)
{
    wg.Profilsystem = systemname;
    const auto& t = Tabelle();
    // Every row is overwritten, so an empty name clears that member's profile.
    for (std::size_t r = 0; r < t.size(); ++r) wg.*t[r].Profil = namen[r];
}

} // namespace Profilrollen
