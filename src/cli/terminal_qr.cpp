#include "cli/terminal_qr.h"

#include <qrencode.h>

#include <memory>

namespace orv::cli {
namespace {

constexpr int kQuietZone = 2;  // modules of light border on every side

}  // namespace

std::vector<std::string> 二维码文本(std::string_view 文本) {
    const std::string text(文本);
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_L), &QRcode_free);
    if (!code || text.find('\0') != std::string::npos) return {};
    const int width = code->width;
    const int side = width + 2 * kQuietZone;
    // Light is what gets drawn: the border, and every module whose lowest bit is clear.
    auto light = [&](int row, int column) {
        const int r = row - kQuietZone, c = column - kQuietZone;
        if (r < 0 || c < 0 || r >= width || c >= width) return true;
        return (code->data[r * width + c] & 1) == 0;
    };
    std::vector<std::string> lines;
    for (int row = 0; row < side; row += 2) {
        std::string line;
        for (int column = 0; column < side; ++column) {
            const bool top = light(row, column);
            const bool bottom = row + 1 < side && light(row + 1, column);
            line += top && bottom ? "█" : top ? "▀" : bottom ? "▄" : " ";
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace orv::cli
