#pragma once
// The progress window shown while the conservatory is rebuilt. It is not modal: the rebuild
// shows it, the window builder advances ProgressBar1 and repaints it, the rebuild closes it.
#include <QWidget>

class QLabel;
class QProgressBar;

class frmFortschritt : public QWidget {
    Q_OBJECT
public:
    explicit frmFortschritt(QWidget* parent = nullptr);

    QLabel* Label1;
    QProgressBar* ProgressBar1;

public slots:
    void Form_Load();

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_geladen = false;
};
