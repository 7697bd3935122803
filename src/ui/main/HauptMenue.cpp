/*
 * Builds the main window's menu bar and toolbar from one static table of entries. Each entry
 * carries a menu path, captions, a shortcut, a toolbar place, an icon, a check kind and a member
 * function of HauptfensterBefehle. The constructor makes one QAction per entry in table order,
 * then the menus (created on first use by path), then the toolbar ordered by place, and finally
 * sets the check marks from the current view state. Every trigger goes through ausfuehren and
 * Ausfuehren. They refuse a save that cannot be done, let discarding commands ask first, take over
 * the typed value, run the command, report std::exception failures and refresh the check marks.
 */
#include "ui/main/HauptMenue.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "platform/common/ErrorText.h"
#include "ui/main/Ansichtsbefehle.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QTranslator>

#include <algorithm>
#include <cstring>
#include <exception>

// The icons are compiled into this static library; registering them here keeps the linker from
// dropping them.
static void symboleRegistrieren() { Q_INIT_RESOURCE(hauptmenue); }

namespace {

using B = HauptfensterBefehle;
using H = HauptMenue::Haken;

// Menu heads; a submenu is its parent's path, "/" and its own caption.
constexpr const char* Datei = "&Datei";
// menueZu splits a path at its last "/", so this menu is created inside "&Datei".
constexpr const char* Export = "&Datei/Datei e&xportieren";
constexpr const char* Ansicht = "&Ansicht";
constexpr const char* Qualitaet = "&Ansicht/&Darstellungsqualität";
constexpr const char* Perspektive = "&Ansicht/&Perspektive";
constexpr const char* Standpunkt = "&Ansicht/&Betrachterstandpunkt";
constexpr const char* Hintergrund = "&Hintergrund";
constexpr const char* Kalkulation = "&Kalkulation";
constexpr const char* Einrichtung = "&Einrichtung";
constexpr const char* Einstellungen = "Ein&stellungen";
constexpr const char* Konstruktion = "K&onstruktion";
constexpr const char* Angebot = "An&gebot";
constexpr const char* Fragezeichen = "&?";

// The control names of the menu heads.
const std::map<QString, const char*> kopfnamen = {
    {Datei, "mnu_datei"},           {Export, "mnu_export"},       {Ansicht, "mnu_Ansicht"},
    {Qualitaet, "mnu_3d"},          {Perspektive, "mnu_Perspektive"}, {Standpunkt, "mnu_Betrachterstandpunkt"},
    {Hintergrund, "mnu_fkt"},       {Kalkulation, "mnu_Kalkulation"}, {Einrichtung, "mnu_extras"},
    {Einstellungen, "mnu_change"},  {Konstruktion, "mnu_Konert"}, {Angebot, "mnu_Angebot"},
    {Fragezeichen, "mnu_Frag"},
};

// These two names make the boolean columns of the table readable: Trenner goes in the separator
// column, and Versteckt in the shown column hides the action.
constexpr bool Trenner = true;
constexpr bool Versteckt = false;

// control name, menu, caption, shortcut, tool tip, toolbar place and caption, icon, check, separator above,
// shown, command
const std::vector<HauptMenue::Eintrag> tabelle = {
    {"mnu_neu", Datei, "&Neu", "Ctrl+N", "Neuen Wintergarten beginnen...", 1, "Neu", "neu", H::Keiner, 0, false, true, &B::Neu},
    {"mnu_open", Datei, "Ö&ffnen...", "Ctrl+O", "Wintergarten-Vorlage laden...", 2, "Öffnen", "oeffnen", H::Keiner, 0, false, true, &B::Oeffnen},
    {"mnu_save", Datei, "&Speichern...", "Ctrl+S", "Speichern...", 3, "Speich.", "speichern", H::Keiner, 0, false, true, &B::Speichern},
    {"mnu_saveas", Datei, "Speichern &unter...", "Ctrl+Shift+S", "Wintergarten unter einem neuen Namen als Vorlage speichern...", 0, "", "", H::Keiner, 0, false, true, &B::SpeichernUnter},
    {"mnu_savepic", Datei, "&Bild speichern...", "Ctrl+B", "Ansicht als Bitmap speichern...", 12, "SavePic", "bildspeichern", H::Keiner, 0, Trenner, true, &B::BildSpeichern},
    {"mnu_onlinegenerator", Datei, "&Online-Generator", "", "Einsegment-Modelle für den Online-Dienst erzeugen", 0, "", "", H::Keiner, 0, false, Versteckt, &B::OnlineGenerator},
    {"mnu_drucken", Datei, "Bild &drucken...", "Ctrl+P", "Ansichten des Wintergartens drucken...", 0, "", "drucken", H::Keiner, 0, false, true, &B::BildDrucken},
    {"mnu_ac_export", Export, "&ReZoz-Objekt (.aco)", "", "Die 3D-Szene als ReZoz-Objekt speichern...", 0, "", "", H::Keiner, 0, false, true, &B::ReZozObjektExportieren},
    {"nmu_exp_koncad", Export, "Wintergarten-&Konstruktions-Export (.wkx)", "", "Die Konstruktion in Millimetern exportieren...", 0, "", "", H::Keiner, 0, false, true, &B::KonstruktionExportieren},
    {"mnu_Nemetschek", Export, "&Nemetschek XML (.xml)", "", "Die Flächen des Wintergartens als XML-Datei exportieren", 0, "", "", H::Keiner, 0, false, Versteckt, &B::XmlExportieren},
    {"nmu_exit", Datei, "B&eenden", "Ctrl+Q", "Talvenor beenden", 0, "", "", H::Keiner, 0, Trenner, true, &B::Beenden},

    {"mnu_Massketten", Ansicht, "&Maßketteneinstellungen ändern", "", "Maßkettenanzeige ändern...", 10, "Maßketten", "masse", H::Keiner, 0, false, true, &B::MasskettenEinstellungen},
    {"mnu_hidesymbole", Ansicht, "S&ymbole darstellen / nicht darstellen", "F6", "Symbole darstellen / nicht darstellen", 8, "Symbole", "symbole", H::Symbole, 0, false, true, &B::SymboleAnAus},
    {"mnu_hidesel", Ansicht, "Markierung aus&schalten", "F7", "rote Markierung verstecken...", 9, "Mark.", "markierung", H::Markierung, 0, false, true, &B::MarkierungAnAus},
    {"mnu_raytrace", Ansicht, "&Licht/Schatten-Berechnung", "F9", "Licht/Schatten-Berechnung durchführen", 11, "Schatten", "schatten", H::Keiner, 0, false, true, &B::LichtSchattenBerechnung},
    {"mnu_showall", Ansicht, "Ansicht &wiederherstellen", "Ctrl+0", "Den ganzen Wintergarten in die Ansicht rücken", 13, "Alles", "alles", H::Keiner, 0, false, true, &B::AnsichtWiederherstellen},
    {"mnu_3d_schattiert", Qualitaet, "&Schattiert, texturiert", "Alt+1", "Flächen schattiert und mit ihren Texturen zeigen", 0, "", "", H::Darstellung, Ansichtsbefehle::Schattiert, false, true, &B::DarstellungSchattiert},
    {"mnu_3d_drahtgitter", Qualitaet, "&Drahtgitter", "Alt+2", "Nur die Kanten aller Flächen zeigen", 0, "", "", H::Darstellung, Ansichtsbefehle::Drahtgitter, false, true, &B::DarstellungDrahtgitter},
    {"mnu_3d_drahtgitterverdeckt", Qualitaet, "Drahtgitter, &verdeckte Linien", "Alt+3", "Nur die sichtbaren Kanten zeigen", 0, "", "", H::Darstellung, Ansichtsbefehle::DrahtgitterVerdeckt, false, true, &B::DarstellungDrahtgitterVerdeckt},
    {"mnu_FluchtpunktPerspektive", Perspektive, "&Fluchtpunktperspektive", "Ctrl+Shift+F", "Zentralprojektion: entfernte Teile erscheinen kleiner", 0, "", "", H::Projektion, 0, false, true, &B::Fluchtpunktperspektive},
    {"mnu_parallel", Perspektive, "&Parallelperspektive", "Ctrl+Shift+P", "Parallelprojektion: parallele Kanten bleiben parallel", 0, "", "", H::Projektion, 1, false, true, &B::Parallelperspektive},
    {"mnu_Fluchtpunkt", Perspektive, "&anpassen...", "", "Blickwinkel und Abstand der Fluchtpunktperspektive einstellen...", 0, "", "", H::Keiner, 0, Trenner, true, &B::PerspektiveAnpassen},
    {"mnu_betrachter_vorne", Standpunkt, "&vorne", "Ctrl+1", "Den Wintergarten von vorne zeigen", 0, "", "", H::Keiner, 0, false, true, &B::BetrachterVorne},
    {"mnu_links", Standpunkt, "&links", "Ctrl+2", "Den Wintergarten von links zeigen", 0, "", "", H::Keiner, 0, false, true, &B::BetrachterLinks},
    {"mnu_rechts", Standpunkt, "&rechts", "Ctrl+3", "Den Wintergarten von rechts zeigen", 0, "", "", H::Keiner, 0, false, true, &B::BetrachterRechts},
    {"mnu_hinten", Standpunkt, "&hinten", "Ctrl+4", "Den Wintergarten von hinten zeigen", 0, "", "", H::Keiner, 0, false, true, &B::BetrachterHinten},
    {"mnu_oben", Standpunkt, "&oben", "Ctrl+5", "Den Wintergarten von oben zeigen", 0, "", "", H::Keiner, 0, false, true, &B::BetrachterOben},

    {"mnu_openpic", Hintergrund, "Hintergrundbild &laden...", "", "Hintergrund-Bitmap laden...", 7, "Hinterg.", "hintergrund", H::Keiner, 0, false, true, &B::HintergrundbildLaden},
    {"mnu_hintergr_loeschen", Hintergrund, "Hintergrundbild l&öschen", "", "Das Hintergrundbild entfernen", 0, "", "", H::Keiner, 0, false, true, &B::HintergrundbildLoeschen},
    {"mnu_hintergrundfarbe", Hintergrund, "Hintergrund&farbe setzen...", "", "Die Hintergrundfarbe der Ansicht wählen...", 0, "", "", H::Keiner, 0, false, true, &B::HintergrundfarbeSetzen},

    {"mnu_kalk_anz", Kalkulation, "&Anzeigen", "F8", "Kostenkalkulation anzeigen", 6, "Kosten", "kosten", H::Keiner, 0, false, true, &B::KalkulationAnzeigen},
    {"mnu_kalk_einstell", Kalkulation, "&Einstellungen", "", "Faktoren, Preise und Zuschläge der Kalkulation einstellen...", 0, "", "", H::Keiner, 0, false, true, &B::KalkulationEinstellungen},

    {"mnu_Einrichtung", Einrichtung, "&Einrichtungsmodus (Objekte)", "Ctrl+E", "Einrichtungsobjekte setzen...", 20, "Objekte", "objekte", H::Keiner, 0, false, true, &B::Einrichtungsmodus},
    {"mnu_Objektimport", Einrichtung, "Einrichtungsobjekte in Katalog &importieren...", "", "Eigene 3D-Objekte in den Einrichtungskatalog übernehmen...", 0, "", "", H::Keiner, 0, false, true, &B::EinrichtungsobjekteImportieren},

    {"mnu_textur", Einstellungen, "&Querschnitte und Texturen", "Ctrl+T", "Querschnitte und Texturen einstellen...", 18, "Material", "material", H::Keiner, 0, false, true, &B::QuerschnitteUndTexturen},

    {"mnu_kon_segment", Konstruktion, "&Segment hinzufügen", "Ctrl+Shift+N", "Ein Segment am linken oder rechten Ende anfügen...", 0, "", "", H::Keiner, 0, false, true, &B::SegmentHinzufuegen},
    {"mnu_FreiFassade", Konstruktion, "&Freie Fassade einfügen", "", "Eine Fassade über gewählte Eckpunkte legen", 0, "", "", H::Keiner, 0, Trenner, true, &B::FreieFassadeEinfuegen},
    {"mnu_freieBauteile", Konstruktion, "Freie &Bauteile einfügen", "", "Einzelne Bauteile zwischen gewählte Eckpunkte setzen", 0, "", "", H::Keiner, 0, false, true, &B::FreieBauteileEinfuegen},
    {"mnu_Balkonplatte", Konstruktion, "Balkonplatte einfügen/ä&ndern", "", "Eine Balkonplatte über gewählte Eckpunkte legen oder ändern", 0, "", "", H::Keiner, 0, Trenner, true, &B::BalkonplatteEinfuegen},
    {"mnu_BalkonplatteLoeschen", Konstruktion, "Balkonplatte &löschen", "", "Alle Balkonplatten entfernen", 0, "", "", H::Keiner, 0, false, true, &B::BalkonplatteLoeschen},

    {"mnu_Angebotsdaten", Angebot, "Angebots&daten bearbeiten", "", "Firmendaten und Inhalt des Angebots bearbeiten...", 0, "", "", H::Keiner, 0, false, true, &B::AngebotsdatenBearbeiten},
    {"mnu_Layout", Angebot, "&Layout bearbeiten", "", "Das Layout des Angebotsdrucks bearbeiten...", 0, "", "", H::Keiner, 0, false, true, &B::LayoutBearbeiten},
    {"mnu_Angebotdrucken", Angebot, "Angebot &anzeigen/drucken", "", "Das Angebot mit Bildern und Kalkulation ausgeben...", 0, "", "", H::Keiner, 0, false, true, &B::AngebotDrucken},

    {"mnu_hilfe", Fragezeichen, "&Hilfe", "F1", "Hilfe anzeigen...", 23, "Hilfe", "hilfe", H::Keiner, 0, false, true, &B::Hilfe},
    {"mnu_info", Fragezeichen, "&Info", "", "Informationen über Quorvant...", 22, "Info", "info", H::Keiner, 0, false, true, &B::Info},
};

// Every '&' is removed, e.g. "Ö&ffnen..." becomes "Öffnen...", which is the key the language table
// is searched with.
QString ohneKuerzelzeichen(const char* text) { return QString::fromUtf8(text).remove(QLatin1Char('&')); }

QString uebersetzt(const QString& text) { return QString::fromStdString(Funktionen::Uebersetze(text.toStdString())); }

// The caption through the language table; an untranslated caption keeps its & accelerator.
QString uebersetztMitKuerzel(const char* text)
{
    // For "&Datei" the table is asked for "Datei". If it returns other text, that text is used
    // without an accelerator; if it returns "Datei" unchanged, "&Datei" is kept with its
    // accelerator.
    const QString rein = ohneKuerzelzeichen(text);
    const QString t = uebersetzt(rein);
    return t == rein ? QString::fromUtf8(text) : t;
}

// The menus name the keys of a shortcut as a German keyboard labels them ("Strg+S"). Qt asks
// for these names under the context "QShortcut"; every other text passes untouched.
class DeutscheTastennamen : public QTranslator {
public:
    // An empty result tells Qt this translator has nothing, so all other texts pass to the next
    // translator or stay as they are. Keys missing from the map, such as "S" or "F1", keep their
    // names, so "Ctrl+S" shows as "Strg+S".
    QString translate(const char* kontext, const char* text, const char*, int) const override
    {
        if (std::strcmp(kontext, "QShortcut") != 0) return {};
        static const std::map<QString, QString> namen = {
            {"Ctrl", "Strg"},     {"Shift", "Umschalt"},    {"Del", "Entf"},     {"Ins", "Einfg"},
            {"Home", "Pos1"},     {"End", "Ende"},          {"PgUp", "Bild auf"}, {"PgDown", "Bild ab"},
            {"Space", "Leertaste"}, {"Backspace", "Rücktaste"}, {"Return", "Eingabe"}, {"Enter", "Eingabe"},
        };
        const auto it = namen.find(QString::fromUtf8(text));
        return it == namen.end() ? QString() : it->second;
    }
    // A QTranslator with no loaded file counts as empty; this one answers from its map instead, so
    // it reports itself as not empty.
    bool isEmpty() const override { return false; }
};

// Installs the translator once per application. The QPointer becomes null if the application
// deletes it, which allows a new install later. Without an application object nothing is
// installed, so shortcut texts keep their English key names.
void tastennamenEinsetzen()
{
    static QPointer<DeutscheTastennamen> uebersetzer; // goes with the application that owns it
    if (uebersetzer || !QCoreApplication::instance()) return;
    uebersetzer = new DeutscheTastennamen;
    uebersetzer->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(uebersetzer);
}

} // namespace

