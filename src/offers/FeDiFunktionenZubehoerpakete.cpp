// Accessory packages: the valid rows of a package table of the manufacturer's database become
// accessory sub-positions of the current window position, in table order, all in one
// transaction of the order database. A row whose accessory is not in the accessory catalogue is
// left out and named in one message afterwards; it never writes into another sub-position. A row
// without a status or with a date that is no date is left out and named too. A number of a valid
// row that cannot be taken (an accessory ID beyond the 32-bit range, a quantity or measure that is
// not finite, negative or too large) refuses the whole package before anything is inserted.
#include "offers/FeDiFunktionenZubehoerpakete.h"

#include "core/Angebotstabellen.h"
#include "core/Datenbankzahl.h"
#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Inilesen.h"
#include "core/TALVDeklarationen.h"
#include "offers/FeDiFunktionenPreisberechnung.h"
#include "offers/FeDiFunktionenZubehoermasse.h"
#include "offers/Katalogwerte.h"
#include "offers/Positionsbearbeitung.h"
#include "offers/Tabellenmeldung.h"
#include "offers/FeDiFunktionenZubehoerpositionen.h"
#include "platform/common/FlaggeSolange.h"
#include "platform/common/TalvError.h"
#include "platform/common/TryStep.h"
#include "platform/db/Connection.h"
#include "windows/CFenster.h"
#include "windows/FeDiFunktionenFenster.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace FeDiFunktionen {
namespace {

namespace T = TALVDeklarationen;
using platform::db::Connection;
using platform::db::Recordset;
using platform::db::Value;
using platform::db::quoteName;

std::string tr(const char* text) { return Funktionen::Uebersetze(text); }

// Package field → column of the sub-position, copied in this order; colour codes in capitals.
struct Kopie {
    const char* feld;
    const char* spalte;
    bool kennung;
};
constexpr Kopie kKopien[] = {{"Anzahl", "Anzahl", false},
                             {"Lage", "Lage", false},
                             {"Feld", "Feld", false},
                             {"Innenfarbe", "FarbeInnen", false},
                             {"InnenfarbeHerstellerkennung", "FarbeInnenHerstellerkennung", true},
                             {"Aussenfarbe", "FarbeAussen", false},
                             {"AussenfarbeHerstellerkennung", "FarbeAussenHerstellerkennung", true},
                             {"Einbaumass1", "Einbaumass1", false},
                             {"Einbaumass2", "Einbaumass2", false},
                             {"Einbaumass3", "Einbaumass3", false}};

// Without these a table is no package table.
constexpr const char* kPflichtfelder[] = {"ZubehoerID", "Herstellerkennung", "DatumVon", "DatumBis", "Status"};

std::string stammPfad() { return T::PfadStammdatenbank.empty() ? T::PfadUnterbau : T::PfadStammdatenbank; }

std::string gross(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// A day as yyyymmdd; none for a value that is no date. Dates are stored as ISO texts
// ("2024-03-16", a time may follow) or, by older rows, as "16.03.2024".
std::optional<long> tag(const Value& wert)
{
    if (OhneWert(wert)) return std::nullopt;
    const std::string text = wert.toText();
    int j = 0, m = 0, t = 0;
    char a = 0, b = 0;
    if (std::sscanf(text.c_str(), "%4d%c%2d%c%2d", &j, &a, &m, &b, &t) == 5 && a == '-' && b == '-') {
    } else if (std::sscanf(text.c_str(), "%2d%c%2d%c%4d", &t, &a, &m, &b, &j) == 5 && a == '.' && b == '.') {
    } else {
        return std::nullopt;
    }
    if (m < 1 || m > 12 || t < 1 || t > 31) return std::nullopt;
    return long(j) * 10000 + m * 100 + t;
}

long heute()
{
    const std::time_t jetzt = std::time(nullptr);
    std::tm ortszeit{};
    localtime_r(&jetzt, &ortszeit);
    return long(ortszeit.tm_year + 1900) * 10000 + (ortszeit.tm_mon + 1) * 100 + ortszeit.tm_mday;
}

// The row as a message names it: its ID where the table has one, else its place in the table.
std::string zeilenname(const Recordset& zeile, int nummer)
{
    return zeile.hasField("ID") && !OhneWert(zeile.value("ID")) ? zeile.value("ID").toText() : std::to_string(nummer);
}

// Valid today and not withdrawn. A row without either date or without a status is not used;
// `mangel` then says why, naming the value.
bool gueltig(const Recordset& zeile, long tagHeute, std::string& mangel)
{
    const auto von = tag(zeile.value("DatumVon")), bis = tag(zeile.value("DatumBis"));
    const Value status = zeile.value("Status");
    const auto s = Datenbankzahl::Lesen(status);
    const auto keinDatum = [&](const char* feld) {
        const Value v = zeile.value(feld);
        return "„" + std::string(feld) + "“ " + (OhneWert(v) ? tr("ist leer") : "„" + v.toText() + "“ " + tr("ist kein Datum"));
    };
    if (!von) mangel = keinDatum("DatumVon");
    else if (!bis) mangel = keinDatum("DatumBis");
    else if (!s.ok()) mangel = "„Status“ " + (s.art == Datenbankzahl::Art::Leer ? "" : "„" + status.toText() + "“ ") + Datenbankzahl::Grund(s.art);
    return mangel.empty() && *von <= tagHeute && *bis >= tagHeute && s.zahl != 1;
}

// What the rows of the package hold: why rows are left out, and why the package is refused.
struct Paketpruefung {
    std::vector<std::string> unvollstaendig; // "Zeile 3: „Status“ ist leer"
    std::string abgelehnt;                   // the message when a number refuses the package
};

// Reads every row once, before anything is inserted; leaves the record set on its first row.
Paketpruefung paketPruefen(Recordset& zeilen, const std::string& tabelle, long tagHeute)
{
    Paketpruefung p;
    int nummer = 0;
    for (; !zeilen.eof(); zeilen.moveNext()) {
        ++nummer;
        std::string mangel;
        if (!gueltig(zeilen, tagHeute, mangel)) {
            if (!mangel.empty()) p.unvollstaendig.push_back(tr("Zeile") + " " + zeilenname(zeilen, nummer) + ": " + mangel);
            continue;
        }
        if (const auto m = Katalogwerte::ZeilePruefen(zeilen); m && p.abgelehnt.empty())
            p.abgelehnt = Tabellenmeldung::UngueltigerWert(tabelle, zeilenname(zeilen, nummer), m->spalte, m->wert, m->grund) +
                          tr(" Das Zubehörpaket wurde nicht eingefügt.");
    }
    if (nummer > 0) zeilen.moveFirst();
    return p;
}

// The package chosen for the offer, manufacturer and series in FT.ini: none when nothing is
// chosen; "" when the series' package list does not give its table.
std::optional<std::string> paketDesAngebots(const PositionsOberflaeche& ui)
{
    const std::string reihe = ui.ComboProfilreihenText();
    const std::string wahl = Inilesen::IniLesen(T::DatenPfad + "FT.ini",
                                                "ZP_" + T::Vorgangsart + std::to_string(T::IDAngebot) + ui.ComboHerstellerText(),
                                                reihe);
    if (wahl == "?" || wahl.empty()) return std::nullopt;
    std::string liste, tabelle;
    TryStep::run([&] { liste = GetDBWert(stammPfad(), "G_Profilsysteme", "Systembezeichnung", reihe, "ZubehoerPaketeTabelle").toText(); });
    if (!liste.empty()) TryStep::run([&] { tabelle = GetDBWert(stammPfad(), liste, "Bezeichnung", wahl, "Tabellenname").toText(); });
    return tabelle;
}

// The package's rows valid today, in table order; none (after the message) when the table is
// missing or is no package table.
std::optional<Recordset> paketLesen(const std::string& tabelle)
{
    std::optional<Recordset> zeilen;
    TryStep::run([&] {
        auto con = Verbindung(stammPfad());
        const auto name = con->tableName(tabelle);
        if (!name) return;
        Recordset rs = con->query("SELECT * FROM " + quoteName(*name));
        for (const char* feld : kPflichtfelder)
            if (!rs.hasField(feld)) return;
        zeilen = std::move(rs);
    });
    if (!zeilen) Tabellenmeldung::TabelleFehlt(tabelle, stammPfad());
    return zeilen;
}

// A field's content as the sub-position takes it: "0" for none, codes in capitals.
Value kopie(const Value& wert, bool kennung)
{
    if (wert.isEmpty() || wert.isNull()) return Value("0");
    if (kennung) return Value(gross(wert.toText()));
    return wert;
}

// The package row's measures, after its field: each value the package holds stands over the
// takeover (a length saved as the type's standard comes back as saved); an empty text gives none,
// and the measure keeps its takeover from the row's own field or frame. They take the road every
// measure takes, which prices the row. The bounds its insertion met (`klemmungen`) are told only
// where the inserted measure stays.
void masseUebernehmen(const Recordset& zeile, std::int32_t zubehoerId, const Zubehoermasse::Klemmungen& klemmungen)
{
    std::vector<std::pair<int, std::optional<Value>>> masse;
    for (int n = 1; n <= 3; ++n) {
        const std::string feld = "M" + std::to_string(n);
        const Value wert = zeile.hasField(feld) ? kopie(zeile.value(feld), false) : Value("");
        masse.emplace_back(n, wert.isText() && wert.toText().empty() ? std::nullopt : std::optional<Value>(wert));
    }
    Zubehoermasse::PaketmasseSpeichern(zubehoerId, masse, AktuellesFenster(), klemmungen);
}

// The row's values into the new sub-position, in one update of its row. An empty text writes
// nothing, so the value the accessory insertion set stays.
void zeileUebernehmen(Connection& auftrag, const Recordset& zeile, std::int32_t zubehoerId)
{
    std::vector<std::pair<std::string, Value>> werte;
    const auto setzen = [&](const char* spalte, const Value& wert) {
        if (!(wert.isText() && wert.toText().empty())) werte.emplace_back(spalte, wert);
    };
    if (zeile.hasField("manuEP")) {
        // Stored as text, with a decimal comma by older installations ("125,50"); a text that is
        // no number reaches the column as it is and is refused there.
        const Value preis = zeile.value("manuEP");
        double betrag = 0;
        if (!OhneWert(preis) && preis.toText() != "-1")
            setzen("EPmanuell", platform::db::parseNumber(preis.toText(), betrag) ? Value(betrag) : preis);
    }
    for (const auto& [feld, spalte, kennung] : kKopien)
        if (zeile.hasField(feld)) setzen(spalte, kopie(zeile.value(feld), kennung));
    if (werte.empty()) return;
    std::string spalten;
    for (const auto& [spalte, wert] : werte) spalten += (spalten.empty() ? "" : ", ") + quoteName(spalte);
    Recordset ziel = auftrag.query("SELECT " + spalten + " FROM " + quoteName(Angebotstabellen::Zubehoer()) + " WHERE ID = ?",
                                   {Value(zubehoerId)});
    if (ziel.eof()) return;
    for (std::size_t i = 0; i < werte.size(); ++i) ziel.setValue(static_cast<int>(i), werte[i].second);
    ziel.update();
}

struct Ergebnis {
    int eingefuegt = 0;
    std::vector<std::string> fehlend; // "17 (NORDHOLZ)"
};

Ergebnis einfuegen(Connection& auftrag, Recordset& zeilen, Positionsbearbeitung& pb)
{
    Ergebnis e;
    const long tagHeute = heute();
    for (; !zeilen.eof(); zeilen.moveNext()) {
        std::string mangel;
        if (!gueltig(zeilen, tagHeute, mangel)) continue;
        const Value zubehoer = zeilen.value("ZubehoerID");
        const std::string kennung = gross(zeilen.value("Herstellerkennung").toText());
        pb.LetzteZubehoerID = 0;
        std::string grund;
        if (const auto nummer = Datenbankzahl::Ganzzahl(zubehoer))
            TryStep::run([&] { ZubehoerNachIDHinzufuegen(*nummer, kennung); },
                         [&](const TalvError& f) { grund = f.description; });
        if (pb.LetzteZubehoerID == 0) {
            e.fehlend.push_back(zubehoer.toText() + " (" + kennung + ")" + (grund.empty() ? "" : ": " + grund));
            continue;
        }
        zeileUebernehmen(auftrag, zeilen, pb.LetzteZubehoerID);
        masseUebernehmen(zeilen, pb.LetzteZubehoerID, pb.LetzteKlemmungen);
        ++e.eingefuegt;
    }
    return e;
}

} // namespace

void ZubehoerpaketEinfuegen(const std::string& Pakettabelle)
{
    Positionsbearbeitung& pb = Positionsbearbeitung::Aktuell();
    const auto& gitter = pb.GridPositionen;
    const auto fenster = gitter.Zahl(gitter.Row(), "ID");
    if (gitter.Row() < 1 || !fenster) return;

    std::string tabelle = Pakettabelle;
    if (tabelle.empty() || tabelle == " ") {
        const auto gewaehlt = paketDesAngebots(pb.Oberflaeche());
        if (!gewaehlt) return;
        tabelle = *gewaehlt;
    }
    auto zeilen = paketLesen(tabelle);
    if (!zeilen) return;
    const Paketpruefung pruefung = paketPruefen(*zeilen, tabelle, heute());
    if (!pruefung.unvollstaendig.empty()) {
        std::string liste;
        for (const auto& z : pruefung.unvollstaendig) liste += "\n" + z;
        pb.Oberflaeche().Nachricht(tr("Diese Zeilen des Pakets '") + tabelle +
                                   tr("' sind unvollständig und wurden nicht eingefügt:") + liste);
    }

    Ergebnis e;
    std::string grund;
    std::shared_ptr<Connection> auftrag;
    const bool ok = TryStep::run([&] { auftrag = Verbindung(T::PfadAuftragsdaten); }, [&](const TalvError& f) { grund = f.description; });
    // A package inserted on its own is an insertion; within a window's insertion that one counts.
    if (!(ok && auftrag->inTransaction())) PreismeldungenFreigeben();
    if (!pruefung.abgelehnt.empty()) {
        // Within the caller's transaction (a window being inserted) the caller keeps nothing.
        if (ok && auftrag->inTransaction()) throw TalvError(TalvErrorNr::Allgemein, pruefung.abgelehnt, "Zubehoerpakete");
        pb.Oberflaeche().Nachricht(pruefung.abgelehnt);
        return;
    }
    if (ok && auftrag->inTransaction()) {
        // Within the caller's transaction (a window being inserted) a failure goes to the caller,
        // which then keeps all or nothing of the insertion.
        e = einfuegen(*auftrag, *zeilen, pb);
    } else if (!ok || !TryStep::run([&] { e = auftrag->writing([&] { return einfuegen(*auftrag, *zeilen, pb); }); },
                                    [&](const TalvError& f) { grund = f.description; })) {
        pb.Oberflaeche().Nachricht(tr("Das Zubehörpaket '") + tabelle + tr("' konnte nicht eingefügt werden:") + " " + grund);
        return;
    }
    if (!e.fehlend.empty()) {
        std::string liste;
        for (const auto& f : e.fehlend) liste += "\n" + f;
        pb.Oberflaeche().Nachricht(tr("Diese Zubehörteile des Pakets '") + tabelle +
                                   tr("' sind nicht im Zubehörkatalog und wurden nicht eingefügt:") + liste);
    }
    if (e.eingefuegt == 0) return;
    const platform::FlaggeSolange paket(T::ZubehoerpaketWirdEingefuegt);
    pb.ListeFuellenZubehoer(static_cast<std::int32_t>(*fenster), false);
}

} // namespace FeDiFunktionen
