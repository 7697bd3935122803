/*
 * Reads and writes the name and four price fields of one G_Zubehoer row in the accessory database.
 * Texte holds the name at index 0 and the prices at 1 to 4, in Preisgrenzen order. Lesen shows any
 * problem through Meldung and returns std::nullopt. Schreiben checks every price and the name
 * before it opens the database, then writes all fields in one writing call. It returns the index
 * of the failing text (0 for the name or for a general problem) and a message.
 */
#include "offers/Zubehoereigenschaften.h"

#include "core/FeDiFunktionenDatensaetze.h"
#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "platform/common/ErrorText.h"
#include "platform/db/Connection.h"

namespace Zubehoereigenschaften {
namespace {

namespace T = TALVDeklarationen;
using platform::db::Connection;
using platform::db::Value;

constexpr const char* kTabelle = "G_Zubehoer";
constexpr const char* kBezeichnung = "BezeichnungZ1";

std::string tr(const char* text) { return Funktionen::Uebersetze(text); }

std::string fehlendeTabelle()
{
    return tr("Die Tabelle '") + kTabelle + tr("' ist in der Datenbank '") + T::PfadZubehoer +
           tr("' nicht enthalten oder im falschen Format.");
}

std::string fehlenderDatensatz() { return tr("Das Zubehör ist nicht mehr vorhanden."); }

bool hatDatensatz(Connection& con, std::int32_t id)
{
    // A row exists when at least one G_Zubehoer row has this ID.
    return con.queryValue(std::string("SELECT count(*) FROM ") + kTabelle + " WHERE ID = ?", {Value(id)}).toInt() > 0;
}

} // namespace

const std::array<Grenze, 4>& Preisgrenzen()
{
    // The order of this table sets the index of each price in Texte. For example, text 1 is
    // Preisfix, which is limited to -100 to 100000.
    static const std::array<Grenze, 4> grenzen{{{"Preisfix", -100, 100000},
                                                {"AufschlagProzAufRasterpreis", -100, 1000},
                                                {"LfdmPreisM1", -100, 1000},
                                                {"QMPreisM1M2", -100, 10000}}};
    return grenzen;
}

std::optional<Texte> Lesen(std::int32_t id)
{
    try {
        auto con = FeDiFunktionen::Verbindung(T::PfadZubehoer);
        // A missing table or a missing row is shown as a message and yields no texts.
        if (!con->hasTable(kTabelle)) {
            Meldung::Zeigen(fehlendeTabelle());
            return std::nullopt;
        }
        if (!hatDatensatz(*con, id)) {
            Meldung::Zeigen(fehlenderDatensatz());
            return std::nullopt;
        }
        Texte t;
        // A field the table lacks reads as an empty text instead of failing, and so does a NULL
        // value.
        const auto lesen = [&](const char* feld) {
            if (!con->column(kTabelle, feld)) return std::string();
            const Value v = con->queryValue(std::string("SELECT \"") + feld + "\" FROM " + kTabelle + " WHERE ID = ?", {Value(id)});
            return v.isNull() ? std::string() : v.toText();
        };
        t[0] = lesen(kBezeichnung);
        for (std::size_t i = 0; i < Preisgrenzen().size(); ++i) t[i + 1] = lesen(Preisgrenzen()[i].feld);
        return t;
    } catch (const std::exception& e) {
        Meldung::Zeigen(platform::exceptionText(e));
        return std::nullopt;
    }
}

Ergebnis Schreiben(std::int32_t id, const Texte& texte)
{
    std::array<double, 4> preise{};
    for (std::size_t i = 0; i < Preisgrenzen().size(); ++i) {
        // EingabePruefen answers "x" for a rejected text. The first rejected price stops the
        // check, for example {2, "Ungültiger Wert"} for the surcharge text. An empty answer is
        // stored as 0.
        const std::string geprueft = Stringoperationen::EingabePruefen(texte[i + 1], Preisgrenzen()[i].unten, Preisgrenzen()[i].oben);
        if (geprueft == "x") return {int(i + 1), tr("Ungültiger Wert")};
        preise[i] = geprueft.empty() ? 0 : Stringoperationen::TextZuZahl(geprueft);
    }
    // A name that is empty or only spaces and tabs is rejected. Because this check comes after the
    // prices, a bad price is reported first.
    if (texte[0].find_first_not_of(" \t") == std::string::npos) return {0, tr("Bitte geben Sie eine Bezeichnung ein.")};
    try {
        auto con = FeDiFunktionen::Verbindung(T::PfadZubehoer);
        // A read-only database is reported before anything is written.
        if (con->isReadOnly())
            return {0, tr("Die Datenbank '") + T::PfadZubehoer + tr("' ist schreibgeschützt. Das Zubehör wurde nicht verändert.")};
        if (!con->hasTable(kTabelle)) return {0, fehlendeTabelle()};
        Ergebnis ergebnis;
        // The existence check and the five updates run inside the same writing call. A missing row
        // sets the message and skips every update.
        con->writing([&] {
            if (!hatDatensatz(*con, id)) {
                ergebnis = {0, fehlenderDatensatz()};
                return;
            }
            for (std::size_t i = 0; i < preise.size(); ++i)
                con->execute(std::string("UPDATE ") + kTabelle + " SET \"" + Preisgrenzen()[i].feld + "\" = ? WHERE ID = ?",
                             {Value(preise[i]), Value(id)});
            con->execute(std::string("UPDATE ") + kTabelle + " SET " + kBezeichnung + " = ? WHERE ID = ?",
                         {Value(texte[0]), Value(id)});
        });
        // This is the default Ergebnis after a full write, or the missing-row result.
        return ergebnis;
    } catch (const std::exception& e) {
        // Any exception during the write is reported as a write error, followed by the note that
        // the accessory was not changed.
        return {0, platform::exceptionText(e, platform::FileOperation::Write) + tr(" Das Zubehör wurde nicht verändert.")};
    }
}

} // namespace Zubehoereigenschaften
