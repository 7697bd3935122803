/*
 * GUI tests for the common dialogs: the input box, message box, rename dialog, folder chooser, RTF
 * editor, progress window and both about boxes. Each test builds a dialog, sets its fields, and
 * runs it through ausfuehren, which starts exec() and then runs an action inside the open dialog.
 * The fixture MitSprache writes an English language table into a temporary program folder before
 * any dialog is built, so texts translated at construction come out in English. Meldungen records
 * message texts instead of showing them, Browser collects opened https addresses, and
 * bildSpeichern optionally saves pictures for checking the layout.
 */
#include "core/Meldung.h"
#include "core/TALVDeklarationen.h"
#include "platform/rtf/RtfFile.h"
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"
#include "ui/common/frmEditor.h"
#include "ui/common/frmFortschritt.h"
#include "ui/common/frmGemeinsam.h"
#include "ui/common/frmInfo.h"
#include "ui/common/frmInfoBrevalis.h"
#include "ui/common/frmInputBox.h"
#include "ui/common/frmMessageBox.h"
#include "ui/common/frmRename.h"
#include "ui/common/frmVerzeichnisWaehlen.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

using frmGemeinsam::px;
using testsupport::TempDir;

namespace {

// Records the messages the dialogs show instead of showing them.
class Meldungen {
public:
    // Installs a handler that appends each message text and ignores title and kind; the handler
    // that SetzeHandler returns is kept in alt_.
    Meldungen()
        : alt_(Meldung::SetzeHandler(
              [this](const std::string& text, const std::string&, Meldung::Art) { texte.push_back(text); }))
    {
    }
    // Puts the earlier handler back, so later code shows messages as before; the lambda captures
    // this, so it must not outlive the object.
    ~Meldungen() { Meldung::SetzeHandler(alt_); }
    // Message texts in the order they were raised.
    std::vector<std::string> texte;

private:
    Meldung::Handler alt_;
};

// Saves a picture of the window when TALV_DIALOGBILDER names a folder, to look at the layout.
void bildSpeichern(QWidget* w, const char* name)
{
    const QByteArray ordner = qgetenv("TALV_DIALOGBILDER");
    // Without the variable, normal runs skip both the wait and the file.
    if (ordner.isEmpty()) return;
    // Waits until the window is on screen before it is captured.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    // For example, folder /tmp/b and name Rename give /tmp/b/dlg_Rename.png.
    w->grab().save(QString::fromUtf8(ordner) + "/dlg_" + name + ".png");
}

// Runs aktion while the dialog is open in exec(); a dialog that aktion leaves open is closed
// after a while so that a failing test cannot hang.
int ausfuehren(QDialog& d, std::function<void()> aktion)
{
    // A zero delay fires once exec() runs its event loop, so aktion finds the dialog shown; with d
    // as the context, the call is dropped if d is gone first.
    QTimer::singleShot(0, &d, [&d, aktion] {
        EXPECT_TRUE(d.isVisible());
        aktion();
    });
    // Lives on the stack until exec() returns, so it can only fire while the dialog is still open.
    QTimer notbremse;
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, &d, [&d] {
        ADD_FAILURE() << "dialog left open";
        // Ends exec() with -1, which is neither Accepted nor Rejected, so checks on the result
        // fail as well.
        d.done(-1);
    });
    // Ten seconds before the dialog is forced shut.
    notbremse.start(10000);
    return d.exec();
}

// A language table with English texts, as the program folder of the test.
class MitSprache : public ::testing::Test {
protected:
    // Must run before a dialog is built, because the dialogs read their translated texts when they
    // load.
    void SetUp() override
    {
        std::string tabelle = "[language]\nlanguage=english\n";
        // Each pair adds one section; for example "Zurück" adds "[Zurück]" followed by
        // "english=Back".
        for (auto [de, en] : {std::pair{"Zurück", "Back"}, {"Umbenennen", "Rename"},
                              {"Der Name ist zu lang.", "The name is too long."},
                              {"von", "by"}, {"Hinweis", "Note"}})
            tabelle += std::string("[") + de + "]\nenglish=" + en + "\n";
        testsupport::writeFile(programm_ / "Standards/language.ini", tabelle);
        // Points the program folder and the language at the new table for dialogs built
        // afterwards.
        TALVDeklarationen::ProgrammPfad = programm_.str();
        TALVDeklarationen::Sprache = "english";
    }
    TempDir programm_;
};

