#pragma once
// Adds a free 3D object file to a category of the furniture catalogue: previews the object, lets
// the user choose the target category (every category but the first), the name the catalogue
// shows and whether the object falls to the ground. "OK" copies the file into the category's
// folder, then writes the catalogue entry, then lets the caller refresh its list; when a step
// fails the dialog says which, writes nothing further and stays open. Another object of the same
// file name is replaced only after the user agreed, and its entry then keeps none of the old
// object's keys. The file read (preview and copy) is exactly the file chosen and its copy keeps
// the name chosen; a name the catalogue cannot key apart (Moebelkatalog::ImportnameFehler) is
// refused before anything is copied. A second button sets the folder in which the 3D player looks for the textures
// of imported objects.
#include <QDialog>

#include "scene/Moebelkatalog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class O2CPlayer;
class O2CPlayerView;

class frmMoebelKatalogErweitern : public QDialog {
    Q_OBJECT
public:
    // Full path of the object file to import; set before Form_Load (the constructor takes it).
    std::string Filename;

    // nachEintrag: called after the copy and the entry succeeded (the main window refills its
    // catalogue list there); may be empty.
    explicit frmMoebelKatalogErweitern(std::string filename, std::function<void()> nachEintrag = {},
                                       QWidget* parent = nullptr);
    ~frmMoebelKatalogErweitern() override;

    // Opens the dialog modally for the file; true when an entry was added (or replaced).
    static bool Zeigen(const std::string& filename, QWidget* owner, std::function<void()> nachEintrag = {});

    QGroupBox* Frame1;
    O2CPlayerView* O2CPlayer1;
    QLabel* Label1;
    QListWidget* List1;
    QLabel* Label2;
    QLineEdit* Text1;
    QCheckBox* Check1;
    QPushButton* Command3;
    QPushButton* Command1;
    QPushButton* Command2;

    // Whether "OK" added an entry.
    bool Hinzugefuegt() const { return m_hinzugefuegt; }

public slots:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The target categories offered in List1, in list order.
    const std::vector<Moebelkatalog::Kategorie>& Zielkategorien() const { return m_kategorien; }

private:
    // Asks before the object file ziel of the category is replaced by another; true for "Ja".
    bool ersetzenBestaetigt(const std::string& ziel, const std::string& kategorie);
    // Copies the file into the category's folder unless it is already that file; "" or what
    // failed. The caller undoes the copy with the returned undo when the entry fails.
    std::string kopieren(const std::string& quelle, const std::string& ziel, std::function<void()>& rueckgaengig) const;

    std::unique_ptr<O2CPlayer> m_player;
    std::function<void()> m_nachEintrag;
    std::vector<Moebelkatalog::Kategorie> m_kategorien;
    bool m_hinzugefuegt = false;
};
