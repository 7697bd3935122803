/*
 * A small X window manager for the display tests, run on a thread of its own over a connection of
 * its own. Only on Qt's xcb platform, and only where no other manager holds the root's redirect,
 * does the constructor start the thread; otherwise laeuft() is false and nothing is framed. The
 * thread frames each window asked to be mapped in a black frame with a title strip and border,
 * moves that frame on configure requests, and drops it on unmap or destroy. All of this state
 * lives in Zustand, which stops the thread before it closes the connection.
 */
#include "support/Fenstermanager.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <thread>

namespace testsupport {

namespace {

// Static gravity means the place a window asks for is its own inside the frame; any other gravity
// is handled like north-west, where that place is the frame's.
constexpr std::uint32_t Nordwest = XCB_GRAVITY_NORTH_WEST, Statisch = XCB_GRAVITY_STATIC;

// The window's gravity from its size hints (WM_NORMAL_HINTS: flags, then 17 numbers, the last the
// gravity, set where flag bit 9 is); north-west where it names none.
std::uint32_t schwerkraft(xcb_connection_t* c, xcb_window_t w)
{
    std::uint32_t g = Nordwest;
    // Asks for 18 32-bit words from offset 0: the flags word and the 17 numbers after it.
    const auto cookie = xcb_get_property(c, 0, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18);
    if (xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookie, nullptr)) {
        const auto* werte = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        // A property shorter than that, or one without flag bit 9, keeps north-west.
        if (xcb_get_property_value_length(r) >= 18 * 4 && (werte[0] & (1u << 9))) g = werte[17];
        std::free(r);
    }
    return g;
}

// The frame that holds a window, and the window's gravity as it was read when it was framed.
struct Fenster {
    xcb_window_t rahmen = 0;
    std::uint32_t schwerkraft = Nordwest;
};

} // namespace

// Shared between the owner and the thread, which holds a raw pointer to it.
struct Fenstermanager::Zustand {
    xcb_connection_t* c = nullptr;
    xcb_screen_t* schirm = nullptr;
    // Ends of a pipe: a byte written to it wakes the poll in laufen, and the thread returns.
    int weckerLesen = -1, weckerSchreiben = -1;
    std::thread faden;
    std::map<xcb_window_t, Fenster> gerahmt; // by the framed window

    ~Zustand()
    {
        // The thread still uses c, so it is stopped and joined before the disconnect.
        if (faden.joinable()) {
            const char ende = 1;
            (void)!write(weckerSchreiben, &ende, 1);
            faden.join();
        }
        // The framed windows are in the save-set: the server puts them back on the screen.
        if (c) xcb_disconnect(c);
        for (const int fd : {weckerLesen, weckerSchreiben})
            if (fd >= 0) close(fd);
    }

