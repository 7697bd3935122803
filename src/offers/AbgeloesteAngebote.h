#pragma once
// The offers a template save puts in question: the copy of the offer that the new file is to
// name, and the offer of the file it replaces. Whichever of the two the file does not name once
// the save is done goes then; but a step that fails (another program takes the order database
// between the write and the deletion, the file cannot be replaced and its copy not deleted) would
// leave an offer that no template names, for good, as neither is a working offer the start's
// clean-up takes. So before the file is written both are noted here with the file's path and the
// program that saves; the save forgets the note of the offer it keeps and deletes the other with
// its note. A note that stays is the clean-up's (Arbeitsangebotsende): once its program has
// ended, the offer goes where no template names it, and the note goes where one does.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::db { class Connection; }

namespace AbgeloesteAngebote {

// Notes the offers ids (0 for none) for the template at vorlage, saved by this process, in one
// transaction; makes the table when there is none.
void Vermerken(platform::db::Connection& con, const std::vector<std::int32_t>& ids, const std::string& vorlage);

// Forgets the note of the offer idAngebot (it stays with its template, or is being deleted).
void Vergessen(platform::db::Connection& con, std::int32_t idAngebot);

// The notes whose program has certainly ended (platform::prozessMagLaufen), but for an offer
// that is still a working offer (the save ended before the file was to name it), which the
// working offers' clean-up decides on.
struct Vermerk {
    std::int32_t IDVorgang = 0;
    std::string Vorlage;
};
std::vector<Vermerk> Verlassene(platform::db::Connection& con);

} // namespace AbgeloesteAngebote
