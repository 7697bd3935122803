/*
 * Drives the field division dialog against the position's row in G_Feldaufteilungen. Oeffnen
 * rebuilds the window through Aufbauen and shows the dialog. Zurueck and Weiter cycle
 * AktuellesFeld, and ZeigeMarkierung redraws the outlines and fills that field's frame from the
 * row. Uebernehmen checks the frame's text against the range TeilBereich allows, writes percent
 * and metres into the row and rebuilds; a failed build writes the old values back.
 * AlsStandardSpeichern builds a type picture, saves it under a fresh number, then copies the
 * division row into the master database and points the type at it. Every database step reads
 * positionsId_, set by Oeffnen or Aktivieren.
 */
#include "offers/Feldaufteilungsbearbeitung.h"

#include "core/Angebotstabellen.h"
#include "core/Datenbankzahl.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Nummernzaehler.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "core/Zahlen.h"
#include "geometry/MathModule.h"
#include "model/CWintergarten.h"
#include "model/DialogKamera.h"
#include "model/Eingabefeld.h"
#include "model/ModellUmgebung.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/Tabellenmeldung.h"
#include "platform/common/FlaggeSolange.h"
#include "platform/common/TalvError.h"
#include "platform/db/Connection.h"
#include "windows/Bildflaeche.h"
#include "windows/CFeld.h"
#include "windows/CFenster.h"

#include <cmath>
#include <filesystem>
#include <optional>

namespace T = TALVDeklarationen;
using FeDiFunktionen::Teilungsachse;
using platform::db::Value;

void FeldaufteilungsOberflaeche::Nachricht(const std::string& text) { Meldung::Zeigen(text); }

void FeldaufteilungsOberflaeche::TypenlisteFuellen()
{
    // Fills the catalogue's types first and only then displays it, so the display shows the new
    // list.
    auto& p = Positionsbearbeitung::Aktuell();
    p.Katalog.TypenFuellen();
    p.Oberflaeche().KatalogAnzeigen();
}

namespace {

std::string ue(const char* text) { return Funktionen::Uebersetze(text); }

// "TeilungBreiteFeld12Proz" and its siblings.
std::string spalte(Teilungsachse achse, const std::string& ort, const char* was)
{
    // Example: Breite, ort "12", was "Proz" gives "TeilungBreiteFeld12Proz".
    return std::string(achse == Teilungsachse::Breite ? "TeilungBreiteFeld" : "TeilungHoeheFeld") + ort + was;
}

// The position's division row in the order database; none when it is gone.
struct Teilungszeile {
    std::shared_ptr<platform::db::Connection> con;
    std::optional<platform::db::Recordset> rs;

    // The row is looked up by the position's name. rs stays empty when no row matches, so hat is
    // false, wert an empty Value and zahl 0.
    explicit Teilungszeile(std::int32_t positionsId) : con(FeDiFunktionen::Verbindung(T::PfadAuftragsdaten))
    {
        auto q = con->query("SELECT * FROM G_Feldaufteilungen WHERE Bezeichnung = ?",
                            {Value(Angebotstabellen::Positionsname(positionsId))});
        if (!q.eof()) rs.emplace(std::move(q));
    }
    bool hat(const std::string& name) const { return rs && rs->hasField(name); }
    Value wert(const std::string& name) const { return hat(name) ? rs->value(name) : Value(); }
    // A missing column and a text that is no number both read 0, so callers check hat first where
    // the difference matters.
    double zahl(const std::string& name) const { return Datenbankzahl::Zahl(wert(name)).value_or(0); }
};

// A stored size as the box shows it: every digit it has, nothing for no value.
std::string alsText(const Value& v, double faktor)
{
    const auto d = Datenbankzahl::Zahl(v);
    // faktor turns the stored metres into the millimetres the box shows: a stored 1.2 with faktor
    // 1000 gives "1200".
    return d ? Zahlen::ZahlAlsText(*d * faktor) : std::string();
}

// A box's text as a number, read as a user's typing is read everywhere ("1.200" is 1200 with a
// decimal comma): an empty box reads 0; no number, or an ambiguous one, gives none.
std::optional<double> boxZahl(const std::string& text)
{
    try {
        // A TalvError from the parser and an infinite or NaN result both become none.
        const double d = Stringoperationen::EingabeZuZahl(text);
        if (std::isfinite(d)) return d;
    } catch (const TalvError&) {
    }
    return std::nullopt;
}

} // namespace

Feldaufteilungsbearbeitung::Feldaufteilungsbearbeitung()
    : Aufbauen([](std::int32_t id) { FeDiFunktionen::FensterAufbauen(id); }),
      oberflaeche_(std::make_shared<FeldaufteilungsOberflaeche>())
{
}

