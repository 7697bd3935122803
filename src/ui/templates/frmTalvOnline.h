#pragma once
// "Segmenterzeugung für talv-online": the window of the online segment generator. The ticked
// models, pitches, front heights and depths are built one after another in the main view and
// saved into the target folder; the output box collects their "case" lines. Label and bar show
// the progress while the run goes on; closing the window ends the run after the model in hand.
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class frmTalvOnline : public QWidget {
    Q_OBJECT
public:
    // vorDemLauf: asked once a run's choice has passed its checks and before the first model
    // replaces the conservatory (the main window's question whether to save it first); false
    // ends the run with nothing built. None: nothing is asked.
    explicit frmTalvOnline(QWidget* parent = nullptr, std::function<bool()> vorDemLauf = {});

    QGroupBox* Frame1; // "Segmente:"
    std::vector<QCheckBox*> Check1; // left models
    std::vector<QCheckBox*> Check5; // right models
    QGroupBox* Frame2; // "Dachneigung:"
    std::vector<QCheckBox*> Check2;
    QGroupBox* Frame3; // "Fronthoehe:"
    std::vector<QCheckBox*> Check3;
    QGroupBox* Frame4; // "Tiefe:"
    std::vector<QCheckBox*> Check4;
    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QProgressBar* ProgressBar1;
    QPlainTextEdit* Text2;

    // The output of the last run as the lines are written: each ends in CR LF.
    const std::string& Ausgabe() const { return ausgabe_; }
    bool LaeuftGerade() const { return laeuft_; }

public slots:
    void Form_Load();
    void Command1_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    class Rueckmeldung;

    std::function<bool()> vorDemLauf_;
    std::string ausgabe_;
    bool laeuft_ = false;
    bool abgebrochen_ = false;

    void aufbauen();
};
