#pragma once
// What the common dialogs share: sizes given in twips, the fixed dialog frame, translation of a
// whole window, messages, and the web-address labels of the about boxes.
#include <QPoint>
#include <QSize>
#include <QString>

class QColor;
class QDialog;
class QEvent;
class QFont;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;

namespace frmGemeinsam {

// 15 twips make one pixel on the screens the dialogs were laid out for.
constexpr int TwipsJePixel = 15;
constexpr int px(int twips) { return (twips + TwipsJePixel / 2) / TwipsJePixel; }

// Places w at left/top with width/height, all in twips.
void platziere(QWidget* w, int links, int oben, int breite, int hoehe);

// A control of the form, named as the form names it (translation goes by these names), placed
// in twips.
template <class W>
W* steuerelement(QWidget* form, const char* name, int links, int oben, int breite, int hoehe)
{
    auto* w = new W(form);
    w->setObjectName(QString::fromLatin1(name));
    platziere(w, links, oben, breite, hoehe);
    return w;
}
QLabel* beschriftung(QWidget* form, const char* name, const QString& text, int links, int oben,
                     int breite, int hoehe);
QPushButton* knopf(QWidget* form, const char* name, const QString& text, int links, int oben,
                   int breite, int hoehe);

// A fixed dialog frame without minimise or maximise button, with a client area of the size
// given in twips.
void festerRahmen(QDialog* d, int breite, int hoehe);

// A dialog that opens where it was last closed: ort is where its frame's top left corner stood
// (pos() when it closed), and it is put there before it is shown.
void anGemerkteStelle(QWidget* dialog, QPoint ort);

// Sizes an icon list (pictures above their captions) to its captions once it is filled: the
// caption column as wide as the longest word of any caption, at least the picture's width, and
// the grid tall enough for the longest caption wrapped in it, so no caption is cut short.
void rasterFuerBeschriftungen(QListWidget* liste, QSize bild);

// The font of the dialogs' message texts; a sans-serif font stands in where it is missing.
QFont msSansSerif(qreal punkte, bool fett = false);

// The window takes the icon of the start-up object, as the program's windows do.
void startfensterIcon(QWidget* w);

// Translates the controls of window and then its title.
void uebersetzeFenster(QWidget* window);

// The translation of a fixed German text.
QString uebersetzt(const char* text);

// Shows the translated text with an OK button.
void meldung(const char* text, const QString& anhang = QString());

// Asked as an editor with unsaved edits closes, as the main window asks on closing: Save
// ("Speichern", offered only when the editor can save), Discard ("Verwerfen") or Cancel
// ("Abbrechen", also Escape). The answer as QMessageBox's standard button.
int aenderungenFrage(QWidget* editor, bool speichernMoeglich = true);

// The about boxes: white background, and their "OK" button at left/top (twips).
void weisserHintergrund(QWidget* w);
QPushButton* okKnopf(QDialog* d, int links, int oben);

// Web addresses shown by the about boxes.
inline const char* const HerstellerAdresse = "www.talvenor.de";
inline const char* const ProduktAdresse = "www.talvenor.de/wintergarten";

// Web-address labels: blue, underlined Arial 9.75 with a hand cursor.
extern const QColor LinkBlau;
extern const QColor LinkMagenta;
void alsLink(QLabel* label);
void linkFarbe(QLabel* label, const QColor& farbe);
// Opens the label's address in the browser; a failure is not reported.
void oeffneLink(const QLabel* label);
// What an event on a web-address label means for it.
enum class LinkEreignis { Keins, Bewegung, Klick };
LinkEreignis linkEreignis(const QEvent* e);

} // namespace frmGemeinsam
