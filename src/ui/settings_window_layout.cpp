// The controls of the settings window at their design places, with their design texts.
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <type_traits>

#include "ui/settings_window.h"

namespace orv::ui {
namespace {

// Lays out the whole window in fixed pixels. 建立控件 sets this style sheet, makes the outer group
// 设置框, then two inner groups and their rows, and sets the starting states last. The controls come
// from the template 控件, directly or through 分组; it names, places and labels them, and shrinks a
// label's font when the text is too wide. Positions count from the parent's corner, so moving a
// group moves its contents. The object names given there are also what the # selectors here match,
// so a renamed control can lose its look.
constexpr auto 样式 = R"(
QGroupBox { color: #f2f5ef; border: 1px solid rgba(255, 255, 255, 90); border-radius: 4px;
            margin-top: 8px; background: rgba(0, 0, 0, 70); }
QGroupBox#设置 { border: none; background: transparent; margin-top: 0; }
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 3px; }
QGroupBox#设置::title { color: transparent; }
QLabel, QCheckBox, QRadioButton { color: #f2f5ef; background: transparent; }
QCheckBox::indicator, QRadioButton::indicator { width: 12px; height: 12px;
    border: 1px solid #d8e0da; background: rgba(242, 245, 239, 60); }
QRadioButton::indicator { border-radius: 7px; }
QCheckBox::indicator:checked { background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.6,
    fx: 0.5, fy: 0.5, stop: 0 #3fae6e, stop: 0.7 #3fae6e, stop: 0.75 #f2f5ef, stop: 1 #f2f5ef); }
QRadioButton::indicator:checked { background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5,
    fx: 0.5, fy: 0.5, stop: 0 #3fae6e, stop: 0.5 #3fae6e, stop: 0.6 #f2f5ef, stop: 1 #f2f5ef); }
QLineEdit, QComboBox { color: #1d2b22; background: rgba(242, 245, 239, 235);
                       border: 1px solid #a0b0a6; border-radius: 3px; padding: 0 4px; }
QLineEdit[readOnly="true"] { background: rgba(200, 206, 202, 220); color: #4a564e; }
QPushButton { color: #1d2b22; background: rgba(242, 245, 239, 235); border: 1px solid #a0b0a6;
              border-radius: 3px; }
QPushButton:hover { background: #ffffff; }
QPushButton:disabled { color: #8a948e; }
QPushButton#保存 { font-size: 16px; font-weight: bold; }
)";

// Desktops differ in the fonts they draw Latin letters and punctuation with: a label whose text
// is wider than its place is drawn a pixel or two smaller rather than cut off.
void 缩至可容(QLabel* 标签) {
    QFont 字体 = 标签->font();
    // A font sized in points reports -1 as its pixel size; QFontInfo then gives the pixels really
    // used.
    int 像素 = 字体.pixelSize() > 0 ? 字体.pixelSize() : QFontInfo(字体).pixelSize();
    // Each pass measures again with the smaller font. From 13 px there are at most three steps,
    // 12, 11 and 10; at 10 the loop ends even if the text is still too wide, so that it stays
    // readable.
    while (像素 > 10 && QFontMetrics(字体).horizontalAdvance(标签->text()) > 标签->width()) {
        字体.setPixelSize(--像素);
        标签->setFont(字体);
    }
}

// The parent owns the new control and deletes it, so the pointers kept by the window must not be
// deleted by hand.
template <class T>
T* 控件(QWidget* 父, const char* 名, QRect 位置, const QString& 文字 = {}) {
    auto* w = new T(父);
    w->setObjectName(QString::fromUtf8(名));
    w->setGeometry(位置);
    // Labels, buttons and line edits have setText; QGroupBox and QComboBox do not, and for them 文字
    // is silently dropped.
    if constexpr (requires { w->setText(文字); }) {
        if (!文字.isEmpty()) w->setText(文字);
    }
    // Must follow setGeometry and setText: the fitting compares the text with the label's final
    // width.
    if constexpr (std::is_same_v<T, QLabel>) 缩至可容(w);
    return w;
}

QGroupBox* 分组(QWidget* 父, const char* 名, QRect 位置, const QString& 标题) {
    auto* g = 控件<QGroupBox>(父, 名, 位置);
    // A group's caption is its title, which 控件 cannot set.
    g->setTitle(标题);
    return g;
}

}  // namespace

void 设置窗口::置只读(QLineEdit* 框, bool 只读) {
    // An unchanged state returns early and spares the restyling below.
    if (框->isReadOnly() == 只读) return;
    框->setReadOnly(只读);
    // The rule QLineEdit[readOnly="true"] is matched when the box is polished. Without this pair
    // the box would lock or unlock but keep its former colours.
    框->style()->unpolish(框);
    框->style()->polish(框);
}

void 设置窗口::建立控件() {
    setStyleSheet(QString::fromUtf8(样式));
    // The group covers the area from the window's corner, 704 by 254, so the close button is
    // raised over it to stay clickable. The button must therefore exist before this method runs.
    设置框 = 分组(this, "设置", {0, 0, 704, 254}, QStringLiteral("设置"));
    // Presses on the group box reach the window (a plain group box ignores them): drag.
    关闭按钮()->raise();

    // Example of the nesting: 编_名字 at (70, 14) in this group, itself at (9, 11), stands at (79,
    // 25) in the window.
    auto* g = 分组框EX2 = 分组(设置框, "分组框EX2", {9, 11, 416, 184}, QStringLiteral("游戏设置"));
    标签EX1 = 控件<QLabel>(g, "标签EX1", {7, 14, 60, 25}, QStringLiteral("游戏名字"));
    编_名字 = 控件<QLineEdit>(g, "编_名字", {70, 14, 95, 26});
    // The hint is not part of text(): a box left untouched gives an empty name, which the length
    // check in 检查输入 refuses.
    编_名字->setPlaceholderText(QStringLiteral("输入游戏名"));
    标签EX2 = 控件<QLabel>(g, "标签EX2", {169, 14, 55, 25}, QStringLiteral("正版密码"));
    编_密码 = 控件<QLineEdit>(g, "编_密码", {227, 14, 103, 26});
    选_正版登录 = 控件<QCheckBox>(g, "选_正版登录", {337, 14, 72, 25}, QStringLiteral("正版登陆"));
    // 退出账户 lies over the right part of 编_密码, and 找回密码 over 选_正版登录. Controls that share a place
    // must be shown in turn; the one created later is drawn on top.
    退出账户 = 控件<QPushButton>(g, "退出账户", {260, 14, 70, 25}, QStringLiteral("退出账户"));
    找回密码 = 控件<QPushButton>(g, "找回密码", {337, 14, 70, 25}, QStringLiteral("找回密码"));
    标签EX4 = 控件<QLabel>(g, "标签EX4", {3, 49, 65, 25}, QStringLiteral("JAVA路径"));
    编_JAVA路径 = 控件<QLineEdit>(g, "编_JAVA路径", {70, 49, 260, 26});
    浏览_ = 控件<QPushButton>(g, "浏览", {337, 49, 70, 25}, QStringLiteral("浏览"));
    标签EX3 = 控件<QLabel>(g, "标签EX3", {7, 84, 60, 25}, QStringLiteral("最大内存"));
    // "自动" and "设置标题" kept apart, or they read as one phrase.
    编_最大内存 = 控件<QLineEdit>(g, "编_最大内存", {70, 84, 47, 26});
    内存方式 = 控件<QCheckBox>(g, "内存方式", {120, 84, 47, 25}, QStringLiteral("自动"));
    标签EX8 = 控件<QLabel>(g, "标签EX8", {176, 84, 55, 25}, QStringLiteral("设置标题"));
    编_设置标题 = 控件<QLineEdit>(g, "编_设置标题", {233, 84, 148, 26});
    // The title box ends at 233 + 148 = 381, just where this button starts; a change to one needs
    // the same change to the other.
    标题帮助 = 控件<QPushButton>(g, "标题帮助", {381, 84, 26, 26}, QStringLiteral("?"));
    标签EX5 = 控件<QLabel>(g, "标签EX5", {7, 119, 60, 25}, QStringLiteral("后置参数"));
    编_后置参数 = 控件<QLineEdit>(g, "编_后置参数", {70, 119, 146, 26});
    参数帮助 = 控件<QPushButton>(g, "参数帮助", {214, 119, 26, 26}, QStringLiteral("?"));
    随机背景 = 控件<QCheckBox>(g, "随机背景", {247, 119, 80, 25}, QStringLiteral("随机背景"));
    标签EX13 = 控件<QLabel>(g, "标签EX13", {7, 152, 60, 25}, QStringLiteral("服务器ID"));
    编_服务器ID = 控件<QLineEdit>(g, "编_服务器ID", {70, 152, 170, 26});
    自动进服 = 控件<QCheckBox>(g, "自动进服", {248, 152, 80, 25}, QStringLiteral("自动进服"));
    注册账号 = 控件<QPushButton>(g, "注册账号", {337, 152, 70, 25}, QStringLiteral("注册账号"));
    // In the free place after 随机背景: every other control keeps its place.
    账户管理 = 控件<QPushButton>(g, "账户管理", {337, 119, 70, 25}, QStringLiteral("账户管理"));

    // Same top and height as the first group, which ends at 9 + 416 = 425, leaving a gap of 13.
    // Both end at 11 + 184 = 195, above the bottom buttons, which start at 198.
    auto* m = 分组框EX1 =
        分组(设置框, "分组框EX1", {438, 11, 256, 184}, QStringLiteral("游戏管理"));
    标签EX6 = 控件<QLabel>(m, "标签EX6", {10, 18, 55, 25}, QStringLiteral("游戏列表"));
    游戏版本1 = 控件<QComboBox>(m, "游戏版本1", {73, 17, 174, 25});
    重命名_ = 控件<QPushButton>(m, "重命名", {9, 49, 70, 25}, QStringLiteral("重命名"));
    编_版本名 = 控件<QLineEdit>(m, "编_版本名", {87, 49, 160, 25});
    标签EX7 = 控件<QLabel>(m, "标签EX7", {9, 80, 246, 25},
                           QStringLiteral("游戏目录(选择mod,材质包,存档保存的目录)"));
    // Radio buttons with the same parent exclude each other, so 应用目录选择 only has to check one of
    // the two. The save reads 目录2 alone.
    目录1 = 控件<QRadioButton>(m, "目录1", {9, 104, 113, 25}, QStringLiteral(".minecraft"));
    目录2 = 控件<QRadioButton>(m, "目录2", {9, 129, 217, 25},
                               QStringLiteral(".minecraft/versions/版本名称"));
    标签EX11 =
        控件<QLabel>(m, "标签EX11", {9, 154, 145, 25}, QStringLiteral("只在1.6以上版本有效"));

    auto* s = 设置框;
    选_统一登录 =
        控件<QCheckBox>(s, "选_统一登录", {24, 202, 85, 25}, QStringLiteral("统一通行证"));
    调试模式 = 控件<QCheckBox>(s, "调试模式", {24, 225, 80, 25}, QStringLiteral("调试模式"));
    自动查找_ =
        控件<QPushButton>(s, "自动查找", {118, 205, 95, 40}, QStringLiteral("自动查找JAVA"));
    按钮EX3 = 控件<QPushButton>(s, "按钮EX3", {224, 205, 95, 40}, QStringLiteral("删除密码信息"));
    按钮EX2 = 控件<QPushButton>(s, "按钮EX2", {330, 205, 95, 40}, QStringLiteral("登录测试"));
    按钮EX4 = 控件<QPushButton>(s, "按钮EX4", {438, 198, 95, 25}, QStringLiteral("删除选中游戏"));
    btn_制作整合包 =
        控件<QPushButton>(s, "btn_制作整合包", {438, 225, 95, 25}, QStringLiteral("制作整合包"));
    // The larger bold text comes from the #保存 rule, through this object name.
    保存_ = 控件<QPushButton>(s, "保存", {567, 202, 128, 48}, QStringLiteral("保存"));

    // The design's initial states: password masked and locked (no account kind chosen), memory
    // set automatically, the shared game folder; the account area as the layout says.
    编_密码->setEchoMode(QLineEdit::Password);
    // 编_密码 and 编_最大内存 go through 置只读, not setReadOnly, so that they also get the locked colours.
    置只读(编_密码, true);
    // Automatic memory and a locked box belong together; 内存方式切换 keeps the same pairing later.
    内存方式->setChecked(true);
    置只读(编_最大内存, true);
    目录1->setChecked(true);
    // More than looks: 保存 takes a hidden 退出账户 to mean that no unified account is logged in, and
    // then sends a log-in before it writes the settings.
    退出账户->hide();
}

}  // namespace orv::ui