    // The window is told where it stands on the screen, as a manager that moved it must.
    void mitteilen(xcb_window_t w, int x, int y, int breite, int hoehe)
    {
        // A synthetic ConfigureNotify with root coordinates: after reparenting, the window's own
        // geometry is relative to its frame.
        xcb_configure_notify_event_t e{};
        e.response_type = XCB_CONFIGURE_NOTIFY;
        e.event = e.window = w;
        e.x = std::int16_t(x), e.y = std::int16_t(y);
        e.width = std::uint16_t(breite), e.height = std::uint16_t(hoehe);
        xcb_send_event(c, 0, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&e));
    }

    // The frame's place for a window asked for at (x, y).
    static void rahmenOrt(std::uint32_t g, int& x, int& y)
    {
        // Example: a static window asking for (300, 120) gets its frame at (300 - Rand, 120 -
        // Titel), so its inside stands at (300, 120); a north-west window's frame goes to (300,
        // 120) itself.
        if (g == Statisch) x -= Rand, y -= Titel;
    }

    void abbilden(const xcb_map_request_event_t& e)
    {
        const xcb_window_t w = e.window;
        // A window already framed is only mapped, with no second frame.
        if (gerahmt.count(w)) {
            xcb_map_window(c, w);
            return;
        }
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
        // The window was gone before its geometry could be read; the request is dropped.
        if (!g) return;
        Fenster f{xcb_generate_id(c), schwerkraft(c, w)};
        int x = g->x, y = g->y;
        const int breite = g->width, hoehe = g->height;
        std::free(g);
        rahmenOrt(f.schwerkraft, x, y);
        const std::uint32_t werte[] = {schirm->black_pixel,
                                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
        xcb_create_window(c, XCB_COPY_FROM_PARENT, f.rahmen, schirm->root, std::int16_t(x), std::int16_t(y),
                          std::uint16_t(breite + 2 * Rand), std::uint16_t(hoehe + Titel + Rand), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, schirm->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, werte);
        // Through the save-set, the server puts the window back on the root should this connection
        // close.
        xcb_change_save_set(c, XCB_SET_MODE_INSERT, w);
        xcb_reparent_window(c, w, f.rahmen, Rand, Titel);
        xcb_map_window(c, f.rahmen);
        xcb_map_window(c, w);
        // The framed window takes the focus, so that keys sent by the tests reach it.
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        mitteilen(w, x + Rand, y + Titel, breite, hoehe);
        gerahmt[w] = f;
    }

    void einrichten(const xcb_configure_request_event_t& e)
    {
        const auto f = gerahmt.find(e.window);
        if (f == gerahmt.end()) {
            // Not framed (yet): as asked.
            std::uint32_t werte[7];
            int n = 0;
            const std::uint16_t m = e.value_mask;
            if (m & XCB_CONFIG_WINDOW_X) werte[n++] = std::uint32_t(e.x);
            if (m & XCB_CONFIG_WINDOW_Y) werte[n++] = std::uint32_t(e.y);
            if (m & XCB_CONFIG_WINDOW_WIDTH) werte[n++] = e.width;
            if (m & XCB_CONFIG_WINDOW_HEIGHT) werte[n++] = e.height;
            if (m & XCB_CONFIG_WINDOW_BORDER_WIDTH) werte[n++] = e.border_width;
            if (m & XCB_CONFIG_WINDOW_SIBLING) werte[n++] = e.sibling;
            if (m & XCB_CONFIG_WINDOW_STACK_MODE) werte[n++] = e.stack_mode;
            xcb_configure_window(c, e.window, m, werte);
            return;
        }
        xcb_get_geometry_reply_t* r = xcb_get_geometry_reply(c, xcb_get_geometry(c, f->second.rahmen), nullptr);
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, e.window), nullptr);
        if (r && g) {
            int x = r->x, y = r->y, breite = g->width, hoehe = g->height;
            // Example, north-west: asked for x = 300 alone, the frame goes to (300, its old y).
            // Static: wy becomes y + Titel, and rahmenOrt takes Titel off again, so the frame's y
            // stays while its x becomes 300 - Rand.
            if (e.value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y)) {
                int wx = (e.value_mask & XCB_CONFIG_WINDOW_X) ? e.x : x + Rand;
                int wy = (e.value_mask & XCB_CONFIG_WINDOW_Y) ? e.y : y + Titel;
                if (f->second.schwerkraft != Statisch) {
                    // A window of north-west gravity names its frame's place.
                    if (!(e.value_mask & XCB_CONFIG_WINDOW_X)) wx = x;
                    if (!(e.value_mask & XCB_CONFIG_WINDOW_Y)) wy = y;
                }
                rahmenOrt(f->second.schwerkraft, wx, wy);
                x = wx, y = wy;
            }
            // Border width and stacking requests are not applied to framed windows.
            if (e.value_mask & XCB_CONFIG_WINDOW_WIDTH) breite = e.width;
            if (e.value_mask & XCB_CONFIG_WINDOW_HEIGHT) hoehe = e.height;
            const std::uint32_t rahmen[] = {std::uint32_t(x), std::uint32_t(y), std::uint32_t(breite + 2 * Rand),
                                            std::uint32_t(hoehe + Titel + Rand)};
            xcb_configure_window(c, f->second.rahmen,
                                 XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                     XCB_CONFIG_WINDOW_HEIGHT,
                                 rahmen);
            const std::uint32_t innen[] = {std::uint32_t(breite), std::uint32_t(hoehe)};
            xcb_configure_window(c, e.window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, innen);
            mitteilen(e.window, x + Rand, y + Titel, breite, hoehe);
        }
        // Either reply may be null; free accepts that.
        std::free(r);
        std::free(g);
    }

    // A window withdrawn or gone leaves its frame: a withdrawn one goes back onto the screen
    // where it stood (north-west: where its frame stood, so that it is framed there again).
    void freigeben(xcb_window_t w, bool gibtEsNoch)
    {
        const auto f = gerahmt.find(w);
        if (f == gerahmt.end()) return;
        // A static window goes back where its inside stood, a north-west one to its frame's
        // corner, so that being mapped again frames it at the same place.
        if (gibtEsNoch) {
            if (xcb_get_geometry_reply_t* r = xcb_get_geometry_reply(c, xcb_get_geometry(c, f->second.rahmen), nullptr)) {
                const bool statisch = f->second.schwerkraft == Statisch;
                xcb_reparent_window(c, w, schirm->root, std::int16_t(r->x + (statisch ? Rand : 0)),
                                    std::int16_t(r->y + (statisch ? Titel : 0)));
                std::free(r);
            }
            // Save-set changes only while the window still exists.
            xcb_change_save_set(c, XCB_SET_MODE_DELETE, w);
        }
        xcb_destroy_window(c, f->second.rahmen);
        gerahmt.erase(f);
    }

    void ereignis(xcb_generic_event_t* e)
    {
        // 0x7f clears the bit that marks events sent by another client.
        switch (e->response_type & 0x7f) {
        case XCB_MAP_REQUEST: abbilden(*reinterpret_cast<xcb_map_request_event_t*>(e)); break;
        case XCB_CONFIGURE_REQUEST: einrichten(*reinterpret_cast<xcb_configure_request_event_t*>(e)); break;
        case XCB_UNMAP_NOTIFY: {
            const auto* u = reinterpret_cast<xcb_unmap_notify_event_t*>(e);
            // An unmap reported to the root is about one of the root's own children, so it is
            // skipped; a framed window's unmap is reported to its frame.
            if (u->event != schirm->root) freigeben(u->window, true);
            break;
        }
        // A destroyed window is not reparented, since nothing of it remains; only its frame goes.
        case XCB_DESTROY_NOTIFY: freigeben(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window, false); break;
        default: break;
        }
    }

    void laufen()
    {
        pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {weckerLesen, POLLIN, 0}};
        for (;;) {
            // Events xcb has already queued would not wake poll, so they are drained before each
            // wait.
            while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
                ereignis(e);
                std::free(e);
            }
            // Sends the requests queued while the events were handled.
            xcb_flush(c);
            if (xcb_connection_has_error(c)) return;
            // A failed poll, such as one interrupted by a signal, is retried.
            if (poll(fds, 2, -1) < 0) continue;
            // Any activity on the wake pipe ends the loop.
            if (fds[1].revents) return;
        }
    }
};

