#pragma once
// Edits a rich-text file: the offer's introduction and closing text, the calculation report.
// The caller sets Filename (and may set the caption) before showing the editor.
#include <QDialog>

#include <string>

class QPushButton;
class QTextEdit;

class frmEditor : public QDialog {
    Q_OBJECT
public:
    explicit frmEditor(QWidget* parent = nullptr);

    std::string Filename;

    QTextEdit* RichTextBox1;
    QPushButton* Command1;
    QPushButton* Command2;

public slots:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();

    // Escape and the close box: with unsaved edits the user is asked first (Speichern, Verwerfen,
    // Abbrechen); "Abbrechen" on the editor itself throws them away as it says.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_geladen = false;
};
