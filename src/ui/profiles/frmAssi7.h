#pragma once
// "Talvenor - Querschnitte und Texturen": the conservatory-wide construction and appearance
// settings in one dialog: the profile system and a profile per member, the cross-section of each
// member in millimetres with its outside part, the sash construction, the materials inside and
// outside, floor, glass tint and transparency, wall base, balcony plates and the gutter.
//
// The window only shows, reads and calls: what the boxes and lists mean, how they are checked,
// applied to the conservatory and saved lives in src/profiles. A new dialog is made for each
// opening and loads itself from the model.
//
// Qt signals nothing when a selection made by program keeps the index; the load therefore calls
// each list's handler itself after selecting (waehle), and the lists reach their handlers from
// the user through `activated` only, once per choice.
#include "profiles/Querschnittswerte.h"

#include <QDialog>
#include <QHash>
#include <QPixmap>

#include <functional>
#include <map>
#include <string>
#include <vector>

class CWintergarten;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmProfilEdit;

class frmAssi7 : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog over owner for the conservatory wg and runs the load.
    frmAssi7(QWidget* owner, CWintergarten& wg);
    ~frmAssi7() override;

    // Shows a new dialog modally over owner; true when it was left with "Weiter >>" (the
    // conservatory then wants a rebuild).
    static bool Zeigen(QWidget* owner, CWintergarten& wg);

    // --- form variables ------------------------------------------------------------------------
    std::string ProfilIndexDatei;
    std::string ProfilsystemDatei;
    // Set by "Weiter >>" once the choices are in the model.
    bool Refreshen = false;

    // --- controls by their names ------------------------------------------------------------------
    QLineEdit* Box(const QString& name) const;
    QComboBox* Liste(const QString& name) const;
    QLabel* Vorschau(const QString& name) const;
    QGroupBox *Frame1 = nullptr, *Frame2 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr;
    QGroupBox *Frame6 = nullptr, *Frame7 = nullptr, *Frame8 = nullptr, *Frame9 = nullptr, *Frame10 = nullptr;
    QGroupBox *Frame11 = nullptr, *Frame12 = nullptr;
    QComboBox* Combo7 = nullptr;
    QPushButton *Command1 = nullptr, *Command3 = nullptr, *Command4 = nullptr;
    QPushButton *Command5 = nullptr, *Command6 = nullptr, *Command13 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Image12 = nullptr;
    QFrame* Line1 = nullptr; // the line inside Frame6

    // The file name of the hint picture Picture1 shows ("" = none yet).
    QString HinweisBild() const { return hinweisBild_; }
    // How many pictures the dialog has decoded (each file once).
    int DekodierteBilder() const { return dekodiert_; }

    // Sets Enabled of the frame and of every control standing directly in it; controls inside a
    // frame nested in it are left alone.
    void FrameAktivieren(QWidget* frame, bool aktiv);

    // Selects position index of a list by program and runs the list's handler, as a user's
    // choice would.
    void waehle(QComboBox* liste, int index);

    // What the dialog holds now as plain values (boxes, lists, switches, profile choice).
    Querschnittswerte werteLesen();

    // The questions the dialog asks, replaceable by tests: the input box of "Neu..." (title,
    // prompt → answer, "" when cancelled), the yes/no question of "Löschen" and the modal show
    // of the editor.
    std::function<std::string(const std::string& titel, const std::string& aufforderung)> Eingabe;
    std::function<bool(const std::string& text)> Frage;
    std::function<void(frmProfilEdit& editor)> Bearbeiten;

public slots:
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command13_Click();
    void Combo7_Click();
    void Check1_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // --- building (frmAssi7Steuerelemente.cpp) ---------------------------------------------------
    void steuerelementeErzeugen();
    void profilsystemRahmen();
    void querschnittRahmen();
    void fluegelRahmen();
    void materialRahmen();
    void balkonRahmen();
    void knoepfe();
    void tabReihenfolge();
    QLineEdit* box(QWidget* frame, const char* name, int links, int oben, int breite = 495);
    QComboBox* liste(QWidget* frame, const char* name, int links, int oben, int breite);
    QLabel* vorschau(QWidget* frame, const char* name, int links, int oben, int breite = 375, int hoehe = 285);
    QLabel* text(QWidget* frame, const QString& text, int links, int oben, int breite, int hoehe = 195);
    void mmZeile(QWidget* frame, const char* beschriftung, int links, int breite, const char* name, int boxLinks,
                 int boxBreite, int y);

    // --- load and handlers -------------------------------------------------------------------------
    void laden();
    void profileZeigen();
    void systemeNeuLesen();
    void systemlisteFuellen();
    void ablehnungZeigen(const Querschnitte::Ergebnis& e);
    bool frage(const std::string& text);
    void profilClick(QComboBox* liste);
    void materialClick(QComboBox* liste);
    void boxFokus(QLineEdit* box);
    const QPixmap& bild(const QString& pfad);

    CWintergarten& wg_;
    std::vector<Profilsysteme::Eintrag> systeme_;
    Querschnittswerte werte_; // the profile choice of the last system choice
    std::map<QString, QLineEdit*> boxen_;
    std::map<QString, QComboBox*> listen_;
    std::map<QString, QLabel*> vorschauen_;
    QHash<QString, QPixmap> bilder_;
    QString hinweisBild_;
    int dekodiert_ = 0;
};
