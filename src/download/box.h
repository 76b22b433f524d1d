// A message box record with the members the download dialogs use (no check box, no countdown).
#pragma once
#include <string>
#include <vector>

#include "support/message_box.h"

namespace orv::download {

inline 信息框参数 询问框(std::string 标题, 信息框图标 图标, std::string 文本,
                         std::vector<std::string> 按钮) {
    信息框参数 p;
    p.标题 = std::move(标题);
    p.图标 = 图标;
    p.文本 = std::move(文本);
    p.按钮 = std::move(按钮);
    return p;
}

}  // namespace orv::download
