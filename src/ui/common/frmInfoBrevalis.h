#pragma once
// The about box of the edition made for Brevalis: version, the partner's emblem and the maker's
// web address. Its texts are shown as they are, untranslated.
#include <QDialog>

class QLabel;
class QPushButton;

class frmInfoBrevalis : public QDialog {
    Q_OBJECT
public:
    explicit frmInfoBrevalis(QWidget* parent = nullptr);

    QLabel* Label6;   // "Version:"
    QLabel* Label5;   // the program version
    QLabel* Label3;   // "Entwickelt 2004 für"
    QLabel* Image1;   // the partner's emblem
    QLabel* Label2;   // "von"
    QLabel* Label1;   // the maker's web address
    QPushButton* Command1;

public slots:
    void Form_Load();
    void Label1_Click();
    void Label1_MouseMove();
    void Form_MouseMove();
    void Command1_Click();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};
