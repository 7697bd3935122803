/*
 * Gives the test program's own widgets input by way of the X server. Button, key and close events
 * are sent with xcb_send_event to the widget's top-level window and come back through Qt's queue
 * of native events. Each function takes the xcb connection from Qt's X11 interface and returns
 * false when there is none. Abbildungsaufschub installs a native event filter that holds back
 * Expose and MapNotify for windows not known when it was made. freigeben() sends the held events
 * once, after which the filter lets everything pass.
 */
#include "support/Fenstersystemeingabe.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace testsupport {

namespace {

// Null without an application or off X11; every caller returns false on it.
xcb_connection_t* verbindungZumServer()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The key that gives keysym without a modifier; 0 when none does.
xcb_keycode_t tasteFuer(xcb_connection_t* verbindung, unsigned keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(verbindung);
    // Key codes run from min to max inclusive, so min 8 and max 255 give 248 codes.
    const int anzahl = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* belegung =
        xcb_get_keyboard_mapping_reply(verbindung, xcb_get_keyboard_mapping(verbindung, setup->min_keycode, anzahl), nullptr);
    if (!belegung) return 0;
    const xcb_keysym_t* symbole = xcb_get_keyboard_mapping_keysyms(belegung);
    xcb_keycode_t taste = 0;
    // Only the first column of each code's row is compared, at index i * keysyms_per_keycode, so a
    // symbol that needs Shift is not found; the lowest matching code wins.
    for (int i = 0; i < anzahl && !taste; ++i)
        if (symbole[i * belegung->keysyms_per_keycode] == keysym) taste = xcb_keycode_t(setup->min_keycode + i);
    // xcb allocates the reply with malloc, so it is released with free.
    std::free(belegung);
    return taste;
}

xcb_atom_t atom(xcb_connection_t* verbindung, const char* name)
{
    xcb_intern_atom_reply_t* antwort =
        xcb_intern_atom_reply(verbindung, xcb_intern_atom(verbindung, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    // With only_if_exists 0 the server creates a missing atom; a failed request gives
    // XCB_ATOM_NONE.
    const xcb_atom_t a = antwort ? antwort->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(antwort);
    return a;
}

} // namespace

bool klickUeberDasFenstersystem(QWidget& w)
{
    xcb_connection_t* verbindung = verbindungZumServer();
    if (!verbindung) return false;
    QWidget* fenster = w.window();
    // The event takes the centre twice: relative to the top-level window it is sent to, and in
    // root coordinates.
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
        // The release reports button 1 as held, as the state before the release; the press reports
        // no button.
        e.state = druck ? 0 : XCB_BUTTON_MASK_1;
        e.same_screen = 1;
        // With no event mask the server sends it to the window's creator: this program.
        xcb_send_event(verbindung, 0, e.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    }
    // Without the flush the events could stay in xcb's buffer while the test goes on processing
    // Qt's events.
    xcb_flush(verbindung);
    return true;
}

} // namespace testsupport

namespace testsupport {

bool tasteUeberDasFenstersystem(QWidget& w, unsigned keysym)
{
    xcb_connection_t* verbindung = verbindungZumServer();
    if (!verbindung) return false;
    const xcb_keycode_t taste = tasteFuer(verbindung, keysym);
    // 0 from tasteFuer means no key gives the symbol unmodified.
    if (!taste) return false;
    const xcb_screen_t* bildschirm = xcb_setup_roots_iterator(xcb_get_setup(verbindung)).data;
    for (const bool druck : {true, false}) {
        xcb_key_press_event_t e{};
        e.response_type = druck ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        e.detail = taste;
        e.root = bildschirm->root;
        // Sent to the top-level window; coordinates stay zero.
        e.event = xcb_window_t(w.window()->winId());
        e.same_screen = 1;
        xcb_send_event(verbindung, 0, e.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    }
    xcb_flush(verbindung);
    return true;
}

bool schliessenUeberDasFenstersystem(QWidget& w)
{
    xcb_connection_t* verbindung = verbindungZumServer();
    if (!verbindung) return false;
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = xcb_window_t(w.window()->winId());
    // A WM_PROTOCOLS message whose first datum is WM_DELETE_WINDOW, in the form a window manager
    // sends for its close.
    e.type = atom(verbindung, "WM_PROTOCOLS");
    e.data.data32[0] = atom(verbindung, "WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(verbindung, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(verbindung);
    return true;
}

} // namespace testsupport

namespace testsupport {

struct Abbildungsaufschub::Filter : QAbstractNativeEventFilter {
    // gehalten keeps copies in arrival order, and freigeben() sends them in that order.
    std::set<xcb_window_t> bekannt; // the windows there before: their news passes
    std::vector<xcb_generic_event_t> gehalten;
    bool freigegeben = false;

    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override
    {
        // Returning true keeps the event from Qt; once released, or for events not from xcb,
        // everything passes.
        if (freigegeben || art != "xcb_generic_event_t") return false;
        auto* e = static_cast<xcb_generic_event_t*>(nachricht);
        xcb_window_t fenster = XCB_WINDOW_NONE;
        // The mask removes the bit the server sets on events sent with SendEvent.
        switch (e->response_type & 0x7f) {
        case XCB_EXPOSE: fenster = reinterpret_cast<xcb_expose_event_t*>(e)->window; break;
        case XCB_MAP_NOTIFY: fenster = reinterpret_cast<xcb_map_notify_event_t*>(e)->window; break;
        default: return false;
        }
        // Windows recorded at construction pass; any window created later has its news held.
        if (bekannt.count(fenster)) return false;
        gehalten.push_back(*e); // X events are 32 bytes, all of them in the generic event
        return true;
    }
};

Abbildungsaufschub::Abbildungsaufschub() : f_(std::make_unique<Filter>())
{
    // Off X11 no filter is installed, so haelt() stays false.
    if (!verbindungZumServer()) return;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle()) f_->bekannt.insert(xcb_window_t(w->winId()));
    qGuiApp->installNativeEventFilter(f_.get());
}

Abbildungsaufschub::~Abbildungsaufschub()
{
    // Held events are sent before the filter goes, so no window is left waiting for its map.
    freigeben();
    if (qGuiApp) qGuiApp->removeNativeEventFilter(f_.get());
}

bool Abbildungsaufschub::haelt() const { return !f_->gehalten.empty(); }

void Abbildungsaufschub::freigeben()
{
    if (f_->freigegeben) return;
    // Set before sending, so a second call returns at once.
    f_->freigegeben = true;
    xcb_connection_t* verbindung = verbindungZumServer();
    if (!verbindung) return;
    // Sent to the window with no event mask, each reaches the window's creator: this program.
    for (xcb_generic_event_t e : f_->gehalten) {
        // Only Expose and MapNotify are ever held, so what is not Expose is MapNotify.
        const xcb_window_t fenster = (e.response_type & 0x7f) == XCB_EXPOSE ? reinterpret_cast<xcb_expose_event_t*>(&e)->window
                                                                           : reinterpret_cast<xcb_map_notify_event_t*>(&e)->window;
        xcb_send_event(verbindung, 0, fenster, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    }
    xcb_flush(verbindung);
}

} // namespace testsupport
