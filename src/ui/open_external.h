// Handing a folder, a file or a web address to the desktop (the file browser, the associated
// program, the default web browser) through xdg-open, started without waiting.
#pragma once
#include <string>

namespace orv::ui {

// True when xdg-open was started; false when it could not be (not installed).
bool 外部打开(const std::string& 路径或网址);

// The message that tells the player a folder or address could not be handed on.
std::string 外部打开失败说明(const std::string& 路径或网址);

}  // namespace orv::ui