const std::vector<HauptMenue::Eintrag>& HauptMenue::Eintraege() { return tabelle; }

// This is a linear search comparing member function pointers. It returns the first matching entry,
// or nullptr for a command not in the table.
const HauptMenue::Eintrag* HauptMenue::EintragZu(Befehl befehl)
{
    for (const Eintrag& e : tabelle)
        if (e.befehl == befehl) return &e;
    return nullptr;
}

// These are toolbar place numbers: werkzeugleisteBauen puts a separator between two neighbouring
// buttons whose places lie on either side of one of these values.
const std::vector<int>& HauptMenue::LeistenTrenner()
{
    static const std::vector<int> trenner = {4, 14, 21};
    return trenner;
}

// The plain, translated caption is used as the prefix of error messages in Ausfuehren.
QString HauptMenue::Beschriftung(const Eintrag& eintrag) { return uebersetzt(ohneKuerzelzeichen(eintrag.text)); }

QString HauptMenue::KuerzelText(const QString& kuerzel)
{
    tastennamenEinsetzen();
    // The translator is installed first so that NativeText uses the German key names, e.g.
    // "Ctrl+Shift+S" becomes "Strg+Umschalt+S".
    return QKeySequence(kuerzel).toString(QKeySequence::NativeText);
}

// The window is the parent, so this menu object goes with the window. Actions must exist before
// menus and toolbar, which only place them, and the check state is set once everything is built.
HauptMenue::HauptMenue(QMainWindow& fenster, HauptfensterBefehle& befehle) : QObject(&fenster), befehle_(befehle)
{
    symboleRegistrieren();
    tastennamenEinsetzen();
    // aktionen_ keeps table order, which decides the order of entries inside each menu.
    for (const Eintrag& e : tabelle) aktionen_.emplace_back(&e, aktionBauen(e));
    menueleisteBauen(fenster);
    werkzeugleisteBauen(fenster);
    ZustandAktualisieren();
}

