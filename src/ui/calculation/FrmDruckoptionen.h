#pragma once
// Asks which printer to print on, how many copies and which pages. It prints nothing and changes
// no setting: it lists the printers it is given and leaves the user's answers in its public
// members, which stay readable after the dialog has closed. IndexMyPrinter is -1 unless the
// dialog was confirmed with a printer chosen.
#include <QDialog>
#include <QStringList>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The printers to choose from, in the system's order, and the system's default printer.
struct Druckerliste {
    QStringList namen;
    QString standard;
    static Druckerliste vomSystem();
};

class FrmDruckoptionen : public QDialog {
    Q_OBJECT
public:
    static constexpr std::int32_t MaxAnzahl = 999;

    explicit FrmDruckoptionen(const Druckerliste& drucker, QWidget* parent = nullptr);

    std::int32_t IndexMyPrinter = -1;
    bool Cancelled = true;
    std::int32_t IndexStdPrinter = 0;
    bool bAlles = true;
    std::int32_t Von = 0, Bis = 0, Anzahl = 0;

    QGroupBox *Frame1, *Frame2, *Frame3;
    QComboBox* cboDrucker;
    QRadioButton *optAlles, *optSeitenVonBis;
    QLabel *Label1, *Label2;
    QLineEdit *txtSeitenVon, *txtSeitenBis, *txtAnzahl;
    QPushButton *CmdOK, *CmdAbbrechen;

public slots:
    void optAlles_Click();
    void optSeitenVonBis_Click();
    void CmdOK_Click();
    void CmdAbbrechen_Click();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
};
