#pragma once
// Which template an offer of the order database belongs to. A template stores only the id of
// its offer; older releases and databases handed out small ids that every order database
// hands out alike (new offers get ids drawn at random, FeDiFunktionen::NeuerVorgang), so a
// template brought from another program folder may name an offer of this database that is any
// other one. The table Vorlagenkennungen therefore keeps, for each offer this program made, the
// identity of the template whose positions it holds: the Kennung of the template's bytes
// (Vorlagenformat::Kennung), written when the template is saved, or Arbeitsangebot for an offer
// worked on (new, or copied from an opened template), which belongs to no template.
//
// An offer without a row was made by a program that kept no identities (an older release, or
// before the table existed): it is taken as the template's own, as those programs took it. An
// older release ignores the table; the template file itself is unchanged.
#include <cstdint>
#include <string>

namespace platform::db { class Connection; }

namespace Vorlagenkennungen {

// The table, and the mark of an offer that belongs to no template.
inline constexpr const char* Tabelle = "Vorlagenkennungen";
inline constexpr const char* Arbeitsangebot = "Arbeitsangebot";

// Records kennung for the offer idAngebot, replacing what it had, and for a working offer the
// program that works on it (Arbeitsangebote); makes the tables when the database has none yet.
void Setzen(platform::db::Connection& con, std::int32_t idAngebot, const std::string& kennung);

// True when the offer idAngebot may be the positions of the template with kennung: its recorded
// identity is that one, or it has none recorded.
bool GehoertZu(platform::db::Connection& con, std::int32_t idAngebot, const std::string& kennung);

// Forgets the offer idAngebot (it is being deleted).
void Entfernen(platform::db::Connection& con, std::int32_t idAngebot);

} // namespace Vorlagenkennungen
