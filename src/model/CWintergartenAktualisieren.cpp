// The rebuild cycle of the whole conservatory and of one segment, and the stored cameras.
#include "model/CWintergarten.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Inilesen.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "core/frmmain.h"
#include "model/CFassade.h"
#include "model/ModellUmgebung.h"
#include "model/Modellgrenzen.h"
#include "model/SegmentModelle.h"
#include "model/SegmentParameter.h"
#include "platform/player/O2CPlayer.h"
#include "scene/FunktionenBemassung.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"

namespace {

// The full rebuild goes on after a failing step: what can be shown is shown. False when it failed.
template <class F>
bool schritt(F&& f)
{
    try {
        f();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::int32_t fortschrittSchritt(std::int32_t anzahl)
{
    if (anzahl < 1) return 98;
    return Zahlen::CLng(99.0 / anzahl - 1);
}

// The point index a balcony outline point keeps in Tag2; anything else is a broken reference.
double punktIndex(const std::any& tag)
{
    if (const auto* d = std::any_cast<double>(&tag)) return *d;
    if (const auto* i = std::any_cast<std::int32_t>(&tag)) return *i;
    if (const auto* f = std::any_cast<float>(&tag)) return *f;
    throw TalvError(TalvErrorNr::Allgemein, "Balkonpunkt ohne Punktnummer", "BalkonAbmessungenAktualisieren");
}

void bemassungEntfernen() { Funktionen::BemassungAktualisieren(false, false, false, false, false); }

void bemassungZeichnen(const WintergartenSzenenwerte& w)
{
    Funktionen::BemassungAktualisieren(true, w.MasseVonVorne != 0, w.MasseVonOben != 0, w.MasseVonLinks != 0,
                                       w.MasseVonRechts != 0);
}

// The parts leave the view for good: a part list rebuilt again and again would otherwise leave
// its hidden objects in the player until the next full rebuild empties the scene.
void teileEntfernen(ColEinzelteil& teile, O2CPlayer& player)
{
    for (const auto& teil : teile)
        if (teil->ID > 0) {
            player.CurrentObject(teil->ID);
            player.ObjectDelete();
        }
    teile.AlleLoeschen(player);
}

void szeneLeeren()
{
    auto* player = Szene().Preview1;
    if (!player) return;
    if (player->LoadScene(TALVDeklarationen::ObjektPfad + "dummy.aco")) player->ObjectShow(false);
    else player->ClearScene(); // without the empty scene file the view is emptied all the same
}

// The facade layouts choose the element and the grid row of every window they redraw; the
// user's marked element and row are put back once the layouts are done.
class MarkierungHalten {
public:
    MarkierungHalten()
        : umgebung_(ModellUmgebung::Aktuell()), element_(umgebung_.MarkiertesFassadenelement),
          zeile_(umgebung_.PositionenZeile())
    {
    }
    ~MarkierungHalten()
    {
        umgebung_.MarkiertesFassadenelement = element_;
        if (zeile_ > 0 && zeile_ < umgebung_.PositionenZeilen()) umgebung_.PositionenZeileSetzen(zeile_);
    }
    MarkierungHalten(const MarkierungHalten&) = delete;
    MarkierungHalten& operator=(const MarkierungHalten&) = delete;

private:
    ModellUmgebung& umgebung_;
    std::weak_ptr<CFassadenelement> element_;
    std::int32_t zeile_;
};

// The anchor on its own side at its stored origin, then the chain outwards: leftwards with
// "links", rightwards with "rechts". The walks end after as many steps as there are segments, so
// broken links never loop. Returns how many segments were built.
std::int32_t ketteKonstruieren(CWintergarten& w)
{
    auto& umgebung = ModellUmgebung::Aktuell();
    const std::int32_t anzahl = w.Segmente.Count();
    std::int32_t versucht = 0;
    // Each segment is a step of the progress, after which the window may answer.
    const auto bauen = [&](CSegment& s, const std::string& richtung) {
        const std::int32_t ok = schritt([&] { s.Konstruieren(richtung); });
        umgebung.FortschrittWert(++versucht * 100 / anzahl);
        umgebung.FortschrittAktualisieren();
        return ok;
    };
    const auto anker = w.Segmente.Item(1);
    TALVDeklarationen::ErstesSegmentNeuAufbauen = true;
    std::int32_t gebaut = bauen(*anker, anker->wo);
    TALVDeklarationen::ErstesSegmentNeuAufbauen = false;
    for (const auto* richtung : {&SegmentModelle::Links, &SegmentModelle::Rechts}) {
        const bool links = *richtung == SegmentModelle::Links;
        auto aktuell = anker;
        for (std::int32_t n = 0; n < anzahl && !umgebung.FortschrittAbgebrochen(); ++n) {
            aktuell = (links ? aktuell->Linksdaneben : aktuell->Rechtsdaneben).lock();
            if (!aktuell) break;
            gebaut += bauen(*aktuell, *richtung);
        }
    }
    return gebaut;
}

void markierungZeigen(CWintergarten& w)
{
    auto& umgebung = ModellUmgebung::Aktuell();
    if (umgebung.SegmenteTabAktiv()) {
        w.MarkiereSegment(w.MarkiertesSegment.lock());
        umgebung.ID_Dachfeldmarkierung = 0;
    } else if (const auto element = umgebung.MarkiertesFassadenelement.lock()) {
        umgebung.ID_MarkiertesFassadenelement = element->MarkierungDarstellen();
    }
}

// A segment holding a value its panel would refuse is not built: the construction's message
// names member and value, and nothing of the conservatory changes.
bool werteGueltig(const CWintergarten& w, const CSegment& s)
{
    const std::string fehler = SegmentParameter::Wertefehler(s);
    if (fehler.empty()) return true;
    const std::int32_t nr = w.Segmente.PositionVon(&s);
    ModellUmgebung::Aktuell().Nachricht(Funktionen::Uebersetze("Fehler in TALV-Konstruieren") + "\n" +
                                        Funktionen::Uebersetze("Segment") + " " + std::to_string(nr) + " (\"" +
                                        s.Bezeichnung + "\"): " + fehler);
    return false;
}

} // namespace

void CWintergarten::TexturDateinamenAktualisieren()
{
    // A glass whose material the table does not list is drawn without a texture.
    TexturDateinameGlasDach.clear();
    TexturDateinameGlasUnten.clear();
    const std::pair<const std::string*, std::string*> paare[] = {
        {&Szenenwerte.Material_DachHolz, &TexturDateinameDach},
        {&Szenenwerte.Material_Fassade, &TexturDateinameFassade},
        {&Szenenwerte.Material_Rahmen, &TexturDateinameRahmen},
        {&Szenenwerte.Material_DachHolzAussen, &TexturDateinameDachAussen},
        {&Szenenwerte.Material_FassadeAussen, &TexturDateinameFassadeAussen},
        {&Szenenwerte.Material_RahmenAussen, &TexturDateinameRahmenAussen},
        {&Szenenwerte.GlastexturDach, &TexturDateinameGlasDach},
        {&GlasTexturUnten, &TexturDateinameGlasUnten},
    };
    const auto& tabelle = TALVDeklarationen::WintergartenTexturen;
    const auto anzahl = std::min<std::int32_t>(TALVDeklarationen::AnzahlTexturen, static_cast<std::int32_t>(tabelle.size()) - 1);
    for (std::int32_t i = 1; i <= anzahl; ++i)
        for (const auto& [material, datei] : paare)
            if (*material == tabelle[static_cast<std::size_t>(i)][0]) *datei = tabelle[static_cast<std::size_t>(i)][1] + ".BMP";
}

void CWintergarten::RinnenquerschnittLesen()
{
    auto& querschnitt = Szenenwerte.Rinnenquerschnitt;
    querschnitt = ColPunkt{};
    const auto datei = Stringoperationen::PfadBereinigen(TALVDeklarationen::ProgrammPfad +
                                                          Funktionen::Uebersetze("Profile\\") + "Regenrinne.ini");
    // A count that is no number, or absurdly large, leaves the section empty.
    constexpr std::int32_t hoechstens = 1000;
    const auto n = Zahlen::CLng(Stringoperationen::TextZuZahl(Inilesen::IniLesen(datei, "Allgemein", "AnzPunkte")));
    for (std::int32_t i = 1; i <= std::min(n, hoechstens); ++i) {
        const auto sektion = "Punkt" + std::to_string(i);
        const double x = Stringoperationen::TextZuZahl(Inilesen::IniLesen(datei, sektion, "x"));
        const double y = Stringoperationen::TextZuZahl(Inilesen::IniLesen(datei, sektion, "y"));
        querschnitt.Add(Rinnenbreite / 100 * x, Rinnenhoehe / 100 * y, 0, "");
    }
}

void CWintergarten::SzenenIdsVergessen()
{
    ID_Rinne = 0;
    ID_Markierung = 0;
    for (const auto& platte : Balkone) platte->ID = 0;
    for (const auto& segment : Segmente) {
        segment->ID_Rinne = 0;
        segment->Fassaden.AlleVergessen(); // posts, eaves, windows, walls
    }
    auto& umgebung = ModellUmgebung::Aktuell();
    umgebung.ID_MarkiertesFassadenelement = 0;
    umgebung.ID_BoundingBox = 0;
    umgebung.ID_Dachfeldmarkierung = 0;
    Szene().BemassungsObjekte.clear();
    Szene().AnzahlBemassungsObjekte = 0;
}

void CWintergarten::Aktualisieren()
{
    for (const auto& segment : Segmente)
        if (!werteGueltig(*this, *segment)) return;
    SzenenDienste::NeuerDurchlauf();
    auto& umgebung = ModellUmgebung::Aktuell();
    auto* player = Szene().Preview1;

    schritt(bemassungEntfernen);
    schritt([&] { TexturDateinamenAktualisieren(); });
    schritt([&] { RinnenquerschnittLesen(); });
    if (Segmente.Count() == 0) return;

    schritt([&] { BlickwinkelSpeichern(); });
    for (const auto& segment : Segmente) {
        if (player) schritt([&] { segment->Einzelteile.AlleLoeschen(*player); });
        schritt([&] { segment->Fassaden.AlleLoeschen(); });
    }
    szeneLeeren();
    SzenenIdsVergessen();
    BauPunktLx = BauPunktLy = 0, BauPunktLw = 180;
    BauPunktRx = BauPunktRy = BauPunktRw = 0;
    umgebung.MarkierungVersteckt = false;

    const ModellUmgebung::Fortschrittsabschnitt fortschritt;
    umgebung.FortschrittWert(1);
    umgebung.FortschrittAktualisieren();
    TALVDeklarationen::FortschrittSchritt = fortschrittSchritt(umgebung.PositionenZeilen());
    {
        const MarkierungHalten markierung;
        const std::int32_t gebaut = ketteKonstruieren(*this);
        // Ended work leaves the rest out: whoever let it be ended puts back a whole conservatory.
        if (umgebung.FortschrittAbgebrochen()) return;
        // Once every segment of an old template stands where its stored direction put it, each
        // holds its extra angle: from now on the conservatory is placed by today's rule, so the
        // same points come out again and segments added later keep their extra angle.
        if (gebaut == Segmente.Count() && RichtungenGespeichert()) FileVersion = TALVDeklarationen::ProgrammVersion;
        schritt([&] { FreieFassadenAktualisieren(); });
        schritt([&] { BalkonAbmessungenAktualisieren(); });
    }
    schritt([&] {
        ObjData.Anzeigen(player);
        ObjData.TexturenAktualisieren(player);
    });
    schritt([&] { RinneEinbauen(); });
    umgebung.ID_BoundingBox = 0;
    schritt([&] { markierungZeigen(*this); });
    schritt([&] { bemassungZeichnen(Szenenwerte); });
    schritt([&] { BlickwinkelLaden(); });
    umgebung.SpeichernNichtNachfragen = false;
}

void CWintergarten::FreieFassadenAktualisieren()
{
    auto& umgebung = ModellUmgebung::Aktuell();
    const ModellUmgebung::Fortschrittsabschnitt fortschritt; // within a whole rebuild, part of it
    TALVDeklarationen::FortschrittSchritt = fortschrittSchritt(umgebung.PositionenZeilen());
    const MarkierungHalten markierung;
    for (const auto& segment : Segmente)
        for (const auto& fassade : segment->Fassaden)
            if (!fassade->Knoten.empty() && !umgebung.FortschrittAbgebrochen()) {
                schritt([&] { segment->FreieFassadeAbmessungenAktualisieren(*fassade); });
                umgebung.FortschrittAktualisieren();
            }
}

void CWintergarten::FreieBauteileAktualisieren()
{
    const std::int32_t n = Segmente.Count();
    for (std::int32_t i = 1; i <= n && i <= Segmente.Count(); ++i) {
        const auto segment = Segmente.Item(i);
        if (segment->Knoten.Count() > 0) segment->Aktualisieren();
    }
}

void CWintergarten::BalkonAbmessungenAktualisieren()
{
    for (const auto& platte : Balkone)
        for (std::int32_t i = 1; i <= platte->Poly.Count(); ++i) {
            CPunkt& p = *platte->Poly.Item(i);
            const auto segment = SegmentHandle::AusTag(p.Tag);
            if (!segment)
                throw TalvError(TalvErrorNr::Allgemein, "Balkonpunkt ohne Segment", "BalkonAbmessungenAktualisieren");
            const double k = punktIndex(p.Tag2);
            p.X = segment->getPunktX(k);
            p.Y = segment->getPunktY(k);
        }
    BalkoneAktualisieren();
}

void CWintergarten::BalkoneAktualisieren()
{
    for (const auto& platte : Balkone) {
        if (platte->ID != 0) platte->Hide();
        platte->Show(Szene().Preview1);
    }
}

bool CSegment::Aktualisieren()
{
    CWintergarten& A = *TALV;
    if (!werteGueltig(A, *this)) return false;
    auto& umgebung = ModellUmgebung::Aktuell();
    auto* player = Szene().Preview1;
    const ModellUmgebung::Fortschrittsabschnitt fortschritt;
    A.BlickwinkelSpeichern();
    bemassungEntfernen();
    if (player) player->SetViewFlags(true, false, false, false);
    umgebung.FortschrittWert(1);
    umgebung.FortschrittAktualisieren();

    bool gebaut = false;
    std::int32_t elemente = 0;
    for (const auto& fassade : Fassaden)
        for (const auto& element : fassade->Fassadenelemente) {
            if (element->MitMauer) element->MauerAusbauen();
            ++elemente;
        }
    TALVDeklarationen::FortschrittSchritt = fortschrittSchritt(elemente);
    if (player) teileEntfernen(Einzelteile, *player);
    Fassaden.AlleLoeschen();

    {
        const MarkierungHalten markierung;
        const bool links = wo == SegmentModelle::Links;
        double* bauPunkt[3] = {links ? &A.BauPunktLx : &A.BauPunktRx, links ? &A.BauPunktLy : &A.BauPunktRy,
                               links ? &A.BauPunktLw : &A.BauPunktRw};
        const double gesichert[3] = {*bauPunkt[0], *bauPunkt[1], *bauPunkt[2]};
        // The segment's own inner connection turned back: it is rebuilt where it stood.
        if (links) *bauPunkt[0] = AnschlussRX, *bauPunkt[1] = AnschlussRY, *bauPunkt[2] = AnschlussRWz + 180 + Zusatzwinkel;
        else if (Bezeichnung.compare(0, 13, "FreiesBauteil") != 0)
            *bauPunkt[0] = AnschlussLX, *bauPunkt[1] = AnschlussLY, *bauPunkt[2] = AnschlussLWz + 180 - Zusatzwinkel;
        gebaut = Konstruieren(links ? SegmentModelle::Links : SegmentModelle::Rechts);
        A.FreieFassadenAktualisieren();
        if (Knoten.Count() == 0) A.FreieBauteileAktualisieren();
        for (int i = 0; i < 3; ++i) *bauPunkt[i] = gesichert[i];
    }
    A.RinneEinbauen();
    A.BalkonAbmessungenAktualisieren();

    if (umgebung.SegmenteTabAktiv()) {
        A.MarkiereSegment(A.MarkiertesSegment.lock());
    } else if (const auto element = umgebung.MarkiertesFassadenelement.lock()) {
        if (umgebung.ID_MarkiertesFassadenelement > 0 && player) {
            player->CurrentObject(umgebung.ID_MarkiertesFassadenelement);
            player->ObjectDelete();
            umgebung.ID_MarkiertesFassadenelement = 0;
        }
        umgebung.ID_MarkiertesFassadenelement = element->MarkierungDarstellen();
    }
    bemassungZeichnen(A.Szenenwerte);
    A.BlickwinkelLaden();
    umgebung.SpeichernNichtNachfragen = false;
    return gebaut;
}

// --- stored cameras ------------------------------------------------------------------------------

namespace {

O2CPlayer& hauptansicht()
{
    if (auto* player = Szene().Preview1) return *player;
    throw TalvError(TalvErrorNr::Allgemein, "Keine 3D-Ansicht", "Blickwinkel");
}

bool programmEndet() { return frmmain::Instanz().beenden; }

} // namespace

void CWintergarten::BlickwinkelSpeichern()
{
    // A view zoomed or stepped out beyond the bounds a template keeps is not taken: the camera
    // kept before stays, so the model can still be saved and opened again.
    WintergartenSzenenwerte neu = Szenenwerte;
    hauptansicht().GetCamera(neu.Px, neu.Py, neu.Pz, neu.EyeX, neu.EyeY, neu.EyeZ, neu.tanw, neu.par);
    if (!Modellgrenzen::Gliedfehler(neu, Modellgrenzen::AnsichtGlieder()).empty()) return;
    Szenenwerte = std::move(neu);
}

void CWintergarten::BlickwinkelLaden()
{
    if (programmEndet()) return;
    const auto& s = Szenenwerte;
    hauptansicht().SetCamera(s.Px, s.Py, s.Pz, s.EyeX, s.EyeY, s.EyeZ, s.tanw, s.par);
}

void CWintergarten::BlickwinkelSpeichern2() { hauptansicht().GetCamera(Px2, Py2, Pz2, EyeX2, EyeY2, EyeZ2, tanw2, par2); }

void CWintergarten::BlickwinkelLaden2()
{
    if (programmEndet()) return;
    hauptansicht().SetCamera(Px2, Py2, Pz2, EyeX2, EyeY2, EyeZ2, tanw2, par2);
}
