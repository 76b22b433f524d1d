// Preparing the game folder for handing out as a modpack: the saved name, Java path and
// passwords go, so do the chosen version's saves and resource packs when the player says so,
// and the logs, caches and crash reports.
#include <QApplication>
#include <QComboBox>

#include "platform/folder_tree.h"
#include "startup/shared_state.h"
#include "startup/version_folders.h"
#include "ui/settings_window.h"

namespace orv::ui {
namespace {

信息框参数 问(std::string 文本, std::string 是) {
    return 设置信息框("制作整合包 :", 信息框图标::询问, std::move(文本), {std::move(是), "取消"});
}

}  // namespace

void 设置窗口::制作整合包() {
    const std::string v = 游戏版本1->currentText().toStdString();
    const std::string& 游戏目录 = 环境_.状态.游戏目录;
    const std::string G = 版本游戏目录(游戏目录, v, 配置_.版本隔离(v));
    if (提示(问("本功能将删除保存的用户名、JAVA路径、密码信息\r\n并清理版本 " + v +
                    " 不需要的文件 如:\r\n日志、缓存、崩溃报告 等,您确认要继续吗?\r\n\r\n",
                "确认")) != 1)
        return;
    配置_.置(文本键::玩家名字, "");
    配置_.置(文本键::JAVA路径, "");
    配置_.置(开关键::内存设置方式, true);
    if (提示(问("您要删除版本 " + v + " 的存档吗?", "删除")) == 1)
        platform::删除目录树(G + "/saves");
    if (提示(问("您要删除版本 " + v + " 的资源包吗?", "删除")) == 1)
        platform::删除目录树(G + "/resourcepacks");
    QApplication::processEvents();
    整合包_清理(游戏目录, G);
    清除账户(false);
    // The servers the secrets were bound to go with the secrets.
    for (文本键 键 : {文本键::令牌服务器, 文本键::代理服务器, 文本键::正版服务器}) 配置_.置(键, "");
    整合包_删除登录文件(游戏目录);
    提示("提示 :", 信息框图标::信息,
         "保存的用户名、JAVA路径、密码信息和不需要的文件已删除,您可以直接关闭OrvLauncher,"
         "发布您的整合包。",
         {"确认"});
}

}  // namespace orv::ui
