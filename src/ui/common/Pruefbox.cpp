#include "ui/common/Pruefbox.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QSignalBlocker>
#include <QTimer>
#include <QWidget>

void Pruefbox::Fuellen(const QString& text)
{
    {
        const QSignalBlocker sperre(feld);
        feld->setText(text);
    }
    bearbeitet = false;
    gefuellt = text;
    Zeigen(Pruefung::Keine);
}

bool Pruefbox::Zuruecknehmen(const QString& wert)
{
    bearbeitet = false;
    if (feld->text() == wert) return false;
    const QSignalBlocker sperre(feld);
    feld->setText(wert);
    return true;
}

void Pruefbox::Pruefen(bool gueltig)
{
    if (!gueltig) feld->setFocus(Qt::OtherFocusReason);
    Zeigen(gueltig ? Pruefung::Gueltig : Pruefung::Ungueltig);
}

void Pruefbox::Zeigen(Pruefung p)
{
    pruefung = p;
    // A valid text reads as any text of its window does, in a dark palette too and after the
    // palette changes: the box takes its window's palette again. Only a refused text stands out.
    if (p != Pruefung::Ungueltig) {
        feld->setPalette(QPalette());
        return;
    }
    QPalette farben = feld->palette();
    farben.setColor(QPalette::Text, Farbe(p, feld->parentWidget()));
    feld->setPalette(farben);
}

QColor Pruefbox::Farbe(Pruefung p, const QWidget* umgebung)
{
    const QColor normal = umgebung ? umgebung->palette().color(QPalette::Text) : QPalette().color(QPalette::Text);
    return p == Pruefung::Ungueltig ? QColor(255, 0, 0) : normal;
}

Pruefbox::Abschluss Pruefbox::Abschliessen()
{
    if (!bearbeitet || pruefung == Pruefung::Keine) return Abschluss::Nichts;
    bearbeitet = false;
    return pruefung == Pruefung::Ungueltig ? Abschluss::Melden : Abschluss::Anwenden;
}

bool Pruefbox::VorBefehl(const std::function<void()>& verlassen, const std::function<void()>& nennen)
{
    if (bearbeitet) verlassen();
    else if (pruefung == Pruefung::Ungueltig) nennen();
    if (pruefung != Pruefung::Ungueltig) return true;
    feld->setFocus(Qt::OtherFocusReason);
    return false;
}

namespace {
// Whether the focus left the box for another control of its own window, that window active.
bool inDenEigenenFensterVerlassen(const QWidget* box)
{
    if (!box->isVisible() || box->hasFocus() || !box->isActiveWindow()) return false;
    if (QApplication::activePopupWidget()) return false;
    return !qobject_cast<const QMenuBar*>(QApplication::focusWidget());
}
} // namespace

void Pruefbox::NachVerlassen(const QEvent* ereignis, QWidget* box, std::function<void()> verlassen)
{
    if (ereignis->type() != QEvent::FocusOut) return;
    QTimer::singleShot(0, box, [box, verlassen = std::move(verlassen)] {
        if (inDenEigenenFensterVerlassen(box)) verlassen();
    });
}