QAction* HauptMenue::aktionBauen(const Eintrag& e)
{
    // The caption keeps its accelerator where it is not translated.
    auto* a = new QAction(uebersetztMitKuerzel(e.text), this);
    a->setObjectName(QString::fromUtf8(e.name));
    const QString tipp = uebersetzt(QString::fromUtf8(e.tipp));
    const QString kuerzel = QString::fromUtf8(e.kuerzel);
    a->setStatusTip(tipp);
    // The tool tip gets the shortcut appended, e.g. "Speichern... (Strg+S)", while the status tip
    // stays bare.
    a->setToolTip(kuerzel.isEmpty() ? tipp : tipp + " (" + KuerzelText(kuerzel) + ")");
    if (!kuerzel.isEmpty()) a->setShortcut(QKeySequence(kuerzel));
    if (e.leiste > 0) a->setIconText(uebersetzt(QString::fromUtf8(e.leistenText)));
    // The symbol column is dereferenced, so it must be a valid string; "" means no icon, otherwise
    // ":/hauptmenue/<symbol>.svg" is used.
    if (*e.symbol) a->setIcon(QIcon(QStringLiteral(":/hauptmenue/%1.svg").arg(QString::fromUtf8(e.symbol))));
    a->setVisible(e.sichtbar);
    if (e.haken != Haken::Keiner) {
        a->setCheckable(true);
        // Display quality and projection are each one exclusive group, made on first need and kept
        // in gruppen_. Symbole and Markierung are checkable on their own.
        if (e.haken == Haken::Darstellung || e.haken == Haken::Projektion) {
            QActionGroup*& gruppe = gruppen_[e.haken];
            if (!gruppe) gruppe = new QActionGroup(this);
            gruppe->addAction(a);
        }
    }
    // The lambda keeps a reference to the table entry, which stays valid because the table is a
    // static object.
    connect(a, &QAction::triggered, this, [this, &e] { ausfuehren(e); });
    return a;
}

