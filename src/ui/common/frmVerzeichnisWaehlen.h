#pragma once
// Lets the user choose an existing folder. The caller may set Verzeichnis as the folder to start
// in; afterwards it holds the chosen folder, or the empty text when the choice was cancelled.
// Drive1 offers the starting points of the file system (its root and the home folder).
#include <QDialog>

#include <string>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QTreeView;

class frmVerzeichnisWaehlen : public QDialog {
    Q_OBJECT
public:
    explicit frmVerzeichnisWaehlen(QWidget* parent = nullptr);

    std::string Verzeichnis;

    QComboBox* Drive1;
    QTreeView* Dir1;
    QFileSystemModel* Dir1Modell;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;

    // The folder the folder list stands on, and setting it (as the list's Path).
    QString Dir1Pfad() const;
    void setzeDir1Pfad(const QString& pfad);

public slots:
    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent* e) override;
    // Every way of closing ends here; without "OK" the choice is empty.
    void done(int r) override;

private:
    bool m_geladen = false;
    bool m_bestaetigt = false;
    QString m_dir1Pfad;
};
