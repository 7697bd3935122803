/*
 * Both check variants go through pruefen, which passes the text to the three-argument
 * EingabePruefen and moves the focus only when that result is "x"; the result is returned
 * unchanged. TextMarkieren and MeldungAnzeigen act directly on the widgets they are given.
 */
#include "ui/common/StringoperationenDialoge.h"

#include "core/Stringoperationen.h"
#include "ui/common/frmMessageBox.h"

#include <QLineEdit>
#include <QWidget>

namespace Stringoperationen {
namespace {

std::string pruefen(const std::string& text, double minimum, double maximum, QWidget* fokus)
{
    std::string ergebnis = EingabePruefen(text, minimum, maximum);
    // A nullptr control only skips the focus step; the check still runs.
    if (ergebnis == "x" && fokus) fokus->setFocus(Qt::OtherFocusReason);
    return ergebnis;
}

} // namespace

std::string EingabePruefen(const std::string& text, double minimum, double maximum, QWidget* control)
{
    return pruefen(text, minimum, maximum, control);
}

std::string EingabePruefenApi(const std::string& text, double minimum, double maximum, QWidget* textbox)
{
    return pruefen(text, minimum, maximum, textbox);
}

void TextMarkieren(QLineEdit* box)
{
    if (box) box->setSelection(0, static_cast<int>(box->text().size()));
}

void MeldungAnzeigen(const std::string& message, QWidget* owner, const std::string& title)
{
    frmMessageBox box(owner);
    if (!title.empty()) box.setWindowTitle(QString::fromStdString(title));
    box.setMessage(QString::fromStdString(message));
    box.exec();
}

} // namespace Stringoperationen
