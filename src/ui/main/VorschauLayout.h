#pragma once
// The arrangement of the main window's working area: the 3D view filling the left part with a
// scroll bar under it and one to its right, a line of mouse help under the view, and on the right
// a column of fixed width with the tab control, the segment panel over its second page and the
// frame of an editing mode over the whole column. The measures are the window's design measures
// in twips; a twip is a fifteenth of a pixel at the window's scale (1 at 96 dpi with the design
// font; the window takes its scale from its font, so the column grows with the text it holds).
#include <QLayout>
#include <QRect>
#include <QSize>

#include <functional>
#include <vector>

namespace VorschauMasse {
// Design measures (twips).
inline constexpr int Rand = 60;               // PicturePreview1.Left, gap under the view
inline constexpr int Spaltenbreite = 2565;    // SSTab1
inline constexpr int Rahmenbreite = 2595;     // the segment panel and the mode frames
inline constexpr int Scrollbreite = 225;      // VScroll1 width, HScroll1 height
inline constexpr int Hilfehoehe = 195;        // Label58
inline constexpr int AbstandOben = 120;       // view below the toolbar
inline constexpr int AbstandSpalte = 120;     // column beside the vertical scroll bar
inline constexpr int RandRechts = 300;        // what the view leaves of the width beyond the column
inline constexpr int Reiterhoehe = 300;       // tab headers over the segment panel
inline constexpr int ModusUeberstand = 330;   // a mode frame reaches below the panel
inline constexpr int Scrollschritt = 100;     // one step of a scroll bar
inline constexpr int MinBreite = 11000;       // smallest window
inline constexpr int MinHoehe = 10640;

// Twips to pixels at the scale.
int Pixel(int twips, double massstab);
} // namespace VorschauMasse

// Where each part of the working area lies, in pixels of the area.
struct VorschauAnordnung {
    QRect Trennlinie;      // Line1, under the toolbar
    QRect Vorschau;        // PicturePreview1
    QRect HScroll, VScroll;
    QRect Hilfe;           // Label58
    QRect Spalte;          // SSTab1
    QRect Segmentpanel;    // FrameSegmenteigenschaften
    QRect Modusrahmen;     // FrameObjekte, FrameFreieFassade, FrameBalkonplatte, FrameFreieBauteile
};

// The arrangement for an area of the given size at the scale. reiterhoehe is the height of the
// tab headers in pixels (the design's when 0). Sizes that would come out negative in a too small
// area are 0, so the fixed parts keep their places.
VorschauAnordnung VorschauAnordnen(QSize flaeche, double massstab, int reiterhoehe = 0);

// A layout that places the working area's widgets by VorschauAnordnen.
class VorschauLayout : public QLayout {
public:
    enum class Rolle { Trennlinie, Vorschau, HScroll, VScroll, Hilfe, Spalte, Segmentpanel, Modusrahmen };

    VorschauLayout(QWidget* eltern, double massstab);
    ~VorschauLayout() override;

    void setzen(Rolle rolle, QWidget* w);
    // Runs after every arrangement (the view is fitted to its box then).
    void nachAnordnen(std::function<void()> f) { nachher_ = std::move(f); }
    // Height of the tab headers of the column (0: the design's).
    void reiterhoehe(std::function<int()> f) { reiterhoehe_ = std::move(f); }
    double massstab() const { return massstab_; }

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return int(eintraege_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& r) override;

private:
    struct Eintrag {
        QLayoutItem* item;
        Rolle rolle;
    };
    std::vector<Eintrag> eintraege_;
    double massstab_;
    std::function<void()> nachher_;
    std::function<int()> reiterhoehe_;
};
