#pragma once
// The accessory dialog "Zubehör für das markierte Unterbaufeld": the accessory sub-positions of
// the position selected in the positions list, beside the front view of its window. The grid
// shows Positionsbearbeitung's accessory list through a GitterModell (the list is the one truth;
// the view's current cell is its Row/Col). At the right one of three panels: the catalogue of the
// chosen category (FrameMat), the colour list and the glazing-bar pattern list that the cell
// editor opens. The dialog is loaded once, shown modally by the main window's "Zubehör" and
// hidden by "Zurück"; the accessory work itself is done without widgets in src/offers.
#include "offers/Zubehoerbearbeitung.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <memory>
#include <vector>

class BildflaecheBild;
class GitterModell;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTableView;

class frmZubehoer : public QDialog {
    Q_OBJECT
public:
    explicit frmZubehoer(QWidget* parent = nullptr);
    ~frmZubehoer() override;

    QLabel* Image1;  // the window's front view as the last build drew it
    QLabel* Label7;  // "Ansicht von innen"
    QLabel* Label1;  // the window's price without and with accessories
    QPushButton* Command29; // "löschen"
    QPushButton* Command37; // "Sprossenmaße..." (glazing-bar accessories only)
    QPushButton* Command3;  // save as the type's standard accessories
    QPushButton* CommandBack;
    QTableView* GridZubehoer;

    QFrame* FrameMat;
    std::array<QPushButton*, 15> Command2{}; // the categories
    QListWidget* ListViewZubehoer;
    QPushButton* Command41; // "Bearbeiten..."
    QPushButton* Command7;  // "Als Zubehörposition übernehmen"

    QFrame* FrameFarben;
    QListWidget* ListViewFarben;
    QPushButton* Command10; // "Farbe übernehmen"
    QPushButton* Command11; // "Zurück"

    QFrame* FrameSprossenbilder;
    QListWidget* ListViewSprossenbilder;
    QPushButton* Command1;  // "Sprossenbild übernehmen"
    QPushButton* Command26; // "Zurück"

    GitterModell& Modell() const { return *modell_; }

    // The one dialog of the program is one of the window dialogs loaded hidden at the start
    // (VersteckteDialoge, under Name); Laden loads them when the start has not.
    static constexpr const char* Name = "frmZubehoer";
    static frmZubehoer& Laden();
    static frmZubehoer* Geladen();
    // The main window's "Zubehör": with a position selected, the positions list refills the
    // accessory list and rebuilds the window with its front view, then the dialog shows modally;
    // the camera is kept. Nothing happens without a position; a field too small to draw is
    // reported and nothing opens.
    static void Oeffnen(QWidget* besitzer);

    // The accessory list changed (filled, a row added, edited or removed): the grid shows it
    // anew with its current cell, the buttons follow the current row.
    void GitterAnzeigen();
    // The preview shows what the last build drew into the field division view.
    void VorschauAktualisieren();
    // "Fensterpreis ohne Zubehör: … €" from the selected row of the positions list.
    void PreistextSchreiben();

    // The panel the cell editor chose: the colour or the pattern list, filled and in front.
    void PanelOeffnen(const Zubehoerbearbeitung::Editorwahl& wahl);
    // Entry k of the pattern list was drawn: its picture as it stood.
    void SprossenbildAufnehmen(int n);

public slots:
    void GridZubehoerSelchange();
    void GridZubehoerDblClick();
    void Command2_Click(int index);
    void Command7_Click();
    void Command29_Click();
    void Command1_Click();
    void Command10_Click();
    void Command37_Click();
    void Command41_Click();
    void Command3_Click();
    void CommandBack_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    GitterModell* modell_;
    bool ersteAktivierung_ = true;
    // The entries the three lists show, in list order: a takeover uses the entry's own ID.
    std::vector<Zubehoerbearbeitung::Listeneintrag> zubehoer_, farben_, muster_;
    std::vector<QImage> musterbilder_;
    std::shared_ptr<ZubehoerOberflaeche> oberflaeche_;
    std::shared_ptr<BildflaecheBild> picture3_; // where the pattern pictures are drawn
    void aufbauen();
    void kategorienZeigen(const Zubehoerbearbeitung::Kategorien& k);
    // The selected entry of a list; none when nothing is selected.
    static const Zubehoerbearbeitung::Listeneintrag* gewaehlt(const QListWidget* liste,
                                                              const std::vector<Zubehoerbearbeitung::Listeneintrag>& eintraege);
    void seitenlistenVerbergen();
    // The catalogue list and its buttons: Command41 sits right below the list.
    void bearbeitenUnterDieListe();
};
