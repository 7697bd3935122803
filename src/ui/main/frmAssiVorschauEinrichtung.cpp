// The main window's furnishing mode: the panel FrameObjekte with the catalogue and the commands
// on the chosen piece of furniture, entering and leaving the mode, inserting from the catalogue
// and importing a free object file into it.
#include "ui/main/frmAssiVorschau.h"

#include "core/FunktionenUebersetzung.h"
#include "core/Meldung.h"
#include "core/Dialogordner.h"
#include "core/Stringoperationen.h"
#include "core/TALVDeklarationen.h"
#include "model/CWintergarten.h"
#include "model/ModellUmgebung.h"
#include "model/Modellgrenzen.h"
#include "platform/common/TryStep.h"
#include "platform/player/O2CPlayer.h"
#include "scene/Moebelkatalog.h"
#include "scene/Objektbefehle.h"
#include "scene/SzenenDienste.h"
#include "scene/SzenenZustand.h"
#include "ui/common/StringoperationenDialoge.h"
#include "ui/main/Einrichtungsrahmen.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <functional>
#include <optional>

namespace T = TALVDeklarationen;

namespace {

CWintergarten* modell() { return T::Wintergarten.get(); }
std::string tr_(const std::string& s) { return Funktionen::Uebersetze(s); }

} // namespace

// Fills FrameObjekte with a zero-margin layout holding the Einrichtungsrahmen, and wires each of
// its buttons to a member handler. Command25 leaves furnishing mode, and a double click in the
// list inserts the chosen catalogue file.
void frmAssiVorschau::einrichtungErzeugen()
{
    auto* inhalt = new QVBoxLayout(FrameObjekte);
    inhalt->setContentsMargins(0, 0, 0, 0);
    Einrichtung = new Einrichtungsrahmen(FrameObjekte);
    inhalt->addWidget(Einrichtung);
    // Binds a button to a member function through a pointer to member, so every button takes one
    // line below.
    auto verbinden = [this](QPushButton* b, void (frmAssiVorschau::*befehl)()) {
        connect(b, &QPushButton::clicked, this, [this, befehl] { (this->*befehl)(); });
    };
    // Messages from the frame reach the user the same way as the window's own furnishing messages.
    Einrichtung->Hinweis = [this](const std::string& text) { einrichtungsmeldung(text); };
    verbinden(Einrichtung->Command23, &frmAssiVorschau::Command23_Click);
    verbinden(Einrichtung->Command24, &frmAssiVorschau::Command24_Click);
    verbinden(Einrichtung->Command26, &frmAssiVorschau::Command26_Click);
    verbinden(Einrichtung->Command27, &frmAssiVorschau::Command27_Click);
    verbinden(Einrichtung->Command28, &frmAssiVorschau::Command28_Click);
    verbinden(Einrichtung->Command29, &frmAssiVorschau::Command29_Click);
    verbinden(Einrichtung->Command30, &frmAssiVorschau::Command30_Click);
    verbinden(Einrichtung->Command31, &frmAssiVorschau::Command31_Click);
    verbinden(Einrichtung->Command32, &frmAssiVorschau::Command32_Click);
    verbinden(Einrichtung->Command40, &frmAssiVorschau::Command40_Click);
    verbinden(Einrichtung->Command25, &frmAssiVorschau::HideFrameObjekte);
    connect(Einrichtung->List1, &QListWidget::itemDoubleClicked, this, [this] {
        const auto datei = Einrichtung->GewaehlteDatei();
        // An empty name means no file is chosen, so the double click inserts nothing.
        if (!datei.empty()) MoebelEinfuegen(datei);
    });
}

