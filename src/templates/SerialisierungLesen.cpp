// The reader of template files: the version gate, one reader for every format family (each a
// Familienlayout of what it holds), the turning of stored segment positions into references, and
// the swap into the program's model.
#include "templates/Serialisierung.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "model/CBalkonplatte.h"
#include "model/CFassade.h"
#include "model/CWintergarten.h"
#include "templates/Standardwerte.h"
#include "platform/common/ErrorText.h"
#include "platform/common/PathResolver.h"
#include "platform/common/ReadRegularFile.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "profiles/Katalogluecken.h"
#include "scene/Moebelkatalog.h"
#include "templates/Angebotszuordnung.h"
#include "templates/VorlagenDatei.h"
#include "templates/VorlagenLayout.h"
#include "templates/Vorlagenwerte.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <set>

namespace {

using Vorlagenformat::Fehler;
using Vorlagenformat::Leser;
namespace L = Vorlagenlayout;

using L::Familienlayout;

// --- reading ----------------------------------------------------------------------------------

// A division count and, where the family stores it, its list of field widths.
void zahlenliste(Leser& v, std::int32_t& teilung, ColZahl& liste, const Familienlayout& familie)
{
    teilung = v.ganz();
    if (!familie.Teilungslisten) return;
    const auto n = v.anzahl(L::GroesseZahl);
    for (std::int32_t i = 0; i < n; ++i) liste.Add(v.dbl());
}

// A free facade's nodes: eight entries a record, entry 3 the stored segment position and entry 4
// a placeholder until the positions are turned into segments. A count that is not a multiple of
// eight is read as whole records.
void knotenLesen(Leser& v, CFassade& f)
{
    const auto eintraege = v.anzahl(L::GroesseN / CFassade::KnotenEintraege);
    for (std::int32_t t = 0; t < eintraege; t += CFassade::KnotenEintraege) {
        const auto marke = v.ganz(), punkt = v.ganz(), segment = v.ganz();
        const bool gepickt = v.wahr();
        const double x = v.dbl(), y = v.dbl(), z = v.dbl();
        f.Knoten.insert(f.Knoten.end(), {marke, punkt, segment, SegmentRef{}, gepickt, x, y, z});
    }
}

void fassadeLesen(Leser& v, CSegment& s, const SegmentZeiger& selbst, const Familienlayout& familie)
{
    auto f = s.Fassaden.Add();
    f->Segment = selbst;
    const auto elemente = v.anzahl(L::GroesseEVon(familie));
    v.dbl(f->Breite);
    v.wahr(f->MitZusatzTraufe);
    if (familie.ZusatzTraufeRiegel) v.wahr(f->ZusatzTraufeRiegelAbmessung);
    else f->ZusatzTraufeRiegelAbmessung = false;
    for (std::int32_t j = 1; j <= elemente; ++j) {
        auto e = f->Fassadenelemente.Add();
        e->Fassade = f.get();
        e->indx = j;
        v.dbl(e->Breite), v.dbl(e->breite_relativ), v.dbl(e->Hoehe);
        v.ganz(); // the player id at saving time names nothing here
        L::ElementWerte(v, *e, familie);
        // The old releases built walls of one height on both sides.
        if (!familie.Elementreste) e->MauerHoeheRechts = e->MauerHoeheLinks;
    }
    if (familie.Knoten) knotenLesen(v, *f);
}

// What an old family stores of a segment in place of the members it lacks.
void segmentErgaenzen(CSegment& s, const Familienlayout& familie)
{
    if (familie.Ursprungslage == L::Ursprung::Fest) s.UrsprungsX = 0, s.UrsprungsY = 0, s.UrsprungsWZ = 180;
    if (!familie.Schalter)
        for (std::int32_t CSegment::*schalter : {&CSegment::MitTraufe, &CSegment::MitGlas, &CSegment::MitRegenrinne,
                               &CSegment::MitWandanschluss, &CSegment::MitRandsparrenLinks,
                               &CSegment::MitRandsparrenRechts, &CSegment::MitFussboden, &CSegment::MitGratsparren,
                               &CSegment::MitZwischenStuetzen})
            s.*schalter = 1;
    else if (!familie.MitGlas) s.MitGlas = 1;
    // The 4.x releases stored the angle of the segment's back; later ones that of its front.
    s.wz += familie.WinkelZusatz;
}

void segmentLesen(Leser& v, CWintergarten& wg, const Familienlayout& familie)
{
    auto s = wg.Segmente.Add();
    s->TALV = &wg;
    if (familie.SegmentGlas) L::SegmentGlas(v, *s);
    L::SegmentMasse(v, *s, familie);
    v.ganz(s->LinksdanebenIndex), v.ganz(s->RechtsdanebenIndex);
    zahlenliste(v, s->TeilungBreite, s->Breitenteilungen, familie);
    v.ganz(s->TeilungBreiteVorne), v.ganz(s->Glasstoss);
    zahlenliste(v, s->TeilungTiefe, s->Tiefenteilungen, familie);
    zahlenliste(v, s->TeilungTiefeRechts, s->TiefenteilungenRechts, familie);
    zahlenliste(v, s->TeilungBreiteRechts, s->BreitenteilungenRechts, familie);
    zahlenliste(v, s->TeilungTiefeLinks, s->TiefenteilungenLinks, familie);
    zahlenliste(v, s->TeilungBreiteLinks, s->BreitenteilungenLinks, familie);
    if (familie.Teilungslisten) {
        const auto klappen = v.anzahl(L::GroesseKlappe);
        for (std::int32_t i = 0; i < klappen; ++i) s->Lueftungsklappen.Add(v.ganz());
    }
    L::SegmentTiefen(v, *s, familie);
    segmentErgaenzen(*s, familie);

    const auto fassaden = v.anzahl(L::GroesseFVon(familie));
    for (std::int32_t i = 0; i < fassaden; ++i) fassadeLesen(v, *s, s, familie);
    if (!familie.Knoten) return;
    const auto klone = v.anzahl(L::GroesseC);
    for (std::int32_t i = 0; i < klone; ++i) {
        auto p = s->KlonPunkte.Add(0, 0, 0);
        v.dbl(p->X), v.dbl(p->Y), v.dbl(p->Z), v.dbl(p->U);
    }
    const auto knoten = v.anzahl(L::GroesseP);
    for (std::int32_t i = 0; i < knoten; ++i) {
        auto p = s->Knoten.Add(0, 0, 0);
        p->X = v.ganz(); // the segment position, turned into the segment afterwards
        p->V = v.ganz();
    }
}

void balkoneLesen(Leser& v, CWintergarten& wg)
{
    const auto n = v.anzahl(L::GroesseB);
    for (std::int32_t i = 0; i < n; ++i) {
        auto b = wg.Balkone.Add();
        v.dbl(b->Dicke), v.dbl(b->dU), v.dbl(b->Hoehe);
        const auto punkte = v.anzahl(L::GroesseBP);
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
    if (!name.empty() && !platform::isPlainName(name))
        Fehler(Funktionen::Uebersetze("Ein Einrichtungsobjekt hat einen ungültigen Namen:") + " \"" + name + "\".");
    return name;
}

void objekteLesen(Leser& v, CWintergarten& wg, Serialisierung::Lesezweck zweck)
{
    const auto n = v.anzahl(L::GroesseO);
    for (std::int32_t i = 0; i < n; ++i) {
        auto& o = wg.ObjData.Add("", 0);
        o.Kategorie = sichererName(v.text());
        const auto name = sichererName(v.text());
        // The stored name is looked up in the catalogue of this program, whatever folder the
        // object came from when the template was saved.
        o.Dateiname = TALVDeklarationen::ObjektPfad + "Einrichtung/" + o.Kategorie + "/" + name;
        L::ObjektWerte(v, o);
        if (zweck == Serialisierung::Lesezweck::Pruefen) continue;
        // The catalogue gives name, ground rule, texture exchange and the permissions; an object
        // whose entry or file is gone keeps its record with the catalogue's "?" values; a number
        // of the catalogue outside its bounds reads as 0 and is told (the template is not at fault).
        const auto fehler = o.FuelleAusIni(
            Moebelkatalog::KatalogDatei(Moebelkatalog::KategorieOrdner(TALVDeklarationen::ObjektPfad, o.Kategorie)), name);
        if (!fehler.empty())
            Meldung::Zeigen(fehler + " " + Funktionen::Uebersetze("Diese Werte gelten als 0."), "", Meldung::Art::Warnung);
    }
}

// The stored chain ends, resolved with the other positions.
struct Kettenenden {
    std::int32_t links = 0, rechts = 0;
};

// What an old family stores of the conservatory in place of the members it lacks: copies of the
// sizes it has, and the cover strips of the time.
void bauteilwerteErgaenzen(CWintergarten& wg, const Familienlayout& familie)
{
    if (!familie.Angebot) wg.ID_Angebot = 0;
    if (!familie.AlleQuerschnitte) {
        wg.Fassaden_Pfosten_b = wg.Fassaden_Riegel_b, wg.Fassaden_Pfosten_h = wg.Fassaden_Riegel_h;
        wg.Fassaden_Rahmen_b = wg.Fassaden_Fluegelrahmen_b = wg.Fassaden_Sprossen_b;
        wg.Fassaden_Rahmen_d = wg.Fassaden_Fluegelrahmen_d = wg.Fassaden_Sprossen_h;
        wg.RandSparren_b = wg.GratSparren_b = wg.KehlSparren_b = wg.DachSparren_b;
        wg.RandSparren_h = wg.GratSparren_h = wg.KehlSparren_h = wg.DachSparren_h;
        wg.SymboleVersteckt = false;
    }
    constexpr double Leiste = 0.02;
    if (familie.Leisten != L::Aussenleisten::Alle)
        wg.Aussen_Randsparren = wg.Aussen_Gratsparren = wg.Aussen_Kehlsparren = Leiste;
    if (familie.Leisten == L::Aussenleisten::Keine) {
        for (auto* d : {&wg.Aussen_DachRiegel, &wg.Aussen_Wandanschluss, &wg.Aussen_Stuetzen, &wg.Aussen_Riegel,
                        &wg.Aussen_Schwelle, &wg.Aussen_Sparren, &wg.Aussen_Sprosse, &wg.Aussen_Traufe})
            *d = Leiste;
        wg.Szenenwerte.RinnenVerschiebungNachUnten = 0;
    }
}

// Reads groups 2 to 14 in the form of the file's family.
Kettenenden familieLesen(Leser& v, CWintergarten& wg, const std::string& version, const Familienlayout& familie,
                        Serialisierung::Lesezweck zweck)
{
    if (familie.Kundenkopf) L::Kundenkopf(v, wg);
    if (familie.Profile) L::Profile(v, wg);
    if (familie.Bemassung) L::Bemassung(v, wg);
    if (familie.Perspektive) v.wahr(wg.Parallelperspektive);
    wg.FileVersion = version;
    if (familie.Angebot) v.ganz(wg.ID_Angebot);
    L::Bauteilwerte(v, wg, familie);
    bauteilwerteErgaenzen(wg, familie);
    if (familie.Balkone) balkoneLesen(v, wg);
    const auto segmente = v.anzahl(L::GroesseSVon(familie));
    for (std::int32_t i = 0; i < segmente; ++i) segmentLesen(v, wg, familie);
    objekteLesen(v, wg, zweck);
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
    // The program writes nothing after group 14: more bytes mean a body of another layout (a
    // "3.01" body under "3.00" reads short) or a damaged file.
    if (v.rest() != 0) Fehler(Funktionen::Uebersetze("Nach dem Ende der Vorlage folgen weitere Daten."));
    return enden;
}

// --- turning positions into segments ------------------------------------------------------------

class Aufloesung {
public:
    explicit Aufloesung(CWintergarten& wg) : wg_(wg) {}

    // The segment at a stored position; none for 0 (no segment, or one removed before saving).
    // A position beyond the chain is a damaged file.
    SegmentZeiger segment(double position) const
    {
        if (position == 0) return nullptr;
        if (!(position >= 1 && position <= wg_.Segmente.Count()) || position != static_cast<std::int32_t>(position))
            Vorlagenformat::Beschaedigt();
        return wg_.Segmente.Item(static_cast<std::int32_t>(position));
    }

    // Every stored reference; without knoten (the old families, which store no nodes, node points
    // or plates) the neighbours and the chain ends only.
    void alles(const Kettenenden& enden, bool knoten)
    {
        for (std::int32_t i = 1; i <= wg_.Segmente.Count(); ++i) {
            CSegment& s = *wg_.Segmente.Item(i);
            s.Linksdaneben = segment(s.LinksdanebenIndex);
            s.Rechtsdaneben = segment(s.RechtsdanebenIndex);
            if (!knoten) continue;
            for (std::int32_t j = 1; j <= s.Fassaden.Count(); ++j)
                if (const auto grund = fassadenknoten(*s.Fassaden.Item(j)); !grund.empty())
                    Fehler(Vorlagenwerte::Fassadenname(i, s, j) + ": " + grund, Vorlagenformat::FreieFassadeFehlerNr);
            punkte(s.Knoten, &CPunkt::X);
        }
        if (knoten)
            for (const auto& b : wg_.Balkone) punkte(b->Poly, &CPunkt::V);
        // A plate left with fewer than three corners has no outline to draw.
        for (std::int32_t i = wg_.Balkone.Count(); i >= 1; --i)
            if (const auto& poly = wg_.Balkone.Item(i)->Poly; poly.Count() < 3 && weggelassenBei_.count(&poly))
                wg_.Balkone.Remove(i);
        wg_.LinksAussen = segment(enden.links);
        wg_.RechtsAussen = segment(enden.rechts);
    }

    bool weggelassen() const { return weggelassen_; }

private:
    // Entry 4 of every node becomes the segment at the position in entry 3, in every facade.
    // "" when the nodes can stand, else why they cannot.
    std::string fassadenknoten(CFassade& f)
    {
        std::vector<KnotenWert> behalten;
        for (std::size_t t = 0; t + CFassade::KnotenEintraege <= f.Knoten.size(); t += CFassade::KnotenEintraege) {
            const auto seg = segment(std::get<std::int32_t>(f.Knoten[t + 2]));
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
        return gekuerzt ? std::string() : f.KnotenPruefen();
    }

    // Tag of every point becomes the segment at the position held in member; points on no
    // segment are left out.
    void punkte(ColPunkt& liste, double CPunkt::*member)
    {
        for (int i = liste.Count(); i >= 1; --i) {
            auto p = liste.Item(i);
            if (const auto seg = segment((*p).*member)) {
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

// Each family says what it lacks of the next newer one.
Familienlayout familie5x()
{
    Familienlayout f;
    f.Kundenkopf = f.Bemassung = f.SegmentGlas = false;
    return f;
}

Familienlayout familie4x()
{
    Familienlayout f = familie5x();
    f.Profile = f.Perspektive = f.Balkone = f.MitGlas = f.Knoten = false;
    f.Ursprungslage = L::Ursprung::Fest;
    f.WinkelZusatz = 180;
    return f;
}

Familienlayout familie3x()
{
    Familienlayout f = familie4x();
    f.Angebot = f.AlleQuerschnitte = f.Segmentwinkel = f.Knicke = f.Teilungslisten = f.Ueberstaende = false;
    f.Schalter = f.Elementreste = false;
    f.Leisten = L::Aussenleisten::OhneSparrenarten;
    f.Ursprungslage = L::Ursprung::Neu;
    f.WinkelZusatz = 0;
    return f;
}

// The first release of the family stored no cover strips, no gutter shift and no F.4.
Familienlayout familie300()
{
    Familienlayout f = familie3x();
    f.Leisten = L::Aussenleisten::Keine;
    f.ZusatzTraufeRiegel = false;
    return f;
}

static_assert(L::GroesseSVon(Familienlayout{}) == 434);

struct Familie {
    std::vector<std::string> versionen;
    Familienlayout layout;
};

// Versions are compared by their character codes from the left, as the families were numbered.
const std::array<Familie, 5>& familien()
{
    static const std::array<Familie, 5> liste = {{
        {{"3.00"}, familie300()},
        {{"3.01", "3.02", "3.03", "3.04", "3.05"}, familie3x()},
        {{"4.00", "4.01", "4.02", "4.03", "4.04", "4.05"}, familie4x()},
        {{"5.00", "5.01", "5.02"}, familie5x()},
        {{"6.00", "6.01", "6.04"}, Familienlayout{}},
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
    return {};
}

// --- files ------------------------------------------------------------------------------------------

// The header lies in the first few kilobytes; a damaged rest does not matter for it.
constexpr std::uintmax_t KopfBytes = 64 * 1024;

std::string dateiLesen(const std::string& pfad)
{
    platform::ReadResult gelesen = platform::readRegularFile(pfad, Serialisierung::MaxDateigroesse);
    if (gelesen.error == platform::ReadError::TooLarge) Fehler(Funktionen::Uebersetze("Die Datei ist zu groß für eine Vorlage."));
    if (!gelesen) Fehler(gelesen.reason); // the message names the file
    return std::move(gelesen.bytes);
}

std::string ladefehlertext(const std::string& pfad, const std::string& grund)
{
    return Funktionen::Uebersetze("Die Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) + " " +
           Funktionen::Uebersetze("kann nicht geöffnet werden:") + "\n" + grund;
}

void ladefehlerZeigen(const std::string& pfad, const std::string& grund)
{
    Meldung::Zeigen(ladefehlertext(pfad, grund), Funktionen::Uebersetze("Fehler"), Meldung::Art::Fehler);
}

// Bytes the reader refuses are no template of this program, or one damaged: that is what the
// user is told, the reader's own finding after it where it says something (a file cut short, a
// value out of its bounds), never a bare length or count the bytes happened to hold.
void keineVorlageZeigen(const std::string& pfad, const TalvError& e)
{
    std::string text = Funktionen::Uebersetze("Die Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) + " " +
                       Funktionen::Uebersetze("ist keine Wintergarten-Vorlage oder ist beschädigt.");
    if (e.number != Vorlagenformat::BeschaedigtFehlerNr) text += "\n" + e.description;
    Meldung::Zeigen(text, Funktionen::Uebersetze("Fehler"), Meldung::Art::Fehler);
}

// A new conservatory as the New command starts it, before its first segment; a bare one for a
// check, which reads the bytes only.
std::shared_ptr<CWintergarten> neuerWintergarten(Serialisierung::Lesezweck zweck)
{
    auto wg = std::make_shared<CWintergarten>();
    if (!TALVDeklarationen::IniDatei.empty() && zweck == Serialisierung::Lesezweck::Oeffnen)
        TryStep::run([&] { Standardwerte::Laden(*wg, TALVDeklarationen::IniDatei); });
    wg->BauPunktLw = 180;
    return wg;
}

// The first fields of a template's bytes after its version; raises TalvError where they make none.
void kopffelderLesen(Leser& v, Serialisierung::VorlagenKopf& kopf)
{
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
}

// The first fields of a template's bytes; raises TalvError where they make none: the version's
// own message, or for bytes that make no header the one sentence that says so (where a field
// ends says nothing to the user).
Serialisierung::VorlagenKopf kopfLesen(std::string_view bytes)
{
    Leser v(bytes);
    Serialisierung::VorlagenKopf kopf;
    const auto beschaedigt = [] {
        Fehler(Funktionen::Uebersetze("Sie ist keine Wintergarten-Vorlage oder ist beschädigt."));
    };
    if (!TryStep::run([&] { kopf.Version = v.textRoh(); })) beschaedigt();
    std::string titel;
    const auto* familie = kopf.Version > Vorlagenformat::Version ? nullptr : familieVon(kopf.Version);
    if (!familie) Fehler(versionsMeldung(kopf.Version, titel));
    if (!TryStep::run([&] { kopffelderLesen(v, kopf); })) beschaedigt();
    return kopf;
}

} // namespace

namespace Serialisierung {

std::shared_ptr<CWintergarten> VorlageLesen(const std::string& daten, bool* verweiseWeggelassen, Lesezweck zweck)
{
    Leser v(daten);
    const std::string version = v.textRoh();
    std::string titel;
    if (const auto meldung = versionsMeldung(version, titel); !meldung.empty()) Fehler(meldung);
    auto wg = neuerWintergarten(zweck);
    const Familienlayout& familie = familieVon(version)->layout;
    const auto enden = familieLesen(v, *wg, version, familie, zweck);
    Aufloesung aufloesung(*wg);
    aufloesung.alles(enden, familie.Knoten);
    // A number the user could not have typed is refused before the file replaces anything.
    Vorlagenwerte::Pruefen(*wg);
    if (wg->Segmente.Count() > 0) wg->MarkiertesSegment = wg->Segmente.Item(1);
    if (verweiseWeggelassen) *verweiseWeggelassen = aufloesung.weggelassen();
    return wg;
}

bool VorlageLaden(const std::string& pfad, Datenbankabweisung abweisung)
{
    std::shared_ptr<CWintergarten> neu;
    bool weggelassen = false;
    std::string daten;
    bool gelesen = false;
    try {
        daten = dateiLesen(pfad);
        gelesen = true;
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
        // A file that cannot be read says why; a free facade that makes no facade is the
        // template's own content, named as such.
        if (!gelesen || e.number == Vorlagenformat::FreieFassadeFehlerNr) ladefehlerZeigen(pfad, e.description);
        else keineVorlageZeigen(pfad, e);
        return false;
    } catch (const std::bad_alloc&) {
        ladefehlerZeigen(pfad, Funktionen::Uebersetze("Die Datei ist zu groß für eine Vorlage."));
        return false;
    } catch (const std::exception& e) {
        ladefehlerZeigen(pfad, platform::exceptionText(e));
        return false;
    }

    const auto alt = TALVDeklarationen::Wintergarten;
    const std::string alterName = TALVDeklarationen::VorlageDateiname, alterPfad = TALVDeklarationen::VorlagePfad;
    CWintergarten::ModellEinsetzen(neu);
    TALVDeklarationen::VorlageDateiname = DateinameAusPfad(pfad);
    TALVDeklarationen::VorlagePfad = pfad;
    try {
        Angebotszuordnung::Uebernehmen(*neu, daten, pfad);
    } catch (const TalvError& e) {
        // The offer could not be read or taken (another program holds the order database): the
        // open changes nothing and can be tried again.
        if (alt) CWintergarten::ModellEinsetzen(alt);
        TALVDeklarationen::VorlageDateiname = alterName;
        TALVDeklarationen::VorlagePfad = alterPfad;
        if (abweisung == Datenbankabweisung::Werfen) throw TalvError(e.number, ladefehlertext(pfad, e.description), e.source);
        ladefehlerZeigen(pfad, e.description);
        return false;
    }
    if (alt) alt->LoescheMarkierung();
    Angebotszuordnung::Gesehen(pfad);
    if (weggelassen)
        Meldung::Zeigen(Funktionen::Uebersetze("In der Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) + " " +
                            Funktionen::Uebersetze("liegen Punkte auf Segmenten, die vor dem Speichern entfernt "
                                                   "wurden; sie wurden weggelassen."),
                        "", Meldung::Art::Warnung);
    Katalogluecken::Melden(*neu, Funktionen::Uebersetze("In der Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(pfad));
    return true;
}

std::optional<VorlagenKopf> VorlagenKopfLesen(const std::string& pfad, std::string* fehler)
{
    try {
        const platform::ReadResult gelesen = platform::readRegularFile(pfad, KopfBytes, platform::BeyondBound::Cut);
        if (!gelesen) Fehler(gelesen.reason); // the callers name the file
        return kopfLesen(gelesen.bytes);
    } catch (const TalvError& e) {
        if (fehler) *fehler = e.description;
    } catch (const std::exception& e) {
        if (fehler) *fehler = platform::exceptionText(e);
    }
    return std::nullopt;
}

std::optional<VorlagenKopf> VorlagenKopfAus(std::string_view daten)
{
    std::optional<VorlagenKopf> kopf;
    TryStep::run([&] { kopf = kopfLesen(daten.substr(0, KopfBytes)); });
    return kopf;
}

std::string VorlagenDateiLesen(const std::string& pfad) { return dateiLesen(pfad); }

} // namespace Serialisierung
