#pragma once
// Asks for a new name of at most 35 characters. The caller sets namen before showing the
// dialog; after "OK" namen holds the new name, after "Abbrechen" it is unchanged.
#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class frmRename : public QDialog {
    Q_OBJECT
public:
    explicit frmRename(QWidget* parent = nullptr);

    std::string namen;

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;

public slots:
    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Text1_GotFocus();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    bool m_geladen = false;
};