using Eingabebox = MitSprache;

TEST_F(Eingabebox, OkGivesTheTextAndEveryOtherWayOutTheEmptyText)
{
    // One closing path per row: a label for the failure message, the text typed, how the box is
    // closed, and the expected result.
    const struct {
        const char* wie;
        QString eingabe;
        std::function<void(frmInputBox&)> schliessen;
        std::string ergebnis;
    } faelle[] = {
        {"OK", "Glasdach", [](frmInputBox& b) { b.Command1->click(); }, "Glasdach"},
        {"OK leer", "", [](frmInputBox& b) { b.Command1->click(); }, ""},
        {"Enter", "Sparren", [](frmInputBox& b) { QTest::keyClick(b.Text1, Qt::Key_Return); }, "Sparren"},
        {"Zurück", "Glasdach", [](frmInputBox& b) { b.Command2->click(); }, ""},
        {"Schließfeld", "Glasdach", [](frmInputBox& b) { b.close(); }, ""},
        {"Escape", "Glasdach", [](frmInputBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, ""},
    };
    for (const auto& f : faelle) {
        // A non-empty previous value proves that the box writes the empty text itself rather than
        // leaving the old result in place.
        TALVDeklarationen::EingabeErgebnis = "vorige Eingabe";
        frmInputBox box;
        box.setWindowTitle("Neue Vorlage");
        box.Label1->setText("Name der Vorlage:");
        // The text is typed only after the box is open, then the row's closing action runs.
        ausfuehren(box, [&] {
            box.Text1->setText(f.eingabe);
            f.schliessen(box);
        });
        EXPECT_EQ(TALVDeklarationen::EingabeErgebnis, f.ergebnis) << f.wie;
        // Every closing path must actually close the box.
        EXPECT_FALSE(box.isVisible()) << f.wie;
    }
}

TEST_F(Eingabebox, IsTranslatedStaysOnTopAndPutsTheFocusIntoTheInput)
{
    QWidget besitzer;
    besitzer.resize(600, 400);
    besitzer.show();
    // The owner is shown first, so the box opens over a visible parent.
    frmInputBox box(&besitzer);
    EXPECT_EQ(box.Command2->text(), "Back");
    EXPECT_EQ(box.Command1->text(), "OK");
    // OK is the default button, which is why Enter in the "Enter" row above returns the text.
    EXPECT_TRUE(box.Command1->isDefault());
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    // No minimize or maximize buttons on the box.
    EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // a prompt set after loading is shown as the caller passes it
    box.Label1->setText("Zurück");
    box.Text1->setText("Wintergarten 1");
    ausfuehren(box, [&] {
        // Timer1 runs right after showing; the focus is in Text1 only once the timer has stopped.
        EXPECT_TRUE(box.Timer1->isActive());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box.Timer1->isActive(); }, testsupport::Wartefrist));
        EXPECT_EQ(box.focusWidget(), box.Text1);
        // Stays German although the table translates "Zurück", because translation happened at
        // loading.
        EXPECT_EQ(box.Label1->text(), "Zurück");
        bildSpeichern(&box, "InputBox");
        box.Command1->click();
    });
    EXPECT_EQ(TALVDeklarationen::EingabeErgebnis, "Wintergarten 1");
}

TEST(Meldungsfenster, GrowsBySevenTwipsPerCharacterOfTheMessage)
{
    frmMessageBox box;
    EXPECT_EQ(box.windowTitle(), "Hinweis");
    const QSize form = box.size();
    const int label = box.LblMessage->height();
    const int ok = box.Command1->y();
    // Sizes are given in twips and converted by px: the form is 4680 by 1185 twips.
    EXPECT_EQ(form, QSize(px(4680), px(1185)));
    EXPECT_EQ(label, px(375));
    EXPECT_EQ(ok, px(720));

    box.setMessage("");  // an empty message changes nothing
    EXPECT_EQ(box.size(), form);
    EXPECT_EQ(box.LblMessage->height(), label);
    EXPECT_EQ(box.Command1->y(), ok);

    const QString vierzig = "Die Eingabe ist ungueltig, bitte pruefen";
    // Forty characters at seven twips each make 280 twips of growth.
    ASSERT_EQ(vierzig.size(), 40);
    box.setMessage(vierzig);
    // 1185 + 280 = 1465 twips; the width stays fixed.
    EXPECT_EQ(box.height(), px(1185 + 280));
    EXPECT_EQ(box.width(), form.width());
    EXPECT_EQ(box.LblMessage->height(), px(375 + 280));
    // The OK button moves down by the same 280 twips as the label grows.
    EXPECT_EQ(box.Command1->y(), px(720 + 280));
    EXPECT_EQ(box.LblMessage->text(), vierzig);
    // Growth depends on the text, not on how often it is set, so a repeat adds nothing.
    box.setMessage(vierzig);  // the same text again is no change
    EXPECT_EQ(box.height(), px(1185 + 280));

    // a text set on the label directly grows the box when it is shown
    frmMessageBox direkt;
    direkt.LblMessage->setText(vierzig);
    // The growth is applied on showing, so the size is checked inside the open dialog.
    ausfuehren(direkt, [&] {
        EXPECT_EQ(direkt.height(), px(1185 + 280));
        EXPECT_EQ(direkt.Command1->y(), px(720 + 280));
        bildSpeichern(&direkt, "MessageBox");
        direkt.Command1->click();
    });
    EXPECT_FALSE(direkt.isVisible());
}

