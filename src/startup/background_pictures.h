// The random-background folder "启动器背景" of the run folder: which of its files are pictures
// the windows may show, and the background pack that can fill it.
#pragma once
#include <string>
#include <vector>

namespace orv {

std::string 背景目录(const std::string& 运行目录);  // 运行目录 + "/启动器背景"

// The names of the plain files in the folder whose names end in jpg, png, gif or bmp (any
// case), in the order the system lists them; folders and links are left out.
std::vector<std::string> 背景图片_候选(const std::string& 运行目录);

// Creates the folder and its note file ("请把背景图放在此目录.txt" holding "BY:VRN").
bool 背景目录_创建(const std::string& 运行目录);

}  // namespace orv
