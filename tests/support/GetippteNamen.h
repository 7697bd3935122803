#pragma once
// Display tests: names typed into a save dialog as a user types them, beside files whose names
// differ only in letter case or where the name's "\" is a folder's "/", names with blanks at their
// end (with and without the ending), and names that are no names (blank, a pattern, too long). One table for every save dialog: a test lays the files out
// with its dialog's ending, runs its command once for each name, typed and ended with Enter or
// with the dialog's "Speichern", and compares the bytes of every file of the folder afterwards.
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace testsupport {

struct GetippterName {
    QString getippt;
    std::string datei;    // the new file the save writes (with the dialog's ending); "" for none
    std::string vorhanden; // the name of the file of exactly that name that is there: the question names it
    std::string grund;    // the start of the refusal; "" where the name is taken
};

// The table for a dialog whose files end in endung (".rtf").
inline std::vector<GetippterName> getippteNamen(const std::string& endung)
{
    return {
        {QStringLiteral("musterangebot"), "musterangebot" + endung, "", ""},
        {QStringLiteral("zur post"), "zur post" + endung, "", ""},
        {QStringLiteral("Ordner\\innen-b"), "Ordner\\innen-b" + endung, "", ""},
        {QStringLiteral("Musterangebot"), "", "Musterangebot", ""},
        // Blanks at the end, which nobody sees, are dropped before the ending is added.
        {QString::fromStdString("Hinten Leer" + endung + " "), "Hinten Leer" + endung, "", ""},
        {QStringLiteral("Hinten Leer  "), "Hinten Leer" + endung, "", ""},
        {QStringLiteral("   "), "", "", "Der Dateiname ist leer oder besteht nur aus Leerzeichen."},
        {QStringLiteral("*"), "", "", "Ein Dateiname darf weder „*“ noch „?“ enthalten."},
        {QStringLiteral("Angebot?"), "", "", "Ein Dateiname darf weder „*“ noch „?“ enthalten."},
        // 300 bytes: Qt's dialog counts 150 letters and takes it.
        {QString(150, QChar(0xE4)), "", "", "Der Dateiname ist zu lang."},
        // 300 letters: Qt's dialog would grey "Speichern" out without a word.
        {QString(300, QLatin1Char('a')), "", "", "Der Dateiname ist zu lang."},
    };
}

// The files beside which the names are typed, each with bytes of its own.
inline void nachbarnAnlegen(const std::filesystem::path& ordner, const std::string& endung)
{
    for (const char* name : {"Musterangebot", "Zur Post", "Ordner/innen-b"})
        writeFile(ordner / (name + endung), std::string("alt: ") + name);
}

// Every file below ordner with its bytes, by its path within ordner.
inline std::map<std::string, std::string> dateienUnter(const std::filesystem::path& ordner)
{
    std::map<std::string, std::string> dateien;
    for (const auto& eintrag : std::filesystem::recursive_directory_iterator(ordner))
        if (eintrag.is_regular_file())
            dateien[std::filesystem::relative(eintrag.path(), ordner).string()] = readFile(eintrag.path());
    return dateien;
}

// The files that differ between two such listings: changed, added or gone (their bytes are
// pictures and too long to show).
inline std::vector<std::string> geaendert(const std::map<std::string, std::string>& vorher,
                                          const std::map<std::string, std::string>& nachher)
{
    std::vector<std::string> namen;
    for (const auto& [name, bytes] : vorher)
        if (!nachher.contains(name) || nachher.at(name) != bytes) namen.push_back(name);
    for (const auto& [name, bytes] : nachher)
        if (!vorher.contains(name)) namen.push_back(name);
    return namen;
}

// Types name into the name field as a keyboard gives it: a letter beyond ASCII comes as a key with
// its text.
inline void tippen(QLineEdit* feld, const QString& name)
{
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    for (const QChar zeichen : name) {
        if (zeichen.unicode() < 0x80)
            QTest::keyClick(feld, zeichen.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(zeichen), Qt::NoModifier);
    }
}

// The next file dialog to open goes to ordner, gets name typed and is closed with Enter (mitEnter)
// or its "Speichern" button. A dialog that stays open (it took nothing) fails the test.
inline void imDateidialogTippen(const std::filesystem::path& ordner, const QString& name, bool mitEnter)
{
    imModalenDialog<QFileDialog>([ordner, name, mitEnter](QFileDialog& dialog) {
        auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* knoepfe = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(feld && knoepfe);
        dialog.setDirectory(QString::fromStdString(ordner.string()));
        // As the user's keys reach it: the dialog active, its name field with the focus (the
        // dialog follows what is typed in the focused field only).
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, Wartefrist));
        feld->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([feld] { return feld->hasFocus(); }, Wartefrist));
        tippen(feld, name);
        if (mitEnter) {
            QTest::keyClick(feld, Qt::Key_Return);
            if (dialog.isVisible()) QTest::keyClick(feld, Qt::Key_Return); // the first one closed the name's list
        } else {
            knoepfe->button(QDialogButtonBox::Save)->click();
        }
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog did not take " << name.toStdString();
            dialog.reject();
        }
    });
}

