#pragma once
// Display tests: the printer dialog a print command opens (Qt's own), filled in as a user does:
// the entry that prints into a PDF file ("In PDF-Datei drucken", the list's last), the file's name
// typed, and under "Optionen" the pages "von … bis …", the copies and "Umgekehrt".
#include "support/Dialogstart.h"
#include "support/ModalerDialog.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

namespace testsupport {

struct Druckwahl {
    QString datei;
    int von = 0, bis = 0; // 0: every page
    int exemplare = 1;
    bool umgekehrt = false;
};

// Typed into the field as a user types it: what is there selected, then the new text.
inline void eintippen(QWidget* feld, const QString& text)
{
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(feld, text);
}

// Fills the dialog in and clicks its print button (which may ask before it goes on).
inline void druckdialogAusfuellen(QPrintDialog& dialog, const Druckwahl& wahl)
{
    auto* drucker = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* knoepfe = dialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(drucker && knoepfe);
    drucker->setCurrentIndex(drucker->count() - 1);
    eintippen(dialog.findChild<QLineEdit*>(QStringLiteral("filename")), wahl.datei);
    for (QAbstractButton* k : knoepfe->buttons())
        if (knoepfe->buttonRole(k) == QDialogButtonBox::ResetRole) k->click(); // "Optionen >>"
    if (wahl.von > 0) {
        dialog.findChild<QRadioButton*>(QStringLiteral("printRange"))->click();
        eintippen(dialog.findChild<QSpinBox*>(QStringLiteral("from")), QString::number(wahl.von));
        eintippen(dialog.findChild<QSpinBox*>(QStringLiteral("to")), QString::number(wahl.bis));
    }
    eintippen(dialog.findChild<QSpinBox*>(QStringLiteral("copies")), QString::number(wahl.exemplare));
    auto* umgekehrt = dialog.findChild<QCheckBox*>(QStringLiteral("reverse"));
    if (umgekehrt->isChecked() != wahl.umgekehrt) umgekehrt->click();
    knoepfe->button(QDialogButtonBox::Ok)->click();
}

// Chooses the file to print into with the "…" beside "Ausgabedatei": in the file dialog it opens,
// name typed and taken with Enter or with the dialog's accept button ("Speichern").
inline void ausgabedateiUeberKnopf(QPrintDialog& dialog, const QString& name, bool mitEnter)
{
    imModalenDialog<QFileDialog>([name, mitEnter](QFileDialog& datei) {
        auto* feld = datei.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* knoepfe = datei.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(feld && knoepfe);
        // Keys go to the window that has the focus, as a user's do.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&datei, Wartefrist));
        eintippen(feld, name);
        if (mitEnter)
            QTest::keyClick(feld, Qt::Key_Return);
        else
            for (QAbstractButton* k : knoepfe->buttons())
                if (knoepfe->buttonRole(k) == QDialogButtonBox::AcceptRole) k->click();
        if (datei.isVisible()) datei.reject(); // the name was not taken
    });
    dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))->click();
}

// In the printer dialog that opens next: the entry that prints into a PDF file, the file's name
// first typed as bisher and then chosen with the "…" (ausgabedateiUeberKnopf), then its print
// button. gezeigt is the name the printer dialog showed then.
inline void inPdfUeberKnopfDrucken(const QString& bisher, const QString& name, bool mitEnter, QString& gezeigt)
{
    imModalenDialog<QPrintDialog>([bisher, name, mitEnter, &gezeigt](QPrintDialog& dialog) {
        auto* drucker = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(drucker && feld);
        drucker->setCurrentIndex(drucker->count() - 1);
        eintippen(feld, bisher);
        ausgabedateiUeberKnopf(dialog, name, mitEnter);
        gezeigt = feld->text();
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
}

// In the printer dialog that opens next, with the entry that prints into a PDF file: the folder of
// the output file it proposes and the folder the "…" beside it opens in, then the "…" takes datei
// (a path, typed whole and ended with Enter) and the dialog prints into it, or, given none, both
// dialogs are cancelled. The two folders arrive in gesehen.
inline void druckdialogOrdner(std::pair<std::string, std::string>& gesehen, const std::filesystem::path& datei)
{
    imModalenDialog<QPrintDialog>([&gesehen, datei](QPrintDialog& dialog) {
        auto* drucker = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* feld = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(drucker && feld);
        drucker->setCurrentIndex(drucker->count() - 1);
        gesehen.first = QFileInfo(feld->text()).absolutePath().toStdString();
        QString gezeigt;
        dateidialogOrdner(gezeigt, datei);
        dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"))->click();
        gesehen.second = gezeigt.toStdString();
        if (datei.empty()) return dialog.reject();
        dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly)->button(QDialogButtonBox::Ok)->click();
    });
}

} // namespace testsupport
