#include "core/TALVDeklarationen.h"

#include "platform/db/Connection.h"

namespace TALVDeklarationen {

Programmwerte Werte;

namespace {
// Made right after the record; its values back to those of a program that has set nothing.
[[maybe_unused]] const bool angemeldet = (Programmzustand::Anmelden([] { Werte = Programmwerte{}; }), true);
} // namespace

} // namespace TALVDeklarationen
