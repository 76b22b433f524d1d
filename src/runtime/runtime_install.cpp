/*
 * Installs or repairs a runtime in two stages. 取运行时来源 fetches the index, finds the component's
 * manifest, checks that text against the index's SHA-1 and parses it. 安装运行时 removes the version
 * marker, then has 安装过程 make folders, queue the files that do not match, finish them once the
 * caller's download function has run, and create links. The order matters: 完成文件 works through the
 * list 排队 fills, and the first error stops the later steps, so the marker comes back only after
 * full success.
 */
#include "runtime/runtime_install.h"

#include <vector>

#include "download/part_file.h"
#include "platform/file_handle.h"
#include "platform/file_modes.h"
#include "platform/files.h"
#include "platform/url_reader.h"
#include "runtime/lzma_unpack.h"
#include "runtime/runtime_store.h"
#include "support/ascii.h"
#include "support/path_rule.h"

namespace orv::runtime {

namespace {

// A file handed to the download engine: where it lands, and whether it lands packed.
struct 待取文件 {
    // Points into the manifest of the 运行时来源, which has to outlive the install.
    const 运行时条目* 条目;
    std::string 目标;
    std::string 落地;
    bool 压缩;
};

download::文件校验 check_of(const 下载项& item) {
    return {item.大小, item.哈希};
}

// Writes `error` only on failure. An empty answer counts as one, because url_read gives no way to
// tell the two apart.
std::string fetch_text(const std::string& url, std::stop_token stop, std::string_view what,
                       std::string& error) {
    platform::UrlReadOptions options;
    options.stop = std::move(stop);
    std::string text = platform::url_read(url, options);
    if (text.empty()) error = "无法下载" + std::string(what) + ": " + url;
    return text;
}

class 安装过程 {
  public:
    安装过程(const std::string& 游戏目录, const 运行时来源& 来源, const support::Endpoints& 端点)
        : 来源_(来源), 端点_(端点), 根_(运行时目录(游戏目录, 来源.版本.组件)) {}

    std::string 建目录() {
        if (!platform::make_folders(根_)) return "无法创建文件夹 " + 根_;
        for (const auto& e : 来源_.清单.条目) {
            if (e.种类 != 条目种类::目录) continue;
            // The made-up last part "-" makes the entry's own folder one of the folders on the
            // way, so it is checked along with its parents.
            if (!platform::only_folders_on_the_way(根_, e.路径 + "/-") ||
                !platform::make_folders(platform::join_path(根_, e.路径))) {
                return "无法创建文件夹 " + platform::join_path(根_, e.路径);
            }
        }
        return {};
    }

    // Every file not yet in place goes into the request; the others get their execute bits.
    std::string 排队(download::下载请求& 请求, 安装结果& 结果) {
        for (const auto& e : 来源_.清单.条目) {
            if (e.种类 != 条目种类::文件) continue;
            std::string target = platform::join_path(根_, e.路径);
            if (!platform::only_folders_on_the_way(根_, e.路径) ||
                !platform::make_folders(platform::parent_folder(target))) {
                return "无法写入 " + target + "（路径上有链接或文件）";
            }
            // Compared with the raw form even when the packed one would be fetched, since the raw
            // file is what stays on disk.
            if (platform::plain_file_exists(target) &&
                download::文件相符(target, check_of(e.原始))) {
                if (!platform::set_executable(target, e.可执行)) return "无法设置权限: " + target;
                ++结果.已有文件数;
                continue;
            }
            // A damaged file of the right size would otherwise count as present.
            if (!platform::remove_file(target)) return "无法替换 " + target;
            const 下载项& form = 下载形式(e);
            bool packed = &form != &e.原始;
            待取文件 f{&e, target, packed ? target + ".lzma" : target, packed};
            // The three lists and 待取_ grow together: position i means the same file in all of
            // them, which 完成文件 relies on. The check given here is for the bytes as fetched; 解包
            // checks the raw ones.
            请求.下载地址表.push_back(规则_运行时地址(form.地址, 端点_));
            请求.下载路径表.push_back(f.落地);
            请求.校验表.push_back(check_of(form));
            待取_.push_back(std::move(f));
        }
        结果.下载文件数 = static_cast<int>(待取_.size());
        return {};
    }

    std::string 完成文件(const download::下载请求& 请求) {
        for (size_t i = 0; i < 待取_.size(); ++i) {
            const 待取文件& f = 待取_[i];
            // A true result from 下载 does not say that each file arrived, so each is looked for
            // where it should have landed.
            if (!platform::plain_file_exists(f.落地)) return failure_of(请求, i);
            if (f.压缩) {
                if (std::string why = 解包(f); !why.empty()) return why;
            }
            if (!platform::set_executable(f.目标, f.条目->可执行)) return "无法设置权限: " + f.目标;
        }
        return {};
    }

    std::string 建链接() {
        for (const auto& e : 来源_.清单.条目) {
            if (e.种类 != 条目种类::链接) continue;
            std::string at = platform::join_path(根_, e.路径);
            if (!链接在目录内(e.路径, e.链接目标)) {
                return "链接指向运行时文件夹之外，已拒绝: " + e.路径 + " -> " + e.链接目标;
            }
            if (!platform::only_folders_on_the_way(根_, e.路径) ||
                !platform::make_folders(platform::parent_folder(at))) {
                return "无法创建链接 " + at + "（路径上有链接或文件）";
            }
            // A link that already has the right text is kept, so a repair pass leaves it alone.
            if (platform::read_link(at) == e.链接目标) continue;
            if (!platform::make_link(e.链接目标, at)) return "无法创建链接 " + at;
        }
        return {};
    }