Fenstermanager::Fenstermanager() : z_(std::make_unique<Zustand>())
{
    // On any other platform no manager is started.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    xcb_screen_t* schirm = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // Only one client of the server may redirect the root's children: it fails where a manager runs.
    const std::uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // A checked request, so that a refused redirect shows up as an error.
    if (xcb_generic_error_t* fehler =
            xcb_request_check(c, xcb_change_window_attributes_checked(c, schirm->root, XCB_CW_EVENT_MASK, &maske))) {
        std::free(fehler);
        xcb_disconnect(c);
        return;
    }
    int wecker[2];
    if (pipe(wecker) != 0) {
        xcb_disconnect(c);
        return;
    }
    z_->c = c;
    z_->schirm = schirm;
    z_->weckerLesen = wecker[0];
    z_->weckerSchreiben = wecker[1];
    // The thread holds the raw pointer; this is sound because Zustand's destructor joins the
    // thread before anything else goes.
    z_->faden = std::thread([z = z_.get()] { z->laufen(); });
}

// The Zustand destructor does the work: it stops the thread, disconnects, and closes the pipe.
Fenstermanager::~Fenstermanager() = default;

// True only when the constructor got through every step and started the thread.
bool Fenstermanager::laeuft() const { return z_->faden.joinable(); }

} // namespace testsupport
