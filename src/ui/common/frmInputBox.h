#pragma once
// Asks the user for one line of text. OK stores the text in TALVDeklarationen::EingabeErgebnis;
// "Zurück" and the close box store the empty text, so callers can tell a cancel from an answer.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class frmInputBox : public QDialog {
    Q_OBJECT
public:
    explicit frmInputBox(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QTimer* Timer1;

public slots:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Timer1_Timer();

protected:
    void showEvent(QShowEvent* e) override;
    // "Zurück", Escape and the close box all end here: the empty text is the answer.
    void reject() override;

private:
    bool m_geladen = false;
};
