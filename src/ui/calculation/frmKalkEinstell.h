#pragma once
// "Kalkulationseinstellungen": the calculation settings file in one dialog: the cost blocks
// with their switches and factors, the unit prices, the prices of each segment model, three
// lists of ten extra and surcharge rows, the VAT rate, and the price tables of the window types.
//
// One dialog serves the whole run: made hidden at first use (Instanz), only hidden by its two
// buttons (Escape and the close box as "Zurück"), closed by Entladen at program end. Each showing
// reads the file again: what was typed and left without "Speichern" is gone, and the dialog shows
// the values the calculation uses. "Speichern" checks every box first and then writes all keys in
// one go; a refused box or a refused write changes nothing in the file and leaves the dialog open.
//
// Every box shows the value the file holds, a number with every decimal it has; a value the
// calculation refuses (missing, too many decimals, no number) as stored, in red, with why as
// its tooltip. "Speichern" writes only what the user changed: an untouched control leaves its
// key as the file holds it, missing or refused. A number box judges what is typed on every
// change, as the calculation will (red while refused, with why), and Enter in a refused box
// names the box and why. After a save every box shows what the file holds, in the form a load
// shows it (a cleared price box 0,00).
#include "calculation/Kalkulationsgrundlage.h"
#include "calculation/Typenpreistabellen.h"
#include "ui/common/Pruefbox.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QWidget;

class frmKalkEinstell : public QDialog {
    Q_OBJECT
public:
    // The dialog of this run, made and loaded hidden at the first call.
    static frmKalkEinstell& Instanz();
    // Whether it exists yet (nothing is made by asking).
    static bool Geladen();
    // Closes and destroys the dialog; the next Instanz() loads a new one.
    static void Entladen();

    explicit frmKalkEinstell(QWidget* owner = nullptr);
    ~frmKalkEinstell() override;

    // One list of ten rows (extras at a fixed price, extras by area, surcharges).
    struct Zeile {
        QCheckBox* Schalter = nullptr;
        QLineEdit* Bezeichnung = nullptr;
        QLineEdit* Zahl = nullptr;
        QComboBox* Bezug = nullptr; // extras by area only
    };
    static constexpr int AnzahlZeilen = 10;
    static constexpr int Zeilenschritte = 10; // scroll-bar steps from one row to the next
    struct Zeilenliste {
        std::string Sektion;
        QString Titel;               // the block switch's caption, for messages
        QGroupBox* Rahmen = nullptr; // the inner frame holding the rows
        QScrollBar* Leiste = nullptr;
        std::array<Zeile, AnzahlZeilen> Zeilen{};
    };

    // --- form variables ----------------------------------------------------------------------
    std::string Kalkulationsdatei;

    // --- controls by their names ---------------------------------------------------------------
    QLineEdit* Box(const QString& name) const;
    QCheckBox* Schalter(const QString& name) const;
    QGroupBox* Rahmen(const QString& name) const;
    QListWidget *List1 = nullptr, *List2 = nullptr;
    QLabel *Picture1 = nullptr, *Picture2 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo5 = nullptr;
    QLineEdit* Text31 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr, *Command4 = nullptr,
                *Command5 = nullptr;
    Zeilenliste Fix, Variabel, Aufschlaege; // VScroll1/Check9…, VScroll2/Check12…, VScroll3/Check15…
    Zeilenliste& Liste(int i) { return i == 0 ? Fix : i == 1 ? Variabel : Aufschlaege; }

    // Enables or disables the frame and every control standing directly in it; controls of a
    // frame nested in it are left alone.
    void FrameAktivieren(QWidget* frame, bool aktiv);

    // Puts the profile systems of the window-type database into Combo5, none chosen; the next
    // showing chooses the first.
    void ProfilsystemeSetzen(const std::vector<std::string>& systeme);
    // Fills List2 with the window types of the system chosen in Combo5.
    void FuelleListeFenstertypen();

    // The price-table manager for "...": takes the tabName of the selected type, gives back the
    // chosen table's display name and tabName (both empty when none). Replaceable by tests.
    std::function<std::pair<std::string, std::string>(QWidget* owner, const std::string& tabName)> Tabellenwahl;
    // Opens the profile-system editor for prices only; replaceable by tests.
    std::function<void(QWidget* owner, const std::string& system)> ProfilpreiseBearbeiten;

public slots:
    void List1_Click();
    void List2_Click();
    void Combo5_Click();
    void Command1_Click(); // "Speichern"
    void Command2_Click(); // "Zurück"
    void Command3_Click(); // "Änderungen speichern"
    void Command4_Click(); // "..."
    void Command5_Click(); // "Preiszuweisungen..."
    void Zeilenschalter_Click(Zeilenliste& liste, int n);
    void ZeilenschalterAnwenden(Zeilenliste& liste);
    void Bezeichnung_Change(QLineEdit* box);
    void VScroll_Change(Zeilenliste& liste);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // A number box and the key it shows.
    struct Zahlfeld {
        const char* Box;
        const char* Sektion;
        const char* Schluessel;
    };
    static const std::vector<Zahlfeld>& Zahlfelder();
    struct Blockschalter {
        const char* Schalter;
        const char* Sektion;
    };
    static const std::vector<Blockschalter>& Blockschalterliste();

    void steuerelementeErzeugen();
    void zeilenErzeugen(Zeilenliste& liste, QGroupBox* aussen, const char* schalter, const char* bezeichnung,
                        const char* zahl, const char* bezug, const char* leiste, int breiteBezeichnung);
    void laden();
    void werteLaden();
    void zeilenLaden(Zeilenliste& liste, const Kalkulationsgrundlage::Stand& stand);
    void bezugZeigen(QComboBox* box, const std::string& gespeichert);
    void zahlZeigen(QLineEdit* box, const Kalkulationsgrundlage::Stand& stand, const Kalkulationsgrundlage::Feld& feld);
    void boxZeigen(QLineEdit* box, const Kalkulationsgrundlage::Feld& feld, const Kalkulationsgrundlage::Boxwert& wert);
    // What a switch or list shows now is what it was loaded with (gespeichert the stored text).
    void geladenMerken(QWidget* w, const std::string& gespeichert);
    // A number box judges what is typed into it.
    void zahlboxEinrichten(QLineEdit* box);
    void eingabePruefen(QLineEdit* box);
    // The control that holds a key the dialog writes, and what it holds as text.
    QWidget* steuerelementZu(const Kalkulationsgrundlage::Feld& feld);
    QString woSteht(QWidget* w) const;
    void zeileZeigen(QWidget* w);
    // Checks the values and writes them in one go; on a refusal the message names the box and
    // nothing is written.
    bool speichern(const std::vector<Kalkulationsgrundlage::Feld>& felder);
    void fenstertypenZeigen(int k);

    std::map<QString, QLineEdit*> boxen_;
    std::map<QString, QCheckBox*> schalter_;
    std::map<QString, QGroupBox*> rahmen_;
    // What each control showed when it was loaded or last saved, with the stored text.
    std::map<QWidget*, Kalkulationsgrundlage::Boxwert> geladen_;
    // The key each number box shows, and its verdict on what is typed.
    std::map<QLineEdit*, Kalkulationsgrundlage::Feld> felder_;
    std::map<QLineEdit*, Pruefbox> pruefungen_;
    bool laedt_ = false;

    // The window types of List2, in list order.
    std::string typentabelle_;
    std::vector<Typenpreistabellen::Fenstertyp> typen_;
};
