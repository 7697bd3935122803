// The writer of template files: the newest layout, field by field in file order.
#include "templates/Serialisierung.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "core/Meldung.h"
#include "core/Zahlen.h"
#include "model/CBalkonplatte.h"
#include "model/CFassade.h"
#include "model/CWintergarten.h"
#include "model/Modellgrenzen.h"
#include "platform/common/ErrorText.h"
#include "platform/common/ReplaceFile.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2CPlayer.h"
#include "scene/SzenenZustand.h"
#include "templates/Angebotszuordnung.h"
#include "templates/VorlagenAngebote.h"
#include "templates/VorlagenDatei.h"
#include "templates/VorlagenLayout.h"
#include "templates/Vorlagenwerte.h"

#include <cctype>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <utility>

namespace {

using Vorlagenformat::Schreiber;
using Zahlen::CLng;

// The position of a segment in the written chain (the segment reference of the file); 0 for
// none and for a segment that is no longer in it.
std::int32_t position(const CWintergarten& wg, const SegmentZeiger& segment)
{
    return segment ? wg.Segmente.PositionVon(segment.get()) : 0;
}

// A number kept in a tag or a node entry, as the whole number the file stores (halves to even).
std::int32_t alsGanzzahl(const std::any& wert)
{
    if (const auto* i = std::any_cast<std::int32_t>(&wert)) return *i;
    if (const auto* l = std::any_cast<long>(&wert)) return CLng(static_cast<double>(*l));
    if (const auto* d = std::any_cast<double>(&wert)) return CLng(*d);
    if (const auto* b = std::any_cast<bool>(&wert)) return *b ? -1 : 0;
    return 0;
}

void zahlenliste(Schreiber& v, std::int32_t teilung, const ColZahl& liste)
{
    v.ganz(teilung);
    v.ganz(liste.Count());
    for (const double d : liste) v.dbl(d);
}

// Record N from entries k … k + 7 of a free facade's node list; entry k + 2 is not stored, the
// current position of the segment in entry k + 3 stands in its place, and the node's place ort
// comes last. Entries beyond the list (a list cut short) are written as 0.
void knoten(Schreiber& v, const CWintergarten& wg, const std::vector<KnotenWert>& liste, std::size_t k,
            const Modellgrenzen::Knotenort& ort)
{
    const auto eintrag = [&](std::size_t i) -> KnotenWert { return i < liste.size() ? liste[i] : KnotenWert{}; };
    v.ganz(CLng(CFassade::KnotenZahl(eintrag(k))));
    v.ganz(CLng(CFassade::KnotenZahl(eintrag(k + 1))));
    const auto seg = eintrag(k + 3);
    v.ganz(std::holds_alternative<SegmentRef>(seg) ? position(wg, std::get<SegmentRef>(seg).lock()) : 0);
    v.wahr(CFassade::KnotenZahl(eintrag(k + 4)) != 0);
    v.dbl(ort.X), v.dbl(ort.Y), v.dbl(ort.Z);
}

void fassade(Schreiber& v, const CWintergarten& wg, const CFassade& f)
{
    v.ganz(f.Fassadenelemente.Count());
    v.dbl(f.Breite);
    v.wahr(f.MitZusatzTraufe), v.wahr(f.ZusatzTraufeRiegelAbmessung);
    for (const auto& e : f.Fassadenelemente) {
        v.dbl(e->Breite), v.dbl(e->breite_relativ), v.dbl(e->Hoehe), v.ganz(e->ID_aco);
        Vorlagenlayout::ElementWerte(v, std::as_const(*e));
    }
    v.ganz(static_cast<std::int32_t>(f.Knoten.size()));
    const auto orte = Modellgrenzen::KnotenOrte(f);
    for (std::size_t k = 0; k < f.Knoten.size(); k += CFassade::KnotenEintraege)
        knoten(v, wg, f.Knoten, k, orte[k / CFassade::KnotenEintraege]);
}

void segment(Schreiber& v, const CWintergarten& wg, const CSegment& s)
{
    Vorlagenlayout::SegmentGlas(v, s);
    Vorlagenlayout::SegmentMasse(v, s);
    v.ganz(position(wg, s.Linksdaneben.lock())), v.ganz(position(wg, s.Rechtsdaneben.lock()));
    zahlenliste(v, s.TeilungBreite, s.Breitenteilungen);
    v.ganz(s.TeilungBreiteVorne), v.ganz(s.Glasstoss);
    zahlenliste(v, s.TeilungTiefe, s.Tiefenteilungen);
    zahlenliste(v, s.TeilungTiefeRechts, s.TiefenteilungenRechts);
    zahlenliste(v, s.TeilungBreiteRechts, s.BreitenteilungenRechts);
    zahlenliste(v, s.TeilungTiefeLinks, s.TiefenteilungenLinks);
    zahlenliste(v, s.TeilungBreiteLinks, s.BreitenteilungenLinks);
    v.ganz(s.Lueftungsklappen.Count());
    for (const double k : s.Lueftungsklappen) v.ganz(CLng(k));
    Vorlagenlayout::SegmentTiefen(v, s);

    v.ganz(s.Fassaden.Count());
    for (const auto& f : s.Fassaden) fassade(v, wg, *f);
    v.ganz(s.KlonPunkte.Count());
    for (const auto& p : s.KlonPunkte) v.dbl(p->X), v.dbl(p->Y), v.dbl(p->Z), v.dbl(p->U);
    v.ganz(s.Knoten.Count());
    for (const auto& p : s.Knoten) v.ganz(position(wg, SegmentHandle::AusTag(p->Tag))), v.ganz(CLng(p->V));
}

void balkone(Schreiber& v, const CWintergarten& wg)
{
    v.ganz(wg.Balkone.Count());
    for (const auto& b : wg.Balkone) {
        v.dbl(b->Dicke), v.dbl(b->dU), v.dbl(b->Hoehe);
        v.ganz(b->Poly.Count());
        for (const auto& p : b->Poly) v.ganz(position(wg, SegmentHandle::AusTag(p->Tag))), v.ganz(alsGanzzahl(p->Tag2));
    }
}

void objekte(Schreiber& v, const CWintergarten& wg)
{
    v.ganz(wg.ObjData.Count());
    for (const auto& o : wg.ObjData) {
        // Only the name: a template finds its furniture in the catalogue of the program that
        // opens it.
        v.text(o.Kategorie), v.text(Serialisierung::DateinameAusPfad(o.Dateiname));
        Vorlagenlayout::ObjektWerte(v, o);
    }
}

} // namespace

