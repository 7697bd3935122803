#include "support/Fenstersystemeingabe.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>

namespace testsupport {

bool klickUeberDasFenstersystem(QWidget& w)
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* verbindung = x11 ? x11->connection() : nullptr;
    if (!verbindung) return false;
    QWidget* fenster = w.window();
    const QPoint imFenster = w.mapTo(fenster, w.rect().center());
    const QPoint global = w.mapToGlobal(w.rect().center());
    const xcb_screen_t* bildschirm = xcb_setup_roots_iterator(xcb_get_setup(verbindung)).data;
    for (const bool druck : {true, false}) {
        xcb_button_press_event_t e{};
        e.response_type = druck ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
        e.detail = 1; // the left button
        e.root = bildschirm->root;
        e.event = xcb_window_t(fenster->winId());
        e.root_x = std::int16_t(global.x());
        e.root_y = std::int16_t(global.y());
        e.event_x = std::int16_t(imFenster.x());
        e.event_y = std::int16_t(imFenster.y());
        e.state = druck ? 0 : XCB_BUTTON_MASK_1;
        e.same_screen = 1;
        // With no event mask the server sends it to the window's creator: this program.
        xcb_send_event(verbindung, 0, e.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    }
    xcb_flush(verbindung);
    return true;
}

} // namespace testsupport
