// Top-level windows of the desktop session, for forcing the configured title onto the game
// window. On X11 a window belongs to a process through its _NET_WM_PID property. Without a
// display (or a build without X11) connect() gives nothing and callers simply skip the work.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orv::platform {

using WindowId = std::uint64_t;

class DesktopWindows {
  public:
    // A connection to the display named by the environment; nullptr when there is none.
    static std::unique_ptr<DesktopWindows> connect();
    virtual ~DesktopWindows() = default;

    // One scan over the top-level windows: a visible window owned by the process, if any.
    virtual std::optional<WindowId> find_visible_window_of(long pid) = 0;
    // Sets the window's title (UTF-8); false when the window is gone.
    virtual bool set_title(WindowId window, std::string_view title) = 0;
    // The window's title as UTF-8; nothing when the window is gone.
    virtual std::optional<std::string> title(WindowId window) = 0;
};

}  // namespace orv::platform
