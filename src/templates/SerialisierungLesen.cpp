// The reader of template files: the version gate, one reader per format family, the turning of
// stored segment positions into references, and the swap into the program's model.
#include "templates/Serialisierung.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CBalkonplatte.h"
#include "model/CFassade.h"
#include "model/CWintergarten.h"
#include "model/FunktionenWintergartenStandards.h"
#include "model/SegmentParameter.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "scene/Moebelkatalog.h"
#include "templates/VorlagenAngebote.h"
#include "templates/VorlagenDatei.h"
#include "templates/VorlagenLayout.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

using Vorlagenformat::Fehler;
using Vorlagenformat::Leser;
namespace L = Vorlagenlayout;

// What a format family leaves out of the newest layout; the readers of the older families that
// share the newest record structure read through the same steps.
struct Familienlayout {
    bool Kundenkopf = true;  // group 2
    bool Bemassung = true;   // items 4.1 to 4.4
    bool SegmentGlas = true; // S.1, S.2
};

// --- reading ----------------------------------------------------------------------------------

void zahlenliste(Leser& v, std::int32_t& teilung, ColZahl& liste)
{
    teilung = v.ganz();
    const auto n = v.anzahl(L::GroesseZahl, "Feldteilungen");
    for (std::int32_t i = 0; i < n; ++i) liste.Add(v.dbl());
}

// A free facade's nodes: eight entries a record, entry 3 the stored segment position and entry 4
// a placeholder until the positions are turned into segments. A count that is not a multiple of
// eight is read as whole records.
void knotenLesen(Leser& v, CFassade& f)
{
    const auto eintraege = v.anzahl(L::GroesseN / CFassade::KnotenEintraege, "Fassadenknoten");
    for (std::int32_t t = 0; t < eintraege; t += CFassade::KnotenEintraege) {
        const auto marke = v.ganz(), punkt = v.ganz(), segment = v.ganz();
        const bool gepickt = v.wahr();
        const double x = v.dbl(), y = v.dbl(), z = v.dbl();
        f.Knoten.insert(f.Knoten.end(), {marke, punkt, segment, SegmentRef{}, gepickt, x, y, z});
    }
}

void fassadeLesen(Leser& v, CSegment& s, const SegmentZeiger& selbst)
{
    auto f = s.Fassaden.Add();
    f->Segment = selbst;
    const auto elemente = v.anzahl(L::GroesseE, "Fassadenelemente");
    v.dbl(f->Breite);
    v.wahr(f->MitZusatzTraufe), v.wahr(f->ZusatzTraufeRiegelAbmessung);
    for (std::int32_t j = 1; j <= elemente; ++j) {
        auto e = f->Fassadenelemente.Add();
        e->Fassade = f.get();
        e->indx = j;
        v.dbl(e->Breite), v.dbl(e->breite_relativ), v.dbl(e->Hoehe);
        v.ganz(); // the player id at saving time names nothing here
        L::ElementWerte(v, *e);
    }
    knotenLesen(v, *f);
}

void segmentLesen(Leser& v, CWintergarten& wg, const Familienlayout& familie)
{
    auto s = wg.Segmente.Add();
    s->TALV = &wg;
    if (familie.SegmentGlas) L::SegmentGlas(v, *s);
    L::SegmentMasse(v, *s);
    v.ganz(s->LinksdanebenIndex), v.ganz(s->RechtsdanebenIndex);
    zahlenliste(v, s->TeilungBreite, s->Breitenteilungen);
    v.ganz(s->TeilungBreiteVorne), v.ganz(s->Glasstoss);
    zahlenliste(v, s->TeilungTiefe, s->Tiefenteilungen);
    zahlenliste(v, s->TeilungTiefeRechts, s->TiefenteilungenRechts);
    zahlenliste(v, s->TeilungBreiteRechts, s->BreitenteilungenRechts);
    zahlenliste(v, s->TeilungTiefeLinks, s->TiefenteilungenLinks);
    zahlenliste(v, s->TeilungBreiteLinks, s->BreitenteilungenLinks);
    const auto klappen = v.anzahl(L::GroesseKlappe, "Lüftungsklappen");
    for (std::int32_t i = 0; i < klappen; ++i) s->Lueftungsklappen.Add(v.ganz());
    L::SegmentTiefen(v, *s);

    const auto fassaden = v.anzahl(L::GroesseF, "Fassaden");
    for (std::int32_t i = 0; i < fassaden; ++i) fassadeLesen(v, *s, s);
    const auto klone = v.anzahl(L::GroesseC, "Klonpunkte");
    for (std::int32_t i = 0; i < klone; ++i) {
        auto p = s->KlonPunkte.Add(0, 0, 0);
        v.dbl(p->X), v.dbl(p->Y), v.dbl(p->Z), v.dbl(p->U);
    }
    const auto knoten = v.anzahl(L::GroesseP, "Knotenpunkte");
    for (std::int32_t i = 0; i < knoten; ++i) {
        auto p = s->Knoten.Add(0, 0, 0);
        p->X = v.ganz(); // the segment position, turned into the segment afterwards
        p->V = v.ganz();
    }
}

