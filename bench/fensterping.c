/* The window manager's ping, from outside: sends _NET_WM_PING to the largest mapped window of a
 * process (found by _NET_WM_PID) every 5 ms, one at a time, and writes for each answer when it was
 * sent and when the answer came (CLOCK_MONOTONIC, milliseconds), one line each:
 *
 *   fensterping <pid> [ms between pings (5)] > pings.txt
 *
 * The program's window thread answers a ping when it handles its X events, so the time from a
 * ping to its answer is the time the window did not answer. It runs until the process is gone.
 * Built by bench/programmdruck.sh (cc -O2 fensterping.c -lxcb); not part of the program. */
#include <xcb/xcb.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double jetzt(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return a;
}

static xcb_atom_t WM_PROTOCOLS, NET_WM_PING, NET_WM_PID;

/* Whether w belongs to pid and takes pings; its area when it does and is mapped, else 0. */
static long flaeche(xcb_connection_t* c, xcb_window_t w, unsigned pid)
{
    long ergebnis = 0;
    xcb_get_property_reply_t* p = xcb_get_property_reply(c, xcb_get_property(c, 0, w, NET_WM_PID, XCB_ATOM_CARDINAL, 0, 1), NULL);
    if (p && xcb_get_property_value_length(p) == 4 && *(uint32_t*)xcb_get_property_value(p) == pid) {
        xcb_get_property_reply_t* q = xcb_get_property_reply(c, xcb_get_property(c, 0, w, WM_PROTOCOLS, XCB_ATOM_ATOM, 0, 32), NULL);
        int ping = 0;
        if (q) {
            const xcb_atom_t* a = xcb_get_property_value(q);
            for (int i = 0; i < xcb_get_property_value_length(q) / 4; ++i) ping |= a[i] == NET_WM_PING;
        }
        free(q);
        xcb_get_window_attributes_reply_t* at = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), NULL);
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), NULL);
        if (ping && at && g && at->map_state == XCB_MAP_STATE_VIEWABLE) ergebnis = (long)g->width * g->height;
        free(at);
        free(g);
    }
    free(p);
    return ergebnis;
}

/* The largest window of pid below w (frames of the window manager included). */
static void suchen(xcb_connection_t* c, xcb_window_t w, unsigned pid, xcb_window_t* beste, long* groesste)
{
    const long f = flaeche(c, w, pid);
    if (f > *groesste) *groesste = f, *beste = w;
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), NULL);
    if (!t) return;
    xcb_window_t* kinder = xcb_query_tree_children(t);
    for (int i = 0; i < xcb_query_tree_children_length(t); ++i) suchen(c, kinder[i], pid, beste, groesste);
    free(t);
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "fensterping <pid> [ms]\n");
        return 2;
    }
    const unsigned pid = (unsigned)atoi(argv[1]);
    const double abstand = argc > 2 ? atof(argv[2]) : 5;
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) return 1;
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    WM_PROTOCOLS = atom(c, "WM_PROTOCOLS");
    NET_WM_PING = atom(c, "_NET_WM_PING");
    NET_WM_PID = atom(c, "_NET_WM_PID");
    /* The answer goes to the root window for whoever listens to its structure (Qt's mask) or its
     * substructure (where the window manager protocol sends a ping's answer). */
    const uint32_t maske = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, wurzel, XCB_CW_EVENT_MASK, &maske);
    xcb_flush(c);

    xcb_window_t fenster = 0;
    double gesucht = 0, gesendet = 0;
    uint32_t nummer = 0x40000000u, offen = 0;
    setvbuf(stdout, NULL, _IOLBF, 0);
    for (;;) {
        if (kill((pid_t)pid, 0) != 0 && errno == ESRCH) break;
        const double t = jetzt();
        /* The window is looked for anew each second (the main window maps after the start). */
        if (!offen && t - gesucht > 1000) {
            xcb_window_t beste = 0;
            long groesste = 0;
            suchen(c, wurzel, pid, &beste, &groesste);
            if (beste != fenster) fprintf(stderr, "fensterping: Fenster 0x%x (%ld Pixel)\n", beste, groesste);
            fenster = beste;
            gesucht = t;
        }
        if (fenster && !offen && t - gesendet >= abstand) {
            xcb_client_message_event_t e;
            memset(&e, 0, sizeof e);
            e.response_type = XCB_CLIENT_MESSAGE;
            e.format = 32;
            e.window = fenster;
            e.type = WM_PROTOCOLS;
            e.data.data32[0] = NET_WM_PING;
            e.data.data32[1] = offen = ++nummer;
            e.data.data32[2] = fenster;
            xcb_send_event(c, 0, fenster, XCB_EVENT_MASK_NO_EVENT, (const char*)&e);
            xcb_flush(c);
            gesendet = t;
        }
        struct pollfd p = {xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&p, 1, 1);
        xcb_generic_event_t* ev;
        while ((ev = xcb_poll_for_event(c))) {
            if ((ev->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const xcb_client_message_event_t* m = (const xcb_client_message_event_t*)ev;
                if (m->type == WM_PROTOCOLS && m->data.data32[0] == NET_WM_PING && offen && m->data.data32[1] == offen) {
                    printf("%.2f %.2f\n", gesendet, jetzt());
                    offen = 0;
                }
            }
            free(ev);
        }
        if (xcb_connection_has_error(c)) break;
    }
    /* A ping still open when the process ended counts as unanswered up to now. */
    if (offen) printf("%.2f %.2f offen\n", gesendet, jetzt());
    return 0;
}