// Builds a fresh command object on each call from the player, the model's object data and the
// bounding-box object. The two lambdas save and restore the model's view angle, and the third
// checks an object against the model's limits. It dereferences the model without a check, so every
// caller first makes sure a conservatory exists.
Objektbefehle frmAssiVorschau::objektbefehle()
{
    CWintergarten& w = *modell();
    return Objektbefehle(*player_, w.ObjData, Umgebung().ID_BoundingBox, T::ObjektPfad + "BoundingBox.aco",
                         {[&w] { w.BlickwinkelSpeichern(); }, [&w] { w.BlickwinkelLaden(); }},
                         [](const CObjData& o) { return Modellgrenzen::Gliedfehler(o, Modellgrenzen::ObjektGlieder()); });
}

void frmAssiVorschau::einrichtungsmeldung(const std::string& text)
{
    SzenenDienste::HinweisMelden(text, tr_("Talvenor"));
}

// --- catalogue -------------------------------------------------------------------------------------

void frmAssiVorschau::fas_lesen()
{
    // Reading the catalogue returns its problems as a list, and each one is shown as its own
    // notice.
    for (const auto& meldung : Einrichtung->fas_lesen(T::IniDatei, T::ObjektPfad)) einrichtungsmeldung(meldung);
}

void frmAssiVorschau::TabStrip1Click() { Einrichtung->TabStrip1Click(); }

void frmAssiVorschau::MoebelEinfuegen(const std::string& filename)
{
    if (!modell()) return;
    // The catalogue file comes from the current category's folder, and the entry name is the file
    // name alone. For example "/obj/Stuhl.aco" is entered as "Stuhl.aco".
    const auto fehler = objektbefehle().Einfuegen(filename, Moebelkatalog::KatalogDatei(Einrichtung->KategorieOrdner()),
                                                  std::filesystem::path(filename).filename().string(),
                                                  Einrichtung->KategorieName());
    // A non-empty text is an error: it is shown and the model is not marked as changed.
    if (!fehler.empty()) {
        einrichtungsmeldung(fehler);
        return;
    }
    ModellGeaendert();
}

// --- entering and leaving --------------------------------------------------------------------------

void frmAssiVorschau::Einrichtungsmodus()
{
    CWintergarten* w = modell();
    if (!w) return;
    // Ends any other mode first, so only the furnishing frame is open.
    StandardModus();
    FrameObjekte->show();
    FrameObjekte->raise();
    Szene().EinrichtungsModus = true;
    w->Aktualisieren();
    auto& u = Umgebung();
    // The red marking is off while furniture is edited.
    if (!u.MarkierungVersteckt) {
        w->LoescheMarkierung();
        // The marked facade element is a player object of its own: it is made current and deleted,
        // and its id is cleared so it is never deleted twice.
        if (u.ID_MarkiertesFassadenelement > 0) {
            player_->CurrentObject(u.ID_MarkiertesFassadenelement);
            player_->ObjectDelete();
            u.ID_MarkiertesFassadenelement = 0;
        }
        u.MarkierungVersteckt = true;
    }
    // Begins the object mode only after the model rebuild, so it works on the rebuilt scene.
    objektbefehle().ModusBeginnen();
    menueZustand();
}

void frmAssiVorschau::HideFrameObjekte()
{
    // Repeated calls do nothing once the mode is off. The frames and the flag are cleared before
    // the model check, so the panel closes even without a conservatory.
    if (!Szene().EinrichtungsModus) return;
    Frame4->hide();
    FrameObjekte->hide();
    Szene().EinrichtungsModus = false;
    CWintergarten* w = modell();
    if (!w) return;
    objektbefehle().ModusBeenden();
    // The rebuild shows the marking of the tab again.
    Umgebung().MarkierungVersteckt = false;
    w->Aktualisieren();
    menueZustand();
}

// --- commands on the current object ---------------------------------------------------------------

namespace {

// The angle of a box, or none (the box gets the focus) when it is no number in the range.
std::optional<double> winkel(QLineEdit* box, double minimum, double maximum)
{
    const std::string geprueft = Stringoperationen::EingabePruefenApi(box->text().toStdString(), minimum, maximum, box);
    // "x" is what the check returns for a text it refuses.
    if (geprueft == "x") return std::nullopt;
    return Stringoperationen::TextZuZahl(geprueft);
}

} // namespace

