#include "support/Fenstersystemeingabe.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace testsupport {

namespace {

xcb_connection_t* xVerbindung()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The key that gives zeichen unshifted on the server's keyboard; 0 where none does.
xcb_keycode_t taste(xcb_connection_t* verbindung, char zeichen)
{
    const xcb_keysym_t gesucht = zeichen == '\r' ? 0xff0d : xcb_keysym_t(QChar::fromLatin1(zeichen).toLower().unicode()); // XK_Return, Latin-1
    const xcb_setup_t* setup = xcb_get_setup(verbindung);
    const int anzahl = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* belegung =
        xcb_get_keyboard_mapping_reply(verbindung, xcb_get_keyboard_mapping(verbindung, setup->min_keycode, std::uint8_t(anzahl)), nullptr);
    if (!belegung) return 0;
    const xcb_keysym_t* zeichenJeTaste = xcb_get_keyboard_mapping_keysyms(belegung);
    xcb_keycode_t gefunden = 0;
    for (int k = 0; k < anzahl && !gefunden; ++k)
        if (zeichenJeTaste[k * belegung->keysyms_per_keycode] == gesucht) gefunden = xcb_keycode_t(setup->min_keycode + k);
    std::free(belegung);
    return gefunden;
}

// Returns once the server has sent back what it was sent before: a round trip, whose answer
// comes after them.
void zurueckGesandt(xcb_connection_t* verbindung)
{
    std::free(xcb_get_input_focus_reply(verbindung, xcb_get_input_focus(verbindung), nullptr));
}

} // namespace

bool tippenUeberDasFenstersystem(QWidget& w, const QString& text)
{
    xcb_connection_t* verbindung = xVerbindung();
    if (!verbindung) return false;
    const xcb_screen_t* bildschirm = xcb_setup_roots_iterator(xcb_get_setup(verbindung)).data;
    const xcb_window_t fenster = xcb_window_t(w.window()->winId());
    for (const QChar c : text) {
        const xcb_keycode_t code = taste(verbindung, c.toLatin1());
        if (!code) return false;
        for (const bool druck : {true, false}) {
            xcb_key_press_event_t e{};
            e.response_type = druck ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
            e.detail = code;
            e.root = bildschirm->root;
            e.event = fenster;
            e.same_screen = 1;
            xcb_send_event(verbindung, 0, fenster, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        }
    }
    zurueckGesandt(verbindung);
    return true;
}

bool klickUeberDasFenstersystem(QWidget& w)
{
    xcb_connection_t* verbindung = xVerbindung();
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
    zurueckGesandt(verbindung);
    return true;
}

} // namespace testsupport