void Feldaufteilungsbearbeitung::OberflaecheSetzen(std::shared_ptr<FeldaufteilungsOberflaeche> o)
{
    // A null surface is replaced by the default, so oberflaeche_ is never null.
    oberflaeche_ = o ? std::move(o) : std::make_shared<FeldaufteilungsOberflaeche>();
}

bool Feldaufteilungsbearbeitung::neuAufbauen(std::string* grund)
{
    // The flag is cleared before the build, so a build that neither sets it nor throws counts as a
    // failure. It is cleared again after a throw, in case the builder set it before throwing.
    T::FensterAufgebaut = false;
    try {
        Aufbauen(positionsId_);
    } catch (const TalvError& e) {
        // With grund given, no message is shown; the caller joins the reason into its own.
        if (grund) *grund = e.description;
        else oberflaeche_->Nachricht(e.description);
        T::FensterAufgebaut = false;
    }
    return T::FensterAufgebaut;
}

bool Feldaufteilungsbearbeitung::Oeffnen(std::int32_t idPosition, const std::function<void()>& zeigen)
{
    // No conservatory, no segment or position 0 gives false without a message.
    if (!T::Wintergarten || T::Wintergarten->Segmente.Count() == 0 || idPosition == 0) return false;
    const CFenster& f = AktuellesFenster();
    for (int i = 1; i <= f.Felder.Count(); ++i) {
        const auto& poly = f.Felder.Item(i)->Poly;
        // The area is compared as a float, so an area too small for float precision counts as
        // none.
        if (!poly || static_cast<float>(MathModule::PolygonFlaecheXY(*poly)) == 0.0f) {
            oberflaeche_->Nachricht(ue("Das Feld ist zu klein, um das Unterbauelement korrekt darzustellen."));
            return false;
        }
    }
    // Vorschau2DZeichnen and the dialog camera are held across both the rebuild and the modal
    // zeigen.
    const platform::FlaggeSolange vorschau(T::Vorschau2DZeichnen);
    const DialogKamera kamera(T::Wintergarten.get());
    // Set before neuAufbauen, which builds this position.
    positionsId_ = idPosition;
    if (!neuAufbauen()) return false;
    zeigen();
    return true;
}

void Feldaufteilungsbearbeitung::Aktivieren(std::int32_t idPosition)
{
    positionsId_ = idPosition;
    AktuellesFeld = 1;
    Breite.sichtbar = Hoehe.sichtbar = false;
}

void Feldaufteilungsbearbeitung::Zurueck()
{
    VorherigesFeld = AktuellesFeld;
    // Wraps round: with 3 fields, going back from field 1 gives 3. With no fields it becomes 0,
    // and ZeigeMarkierung returns at its range check.
    if (--AktuellesFeld < 1) AktuellesFeld = AktuellesFenster().Felder.Count();
    ZeigeMarkierung();
}

void Feldaufteilungsbearbeitung::Weiter()
{
    VorherigesFeld = AktuellesFeld;
    // Going on from the last field gives field 1.
    if (++AktuellesFeld > AktuellesFenster().Felder.Count()) AktuellesFeld = 1;
    ZeigeMarkierung();
}

void Feldaufteilungsbearbeitung::umrissZeichnen(std::int32_t feld, std::uint32_t farbe) const
{
    Bildflaeche* b = FeDiFunktionen::Vorschaubilder().Feldaufteilung;
    const ColFeld& felder = AktuellesFenster().Felder;
    // Without the preview surface, or for a field out of range, nothing is drawn.
    if (!b || feld < 1 || feld > felder.Count()) return;
    const auto& poly = felder.Item(feld)->Poly;
    if (!poly || poly->Count() == 0) return;
    b->ForeColor = farbe;
    for (int i = 1; i <= poly->Count(); ++i) {
        const auto a = poly->Item(i);
        // The last vertex joins the first, closing the outline.
        const auto e = poly->Item(i == poly->Count() ? 1 : i + 1);
        b->Line(static_cast<float>(a->X), static_cast<float>(a->Y), static_cast<float>(e->X),
                static_cast<float>(e->Y));
    }
    // The colour goes back to black for whatever draws next.
    b->ForeColor = Bildflaeche::Schwarz;
}

