// Which asset index a version uses: the root of its "inheritsFrom" chain names it.
#pragma once
#include <string>
#include <vector>

namespace orv::download {

// (index id, index address), ("old", assets name), or empty when the root names neither.
// A missing or damaged descriptor ends the chain; a chain that loops ends at the repeat.
std::vector<std::string> 资源索引信息(const std::string& 游戏目录, const std::string& 版本);

}  // namespace orv::download
