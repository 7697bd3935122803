#pragma once
// What saving and loading a template ask of the offers: a template refers to an offer of its own
// (a copy of the current offer when it is saved), and an opened template's offer is copied into
// a new current offer. The offer records the identity of the template written with it
// (Vorlagenformat::Kennung), so that a template that stores the id of an offer of this database
// that is not its own (one brought from another program folder) does not take that offer. The
// program installs AngebotsVorlagen at its start; the default keeps the offer ids as they are,
// copies nothing and takes every offer for the template's own.
#include "platform/common/Programmzustand.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class VorlagenAngebote : public Installierbar<VorlagenAngebote> {
public:
    virtual ~VorlagenAngebote() = default;

    // The offer id a template being saved stores: a new copy of the offer idAktuell. The default
    // stores idAktuell itself.
    virtual std::int32_t KopieFuerVorlage(std::int32_t idAktuell) { return idAktuell; }
    // A template with the identity kennung is about to be written storing the offer idAngebot:
    // the offer records that it is this template's. Raises when it cannot; the template is then
    // not written. The default does nothing.
    virtual void VorlageGeschrieben(std::int32_t idAngebot, const std::string& kennung) {}
    // True when the offer idAngebot of this database may be that of the template with kennung.
    virtual bool GehoertZurVorlage(std::int32_t idAngebot, const std::string& kennung) { return true; }
    // After the template with kennung was opened: makes a copy of its offer (0 = none stored) the
    // current offer and returns the copy's id, or makes a new offer, where this database does not
    // hold the template's own, and returns 0. The default does nothing and returns 0.
    virtual std::int32_t VorlagenangebotUebernehmen(std::int32_t idVorlage, const std::string& kennung) { return 0; }
    // The ids of the window positions the offer idAngebot holds; none known by default, which
    // keeps every window the template names.
    virtual std::optional<std::set<std::int32_t>> PositionenDesAngebots(std::int32_t idAngebot) { return std::nullopt; }
    // Removes the positions (none, some or all) from the offer idAngebot, an opened template's
    // working copy, with their rows (also the rows left of a window whose position is gone), and
    // computes its totals anew. The default does nothing.
    virtual void PositionenEntfernen(std::int32_t idAngebot, const std::set<std::int32_t>& positionen) {}
    // A template is being deleted: removes the stored data of exactly the offer idAngebot (0 =
    // none stored). The default does nothing.
    virtual void VorgangsdatenLoeschen(std::int32_t idAngebot) {}
    // The same for a template whose file may be taken away meanwhile: once the order database is
    // held for the change (after waiting while another program holds it), nochLoeschen says
    // whether the delete still goes on, and only then are the data removed, within that change.
    // False, with nothing removed, where it said no.
    virtual bool VorgangsdatenLoeschenWenn(std::int32_t idAngebot, const std::function<bool()>& nochLoeschen)
    {
        if (!nochLoeschen()) return false;
        VorgangsdatenLoeschen(idAngebot);
        return true;
    }
};

// The program's offers (the offer store of FeDiFunktionen): a saved template gets a copy of the
// offer, an opened one's offer is copied into a new working offer, a deleted one's is removed.
class AngebotsVorlagen : public VorlagenAngebote {
public:
    std::int32_t KopieFuerVorlage(std::int32_t idAktuell) override;
    void VorlageGeschrieben(std::int32_t idAngebot, const std::string& kennung) override;
    bool GehoertZurVorlage(std::int32_t idAngebot, const std::string& kennung) override;
    std::int32_t VorlagenangebotUebernehmen(std::int32_t idVorlage, const std::string& kennung) override;
    std::optional<std::set<std::int32_t>> PositionenDesAngebots(std::int32_t idAngebot) override;
    void PositionenEntfernen(std::int32_t idAngebot, const std::set<std::int32_t>& positionen) override;
    void VorgangsdatenLoeschen(std::int32_t idAngebot) override;
    bool VorgangsdatenLoeschenWenn(std::int32_t idAngebot, const std::function<bool()>& nochLoeschen) override;
};