void Feldaufteilungsbearbeitung::ZeigeMarkierung()
{
    const ColFeld& felder = AktuellesFenster().Felder;
    // Both frames are hidden first, so at most the current field's one shows.
    Breite.sichtbar = Hoehe.sichtbar = false;
    if (AktuellesFeld < 1 || AktuellesFeld > felder.Count()) return;
    const std::string ort = felder.Item(AktuellesFeld)->Ort;
    // The root field has an empty Ort and shows "0".
    Label2 = ort.empty() ? "0" : ort;
    // The previous outline turns black before the current one turns red, so a field that is both
    // ends up red.
    umrissZeichnen(VorherigesFeld, Bildflaeche::Schwarz);
    umrissZeichnen(AktuellesFeld, Bildflaeche::Rot);
    // The root and an undivided window's only field are parts of no division.
    if (ort.empty()) return;
    // The parent's place is Ort without its last character ("12" gives "1"), and the parent's
    // division axis decides which frame this field uses.
    const Teilungsachse achse = FeDiFunktionen::TeilungsachseVon(ort.substr(0, ort.size() - 1));
    // A width division with AnzTeilungBreite 1 has only this one part, so there is nothing to
    // size.
    if (achse == Teilungsachse::Breite && ort == "1" && Teilungszeile(positionsId_).zahl("AnzTeilungBreite") == 1)
        return;
    rahmenFuellen(ort, achse);
}

void Feldaufteilungsbearbeitung::rahmenFuellen(const std::string& ort, Teilungsachse achse)
{
    // The row is read anew each time, so the frame shows what is stored now.
    const Teilungszeile z(positionsId_);
    const std::string proz = spalte(achse, ort, "Proz"), abs = spalte(achse, ort, "Abs");
    if (!z.hat(proz) || !z.hat(abs)) {
        oberflaeche_->Nachricht(ue("Die Feldaufteilung der Position enthält keine Maße für das Feld") + " " + ort +
                                ".");
        return;
    }
    Rahmen& r = rahmen(achse);
    r.sichtbar = true;
    // The frame can only be edited when the field's "variabel" column is exactly 1.
    r.aktiviert = z.zahl(spalte(achse, ort, "variabel")) == 1;
    r.prozent = alsText(z.wert(proz), 1);
    r.mm = alsText(z.wert(abs), 1000);
    const double p = z.zahl(proz), m = z.zahl(abs);
    // Percent over 0 gives Relativ, millimetres over 0 override it with Absolut, and both 0 give
    // Restwert. Example: 40 and 0 give Relativ. A negative value leaves art as it was.
    if (p > 0) r.art = Art::Relativ;
    if (m > 0) r.art = Art::Absolut;
    if (p == 0 && m == 0) r.art = Art::Restwert;
}