using Umbenennen = MitSprache;

TEST_F(Umbenennen, AcceptsThirtyFiveCharactersAndRefusesThirtySix)
{
    // Records the refusal so it can be checked without a real message box.
    Meldungen meldungen;
    frmRename dlg;
    EXPECT_EQ(dlg.windowTitle(), "Rename");
    // namen carries the name both into and out of the dialog.
    dlg.namen = "Wintergarten Süd";
    // Thirty-six characters is one over the accepted limit of thirty-five.
    const QString lang36(36, QLatin1Char('x'));
    const QString lang35(35, QLatin1Char('y'));
    const int ergebnis = ausfuehren(dlg, [&] {
        EXPECT_EQ(dlg.Text1->text(), QStringLiteral("Wintergarten Süd"));
        bildSpeichern(&dlg, "Rename");
        dlg.Text1->setText(lang36);
        dlg.Command1->click();
        // A refused name keeps the dialog open, gives exactly one message and leaves namen
        // unchanged.
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(meldungen.texte, std::vector<std::string>{"The name is too long."});
        EXPECT_EQ(dlg.namen, "Wintergarten Süd");
        dlg.Text1->setText(lang35);
        dlg.Command1->click();
    });
    // Only the accepted name is written back, and no further message is added.
    EXPECT_EQ(ergebnis, QDialog::Accepted);
    EXPECT_EQ(dlg.namen, lang35.toStdString());
    EXPECT_EQ(meldungen.texte.size(), 1u);

    frmRename abbruch;
    abbruch.namen = "alt";
    ausfuehren(abbruch, [&] {
        abbruch.Text1->setText("neu");
        // Command2 cancels, so namen keeps "alt" although Text1 was changed.
        abbruch.Command2->click();
    });
    EXPECT_EQ(abbruch.namen, "alt");
}

TEST(UmbenennenFokus, GettingTheFocusSelectsTheWholeName)
{
    frmRename dlg;
    dlg.namen = "Anbau West";
    ausfuehren(dlg, [&] {
        // Activated so that the focus events are real and not simulated.
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        // Moving the focus away and clearing the selection first makes the click the only thing
        // that can select the name.
        dlg.Command1->setFocus();
        dlg.Text1->deselect();
        QTest::mouseClick(dlg.Text1, Qt::LeftButton);
        // The name is marked a step of the event loop after the focus came.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.Text1->hasFocus() && !dlg.Text1->selectedText().isEmpty(); },
                                    testsupport::Wartefrist));
        EXPECT_EQ(dlg.Text1->selectedText(), "Anbau West");
        dlg.Command2->click();
    });
}

// A folder tree Objekte/Einrichtung next to a plain file, to test paths that exist, paths that are
// missing, and a file that is not a folder.
class Verzeichniswahl : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(ordner_ / "Objekte" / "Einrichtung");
        testsupport::writeFile(ordner_ / "datei.txt", "kein Ordner");
    }
    QString pfad(const std::string& name) const { return QString::fromStdString((ordner_ / name).string()); }
    TempDir ordner_;
};

