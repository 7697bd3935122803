#pragma once
// "Talvenor Angebotseinstellungen": the offer header of the conservatory (offer number, date,
// customer), the own company's data and what an offer print contains (the settings file
// Anwenderdaten.ini), and the two offer texts, edited in the rich-text editor.
//
// A logo chosen with "..." or typed is marked as the user's own file, which the print reads under
// exactly its name; one an older installation stored is looked up without regard to case.
//
// OK checks the resolution, then writes the settings file (all keys in one go) and only then
// takes the header into the conservatory: a refused write names the file and leaves the dialog
// open with nothing changed. "Abbrechen" and the title bar change nothing. The texts edited
// through "Bearbeiten..." are saved by the editor itself.
#include <QDialog>

#include <array>
#include <functional>
#include <string>

class CWintergarten;
class QCheckBox;
class QLineEdit;
class QPushButton;

class frmAngebotseinstellungen : public QDialog {
    Q_OBJECT
public:
    // Loads the boxes from wg and from the settings file datei (the program's
    // Anwenderdaten.ini unless given).
    frmAngebotseinstellungen(QWidget* owner, CWintergarten& wg, std::string datei = {});

    QLineEdit *txtAngebotsnummer, *txtAngebotsdatum, *txtFirma, *txtAnrede, *txtName, *txtVorname, *txtStrasse,
        *txtOrt, *txtLand, *txtKundennummer;
    // The company boxes in the order of the settings table's company keys.
    std::array<QLineEdit*, 19> Firmenfelder{};
    QLineEdit* txtMyLogo = nullptr;
    QLineEdit* txtAufloesung = nullptr;
    QCheckBox *chkBildVorne, *chkBildOben, *chkBildLinks, *chkBildRechts, *chkBildVorneLinks, *chkBildVorneRechts,
        *chkBildSzene, *chkMitSchatten, *chkKundenanrede, *chkVortext, *chkKalkulation, *chkKalkEdit, *chkNachtext;
    QPushButton *Command1, *Command2, *cmdVortext, *cmdNachtext, *cmdPicLogo;

    // The logo choice ("" when cancelled) and the text editor for a file, replaceable by tests.
    std::function<std::string()> LogoWaehlen;
    std::function<void(const std::string& datei)> TextBearbeiten;

    // The two offer texts.
    static std::string VortextDatei();
    static std::string NachtextDatei();

public slots:
    void Command1_Click(); // "OK"
    void Command2_Click(); // "Abbrechen"
    void cmdVortext_Click();
    void cmdNachtext_Click();
    void cmdPicLogo_Click();
    // The range check when the resolution box loses the focus; true when it passed.
    bool txtAufloesung_LostFocus();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::string logoOrdner() const;
    // The resolution as the file held it when the dialog was loaded; an untouched box writes it back so.
    std::string aufloesungGeladen_;
    // The logo and its mark as the file held them, and whether a logo was chosen with "...":
    // OK marks a logo chosen or typed here as the user's (Angebotseinstellungen::Werte::LogoGewaehlt).
    std::string logoGeladen_, logoMarkeGeladen_;
    bool logoGewaehlt_ = false;
    void Form_Load();
    void baueFenster();
    CWintergarten& wg_;
    std::string datei_;
};
