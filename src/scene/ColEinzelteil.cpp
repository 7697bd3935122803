/*
 * Keeps the parts in two parallel vectors, teile_ and schluessel_, which each add, remove and sort
 * changes together, so position n in one always belongs to position n in the other. Every add or
 * remove gives the list a new stamp from one counter shared by all lists. Lookups by 1-based index
 * or by non-empty key throw a numbered TalvError when nothing matches. Each generator first
 * appends an empty part through Add, then fills it and has a player or library build its object.
 * The whole-list operations empty the list, drop duplicate axes, count parts of equal kind and
 * length, and order the list by kind.
 */
#include "scene/ColEinzelteil.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "geometry/ColPunkt.h"
#include "geometry/Rechengenauigkeit.h"
#include "platform/common/TalvError.h"
#include "platform/player/O2CLIB.h"
#include "platform/player/O2CPlayer.h"
#include "scene/FunktionenMarkierung.h"
#include "scene/O2cGenFuncsProfil.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"

#include <algorithm>
#include <atomic>
#include <cmath>

// The table matches by address against the three kind strings, so only those three words change;
// "Sparren" or any unknown kind comes back unchanged.
std::string Teilart::Bezeichnung(const std::string& art)
{
    // The kind names spell umlauts and "ß" out, as names in code do.
    static const std::pair<const std::string*, const char*> woerter[] = {
        {&Stuetze, "Stütze"}, {&Fluegelrahmen, "Flügelrahmen"}, {&Fussboden, "Fußboden"}};
    for (const auto& [name, wort] : woerter)
        if (art == *name) return wort;
    return art;
}

namespace {

// Error numbers of the list, as the collection it replaces raised them.
constexpr std::int64_t UngueltigesArgument = 5;
constexpr std::int64_t IndexAusserhalb = 9;
constexpr std::int64_t SchluesselVorhanden = 457;

// The post and the four rafter kinds are the only parts AddVielleicht checks for a shared axis;
// every other kind is always appended.
bool istPfostenOderSparren(const std::string& art)
{
    using namespace Teilart;
    return art == Stuetze || art == Sparren || art == Randsparren || art == Gratsparren || art == Kehlsparren;
}

bool gleicheAchse(const CEinzelteil& a, const CEinzelteil& b)
{
    // Each of the six coordinates must differ by less than 1 cm, start against start and end
    // against end. A beam stored in the other direction therefore has a different axis. A gap of
    // 0.005 matches, while exactly 0.01 does not, because the test is strict.
    constexpr double Toleranz = 0.01;
    return std::abs(a.x1 - b.x1) < Toleranz && std::abs(a.x2 - b.x2) < Toleranz && std::abs(a.y1 - b.y1) < Toleranz &&
           std::abs(a.y2 - b.y2) < Toleranz && std::abs(a.z1 - b.z1) < Toleranz && std::abs(a.z2 - b.z2) < Toleranz;
}

bool endetMit(const std::string& text, const std::string& endung)
{
    // The size check comes first so the start offset can never wrap below zero; for example,
    // "SparrenAbdeckung" ends with "Abdeckung".
    return text.size() >= endung.size() && text.compare(text.size() - endung.size(), endung.size(), endung) == 0;
}

// The player that the part list's follow-up calls act on: the main view, or the one passed when
// the program has not set a main view (tests, the batch generator).
O2CPlayer& hauptansicht(O2CPlayer& ersatz)
{
    O2CPlayer* p = Szene().Preview1;
    return p ? *p : ersatz;
}

} // namespace

// ---- the list ---------------------------------------------------------------------------------

ColEinzelteil::Zeiger ColEinzelteil::Add(const std::string& sKey)
{
    auto teil = std::make_shared<CEinzelteil>();
    AddTeil(teil, sKey);
    return teil;
}

void ColEinzelteil::AddTeil(Zeiger teil, const std::string& sKey)
{
    // An empty key never conflicts, so any number of parts without a key may coexist. A repeated
    // key throws before either vector changes.
    if (!sKey.empty() && std::find(schluessel_.begin(), schluessel_.end(), sKey) != schluessel_.end())
        throw TalvError(SchluesselVorhanden, "Dieser Schlüssel ist bereits einem Element zugeordnet.", "ColEinzelteil.Add");
    teile_.push_back(std::move(teil));
    schluessel_.push_back(sKey);
    geaendert();
}

void ColEinzelteil::geaendert()
{
    // Never twice the same, for the whole run: a list made anew where another was keeps no stamp
    // of the old one's.
    static std::atomic<std::uint64_t> zaehler{0};
    // The pre-increment makes the first stamp 1, so a new list's stamp of 0 differs from every
    // stamp given out.
    stand_ = ++zaehler;
}

