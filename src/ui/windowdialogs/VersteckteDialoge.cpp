#include "ui/windowdialogs/VersteckteDialoge.h"

#include "platform/common/Programmzustand.h"
#include "ui/common/GeteilterDialog.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace VersteckteDialoge {
namespace {

struct Eintrag {
    std::string name;
    Hersteller machen;
    GeteilterDialog<QWidget> fenster; // the dialog its maker made, owned here alone
    // A dialog with its own instance: how it is loaded and freed, and the loaded one.
    std::function<QWidget*()> laden;
    std::function<void()> entladen;
    QPointer<QWidget> eigenes;

    QWidget* geladen() const { return fenster.Geladen() ? fenster.Geladen() : eigenes.data(); }
};

std::vector<Eintrag>& eintraege()
{
    // The announcements stay for the whole run (they come from the dialogs' files); the loaded
    // dialogs are program state, and a reset of it unloads them, so that the next start loads
    // fresh ones instead of showing what an earlier run left in them.
    static std::vector<Eintrag> liste = [] {
        Programmzustand::Anmelden([] { Entladen(); });
        return std::vector<Eintrag>{};
    }();
    return liste;
}

Eintrag* finden(const std::string& name)
{
    auto& l = eintraege();
    const auto it = std::find_if(l.begin(), l.end(), [&](const Eintrag& e) { return e.name == name; });
    return it == l.end() ? nullptr : &*it;
}

Eintrag& eintrag(const std::string& name)
{
    if (Eintrag* e = finden(name)) return *e;
    eintraege().push_back({name, {}, {}, {}, {}, {}});
    return eintraege().back();
}

} // namespace

void Anmelden(const std::string& name, Hersteller machen)
{
    Eintrag& e = eintrag(name);
    e.machen = std::move(machen);
    e.laden = nullptr, e.entladen = nullptr;
}

void Anmelden(const std::string& name, std::function<QWidget*()> laden, std::function<void()> entladen)
{
    Eintrag& e = eintrag(name);
    e.machen = nullptr;
    e.laden = std::move(laden), e.entladen = std::move(entladen);
}

void Laden()
{
    for (auto& e : eintraege()) {
        if (e.geladen()) continue;
        try {
            if (e.machen) {
                if (std::unique_ptr<QWidget> gemacht = e.machen()) e.fenster.Instanz([&] { return gemacht.release(); });
            } else if (e.laden) {
                e.eigenes = e.laden();
            }
        } catch (...) {
            // a dialog that cannot be made is simply not there; the start goes on
        }
        if (QWidget* w = e.geladen()) w->hide();
    }
}

void Entladen()
{
    auto& l = eintraege();
    for (auto it = l.rbegin(); it != l.rend(); ++it) {
        if (QWidget* w = it->fenster.Geladen()) {
            w->close();
            it->fenster.Entladen();
        } else if (it->eigenes && it->entladen) {
            it->eigenes->close();
            it->entladen();
        }
        it->eigenes = nullptr;
    }
}

QWidget* Fenster(const std::string& name)
{
    const Eintrag* e = finden(name);
    return e ? e->geladen() : nullptr;
}

} // namespace VersteckteDialoge