QMenu* HauptMenue::menueZu(QMainWindow& fenster, const QString& pfad)
{
    // Menus are cached by full path, so each one is created only once.
    if (auto it = menues_.find(pfad); it != menues_.end()) return it->second;
    const qsizetype schnitt = pfad.lastIndexOf(QLatin1Char('/'));
    const QString kopf = pfad.mid(schnitt + 1);
    const QString titel = uebersetztMitKuerzel(kopf.toUtf8().constData());
    // A submenu first gets its parent through recursion. For "&Datei/Datei e&xportieren" the cut
    // is at 6, the head is "Datei e&xportieren", and "&Datei" is looked up or made first.
    QMenu* menue = schnitt < 0 ? fenster.menuBar()->addMenu(titel) : menueZu(fenster, pfad.left(schnitt))->addMenu(titel);
    if (const auto name = kopfnamen.find(pfad); name != kopfnamen.end()) menue->setObjectName(QString::fromUtf8(name->second));
    // Only top-level menus refresh the check marks before showing; a submenu can only be opened
    // through its top-level menu, which has refreshed already.
    if (schnitt < 0) connect(menue, &QMenu::aboutToShow, this, &HauptMenue::ZustandAktualisieren);
    menues_[pfad] = menue;
    return menue;
}

void HauptMenue::menueleisteBauen(QMainWindow& fenster)
{
    for (const auto& [e, aktion] : aktionen_) {
        QMenu* menue = menueZu(fenster, QString::fromUtf8(e->menue));
        // The check for an empty menu means the first entry of a menu never gets a separator above
        // it.
        if (e->trennerDavor && !menue->isEmpty()) menue->addSeparator();
        menue->addAction(aktion);
    }
}

