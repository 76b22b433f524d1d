// The save: the checks, the Java question, the Java path, the log-in of a unified-login
// account that is not logged in yet, then every setting in the design's order and the close.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <charconv>

#include "auth/account_worker.h"
#include "auth/unified_login.h"
#include "platform/files.h"
#include "startup/java_runtime.h"
#include "startup/password_file.h"
#include "startup/server_binding.h"
#include "startup/shared_state.h"
#include "startup/startup_settings.h"
#include "support/text_encoding.h"
#include "ui/settings_window.h"

namespace orv::ui {
namespace {

std::string 文本(const QLineEdit* 框) {
    return 框->text().toStdString();
}

int 前导整数(std::string_view& 文本) {
    int n = -1;
    auto [end, ec] = std::from_chars(文本.data(), 文本.data() + 文本.size(), n);
    if (ec != std::errc()) return -1;
    文本.remove_prefix(static_cast<size_t>(end - 文本.data()));
    return n;
}

// Java 1.7 and 1.8 are what the game wants; the new numbering ("9", "17") is later still, not
// "possibly wrong". Anything else (nothing found, 1.6, a text without a number) is asked about.
bool JAVA版本可信(std::string_view 项) {
    int 主 = 前导整数(项);
    if (主 >= 9) return true;
    if (主 != 1 || !项.starts_with('.')) return false;
    项.remove_prefix(1);
    return 前导整数(项) >= 7;
}

}  // namespace

bool 设置窗口::检查输入() {
    struct 检查 {
        bool 通过;
        QLineEdit* 焦点;
        信息框参数 信息;
    };
    const std::string 名字 = 文本(编_名字), 内存 = 文本(编_最大内存);
    const bool 密码缺 = !编_密码->isHidden() && 编_密码->text().isEmpty();
    const 检查 表[] = {
        {名字 != "输入游戏名" && support::gbk_length(名字) >= 3, 编_名字, 玩家名长度提示()},
        {support::gbk_length(内存) >= 3 && 内存.find(' ') == std::string::npos, 编_最大内存,
         设置信息框("提示 :", 信息框图标::警告, "请确认最大内存至少有3位且未包含空格。")},
        {!(密码缺 && 选_正版登录->isChecked()), 编_密码,
         设置信息框("正版登录 :", 信息框图标::警告, "请输入正版密码。")},
        {!(密码缺 && 选_统一登录->isChecked()), 编_密码,
         设置信息框("统一通行证 :", 信息框图标::信息, "请输入统一通行证密码。")},
        {!(选_统一登录->isChecked() && 编_服务器ID->text().isEmpty()), 编_服务器ID,
         设置信息框("统一通行证 :", 信息框图标::信息, "请输入统一通行证服务器ID。")},
    };
    for (const 检查& 项 : 表) {
        if (项.通过) continue;
        项.焦点->setFocus();
        提示(项.信息);
        return false;
    }
    return true;
}

void 设置窗口::询问JAVA版本() {
    if (JAVA版本可信(环境_.状态.JAVA信息[0])) return;
    int 答 = 提示("提示 :", 信息框图标::询问,
                  "检测到JAVA版本可能有误，这可能导致游戏无法启动。是否要下载JAVA？", {"是", "否"});
    if (答 == 1) 打开(环境_.状态.端点.java_page + "/zh_CN/");
}

void 设置窗口::保存() {
    if (!检查输入()) return;
    询问JAVA版本();
    // A path written for Windows ("...\javaw.exe") names this system's Java in that folder.
    if (!platform::file_exists(JAVA_本机程序(文本(编_JAVA路径)))) {
        提示(设置信息框("提示 :", 信息框图标::警告, "JAVA路径错误，请重新指定。"));
        return;
    }
    共享状态& 状态 = 环境_.状态;
    状态.统一登录启用 = 选_统一登录->isChecked();
    if (!状态.统一登录启用) {
        状态.统一登录ID.clear();
        状态.TokenA.clear();
        状态.TokenC.clear();
        配置_.置(开关键::统一登录启用, false);
        配置_.置(文本键::TokenA, "");
        配置_.置(文本键::TokenC, "");
    } else if (退出账户->isHidden()) {
        // The rest of the save waits for the log-in; a failed one keeps the window open and
        // writes nothing more.
        return 发出账户请求(auth::账户请求::登录, [this](const auth::账户结果& r) {
            if (!r.留在窗口) 写入设置();
        });
    }
    写入设置();
}

void 设置窗口::写入设置() {
    共享状态& 状态 = 环境_.状态;
    auth::统一登录_保存自动进服(配置_, 状态.统一登录启用, 状态.服务器地址.取(),
                                自动进服->isChecked());
    配置_.置(文本键::后置参数, 文本(编_后置参数));
    配置_.置(文本键::统一登录ID, 文本(编_服务器ID));
    状态.玩家名字 = 文本(编_名字);
    配置_.置(文本键::玩家名字, 状态.玩家名字);
    状态.JAVA路径 = 文本(编_JAVA路径);
    配置_.置(文本键::JAVA路径, 状态.JAVA路径);
    配置_.置(开关键::内存设置方式, 内存方式->isChecked());
    状态.最大内存 = 文本(编_最大内存);
    配置_.置(文本键::最大内存, 状态.最大内存);
    配置_.置(文本键::游戏标题, 文本(编_设置标题));
    状态.是否正版登陆 = 选_正版登录->isChecked();
    配置_.置(开关键::是否正版登陆, 状态.是否正版登陆);
    if (状态.是否正版登陆) {
        保存密码(状态.游戏目录, 文本(编_密码), 密码文件口令(配置_));
        正版登录_绑定当前服务器(配置_, 状态.端点);
    }
    状态.正版密码 = 文本(编_密码);
    配置_.置(开关键::随机背景, 随机背景->isChecked());
    配置_.置(开关键::调试模式, 调试模式->isChecked());
    if (环境_.置调试标签) 环境_.置调试标签(调试模式->isChecked());
    const std::string 版本 = 游戏版本1->currentText().toStdString();
    if (!版本.empty()) 配置_.置版本隔离(版本, 目录2->isChecked());
    // A full disk or a read-only folder: the player learns that nothing was kept.
    if (std::string why = 配置_.取写入失败(); !why.empty()) 提示(设置未保存提示(why));
    关闭例程();
}

}  // namespace orv::ui
