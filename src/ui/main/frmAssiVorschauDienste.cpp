/*
 * Builds the main window's service table (HauptfensterDienste) from Qt dialogs and the program's
 * globals, with one function object per service. Loading and saving templates only show a notice
 * and report failure, and the offer services clear or return offer id 0 or do nothing. Questions
 * are modal message boxes with translated buttons, and both file choices go through the one shared
 * file dialog. The window is held only through a QPointer, so a service called after the window is
 * gone opens its dialog without a parent.
 */
#include "ui/main/frmAssiVorschauDienste.h"

#include "core/Funktionen.h"
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "core/frmmain.h"
#include "model/CWintergarten.h"
#include "ui/common/frmmainDialoge.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

// Reads the std::string as UTF-8 into a QString.
QString q(const std::string& s) { return QString::fromStdString(s); }
// Translates the text with Funktionen::Uebersetze first, then converts it for Qt.
QString uebersetzt(const char* text) { return q(Funktionen::Uebersetze(text)); }

// Until the template files are part of the program, reading and writing them says so.
bool nochNichtVerfuegbar(const char* was)
{
    // The notice is the translated subject followed by the translated sentence; returning false
    // makes the caller treat the load or save as failed.
    Meldung::Zeigen(Funktionen::Uebersetze(was) + " " +
                        Funktionen::Uebersetze("ist in dieser Version noch nicht verfügbar."),
                    Funktionen::Uebersetze("Hinweis"));
    return false;
}

// The offers come with their own part of the program; until then a conservatory has no offer,
// and copying or deleting one has nothing to do.
void keinVorgang()
{
    // Clears the global offer id and, when a conservatory exists, the model's own id, so neither
    // keeps an offer.
    TALVDeklarationen::IDAngebot = 0;
    if (TALVDeklarationen::Wintergarten) TALVDeklarationen::Wintergarten->ID_Angebot = 0;
}

// Returns the chosen path, or nullopt when the dialog is cancelled or nothing is selected.
std::optional<std::string> dateiWaehlen(QWidget* owner, QFileDialog::AcceptMode modus, const std::string& start,
                                        const char* titel)
{
    // The dialog object is shared, so every setting is made again on each call. Passing the
    // current window flags to setParent keeps it a separate dialog window in front of owner
    // instead of making it a child widget.
    QFileDialog* d = frmmainDialoge::CommonDialog1();
    d->setParent(owner, d->windowFlags());
    d->setAcceptMode(modus);
    // Saving accepts any name, including a new one; opening accepts only a file that exists.
    d->setFileMode(modus == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The window asks its own overwrite question, with the old template's offer in view.
    d->setOption(QFileDialog::DontConfirmOverwrite, true);
    d->setOption(QFileDialog::ReadOnly, false);
    d->setNameFilter(uebersetzt("Wintergarten-Vorlage (*.wiv)"));
    d->setWindowTitle(uebersetzt(titel));
    const QFileInfo info(q(start));
    // A folder opens as it is; anything else opens its folder with its name preselected. For
    // example "C:/Vorlagen/a.wiv" opens C:/Vorlagen with a.wiv filled in.
    if (info.isDir()) d->setDirectory(info.filePath());
    else {
        d->setDirectory(info.absolutePath());
        d->selectFile(info.fileName());
    }
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty()) return std::nullopt;
    return d->selectedFiles().first().toStdString();
}

} // namespace

HauptfensterDienste StandardDienste(QWidget* owner)
{
    // If the window is destroyed, o turns null, and later dialogs get no parent instead of a
    // dangling one.
    QPointer<QWidget> o(owner);
    HauptfensterDienste d;
    d.VorlageLaden = [](const std::string&) { return nochNichtVerfuegbar("Das Laden von Wintergarten-Vorlagen"); };
    d.VorlageSpeichern = [](const std::string&) { return nochNichtVerfuegbar("Das Speichern von Wintergarten-Vorlagen"); };
    d.VorlageAngebotsId = [](const std::string&) { return std::int32_t(0); };
    d.NeuerVorgang = keinVorgang;
    d.VorgangKopieren = [] { return std::int32_t(0); };
    d.VorgangsdatenLoeschen = [](std::int32_t) {};
    d.ProgrammBeenden = [] {
        // Queued: the end sequence closes the windows, the main window among them, which must
        // first have left its close handler.
        QMetaObject::invokeMethod(qApp, [] { frmmain::Instanz().ProgrammBeenden(); }, Qt::QueuedConnection);
    };
    d.SpeicherFrage = [o](const std::string& text) {
        // Esc picks Abbrechen, and any outcome other than Ja or Nein also counts as Abbrechen.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Talvenor"), q(text), QMessageBox::NoButton, o);
        QPushButton* ja = box.addButton(uebersetzt("Ja"), QMessageBox::YesRole);
        QPushButton* nein = box.addButton(uebersetzt("Nein"), QMessageBox::NoRole);
        QPushButton* abbrechen = box.addButton(uebersetzt("Abbrechen"), QMessageBox::RejectRole);
        box.setDefaultButton(ja);
        box.setEscapeButton(abbrechen);
        box.exec();
        if (box.clickedButton() == ja) return HauptfensterDienste::Antwort::Ja;
        if (box.clickedButton() == nein) return HauptfensterDienste::Antwort::Nein;
        return HauptfensterDienste::Antwort::Abbrechen;
    };
    d.JaNeinFrage = [o](const std::string& text, const std::string& titel) {
        QMessageBox box(QMessageBox::Question, q(titel), q(text), QMessageBox::NoButton, o);
        QPushButton* ja = box.addButton(uebersetzt("Ja"), QMessageBox::YesRole);
        QPushButton* nein = box.addButton(uebersetzt("Nein"), QMessageBox::NoRole);
        // Enter and Esc both answer Nein; only a click on Ja gives true.
        box.setDefaultButton(nein);
        box.setEscapeButton(nein);
        box.exec();
        return box.clickedButton() == ja;
    };
    d.SpeicherortWaehlen = [o](const std::string& vorschlag) {
        return dateiWaehlen(o, QFileDialog::AcceptSave, vorschlag, "Speicherort und Dateiname wählen...");
    };
    d.VorlageWaehlen = [o](const std::string& ordner) {
        return dateiWaehlen(o, QFileDialog::AcceptOpen, ordner, "Wintergarten-Vorlage öffnen...");
    };
    return d;
}
