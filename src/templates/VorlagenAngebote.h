#pragma once
// What saving and loading a template ask of the offers: a template refers to an offer of its own
// (a copy of the current offer when it is saved), and an opened template's offer is copied into
// a new current offer. The program installs AngebotsVorlagen at its start; the default keeps the
// offer ids as they are and copies nothing.
#include "platform/common/Programmzustand.h"

#include <cstdint>
#include <memory>

class VorlagenAngebote : public Installierbar<VorlagenAngebote> {
public:
    virtual ~VorlagenAngebote() = default;

    // The offer id a template being saved stores: a new copy of the offer idAktuell. The default
    // stores idAktuell itself.
    virtual std::int32_t KopieFuerVorlage(std::int32_t idAktuell) { return idAktuell; }
    // After a template was opened: makes a copy of its offer (0 = none stored) the current offer.
    // The default does nothing.
    virtual void VorlagenangebotUebernehmen(std::int32_t idVorlage) {}
    // A template is being deleted: removes the stored data of exactly the offer idAngebot (0 =
    // none stored). The default does nothing.
    virtual void VorgangsdatenLoeschen(std::int32_t idAngebot) {}
};

// The program's offers (the offer store of FeDiFunktionen): a saved template gets a copy of the
// offer, an opened one's offer is copied into a new working offer, a deleted one's is removed.
class AngebotsVorlagen : public VorlagenAngebote {
public:
    std::int32_t KopieFuerVorlage(std::int32_t idAktuell) override;
    void VorlagenangebotUebernehmen(std::int32_t idVorlage) override;
    void VorgangsdatenLoeschen(std::int32_t idAngebot) override;
};