void balkoneLesen(Leser& v, CWintergarten& wg)
{
    const auto n = v.anzahl(L::GroesseB, "Balkonplatten");
    for (std::int32_t i = 0; i < n; ++i) {
        auto b = wg.Balkone.Add();
        v.dbl(b->Dicke), v.dbl(b->dU), v.dbl(b->Hoehe);
        const auto punkte = v.anzahl(L::GroesseBP, "Balkonpunkte");
        for (std::int32_t j = 0; j < punkte; ++j) {
            auto p = b->Poly.Add(0, 0, 0);
            p->V = v.ganz(); // the segment position, turned into the segment afterwards
            p->Tag2 = v.ganz();
        }
    }
}

// A name read from a file that becomes part of a path: one plain name, no folder, no way up.
std::string sichererName(const std::string& name)
{
    if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
        name.find('\0') != std::string::npos)
        Fehler(Funktionen::Uebersetze("Ein Einrichtungsobjekt hat einen ungültigen Namen:") + " \"" + name + "\".");
    return name;
}

void objekteLesen(Leser& v, CWintergarten& wg)
{
    const auto n = v.anzahl(L::GroesseO, "Einrichtungsobjekte");
    for (std::int32_t i = 0; i < n; ++i) {
        auto& o = wg.ObjData.Add("", 0);
        o.Kategorie = sichererName(v.text());
        const auto name = sichererName(v.text());
        // The stored name is looked up in the catalogue of this program, whatever folder the
        // object came from when the template was saved.
        o.Dateiname = TALVDeklarationen::ObjektPfad + "Einrichtung/" + o.Kategorie + "/" + name;
        L::ObjektWerte(v, o);
        // The catalogue gives name, ground rule, texture exchange and the permissions; an object
        // whose entry or file is gone keeps its record with the catalogue's "?" values.
        o.FuelleAusIni(Moebelkatalog::KatalogDatei(Moebelkatalog::KategorieOrdner(TALVDeklarationen::ObjektPfad, o.Kategorie)),
                       name);
    }
}

// The stored chain ends, resolved with the other positions.
struct Kettenenden {
    std::int32_t links = 0, rechts = 0;
};

// Reads groups 2 to 14 of a family with the newest record structure.
Kettenenden neueFamilieLesen(Leser& v, CWintergarten& wg, const std::string& version, const Familienlayout& familie)
{
    if (familie.Kundenkopf) L::Kundenkopf(v, wg);
    L::Profile(v, wg);
    if (familie.Bemassung) L::Bemassung(v, wg);
    v.wahr(wg.Parallelperspektive);
    wg.FileVersion = version;
    v.ganz(wg.ID_Angebot);
    L::Bauteilwerte(v, wg);
    balkoneLesen(v, wg);
    const auto segmente = v.anzahl(L::GroesseS, "Segmente");
    for (std::int32_t i = 0; i < segmente; ++i) segmentLesen(v, wg, familie);
    objekteLesen(v, wg);
    L::BaupunkteUndAuge(v, wg);
    Kettenenden enden;
    auto& k = wg.Szenenwerte;
    enden.links = v.ganz();
    v.wahr(k.par);
    v.kamera(k.Px), v.kamera(k.Py), v.kamera(k.Pz);
    enden.rechts = v.ganz();
    v.kamera(k.tanw);
    v.ganz(wg.Hintergrundfarbe);
    v.text(wg.Hintergrundbildname);
    return enden;
}

// --- turning positions into segments ------------------------------------------------------------

class Aufloesung {
public:
    explicit Aufloesung(CWintergarten& wg) : wg_(wg) {}

