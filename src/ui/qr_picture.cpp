#include "ui/qr_picture.h"

#include <qrencode.h>

#include <QPainter>
#include <memory>
#include <string>

namespace orv::ui {

QPixmap 二维码图片(std::string_view 文本, int 边长) {
    const std::string text(文本);
    if (text.find('\0') != std::string::npos) return {};
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_L), &QRcode_free);
    if (!code) return {};
    const int 模块数 = code->width + 2 * 二维码留白;
    const int 模块 = std::max(1, 边长 / 模块数);
    QPixmap 图(模块数 * 模块, 模块数 * 模块);
    图.fill(Qt::white);
    QPainter 笔(&图);
    for (int r = 0; r < code->width; ++r)
        for (int c = 0; c < code->width; ++c)
            if (code->data[r * code->width + c] & 1)
                笔.fillRect((c + 二维码留白) * 模块, (r + 二维码留白) * 模块, 模块, 模块,
                            Qt::black);
    return 图;
}

}  // namespace orv::ui