void HauptMenue::werkzeugleisteBauen(QMainWindow& fenster)
{
    leiste_ = fenster.addToolBar(uebersetzt(QStringLiteral("Symbolleiste")));
    leiste_->setObjectName(QStringLiteral("Toolbar1"));
    leiste_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    leiste_->setIconSize(QSize(24, 24));
    leiste_->setMovable(false);

    std::vector<std::pair<const Eintrag*, QAction*>> knoepfe;
    for (const auto& paar : aktionen_)
        if (paar.first->leiste > 0) knoepfe.push_back(paar);
    // Places are sorted ascending; the nonzero places in the table are all different, so sort
    // stability does not matter.
    std::sort(knoepfe.begin(), knoepfe.end(), [](const auto& a, const auto& b) { return a.first->leiste < b.first->leiste; });

    int bisher = 0;
    for (const auto& [e, aktion] : knoepfe) {
        const auto& trenner = LeistenTrenner();
        // The sorted places are 1,2,3,6,7,…,13,18,20,22,23. Separators fall between 3 and 6 (value
        // 4), between 13 and 18 (value 14) and between 20 and 22 (value 21). Because bisher starts
        // at 0, no separator comes before the first button.
        if (std::any_of(trenner.begin(), trenner.end(), [&](int t) { return t > bisher && t < e->leiste; }))
            leiste_->addSeparator();
        leiste_->addAction(aktion);
        bisher = e->leiste;
    }
}