    // The segment at a stored position; none for 0 (no segment, or one removed before saving).
    // A position beyond the chain is a damaged file.
    SegmentZeiger segment(double position, const char* was) const
    {
        if (position == 0) return nullptr;
        if (!(position >= 1 && position <= wg_.Segmente.Count()) || position != static_cast<std::int32_t>(position))
            Fehler(Funktionen::Uebersetze("Ein Verweis auf ein Segment ist ungültig:") + " " + Funktionen::Uebersetze(was) +
                   " " + std::to_string(static_cast<long long>(position)) + ".");
        return wg_.Segmente.Item(static_cast<std::int32_t>(position));
    }

    void alles(const Kettenenden& enden)
    {
        for (const auto& s : wg_.Segmente) {
            s->Linksdaneben = segment(s->LinksdanebenIndex, "Nachbar links");
            s->Rechtsdaneben = segment(s->RechtsdanebenIndex, "Nachbar rechts");
            for (const auto& f : s->Fassaden) fassadenknoten(*f);
            punkte(s->Knoten, &CPunkt::X, "Knotenpunkt");
        }
        for (const auto& b : wg_.Balkone) punkte(b->Poly, &CPunkt::V, "Balkonpunkt");
        // A plate left with fewer than three corners has no outline to draw.
        for (std::int32_t i = wg_.Balkone.Count(); i >= 1; --i)
            if (const auto& poly = wg_.Balkone.Item(i)->Poly; poly.Count() < 3 && weggelassenBei_.count(&poly))
                wg_.Balkone.Remove(i);
        wg_.LinksAussen = segment(enden.links, "linkes Ende");
        wg_.RechtsAussen = segment(enden.rechts, "rechtes Ende");
    }

    bool weggelassen() const { return weggelassen_; }

private:
    // Entry 4 of every node becomes the segment at the position in entry 3, in every facade.
    void fassadenknoten(CFassade& f)
    {
        std::vector<KnotenWert> behalten;
        for (std::size_t t = 0; t + CFassade::KnotenEintraege <= f.Knoten.size(); t += CFassade::KnotenEintraege) {
            const auto seg = segment(std::get<std::int32_t>(f.Knoten[t + 2]), "Fassadenknoten");
            if (!seg) {
                weggelassen_ = true;
                continue;
            }
            behalten.insert(behalten.end(), f.Knoten.begin() + static_cast<std::ptrdiff_t>(t),
                            f.Knoten.begin() + static_cast<std::ptrdiff_t>(t + CFassade::KnotenEintraege));
            behalten[behalten.size() - 5] = SegmentRef(seg);
        }
        const bool gekuerzt = behalten.size() != f.Knoten.size();
        f.Knoten = std::move(behalten);
        // A whole node list must describe a facade that can be laid out; one shortened by removed
        // segments is kept for the user to see and is refused by its construction.
        if (!gekuerzt)
            if (const auto grund = f.KnotenPruefen(); !grund.empty()) Fehler(grund);
    }

    // Tag of every point becomes the segment at the position held in member; points on no
    // segment are left out.
    void punkte(ColPunkt& liste, double CPunkt::*member, const char* was)
    {
        for (int i = liste.Count(); i >= 1; --i) {
            auto p = liste.Item(i);
            if (const auto seg = segment((*p).*member, was)) {
                p->Tag = SegmentHandle::AlsTag(seg);
            } else {
                liste.Remove(i);
                weggelassen_ = true;
                weggelassenBei_.insert(&liste);
            }
        }
    }

    CWintergarten& wg_;
    bool weggelassen_ = false;
    std::set<const ColPunkt*> weggelassenBei_; // the lists that lost a point
};

// --- version gate -----------------------------------------------------------------------------------

using FamilienLeser = Kettenenden (*)(Leser&, CWintergarten&, const std::string& version);

Kettenenden familie6x(Leser& v, CWintergarten& wg, const std::string& version)
{
    return neueFamilieLesen(v, wg, version, Familienlayout{});
}

struct Familie {
    std::vector<std::string> versionen;
    FamilienLeser lesen; // nullptr: a family this program does not read yet
};

