#pragma once
// The progress window of long work (a rebuild, an open, a print's views, a save). It stands over
// the main window and, while it shows, takes the user's input as a modal window would: a click
// or a key given anywhere else is dropped, never run later, and Escape or its "Abbrechen" (shown
// where the work may be ended) call Abbrechen. It is no modal window of the system's: a close
// of the main window still reaches that window, which holds it until the work is done. The work
// sets ProgressBar1 directly (no event loop runs there) and calls Antworten between its steps.
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class frmFortschritt : public QWidget {
    Q_OBJECT
public:
    explicit frmFortschritt(QWidget* parent = nullptr);

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QPushButton* cmdAbbrechen; // shown only where the work may be ended

    // What "Abbrechen" and Escape do.
    std::function<void()> Abbrechen;
    void AbbrechenAnbieten(bool anbieten);

    // Between two steps of the work: the windows are painted and timers run; what the user gave
    // meanwhile goes to this window or is dropped.
    void Antworten();

public slots:
    void Form_Load();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    bool eigenes(QObject* objekt) const;
    // A modal dialog the work opened (a question it asks), else nullptr.
    QWidget* frage() const;
    void abbrechen();

    bool m_geladen = false;
    QPointer<QWidget> m_modalVorher; // the modal dialog open when the window showed
};