QAction* HauptMenue::Aktion(Befehl befehl) const
{
    // This is a linear search over the built actions; it returns nullptr for a command not in the
    // table.
    for (const auto& [e, aktion] : aktionen_)
        if (e->befehl == befehl) return aktion;
    return nullptr;
}

QMenu* HauptMenue::Menue(const QString& pfad) const
{
    // The path must be written exactly as in the table, '&' included; an unknown path gives
    // nullptr.
    const auto it = menues_.find(pfad);
    return it == menues_.end() ? nullptr : it->second;
}

void HauptMenue::ZustandAktualisieren()
{
    // This runs at construction, before each top-level menu opens and after each command, so the
    // checks follow changes made elsewhere.
    const Ansichtsbefehle::Zustand z = Ansichtsbefehle::AktuellerZustand();
    for (const auto& [e, aktion] : aktionen_) {
        switch (e->haken) {
        case Haken::Keiner: break;
        case Haken::Symbole: aktion->setChecked(z.symboleGezeigt); break;
        case Haken::Markierung: aktion->setChecked(z.markierungVersteckt); break;
        case Haken::Darstellung: aktion->setChecked(z.darstellung == e->hakenWert); break;
        // For projection, value 0 marks the vanishing-point entry and 1 the parallel one, so
        // exactly one of the two matches z.parallel.
        case Haken::Projektion: aktion->setChecked(z.parallel == (e->hakenWert != 0)); break;
        }
    }
    // The perspective dialog changes the vanishing point, which parallel projection has not.
    if (QAction* anpassen = Aktion(&HauptfensterBefehle::PerspektiveAnpassen)) anpassen->setEnabled(!z.parallel);
}

