#pragma once
// The controls of the furnishing panel (FrameObjekte): the buttons that turn, tilt, delete and
// stretch the chosen object, the catalogue with one tab per category, its object list, the
// preview of the object chosen there in a 3D player of its own with its size, the import button
// and the button that ends the mode. The panel fills its lists and its preview itself; what
// acts on the scene (the buttons, a double click) the main window connects.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class O2CPlayer;
class O2CPlayerView;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;

namespace Moebelkatalog {
struct Kategorie;
}

class Einrichtungsrahmen : public QWidget {
    Q_OBJECT
public:
    explicit Einrichtungsrahmen(QWidget* parent = nullptr);
    ~Einrichtungsrahmen() override;

    // Builds one tab per usable category (caption translated, the folder name kept) and fills
    // the list of the first; returns the messages of the entries that could not be used.
    std::vector<std::string> fas_lesen(const std::string& iniDatei, const std::string& objektPfad);
    // Refills the object list of the selected tab and previews its first object.
    void TabStrip1Click();
    // Loads the object of the selected row as the preview's scene and shows its size.
    void List1_Click();

    // The folder of the selected category ("" without one), its folder name, and the full path
    // and file name of the object selected in the list ("" without one).
    std::string KategorieOrdner() const;
    std::string KategorieName() const;
    std::string GewaehlteDatei() const;
    std::string GewaehlterDateiname() const;

    // "<x>m/<y>m/<z>m " with two decimals and the current separator; a negative size shows 0.
    static std::string Groessentext(float sx, float sy, float sz);

    // Tells the user of a category whose objects have no catalogue file (may be empty).
    std::function<void(const std::string& text)> Hinweis;

    QLabel* Label30;
    QLabel *Label33, *Label37, *Label38;
    QPushButton* Command27; // turn
    QLineEdit* Text32;
    QLabel *Label41, *Label40, *Label39;
    QPushButton* Command23; // tilt
    QLineEdit* Text33;
    QLabel* Label34;
    QPushButton* Command26; // delete
    QPushButton *Command24, *Command28; // width + -
    QPushButton *Command29, *Command30; // depth + -
    QPushButton *Command31, *Command32; // height + -
    QLabel *Label31, *Label42, *Label43;
    QLabel* Label32;
    QTabBar* TabStrip1;
    QLabel* Label36;
    QPushButton* Command40; // import
    QListWidget* List1;     // catalogue names
    QListWidget* List2;     // hidden: the file names, row for row
    std::unique_ptr<O2CPlayer> Vorschauplayer;
    O2CPlayerView* O2CPlayer2;
    QLabel* Label35;
    QPushButton* Command25; // end the mode

private:
    std::vector<std::string> ordner_; // folder of each tab
};