void frmAssiVorschau::Command27_Click()
{
    if (!modell()) return;
    // Nothing to turn: the angle is not even looked at.
    if (player_->CurrentObject() == 0 || !modell()->ObjData.isDrehbar(player_->CurrentObject())) return;
    // The lambda reads the angle by reference, which holds because ausfuehren runs it before
    // returning.
    if (const auto a = winkel(Einrichtung->Text32, -180, 180)) ausfuehren([&](Objektbefehle& b) { return b.Drehen(*a); });
}

void frmAssiVorschau::Command23_Click()
{
    if (!modell()) return;
    if (player_->CurrentObject() == 0 || !modell()->ObjData.isDrehbar(player_->CurrentObject())) return;
    // The tilt has no range; a text that is no number tilts nothing.
    if (const auto b = winkel(Einrichtung->Text33, -1e9, 1e9)) ausfuehren([&](Objektbefehle& o) { return o.Kippen(*b); });
}

void frmAssiVorschau::Command26_Click()
{
    // The model is marked as changed only when something was deleted.
    if (modell() && objektbefehle().Loeschen()) ModellGeaendert();
}

namespace {
using R = Objektbefehle::Richtung;
}

// Runs one command on a single Objektbefehle, so the message read afterwards belongs to the same
// command. Success marks the model as changed; a failure shows a message only when there is one.
void frmAssiVorschau::ausfuehren(const std::function<bool(Objektbefehle&)>& befehl)
{
    if (!modell()) return;
    Objektbefehle b = objektbefehle();
    if (befehl(b)) ModellGeaendert();
    else if (!b.Meldung().empty()) Meldung::Zeigen(b.Meldung());
}

// Each of the six size buttons grows or shrinks the current object along one axis through the same
// path.
void frmAssiVorschau::Command24_Click() { ausfuehren([](Objektbefehle& b) { return b.Groesser(R::Breite); }); }
void frmAssiVorschau::Command28_Click() { ausfuehren([](Objektbefehle& b) { return b.Kleiner(R::Breite); }); }
void frmAssiVorschau::Command29_Click() { ausfuehren([](Objektbefehle& b) { return b.Groesser(R::Tiefe); }); }
void frmAssiVorschau::Command30_Click() { ausfuehren([](Objektbefehle& b) { return b.Kleiner(R::Tiefe); }); }
void frmAssiVorschau::Command31_Click() { ausfuehren([](Objektbefehle& b) { return b.Groesser(R::Hoehe); }); }
void frmAssiVorschau::Command32_Click() { ausfuehren([](Objektbefehle& b) { return b.Kleiner(R::Hoehe); }); }

// --- import ----------------------------------------------------------------------------------------

void frmAssiVorschau::Command40_Click()
{
    // Any failure on the way ends the command without a message.
    TryStep::run([&] {
        // The folder of the last import, also where it is gone (the dialog says so); before any
        // import the user's documents or home folder.
        const std::string vorschlag =
            Stringoperationen::PfadBereinigen(Dialogordner::Start(Dialogordner::AcoImport) + "/*.aco");
        // Without a file-choice service the import ends here.
        const auto datei = dienste_.ObjektdateiWaehlen ? dienste_.ObjektdateiWaehlen(vorschlag) : std::nullopt;
        std::error_code f;
        // The error_code form of is_regular_file does not throw; a missing path or a folder ends
        // the command.
        if (!datei || !std::filesystem::is_regular_file(*datei, f)) return;
        // The folder is remembered only once a real file was chosen.
        Dialogordner::Merken(Dialogordner::AcoImport, *datei);
        // The catalogue tab is read again as the callback, so the imported object appears in the
        // list.
        if (dienste_.KatalogErweitern) dienste_.KatalogErweitern(*datei, [this] { TabStrip1Click(); });
    });
}
