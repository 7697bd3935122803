#pragma once
// Display tests: the printer dialog a print command opens (Qt's own), filled in as a user does:
// the entry that prints into a PDF file ("In PDF-Datei drucken", the list's last), the file's name
// typed, and under "Optionen" the pages "von … bis …", the copies and "Umgekehrt".
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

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

} // namespace testsupport
