/*
 * Runs the price-table manager modally with an empty second argument, and returns the name and
 * table fields it holds after closing.
 */
#include "ui/calculation/PreistabelleWaehlen.h"

#include "ui/calculation/frmPreistabellenverwaltung.h"

Preistabellenwahl PreistabelleWaehlen(QWidget* owner, const std::string& tabName)
{
    frmPreistabellenverwaltung dialog(owner, "", tabName);
    dialog.exec();
    return {dialog.PreistabellenName, dialog.Preistabelle};
}
