#pragma once
// The positions tab "Unterbauten" of the main window: the series list over the type pictures of
// the catalogue, the catalogue's maintenance buttons, and the buttons that move the marking of
// facade elements, remove the marked element's window and open its facade functions. The work is
// Positionsbearbeitung's; this page shows its catalogue, forwards its buttons and answers its
// questions. The model's facade functions and the window builder reach the positions list
// through the program's wiring (src/programm).
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class PositionsOberflaeche;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

class Positionsseite : public QWidget {
    Q_OBJECT
public:
    explicit Positionsseite(QWidget* parent = nullptr);
    ~Positionsseite() override;

    QComboBox* ComboHersteller = nullptr; // never shown: the first manufacturer is the one used
    QLabel* LabelProfilreihe = nullptr;
    QComboBox* ComboProfilreihen = nullptr;
    QListWidget* ListViewTypen = nullptr; // one picture per window type of the chosen series
    QPushButton *Command41 = nullptr, *Command42 = nullptr, *Command43 = nullptr, *Command44 = nullptr;
    QPushButton *Command45 = nullptr, *Command46 = nullptr;
    QPushButton *Command1 = nullptr, *Command5 = nullptr, *Command6 = nullptr, *Command19 = nullptr;
    QPushButton* Command39 = nullptr; // "Zubehör": the accessory dialog of the selected position
    QPushButton* Command38 = nullptr; // "Teilungsmaße" of the marked element's window

    // Fills the manufacturer list once and takes the first manufacturer with its series.
    void FuelleComboHersteller();
    // Chooses the first series when there is one, which lists its types.
    void ErsteProfilreiheWaehlen();
    // The boxes and the type list show the catalogue's lists anew; the series shown stays chosen
    // where it is still listed.
    void KatalogAnzeigen();
    // The manufacturer and series boxes show the catalogue's lists.
    void FuellecomboProfilreihen();
    // The type list shows the chosen series' types with their pictures.
    void FuelleListViewTypen();

    // Installs this page as what the positions work asks of its window (until the page goes);
    // frage asks Yes or No over the main window.
    void OberflaecheInstallieren(std::function<bool(const std::string&)> frage);

private:
    std::shared_ptr<PositionsOberflaeche> oberflaeche_;
    void befehl(QPushButton* knopf, const char* name, std::function<void()> aktion);
    void profilreiheGewaehlt();
};
