// The accessory dialog's catalogue lists without widgets: the category buttons of the current
// position's material class, the chosen category's accessories, the colours of a colour table and
// the glazing-bar patterns drawn as small pictures. Also the window's side of the dialog and the
// accessory list as the rows the window builder draws.
#include "offers/Zubehoerbearbeitung.h"

#include "core/Angebotstabellen.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "offers/FeDiFunktionenZubehoermasse.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/Tabellenmeldung.h"
#include "offers/ZubehoerDatenbanken.h"
#include "platform/common/Programmzustand.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "windows/BildflaecheAufzeichnung.h"
#include "windows/ZubehoerZeilen.h"

#include <chrono>
#include <cmath>
#include <filesystem>

namespace T = TALVDeklarationen;
using platform::db::Value;
using platform::db::quoteName;

void ZubehoerOberflaeche::Nachricht(const std::string& text) { Meldung::Zeigen(text); }

namespace FrmControls {
namespace {
// The pattern pictures' surface: the dialog's own, or a recording one made at first use. A reset
// of the program's state lets go of it, so the next use makes it anew.
std::shared_ptr<Bildflaeche>& picture3()
{
    static std::shared_ptr<Bildflaeche> flaeche = [] {
        Programmzustand::Anmelden([] { flaeche.reset(); });
        return std::shared_ptr<Bildflaeche>{};
    }();
    return flaeche;
}
} // namespace

Bildflaeche& Picture3()
{
    if (!picture3()) Picture3Setzen(std::make_shared<BildflaecheAufzeichnung>(1875, 1875));
    return *picture3();
}

void Picture3Setzen(std::shared_ptr<Bildflaeche> flaeche)
{
    // Light yellow, x from 0 to 100, y from 0 at the bottom to 100 at the top.
    flaeche->BackColor = 0xC0FFFF;
    flaeche->Scale(0, 100, 100, -100);
    picture3() = std::move(flaeche);
}
} // namespace FrmControls

