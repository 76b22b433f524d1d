// The random background of the settings window and the offer of the background pack.
#include <QApplication>
#include <QCheckBox>
#include <QPixmap>
#include <random>

#include "download/download_port.h"
#include "launch/natives_extract.h"
#include "platform/files.h"
#include "startup/background_pictures.h"
#include "startup/shared_state.h"
#include "ui/download_window.h"
#include "ui/settings_window.h"

namespace orv::ui {

// As the main window does: the pictures of the folder join the shared list, and one entry of
// the list, drawn at random, becomes the background.
void 设置窗口::选择随机背景() {
    std::vector<std::string> 本窗口表;
    std::vector<std::string>& 表 = 环境_.背景图片表 ? *环境_.背景图片表 : 本窗口表;
    for (std::string& 名 : 背景图片_候选(环境_.状态.运行目录)) 表.push_back(std::move(名));
    if (表.empty()) return;
    std::mt19937 随机(std::random_device{}());
    const std::string& 名 = 表[std::uniform_int_distribution<size_t>(0, 表.size() - 1)(随机)];
    auto 字节 = platform::read_file(platform::join_path(背景目录(环境_.状态.运行目录), 名));
    QPixmap 图;
    if (字节 && 图.loadFromData(reinterpret_cast<const uchar*>(字节->data()),
                                static_cast<uint>(字节->size())))
        置背景(图);
}

// Ticking the box for the first time creates the folder and offers the pack; the setting
// itself is stored by the save (or here, when the pack is fetched).
void 设置窗口::背景包() {
    const std::string& 运行目录 = 环境_.状态.运行目录;
    const std::string 目录 = 背景目录(运行目录);
    if (!随机背景->isChecked() || platform::folder_exists(目录)) return;
    背景目录_创建(运行目录);
    if (!环境_.下载窗口 || 提示("提示 :", 信息框图标::询问,
                                "是否下载一套启动器背景图片?(图片作者:VRN)\r\n"
                                "您也可以把自己的图片放进启动器背景目录。",
                                {"下载", "取消"}) != 1) {
        打开(目录);
        return;
    }
    配置_.置(开关键::随机背景, true);
    download::下载请求 请求;
    请求.下载地址表 = {环境_.状态.端点.update_host + "/orvbg.zip"};
    请求.下载目录 = 目录 + "/";
    请求.下载类型 = download::下载种类::其他;
    打开下载窗口于(*环境_.下载窗口, this, 请求, {});
    QApplication::processEvents();
    // A failed download leaves nothing to unpack; every entry is checked against the folder.
    if (launch::解压到目录(platform::join_path(目录, "orvbg.zip"), 目录).文件数 == 0) {
        提示("提示 :", 信息框图标::警告,
             "背景图片下载失败: 没有得到可用的图片包。\r\n可以稍后再勾选随机背景重试，"
             "也可以把自己的图片放进启动器背景目录。",
             {"确定"});
        return;
    }
    提示("提示 :", 信息框图标::信息,
         "背景图片下载完成(图片作者:VRN)。\r\n保存设置并重新打开启动器后即可看到新的背景。",
         {"确定"});
}

}  // namespace orv::ui
