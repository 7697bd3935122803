/*
 * Adapts the number-key filter to a line edit: Enter becomes a focus move, and any other key is
 * judged against the box's text and whether it is wholly selected.
 */
#include "ui/common/Api_FktDialoge.h"

#include "core/Api_Fkt.h"

#include <QLineEdit>
#include <QWidget>

namespace Api_Fkt {

void ZahlenEingabeFiltern(std::int16_t& KeyAscii, QLineEdit* box, QWidget* next, bool)
{
    if (KeyAscii == TasteEnter) {
        KeyAscii = 0;
        if (next) next->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString text = box ? box->text() : QString();
    // With no box, or with an empty box (its empty selection matches its empty text), the key
    // counts as replacing the whole text.
    const bool ganzMarkiert = !box || box->selectedText().size() == text.size();
    KeyAscii = ZahlenTasteFiltern(KeyAscii, text.toStdString(), ganzMarkiert);
}

} // namespace Api_Fkt
