#pragma once
// Display tests: the texts of a window that a user cannot read whole at the font they are shown
// in. A label without word wrap narrower than its text, a wrapped label too low for its lines, a
// check box, radio button or push button narrower than its caption, a frame narrower than its
// title, a list narrower than one of its entries, a drop-down whose open list is narrower than
// one of its entries, and a drop-down or box too narrow for its current text unless its tooltip
// shows that text whole. Hidden controls do not count.
//
// With TALV_BILDSCHIRMFOTOS naming a folder the window is also saved there as <name>.png, for a
// developer who wants to look at it.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <cstdlib>

namespace testsupport {

// What a menu item of the style adds to its text's width; the style's least item width aside.
inline int menuepunktRand(const QComboBox& c)
{
    QStyleOptionMenuItem o;
    o.initFrom(c.view());
    o.menuItemType = QStyleOptionMenuItem::Normal;
    o.checkType = QStyleOptionMenuItem::NonExclusive;
    o.maxIconWidth = c.view()->iconSize().width() + 4;
    constexpr int breit = 1000;
    return c.style()->sizeFromContents(QStyle::CT_MenuItem, &o, QSize(breit, c.fontMetrics().height()), &c).width() - breit;
}

inline QStringList abgeschnitteneTexte(const QWidget& fenster)
{
    QStringList aus;
    const auto sichtbar = [&fenster](const QWidget* w) { return w->isVisibleTo(&fenster) && w->width() > 0; };
    for (const QLabel* l : fenster.findChildren<QLabel*>()) {
        if (!sichtbar(l) || l->text().isEmpty()) continue;
        const bool zuSchmal = l->wordWrap() ? l->heightForWidth(l->width()) > l->height()
                                            : l->minimumSizeHint().width() > l->width();
        if (zuSchmal) aus << l->text();
    }
    for (const QAbstractButton* b : fenster.findChildren<QAbstractButton*>()) {
        if (!sichtbar(b) || b->text().isEmpty()) continue;
        // A push button's own padding may shrink; its caption may not.
        const int noetig = qobject_cast<const QPushButton*>(b)
                               ? b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) + 6
                               : b->sizeHint().width();
        if (noetig > b->width()) aus << b->text();
    }
    for (const QGroupBox* g : fenster.findChildren<QGroupBox*>()) {
        if (!sichtbar(g) || g->title().isEmpty()) continue;
        if (g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width()) aus << g->title();
    }
    // A text cut where it stands is still read whole when the tooltip shows it.
    // The whole text leads the tooltip; the control's own tooltip may follow it.
    const auto ganzImTipp = [](const QWidget* w, const QString& text) {
        return w->toolTip() == text || w->toolTip().startsWith(text + QStringLiteral("\n"));
    };
    for (QComboBox* c : fenster.findChildren<QComboBox*>()) {
        if (!sichtbar(c) || c->count() == 0) continue;
        // The closed box: the room for its text beside the arrow, as the style draws it.
        QStyleOptionComboBox o;
        o.initFrom(c);
        const QRect feld = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        if (c->fontMetrics().horizontalAdvance(c->currentText()) > feld.width() && !ganzImTipp(c, c->currentText()))
            aus << c->currentText();
        // The open list, as the user opens it: each entry's text with the margins the style
        // draws a menu item with (check column, frame, right border).
        c->showPopup();
        const int raum = c->view()->viewport()->width() - menuepunktRand(*c);
        for (int i = 0; i < c->count(); ++i)
            if (c->view()->fontMetrics().horizontalAdvance(c->itemText(i)) > raum) aus << c->itemText(i);
        c->hidePopup();
    }
    for (const QLineEdit* b : fenster.findChildren<QLineEdit*>()) {
        if (!sichtbar(b) || b->text().isEmpty()) continue;
        // Inside the frame and the box's margin of 2 pixels on either side.
        const QMargins r = b->textMargins();
        const int raum = b->contentsRect().width() - 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) -
                         4 - r.left() - r.right();
        if (b->fontMetrics().horizontalAdvance(b->text()) > raum && !ganzImTipp(b, b->text())) aus << b->text();
    }
    for (const QListWidget* l : fenster.findChildren<QListWidget*>()) {
        if (!sichtbar(l) || l->viewMode() != QListView::ListMode) continue;
        for (int i = 0; i < l->count(); ++i)
            if (l->fontMetrics().horizontalAdvance(l->item(i)->text()) + 6 > l->viewport()->width())
                aus << l->item(i)->text();
    }
    if (const char* ordner = std::getenv("TALV_BILDSCHIRMFOTOS"); ordner && *ordner)
        const_cast<QWidget&>(fenster).grab().save(
            QDir(QString::fromLocal8Bit(ordner)).filePath(QString::fromLatin1(fenster.metaObject()->className()) + ".png"));
    return aus;
}

} // namespace testsupport
