#pragma once
// The program's own message window: a label and an OK button. The window grows with the text:
// every character of a newly set message adds 7 twips to the form height, the label height and
// the top of the OK button.
#include <QDialog>

class QLabel;
class QPushButton;

class frmMessageBox : public QDialog {
    Q_OBJECT
public:
    explicit frmMessageBox(QWidget* parent = nullptr);

    QLabel* LblMessage;
    QPushButton* Command1;

    // Sets the text of LblMessage and grows the window by the growth rule.
    void setMessage(const QString& text);

public slots:
    void Form_Load();
    void Command1_Click();
    // Growth for a text set on LblMessage from outside (LblMessage->setText).
    void LblMessage_Change();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setzeGroessen();

    bool m_geladen = false;
    QString m_letzterText;
    int m_zuwachsTwips = 0;  // growth so far from the texts set
};
