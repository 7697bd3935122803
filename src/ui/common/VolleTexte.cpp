#include "ui/common/VolleTexte.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QVariant>

#include <algorithm>

namespace VolleTexte {

namespace {

// The control's own tooltip, kept when the rules take the tooltip over, and the tooltip the rules
// set last.
constexpr const char* EigenerTipp = "VolleTexte.eigenerTipp";
constexpr const char* GesetzterTipp = "VolleTexte.gesetzterTipp";

void tippSetzen(QWidget* w, const QString& text, bool passt)
{
    // A tooltip the rules did not set was given to the control since (a translation, say): it is
    // the control's own from now on.
    if (w->toolTip() != w->property(GesetzterTipp).toString()) w->setProperty(EigenerTipp, w->toolTip());
    // The control's own tooltip stays under the full text: it may say something the text does not
    // (why a value is refused).
    const QString eigen = w->property(EigenerTipp).toString();
    const QString tipp = passt ? eigen : eigen.isEmpty() ? text : text + QStringLiteral("\n") + eigen;
    w->setProperty(GesetzterTipp, tipp);
    w->setToolTip(tipp);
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

void listenTippAnpassen(QComboBox* liste)
{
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

// The open list's width depends only on the entries and the font, and measuring every entry
// costs a pass over the list: a change only marks the width stale, and it is measured once as the
// list opens, before it is laid out.
class Listenbreite : public QObject {
public:
    explicit Listenbreite(QComboBox* liste) : QObject(liste), liste_(liste)
    {
        liste->installEventFilter(this);
        liste->view()->window()->installEventFilter(this);
    }
    void veraltet() { veraltet_ = true; }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == liste_ && (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)) veraltet_ = true;
        if (o != liste_ && e->type() == QEvent::Show && veraltet_) anpassen(static_cast<QWidget*>(o));
        return false;
    }

private:
    void anpassen(QWidget* fenster)
    {
        veraltet_ = false;
        liste_->view()->setMinimumWidth(listenbreite(*liste_));
        // The list's window got its place before it was shown: it grows to the new width now,
        // and moves left where that would take it off the screen.
        if (QLayout* l = fenster->layout()) l->activate();
        if (fenster->width() < fenster->minimumWidth()) fenster->resize(fenster->minimumWidth(), fenster->height());
        if (const QScreen* schirm = fenster->screen()) {
            const int ueber = fenster->geometry().right() - schirm->availableGeometry().right();
            if (ueber > 0) fenster->move(std::max(schirm->availableGeometry().left(), fenster->x() - ueber), fenster->y());
        }
    }

    QComboBox* liste_;
    bool veraltet_ = true;
};

void eigenenTippMerken(QWidget* w)
{
    if (!w->property(EigenerTipp).isValid()) {
        w->setProperty(EigenerTipp, w->toolTip());
        w->setProperty(GesetzterTipp, w->toolTip());
    }
}

} // namespace

void Begleiten(QComboBox* liste)
{
    eigenenTippMerken(liste);
    auto* breite = new Listenbreite(liste);
    const auto veraltet = [breite] { breite->veraltet(); };
    QAbstractItemModel* m = liste->model();
    QObject::connect(m, &QAbstractItemModel::rowsInserted, breite, veraltet);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, breite, veraltet);
    QObject::connect(m, &QAbstractItemModel::dataChanged, breite, veraltet);
    QObject::connect(m, &QAbstractItemModel::modelReset, breite, veraltet);
    QObject::connect(liste, &QComboBox::currentTextChanged, liste, [liste] { listenTippAnpassen(liste); });
    new Groessenwaechter(liste, [](QWidget* w) { listenTippAnpassen(static_cast<QComboBox*>(w)); });
    listenTippAnpassen(liste);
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

void GanzZeigen(QLineEdit* box, bool ganz)
{
    box->setFont(QFont()); // the window's font, nothing of its own
    const int raum = feldbreite(*box);
    if (!ganz || raum <= 0) return;
    QFont schrift = box->font();
    const auto breite = [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(box->text()); };
    if (breite(schrift) <= raum) return;
    // Scaled by the room first; the widths of a font's sizes are not exactly proportional.
    qreal punkte = schrift.pointSizeF() * raum / breite(schrift);
    schrift.setPointSizeF(punkte);
    while (breite(schrift) > raum && punkte > 1) schrift.setPointSizeF(punkte *= 0.95);
    box->setFont(schrift);
}

void FensterBegleiten(QWidget* fenster)
{
    for (QComboBox* liste : fenster->findChildren<QComboBox*>()) Begleiten(liste);
    for (QLineEdit* box : fenster->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(box->parentWidget())) Begleiten(box); // an editable list's own box goes with it
}

} // namespace VolleTexte