void HauptMenue::ausfuehren(const Eintrag& e)
{
    // A save that cannot be done is refused before the typed value is taken, which would run the
    // model's rebuild for nothing and meet the save's reason there in other words.
    if ((e.befehl == &B::Speichern || e.befehl == &B::SpeichernUnter) && !befehle_.SpeichernMoeglich()) {
        ZustandAktualisieren();
        return;
    }
    // These ask whether to save first; where that save cannot be done, before the typed value.
    const bool verwirft = e.befehl == &B::Neu || e.befehl == &B::Oeffnen || e.befehl == &B::Beenden;
    // The lambda calls the entry's member function on befehle_.
    Ausfuehren(Beschriftung(e), [this, &e] { (befehle_.*e.befehl)(); }, verwirft);
}

void HauptMenue::Ausfuehren(const QString& name, const std::function<void()>& befehl, bool verwirft)
{
    const QPointer<HauptMenue> selbst(this); // "Beenden" may take the window and this menu with it
    try {
        // When a discarding command's OhneEingabeNachFrage returns true, nothing further happens
        // here. Otherwise, and for every other command, the command runs only if
        // EingabeUebernehmen returns true.
        if (verwirft && befehle_.OhneEingabeNachFrage(befehl)) {
        } else if (befehle_.EingabeUebernehmen()) {
            befehl();
        }
    } catch (const std::exception& f) {
        // A failed command is reported and ends; the window goes on.
        Meldung::Zeigen(name.toStdString() + ": " + platform::exceptionText(f), Funktionen::Uebersetze("Fehler"),
                        Meldung::Art::Fehler);
    }
    // The QPointer is null if the command deleted this menu, so the refresh is skipped instead of
    // touching a destroyed object.
    if (selbst) ZustandAktualisieren();
}