TEST_F(Verzeichniswahl, OkTakesOnlyAnExistingFolder)
{
    Meldungen meldungen;
    frmVerzeichnisWaehlen dlg;
    // No language fixture here, so the German title is expected.
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Wählen Sie ein Verzeichnis"));
    dlg.Verzeichnis = pfad("Objekte").toStdString();
    const int ergebnis = ausfuehren(dlg, [&] {
        EXPECT_EQ(dlg.Text1->text(), pfad("Objekte"));
        EXPECT_EQ(dlg.Dir1Pfad(), pfad("Objekte"));
        bildSpeichern(&dlg, "VerzeichnisWaehlen");
        // Three refusals: a missing path, a file, and the empty text; each keeps the dialog open
        // and adds one message, giving the three messages checked below.
        for (const QString& falsch : {pfad("gibtsnicht"), pfad("datei.txt"), QString()}) {
            dlg.Text1->setText(falsch);
            dlg.Command1->click();
            EXPECT_TRUE(dlg.isVisible()) << falsch.toStdString();
        }
        // a typed path is looked up without regard to case
        dlg.Text1->setText(pfad("objekte/EINRICHTUNG"));
        dlg.Command1->click();
    });
    EXPECT_EQ(ergebnis, QDialog::Accepted);
    // Stored with the spelling found on disk, not as typed.
    EXPECT_EQ(dlg.Verzeichnis, pfad("Objekte/Einrichtung").toStdString());
    EXPECT_EQ(meldungen.texte, std::vector<std::string>(3, "Dieses Verzeichnis existiert nicht."));
}

TEST_F(Verzeichniswahl, ClosingWithoutOkGivesTheEmptyText)
{
    const std::function<void(frmVerzeichnisWaehlen&)> wege[] = {
        [](frmVerzeichnisWaehlen& d) { d.close(); },
        [](frmVerzeichnisWaehlen& d) { d.Command2->click(); },
    };
    for (const auto& schliessen : wege) {
        frmVerzeichnisWaehlen dlg;
        dlg.Verzeichnis = pfad("").toStdString();
        ausfuehren(dlg, [&] {
            // A folder picked in the list is copied into Text1, but closing without OK still
            // leaves Verzeichnis empty.
            dlg.setzeDir1Pfad(pfad("Objekte"));  // a folder chosen in the list
            EXPECT_EQ(dlg.Text1->text(), pfad("Objekte"));
            schliessen(dlg);
        });
        EXPECT_EQ(dlg.Verzeichnis, "");
    }
}

TEST_F(Verzeichniswahl, StartsOnTheNearestExistingFolderAndFollowsTheDrive)
{
    frmVerzeichnisWaehlen dlg;
    // Two missing levels below Objekte, so the dialog falls back to Objekte.
    dlg.Verzeichnis = pfad("Objekte/fehlt/auch").toStdString();
    ausfuehren(dlg, [&] {
        EXPECT_EQ(dlg.Text1->text(), pfad("Objekte"));
        ASSERT_GE(dlg.Drive1->count(), 1);
        // The first drive entry is the root "/".
        EXPECT_EQ(dlg.Drive1->itemText(0), "/");
        dlg.Drive1->setCurrentIndex(dlg.Drive1->count() - 1);
        // Choosing a drive puts it into Text1, and OK then takes it as the result.
        EXPECT_EQ(dlg.Text1->text(), dlg.Drive1->currentText());
        dlg.Command1->click();
    });
    EXPECT_EQ(dlg.Verzeichnis, dlg.Drive1->currentText().toStdString());

    frmVerzeichnisWaehlen leer;  // no start folder: the list stands on the first root
    ausfuehren(leer, [&] {
        EXPECT_EQ(leer.Text1->text(), "/");
        leer.Command2->click();
    });
}

class Editor : public ::testing::Test {
protected:
    // Copies a fixture RTF into Standards/Vortext.rtf and keeps its bytes in vorher_, so later
    // runs can compare or restore the file.
    void SetUp() override
    {
        std::filesystem::create_directories(ordner_ / "Standards");
        std::filesystem::copy_file(testsupport::fixturePath("rtf/angebotstext.rtf"), datei());
        vorher_ = testsupport::readFile(datei());
    }
    std::filesystem::path datei() const { return ordner_ / "Standards" / "Vortext.rtf"; }
    TempDir ordner_;
    std::string vorher_;
};

