// The fonts every window uses: the design's "微软雅黑", with a CJK font that Linux systems
// ship as the fallback (without a named fallback Qt may pick a Japanese variant or none).
#pragma once
#include <QFont>

namespace orv::ui {

QFont 界面字体(int 像素大小 = 13);

}  // namespace orv::ui