// Qt's own settings file for its file dialogs, as it stands (its inode and time): a file dialog
// destroyed writes it, and brings it to the disk on the window's thread.
inline std::pair<ino_t, std::int64_t> qtDialogeinstellungen()
{
    const QString datei = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    struct stat s {};
    if (::stat(datei.toLocal8Bit().constData(), &s) != 0) return {0, 0};
    return {s.st_ino, std::int64_t(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec};
}

// Runs befehl for each name of the table (with the dialog's ending endung), typed into the dialog
// it opens in ordner, once with Enter and once with "Speichern", each time beside the same files,
// answering every question "Nein". After each: the new file (if any) is there under the name typed,
// made afresh, and no other file changed; a question came only for the file of exactly the name and named it;
// a refused name was told why and wrote nothing, a new file was told as gespeichert says (the last
// of meldungen; "" where the save says nothing); Qt's dialog settings were not written.
inline void getippteNamenSpeichern(const std::filesystem::path& ordner, const std::string& endung,
                                   const std::function<void()>& befehl, const std::vector<std::string>& meldungen,
                                   const std::string& gespeichert)
{
    for (const GetippterName& fall : getippteNamen(endung))
        for (const bool mitEnter : {true, false}) {
            SCOPED_TRACE("getippt: \"" + fall.getippt.toStdString() + (mitEnter ? "\", Enter" : "\", Speichern"));
            std::filesystem::remove_all(ordner);
            nachbarnAnlegen(ordner, endung);
            const auto vorher = dateienUnter(ordner);
            const auto einstellungen = qtDialogeinstellungen();
            const std::size_t gemeldet = meldungen.size();
            JaNeinAntwort nein(false);
            imDateidialogTippen(ordner, fall.getippt, mitEnter);
            befehl();
            auto nachher = dateienUnter(ordner);
            if (!fall.datei.empty()) {
                EXPECT_EQ(nachher.count(fall.datei), 1u) << "no file under the name typed";
                EXPECT_EQ(nachher[fall.datei].find("alt: "), std::string::npos) << "the new file holds an old one's bytes";
                nachher.erase(fall.datei);
            }
            EXPECT_EQ(geaendert(vorher, nachher), std::vector<std::string>{});
            if (fall.vorhanden.empty()) {
                EXPECT_TRUE(nein.fragen.empty()) << nein.fragen.front();
            } else {
                ASSERT_EQ(nein.fragen.size(), 1u);
                // By its name, with or without the ending (the object file names the object).
                EXPECT_NE(nein.fragen[0].find("'" + fall.vorhanden), std::string::npos) << nein.fragen[0];
            }
            const std::string meldung = !fall.grund.empty() ? fall.grund : fall.datei.empty() ? "" : gespeichert;
            if (meldung.empty()) {
                EXPECT_EQ(meldungen.size(), gemeldet) << meldungen.back();
            } else {
                ASSERT_EQ(meldungen.size(), gemeldet + 1);
                EXPECT_NE(meldungen.back().find(meldung), std::string::npos) << meldungen.back();
            }
            EXPECT_EQ(qtDialogeinstellungen(), einstellungen) << "Qt's dialog settings were written";
        }
}

// Saves that cannot be written, each for another reason, in a dialog whose files end in endung:
// befehl saves under the name given (a path in ordner), answering any question "Ja". Into a folder
// that is not there, into one that may not be written (with an ordinary user's rights, which
// permissions bind), under the name of a folder (said at once). Each is told why, in the one
// message it gives (the last of meldungen), and nothing is written.
inline void speichernMisslingt(const std::filesystem::path& ordner, const std::string& endung,
                               const std::function<void(const std::string& gewaehlt)>& befehl,
                               const std::vector<std::string>& meldungen)
{
    namespace fs = std::filesystem;
    const fs::path gesperrt = ordner / "gesperrt", mappe = ordner / ("Mappe" + endung);
    fs::create_directories(gesperrt);
    fs::permissions(gesperrt, fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory(mappe);
    const struct {
        fs::path gewaehlt;
        std::string grund;
        bool alsBenutzer = false;
    } faelle[] = {
        {ordner / "fehlt" / "datei", "Der Ordner existiert nicht."},
        {gesperrt / "datei", "Es fehlt die Berechtigung, dort zu schreiben.", true},
        {ordner / "Mappe", "„Mappe" + endung + "“ ist ein Ordner."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gewaehlt.string());
        const std::size_t gemeldet = meldungen.size();
        JaNeinAntwort ja(true);
        if (fall.alsBenutzer)
            alsGewoehnlicherBenutzer({gesperrt}, [&] { befehl(fall.gewaehlt.string()); });
        else
            befehl(fall.gewaehlt.string());
        EXPECT_TRUE(ja.fragen.empty()) << ja.fragen.front();
        ASSERT_EQ(meldungen.size(), gemeldet + 1);
        EXPECT_NE(meldungen.back().find(fall.grund), std::string::npos) << meldungen.back();
    }
    EXPECT_TRUE(fs::is_empty(gesperrt));
    EXPECT_TRUE(fs::is_empty(mappe));
}

} // namespace testsupport