std::size_t ColEinzelteil::position(std::int32_t index, const char* quelle) const
{
    // With Count 3, index 3 gives position 2, while index 0 or 4 throws error 9.
    if (index < 1 || index > Count()) throw TalvError(IndexAusserhalb, "Index außerhalb des gültigen Bereichs", quelle);
    return std::size_t(index - 1);
}

std::size_t ColEinzelteil::position(const std::string& key, const char* quelle) const
{
    // An empty key counts as not found, so parts added without a key can be reached only by index;
    // a missing key throws error 5.
    const auto it = key.empty() ? schluessel_.end() : std::find(schluessel_.begin(), schluessel_.end(), key);
    if (it == schluessel_.end()) throw TalvError(UngueltigesArgument, "Ungültiger Prozeduraufruf oder ungültiges Argument", quelle);
    return std::size_t(it - schluessel_.begin());
}

ColEinzelteil::Zeiger ColEinzelteil::Item(std::int32_t index) const { return teile_[position(index, "ColEinzelteil.Item")]; }

ColEinzelteil::Zeiger ColEinzelteil::Item(const std::string& key) const { return teile_[position(key, "ColEinzelteil.Item")]; }

void ColEinzelteil::entferne(std::size_t pos)
{
    teile_.erase(teile_.begin() + std::ptrdiff_t(pos));
    schluessel_.erase(schluessel_.begin() + std::ptrdiff_t(pos));
    geaendert();
}

void ColEinzelteil::Remove(std::int32_t index) { entferne(position(index, "ColEinzelteil.Remove")); }

void ColEinzelteil::Remove(const std::string& key) { entferne(position(key, "ColEinzelteil.Remove")); }

// ---- generators ------------------------------------------------------------------------------

std::int32_t ColEinzelteil::Erzeugen(double x1, double y1, double z1, double x2, double y2, double z2, double Breite,
                                     double Hoehe, double WinkelZbeiSenkr, std::int32_t AusrichtungAnfang,
                                     std::int32_t AusrichtungEnde, std::int32_t ReLiAusrichtungAnfang,
                                     std::int32_t ReLiAusrichtungEnde, std::int32_t AnschnittAnfang,
                                     std::int32_t AnschnittEnde, const std::string& TexturDatei,
                                     const std::string& TexturPfad, double Transparenz, O2cAreaConstructor& konstruktor,
                                     O2CPlayer& Player, const std::string& Art, float DrehungUmLaengsachse,
                                     float TexSkalFaktor, float VerlaengerungAnfang, float VerlaengerungEnde,
                                     float SchraegeDerOberenFlaeche, float SchraegeDerUnterenFlaeche,
                                     double EigenerAnschnittsWinkelAnfang, double EigenerAnschnittsWinkelEnde)
{
    // The part gets no key, so the list accepts it whatever it already holds.
    const Zeiger teil = Add();
    CEinzelteil& t = *teil;
    t.x1 = x1, t.y1 = y1, t.z1 = z1, t.x2 = x2, t.y2 = y2, t.z2 = z2;
    t.Breite = Breite;
    t.Hoehe = Hoehe;
    // The right-hand height defaults to the height; only a wall takes it from the slope argument
    // below.
    t.HoeheRechts = Hoehe;
    t.WinkelZbeiSenkr = WinkelZbeiSenkr;
    t.AusrichtungAnfang = AusrichtungAnfang;
    t.AusrichtungEnde = AusrichtungEnde;
    t.ReLiAusrichtungAnfang = ReLiAusrichtungAnfang;
    t.ReLiAusrichtungEnde = ReLiAusrichtungEnde;
    t.AnschnittAnfang = AnschnittAnfang;
    t.AnschnittEnde = AnschnittEnde;
    t.TexturDatei = TexturDatei;
    t.TexturPfad = TexturPfad;
    t.Transparenz = float(Transparenz);
    t.Art = Art;
    t.DrehungUmLaengsachse = DrehungUmLaengsachse;
    t.TexturSkalFaktor = TexSkalFaktor;
    t.VerlaengerungAnfang = VerlaengerungAnfang;
    t.VerlaengerungEnde = VerlaengerungEnde;
    t.SchraegeDerOberenFlaeche = SchraegeDerOberenFlaeche;
    t.SchraegeDerUnterenFlaeche = SchraegeDerUnterenFlaeche;
    t.EigenerAnschnittsWinkelAnfang = EigenerAnschnittsWinkelAnfang;
    t.EigenerAnschnittsWinkelEnde = EigenerAnschnittsWinkelEnde;
    if (Art == Teilart::Mauer) {
        // A wall's generator call carries the height at the start face in the slope argument.
        t.HoeheRechts = SchraegeDerOberenFlaeche;
        t.SchraegeDerOberenFlaeche = 0;
    }
    // The returned ID is whatever JetztDarstellen leaves in the part, and the part stays in the
    // list either way.
    t.JetztDarstellen(konstruktor, Player);
    return t.ID;
}

