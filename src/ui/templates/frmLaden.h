#pragma once
// The template browser "Wintergarten aus Vorlage konstruieren": walks folders for templates
// (*.wiv), previews the object of the same name (*.aco) beside the chosen one in a player of its
// own, opens the chosen template into the program's conservatory and deletes templates with their
// preview and their stored offer data.
// Drive1 and Dir1 are the file system's starting points and the folders below (Ordnerlisten).
#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class O2CPlayer;
class O2CPlayerView;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;

// What the browser asks of the main window once a template is open; parts left empty are
// skipped. The rest of the main view (caption, the menu item "mnu_Fluchtpunkt", the tab "SSTab1",
// background colour and picture of the main player, the stored camera) the browser sets itself.
struct LadenHauptfenster {
    // No facade element marked any more (its marking object gone, the marked element none).
    std::function<void()> FassadenelementMarkierungLoeschen;
    // Sizes the main view for the background picture; the empty name lets it fill its area.
    std::function<void(const std::string& bildname)> AnBildgroesseAnpassen;
};

class frmLaden : public QDialog {
    Q_OBJECT
public:
    // startordner: the folder shown when no folder is remembered or the remembered one is gone;
    // "" stands for the program's template folder.
    frmLaden(QWidget* parent, std::string startordner, LadenHauptfenster hauptfenster = {});
    ~frmLaden() override;

    // The Open command's call: shows the browser modally over besitzer and returns true when
    // the main window must rebuild its scene (a template was opened, or "Weiter >>" ran on an
    // empty folder), false when it was closed without opening anything.
    static bool Zeigen(QWidget* besitzer, const std::string& startordner, const LadenHauptfenster& hauptfenster = {});

    bool Refreshen = false;

    QLabel* Label3;
    QComboBox* Drive1;
    QTreeView* Dir1;
    QFileSystemModel* Dir1Modell;
    QListWidget* File1;
    QCheckBox* Check1;
    QPushButton* Command4;
    QWidget* Vorschauflaeche; // holds Picture1 and, above it at the same place, Preview1
    QLabel* Picture1;
    QLabel* Label2;
    QLabel* Netzhinweis; // over the preview where File1's folder is a share not mounted (Netzablage)
    O2CPlayerView* Preview1;
    QPushButton* Command1;
    QPushButton* Command3;
    QLineEdit* Text1; // never shown: the file name of the selected template

    // The folder whose templates the file list shows.
    QString File1Pfad() const { return m_ordner; }
    // Moves the folder list (and with it the file list) to pfad.
    void setzeDir1Pfad(const QString& pfad);

public slots:
    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    // Every way of closing ends here; the close box leaves Refreshen false.
    void done(int r) override;

private:
    void dateilisteFuellen();
    void netzhinweisZeigen();
    void erstenEintragWaehlen();
    // The selected template's path, or nullopt when Text1 names no plain file name.
    std::optional<std::string> gewaehlterPfad() const;
    void hauptfensterUebernehmen();
    bool vorlageLoeschen(const std::string& pfad, std::int32_t idAngebot);

    std::string m_startordner;
    LadenHauptfenster m_hauptfenster;
    std::unique_ptr<O2CPlayer> m_player;
    QString m_ordner;
    bool m_geladen = false;
    bool m_perKnopfGeschlossen = false;
};