namespace Zubehoerbearbeitung {

namespace {

// The dialog's side (OberflaecheSetzen); a reset returns to the default without a window.
std::shared_ptr<ZubehoerOberflaeche>& oberflaeche()
{
    static std::shared_ptr<ZubehoerOberflaeche> o = [] {
        Programmzustand::Anmelden([] { o = std::make_shared<ZubehoerOberflaeche>(); });
        return std::make_shared<ZubehoerOberflaeche>();
    }();
    return o;
}

// The accessory list as the window builder's rows, while it shows the position being built.
class GitterZeilen : public ZubehoerZeilen {
public:
    int Rows() const override { return liste().Rows(); }
    std::string Id(int r) const override { return liste().Text(r, "ID"); }
    void MasseSchreiben(int r, const std::string& m1, const std::string& m2, const std::string& m3) override
    {
        liste().Schreiben(r, "M1", Value(m1));
        liste().Schreiben(r, "M2", Value(m2));
        liste().Schreiben(r, "M3", Value(m3));
    }
    // Only while the list shows that position's rows: a marking that changed the current
    // position leaves the list on the rows of the one before.
    bool GiltFuer(std::int32_t positionsId) const override
    {
        return AktuellePosition() == positionsId && Positionsbearbeitung::Aktuell().ZubehoerlisteFenster == positionsId;
    }

private:
    static Gitter& liste() { return Positionsbearbeitung::Aktuell().GridZubehoer; }
};

std::string HeuteIso()
{
    const auto tag = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    const std::chrono::year_month_day d{tag};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02u", int(d.year()), unsigned(d.month()), unsigned(d.day()));
    return text;
}

// The picture file of a list entry; a missing one is reported and replaced by "nopic.bmp".
std::string Bilddatei(const std::string& name)
{
    if (name.empty() || !std::filesystem::exists(T::PicPfad + name)) {
        Oberflaeche().Nachricht(Funktionen::Uebersetze("Das Bild '") + name + Funktionen::Uebersetze("' konnte im Pfad '") +
                                T::PicPfad + Funktionen::Uebersetze("' nicht gefunden werden."));
        return T::PicPfad + "nopic.bmp";
    }
    return T::PicPfad + name;
}

// Two fields of a catalogue row found by ID and (when given) maker code, letter case aside.
std::pair<std::string, std::string> Katalogfelder(platform::db::Connection& con, const std::string& tabelle,
                                                  const Value& id, const std::string& hersteller,
                                                  const std::string& feld1, const std::string& feld2)
{
    std::string sql = "SELECT " + quoteName(feld1) + ", " + quoteName(feld2) + " FROM " + quoteName(tabelle) + " WHERE ID = ?";
    std::vector<Value> werte{id};
    if (!hersteller.empty()) sql += " AND Herstellerkennung = ? COLLATE NOCASE", werte.push_back(Value(hersteller));
    auto rs = con.query(sql, werte);
    if (rs.eof()) return {};
    return {rs.value(0).isNull() ? "" : rs.value(0).toText(), rs.value(1).isNull() ? "" : rs.value(1).toText()};
}

// The category captions valid on heute, and the accessory table of category nummer ("" when it
// has none); false (reported) when the material class table cannot be read.
bool KategorienLesen(const std::string& mk, const std::string& db, const std::string& heute, int nummer,
                     Kategorien& k, std::string& tabelle)
{
    auto con = ZubehoerDatenbanken::Unterbau();
    if (mk.empty() || !con || !con->hasTable(mk)) {
        Tabellenmeldung::TabelleFehlt(mk, db);
        return false;
    }
    auto rs = con->query("SELECT Bezeichnung, Tabellenname FROM " + quoteName(mk) +
                             " WHERE DatumVon <= ? AND DatumBis >= ? AND Status <> 1 ORDER BY Posinliste",
                         {Value(heute), Value(heute)});
    // Fifteen buttons: further categories cannot be shown and are left out.
    for (int n = 1; !rs.eof() && n <= 15; rs.moveNext(), ++n) {
        k.namen.push_back(rs.value(0).isNull() ? "" : rs.value(0).toText());
        if (n == nummer) tabelle = rs.value(1).isNull() ? "" : rs.value(1).toText();
    }
    return true;
}

void ZubehoerLesen(const std::string& tabelle, const std::string& db, Kategorien& k)
{
    auto con = ZubehoerDatenbanken::Unterbau();
    if (!con || !con->hasTable(tabelle)) {
        if (!tabelle.empty()) Tabellenmeldung::TabelleFehlt(tabelle, db);
        return;
    }
    auto katalog = FeDiFunktionen::Verbindung(T::PfadZubehoer);
    auto rs = con->query("SELECT ZubehoerID, Herstellerkennung FROM " + quoteName(tabelle) +
                         " WHERE Status <> 1 ORDER BY Posinliste");
    for (; !rs.eof(); rs.moveNext()) {
        Listeneintrag e;
        e.id = std::int32_t(rs.value(0).toInt());
        e.herstellerkennung = rs.value(1).isNull() ? "" : rs.value(1).toText();
        const auto [bild, text] = Katalogfelder(*katalog, "G_Zubehoer", Value(e.id), e.herstellerkennung, "Bitmap", "BezeichnungZ1");
        e.bild = Bilddatei(bild);
        e.text = text;
        k.zubehoer.push_back(std::move(e));
        T::ZubehoerIDs.push_back(k.zubehoer.back().id);
    }
}

// Halves to the even neighbour, as whole-number conversions round.
int Runden(double wert) { return int(std::nearbyint(wert)); }

// The bars of a pattern on the drawing surface; false (reported) when its table is missing.
bool MusterZeichnen(platform::db::Connection& con, const std::string& tabelle, const std::string& db)
{
    Bildflaeche& bild = FrmControls::Picture3();
    bild.Cls();
    if (tabelle.empty() || !con.hasTable(tabelle)) {
        Tabellenmeldung::TabelleFehlt(tabelle, db);
        return false;
    }
    auto rs = con.query("SELECT * FROM " + quoteName(tabelle) + " WHERE Status <> 1");
    for (; !rs.eof(); rs.moveNext()) {
        int p[4];
        const char* felder[4] = {"X1", "Y1", "X2", "Y2"};
        const char* flaggen[4] = {"X1istabs", "y1istabs", "X2istabs", "y2istabs"};
        for (int i = 0; i < 4; ++i) p[i] = Runden(rs.value(felder[i]).toDouble());
        // A bar of no length stands for a point: its relative coordinates shrink to a tenth.
        if (p[0] == p[2] && p[1] == p[3])
            for (int i = 0; i < 4; ++i)
                if (rs.value(flaggen[i]).toDouble() == 0) p[i] = Runden(p[i] / 10.0);
        bild.Line(float(p[0]), float(p[1]), float(p[2]), float(p[3]));
    }
    return true;
}

} // namespace

void OberflaecheSetzen(std::shared_ptr<ZubehoerOberflaeche> o)
{
    oberflaeche() = o ? std::move(o) : std::make_shared<ZubehoerOberflaeche>();
}

ZubehoerOberflaeche& Oberflaeche() { return *oberflaeche(); }

void GitterAlsZubehoerZeilenSetzen() { ZubehoerZeilen::Setzen(std::make_shared<GitterZeilen>()); }

std::int32_t AktuellePosition()
{
    const Gitter& positionen = Positionsbearbeitung::Aktuell().GridPositionen;
    return Zubehoermasse::IDInZeile(positionen, positionen.Row());
}

Kategorien FrameMatEinstellen(int buttonindex, const std::string& heute)
{
    Kategorien k;
    TryStep::run([&] {
        const std::string p = Angebotstabellen::Positionen();
        const std::string id = std::to_string(AktuellePosition());
        const std::string db = T::DatenPfad + FeDiFunktionen::GetDBWert(T::PfadAuftragsdaten, p, "ID", id, "Stammdatenbankname").toText();
        const std::string mk = FeDiFunktionen::GetDBWert(T::PfadAuftragsdaten, p, "ID", id, "materialklassentabelle").toText();
        std::string tabelle;
        if (!KategorienLesen(mk, db, heute.empty() ? HeuteIso() : heute, buttonindex, k, tabelle)) return;
        k.gesetzt = true;
        k.gewaehlt = buttonindex;
        T::AktuelleZubehoerTabelle = tabelle;
        if (k.namen.empty()) return;
        k.listeNeu = true;
        T::ZubehoerIDs.assign(1, 0);
        ZubehoerLesen(tabelle, db, k);
    });
    return k;
}

std::vector<Listeneintrag> Farbliste(const std::string& tabelle)
{
    std::vector<Listeneintrag> farben;
    T::FarbenTabelle = tabelle;
    TryStep::run([&] {
        auto con = FeDiFunktionen::Verbindung(T::PfadZubehoer);
        if (tabelle.empty() || !con->hasTable(tabelle)) {
            Tabellenmeldung::TabelleFehlt(tabelle, T::PfadZubehoer);
            return;
        }
        auto rs = con->query("SELECT FarbID, Herstellerkennung FROM " + quoteName(tabelle) + " WHERE Status <> 1");
        for (; !rs.eof(); rs.moveNext()) {
            Listeneintrag e;
            e.id = std::int32_t(rs.value(0).toInt());
            e.herstellerkennung = Stringoperationen::GrossBuchstaben(rs.value(1).isNull() ? "" : rs.value(1).toText());
            const auto [bild, text] = Katalogfelder(*con, "G_Farben", Value(e.id), e.herstellerkennung, "Bitmap", "BezeichnungPrint");
            e.bild = Bilddatei(bild);
            e.text = text;
            farben.push_back(std::move(e));
        }
    });
    return farben;
}

std::vector<Listeneintrag> ListeFuellenSprossenbilder()
{
    std::vector<Listeneintrag> muster;
    // The pattern pictures are small: their bars are drawn two pixels wide.
    FrmControls::Picture3().DrawWidth = 2;
    TryStep::run([&] {
        std::string db;
        auto con = ZubehoerDatenbanken::Stammdatenbank(T::SprossenbilderDatenbank, db);
        if (!con) return;
        if (!con->hasTable("G_Sprossenbilder")) {
            Tabellenmeldung::TabelleFehlt("G_Sprossenbilder", db);
            return;
        }
        auto rs = con->query("SELECT ID, Bezeichnung, Tabelle FROM G_Sprossenbilder WHERE Status <> 1 ORDER BY PosInListe");
        for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
            if (!MusterZeichnen(*con, rs.value(2).isNull() ? "" : rs.value(2).toText(), db)) return;
            muster.push_back({std::int32_t(rs.value(0).toInt()), "", rs.value(1).isNull() ? "" : rs.value(1).toText(), ""});
            Oberflaeche().SprossenbildAufnehmen(n);
        }
    });
    return muster;
}

} // namespace Zubehoerbearbeitung
