// A QR code drawn for the screen: dark modules on white with a light border, each module a
// square of whole pixels so that a phone's camera reads it off the screen.
#pragma once
#include <QPixmap>
#include <string_view>

namespace orv::ui {

inline constexpr int 二维码留白 = 2;  // modules of light border on every side

// The code of 文本 drawn as near 边长 pixels as whole modules allow; a null picture when the
// text cannot be encoded.
QPixmap 二维码图片(std::string_view 文本, int 边长);

}  // namespace orv::ui
