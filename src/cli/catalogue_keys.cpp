#include "cli/catalogue_keys.h"

#include <string_view>
#include <vector>

namespace orv::cli {
namespace {

using installer::目录种类;

enum class 值类型 { 文本, 真假 };

struct 键 {
    std::string_view 名称;
    size_t 字段;  // from 1, as 版本条目::字段n counts
    值类型 类型 = 值类型::文本;
};

const std::vector<键>& 键表(目录种类 种类) {
    static const std::vector<键> 构建 = {{"game", 1}, {"build", 2}, {"time", 3}};
    static const std::vector<键> 加载器 = {
        {"game", 1}, {"loader", 2}, {"stable", 3, 值类型::真假}, {"maven", 4}};
    static const std::pair<目录种类, std::vector<键>> 表[] = {
        {目录种类::原版, {{"game", 1}, {"type", 2}, {"time", 3}}},
        {目录种类::Forge,
         {{"game", 1}, {"promotion", 2}, {"build", 3}, {"time", 4}, {"branch", 5}}},
        {目录种类::OptiFine, {{"game", 1}, {"type", 2}, {"patch", 3}}},
        {目录种类::LiteLoader, {{"game", 1}, {"type", 2}, {"build", 3}}},
        {目录种类::Forge新版, 构建},
        {目录种类::NeoForge, 构建},
        {目录种类::Fabric, 加载器},
        {目录种类::Quilt, 加载器},
    };
    static const std::vector<键> none;
    for (const auto& [kind, keys] : 表)
        if (kind == 种类) return keys;
    return none;
}

// Every kind but vanilla reads its members as JSON text: a null member reads "null" there.
// Vanilla reads plain text, where "null" can only be the service's own text.
nlohmann::ordered_json 值_取自(const std::string& 字段, 值类型 类型, bool 读作JSON文本) {
    if (字段.empty() || (读作JSON文本 && 字段 == "null")) return nullptr;
    if (类型 == 值类型::真假) {
        if (字段 == "true") return true;
        if (字段 == "false") return false;
        return nullptr;
    }
    return 字段;
}

}  // namespace

nlohmann::ordered_json 行键值(目录种类 种类, const installer::版本条目& 条目) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const 键& k : 键表(种类))
        out[std::string(k.名称)] = 值_取自(条目.字段n(k.字段), k.类型, 种类 != 目录种类::原版);
    return out;
}

}  // namespace orv::cli
