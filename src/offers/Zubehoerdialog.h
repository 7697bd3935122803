#pragma once
// The accessory dialog's own commands without its widgets: the highlight of the selected
// sub-position, adding a catalogue accessory to the current window position and deleting the
// selected sub-position. They work on Positionsbearbeitung's accessory list (its current row)
// and the current position (the current row of its positions list), ask and report through
// Zubehoerbearbeitung::Oberflaeche(), and leave the showing to the window.
#include "offers/Zubehoerbearbeitung.h"

#include <optional>
#include <string>

namespace Zubehoerdialog {

// True when the offer's accessory row with this ID is a glazing-bar accessory (key 200 or 220).
bool IstSprossenzubehoer(std::int32_t zubehoerId);

// The selection handling of the accessory list: its current row becomes the highlighted one
// (MarkierteZeileZubehoer). Nothing when it already is; otherwise whether "Sprossenmaße..."
// shows (only for a glazing-bar accessory's row).
std::optional<bool> GridZubehoerSelchange();

// The catalogue entry becomes a sub-position of the current position (listed, built and priced),
// then the editor its key asks for runs on the new row: the pattern for a glazing-bar accessory,
// the outside colour for 100 and 102, the inside colour for 101. The editor's choice (a panel
// the window opens); Keine when nothing was added or no editor runs.
Zubehoerbearbeitung::Editorwahl Hinzufuegen(const Zubehoerbearbeitung::Listeneintrag& eintrag);

// The question before a row of the list is deleted.
std::string Loeschfrage(int zeile);
// After Yes to Loeschfrage: the current row's sub-position goes (its glazing-bar table first),
// the list, the window and the prices follow. False when nothing was deleted.
bool Loeschen();

} // namespace Zubehoerdialog
