#pragma once
// The window dialogs that the start loads hidden and the end sequence closes: the glazing-bar
// picture, the field division and the accessory dialog. Each dialog's file announces itself here
// with a maker under its window name; the start (StartUmgebung::FensterVerstecktLaden) makes every
// announced dialog once, hidden, and the end (StartUmgebung::FensterEntladen) closes them again.
// Callers reach a loaded dialog by its name, so no caller needs the dialog's header.
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace VersteckteDialoge {

using Hersteller = std::function<std::unique_ptr<QWidget>()>;

// Announces a dialog under name (a second announcement of the name replaces the first). An
// already loaded dialog of that name stays until Entladen.
void Anmelden(const std::string& name, Hersteller machen);

// Announces a dialog that keeps its own single instance: laden makes it (or finds it made) and
// hands it back, entladen frees it.
void Anmelden(const std::string& name, std::function<QWidget*()> laden, std::function<void()> entladen);

// Makes every announced dialog that is not loaded yet, hidden, in the order of announcement. A
// maker that fails (throws or returns nothing) leaves its dialog unloaded; the others still load.
void Laden();

// Closes and frees every loaded dialog, the last loaded first.
void Entladen();

// The loaded dialog of that name; nullptr when it is not loaded.
QWidget* Fenster(const std::string& name);

} // namespace VersteckteDialoge
