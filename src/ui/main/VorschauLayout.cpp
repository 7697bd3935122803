/*
 * Places the working area's widgets from twip measures scaled to pixels. VorschauAnordnen computes
 * every box from the area's size alone, and VorschauLayout holds each widget with its role and, on
 * each setGeometry, moves it to its role's box. The layout deletes the items it still holds at its
 * end; several widgets may share a role and then share its box.
 */
#include "ui/main/VorschauLayout.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>
#include <cmath>

namespace VorschauMasse {
int Pixel(int twips, double massstab) { return int(std::lround(twips * massstab / 15.0)); }
} // namespace VorschauMasse

VorschauAnordnung VorschauAnordnen(QSize flaeche, double massstab, int reiterhoehe)
{
    using namespace VorschauMasse;
    const auto px = [massstab](int twips) { return Pixel(twips, massstab); };
    const int W = flaeche.width(), S = flaeche.height();
    const int links = px(Rand), spalte = px(Spaltenbreite), scroll = px(Scrollbreite), hilfe = px(Hilfehoehe);
    const int reiter = reiterhoehe > 0 ? reiterhoehe : px(Reiterhoehe);

    VorschauAnordnung a;
    // A one-pixel line across the whole width, half the left margin down.
    a.Trennlinie = QRect(0, px(Rand) / 2, W, 1);
    // At scale 1 and 1000 pixels width, 1000 − 4 − 171 − 20 − 15 leaves a 790-pixel view; the
    // column then starts at 817 and ends 12 pixels short of the edge.
    const int PW = std::max(0, W - links - spalte - px(RandRechts) - scroll);
    const int PT = px(AbstandOben);
    // The height leaves room for the top gap, the horizontal scroll bar and the help line beneath
    // the view, and the bottom margin.
    const int PH = std::max(0, S - PT - px(Rand) - hilfe - scroll);
    a.Vorschau = QRect(links, PT, PW, PH);
    a.HScroll = QRect(links, PT + PH, PW, scroll);
    a.VScroll = QRect(links + PW, PT, scroll, PH);
    a.Hilfe = QRect(links, PT + PH + scroll, PW, hilfe);
    // The column ends the same few pixels short of the right edge at every width.
    a.Spalte = QRect(links + PW + px(AbstandSpalte) + scroll, PT, spalte, hilfe + PH + scroll);
    // The segment panel starts under the tab headers and runs to the column's foot; it is
    // Rahmenbreite wide, a little more than the column.
    a.Segmentpanel = QRect(a.Spalte.left(), a.Spalte.top() + reiter, px(Rahmenbreite),
                           std::max(0, a.Spalte.height() - reiter));
    // A mode frame starts at the column's top and is ModusUeberstand taller than the panel, so it
    // passes the column's foot whenever the tab headers are lower than that.
    a.Modusrahmen = QRect(a.Spalte.left(), PT, px(Rahmenbreite), a.Segmentpanel.height() + px(ModusUeberstand));
    return a;
}

VorschauLayout::VorschauLayout(QWidget* eltern, double massstab) : QLayout(eltern), massstab_(massstab) {}

VorschauLayout::~VorschauLayout()
{
    // Deletes the items still held; an item taken out through takeAt belongs to the caller.
    for (auto& e : eintraege_) delete e.item;
}

void VorschauLayout::setzen(Rolle rolle, QWidget* w)
{
    // addChildWidget makes w a child of the layout's widget; invalidate has the area arranged
    // again with the new widget.
    addChildWidget(w);
    eintraege_.push_back({new QWidgetItem(w), rolle});
    invalidate();
}

// Items added through Qt's generic path get the view's role and so the view's box.
void VorschauLayout::addItem(QLayoutItem* item) { eintraege_.push_back({item, Rolle::Vorschau}); }

QLayoutItem* VorschauLayout::itemAt(int index) const
{
    // nullptr beyond the end is how Qt learns that the items have run out.
    return index >= 0 && index < count() ? eintraege_[std::size_t(index)].item : nullptr;
}

QLayoutItem* VorschauLayout::takeAt(int index)
{
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = eintraege_[std::size_t(index)].item;
    eintraege_.erase(eintraege_.begin() + index);
    return item;
}

QSize VorschauLayout::sizeHint() const { return minimumSize(); }

QSize VorschauLayout::minimumSize() const
{
    using namespace VorschauMasse;
    // At scale 1 the minimum is 4 + 171 + 20 + 15 + 100 = 310 by 8 + 4 + 13 + 15 + 100 = 140
    // pixels.
    const auto px = [this](int twips) { return Pixel(twips, massstab_); };
    // The fixed parts and a view of at least a hundred pixels each way.
    return {px(Rand) + px(Spaltenbreite) + px(RandRechts) + px(Scrollbreite) + 100,
            px(AbstandOben) + px(Rand) + px(Hilfehoehe) + px(Scrollbreite) + 100};
}

void VorschauLayout::setGeometry(const QRect& r)
{
    QLayout::setGeometry(r);
    // Boxes are computed for the area's size and then moved by its top left; no reiterhoehe
    // callback, or one returning 0, means the design's height.
    const VorschauAnordnung a = VorschauAnordnen(r.size(), massstab_, reiterhoehe_ ? reiterhoehe_() : 0);
    for (auto& e : eintraege_) {
        QRect ziel;
        switch (e.rolle) {
        case Rolle::Trennlinie: ziel = a.Trennlinie; break;
        case Rolle::Vorschau: ziel = a.Vorschau; break;
        case Rolle::HScroll: ziel = a.HScroll; break;
        case Rolle::VScroll: ziel = a.VScroll; break;
        case Rolle::Hilfe: ziel = a.Hilfe; break;
        case Rolle::Spalte: ziel = a.Spalte; break;
        case Rolle::Segmentpanel: ziel = a.Segmentpanel; break;
        case Rolle::Modusrahmen: ziel = a.Modusrahmen; break;
        }
        e.item->setGeometry(ziel.translated(r.topLeft()));
    }
    // Runs once every widget has its box.
    if (nachher_) nachher_();
}
