#include "templates/VorlagenAngebote.h"

namespace {
std::shared_ptr<VorlagenAngebote>& installiert()
{
    static std::shared_ptr<VorlagenAngebote> angebote = std::make_shared<VorlagenAngebote>();
    return angebote;
}
} // namespace

VorlagenAngebote& VorlagenAngebote::Aktuell() { return *installiert(); }

void VorlagenAngebote::Setzen(std::shared_ptr<VorlagenAngebote> angebote)
{
    installiert() = angebote ? std::move(angebote) : std::make_shared<VorlagenAngebote>();
}