void ColEinzelteil::ErzeugeFussboden(O2CPlayer& preview, const ColPunkt& punkte2)
{
    const Zeiger teil = Add();
    // The part is already in the list before the floor is built, and its kind is set only
    // afterwards.
    teil->ID = Funktionen::FussbodenDynamisch(preview, punkte2);
    teil->Art = Teilart::Fussboden;
}

std::int32_t ColEinzelteil::ErzeugeGlas(const std::string& TexturDatei, const std::string& TexturPfad,
                                        double Transparenz, O2cAreaConstructor& konstruktor, O2CPlayer& Player,
                                        const std::string& Art, const ColPunkt& punkte2)
{
    const Zeiger teil = Add();
    teil->TexturDatei = TexturDatei;
    teil->TexturPfad = TexturPfad;
    teil->Transparenz = float(Transparenz);
    teil->Art = Art;
    // The pane keeps its own id in the part; the caller always gets 0.
    teil->Jetzt_Glas_Darstellen(konstruktor, Player, punkte2);
    return 0;
}

std::string ColEinzelteil::rinnenTextur()
{
    return SzenenDienste::TexturDatei(Szene().WintergartenWerte().Material_Rinne, TALVDeklarationen::AnzahlTexturen);
}

ColPunkt ColEinzelteil::FallrohrQuerschnitt(double durchmesser)
{
    // The step is 360 / 32 rounded to whole degrees, so the circle runs on to 363 degrees; the
    // exports rely on exactly these points.
    constexpr int Schritt = 11;
    const double r = durchmesser / 2;
    ColPunkt kreis;
    // k runs from 0 to 33, so the angles go 0, 11, …, 352, 363 degrees.
    for (int k = 0; k < 34; ++k) {
        const double a = Rechengenauigkeit::Bogenmass(Schritt * k);
        kreis.Add(r * std::cos(a), r * std::sin(a), 0);
    }
    return kreis;
}

void ColEinzelteil::freiesProfil(O2CPlayer& preview, const ColPunkt& querschnitt, ColPunkt& pfad, bool deckel,
                                 bool verschieben, const char* meldung, const std::string& art)
{
    const Zeiger teil = Add();
    // The one deckel flag decides both end caps. The gutter gets caps and the downpipe gets none.
    teil->ID = O2cGenFuncs::ErzeugeProfilEntlangPfad(SzenenDienste::Konstruktor(), querschnitt, pfad, rinnenTextur(),
                                                    1.0, 1.0, deckel, deckel, false, false, false, false);
    // An ID below 1 means the library built nothing. The part still stays in the list with that
    // ID.
    if (teil->ID >= 1) {
        O2CPlayer& ansicht = hauptansicht(preview);
        ansicht.CurrentObject(teil->ID);
        // Only the gutter is lowered, by the conservatory's gutter offset along negative Z.
        if (verschieben)
            ansicht.ObjectTranslate(0, 0, -float(Szene().WintergartenWerte().RinnenVerschiebungNachUnten));
        ansicht.ObjectShow(true);
    } else {
        const std::string fehler = Funktionen::Uebersetze("Fehler");
        // The note reads as the translated word for "Fehler" followed by the caller's text, for
        // example " in RegenrinneFrei".
        SzenenDienste::HinweisMelden(fehler + meldung, fehler);
    }
    // The kind is set on success and on failure alike, so a failed profile can still be found by
    // kind.
    teil->Art = art;
}

void ColEinzelteil::ErzeugeRegenrinneFrei(O2CPlayer& preview, ColPunkt& punkte2)
{
    freiesProfil(preview, Szene().WintergartenWerte().Rinnenquerschnitt, punkte2, true, true, " in RegenrinneFrei",
                 Teilart::Regenrinne);
}

void ColEinzelteil::ErzeugeFallrohrFrei(O2CPlayer& preview, ColPunkt& punkte2)
{
    freiesProfil(preview, FallrohrQuerschnitt(Szene().WintergartenWerte().FallrohrDurchmesser), punkte2, false,
                 false, " in FallrohrFrei", Teilart::Fallrohr);
}

