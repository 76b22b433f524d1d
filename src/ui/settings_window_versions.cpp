// The version list of the settings window: the per-version folder choice, rename and delete.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "startup/shared_state.h"
#include "startup/version_folders.h"
#include "ui/settings_window.h"

namespace orv::ui {

// The chosen version's own folder (目录2) when its key reads "假", else the shared one.
void 设置窗口::应用目录选择() {
    const std::string 版本 = 游戏版本1->currentText().toStdString();
    (配置_.版本隔离(版本) ? 目录2 : 目录1)->setChecked(true);
}

void 设置窗口::版本选择变化() {
    应用目录选择();
}

void 设置窗口::重命名() {
    const std::string 旧 = 游戏版本1->currentText().toStdString();
    const std::string 新 = 编_版本名->text().toStdString();
    const int 序号 = 游戏版本1->currentIndex();
    if (新.empty()) return;
    if (提示("提示 :", 信息框图标::询问, "您将要把版本 " + 旧 + " 重命名为 " + 新 + " ,确认更改?",
             {"更改", "取消"}) != 1)
        return;
    if (序号 < 0 || !版本_改名(环境_.状态.游戏目录, 旧, 新)) {
        提示("提示 :", 信息框图标::警告, "更改失败,文件可能被占用.", {"确定"});
        return;
    }
    游戏版本1->setItemText(序号, QString::fromStdString(新));
    if (环境_.版本已改名) 环境_.版本已改名(序号, 新);
}

void 设置窗口::删除版本() {
    if (游戏版本1->count() == 0) return;
    const std::string 名 = 游戏版本1->currentText().toStdString();
    const int 序号 = 游戏版本1->currentIndex();
    if (提示("提示 :", 信息框图标::询问, "您确认要把版本 " + 名 + " 删除吗? 这将无法恢复\r\n\r\n",
             {"确认", "取消"}) != 1)
        return;
    版本_删除(环境_.状态.游戏目录, 名);
    游戏版本1->removeItem(序号);
    if (游戏版本1->count() > 0) 游戏版本1->setCurrentIndex(0);
    if (环境_.版本已删除) 环境_.版本已删除(序号);
}

}  // namespace orv::ui
