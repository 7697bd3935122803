// Qt's own texts speak German once the start-up has loaded Qt's translations: the context menu of
// a text box, the standard buttons and the file dialog.
#include "ui/main/ProgrammStart.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTranslator>

#include <memory>

namespace {

// Collects a menu's entry texts, skipping separators, cutting each at the tab that precedes the
// shortcut and dropping '&' mnemonic marks, so "&Kopieren\tCtrl+C" becomes "Kopieren".
QStringList texte(const QMenu& menue)
{
    QStringList out;
    for (const QAction* a : menue.actions())
        if (!a->isSeparator()) out << a->text().section('\t', 0, 0).remove('&');
    return out;
}

} // namespace

TEST(QtTexte, DialogsAndContextMenusSpeakGerman)
{
    // The returned translator belongs to the caller and is released at the end; null stops the
    // test here.
    QTranslator* deutsch = QtTexteAufDeutsch();
    ASSERT_NE(deutsch, nullptr) << "Qt's German translations (qtbase_de.qm) are not installed";

    QLineEdit feld;
    // createStandardContextMenu hands over a new menu that the caller must delete; the unique_ptr
    // does that.
    const std::unique_ptr<QMenu> menue(feld.createStandardContextMenu());
    const QStringList eintraege = texte(*menue);
    for (const char* erwartet : {"Rückgängig", "Wiederherstellen", "Ausschneiden", "Kopieren", "Einfügen", "Löschen"})
        EXPECT_TRUE(eintraege.contains(QString::fromUtf8(erwartet))) << erwartet << " in " << eintraege.join(", ").toStdString();

    QDialogButtonBox knoepfe(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text().remove('&'), QStringLiteral("Abbrechen"));
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Open)->text().remove('&'), QStringLiteral("Öffnen"));

    QFileDialog dialog;
    // Without the native dialog, Qt builds its own widget dialog, whose child label can be found
    // by object name.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto* suchenIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(suchenIn, nullptr);
    EXPECT_EQ(suchenIn->text().remove('&'), QStringLiteral("Suchen in:"));

    // Taken out and freed so the German texts do not outlast this test.
    QCoreApplication::removeTranslator(deutsch);
    delete deutsch;
}