void ColEinzelteil::ErzeugeDurchObjekt(const std::string& Filename, const std::string& Art, double& x, double& y,
                                       double& z, double& wx, double& wy, double& wz, double& wx2, double& wy2,
                                       double& wz2, double& ScaleX, double& ScaleY, double& ScaleZ)
{
    const Zeiger teil = Add();
    O2CPlayer* ansicht = Szene().Preview1;
    // Without a main view no library call happens, and the part gets −1 directly.
    teil->ID = ansicht ? O2CLIB::ObjektEinfuegen(*ansicht, TALVDeklarationen::AppPfad + "Objekte/" + Filename, x, y,
                                                 z, wx, wy, wz, wx2, wy2, wz2, ScaleX, ScaleY, ScaleZ)
                       : -1;
    teil->Art = Art;
    // Also a failed load (-1) becomes the current object: the caller's following player calls
    // (the flap's move and texture exchange) then act on nothing instead of on the part built
    // before.
    if (ansicht) ansicht->CurrentObject(teil->ID);
}

// ---- whole-list operations ---------------------------------------------------------------------

void ColEinzelteil::AlleLoeschen(O2CPlayer& preview)
{
    // Counting down means erasing a part never shifts the positions still to visit. Each part's
    // object is hidden before its record goes.
    for (std::int32_t i = Count(); i >= 1; --i) {
        teile_[std::size_t(i - 1)]->DarstellungLoeschen(preview);
        entferne(std::size_t(i - 1));
    }
}

void ColEinzelteil::RemoveById(std::int32_t ID)
{
    // All parts with that ID go, not just the first; counting down keeps the remaining positions
    // valid.
    for (std::int32_t i = Count(); i >= 1; --i)
        if (teile_[std::size_t(i - 1)]->ID == ID) entferne(std::size_t(i - 1));
}

bool ColEinzelteil::AddVielleicht(const Zeiger& Teil)
{
    if (istPfostenOderSparren(Teil->Art)) {
        for (const Zeiger& vorhanden : teile_) {
            if (!gleicheAchse(*vorhanden, *Teil)) continue;
            // The incoming part is not appended, but an edge rafter upgrades the part already
            // listed. A plain rafter arriving later never downgrades an edge rafter.
            if (Teil->Art == Teilart::Randsparren) vorhanden->Art = Teilart::Randsparren;
            return false;
        }
    }
    AddTeil(Teil);
    return true;
}

bool ColEinzelteil::AddKumulativ(const Zeiger& Teil, bool OhneAbdeckungen)
{
    const std::string& art = Teil->Art;
    // compare on a prefix of the length of "Lueftungsklappe" is unequal for any shorter kind.
    // "GlasLueftungsklappe…" does not start with that prefix and is still counted.
    if (art.compare(0, Teilart::LueftungsklappePraefix.size(), Teilart::LueftungsklappePraefix) == 0) return false;
    // Cover strips are recognised by the "Abdeckung" ending, such as "SparrenAbdeckung".
    if (OhneAbdeckungen && (endetMit(art, Teilart::AbdeckungEndung) || art == Teilart::Fussboden)) return false;
    const float laenge = Teil->GetLaenge();
    for (const Zeiger& vorhanden : teile_) {
        const float unterschied = vorhanden->GetLaenge() - laenge;
        // Only the first matching part is counted. For example, a rafter of 2.995 m against one of
        // 3.0 m differs by 0.005 and raises the existing part's Anzahl instead of being added.
        if (vorhanden->Art == art && std::fabs(unterschied) < 0.01f) {
            ++vorhanden->Anzahl;
            return false;
        }
    }
    AddTeil(Teil);
    return true;
}

void ColEinzelteil::Sortiere()
{
    if (Count() < 2) return;
    // Character codes, no locale: std::string compares its bytes as unsigned values.
    std::vector<std::size_t> reihenfolge(teile_.size());
    for (std::size_t i = 0; i < reihenfolge.size(); ++i) reihenfolge[i] = i;
    // The stable sort keeps parts of one kind in their old order. Byte order puts "Fallrohr"
    // before "Fussboden" and any uppercase kind before a lowercase one.
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                     [this](std::size_t a, std::size_t b) { return teile_[a]->Art < teile_[b]->Art; });
    std::vector<Zeiger> teile;
    std::vector<std::string> schluessel;
    for (std::size_t i : reihenfolge) {
        teile.push_back(teile_[i]);
        schluessel.push_back(schluessel_[i]);
    }
    // Only the order changes, so Stand keeps its value.
    teile_ = std::move(teile);
    schluessel_ = std::move(schluessel);
}