TEST_F(Editor, AbbrechenLeavesTheFileAsItWasEvenAfterEdits)
{
    frmEditor dlg;
    dlg.Filename = datei().string();
    dlg.setWindowTitle(QStringLiteral("Hier können Sie die automatische Kalkulation überarbeiten:"));
    ausfuehren(dlg, [&] {
        EXPECT_TRUE(dlg.RichTextBox1->toPlainText().startsWith("Sehr geehrte Damen und Herren,"));
        bildSpeichern(&dlg, "Editor");
        dlg.RichTextBox1->moveCursor(QTextCursor::End);
        dlg.RichTextBox1->insertPlainText("geändert");
        // Command2 throws the edit away, so the file stays byte for byte as it was.
        dlg.Command2->click();
    });
    EXPECT_EQ(testsupport::readFile(datei()), vorher_);
}

// Escape and the close box ask before unsaved edits go: "Abbrechen" keeps the editor open with the
// text, "Verwerfen" closes it with the file as it was, "Speichern" writes the text and closes.
// Without edits they close at once.
TEST_F(Editor, EscapeAndTheCloseBoxAskBeforeEditsGo)
{
    const std::pair<const char*, std::function<void(frmEditor&)>> wege[] = {
        {"Escape", [](frmEditor& d) { QTest::keyClick(d.RichTextBox1, Qt::Key_Escape); }},
        {"close box", [](frmEditor& d) { d.close(); }},
    };
    const std::pair<const char*, QMessageBox::StandardButton> antworten[] = {
        {"Abbrechen", QMessageBox::Cancel}, {"Verwerfen", QMessageBox::Discard}, {"Speichern", QMessageBox::Save}};
    // Two closing paths times three answers give six runs.
    for (const auto& [weg, schliessen] : wege) {
        for (const auto& [name, antwort] : antworten) {
            SCOPED_TRACE(std::string(weg) + ", " + name);
            // Restores the file each run, because the Save answer writes the edit.
            testsupport::writeFile(datei(), vorher_);
            frmEditor dlg;
            dlg.Filename = datei().string();
            QStringList knoepfe;
            // The init-captures copy the structured bindings, so the lambda holds its own closing
            // action and answer.
            ausfuehren(dlg, [&, schliessen = schliessen, antwort = antwort] {
                dlg.RichTextBox1->moveCursor(QTextCursor::End);
                dlg.RichTextBox1->insertPlainText(QStringLiteral("geändert"));
                // Arms the answer before the close, because the question opens modally during
                // schliessen.
                testsupport::imModalenDialog<QMessageBox>([&](QMessageBox& frage) {
                    for (QAbstractButton* k : frage.buttons()) knoepfe << k->text();
                    frage.button(antwort)->click();
                });
                schliessen(dlg);
                // After Discard or Save the editor is already closed; only Cancel leaves it open
                // for more checks.
                if (antwort != QMessageBox::Cancel) return;
                EXPECT_TRUE(dlg.isVisible());
                EXPECT_TRUE(dlg.RichTextBox1->toPlainText().endsWith(QStringLiteral("geändert")));
                dlg.Command2->click(); // the editor's own "Abbrechen" drops the edits as it says
            });
            knoepfe.sort();
            // Sorted, so the check does not depend on the button order.
            EXPECT_EQ(knoepfe, QStringList({"&Abbrechen", "&Speichern", "&Verwerfen"}));
            QTextDocument gespeichert;
            ASSERT_TRUE(platform::rtf::readFile(datei().string(), gespeichert));
            // The file ends with the edit only when the answer was Save.
            EXPECT_EQ(gespeichert.toPlainText().endsWith(QStringLiteral("geändert")), antwort == QMessageBox::Save);
        }
        frmEditor unveraendert;
        unveraendert.Filename = datei().string();
        // Without edits, both paths close at once with Rejected and ask nothing.
        testsupport::KeineMeldung keineFrage;
        EXPECT_EQ(ausfuehren(unveraendert, [&, schliessen = schliessen] { schliessen(unveraendert); }), QDialog::Rejected);
    }
}

