// The main window's menu tree and toolbar: every item with its caption and shortcut calls its
// command, toolbar order and tool tips, unique shortcuts and accelerators, the icons, the commands
// that are not available yet, failing commands, and the check marks on a real scene. Pictures of
// the menu bar, an open menu and the icons go to the test's own folder for a look.
#include "HauptMenueTestumgebung.h"

#include "platform/common/TalvError.h"
#include "support/TestSupport.h"
#include "ui/main/Ansichtsbefehle.h"
#include "ui/main/HauptMenue.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <map>
#include <set>

namespace {

// Stringizes the method name, so each override records exactly its own name, e.g. "SymboleAnAus",
// which the tests compare with the befehl column of their tables.
#define AUFZEICHNEN(name) \
    void name() override { aufgerufen.push_back(#name); }

// Records which command the menu called.
class Aufzeichner : public HauptfensterBefehle {
public:
    // Every command called, in order. The tests clear it before each trigger, so a result of
    // exactly one entry shows that one trigger reached one command and no other.
    std::vector<std::string> aufgerufen;
    // Each name here must be a virtual of HauptfensterBefehle, because the macro marks it
    // override; the menu's own wiring decides which of them an item reaches.
    AUFZEICHNEN(Neu) AUFZEICHNEN(Oeffnen) AUFZEICHNEN(Speichern) AUFZEICHNEN(SpeichernUnter)
    AUFZEICHNEN(BildSpeichern) AUFZEICHNEN(OnlineGenerator) AUFZEICHNEN(BildDrucken)
    AUFZEICHNEN(ReZozObjektExportieren) AUFZEICHNEN(KonstruktionExportieren) AUFZEICHNEN(XmlExportieren)
    AUFZEICHNEN(Beenden) AUFZEICHNEN(MasskettenEinstellungen) AUFZEICHNEN(SymboleAnAus)
    AUFZEICHNEN(MarkierungAnAus) AUFZEICHNEN(LichtSchattenBerechnung) AUFZEICHNEN(AnsichtWiederherstellen)
    AUFZEICHNEN(DarstellungSchattiert) AUFZEICHNEN(DarstellungDrahtgitter) AUFZEICHNEN(DarstellungDrahtgitterVerdeckt)
    AUFZEICHNEN(Fluchtpunktperspektive) AUFZEICHNEN(Parallelperspektive) AUFZEICHNEN(PerspektiveAnpassen)
    AUFZEICHNEN(BetrachterVorne) AUFZEICHNEN(BetrachterLinks) AUFZEICHNEN(BetrachterRechts)
    AUFZEICHNEN(BetrachterHinten) AUFZEICHNEN(BetrachterOben) AUFZEICHNEN(HintergrundbildLaden)
    AUFZEICHNEN(HintergrundbildLoeschen) AUFZEICHNEN(HintergrundfarbeSetzen) AUFZEICHNEN(KalkulationAnzeigen)
    AUFZEICHNEN(KalkulationEinstellungen) AUFZEICHNEN(Einrichtungsmodus) AUFZEICHNEN(EinrichtungsobjekteImportieren)
    AUFZEICHNEN(QuerschnitteUndTexturen) AUFZEICHNEN(SegmentHinzufuegen) AUFZEICHNEN(FreieFassadeEinfuegen)
    AUFZEICHNEN(FreieBauteileEinfuegen) AUFZEICHNEN(BalkonplatteEinfuegen) AUFZEICHNEN(BalkonplatteLoeschen)
    AUFZEICHNEN(AngebotsdatenBearbeiten) AUFZEICHNEN(LayoutBearbeiten) AUFZEICHNEN(AngebotDrucken)
    AUFZEICHNEN(Hilfe) AUFZEICHNEN(Info)
};

// The window's own commands doing nothing, except "Öffnen", which fails; everything else as the
// base class does it.
class NurDateibefehle : public Befehle {
public:
    // The failure test expects this error's text to come back as "Fehler|Öffnen...: Datei nicht
    // gefunden", that is the item's caption and the error text under the title "Fehler".
    void Oeffnen() override { throw TalvError(53, "Datei nicht gefunden", "Test"); }
};

// Takes the text by value and drops every '&', so "&Datei" becomes "Datei"; an escaped "&&" loses
// both signs.
QString ohneUnd(QString text) { return text.remove(QLatin1Char('&')); }

// The menu of a path of captions without "&", e.g. "Ansicht/Perspektive"; nullptr when missing.
QMenu* menueVon(QMenuBar* leiste, const QString& pfad)
{
    // The search starts at the menu bar's top-level actions; each part of the path then narrows it
    // to one submenu's actions.
    QList<QAction*> aktionen = leiste->actions();
    QMenu* menue = nullptr;
    for (const QString& teil : pfad.split(QLatin1Char('/'))) {
        // Reset for every part so that a part with no match returns nullptr instead of the menu of
        // the previous level. Without a break, the last submenu with a matching caption wins.
        menue = nullptr;
        for (QAction* a : aktionen)
            if (a->menu() && ohneUnd(a->text()) == teil) menue = a->menu();
        if (!menue) return nullptr;
        // The next part of the path is only looked for among this submenu's own actions.
        aktionen = menue->actions();
    }
    return menue;
}

// The plain item with that caption in the menu at pfad. Actions that open submenus are skipped, so
// a submenu and an item of the same caption don't clash. nullptr when either the path or the
// caption is not found.
QAction* eintragVon(QMenuBar* leiste, const QString& pfad, const QString& text)
{
    if (QMenu* m = menueVon(leiste, pfad))
        for (QAction* a : m->actions())
            if (!a->menu() && ohneUnd(a->text()) == text) return a;
    return nullptr;
}

// Every action below a menu, submenus included.
void alleAktionen(QMenu* menue, std::vector<QAction*>& liste)
{
    // Depth first in menu order. Actions that open submenus are not listed themselves, and
    // separators are skipped, so the list holds only items that run something.
    for (QAction* a : menue->actions()) {
        if (a->menu()) alleAktionen(a->menu(), liste);
        else if (!a->isSeparator()) liste.push_back(a);
    }
}

// Records every message as "title|text" while a test runs. SetzeHandler hands back the handler it
// replaces, which TearDown puts back.
class HauptMenueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alt = Meldung::SetzeHandler([this](const std::string& t, const std::string& titel, Meldung::Art) {
            meldungen.push_back(titel + "|" + t);
        });
    }
    void TearDown() override { Meldung::SetzeHandler(alt); }

    // The items of all menus, in menu bar order. A toolbar button only shows up here if its action
    // is also in a menu.
    std::vector<QAction*> menueAktionen(QMainWindow& fenster) const
    {
        std::vector<QAction*> liste;
        for (QAction* a : fenster.menuBar()->actions())
            if (a->menu()) alleAktionen(a->menu(), liste);
        return liste;
    }

    std::vector<std::string> meldungen;
    Meldung::Handler alt;
};

// One expected menu item: its objectName, the path of its menu, its caption without '&', its
// shortcut in Qt's portable text ("" for none), the name the Aufzeichner records, and whether it
// is visible.
struct Punkt {
    const char* name;
    const char* menue;
    const char* text;
    const char* kuerzel;
    const char* befehl;
    bool sichtbar = true;
};

TEST_F(HauptMenueTest, JederMenuepunktMitBeschriftungUndKuerzelRuftSeinenBefehl)
{
    // Rows with false at the end must be hidden, yet their actions still have to run their
    // commands when triggered.
    const std::vector<Punkt> baum = {
        {"mnu_neu", "Datei", "Neu", "Ctrl+N", "Neu"},
        {"mnu_open", "Datei", "Öffnen...", "Ctrl+O", "Oeffnen"},
        {"mnu_save", "Datei", "Speichern...", "Ctrl+S", "Speichern"},
        {"mnu_saveas", "Datei", "Speichern unter...", "Ctrl+Shift+S", "SpeichernUnter"},
        {"mnu_savepic", "Datei", "Bild speichern...", "Ctrl+B", "BildSpeichern"},
        {"mnu_onlinegenerator", "Datei", "Online-Generator", "", "OnlineGenerator", false},
        {"mnu_drucken", "Datei", "Bild drucken...", "Ctrl+P", "BildDrucken"},
        {"mnu_ac_export", "Datei/Datei exportieren", "ReZoz-Objekt (.aco)", "", "ReZozObjektExportieren"},
        {"nmu_exp_koncad", "Datei/Datei exportieren", "Wintergarten-Konstruktions-Export (.wkx)", "", "KonstruktionExportieren"},
        {"mnu_Nemetschek", "Datei/Datei exportieren", "Nemetschek XML (.xml)", "", "XmlExportieren", false},
        {"nmu_exit", "Datei", "Beenden", "Ctrl+Q", "Beenden"},
        {"mnu_Massketten", "Ansicht", "Maßketteneinstellungen ändern", "", "MasskettenEinstellungen"},
        {"mnu_hidesymbole", "Ansicht", "Symbole darstellen / nicht darstellen", "F6", "SymboleAnAus"},
        {"mnu_hidesel", "Ansicht", "Markierung ausschalten", "F7", "MarkierungAnAus"},
        {"mnu_raytrace", "Ansicht", "Licht/Schatten-Berechnung", "F9", "LichtSchattenBerechnung"},
        {"mnu_showall", "Ansicht", "Ansicht wiederherstellen", "Ctrl+0", "AnsichtWiederherstellen"},
        {"mnu_3d_schattiert", "Ansicht/Darstellungsqualität", "Schattiert, texturiert", "Alt+1", "DarstellungSchattiert"},
        {"mnu_3d_drahtgitter", "Ansicht/Darstellungsqualität", "Drahtgitter", "Alt+2", "DarstellungDrahtgitter"},
        {"mnu_3d_drahtgitterverdeckt", "Ansicht/Darstellungsqualität", "Drahtgitter, verdeckte Linien", "Alt+3", "DarstellungDrahtgitterVerdeckt"},
        {"mnu_FluchtpunktPerspektive", "Ansicht/Perspektive", "Fluchtpunktperspektive", "Ctrl+Shift+F", "Fluchtpunktperspektive"},
        {"mnu_parallel", "Ansicht/Perspektive", "Parallelperspektive", "Ctrl+Shift+P", "Parallelperspektive"},
        {"mnu_Fluchtpunkt", "Ansicht/Perspektive", "anpassen...", "", "PerspektiveAnpassen"},
        {"mnu_betrachter_vorne", "Ansicht/Betrachterstandpunkt", "vorne", "Ctrl+1", "BetrachterVorne"},
        {"mnu_links", "Ansicht/Betrachterstandpunkt", "links", "Ctrl+2", "BetrachterLinks"},
        {"mnu_rechts", "Ansicht/Betrachterstandpunkt", "rechts", "Ctrl+3", "BetrachterRechts"},
        {"mnu_hinten", "Ansicht/Betrachterstandpunkt", "hinten", "Ctrl+4", "BetrachterHinten"},
        {"mnu_oben", "Ansicht/Betrachterstandpunkt", "oben", "Ctrl+5", "BetrachterOben"},
        {"mnu_openpic", "Hintergrund", "Hintergrundbild laden...", "", "HintergrundbildLaden"},
        {"mnu_hintergr_loeschen", "Hintergrund", "Hintergrundbild löschen", "", "HintergrundbildLoeschen"},
        {"mnu_hintergrundfarbe", "Hintergrund", "Hintergrundfarbe setzen...", "", "HintergrundfarbeSetzen"},
        {"mnu_kalk_anz", "Kalkulation", "Anzeigen", "F8", "KalkulationAnzeigen"},
        {"mnu_kalk_einstell", "Kalkulation", "Einstellungen", "", "KalkulationEinstellungen"},
        {"mnu_Einrichtung", "Einrichtung", "Einrichtungsmodus (Objekte)", "Ctrl+E", "Einrichtungsmodus"},
        {"mnu_Objektimport", "Einrichtung", "Einrichtungsobjekte in Katalog importieren...", "", "EinrichtungsobjekteImportieren"},
        {"mnu_textur", "Einstellungen", "Querschnitte und Texturen", "Ctrl+T", "QuerschnitteUndTexturen"},
        {"mnu_kon_segment", "Konstruktion", "Segment hinzufügen", "Ctrl+Shift+N", "SegmentHinzufuegen"},
        {"mnu_FreiFassade", "Konstruktion", "Freie Fassade einfügen", "", "FreieFassadeEinfuegen"},
        {"mnu_freieBauteile", "Konstruktion", "Freie Bauteile einfügen", "", "FreieBauteileEinfuegen"},
        {"mnu_Balkonplatte", "Konstruktion", "Balkonplatte einfügen/ändern", "", "BalkonplatteEinfuegen"},
        {"mnu_BalkonplatteLoeschen", "Konstruktion", "Balkonplatte löschen", "", "BalkonplatteLoeschen"},
        {"mnu_Angebotsdaten", "Angebot", "Angebotsdaten bearbeiten", "", "AngebotsdatenBearbeiten"},
        {"mnu_Layout", "Angebot", "Layout bearbeiten", "", "LayoutBearbeiten"},
        {"mnu_Angebotdrucken", "Angebot", "Angebot anzeigen/drucken", "", "AngebotDrucken"},
        {"mnu_hilfe", "?", "Hilfe", "F1", "Hilfe"},
        {"mnu_info", "?", "Info", "", "Info"},
    };
    // The menu is built on a bare window that is never shown; triggering actions needs no visible
    // window.
    QMainWindow fenster;
    Aufzeichner befehle;
    HauptMenue menue(fenster, befehle);

    // The captions of the menu bar, in the order it shows them.
    QStringList koepfe;
    for (QAction* a : fenster.menuBar()->actions()) koepfe << ohneUnd(a->text());
    EXPECT_EQ(koepfe, (QStringList{"Datei", "Ansicht", "Hintergrund", "Kalkulation", "Einrichtung", "Einstellungen",
                                   "Konstruktion", "Angebot", "?"}));
    QStringList kopfnamen;
    // Object names of the top-level menus, compared in the same order as the captions.
    for (QAction* a : fenster.menuBar()->actions()) kopfnamen << a->menu()->objectName();
    EXPECT_EQ(kopfnamen, (QStringList{"mnu_datei", "mnu_Ansicht", "mnu_fkt", "mnu_Kalkulation", "mnu_extras", "mnu_change",
                                      "mnu_Konert", "mnu_Angebot", "mnu_Frag"}));
    // Submenus carry object names of their own as well.
    EXPECT_EQ(menueVon(fenster.menuBar(), "Ansicht/Perspektive")->objectName(), "mnu_Perspektive");
    for (const auto& p : baum) {
        // Looked up by caption. ASSERT ends the test at the first row whose item is not there,
        // before a null action is used.
        QAction* a = eintragVon(fenster.menuBar(), QString::fromUtf8(p.menue), QString::fromUtf8(p.text));
        ASSERT_TRUE(a) << p.menue << " / " << p.text;
        // findChild searches the window's descendants by object name. Equal pointers show that the
        // item found by caption is the very action with that name.
        EXPECT_EQ(fenster.findChild<QAction*>(QString::fromUtf8(p.name)), a) << p.name;
        // QKeySequence("") is empty, so an empty kuerzel asserts that the item has no shortcut.
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromUtf8(p.kuerzel))) << p.text;
        EXPECT_EQ(a->isVisible(), p.sichtbar) << p.text;
        EXPECT_FALSE(a->statusTip().isEmpty()) << p.text;
        // Cleared before every trigger so that each row checks one call on its own.
        befehle.aufgerufen.clear();
        a->trigger();
        EXPECT_EQ(befehle.aufgerufen, std::vector<std::string>{p.befehl}) << p.text;
    }
    // Nothing in the menus that the tree above does not name.
    EXPECT_EQ(menueAktionen(fenster).size(), baum.size());
}

