#pragma once
// The offer store: starting, copying and deleting offers and making their own tables in the
// order database (TALVDeklarationen::PfadAuftragsdaten). An offer is a row of the header table
// named by Vorgangsart and everything whose name carries its ID (Angebotstabellen): its
// positions and accessory tables, its glazing-bar tables and its division and contour rows.
// Every change of more than one row runs in one transaction of the order database, so a copy or
// a deletion that fails leaves the database as it was. Without an order database (no
// PfadAuftragsdaten) there are no offers: a new offer is none (ID 0) and nothing is deleted.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace FeDiFunktionen {

// How a new offer's id is chosen: drawn at random from some two thousand million that no offer of
// the database holds or held tables of, so that another order database hardly ever hands out the
// same one (every offer the program makes); or counted on from the largest, as older releases
// did (the demo offer the build makes afresh, which its template must name at every build).
enum class Angebotsnummer { Gezogen, Gezaehlt };

// Appends a header row and makes it the current offer (IDAngebot and the conservatory's
// ID_Angebot), with its empty tables; it belongs to no template (Vorlagenkennungen). Raises the
// database's error when the order database cannot take the row or its tables (a full disk, a
// damaged file, another program holding it): nothing of the new offer is written, the current
// offer stays as it was, and the error's text is kept as TALVDeklarationen::OhneAngebotGrund.
void NeuerVorgang(Angebotsnummer nummer = Angebotsnummer::Gezogen);

// Copies the offer idAlt into a new offer and returns its ID; 0 (and nothing made) for idAlt 0.
// The copy keeps every position and accessory ID, so the division rows, the accessory rows and
// the glazing-bar tables keep referring to the right positions. The header row gets today's
// date and the number "A1"; the copy belongs to no template (Vorlagenkennungen) until a template
// written with it records itself. Raises TalvError, with nothing made, when the old offer lacks
// its header row or its positions table (another program deleted them), in words that say which
// is missing. The current offer does not change.
std::int32_t VorgangKopieren(std::int32_t idAlt);
// The same for the current offer.
std::int32_t VorgangKopieren();
// What another program took of the current offer (its header row, its positions table), in the
// words the copy refuses with; empty where the offer is whole or there is none. A database that
// cannot be read raises its error.
std::string FehltDemAngebot();

// After a template was opened: a copy of the template's offer idVorlage becomes the current
// offer and the working offer is deleted (a new offer when the database lacks it, its header row
// or its positions, which is reported; the conservatory's facade elements then hold no window).
// kennung identifies the template (Vorlagenkennungen): an offer idVorlage of this database that
// belongs to another template is not copied, as one that is missing. The template's own offer
// stays untouched. The copy's id; 0 when a new offer was started instead. Where the database
// cannot be read or written (another program holds it), its error is raised and nothing changed:
// the current offer stays, and the open can be tried again.
std::int32_t VorlagenangebotUebernehmen(std::int32_t idVorlage, const std::string& kennung);

// The ids of the window positions of the offer idAngebot; none when it has no positions table.
std::set<std::int32_t> PositionenDesAngebots(std::int32_t idAngebot);
// Removes the window positions from the offer idAngebot, each with its accessory rows, their
// glazing-bar tables and its division and contour rows, in one transaction; the current offer's
// totals are computed anew, also where none is removed (they may still count windows an older
// offer lacks).
void PositionenLoeschen(std::int32_t idAngebot, const std::set<std::int32_t>& positionen);

// Records that the offer idAngebot holds the positions of the template with kennung
// (Vorlagenkennungen); a template is written only after this.
void VorlagenkennungSetzen(std::int32_t idAngebot, const std::string& kennung);
// True when this database holds the offer idAngebot and it may be that of the template with
// kennung.
bool GehoertZurVorlage(std::int32_t idAngebot, const std::string& kennung);

// Before a template is written to vorlage: the offers that save puts in question (the copy the
// new file names, the replaced file's offer; 0 for none) are noted (AbgeloesteAngebote), so that
// the one the file does not name goes at a later start should the save's own deletion fail.
void AngeboteVormerken(const std::vector<std::int32_t>& ids, const std::string& vorlage);
// The save is done and the file names the offer idAngebot: its note goes.
void VormerkungVergessen(std::int32_t idAngebot);

// Runs schritt within one read of the order database, which holds the file from its first
// question on: where another program holds it, the database's error is raised before schritt
// runs; once begun, no other program can take it from under the questions that follow, so none
// of them fails midway and is taken for an answer. Without an order database schritt simply runs.
void InEinerLesung(const std::function<void()>& schritt);

// Raises the order database's error where another program holds it now, after one wait for it:
// a step that reads and writes it at many places asks first, and is refused whole before any of
// it is done, rather than after a wait at several of them. Without an order database, or on one
// that may not be written, it does nothing (the step's own writes say so).
void AuftragsdatenFrei();

// Removes the offer id (0: nothing) with all its tables, rows and position pictures.
void VorgangsdatenLoeschen(std::int32_t id);
// The same where nochLoeschen, asked once the order database is held for the change, says yes;
// false, with nothing removed, where it says no.
bool VorgangsdatenLoeschenWenn(std::int32_t id, const std::function<bool()>& nochLoeschen);
// The same for every offer of ids, in one transaction of the order database (one commit for all,
// where one each would bring the file to the disk once per offer): all of them go, or, where one
// fails, none, and the error is raised.
void VorgaengeLoeschen(const std::vector<std::int32_t>& ids);

// Makes sure the current offer has its positions and accessory tables, each checked on its own;
// a failure is passed over (later reads of the missing table report it). Without a current offer
// (IDAngebot 0) it makes none.
void PositionstabellenAnlegen();

// Makes the glazing-bar table of the accessory zubehoerId of the current offer afresh from the
// pattern musterId of G_Sprossenbilder (in PfadStammdatenbank, or the substructure database
// when none is chosen) and returns its name. A pattern table that cannot be read, or whose
// columns are not those of vorlagesprossenbilder, is reported and leaves the table empty.
std::string SprossenbildTabelleAnlegen(std::int32_t musterId, std::int32_t zubehoerId);

} // namespace FeDiFunktionen