TEST_F(Editor, OkSavesTheEditedTextWithItsFormatting)
{
    frmEditor dlg;
    dlg.Filename = (ordner_ / "standards" / "VORTEXT.RTF").string();  // as older settings name it
    ausfuehren(dlg, [&] {
        dlg.RichTextBox1->moveCursor(QTextCursor::End);
        dlg.RichTextBox1->insertPlainText(QStringLiteral(" Ihr Wintergartenteam"));
        dlg.Command1->click();
    });
    QTextDocument gespeichert;
    ASSERT_TRUE(platform::rtf::readFile(datei().string(), gespeichert));
    // The edit follows the last word of the fixture text.
    EXPECT_TRUE(gespeichert.toPlainText().endsWith(QStringLiteral("Grüßen Ihr Wintergartenteam")));
    QTextCursor c = gespeichert.find("Sehr");
    // Moving inside the match makes charFormat report the first character's format, so the bold of
    // "Sehr" must survive the save.
    c.setPosition(c.selectionStart() + 1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    // Exactly one file in Standards: the save reused the existing file despite the different case
    // and left nothing else behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner_ / "Standards"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(Editor, AFileThatCannotBeReadOrWrittenGivesAMessageAndStaysUnchanged)
{
    Meldungen meldungen;
    // a folder in place of the file: it cannot be read, and nothing may be saved over it
    std::filesystem::create_directories(ordner_ / "ordner.rtf");
    frmEditor gesperrt;
    gesperrt.Filename = (ordner_ / "ordner.rtf").string();
    ausfuehren(gesperrt, [&] {
        // A file that could not be read cannot be saved, so OK is off.
        EXPECT_FALSE(gesperrt.Command1->isEnabled());
        gesperrt.Command2->click();
    });
    ASSERT_EQ(meldungen.texte.size(), 1u);
    EXPECT_NE(meldungen.texte[0].find("Die Datei kann nicht gelesen werden:"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(ordner_ / "ordner.rtf"));

    // a file below a plain file can be neither read nor written; the editor stays open and says why
    meldungen.texte.clear();
    frmEditor unmoeglich;
    // The path runs through Vortext.rtf, which is a file and not a folder.
    unmoeglich.Filename = (ordner_ / "Standards" / "Vortext.rtf" / "x.rtf").string();
    ausfuehren(unmoeglich, [&] {
        unmoeglich.RichTextBox1->setPlainText("Text");
        unmoeglich.Command1->click();
        // A failed save keeps the editor open with the text.
        EXPECT_TRUE(unmoeglich.isVisible());
        unmoeglich.Command2->click();
    });
    // texte[0] comes from reading at load, texte[1] from the failed save.
    ASSERT_EQ(meldungen.texte.size(), 2u);
    EXPECT_NE(meldungen.texte[1].find("Die Datei konnte nicht gespeichert werden:"), std::string::npos);
    EXPECT_NE(meldungen.texte[1].find("Ein Teil des Pfades ist kein Ordner."), std::string::npos) << meldungen.texte[1];
    // The plain file above the bad path is untouched.
    EXPECT_EQ(testsupport::readFile(datei()), vorher_);

    // a missing file starts empty and is created by "OK"
    meldungen.texte.clear();
    frmEditor neu;
    neu.Filename = (ordner_ / "Standards" / "Nachtext.rtf").string();
    ausfuehren(neu, [&] {
        EXPECT_TRUE(neu.RichTextBox1->toPlainText().isEmpty());
        neu.RichTextBox1->setPlainText(QStringLiteral("Schlusstext"));
        neu.Command1->click();
    });
    EXPECT_EQ(meldungen.texte.size(), 1u);
    QTextDocument gespeichert;
    ASSERT_TRUE(platform::rtf::readFile((ordner_ / "Standards" / "Nachtext.rtf").string(), gespeichert));
    EXPECT_EQ(gespeichert.toPlainText(), "Schlusstext");
}

TEST(Fortschritt, IsAFramelessWindowInTheMiddleOfTheScreen)
{
    frmFortschritt f;
    // 4710 by 2175 twips, converted to pixels.
    EXPECT_EQ(f.size(), QSize(px(4710), px(2175)));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.Label1->text(), "Wintergarten wird aktualisiert:");
    f.show();
    // Setting a value and repainting draws the window before it is measured and captured.
    f.ProgressBar1->setValue(1);
    f.repaint();
    const QPoint mitte = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The window centre lies within 2 px, by Manhattan distance, of the centre of the free screen
    // area.
    EXPECT_LE((f.frameGeometry().center() - mitte).manhattanLength(), 2);
    EXPECT_LT(f.Label1->geometry().bottom(), f.ProgressBar1->geometry().top());
    bildSpeichern(&f, "Fortschritt");
    // the frame of dark blue lines is drawn
    const QImage bild = f.grab().toImage();
    // This point lies on the frame line, which is drawn in the colour (0, 0, 192).
    EXPECT_EQ(bild.pixelColor(px(120), px(1000)), QColor(0, 0, 192));
}

// Catches the web pages the about boxes open.
class Browser : public QObject {
    Q_OBJECT
public:
    // Sends https addresses to the slot oeffnen by its name, so it must stay a slot; the
    // destructor removes the handler again.
    Browser() { QDesktopServices::setUrlHandler("https", this, "oeffnen"); }
    ~Browser() override { QDesktopServices::unsetUrlHandler("https"); }
    QStringList adressen;
public slots:
    void oeffnen(const QUrl& url) { adressen << url.toString(); }
};

QColor farbe(const QLabel* l)
{
    // The label's text colour, which hover changes.
    return l->palette().color(QPalette::WindowText);
}

// Sends a synthetic mouse event at the widget's centre: a move carries no button, a press holds
// the left button, and a release names the left button with none held.
void maus(QWidget* w, QEvent::Type typ)
{
    const QPointF p(w->width() / 2.0, w->height() / 2.0);
    const Qt::MouseButton knopf = typ == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons gedrueckt = typ == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(typ, p, w->mapToGlobal(p), knopf, gedrueckt, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

using Infofenster = MitSprache;

TEST_F(Infofenster, ShowsTheVersionAndOpensTheWebAddresses)
{
    // Set before the windows are built, because they show it at load; it is cleared at the end.
    TALVDeklarationen::ProgrammVersion = "6.4.0";
    Browser browser;
    frmInfo info;
    EXPECT_EQ(info.windowTitle(), "Idee, Konzept und Entwicklung:");
    EXPECT_EQ(info.Label5->text(), "6.4.0");
    EXPECT_EQ(info.Command1->toolTip(), "Zur Kenntnis genommen");
    // Picture4 is offset by 60 twips right and down from Picture3.
    EXPECT_EQ(info.Picture4->pos() - info.Picture3->pos(), QPoint(px(60), px(60)));
    EXPECT_TRUE(info.Label1->font().underline());
    // Links start underlined and blue.
    EXPECT_EQ(farbe(info.Label1), QColor(0, 0, 255));

    ausfuehren(info, [&] {
        bildSpeichern(&info, "Info");
        maus(info.Label2, QEvent::MouseMove);
        // Hovering a link turns it magenta, and moving over the form turns it blue again.
        EXPECT_EQ(farbe(info.Label2), QColor(255, 0, 255));
        EXPECT_EQ(farbe(info.Label1), QColor(0, 0, 255));
        maus(&info, QEvent::MouseMove);
        EXPECT_EQ(farbe(info.Label2), QColor(0, 0, 255));
        // A click on Label1, then one on Label2, opens two addresses in that order.
        maus(info.Label1, QEvent::MouseButtonPress);
        maus(info.Label1, QEvent::MouseButtonRelease);
        maus(info.Label2, QEvent::MouseButtonPress);
        maus(info.Label2, QEvent::MouseButtonRelease);
        info.Command1->click();
    });
    EXPECT_EQ(browser.adressen,
              (QStringList{"https://www.talvenor.de", "https://www.talvenor.de/wintergarten"}));

    frmInfoBrevalis brevalis;
    EXPECT_EQ(brevalis.windowTitle(), "Brevalis 3D-Talvenor");
    EXPECT_EQ(brevalis.Label2->text(), "von");  // not translated
    EXPECT_EQ(brevalis.Label3->text(), QStringLiteral("Entwickelt 2004 für"));
    EXPECT_EQ(brevalis.Label5->text(), "6.4.0");
    // A square of 2580 twips.
    EXPECT_EQ(brevalis.Image1->size(), QSize(px(2580), px(2580)));
    ausfuehren(brevalis, [&] {
        bildSpeichern(&brevalis, "InfoBrevalis");
        maus(brevalis.Label1, QEvent::MouseMove);
        EXPECT_EQ(farbe(brevalis.Label1), QColor(255, 0, 255));
        maus(&brevalis, QEvent::MouseMove);
        EXPECT_EQ(farbe(brevalis.Label1), QColor(0, 0, 255));
        // A release alone opens the third address.
        maus(brevalis.Label1, QEvent::MouseButtonRelease);
        brevalis.Command1->click();
    });
    EXPECT_EQ(browser.adressen.size(), 3);
    // Cleared so that later tests do not find the version set.
    TALVDeklarationen::ProgrammVersion.clear();
}

} // namespace

#include "Dialoge_guitest.moc"
