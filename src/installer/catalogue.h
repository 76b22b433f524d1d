// The installer's version catalogues: fetched whole from the mirror, read through the JSON
// document class, and turned into rows in the order the catalogue lists them. Row k of the
// list is entry k of the table; the install actions read the chosen entry's fields.
#pragma once
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "platform/curl_policy.h"
#include "support/endpoints.h"

namespace orv::installer {

// The catalogue numbers of the window's radio buttons.
enum class 目录种类 : int {
    LiteLoader = 1,
    原版 = 2,
    Forge = 3,
    OptiFine = 4,
    Forge新版 = 5,
    NeoForge = 6,
    Fabric = 7,
    Quilt = 8
};

// The catalogues listed per game version (they need one to be fetched): the newer Forge,
// NeoForge, and the loader builds of Fabric and Quilt.
bool 按游戏版本(目录种类 种类);

struct 列定义 {
    std::string 标题;
    int 宽度 = 0;
};

// The list's columns for a catalogue, in order (five for Forge, four for the loaders, three for
// the others).
std::vector<列定义> 目录列(目录种类 种类);

// The note label `bmcl` for a catalogue.
std::string 目录说明(目录种类 种类);

// "vanilla", "forge", "optifine", "liteloader", "forge-modern", "neoforge", "fabric", "quilt"
// (the command line's names); false when unknown.
bool 目录种类_取自(std::string_view 名称, 目录种类& 种类);
std::string_view 目录名称(目录种类 种类);

// One row: its fields, split from the entry text at "|" (empty parts count as missing).
struct 版本条目 {
    std::string 文本;  // the fields joined by "|", as the table keeps it
    std::vector<std::string> 字段;
    const std::string& 字段n(size_t 序号) const;  // f1, f2, ... counted from 1; "" past the end
};

class 版本条目表 {
  public:
    版本条目表() = default;
    explicit 版本条目表(目录种类 种类) : 种类_(种类) {}

    目录种类 种类() const { return 种类_; }
    const std::vector<版本条目>& 条目() const { return 条目_; }
    size_t 行数() const { return 条目_.size(); }
    bool 空() const { return 条目_.empty(); }
    // Row k (from 1); nullptr past the end.
    const 版本条目* 行(size_t k) const;
    // The texts the list shows in row k's columns.
    std::vector<std::string> 列文本(size_t k) const;
    void 加入(版本条目 条目) { 条目_.push_back(std::move(条目)); }

  private:
    目录种类 种类_ = 目录种类::原版;
    std::vector<版本条目> 条目_;
};

struct 目录结果 {
    版本条目表 表;
    // An entry with too few fields ended the list: "获取列表失败" is shown; the rows before it
    // stay.
    bool 列表失败 = false;
    // The text was JSON: an empty table then is a catalogue without entries, not a failed
    // fetch.
    bool 已读取 = false;
    // Why the fetch failed, naming the address ("<address>: 超时"); empty when a text arrived.
    std::string 错误;
};

// The catalogue's address on the mirror; 游戏版本 for the kinds listed per game version.
std::string 目录地址(目录种类 种类, const support::Endpoints& 端点, std::string_view 游戏版本 = {});

// Reads a fetched catalogue text. A text that is not JSON gives an empty table without failure.
// The loader services do not repeat the game version in their rows: 游戏版本 gives it.
目录结果 解析目录(目录种类 种类, std::string_view 文本, std::string_view 游戏版本 = {});

// Fetches (one GET, the body whole, under the metadata limits of `策略`) and reads the
// catalogue. A stop request ends the fetch (an empty catalogue).
目录结果 获取目录(目录种类 种类, const support::Endpoints& 端点, std::stop_token 停止 = {},
                  std::string_view 游戏版本 = {}, const platform::CurlPolicy& 策略 = {});

inline constexpr std::string_view 列表失败文本 = "获取列表失败";

}  // namespace orv::installer