namespace Serialisierung {

std::string SchreibGrund(const std::error_code& fehler)
{
    return Funktionen::Uebersetze(platform::errorText(fehler, platform::FileOperation::Write));
}

std::string VorlageBytes(const CWintergarten& wg, std::int32_t idAngebot, bool* ersetzt)
{
    Schreiber v;
    v.Bytes.reserve(4096);
    v.text(Vorlagenformat::Version);
    Vorlagenlayout::Kundenkopf(v, wg);
    Vorlagenlayout::Profile(v, wg);
    Vorlagenlayout::Bemassung(v, wg);
    v.wahr(wg.Parallelperspektive);
    v.ganz(idAngebot);
    Vorlagenlayout::Bauteilwerte(v, wg);
    balkone(v, wg);
    v.ganz(wg.Segmente.Count());
    for (const auto& s : wg.Segmente) segment(v, wg, *s);
    objekte(v, wg);
    Vorlagenlayout::BaupunkteUndAuge(v, wg);
    const auto& k = wg.Szenenwerte;
    v.ganz(position(wg, wg.LinksAussen.lock()));
    v.wahr(k.par);
    v.kamera(k.Px), v.kamera(k.Py), v.kamera(k.Pz);
    v.ganz(position(wg, wg.RechtsAussen.lock()));
    v.kamera(k.tanw);
    v.ganz(wg.Hintergrundfarbe);
    v.text(wg.Hintergrundbildname);
    if (ersetzt && v.ZeichenErsetzt) *ersetzt = true;
    return std::move(v.Bytes);
}

namespace {

// The reason the reader refuses bytes written from a model, with what the user can change.
std::string nachgelesenFehler(const TalvError& e)
{
    if (e.number != Vorlagenformat::FreieFassadeFehlerNr) return e.description;
    return e.description + " " +
           Funktionen::Uebersetze("Löschen Sie dieses Segment und fügen Sie die freie Fassade mit \"Freie Fassade "
                                  "einfügen\" neu ein.");
}

} // namespace

std::string VorlageDateiSchreiben(const std::string& pfad, const CWintergarten& wg, std::int32_t idAngebot, bool* ersetzt,
                                  platform::ReadOnlyTarget schreibgeschuetzt)
{
    // The model's own numbers hold to their bounds, those a template does not store too.
    if (auto fehler = Vorlagenwerte::Wertefehler(wg); !fehler.empty()) return fehler;
    std::string bytes;
    bool zeichenErsetzt = false;
    try {
        bytes = VorlageBytes(wg, idAngebot, &zeichenErsetzt);
        // Read back as an open reads them: bytes the reader refuses are not written, and the file
        // keeps what it held.
        const auto gelesen = VorlageLesen(bytes, nullptr, Lesezweck::Pruefen);
        // A template whose offer lacks windows its fields name (another program deleted the
        // positions, say) would open without them: it is not written, and the file keeps what it
        // held, which is most likely the one the user still has those windows in.
        if (auto fehler = Angebotszuordnung::BeimSpeichern(*gelesen, idAngebot); !fehler.empty()) return fehler;
        // The offer learns which template it belongs to before a template names it.
        if (idAngebot > 0) VorlagenAngebote::Aktuell().VorlageGeschrieben(idAngebot, Vorlagenformat::Kennung(bytes));
    } catch (const TalvError& e) {
        return nachgelesenFehler(e);
    } catch (const std::exception& e) {
        return platform::exceptionText(e, platform::FileOperation::Write);
    }
    // What an earlier save of this file left when it was ended before its rename goes now.
    platform::removeStaleTemporaries(pfad);
    if (const auto fehler = platform::replaceFile(std::filesystem::path(pfad), bytes, schreibgeschuetzt))
        return SchreibGrund(fehler);
    Angebotszuordnung::Gesehen(pfad);
    if (ersetzt && zeichenErsetzt) *ersetzt = true;
    return {};
}

std::string SpeicherfehlerMeldung(const std::string& pfad, const std::string& grund)
{
    std::error_code ec;
    std::filesystem::path ordner = std::filesystem::absolute(pfad, ec).parent_path();
    if (ec) ordner = std::filesystem::path(pfad).parent_path();
    return Funktionen::Uebersetze("Die Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) + " " +
           Funktionen::Uebersetze("konnte nicht im Ordner") + " \"" + TALVDeklarationen::ImProgrammordner(ordner.string()) + "\" " +
           Funktionen::Uebersetze("gespeichert werden:") + " " + grund;
}

std::string VorschauPfad(const std::string& vorlagenPfad)
{
    return std::filesystem::path(vorlagenPfad).replace_extension(".aco").string();
}

std::string VorhandeneVorschau(const std::string& vorlagenPfad)
{
    namespace fs = std::filesystem;
    const fs::path genau = VorschauPfad(vorlagenPfad);
    std::error_code e;
    if (fs::is_regular_file(genau, e)) return genau.string();
    const std::string stamm = genau.stem().string();
    const auto nurEndungAnders = [&](const std::string& name) {
        if (name.size() != stamm.size() + 4 || name.compare(0, stamm.size(), stamm) != 0) return false;
        std::string endung = name.substr(stamm.size());
        for (auto& c : endung) c = char(std::tolower(static_cast<unsigned char>(c)));
        return endung == ".aco";
    };
    const fs::path ordner = genau.has_parent_path() ? genau.parent_path() : fs::path(".");
    for (fs::directory_iterator it(ordner, e), ende; !e && it != ende; it.increment(e)) {
        std::error_code art;
        if (nurEndungAnders(it->path().filename().string()) && it->is_regular_file(art)) return it->path().string();
    }
    return {};
}

std::string VorschauSpeichern(const std::string& vorlagenPfad, O2CPlayer& player, platform::ReadOnlyTarget schreibgeschuetzt)
{
    const std::filesystem::path ziel = VorschauPfad(vorlagenPfad);
    const std::string bytes = player.SceneBytes(ziel.stem().string());
    if (bytes.empty()) return Funktionen::Uebersetze("Die Vorschau konnte nicht geschrieben werden.");
    platform::removeStaleTemporaries(ziel);
    const auto fehler = platform::replaceFile(ziel, bytes, schreibgeschuetzt);
    return fehler ? SchreibGrund(fehler) : std::string();
}

bool VorlageSpeichern(const std::string& pfad)
{
    const auto& wg = TALVDeklarationen::Wintergarten;
    if (!wg) return false;
    bool ersetzt = false;
    std::string fehler;
    std::int32_t idAngebot = wg->ID_Angebot;
    try {
        idAngebot = VorlagenAngebote::Aktuell().KopieFuerVorlage(wg->ID_Angebot);
        fehler = VorlageDateiSchreiben(pfad, *wg, idAngebot, &ersetzt, platform::ReadOnlyTarget::Refuse);
    } catch (const std::exception& e) {
        fehler = platform::exceptionText(e, platform::FileOperation::Write);
    }
    if (!fehler.empty()) {
        // A refused save leaves no copy of its offer behind either.
        if (idAngebot > 0 && idAngebot != wg->ID_Angebot)
            TryStep::run([&] { VorlagenAngebote::Aktuell().VorgangsdatenLoeschen(idAngebot); });
        Meldung::Zeigen(SpeicherfehlerMeldung(pfad, fehler) + "\n" +
                            Funktionen::Uebersetze("Eine bisherige Datei dieses Namens bleibt unverändert."),
                        Funktionen::Uebersetze("Fehler"), Meldung::Art::Fehler);
        return false;
    }
    if (ersetzt)
        Meldung::Zeigen(Funktionen::Uebersetze("Einige Zeichen lassen sich in einer Vorlage nicht speichern und "
                                               "wurden durch \"?\" ersetzt."),
                        "", Meldung::Art::Warnung);
    if (O2CPlayer* player = Szene().Preview1) {
        if (const auto v = VorschauSpeichern(pfad, *player); !v.empty())
            Meldung::Zeigen(Funktionen::Uebersetze("Die Vorschau der Vorlage") + " " + Vorlagenformat::DateiInAnfuehrung(pfad) + " " +
                                Funktionen::Uebersetze("konnte nicht gespeichert werden:") + " " + v,
                            "", Meldung::Art::Warnung);
    }
    return true;
}

} // namespace Serialisierung
