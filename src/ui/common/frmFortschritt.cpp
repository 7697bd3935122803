#include "ui/common/frmFortschritt.h"

#include "platform/common/Eingabesperre.h"
#include "ui/common/frmGemeinsam.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using frmGemeinsam::px;

namespace {
const QColor Dunkelblau(0, 0, 192);
} // namespace

frmFortschritt::frmFortschritt(QWidget* parent) : QWidget(parent)
{
    // a window of its own without frame and without an entry in the task bar
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedSize(px(4710), px(2175));

    Label1 = frmGemeinsam::beschriftung(this, "Label1", QStringLiteral("Wintergarten wird aktualisiert:"),
                                        240, 480, 4230, 420);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(frmGemeinsam::msSansSerif(12, true));
    QPalette p = Label1->palette();
    p.setColor(QPalette::WindowText, Dunkelblau);
    Label1->setPalette(p);

    ProgressBar1 = frmGemeinsam::steuerelement<QProgressBar>(this, "ProgressBar1", 480, 1140, 3750, 375);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    cmdAbbrechen = frmGemeinsam::knopf(this, "cmdAbbrechen", QStringLiteral("Abbrechen"), 1740, 1605, 1230, 375);
    cmdAbbrechen->setFocusPolicy(Qt::NoFocus);
    cmdAbbrechen->hide();
    connect(cmdAbbrechen, &QPushButton::clicked, this, [this] { abbrechen(); });

    frmGemeinsam::uebersetzeFenster(this);
}

void frmFortschritt::AbbrechenAnbieten(bool anbieten)
{
    cmdAbbrechen->setVisible(anbieten);
    cmdAbbrechen->setEnabled(anbieten);
}

void frmFortschritt::abbrechen()
{
    if (!cmdAbbrechen->isVisible() || !cmdAbbrechen->isEnabled()) return;
    // Asked once: the work ends at its next step.
    cmdAbbrechen->setEnabled(false);
    if (Abbrechen) Abbrechen();
}

void frmFortschritt::Antworten() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

namespace {
bool gehoertZu(const QWidget* fenster, QObject* objekt)
{
    if (!fenster) return false;
    if (auto* w = qobject_cast<QWidget*>(objekt)) return w == fenster || fenster->isAncestorOf(w);
    if (auto* f = qobject_cast<QWindow*>(objekt)) return f == fenster->windowHandle();
    return false;
}
} // namespace

// Not a dialog that was open when the work began: that is where the work came from.
QWidget* frmFortschritt::frage() const
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal != m_modalVorher ? modal : nullptr;
}

// Its own controls, and a question the work itself asks (a modal dialog opened while it runs,
// and its popups).
bool frmFortschritt::eigenes(QObject* objekt) const
{
    QWidget* f = frage();
    return gehoertZu(this, objekt) || (f && (gehoertZu(f, objekt) || gehoertZu(QApplication::activePopupWidget(), objekt)));
}

// While the window shows, input is this window's: Escape is its Abbrechen, a click on its button
// counts, the rest is dropped (but in a question the work asks).
bool frmFortschritt::eventFilter(QObject* objekt, QEvent* e)
{
    if (!platform::istBenutzereingabe(e->type())) return false;
    const bool fragt = frage() != nullptr;
    if (!fragt && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        abbrechen();
        return true;
    }
    if (!fragt && (e->type() == QEvent::Shortcut || e->type() == QEvent::ShortcutOverride)) return true;
    return !eigenes(objekt);
}

void frmFortschritt::hideEvent(QHideEvent* e)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(e);
}

// Runs when the window is first shown: it appears in the middle of the screen.
void frmFortschritt::Form_Load()
{
    const QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!bildschirm) return;
    QRect r = frameGeometry();
    r.moveCenter(bildschirm->availableGeometry().center());
    move(r.topLeft());
}

void frmFortschritt::showEvent(QShowEvent* e)
{
    if (!m_geladen) {
        m_geladen = true;
        Form_Load();
    }
    m_modalVorher = QApplication::activeModalWidget();
    qApp->installEventFilter(this);
    QWidget::showEvent(e);
}

// The frame: four dark blue lines, 3 pixels wide.
void frmFortschritt::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    QPainter maler(this);
    maler.setPen(QPen(Dunkelblau, 3));
    maler.drawRect(QRect(QPoint(px(120), px(120)), QPoint(px(4560), px(2040))));
}
