#include "ui/windowdialogs/VersteckteDialoge.h"

#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace VersteckteDialoge {
namespace {

struct Eintrag {
    std::string name;
    Hersteller machen;
    std::unique_ptr<QWidget> fenster;
};

std::vector<Eintrag>& eintraege()
{
    static std::vector<Eintrag> liste;
    return liste;
}

Eintrag* finden(const std::string& name)
{
    auto& l = eintraege();
    const auto it = std::find_if(l.begin(), l.end(), [&](const Eintrag& e) { return e.name == name; });
    return it == l.end() ? nullptr : &*it;
}

} // namespace

void Anmelden(const std::string& name, Hersteller machen)
{
    if (Eintrag* e = finden(name)) e->machen = std::move(machen);
    else eintraege().push_back({name, std::move(machen), nullptr});
}

void Laden()
{
    for (auto& e : eintraege()) {
        if (e.fenster || !e.machen) continue;
        try {
            e.fenster = e.machen();
        } catch (...) {
            e.fenster.reset(); // a dialog that cannot be made is simply not there; the start goes on
        }
        if (e.fenster) e.fenster->hide();
    }
}

void Entladen()
{
    auto& l = eintraege();
    for (auto it = l.rbegin(); it != l.rend(); ++it) {
        if (!it->fenster) continue;
        it->fenster->close();
        it->fenster.reset();
    }
}

QWidget* Fenster(const std::string& name)
{
    const Eintrag* e = finden(name);
    return e ? e->fenster.get() : nullptr;
}

} // namespace VersteckteDialoge
