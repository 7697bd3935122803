#pragma once
// Choosing a price table for a window type: the windows that assign price tables (the window-type
// area of the calculation settings, the window-type editor) open the price-table manager through
// this one call and store the tabName it hands back.
#include <string>

class QWidget;

// What the manager hands back after it has closed.
struct Preistabellenwahl {
    std::string Name;    // display name of the chosen table ("" when none was chosen)
    std::string tabName; // its database table name, the value a window type stores ("" when none)
};

// Opens the price-table manager modally over owner with the table `tabName` preselected (the
// value the window type stores; "" or an unknown name preselects the first entry). "Zuweisen"
// hands back the selected entry (both texts empty when the list was empty); "Abbrechen" or the
// close box hand back the table of entry, under its current name should it have been renamed
// meanwhile (both empty when it no longer exists). A missing or damaged register is reported to
// the user and hands back the entry unchanged.
Preistabellenwahl PreistabelleWaehlen(QWidget* owner, const std::string& tabName);
