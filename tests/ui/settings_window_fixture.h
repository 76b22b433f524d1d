// A run folder with a Java program, a settings window opened on it (not modal, so the test can
// press its controls) and the settings file read back; message boxes are answered by script.
#pragma once
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "startup/settings_file.h"
#include "startup/shared_state.h"
#include "support/temp_folder.h"
#include "ui/settings_window.h"
#include "ui/support/scripted_responder.h"
#include "ui/support/ui_wait.h"

namespace orv::ui::test {

// A script of button numbers, one per box.
inline std::deque<脚本回答> 答(std::initializer_list<int> 按钮) {
    // One answer per box in order: 答({0, 1}) presses button 0 in the first box and button 1 in the
    // second, with the check box left off in both.
    std::deque<脚本回答> 脚本;
    for (int b : 按钮) 脚本.push_back({.按钮 = b, .复选 = false});
    return 脚本;
}

// Derived fixtures that override SetUp must call this one first. Tests may change the state, the
// files or 环境 until 打开(), which builds the window from them.
class 设置窗口测试 : public testing::Test {
  protected:
    void SetUp() override {
        // Comes first because 写键 below writes to the settings file of the run folder named here.
        状态.置运行目录(目录.path());
        目录.write("jdk/bin/java", "#!/bin/sh\n");
        状态.JAVA信息 = {"1.8", 目录 / "jdk/bin/", "x64"};
        状态.JAVA路径 = 目录 / "jdk/bin/java";
        状态.最大内存 = "2048";
        // The name is put in the state and in the file, so the window finds the same one in both.
        状态.玩家名字 = "Steve";
        写键("玩家名字", "Steve");
        环境.背景图片表 = &背景表;
        // Web addresses are recorded in 打开的 instead of being opened in a browser.
        环境.打开网址 = [this](const std::string& 地址) { 打开的.push_back(地址); };
        环境.版本已改名 = [this](int 序号, const std::string& 新名) {
            改名记录.emplace_back(序号, 新名);
        };
        环境.版本已删除 = [this](int 序号) { 删除记录.push_back(序号); };
        环境.置调试标签 = [this](bool 显示) { 调试标签 = 显示; };
    }

    // A fresh window on the run folder as it is now.
    设置窗口& 打开() {
        // A second call builds the new window before the assignment destroys the old one, so the
        // two exist together for a moment. Pointers to the old window's controls are no good
        // afterwards.
        窗口 = std::make_unique<设置窗口>(环境);
        窗口->show();
        return *窗口;
    }

    template <class T>
    T* 找(const char* 名) const {
        T* w = 窗口->findChild<T*>(QString::fromUtf8(名));
        // Names the missing control in the test's output before a caller uses the null pointer.
        EXPECT_NE(w, nullptr) << 名;
        return w;
    }
    QLineEdit* 编(const char* 名) const { return 找<QLineEdit>(名); }
    QPushButton* 钮(const char* 名) const { return 找<QPushButton>(名); }
    QCheckBox* 选(const char* 名) const { return 找<QCheckBox>(名); }
    void 置(const char* 名, const char* 文本) const { 编(名)->setText(QString::fromUtf8(文本)); }
    std::string 文(const char* 名) const {
        // Looked up as a plain QWidget because the text may belong to a line edit, a button or a
        // label. A missing control or one of another type gives an empty string, with no failure
        // reported.
        QWidget* w = 窗口->findChild<QWidget*>(QString::fromUtf8(名));
        if (auto* e = dynamic_cast<QLineEdit*>(w)) return e->text().toStdString();
        if (auto* b = dynamic_cast<QAbstractButton*>(w))  // "&&" draws one "&"
            return b->text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
        if (auto* l = dynamic_cast<QLabel*>(w)) return l->text().toStdString();
        return {};
    }
    bool 已关闭() const { return !窗口->isVisible(); }

    std::string 键(std::string_view 键名, std::string_view 节 = 节_启动器) const {
        // Reads the file anew at each call, so a test sees what was really saved and not what the
        // window holds.
        return 读配置(状态.配置文件, 节, 键名);
    }
    void 写键(std::string_view 键名, std::string_view 值, std::string_view 节 = 节_启动器) const {
        写配置(状态.配置文件, 节, 键名, 值);
    }
    void 安装版本(const std::string& 名, bool 有jar = true) {
        // For the name 1.20.4 this writes .minecraft/versions/1.20.4/1.20.4.json. Passing false
        // for 有jar leaves a version with its description but no jar.
        目录.write(".minecraft/versions/" + 名 + "/" + 名 + ".json", "{}");
        if (有jar) 目录.write(".minecraft/versions/" + 名 + "/" + 名 + ".jar", "jar");
    }
    std::vector<std::string> 见到的文本(const 脚本应答器& 应答器) const {
        std::vector<std::string> 文本;
        for (const auto& 框 : 应答器.见到的()) 文本.push_back(框.文本);
        return 文本;
    }

    orv::test::TempFolder 目录;
    共享状态 状态;
    设置窗口环境 环境{状态};
    std::vector<std::string> 背景表;
    std::vector<std::string> 打开的;
    std::vector<std::pair<int, std::string>> 改名记录;
    std::vector<int> 删除记录;
    // Empty until the callback is first called, which tells "never called" from "called with
    // false".
    std::optional<bool> 调试标签;
    // Declared last so that it is destroyed first, while 环境 and the lists its callbacks write to
    // still exist.
    std::unique_ptr<设置窗口> 窗口;
};

}  // namespace orv::ui::test
