#include "ui/common/frmFortschritt.h"

#include "ui/common/frmGemeinsam.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

using frmGemeinsam::px;

namespace {
const QColor Dunkelblau(0, 0, 192);
}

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

    frmGemeinsam::uebersetzeFenster(this);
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