// Versions are compared by their character codes from the left, as the families were numbered.
const std::array<Familie, 4>& familien()
{
    static const std::array<Familie, 4> liste = {{
        {{"3.00", "3.01", "3.02", "3.03", "3.04", "3.05"}, nullptr},
        {{"4.00", "4.01", "4.02", "4.03", "4.04", "4.05"}, nullptr},
        {{"5.00", "5.01", "5.02"}, nullptr},
        {{"6.00", "6.01", "6.04"}, &familie6x},
    }};
    return liste;
}

const Familie* familieVon(const std::string& version)
{
    for (const auto& f : familien())
        if (std::find(f.versionen.begin(), f.versionen.end(), version) != f.versionen.end()) return &f;
    return nullptr;
}

// "" when the version is read here; else the message for it (the refusal of the newest program).
std::string versionsMeldung(const std::string& version, std::string& titel)
{
    if (version < "3.00") {
        titel.clear();
        return "Diese Vorlage wurde mit einer Version 1.x oder 2.x des Talvenors erstellt und kann ab Version 4 nicht "
               "mehr geöffnet werden.";
    }
    const auto* familie = version > Vorlagenformat::Version ? nullptr : familieVon(version);
    titel = Funktionen::Uebersetze("Fehler");
    if (!familie)
        return Funktionen::Uebersetze("Die Vorlage wurde mit Version") + " " + version +
               Funktionen::Uebersetze(" erstellt und kann in Version") + " " + Vorlagenformat::Version +
               Funktionen::Uebersetze(" deshalb nicht geöffnet werden.");
    if (!familie->lesen)
        return Funktionen::Uebersetze("Vorlagen der Version") + " " + version + " " +
               Funktionen::Uebersetze("werden von diesem Programm noch nicht gelesen.");
    return {};
}

// --- files ------------------------------------------------------------------------------------------

// Larger than any conservatory's template by far; a larger file is not read into memory.
constexpr std::uintmax_t MaxDateigroesse = 256u * 1024 * 1024;

std::string dateiLesen(const std::string& pfad)
{
    std::error_code ec;
    const auto groesse = std::filesystem::file_size(pfad, ec);
    if (ec) Fehler(Funktionen::Uebersetze("Die Datei kann nicht geöffnet werden."));
    if (groesse > MaxDateigroesse) Fehler(Funktionen::Uebersetze("Die Datei ist zu groß für eine Vorlage."));
    std::ifstream in(pfad, std::ios::binary);
    if (!in) Fehler(Funktionen::Uebersetze("Die Datei kann nicht geöffnet werden."));
    std::string daten(static_cast<std::size_t>(groesse), '\0');
    in.read(daten.data(), static_cast<std::streamsize>(daten.size()));
    if (in.gcount() != static_cast<std::streamsize>(daten.size()))
        Fehler(Funktionen::Uebersetze("Die Datei kann nicht gelesen werden."));
    return daten;
}

void ladefehlerZeigen(const std::string& pfad, const std::string& grund)
{
    Meldung::Zeigen(Funktionen::Uebersetze("Die Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) + " " +
                        Funktionen::Uebersetze("kann nicht geöffnet werden:") + "\n" + grund,
                    Funktionen::Uebersetze("Fehler"), Meldung::Art::Fehler);
}

// A new conservatory as the New command starts it, before its first segment.
std::shared_ptr<CWintergarten> neuerWintergarten()
{
    auto wg = std::make_shared<CWintergarten>();
    if (!TALVDeklarationen::IniDatei.empty())
        TryStep::run([&] { Funktionen::WintergartenStandardsLaden(*wg, TALVDeklarationen::IniDatei); });
    wg->BauPunktLw = 180;
    return wg;
}

// Every segment keeps the ranges the segment panel gives its model: a file with a value the
// user could not have typed is refused before it replaces anything, naming member and segment.
void werteDerSegmentePruefen(const CWintergarten& wg)
{
    for (std::int32_t i = 1; i <= wg.Segmente.Count(); ++i) {
        const CSegment& s = *wg.Segmente.Item(i);
        SegmentParameter::WertePruefen(s, Funktionen::Uebersetze("Segment") + " " + std::to_string(i) + " (\"" +
                                              s.Bezeichnung + "\")");
    }
}

} // namespace

