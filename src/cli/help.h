// The help texts: the whole program's (commands, global options, the run folder in use, exit
// statuses) and one command's (synopsis, description, options), in aligned columns.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/commands.h"

namespace orv::cli {

void 打印总帮助(std::FILE* out, const platform::run_folder_choice& 运行目录);
void 打印命令帮助(std::FILE* out, const 命令& c);

// Where the run folder came from, in words ("程序所在的文件夹", ...).
std::string 来源说明(platform::run_folder_source 来源);

// Terminal columns of UTF-8 text: East Asian wide characters take two.
size_t 显示宽度(std::string_view text);

}  // namespace orv::cli
