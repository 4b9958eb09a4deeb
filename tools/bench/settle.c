// SPDX-License-Identifier: GPL-3.0-or-later
/*
 * morvane-bench-settle: starts a program on the current X display and reports, in
 * milliseconds from just before it was started, when its top-level window was mapped and
 * when drawing into that window settled (the last damage before a quiet period).
 *
 *   morvane-bench-settle [-a] [-q QUIET_MS] [-t TIMEOUT_MS] [-c COMMAND] -- PROGRAM [ARG...]
 *
 * The window is the first top-level window mapped whose _NET_WM_PID is the program's (or
 * that has none); with -a, the first of any process, for a PROGRAM that runs the measured
 * one as a child (a profiler, for example).
 *
 * The program finds the start time in its environment as SETTLE_START_NS (CLOCK_MONOTONIC),
 * so that it can time its own phases from the same origin.
 *
 * Prints one line: "mapped_ms=M settled_ms=S damages=N pid=P window=0xW". With -c, COMMAND
 * then runs through /bin/sh with SETTLE_PID set to the program's pid (its output follows the
 * line) while the program keeps running; afterwards the program is ended. Exit status 0 on
 * success, 2 when the window never mapped or never settled in time, 1 on a usage or X error.
 *
 * Event-driven: it listens for the root window's substructure events, so it needs no window
 * manager and polls nothing. A damage object is created for every top-level window as soon
 * as it is created, before the program can draw into it.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define MAX_WINDOWS 256

struct tracked {
    Window window;
    Damage damage;
};

static struct tracked windows[MAX_WINDOWS];
static int window_count;

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1000.0 + (double)ts.tv_nsec / 1e6;
}

/* Windows die between their creation event and our requests; that is no error here. */
static int ignore_x_errors(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error;
    return 0;
}

static void track(Display *display, Window window)
{
    for (int i = 0; i < window_count; ++i)
        if (windows[i].window == window)
            return;
    if (window_count == MAX_WINDOWS)
        return;
    windows[window_count].window = window;
    windows[window_count].damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    ++window_count;
}

/* The _NET_WM_PID of window, or -1 when it has none. */
static long window_pid(Display *display, Window window)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    long pid = -1;
    const Atom property = XInternAtom(display, "_NET_WM_PID", False);
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success
        && data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = (long)*(unsigned long *)data;
    if (data)
        XFree(data);
    return pid;
}

static int usage(void)
{
    fprintf(stderr, "usage: morvane-bench-settle [-a] [-q QUIET_MS] [-t TIMEOUT_MS] [-c COMMAND] -- PROGRAM [ARG...]\n");
    return 1;
}

static void end_child(pid_t child)
{
    int status;
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, &status, WNOHANG) == child)
            return;
        const struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, NULL);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
}

int main(int argc, char **argv)
{
    double quiet = 300.0, timeout = 30000.0;
    const char *command = NULL;
    int any_pid = 0;
    int opt;
    while ((opt = getopt(argc, argv, "+aq:t:c:")) != -1) {
        switch (opt) {
        case 'a': any_pid = 1; break;
        case 'q': quiet = atof(optarg); break;
        case 't': timeout = atof(optarg); break;
        case 'c': command = optarg; break;
        default: return usage();
        }
    }
    if (optind >= argc || quiet <= 0 || timeout <= 0)
        return usage();

    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "morvane-bench-settle: cannot open the display\n");
        return 1;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "morvane-bench-settle: the display has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(ignore_x_errors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    struct timespec origin;
    clock_gettime(CLOCK_MONOTONIC, &origin);
    const double start = (double)origin.tv_sec * 1000.0 + (double)origin.tv_nsec / 1e6;
    char origin_text[32];
    snprintf(origin_text, sizeof origin_text, "%lld", (long long)origin.tv_sec * 1000000000LL + origin.tv_nsec);
    const pid_t child = fork();
    if (child < 0) {
        perror("fork");
        return 1;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        setenv("SETTLE_START_NS", origin_text, 1);
        execvp(argv[optind], argv + optind);
        fprintf(stderr, "morvane-bench-settle: cannot run %s: %s\n", argv[optind], strerror(errno));
        _exit(127);
    }

    Window target = None;
    double mapped = 0, last_damage = 0;
    long damages = 0;
    int result = 2;
    const int fd = ConnectionNumber(display);

    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            const double t = now_ms();
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                track(display, event.xcreatewindow.window);
            } else if (event.type == MapNotify && event.xmap.event == root && target == None
                       && !event.xmap.override_redirect) {
                const long pid = window_pid(display, event.xmap.window);
                if (any_pid || pid == -1 || pid == (long)child) {
                    target = event.xmap.window;
                    mapped = t;
                    last_damage = t;
                    track(display, target);
                }
            } else if (event.type == damage_event + XDamageNotify) {
                const XDamageNotifyEvent *notify = (const XDamageNotifyEvent *)&event;
                XDamageSubtract(display, notify->damage, None, None);
                if (target != None && notify->drawable == target) {
                    last_damage = t;
                    ++damages;
                }
            }
        }

        const double t = now_ms();
        if (target != None && t - last_damage >= quiet) {
            result = 0;
            break;
        }
        if (t - start >= timeout) {
            fprintf(stderr, "morvane-bench-settle: %s within %.0f ms\n",
                    target == None ? "no window mapped" : "drawing did not settle", timeout);
            break;
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) {
            fprintf(stderr, "morvane-bench-settle: %s ended before it settled\n", argv[optind]);
            XCloseDisplay(display);
            return 2;
        }

        double wait = start + timeout - t;
        if (target != None && last_damage + quiet - t < wait)
            wait = last_damage + quiet - t;
        /* Also look at the child now and then: its end sends no X event. */
        if (wait > 100)
            wait = 100;
        struct pollfd pfd = {fd, POLLIN, 0};
        XFlush(display);
        poll(&pfd, 1, (int)wait + 1);
    }

    if (result == 0) {
        printf("mapped_ms=%.1f settled_ms=%.1f damages=%ld pid=%ld window=0x%lx\n", mapped - start,
               last_damage - start, damages, (long)child, (unsigned long)target);
        fflush(stdout);
        if (command) {
            char pid_text[32];
            snprintf(pid_text, sizeof pid_text, "%ld", (long)child);
            setenv("SETTLE_PID", pid_text, 1);
            if (system(command) != 0)
                fprintf(stderr, "morvane-bench-settle: the command after settling failed\n");
        }
    }
    end_child(child);
    XCloseDisplay(display);
    return result;
}
