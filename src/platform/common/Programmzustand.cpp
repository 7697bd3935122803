#include "platform/common/Programmzustand.h"

#include <deque>

namespace Programmzustand {
namespace {
std::deque<std::function<void()>>& resets()
{
    static std::deque<std::function<void()>> r;
    return r;
}
} // namespace

void Anmelden(std::function<void()> zuruecksetzen) { resets().push_back(std::move(zuruecksetzen)); }

} // namespace Programmzustand

void ProgrammzustandZuruecksetzen()
{
    // A reset may make a place that registers (a fresh default asking for another place): it is
    // fresh already, and a deque keeps the running reset where it is while one is added.
    auto& r = Programmzustand::resets();
    for (std::size_t i = r.size(); i-- > 0;) r[i]();
}