namespace Serialisierung {

std::shared_ptr<CWintergarten> VorlageLesen(const std::string& daten, bool* verweiseWeggelassen)
{
    Leser v(daten);
    const std::string version = v.textRoh();
    std::string titel;
    if (const auto meldung = versionsMeldung(version, titel); !meldung.empty()) Fehler(meldung);
    auto wg = neuerWintergarten();
    const auto enden = familieVon(version)->lesen(v, *wg, version);
    Aufloesung aufloesung(*wg);
    aufloesung.alles(enden);
    werteDerSegmentePruefen(*wg);
    if (wg->Segmente.Count() > 0) wg->MarkiertesSegment = wg->Segmente.Item(1);
    if (verweiseWeggelassen) *verweiseWeggelassen = aufloesung.weggelassen();
    return wg;
}

bool VorlageLaden(const std::string& pfad)
{
    std::shared_ptr<CWintergarten> neu;
    bool weggelassen = false;
    try {
        const std::string daten = dateiLesen(pfad);
        // The version gets its own message with its own title.
        Leser kopf(daten);
        const std::string version = kopf.textRoh();
        std::string titel;
        if (const auto meldung = versionsMeldung(version, titel); !meldung.empty()) {
            // The version's own message, then the file it came from.
            Meldung::Zeigen(meldung + "\n" + Funktionen::Uebersetze("Datei:") + " " + Vorlagenformat::DateiInAnfuehrung(pfad),
                            titel, Meldung::Art::Fehler);
            return false;
        }
        neu = VorlageLesen(daten, &weggelassen);
    } catch (const TalvError& e) {
        ladefehlerZeigen(pfad, e.description);
        return false;
    } catch (const std::bad_alloc&) {
        ladefehlerZeigen(pfad, Funktionen::Uebersetze("Die Datei ist zu groß für eine Vorlage."));
        return false;
    } catch (const std::exception& e) {
        ladefehlerZeigen(pfad, e.what());
        return false;
    }

    if (auto& alt = TALVDeklarationen::Wintergarten) alt->LoescheMarkierung();
    CWintergarten::ModellEinsetzen(neu);
    TALVDeklarationen::VorlageDateiname = DateinameAusPfad(pfad);
    TALVDeklarationen::VorlagePfad = pfad;
    VorlagenAngebote::Aktuell().VorlagenangebotUebernehmen(neu->ID_Angebot);
    if (weggelassen)
        Meldung::Zeigen(Funktionen::Uebersetze("In der Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) + " " +
                            Funktionen::Uebersetze("liegen Punkte auf Segmenten, die vor dem Speichern entfernt "
                                                   "wurden; sie wurden weggelassen."),
                        "", Meldung::Art::Warnung);
    return true;
}

std::optional<VorlagenKopf> VorlagenKopfLesen(const std::string& pfad, std::string* fehler)
{
    try {
        // The header lies in the first few kilobytes; a damaged rest does not matter here.
        std::ifstream in(pfad, std::ios::binary);
        if (!in) Fehler(Funktionen::Uebersetze("Die Datei kann nicht geöffnet werden."));
        std::string daten(64 * 1024, '\0');
        in.read(daten.data(), static_cast<std::streamsize>(daten.size()));
        daten.resize(static_cast<std::size_t>(in.gcount()));
        Leser v(daten);
        VorlagenKopf kopf;
        kopf.Version = v.textRoh();
        std::string titel;
        const auto* familie = kopf.Version > Vorlagenformat::Version ? nullptr : familieVon(kopf.Version);
        if (!familie) Fehler(versionsMeldung(kopf.Version, titel));
        const char erste = kopf.Version[0];
        if (erste == '6') {
            for (auto* t : {&kopf.Kun_Firma, &kopf.Kun_Name, &kopf.Kun_Vorname, &kopf.Kun_Strasse, &kopf.Kun_Ort,
                            &kopf.Kun_Land, &kopf.Kun_Anrede, &kopf.Kun_Nr, &kopf.Angebotsnummer, &kopf.Angebotsdatum})
                *t = v.text();
        }
        if (erste == '4') {
            kopf.ID_Angebot = v.ganz();
        } else if (erste == '5' || erste == '6') {
            kopf.Profilsystem = v.text();
            for (int i = 0; i < 14; ++i) v.textRoh();
            if (erste == '6')
                for (int i = 0; i < 4; ++i) v.ganz();
            v.kurz();
            kopf.ID_Angebot = v.ganz();
        }
        return kopf;
    } catch (const TalvError& e) {
        if (fehler) *fehler = e.description;
    } catch (const std::exception& e) {
        if (fehler) *fehler = e.what();
    }
    return std::nullopt;
}

} // namespace Serialisierung
