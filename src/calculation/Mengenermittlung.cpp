#include "calculation/Mengenermittlung.h"

#include "core/Zahlen.h"
#include "model/CFassade.h"
#include "model/CFassadenelement.h"
#include "model/CSegment.h"
#include "model/ModellUmgebung.h"
#include "platform/common/PathResolver.h"
#include "platform/ini/IniFile.h"
#include "profiles/Profilrollen.h"

#include <algorithm>
#include <filesystem>

namespace Mengenermittlung {

namespace {

// The parts-list order of the kinds (roof kinds first), as indices into Profilrollen::Tabelle(),
// which names each member's profile, its two cross-section members and its part kind.
constexpr std::array<std::size_t, AnzahlArten> Listenreihenfolge = {3, 4, 5, 6, 7, 2, 0, 1, 8, 9, 10, 11, 12};
constexpr std::size_t AnzahlDacharten = 8;

// The order in which block 4 looks at the kinds for each profile (indices into Arten()).
constexpr std::array<std::size_t, AnzahlArten> Profilreihenfolge = {0, 1, 2, 3, 8, 11, 12, 9, 10, 4, 5, 6, 7};

std::shared_ptr<CEinzelteil> kopie(const CEinzelteil& teil) { return std::make_shared<CEinzelteil>(teil); }

// A moment between two steps of the lists, where the long work they are part of (a print's
// calculation of some hundred segments) lets its window answer; a clock reading otherwise.
void takt() { ModellUmgebung::Aktuell().FortschrittAktualisieren(); }

template <class F>
void fensterteile(const CSegment& segment, F&& f)
{
    for (const auto& fassade : segment.Fassaden)
        for (const auto& element : fassade->Fassadenelemente)
            if (element->KostenBauteile)
                for (const auto& teil : *element->KostenBauteile) f(*teil);
}

int artIndex(const std::string& name)
{
    const auto& arten = Arten();
    for (std::size_t i = 0; i < arten.size(); ++i)
        if (arten[i].Name == name) return int(i);
    return -1;
}

} // namespace

const std::array<Art, AnzahlArten>& Arten()
{
    static const std::array<Art, AnzahlArten> arten = [] {
        std::array<Art, AnzahlArten> a;
        const auto& rollen = Profilrollen::Tabelle();
        for (std::size_t i = 0; i < AnzahlArten; ++i) {
            const auto& r = rollen[Listenreihenfolge[i]];
            const bool dach = i < AnzahlDacharten;
            a[i] = {r.Teilart, r.Breite, r.Hoehe, dach, r.Profil, dach ? Gruppe::Dach : Gruppe::Unterbau};
        }
        return a;
    }();
    return arten;
}

const Art* ArtSuchen(const std::string& name)
{
    const int i = artIndex(name);
    return i < 0 ? nullptr : &Arten()[std::size_t(i)];
}

Systemfund SystemdateiFinden(const std::string& indexDatei, const std::string& systemname)
{
    using S = Systemfund::Stand;
    const auto systeme = Profilsysteme::SystemeLesen(indexDatei);
    const auto it = std::find_if(systeme.begin(), systeme.end(), [&](const auto& e) { return e.Name == systemname; });
    if (it == systeme.end()) return {};
    const std::string pfad = Profilsysteme::Systemdateipfad(indexDatei, *it);
    if (pfad.empty() || platform::ini::fileState(pfad) != platform::ini::FileState::Text) return {S::DateiFehlt, pfad, {}};
    auto inhalt = Profilsysteme::SystemdateiLesen(pfad);
    if (!inhalt.AnzahlGanz) return {S::DateiFehlt, pfad, {}};
    return {S::Gefunden, pfad, std::move(inhalt)};
}

ColEinzelteil Gesamtliste(const CWintergarten& wg, bool mitFensterteilen)
{
    ColEinzelteil liste;
    for (const auto& segment : wg.Segmente) {
        takt();
        for (const auto& teil : segment->Einzelteile) liste.AddVielleicht(kopie(*teil));
        if (mitFensterteilen) fensterteile(*segment, [&](const CEinzelteil& t) { liste.AddVielleicht(kopie(t)); });
    }
    return liste;
}

Stueckliste StuecklisteBilden(const CWintergarten& wg)
{
    Stueckliste s;
    for (const auto& teil : Gesamtliste(wg, true)) {
        takt();
        teil->Anzahl = 1;
        s.Eintraege.AddKumulativ(teil, false);
    }
    s.Eintraege.Sortiere();
    for (const auto& e : s.Eintraege)
        if (const Art* art = ArtSuchen(e->Art); art && art->Dachbauteil) s.Dachbauteile += e->Anzahl;
    return s;
}

bool Listenzeile(const std::string& art)
{
    const std::string abdeckung = Teilart::AbdeckungEndung;
    const bool endetAbdeckung = art.size() >= abdeckung.size() &&
                                art.compare(art.size() - abdeckung.size(), abdeckung.size(), abdeckung) == 0;
    return art.rfind(Teilart::Glas, 0) != 0 && !endetAbdeckung && art != Teilart::Fussboden;
}

std::array<double, AnzahlArten> Laengen(const CWintergarten& wg)
{
    std::array<double, AnzahlArten> millimeter{};
    const auto& arten = Arten();
    // Each part at the whole millimetres the parts list shows it with, so that the running metres
    // are the sum of the lengths printed: two eaves of 1234,5 mm, shown 1235 each, are 2,470 m
    // wherever the chain lies.
    auto zaehlen = [&](const CEinzelteil& teil, bool dach) {
        const int i = artIndex(teil.Art);
        if (i < 0 || arten[std::size_t(i)].Dachbauteil != dach) return;
        millimeter[std::size_t(i)] += Zahlen::GanzeMillimeter(teil.GenaueLaenge());
    };
    // Roof members once each, however many segments share them; window parts all.
    ColEinzelteil segmentteile;
    for (const auto& segment : wg.Segmente) {
        takt();
        for (const auto& teil : segment->Einzelteile) {
            auto k = kopie(*teil);
            if (segmentteile.AddVielleicht(k)) zaehlen(*k, true);
        }
    }
    for (const auto& segment : wg.Segmente) {
        takt();
        fensterteile(*segment, [&](const CEinzelteil& t) { zaehlen(t, false); });
    }
    std::array<double, AnzahlArten> laenge{};
    for (std::size_t i = 0; i < AnzahlArten; ++i) laenge[i] = millimeter[i] / 1000;
    return laenge;
}

Profilergebnis ProfileAufaddieren(const CWintergarten& wg, const Profilsysteme::Systemdatei& datei,
                                  const std::array<double, AnzahlArten>& laengen)
{
    Profilergebnis e;
    const auto& arten = Arten();
    std::array<bool, AnzahlArten> gefunden{};
    for (std::size_t g = 0; g < datei.Profile.size(); ++g) {
        const auto& profil = datei.Profile[g];
        Profilsumme s{profil, 0.0};
        // Of several sections of one name the last is the profile, as the construction takes it.
        const auto spaeter = std::find_if(datei.Profile.begin() + std::ptrdiff_t(g) + 1, datei.Profile.end(),
                                          [&](const Profilsysteme::Profil& p) { return p.Name == profil.Name; });
        for (std::size_t i : Profilreihenfolge) {
            const Art& art = arten[i];
            const std::string& name = wg.*art.Profil;
            if (spaeter != datei.Profile.end() || name.empty() || profil.Name != name) continue;
            gefunden[i] = true;
            s.Summe += laengen[i];
            const double volumen = laengen[i] * (wg.*art.Erster) * (wg.*art.Zweiter);
            (art.gruppe == Gruppe::Dach ? e.VolumenDach : e.VolumenUnterbau) += volumen;
        }
        e.Profile.push_back(std::move(s));
    }
    for (std::size_t i : Profilreihenfolge) {
        const std::string& name = wg.*arten[i].Profil;
        if (gefunden[i] || !(laengen[i] > 0)) continue;
        // A kind whose member names no profile has no price however its parts are measured.
        if (name.empty()) {
            e.OhneName.push_back({});
            e.OhneName.back().profil.Name = arten[i].Name;
            e.OhneName.back().Summe = laengen[i];
            continue;
        }
        auto it = std::find_if(e.NichtInDatei.begin(), e.NichtInDatei.end(),
                               [&](const Profilsumme& s) { return s.profil.Name == name; });
        if (it == e.NichtInDatei.end()) {
            e.NichtInDatei.push_back({});
            it = std::prev(e.NichtInDatei.end());
            it->profil.Name = name;
        }
        it->Summe += laengen[i];
    }
    return e;
}

} // namespace Mengenermittlung
