/*
 * Drops user input across the whole application. An Eingabesperre installs itself as an event
 * filter on the application object when it is built and removes itself when it is destroyed. While
 * it lives, every event that istBenutzereingabe names is swallowed unless durchlassen accepts it
 * for its receiver. ohneEingabeAntworten holds one such block for a single pass of the event loop.
 */
#include "platform/common/Eingabesperre.h"

#include <QCoreApplication>

#include <utility>

namespace platform {

bool istBenutzereingabe(QEvent::Type typ)
{
    switch (typ) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

Eingabesperre::Eingabesperre(std::function<bool(QObject*, QEvent*)> durchlassen) : durchlassen_(std::move(durchlassen))
{
    // Without an application object nothing is installed, so nothing is filtered.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

Eingabesperre::~Eingabesperre()
{
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool Eingabesperre::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Returning true drops the event. Events that are not input always pass, and an empty
    // durchlassen lets no input through.
    return istBenutzereingabe(ereignis->type()) && !(durchlassen_ && durchlassen_(objekt, ereignis));
}

void ohneEingabeAntworten()
{
    // The block must outlive processEvents, so that input queued meanwhile is discarded rather
    // than delivered later.
    const Eingabesperre sperre;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace platform
