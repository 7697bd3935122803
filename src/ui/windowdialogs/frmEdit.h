#pragma once
// The small borderless editor that opens over a cell of the accessory grid: a text field (with a
// description above it when one is given) or a drop-down list of the values a table permits,
// with "OK" and "Abbrechen". Each OK is checked by Zubehoerbearbeitung::EditorPruefen: a refused
// value is answered with its message and the editor stays open.
#include "offers/Zubehoerbearbeitung.h"

#include <QDialog>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmEdit(const Zubehoerbearbeitung::Editorauftrag& auftrag, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* Text1;
    QComboBox* Combo1;
    QPushButton* Command1; // "OK"
    QPushButton* Command2; // "Abbrechen"

    // The text OK produced.
    const std::string& Ergebnis() const { return ergebnis_; }

    // The editor shown modally over besitzer with its top-left corner at wo (screen pixels):
    // true after a valid OK with its result in ergebnis; false after "Abbrechen" or Escape.
    static bool Bearbeiten(QWidget* besitzer, const Zubehoerbearbeitung::Editorauftrag& auftrag, QPoint wo,
                           std::string& ergebnis);

public slots:
    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    Zubehoerbearbeitung::Editorwahl wahl_;
    std::string ergebnis_;
    void anordnen(bool mitBezeichnung);
};
