/*
 * Finds, titles and reads top-level windows through Xlib, or offers no connection at all when
 * built without X11. connect() prepares Xlib once for the process, opens the display and hands it
 * to an X11Windows, which owns it until destruction. Searches start from the window manager's
 * client list and fall back to the root's children. Because X errors are swallowed process-wide,
 * the methods learn that a window is gone from the results of their own requests.
 */
#include "platform/desktop_windows.h"

#if defined(ORV_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <mutex>
#include <vector>
#endif

namespace orv::platform {

#if defined(ORV_HAVE_X11)
namespace {

// A window can vanish between two requests; Xlib's default handler would end the process.
int ignore_x_error(Display*, XErrorEvent*) {
    // Returning lets execution go on; the request that failed then reports it through its own
    // return value.
    return 0;
}

// XInitThreads has to precede other Xlib calls, so this runs before the display is opened. The
// error handler is global to the process, not tied to one connection.
void prepare_xlib_once() {
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        XSetErrorHandler(ignore_x_error);
    });
}

class X11Windows final : public DesktopWindows {
  public:
    explicit X11Windows(Display* display) : display_(display) {
        // With False as the last argument the server creates a missing atom, so a name no other
        // client has used yet still gets a usable id.
        pid_atom_ = XInternAtom(display_, "_NET_WM_PID", False);
        name_atom_ = XInternAtom(display_, "_NET_WM_NAME", False);
        utf8_atom_ = XInternAtom(display_, "UTF8_STRING", False);
        client_list_atom_ = XInternAtom(display_, "_NET_CLIENT_LIST", False);
    }
    ~X11Windows() override { XCloseDisplay(display_); }

    std::optional<WindowId> find_visible_window_of(long pid) override {
        for (Window w : top_level_windows()) {
            // Visibility is tested first, so hidden helper windows of the same process are passed
            // over without asking for their pid.
            if (is_viewable(w) && window_pid(w) == pid) return static_cast<WindowId>(w);
        }
        return std::nullopt;
    }

    bool set_title(WindowId window, std::string_view title) override {
        Window w = static_cast<Window>(window);
        // The property changes below return no usable error, so this round trip is what tells the
        // caller that the window is gone.
        if (!is_alive(w)) return false;
        // The copy adds the terminating zero that the text list below needs and a string_view does
        // not promise.
        std::string text(title);
        auto bytes = reinterpret_cast<const unsigned char*>(text.data());
        XChangeProperty(display_, w, name_atom_, utf8_atom_, 8, PropModeReplace, bytes,
                        static_cast<int>(text.size()));
        XTextProperty prop{};
        char* list[] = {text.data()};
        // The title is stored twice: as UTF-8 in _NET_WM_NAME above, and here in the older WM_NAME
        // for programs that read only that.
        if (Xutf8TextListToTextProperty(display_, list, 1, XUTF8StringStyle, &prop) == Success) {
            XSetWMName(display_, w, &prop);
            XFree(prop.value);
        }
        // Xlib queues requests; this sends them and waits until the server has handled them, so
        // the title is in place on return.
        XSync(display_, False);
        return true;
    }

    std::optional<std::string> title(WindowId window) override {
        Window w = static_cast<Window>(window);
        if (!is_alive(w)) return std::nullopt;
        if (auto name = read_property_text(w, name_atom_, utf8_atom_)) return name;
        // A living window without either property yields an empty title, which keeps "untitled"
        // apart from "gone".
        return read_property_text(w, XA_WM_NAME, AnyPropertyType).value_or(std::string());
    }

  private:
    // The client list is preferred because a window manager often wraps windows in frames, and the
    // root's children would then be frames without the program's pid.
    std::vector<Window> top_level_windows() {
        std::vector<Window> result = client_list();
        if (!result.empty()) return result;
        // No window manager: the root's direct children are the top-level windows.
        Window root_ret = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root_ret, &parent, &children,
                       &count) &&
            children) {
            result.assign(children, children + count);
            XFree(children);
        }
        return result;
    }

    std::vector<Window> client_list() {
        std::vector<Window> result;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The length is counted in 32-bit units, so up to 65536 window ids are fetched.
        if (XGetWindowProperty(display_, DefaultRootWindow(display_), client_list_atom_, 0, 1 << 16,
                               False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            if (type == XA_WINDOW && format == 32) {
                // Xlib delivers format 32 items as unsigned long, which takes 8 bytes on 64-bit
                // Linux, so reading them as 32-bit integers would go wrong.
                auto* ids = reinterpret_cast<unsigned long*>(data);
                result.assign(ids, ids + count);
            }
            XFree(data);
        }
        return result;
    }

    // Gives -1 when the property is absent or malformed, which matches no real process id.
    long window_pid(Window w) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        long pid = -1;
        if (XGetWindowProperty(display_, w, pid_atom_, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) == Success &&
            data) {
            if (type == XA_CARDINAL && format == 32 && count == 1)
                pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
            XFree(data);
        }
        return pid;
    }

    bool is_viewable(Window w) {
        XWindowAttributes attrs{};
        // IsViewable requires the window and all its ancestors to be mapped.
        return XGetWindowAttributes(display_, w, &attrs) && attrs.map_state == IsViewable;
    }

    bool is_alive(Window w) {
        XWindowAttributes attrs{};
        return XGetWindowAttributes(display_, w, &attrs) != 0;
    }

    std::optional<std::string> read_property_text(Window w, Atom property, Atom wanted) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::optional<std::string> text;
        // 4096 units of four bytes limit the text to 16384 bytes; anything longer is cut.
        if (XGetWindowProperty(display_, w, property, 0, 4096, False, wanted, &type, &format,
                               &count, &after, &data) == Success &&
            data) {
            if (type != None && format == 8)
                text = std::string(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        return text;
    }

    Display* display_;
    Atom pid_atom_, name_atom_, utf8_atom_, client_list_atom_;
};

}  // namespace

std::unique_ptr<DesktopWindows> DesktopWindows::connect() {
    // An unset or empty DISPLAY ends the attempt before Xlib is touched.
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return nullptr;
    prepare_xlib_once();
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    return std::make_unique<X11Windows>(display);
}

#else

// Keeps callers free of conditional code: they handle the same nullptr as on a machine without a
// display.
std::unique_ptr<DesktopWindows> DesktopWindows::connect() {
    return nullptr;
}

#endif

}  // namespace orv::platform