bool Feldaufteilungsbearbeitung::Uebernehmen(Teilungsachse achse)
{
    Rahmen& r = rahmen(achse);
    const ColFeld& felder = AktuellesFenster().Felder;
    // An invalid field, or a hidden or disabled frame, is refused without a message.
    if (AktuellesFeld < 1 || AktuellesFeld > felder.Count() || !r.sichtbar || !r.aktiviert) return false;
    const std::string ort = felder.Item(AktuellesFeld)->Ort;

    // The boxes take exactly the sizes the window is built with, in whole units within them, and
    // a refusal names that range and what the other parts keep of the field.
    FeDiFunktionen::Teilbereich raum;
    try {
        raum = FeDiFunktionen::TeilBereich(
            AktuellesFenster(),
            FeDiFunktionen::Feldaufteilungszeile::Lesen(T::PfadAuftragsdaten, Angebotstabellen::Positionsname(positionsId_)),
            ort);
    } catch (const TalvError& e) {
        oberflaeche_->Nachricht(e.description);
        return false;
    }
    // Written as a negation so that NaN is refused as well.
    if (!(raum.ausdehnung > 0)) return false;
    const bool breite = achse == Teilungsachse::Breite;
    const std::string achsenname = breite ? "Breite" : "Höhe";
    const Eingabefeld relativ{achsenname + " relativ", raum.prozentUnten, raum.prozentOben, " %"};
    const Eingabefeld absolut{achsenname + " absolut", raum.mmUnten, raum.mmOben, " mm"};
    const auto ablehnen = [&](const Eingabefeld& box) {
        // A lower bound above the upper (or NaN) means the other parts leave no room at all.
        if (!(box.unten <= box.oben)) {
            oberflaeche_->Nachricht(ue(box.name.c_str()) + ": " +
                                    ue("Die anderen Teile lassen diesem Teil keinen Platz. Bitte zuerst die anderen "
                                       "Teile kleiner angeben."));
            return;
        }
        const std::string eltern = ort.substr(0, ort.size() - 1);
        // Example: a 1000 mm parent with mmOben 700 tells the user the other parts need at least
        // 300 mm.
        const std::int32_t feld = Zahlen::Millimeter(raum.ausdehnung);
        oberflaeche_->Nachricht(box.Meldung() + " " +
                                (eltern.empty() ? ue("Das Element") : ue("Das Feld") + " „" + eltern + "“") + " " +
                                ue("ist") + " " + std::to_string(feld) + " mm " + ue(breite ? "breit" : "hoch") + "; " +
                                ue("die anderen Teile brauchen davon mindestens") + " " +
                                std::to_string(feld - static_cast<std::int32_t>(raum.mmOben)) + " mm.");
    };
    // Only the box of the chosen kind is checked against the range; Restwert checks neither.
    if (r.art == Art::Relativ) {
        const auto p = boxZahl(r.prozent);
        if (!p || !relativ.Erlaubt(*p)) {
            ablehnen(relativ);
            return false;
        }
    }
    if (r.art == Art::Absolut) {
        const auto m = boxZahl(r.mm);
        if (!m || !absolut.Erlaubt(*m)) {
            ablehnen(absolut);
            return false;
        }
    }
    // The box not chosen is cleared and an empty box reads 0. Example: Relativ with "40" stores 40
    // % and 0 m; Restwert stores 0 and 0.
    if (r.art == Art::Relativ || r.art == Art::Restwert) r.mm.clear();
    if (r.art == Art::Absolut || r.art == Art::Restwert) r.prozent.clear();
    const auto p = boxZahl(r.prozent), m = boxZahl(r.mm);
    // Reached with non-numbers only when art is Keine, since neither box was cleared or checked.
    if (!p || !m) {
        oberflaeche_->Nachricht(ue("Bitte nur Zahlen eingeben"));
        return false;
    }

    // Read again for writing; a row that has since gone fails the column check below.
    Teilungszeile z(positionsId_);
    const std::string proz = spalte(achse, ort, "Proz"), abs = spalte(achse, ort, "Abs");
    if (!z.hat(proz) || !z.hat(abs)) {
        oberflaeche_->Nachricht(ue("Die Feldaufteilung der Position enthält keine Maße für das Feld") + " " + ort +
                                ".");
        return false;
    }
    // The stored values are kept so a failed build can restore them exactly.
    const Value altProz = z.wert(proz), altAbs = z.wert(abs);
    const auto schreiben = [&](const Value& wp, const Value& wa) {
        // The column names come from spalte, never from the user's text; the values are bound
        // parameters.
        z.con->execute("UPDATE G_Feldaufteilungen SET " + proz + " = ?, " + abs + " = ? WHERE Bezeichnung = ?",
                       {wp, wa, Value(Angebotstabellen::Positionsname(positionsId_))});
    };
    try {
        // Millimetres are stored as metres: 1200 becomes 1.2, matching the factor 1000 in alsText.
        schreiben(Value(*p), Value(*m / 1000));
    } catch (const TalvError& e) {
        oberflaeche_->Nachricht(e.description);
        return false;
    }
    // A size the window cannot be built with is taken back, whichever frame it came from.
    // One message says why and that the old size is back.
    std::string grund;
    // grund collects the builder's reason, so the user gets one message rather than two.
    if (!neuAufbauen(&grund)) {
        oberflaeche_->Nachricht((grund.empty() ? "" : grund + " ") +
                                ue("Die vorherigen Einstellungen werden wiederhergestellt."));
        // The frame texts go back to the old values along with the row.
        r.prozent = alsText(altProz, 1);
        r.mm = alsText(altAbs, 1000);
        try {
            schreiben(altProz, altAbs);
        } catch (const TalvError& e) {
            oberflaeche_->Nachricht(e.description);
        }
        // The result is not checked; the window is rebuilt with the restored sizes either way.
        neuAufbauen();
        ZeigeMarkierung();
        return false;
    }
    // The model is marked changed only after a successful build.
    ModellUmgebung::Aktuell().Geaendert();
    ZeigeMarkierung();
    return true;
}

void Feldaufteilungsbearbeitung::OK()
{
    // Drawn black before the reset, so no red outline remains.
    umrissZeichnen(AktuellesFeld, Bildflaeche::Schwarz);
    Label2.clear();
    AktuellesFeld = VorherigesFeld = 1;
    Breite.sichtbar = Hoehe.sichtbar = false;
}

