#include "ui/common/Pruefbox.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabBar>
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

namespace {
// Marks a box whose text stands refused, for another box that would take the focus from it.
constexpr const char* Abgelehnt = "pruefboxAbgelehnt";
} // namespace

void Pruefbox::Zeigen(Pruefung p)
{
    pruefung = p;
    feld->setProperty(Abgelehnt, p == Pruefung::Ungueltig);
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

namespace {
// A refused box takes the focus back with its text selected: the keys typed next replace it.
void fokusZurueck(QWidget* box)
{
    box->setFocus(Qt::OtherFocusReason);
    if (auto* feld = qobject_cast<QLineEdit*>(box)) feld->selectAll();
}

// Whether the focus left the box for another control of its own window, that window active.
bool inDenEigenenFensterVerlassen(const QWidget* box)
{
    if (!box->isVisible() || box->hasFocus() || !box->isActiveWindow()) return false;
    if (QApplication::activePopupWidget()) return false;
    return !qobject_cast<const QMenuBar*>(QApplication::focusWidget());
}
} // namespace

bool Pruefbox::VorBefehl(const std::function<void()>& verlassen, const std::function<void()>& nennen)
{
    if (bearbeitet) verlassen();
    else if (pruefung == Pruefung::Ungueltig) nennen();
    if (pruefung != Pruefung::Ungueltig) return true;
    fokusZurueck(feld);
    return false;
}

bool Pruefbox::ZeigtAnderenReiter(const QTabBar* reiter, const QEvent* ereignis)
{
    const QEvent::Type art = ereignis->type();
    if (art == QEvent::Wheel) return true;
    if (art != QEvent::MouseButtonPress && art != QEvent::MouseButtonDblClick) return false;
    const auto* maus = static_cast<const QMouseEvent*>(ereignis);
    const int tab = reiter->tabAt(maus->position().toPoint());
    return maus->button() == Qt::LeftButton && tab >= 0 && tab != reiter->currentIndex();
}

void Pruefbox::NachVerlassen(const QEvent* ereignis, QWidget* box, std::function<bool()> verlassen)
{
    if (ereignis->type() != QEvent::FocusOut) return;
    QTimer::singleShot(0, box, [box, verlassen = std::move(verlassen)] {
        if (!inDenEigenenFensterVerlassen(box)) return;
        const QPointer<QWidget> bleibt(box); // the message's loop may close its window
        // Never from another refused box: the two would take the focus from each other forever.
        const QWidget* jetzt = QApplication::focusWidget();
        const bool andereAbgelehnt = jetzt && jetzt->property(Abgelehnt).toBool();
        if (verlassen() && bleibt && !andereAbgelehnt) fokusZurueck(box);
    });
}

void Pruefbox::NachVerlassen(const QEvent* ereignis, std::function<void()> verlassen)
{
    NachVerlassen(ereignis, feld, [this, verlassen = std::move(verlassen)] {
        verlassen();
        return pruefung == Pruefung::Ungueltig;
    });
}
