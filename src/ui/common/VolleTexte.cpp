#include "ui/common/VolleTexte.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>

#include <algorithm>

namespace VolleTexte {

namespace {

// The control's own tooltip, kept when the rules take the tooltip over.
constexpr const char* EigenerTipp = "VolleTexte.eigenerTipp";

void tippSetzen(QWidget* w, const QString& text, bool passt)
{
    w->setToolTip(passt ? w->property(EigenerTipp).toString() : text);
}

// The room the closed drop-down gives its text beside the arrow, as the style draws it.
int feldbreite(const QComboBox& liste)
{
    QStyleOptionComboBox o;
    o.initFrom(&liste);
    return liste.style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, &liste).width();
}

// The room a text box gives its text: inside its frame, its text margins and the 2 pixels the
// box keeps free on either side.
int feldbreite(const QLineEdit& box)
{
    QStyleOptionFrame o;
    o.initFrom(&box);
    o.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, &box) : 0;
    const QRect innen = box.style()->subElementRect(QStyle::SE_LineEditContents, &o, &box).marginsRemoved(box.textMargins());
    return innen.width() - 4;
}

// The open list's width for its longest entry: each entry as the list's item delegate asks for
// room when its text is given the room it takes, with the list's frame and, where the list
// scrolls, its scroll bar.
int listenbreite(const QComboBox& liste)
{
    const QAbstractItemView* ansicht = liste.view();
    const QFontMetrics fm = ansicht->fontMetrics();
    QStyleOptionViewItem o;
    o.initFrom(ansicht);
    o.font = ansicht->font();
    int breite = 0;
    for (int i = 0; i < liste.count(); ++i) {
        o.rect = QRect(0, 0, fm.horizontalAdvance(liste.itemText(i)), fm.height());
        const QModelIndex index = liste.model()->index(i, liste.modelColumn(), liste.rootModelIndex());
        breite = std::max(breite, ansicht->itemDelegateForIndex(index)->sizeHint(o, index).width());
    }
    breite += 2 * ansicht->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, ansicht);
    if (liste.count() > liste.maxVisibleItems())
        breite += ansicht->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ansicht);
    return breite;
}

void listeAnpassen(QComboBox* liste)
{
    liste->view()->setMinimumWidth(listenbreite(*liste));
    const QString text = liste->currentText();
    tippSetzen(liste, text, liste->fontMetrics().horizontalAdvance(text) <= feldbreite(*liste));
}

void boxAnpassen(QLineEdit* box)
{
    const QString text = box->text();
    tippSetzen(box, text, box->fontMetrics().horizontalAdvance(text) <= feldbreite(*box));
}

// A new size or font changes what fits.
class Groessenwaechter : public QObject {
public:
    Groessenwaechter(QWidget* w, void (*anpassen)(QWidget*)) : QObject(w), anpassen_(anpassen) { w->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            anpassen_(static_cast<QWidget*>(o));
        return false;
    }

private:
    void (*anpassen_)(QWidget*);
};

void eigenenTippMerken(QWidget* w)
{
    if (!w->property(EigenerTipp).isValid()) w->setProperty(EigenerTipp, w->toolTip());
}

} // namespace

void Begleiten(QComboBox* liste)
{
    eigenenTippMerken(liste);
    const auto anpassen = [liste] { listeAnpassen(liste); };
    QAbstractItemModel* m = liste->model();
    QObject::connect(m, &QAbstractItemModel::rowsInserted, liste, anpassen);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, liste, anpassen);
    QObject::connect(m, &QAbstractItemModel::dataChanged, liste, anpassen);
    QObject::connect(m, &QAbstractItemModel::modelReset, liste, anpassen);
    QObject::connect(liste, &QComboBox::currentTextChanged, liste, anpassen);
    new Groessenwaechter(liste, [](QWidget* w) { listeAnpassen(static_cast<QComboBox*>(w)); });
    listeAnpassen(liste);
}

void Begleiten(QLineEdit* box)
{
    eigenenTippMerken(box);
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        // Typing keeps its cursor; a text set by the program shows its start.
        if (!box->hasFocus()) box->setCursorPosition(0);
        boxAnpassen(box);
    });
    new Groessenwaechter(box, [](QWidget* w) { boxAnpassen(static_cast<QLineEdit*>(w)); });
    boxAnpassen(box);
}

void FensterBegleiten(QWidget* fenster)
{
    for (QComboBox* liste : fenster->findChildren<QComboBox*>()) Begleiten(liste);
    for (QLineEdit* box : fenster->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(box->parentWidget())) Begleiten(box); // an editable list's own box goes with it
}

} // namespace VolleTexte
