#include "ui/common/frmEditor.h"

#include "platform/common/ErrorText.h"
#include "platform/common/PathResolver.h"
#include "platform/rtf/RtfFile.h"
#include "ui/common/frmGemeinsam.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

using frmGemeinsam::px;

frmEditor::frmEditor(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Editor"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    resize(px(9600), px(7200));

    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setAcceptRichText(true);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command1->setMinimumWidth(px(1215));
    Command2 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setAutoDefault(false);
    Command2->setMinimumWidth(px(1215));

    // the text box fills the window; the buttons keep to the bottom right
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Command1);
    knoepfe->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(60), px(60), px(60), px(60));
    layout->addWidget(RichTextBox1, 1);
    layout->addLayout(knoepfe);

    connect(Command1, &QPushButton::clicked, this, &frmEditor::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmEditor::Command2_Click);
    frmGemeinsam::startfensterIcon(this);
    frmGemeinsam::uebersetzeFenster(this);
}

// Runs when the editor is first shown, after the caller has set Filename. A file that is
// missing gives an empty text that "OK" creates; one that exists but cannot be read is not
// offered for saving, so it is never overwritten by the empty box.
void frmEditor::Form_Load()
{
    const bool gelesen = platform::rtf::readFile(Filename, *RichTextBox1->document());
    RichTextBox1->document()->setModified(false);
    if (gelesen) return;
    const QString name = QString::fromStdString(Filename);
    if (QFileInfo::exists(QString::fromStdString(platform::resolvePath(Filename)))) {
        Command1->setEnabled(false);
        frmGemeinsam::meldung("Die Datei kann nicht gelesen werden:", name);
    } else {
        frmGemeinsam::meldung("Die Datei ist nicht vorhanden und wird beim Speichern neu angelegt:",
                              name);
    }
}

void frmEditor::showEvent(QShowEvent* e)
{
    if (!m_geladen) {
        m_geladen = true;
        Form_Load();
    }
    QDialog::showEvent(e);
}

// Saves and closes; when the file cannot be written it stays as it was and the editor stays
// open with the edited text.
void frmEditor::Command1_Click()
{
    // The file the editor read: a name of the program's, found whatever its case.
    if (const std::error_code grund = platform::rtf::writeFileWithReason(platform::resolvePath(Filename), *RichTextBox1->document())) {
        frmGemeinsam::meldung("Die Datei konnte nicht gespeichert werden:",
                              QString::fromStdString(Filename) + QLatin1Char('\n') +
                                  frmGemeinsam::uebersetzt(platform::errorText(grund, platform::FileOperation::Write).c_str()));
        return;
    }
    accept();
}

void frmEditor::Command2_Click()
{
    QDialog::reject();
}

void frmEditor::reject()
{
    if (RichTextBox1->document()->isModified()) {
        // A file that could not be read is never written over (OK is off): only keep or drop.
        switch (frmGemeinsam::aenderungenFrage(this, Command1->isEnabled())) {
        case QMessageBox::Save: Command1_Click(); return;
        case QMessageBox::Discard: break;
        default: return;
        }
    }
    QDialog::reject();
}