// The toolbar's buttons in order, each one being the same action as a menu item.
TEST_F(HauptMenueTest, WerkzeugleisteInIhrerReihenfolgeTeiltDieAktionenDerMenues)
{
    // A button's icon text, the start of its tool tip and the command it records. A row with "|"
    // stands for a separator.
    struct Knopf {
        const char* text;
        const char* tipp;
        const char* befehl;
    };
    const std::vector<Knopf> leiste = {
        {"Neu", "Neuen Wintergarten beginnen...", "Neu"},
        {"Öffnen", "Wintergarten-Vorlage laden...", "Oeffnen"},
        {"Speich.", "Speichern...", "Speichern"},
        {"|", "", ""},
        {"Kosten", "Kostenkalkulation anzeigen", "KalkulationAnzeigen"},
        {"Hinterg.", "Hintergrund-Bitmap laden...", "HintergrundbildLaden"},
        {"Symbole", "Symbole darstellen / nicht darstellen", "SymboleAnAus"},
        {"Mark.", "rote Markierung verstecken...", "MarkierungAnAus"},
        {"Maßketten", "Maßkettenanzeige ändern...", "MasskettenEinstellungen"},
        {"Schatten", "Licht/Schatten-Berechnung durchführen", "LichtSchattenBerechnung"},
        {"SavePic", "Ansicht als Bitmap speichern...", "BildSpeichern"},
        {"Alles", "Den ganzen Wintergarten in die Ansicht rücken", "AnsichtWiederherstellen"},
        {"|", "", ""},
        {"Material", "Querschnitte und Texturen einstellen...", "QuerschnitteUndTexturen"},
        {"Objekte", "Einrichtungsobjekte setzen...", "Einrichtungsmodus"},
        {"|", "", ""},
        {"Info", "Informationen über Quorvant...", "Info"},
        {"Hilfe", "Hilfe anzeigen...", "Hilfe"},
    };
    QMainWindow fenster;
    Aufzeichner befehle;
    HauptMenue menue(fenster, befehle);
    // ASSERT first, because the lines below dereference the toolbar.
    ASSERT_TRUE(menue.Werkzeugleiste());
    EXPECT_EQ(menue.Werkzeugleiste()->objectName(), "Toolbar1");
    const QList<QAction*> knoepfe = menue.Werkzeugleiste()->actions();
    // Equal sizes let the loop below index both lists with the same position.
    ASSERT_EQ(std::size_t(knoepfe.size()), leiste.size());
    const auto imMenue = menueAktionen(fenster);
    for (std::size_t i = 0; i < leiste.size(); ++i) {
        QAction* a = knoepfe[qsizetype(i)];
        const Knopf& k = leiste[i];
        // Separator rows only check that the toolbar has a separator at that place.
        if (std::string(k.text) == "|") {
            EXPECT_TRUE(a->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(a->iconText(), QString::fromUtf8(k.text));
        // startsWith, since the tool tip may carry the shortcut after it, as checked for the third
        // button below.
        EXPECT_TRUE(a->toolTip().startsWith(QString::fromUtf8(k.tipp))) << k.text;
        EXPECT_FALSE(a->icon().isNull()) << k.text;
        // Pointer identity with a menu item: the button and the menu share one action, with one
        // command and one check state.
        EXPECT_NE(std::find(imMenue.begin(), imMenue.end(), a), imMenue.end()) << k.text; // one action, two places
        befehle.aufgerufen.clear();
        a->trigger();
        EXPECT_EQ(befehle.aufgerufen, std::vector<std::string>{k.befehl}) << k.text;
    }
    // The tool tip names the shortcut as a German keyboard labels it.
    EXPECT_EQ(knoepfe[2]->toolTip(), QString("Speichern... (Strg+S)"));
}

// No shortcut is given twice or taken from text editing, and accelerator letters are unique within
// each level.
TEST_F(HauptMenueTest, KuerzelUndBeschleunigerSindEindeutig)
{
    QMainWindow fenster;
    Aufzeichner befehle;
    HauptMenue menue(fenster, befehle);
    // Keys the text boxes of the window need for themselves.
    const std::set<QString> bearbeiten = {"Ctrl+A", "Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+Z", "Ctrl+Y", "Del", "Backspace"};
    // Maps each shortcut to the caption of the first item that has it. emplace returns false on a
    // duplicate, and vergeben[k] then names the earlier owner in the failure text.
    std::map<QString, QString> vergeben;
    for (QAction* a : menueAktionen(fenster)) {
        if (a->shortcut().isEmpty()) continue;
        // PortableText gives "Ctrl+..." whatever the locale, matching the spelling of the set
        // above.
        const QString k = a->shortcut().toString(QKeySequence::PortableText);
        EXPECT_TRUE(vergeben.emplace(k, a->text()).second) << k.toStdString() << ": " << a->text().toStdString()
                                                           << " und " << vergeben[k].toStdString();
        // An item may not take a key the text boxes need, such as Ctrl+C.
        EXPECT_FALSE(bearbeiten.count(k)) << k.toStdString();
    }
    // Within the menu bar and within each menu, every accelerator letter once.
    std::vector<QList<QAction*>> ebenen = {fenster.menuBar()->actions()};
    // Levels are checked one by one, each with its own map of letters: first the bar, then every
    // menu, whose actions are appended as they are met.
    for (std::size_t i = 0; i < ebenen.size(); ++i) {
        std::map<QChar, QString> buchstaben;
        for (QAction* a : ebenen[i]) {
            if (a->menu()) ebenen.push_back(a->menu()->actions());
            // Separators and hidden items are not counted for the accelerator letters.
            if (a->isSeparator() || !a->isVisible()) continue;
            // The first '&' marks the accelerator; any visible item without one ends the test.
            const qsizetype und = a->text().indexOf(QLatin1Char('&'));
            ASSERT_GE(und, 0) << a->text().toStdString();
            // Lowercased, so "&D" and "&d" count as the same letter.
            const QChar b = a->text().at(und + 1).toLower();
            EXPECT_TRUE(buchstaben.emplace(b, a->text()).second)
                << a->text().toStdString() << " und " << buchstaben[b].toStdString();
        }
    }
}

// The picture of an icon at a size: not empty, and drawn (some pixels visible, some not).
bool gezeichnet(const QIcon& symbol, int groesse)
{
    // Converted to ARGB32 so that qAlpha reads each pixel's opacity. An icon that comes back
    // smaller than the size asked for fails the width check.
    const QImage b = symbol.pixmap(QSize(groesse, groesse)).toImage().convertToFormat(QImage::Format_ARGB32);
    if (b.width() != groesse) return false;
    int sichtbar = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) sichtbar += qAlpha(b.pixel(x, y)) > 128;
    // More than a tenth of the pixels must be opaque, but not all of them. At 24 pixels that is
    // 576 pixels, of which 58 to 575 may be visible: a nearly empty picture fails, and so does a
    // filled square.
    return sichtbar > groesse * groesse / 10 && sichtbar < groesse * groesse;
}

// The icon files in the resources match the icons the entries name, and each one draws at every
// size.
TEST_F(HauptMenueTest, JedesSymbolWirdInJederGroesseGezeichnetUndGebraucht)
{
    QMainWindow fenster;
    Aufzeichner befehle;
    HauptMenue menue(fenster, befehle); // registers the icons
    std::set<QString> gebraucht;
    // *e.symbol is false for an empty name, so entries without an icon are left out.
    for (const auto& e : HauptMenue::Eintraege())
        if (*e.symbol) gebraucht.insert(QString::fromUtf8(e.symbol) + ".svg");
    // Set equality both ways: no file lies unused, and no icon is named without its file.
    const QStringList dateien = QDir(QStringLiteral(":/hauptmenue")).entryList();
    ASSERT_FALSE(dateien.isEmpty());
    EXPECT_EQ(std::set<QString>(dateien.begin(), dateien.end()), gebraucht);

    // A sheet of every icon at 24 and 48 pixels (a screen at twice the scale), for a look.
    QImage bogen(int(dateien.size()) * 56, 84, QImage::Format_ARGB32);
    // Each icon gets a column 56 wide: the 24-pixel icon at x + 12 sits in the middle of the 48
    // pixels, and the 48-pixel one starts at y 32 and ends at 80, within the sheet's 84.
    bogen.fill(QColor(240, 240, 240));
    QPainter maler(&bogen);
    int x = 4;
    for (const QString& d : dateien) {
        const QIcon symbol(QStringLiteral(":/hauptmenue/") + d);
        // 16 pixels is checked too, although the sheet shows only 24 and 48.
        for (const int g : {16, 24, 48}) EXPECT_TRUE(gezeichnet(symbol, g)) << d.toStdString() << " " << g;
        maler.drawPixmap(x + 12, 4, symbol.pixmap(24, 24));
        maler.drawPixmap(x, 32, symbol.pixmap(48, 48));
        x += 56;
    }
    // The painter is ended before saving, so the sheet is complete.
    maler.end();
    bogen.save(testsupport::ablage("hauptmenue_symbole.png"));
}

// A command that throws is reported as a message, and the menu goes on working.
TEST_F(HauptMenueTest, EinFehlschlagenderBefehlWirdGemeldetUndDasMenueBleibt)
{
    QMainWindow fenster;
    NurDateibefehle befehle;
    HauptMenue menue(fenster, befehle);
    // Aktion finds an item's action by the command's member pointer.
    menue.Aktion(&HauptfensterBefehle::Oeffnen)->trigger();
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Fehler|Öffnen...: Datei nicht gefunden");
    // A second message shows that the first failure neither disconnected nor disabled the item.
    menue.Aktion(&HauptfensterBefehle::Oeffnen)->trigger(); // the menu still runs its commands
    EXPECT_EQ(meldungen.size(), 2u);
}

TEST_F(HauptMenueTest, HilfeOhneHandbuchSagtWoEsFehlt)
{
    // An empty temporary folder as the program folder, so the manual cannot be found in it.
    testsupport::TempDir programm;
    // The global path is put back right after the trigger, before any ASSERT could end the test
    // and leave it changed for the tests after this one.
    const std::string alt = TALVDeklarationen::ProgrammPfad;
    TALVDeklarationen::ProgrammPfad = programm.str();
    QMainWindow fenster;
    NurDateibefehle befehle;
    HauptMenue menue(fenster, befehle);
    menue.Aktion(&HauptfensterBefehle::Hilfe)->trigger();
    TALVDeklarationen::ProgrammPfad = alt;
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_NE(meldungen[0].find("Handbuch wurde nicht gefunden"), std::string::npos) << meldungen[0];
    // The message names the expected file as the folder's string followed directly by
    // "Handbuch/index.html".
    EXPECT_NE(meldungen[0].find(programm.str() + "Handbuch/index.html"), std::string::npos) << meldungen[0];
}

// The menu on a real scene: the check marks follow the model and the view.
class HauptMenueAufSzene : public HauptMenueSzene {};

// Starts on the new conservatory from HauptMenueSzene, with a player and a model for the commands
// to change.
TEST_F(HauptMenueAufSzene, HakenFolgenModellUndAnsicht)
{
    QMainWindow fenster;
    NurDateibefehle befehle;
    HauptMenue menue(fenster, befehle);
    // Reads the check mark of the action that runs command b.
    const auto haken = [&](HauptMenue::Befehl b) { return menue.Aktion(b)->isChecked(); };
    using B = HauptfensterBefehle;

    // The default marks: shaded display, vanishing point perspective and symbols shown.
    EXPECT_TRUE(haken(&B::DarstellungSchattiert));
    EXPECT_TRUE(haken(&B::Fluchtpunktperspektive));
    EXPECT_TRUE(haken(&B::SymboleAnAus));
    EXPECT_FALSE(haken(&B::MarkierungAnAus));
    EXPECT_TRUE(menue.Aktion(&B::PerspektiveAnpassen)->isEnabled());

    // One trigger sets the model's flag and the camera's projection, moves the mark from one
    // perspective to the other, and disables the adjusting dialog, which only serves the vanishing
    // point view.
    menue.Aktion(&B::Parallelperspektive)->trigger();
    EXPECT_TRUE(wg->Parallelperspektive);
    EXPECT_TRUE(kamera().par);
    EXPECT_TRUE(haken(&B::Parallelperspektive));
    EXPECT_FALSE(haken(&B::Fluchtpunktperspektive));
    EXPECT_FALSE(menue.Aktion(&B::PerspektiveAnpassen)->isEnabled());

    menue.Aktion(&B::DarstellungDrahtgitterVerdeckt)->trigger();
    // The player's display mode follows the display item, and only the item of the chosen mode
    // keeps a mark.
    EXPECT_EQ(player.DisplayMode(), Ansichtsbefehle::DrahtgitterVerdeckt);
    EXPECT_TRUE(haken(&B::DarstellungDrahtgitterVerdeckt));
    EXPECT_FALSE(haken(&B::DarstellungSchattiert));

    // A checked marking item means the marking is hidden, so the marking object is gone from the
    // player.
    menue.Aktion(&B::MarkierungAnAus)->trigger();
    EXPECT_TRUE(haken(&B::MarkierungAnAus));
    EXPECT_FALSE(player.ObjectExists(wg->ID_Markierung));

    // In furnishing mode the switches do nothing, and their marks say so.
    Szene().EinrichtungsModus = true;
    // Both switches are triggered while the scene is in furnishing mode; their marks stay as they
    // were before.
    menue.Aktion(&B::SymboleAnAus)->trigger();
    menue.Aktion(&B::MarkierungAnAus)->trigger();
    EXPECT_TRUE(haken(&B::SymboleAnAus));
    EXPECT_TRUE(haken(&B::MarkierungAnAus));

    menue.Aktion(&B::BetrachterOben)->trigger();
    // Jumping to the view from above keeps the parallel projection chosen earlier.
    EXPECT_TRUE(kamera().par); // the named view keeps the chosen projection
    // The streamed text is only evaluated when the expectation fails, so front() is only called on
    // a list that has an entry.
    EXPECT_TRUE(meldungen.empty()) << meldungen.front();
}

// Pictures of the window and of two open menus, saved to the test's folder for a look.
TEST_F(HauptMenueTest, Bildschirmfotos)
{
    QMainWindow fenster;
    Aufzeichner befehle;
    HauptMenue menue(fenster, befehle);
    // A colored central widget, so that the menu bar and toolbar stand out in the picture.
    fenster.setCentralWidget(new QWidget);
    fenster.centralWidget()->setStyleSheet("background: #b8c8d8");
    // statusBar() creates the status bar on its first call, so the picture shows the window's full
    // frame.
    fenster.statusBar();
    fenster.resize(1100, 260);
    fenster.show();
    // Grabbing before the window is exposed could give an empty picture.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    fenster.grab().save(testsupport::ablage("hauptmenue_fenster.png"));

    QMenu* ansicht = menueVon(fenster.menuBar(), QStringLiteral("Ansicht"));
    ASSERT_TRUE(ansicht);
    // A popup menu is a window of its own, so it gets its own wait before it is grabbed.
    ansicht->popup(fenster.mapToGlobal(QPoint(60, 30)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ansicht));
    ansicht->grab().save(testsupport::ablage("hauptmenue_ansicht.png"));
    QMenu* datei = menueVon(fenster.menuBar(), QStringLiteral("Datei"));
    datei->popup(fenster.mapToGlobal(QPoint(10, 30)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(datei));
    datei->grab().save(testsupport::ablage("hauptmenue_datei.png"));
    // Both popups are closed before the window goes out of scope at the end of the test.
    ansicht->close();
    datei->close();
}

} // namespace