  private:
    // Unpacks beside the target and renames only after the check, so that partial or unchecked
    // data does not appear under the target's name.
    std::string 解包(const 待取文件& f) {
        std::string unpacked = f.目标 + ".unpack";
        // The raw size caps the output: with 1000 bytes stated, unpacking fails as soon as it
        // would write more. A shorter result gets through here and is caught by the size and SHA-1
        // check below.
        std::string why = 解压lzma(f.落地, unpacked, f.条目->原始.大小);
        platform::remove_file(f.落地);
        if (!why.empty()) return "解压失败（" + why + "）: " + f.目标;
        if (!download::文件相符(unpacked, check_of(f.条目->原始))) {
            platform::remove_file(unpacked);
            return "文件校验失败（SHA-1 或大小不符）: " + f.目标;
        }
        if (std::string err = platform::rename_file(unpacked, f.目标); !err.empty()) {
            platform::remove_file(unpacked);
            return "无法写入 " + f.目标 + ": " + err;
        }
        return {};
    }

    // Why the i-th file is missing, in the engine's words when it gave them.
    static std::string failure_of(const download::下载请求& 请求, size_t i) {
        for (const auto& f : 请求.失败表) {
            // The engine numbers its files from 1, so i = 0 looks for 序号 1.
            if (f.序号 == static_cast<int>(i) + 1) return "下载失败（" + f.原因 + "）: " + f.地址;
        }
        return "下载失败: " + 请求.下载地址表[i];
    }

    const 运行时来源& 来源_;
    const support::Endpoints& 端点_;
    std::string 根_;
    std::vector<待取文件> 待取_;
};

}  // namespace

std::optional<运行时来源> 取运行时来源(std::string_view 组件, const support::Endpoints& 端点,
                                       std::stop_token 停止, std::string& 错误) {
    if (!安全名称(组件)) {
        错误 = "运行时名称无效: " + std::string(组件);
        return std::nullopt;
    }
    std::string index_url = 规则_运行时地址(端点.java_runtime_index, 端点);
    std::string index = fetch_text(index_url, 停止, " Java 运行时列表", 错误);
    if (index.empty()) return std::nullopt;
    std::string why;
    auto version = 查找运行时(index, 本机平台(), 组件, why);
    if (!version) {
        错误 = why + ": " + index_url;
        return std::nullopt;
    }
    std::string manifest_url = 规则_运行时地址(version->清单.地址, 端点);
    std::string text = fetch_text(manifest_url, 停止, " Java 运行时清单", 错误);
    if (text.empty()) return std::nullopt;
    if (download::数据SHA1(text) != ascii_lower(version->清单.哈希)) {
        错误 = "Java 运行时清单校验失败（SHA-1 不符）: " + manifest_url;
        return std::nullopt;
    }
    auto manifest = 解析清单(text, why);
    if (!manifest) {
        错误 = why + ": " + manifest_url;
        return std::nullopt;
    }
    return 运行时来源{std::move(*version), std::move(*manifest)};
}

安装结果 安装运行时(const std::string& 游戏目录, const 运行时来源& 来源,
                    const support::Endpoints& 端点, const 下载函数& 下载) {
    安装结果 结果;
    const std::string& component = 来源.版本.组件;
    std::string marker = 版本标记(游戏目录, component);
    // Whatever happens below, the runtime is not used until it is whole again.
    if (!安全名称(component) || !platform::remove_file(marker)) {
        结果.错误 = "无法安装 " + component + ": " + marker;
        return 结果;
    }
    安装过程 run(游戏目录, 来源, 端点);
    download::下载请求 请求;
    请求.下载名称 = component;
    结果.错误 = run.建目录();
    if (结果.错误.empty()) 结果.错误 = run.排队(请求, 结果);
    // With every file in place the request is empty and the engine is not called, so a repair can
    // finish without a download.
    if (结果.错误.empty() && !请求.下载地址表.empty() && !下载(请求)) 结果.错误 = "下载已中断";
    if (结果.错误.empty()) 结果.错误 = run.完成文件(请求);
    if (结果.错误.empty()) 结果.错误 = run.建链接();
    if (结果.错误.empty() && !platform::write_file_atomic(marker, 来源.版本.版本名 + "\n")) {
        结果.错误 = "无法写入 " + marker;
    }
    return 结果;
}

// Weighs how far up the target climbs against how deep the link lies. A link at "lib/server/a.so"
// has depth 2: "../../bin/b" climbs 2 and passes, "../../../b" climbs 3 and is refused. Only
// leading ".." parts are counted, as one after a name would start from wherever a link of that
// name leads.
bool 链接在目录内(std::string_view 链接路径, std::string_view 目标) {
    if (目标.empty() || 目标.front() == '/') return false;
    size_t depth = 0;
    for (char c : 链接路径) depth += c == '/';
    size_t ups = 0;
    while (目标 == ".." || 目标.starts_with("../")) {
        ++ups;
        // "../" takes three characters, a final ".." just two; the latter leaves an empty rest,
        // which is allowed.
        目标.remove_prefix(目标.size() > 2 ? 3 : 2);
    }
    return ups <= depth && (目标.empty() || 安全相对路径(目标));
}

}  // namespace orv::runtime
