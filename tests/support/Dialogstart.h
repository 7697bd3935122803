#pragma once
// Display tests of where a file dialog opens: a user's folders (home, documents) in a folder of the
// test's own, the working folder elsewhere (the program's, where it is started as installed).
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace testsupport {

// A user whose home is heim, with a documents folder "Dokumente" as a German desktop names it
// (XDG_CONFIG_HOME, and so the registry, in konfig), while the working folder is arbeit. The
// environment comes back with the next test; the working folder when this goes.
class Benutzerordner {
public:
    Benutzerordner(const std::filesystem::path& heim, const std::filesystem::path& konfig, const std::filesystem::path& arbeit)
        : dokumente(heim / "Dokumente")
    {
        std::filesystem::create_directories(dokumente);
        std::filesystem::create_directories(arbeit);
        writeFile(konfig / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
        ::setenv("HOME", heim.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", konfig.c_str(), 1);
        std::filesystem::current_path(arbeit);
    }
    ~Benutzerordner() { std::filesystem::current_path(vorher_); }
    Benutzerordner(const Benutzerordner&) = delete;
    Benutzerordner& operator=(const Benutzerordner&) = delete;

    const std::filesystem::path dokumente;

private:
    std::filesystem::path vorher_ = std::filesystem::current_path();
};

// The next file dialog to open: the folder it shows is put in gezeigt; then it takes datei (a
// path, typed whole and ended with Enter) or, given none, is cancelled.
inline void dateidialogOrdner(QString& gezeigt, const std::filesystem::path& datei = {})
{
    imModalenDialog<QFileDialog>([&gezeigt, datei](QFileDialog& dialog) {
        gezeigt = dialog.directory().absolutePath();
        auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (datei.empty() || !feld) return dialog.reject();
        feld->setText(QString::fromStdString(datei.string()));
        QTest::keyClick(feld, Qt::Key_Return);
        if (dialog.isVisible()) QTest::keyClick(feld, Qt::Key_Return); // the first one closed the name's list
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the dialog did not take " << datei;
            dialog.reject();
        }
    });
}

} // namespace testsupport
