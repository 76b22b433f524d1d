// The fonts every window uses: a CJK font the system has (without a named CJK family Qt may
// pick a Japanese variant or none), and the design's "微软雅黑" where it is installed.
#pragma once
#include <QFont>

namespace orv::ui {

QFont 界面字体(int 像素大小 = 13);

}  // namespace orv::ui
