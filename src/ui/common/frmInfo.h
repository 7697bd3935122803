#pragma once
// The about box of the program: version, a picture with its shadow, and the web addresses of
// the maker and of the product, which open in the browser when clicked.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class frmInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmInfo(QWidget* parent = nullptr);

    QLabel* Label6;     // "Version:"
    QLabel* Label5;     // the program version
    QLabel* Picture3;   // the picture
    QFrame* Picture4;   // its shadow
    QFrame* Line1;
    QLabel* Label1;     // the maker's web address
    QLabel* Label2;     // the product's web address
    QPushButton* Command1;

public slots:
    void Form_Load();
    void Label1_Click();
    void Label2_Click();
    void Label1_MouseMove();
    void Label2_MouseMove();
    void Form_MouseMove();
    void Command1_Click();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};
