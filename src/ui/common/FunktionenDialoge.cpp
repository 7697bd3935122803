/*
 * Translates a window's controls in place by walking its widget tree and passing each control's
 * caption, tab texts, menu actions and tool tip through Uebersetze. A text is replaced only when
 * the table returns something other than "?" and other than the text itself. The same translation
 * gives the button captions of the yes/no question an access key, and the input box is shown
 * modally with its result read from a shared global.
 */
#include "ui/common/FunktionenDialoge.h"

#include "core/FunktionenUebersetzung.h"
#include "core/TALVDeklarationen.h"
#include "ui/common/frmInputBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace Funktionen {
namespace {

QString uebersetzt(const QString& text)
{
    return QString::fromStdString(Uebersetze(text.toStdString()));
}

// Calls setze with the translation of text when the table gives a different one.
template <class Setzen>
void uebersetzeText(const QString& text, Setzen&& setze)
{
    // An empty text is never looked up, so it can never be replaced by the table's answer for "".
    if (text.isEmpty()) return;
    const QString t = uebersetzt(text);
    // A "?" from the table counts as no translation, and so does a result equal to the text; in
    // both cases setze is not called.
    if (t != QLatin1String("?") && t != text) setze(t);
}

bool ausgelassen(const QString& name)
{
    // The prefixes are matched case-sensitively, so "Combo1" and "ImageLogo" are skipped, but
    // "comboX" is translated.
    return name.startsWith(QLatin1String("Combo")) || name.startsWith(QLatin1String("Image"));
}

void uebersetzeReiter(QWidget* w)
{
    // Only tab captions are handled here; the control's own caption and tool tip follow in
    // uebersetzeSteuerelement.
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < tabs->count(); ++i)
            uebersetzeText(tabs->tabText(i), [&](const QString& t) { tabs->setTabText(i, t); });
    else if (auto* bar = qobject_cast<QTabBar*>(w))
        for (int i = 0; i < bar->count(); ++i)
            uebersetzeText(bar->tabText(i), [&](const QString& t) { bar->setTabText(i, t); });
}

// Menu entries and tool bar actions are the menu controls of the window. Entries that open a
// submenu are translated through the submenu's title, once.
void uebersetzeAktionen(QWidget* w)
{
    if (!qobject_cast<QMenu*>(w) && !qobject_cast<QMenuBar*>(w) && !qobject_cast<QToolBar*>(w)) return;
    for (QAction* a : w->actions()) {
        if (a->menu() || a->isSeparator() || ausgelassen(a->objectName())) continue;
        // An action without a tool tip of its own shows its text; that follows the text.
        const bool eigenerTipp = a->toolTip() != QString(a->text()).remove(QLatin1Char('&'));
        uebersetzeText(a->text(), [&](const QString& t) { a->setText(t); });
        if (eigenerTipp) uebersetzeText(a->toolTip(), [&](const QString& t) { a->setToolTip(t); });
    }
}

void uebersetzeBeschriftung(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        uebersetzeText(label->text(), [&](const QString& t) { label->setText(t); });
    else if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->defaultAction())
        return; // the button shows its action, which its tool bar translates
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        uebersetzeText(button->text(), [&](const QString& t) { button->setText(t); });
    else if (auto* box = qobject_cast<QGroupBox*>(w))
        uebersetzeText(box->title(), [&](const QString& t) { box->setTitle(t); });
    else if (auto* menu = qobject_cast<QMenu*>(w))
        uebersetzeText(menu->title(), [&](const QString& t) { menu->setTitle(t); });
}

void uebersetzeSteuerelement(QWidget* w)
{
    const QString name = w->objectName();
    // A skipped control keeps its own texts, but durchlaufe still walks into its children.
    if (ausgelassen(name)) return;
    if (name.startsWith(QLatin1String("SSTab"))) uebersetzeReiter(w);
    uebersetzeBeschriftung(w);
    uebersetzeAktionen(w);
    uebersetzeText(w->toolTip(), [&](const QString& t) { w->setToolTip(t); });
}

// Every control below parent, each before its own children, in the order they were created.
void durchlaufe(QWidget* parent)
{
    // Children that are not widgets, such as QActions, are skipped here; actions are reached
    // through their menu or tool bar in uebersetzeAktionen.
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        uebersetzeSteuerelement(w);
        durchlaufe(w);
    }
}

} // namespace

void FormUebersetzen(QWidget* window)
{
    // A null window does nothing. Only the window's descendants are visited, so its own title and
    // tool tip stay untouched.
    if (window) durchlaufe(window);
}

std::string EingabeDialog(QWidget* owner, const std::string& titel, const std::string& aufforderung,
                          const std::string& vorgabe)
{
    frmInputBox box(owner);
    box.setWindowTitle(QString::fromStdString(titel));
    box.Label1->setText(QString::fromStdString(aufforderung));
    box.Text1->setText(QString::fromStdString(vorgabe));
    box.exec();
    // The answer comes from the global TALVDeklarationen::EingabeErgebnis, not from the box, so it
    // is whatever the box stored there before exec returned.
    return TALVDeklarationen::EingabeErgebnis;
}

QString Knopftext(const char* text)
{
    const QString t = uebersetzt(QString::fromUtf8(text));
    // An '&' anywhere keeps the translation as it is. For example, "Ja" becomes "&Ja", while a
    // translation "Ne&in" stays "Ne&in".
    return t.contains(QLatin1Char('&')) ? t : QLatin1Char('&') + t;
}

QPushButton* FrageKnopf(QMessageBox& box, const char* text, QMessageBox::ButtonRole rolle)
{
    return box.addButton(Knopftext(text), rolle);
}

bool JaNeinFrage(QWidget* owner, const QString& frage, const QString& titel)
{
    QMessageBox box(QMessageBox::Question, titel, frage, QMessageBox::NoButton, owner);
    QPushButton* ja = FrageKnopf(box, "Ja", QMessageBox::YesRole);
    QPushButton* nein = FrageKnopf(box, "Nein", QMessageBox::NoRole);
    box.setDefaultButton(nein);
    box.setEscapeButton(nein);
    box.exec();
    // Every way out other than clicking "Ja", including Escape and the close box, returns false.
    return box.clickedButton() == ja;
}

} // namespace Funktionen
