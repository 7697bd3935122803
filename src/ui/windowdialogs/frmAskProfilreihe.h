#pragma once
// The series question of "Kopieren in...": which profile series a window type is copied into.
// The caller fills Combo1 with the series names and presets its text; "OK" takes the chosen
// series into Profilreihe, and leaving the question any other way leaves Profilreihe empty. Both
// buttons hide the window.
#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

class frmAskProfilreihe : public QDialog {
    Q_OBJECT
public:
    explicit frmAskProfilreihe(QWidget* parent = nullptr);

    // The series chosen with "OK"; empty otherwise.
    QString Profilreihe;

    QLabel* Label1;
    QComboBox* Combo1;
    QPushButton* Command1; // "OK"
    QPushButton* Command2; // "Abbrechen"

    // The list with these series, showing vorgabe when it is one of them.
    void Fuellen(const std::vector<std::string>& reihen, const std::string& vorgabe);

    // What the main window calls: the question shown modally over besitzer; the chosen series,
    // or "" when the user leaves it without "OK".
    static std::string Fragen(QWidget* besitzer, const std::vector<std::string>& reihen, const std::string& vorgabe);

public slots:
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent* e) override;
};