bool Feldaufteilungsbearbeitung::AlsStandardSpeichern()
{
    const std::string positionen = Angebotstabellen::Positionen();
    const std::string schluessel = std::to_string(positionsId_);
    // The type table and the type's ID come from the position's row in the order database, keyed
    // by position ID.
    const std::string typtabelle =
        FeDiFunktionen::GetDBWert(T::PfadAuftragsdaten, positionen, "ID", schluessel, "Tabellenname").toText();
    const auto typId = Datenbankzahl::Zahl(
        FeDiFunktionen::GetDBWert(T::PfadAuftragsdaten, positionen, "ID", schluessel, "IDinTabelle"));
    const std::string stamm = AktuellesFenster().Stammdatenbankname;
    if (typtabelle.empty() || !typId || stamm.empty()) {
        oberflaeche_->Nachricht(ue("Die Position nennt keinen Fenstertyp."));
        return false;
    }
    const Teilungszeile z(positionsId_);
    auto unterbau = FeDiFunktionen::Verbindung(stamm);
    // Gives none when the master database has no such table.
    const auto tabelle = unterbau->tableName(typtabelle);
    if (!tabelle || !unterbau->hasTable("G_Feldaufteilungen")) {
        // Names the type table when it is missing, otherwise the division table.
        Tabellenmeldung::TabelleFehlt(tabelle ? "G_Feldaufteilungen" : typtabelle, stamm);
        return false;
    }
    if (!z.rs || !Tabellenmeldung::SpaltenPassen(*z.con, "G_Feldaufteilungen", *unterbau, "G_Feldaufteilungen"))
        return false;
    const Value typ(static_cast<std::int32_t>(*typId));
    // The type ID must still exist in the master type table.
    if (unterbau->queryValue("SELECT COUNT(*) FROM " + *tabelle + " WHERE ID = ?", {typ}).toDouble() == 0) {
        oberflaeche_->Nachricht(ue("Der Fenstertyp der Position ist nicht mehr im Katalog."));
        return false;
    }

    // The type picture first: nothing is stored for the type when it cannot be saved.
    {
        // For this block only, the preview is off and the type picture is drawn.
        const platform::FlaggeSolange vorschau(T::Vorschau2DZeichnen, false);
        const platform::FlaggeSolange typbild(T::TypbildZeichnen, true);
        if (!neuAufbauen()) return false;
    }
    std::string bild;
    try {
        // A number is never handed out twice, so a picture of another type is never overwritten.
        const auto bildpfad = [](std::int32_t n) { return T::PicPfad + "AutoPic" + std::to_string(n) + ".bmp"; };
        // The first number with no picture file is taken, and the save runs with it; a failed save
        // throws and ends the command.
        Nummernzaehler::ErsteFreieNummer(
            Nummernzaehler::DynHolzCounter(), [&](std::int32_t n) { return !std::filesystem::exists(bildpfad(n)); },
            [&](std::int32_t n) {
                bild = bildpfad(n);
                if (!oberflaeche_->AnsichtSpeichern(bild))
                    throw TalvError(75, ue("Das Typbild kann nicht gespeichert werden:") + " " + bild);
            });
    } catch (const TalvError& e) {
        oberflaeche_->Nachricht(e.description);
        // Rebuilds in the normal view before returning.
        neuAufbauen();
        return false;
    }
    // Rebuilt again outside the flag block, so the window is drawn normally.
    neuAufbauen();
    const CFenster& f = AktuellesFenster();
    try {
        unterbau->writing([&] {
            const auto spalten = unterbau->columnNames("G_Feldaufteilungen");
            std::string namen, fragen;
            std::vector<Value> werte;
            // Fields are copied by position from column 1 on, up to the shorter column count;
            // column 0 is not copied, and the new row's ID comes from lastInsertId.
            for (int i = 1; i < z.rs->fieldCount() && i < static_cast<int>(spalten.size()); ++i) {
                namen += (namen.empty() ? "" : ", ") + spalten[static_cast<std::size_t>(i)];
                fragen += fragen.empty() ? "?" : ", ?";
                werte.push_back(z.rs->value(i));
            }
            unterbau->execute("INSERT INTO G_Feldaufteilungen (" + namen + ") VALUES (" + fragen + ")", werte);
            const Value neu(static_cast<std::int32_t>(unterbau->lastInsertId()));
            // The type points at the new row and stores the picture's file name only, with the
            // opening size in millimetres (metres times 1000).
            unterbau->execute("UPDATE " + *tabelle +
                                  " SET FeldaufteilungID = ?, Bitmap = ?, InitBreite = ?, InitHoehe = ? WHERE ID = ?",
                              {neu, Value(Stringoperationen::DateinameAusPfad(bild)), Value(f.Lochbreite * 1000),
                               Value(f.Lochhoehe * 1000), typ});
        });
    } catch (const TalvError& e) {
        oberflaeche_->Nachricht(e.description);
        return false;
    }
    // The type list is refilled only after both statements succeed.
    oberflaeche_->TypenlisteFuellen();
    return true;
}
