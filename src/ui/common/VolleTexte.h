#pragma once
// Names the user must read whole in boxes laid out for shorter ones: a drop-down list opens wide
// enough for its longest entry, and a drop-down or text box too narrow for its current text shows
// that text whole as its tooltip (a box with a tooltip of its own shows that one while the text
// fits, and below the whole text while it does not). A text box filled while it has no focus shows the text's start, not its end.
//
// The controls keep their places and widths; the rules follow every later change of entries,
// text and size. A tooltip given to the control later (a translation, say) becomes its own one.
class QComboBox;
class QLineEdit;
class QWidget;

namespace VolleTexte {

void Begleiten(QComboBox* liste);
void Begleiten(QLineEdit* box);
// Every drop-down and text box below the window, as far as it exists now.
void FensterBegleiten(QWidget* fenster);

// A value that must be read whole where it stands, because cut it would read as another one (a
// stored number the program refuses, "145,12345" cut to a valid "145,1234"): while ganz, the
// box's font shrinks until its text fits the box; otherwise the box has its window's font again.
void GanzZeigen(QLineEdit* box, bool ganz);

} // namespace VolleTexte
