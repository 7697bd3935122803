#include "core/Meldung.h"

#include "platform/common/Programmzustand.h"

#include <iostream>

namespace Meldung {
namespace {
// None (standard error) until one is installed, and again after a reset.
Handler& handler() { return Programmzustand::Einzeln<Handler>(); }
} // namespace

void Zeigen(const std::string& text, const std::string& titel, Art art)
{
    if (handler()) {
        handler()(text, titel, art);
        return;
    }
    std::cerr << (titel.empty() ? std::string("Talvenor") : titel) << ": " << text << '\n';
}

Handler SetzeHandler(Handler h)
{
    Handler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

} // namespace Meldung
