#include "core/Meldung.h"

#include <iostream>

namespace Meldung {
namespace {
Handler& handler()
{
    static Handler h;
    return h;
}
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
