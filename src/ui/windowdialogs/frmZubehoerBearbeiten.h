#pragma once
// The accessory properties editor "Talvenor - Zubehöreigenschaften": the description (Text1) and
// the four price components (Text2 to Text5) of one catalogue accessory, with "OK" and
// "Abbrechen". The accessory dialog opens it for the accessory chosen in its list and shows its
// first category again after a write.
#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

class frmZubehoerBearbeiten : public QDialog {
    Q_OBJECT
public:
    explicit frmZubehoerBearbeiten(QWidget* parent = nullptr, std::int32_t id = 0);

    QLineEdit* Text1; // description
    QLineEdit* Text2; // fixed price (€)
    QLineEdit* Text3; // percentage surcharge on the window's price (%)
    QLineEdit* Text4; // price per running metre of M1 (€)
    QLineEdit* Text5; // price per square metre of M1*M2 (€)
    QPushButton* Command1; // "OK"
    QPushButton* Command2; // "Abbrechen"

    // What the accessory dialog calls: the editor over besitzer with the record of the accessory
    // id. True when "OK" wrote it; false after "Abbrechen", the close box or when the record
    // cannot be read (after a message).
    static bool Bearbeiten(QWidget* besitzer, std::int32_t id);

public slots:
    void Command1_Click();
    void Command2_Click();

private:
    std::int32_t id_;
};
