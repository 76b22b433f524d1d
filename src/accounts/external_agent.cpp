#include "accounts/external_agent.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "accounts/external_url.h"
#include "platform/files.h"
#include "startup/base64.h"
#include "support/ascii.h"

namespace orv::accounts {
namespace {

using json = nlohmann::json;

constexpr std::string_view kRecordName = "authlib-injector.json";
constexpr size_t kMaxJarBytes = 16u << 20;

struct Kept {
    代理制品 record;
    std::string path;
};

bool is_sha256(std::string_view hex) {
    if (hex.size() != 64) return false;
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// The version as part of a file name: letters, digits, '.', '-' and '_' only.
std::string file_name_for(std::string_view version) {
    std::string name = "authlib-injector-";
    for (char c : version)
        name += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'
                    ? c
                    : '_';
    return name + ".jar";
}

std::string text_member(const json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The kept jar, when its record is readable and the file still has the recorded digest.
std::optional<Kept> kept_agent(const std::string& folder) {
    auto text = platform::read_file(platform::join_path(folder, std::string(kRecordName)));
    if (!text) return std::nullopt;
    auto record = 外置_解析制品记录(*text);
    if (!record) return std::nullopt;
    std::string path = platform::join_path(folder, file_name_for(record->版本));
    auto bytes = platform::read_file(path);
    if (!bytes || sha256_hex(*bytes) != record->SHA256) return std::nullopt;
    return Kept{*record, path};
}

std::optional<代理制品> latest_record(const std::string& base, const platform::UrlReadOptions& o) {
    if (base.empty()) return std::nullopt;
    return 外置_解析制品记录(platform::url_read(base + "/artifact/latest.json", o));
}

bool store(const std::string& folder, const 代理制品& record, std::string_view jar) {
    json doc = {{"build_number", record.构建号},
                {"version", record.版本},
                {"download_url", record.下载地址},
                {"checksums", {{"sha256", record.SHA256}}}};
    return platform::make_folders(folder) &&
           platform::write_file_atomic(platform::join_path(folder, file_name_for(record.版本)),
                                       jar) &&
           platform::write_file_atomic(platform::join_path(folder, std::string(kRecordName)),
                                       doc.dump(2) + "\n");
}

// Fetches and checks the jar the record names; empty text on success, else why not.
std::string fetch_checked(const std::string& folder, const 代理制品& record,
                          platform::UrlReadOptions o) {
    o.max_bytes = kMaxJarBytes;
    std::string jar = platform::url_read(record.下载地址, o);
    if (jar.empty()) return "authlib-injector " + record.版本 + " 下载失败: " + record.下载地址;
    if (sha256_hex(jar) != record.SHA256) {
        return "authlib-injector " + record.版本 +
               " 的 SHA-256 校验失败，文件与版本记录不符，已丢弃且不会使用: " + record.下载地址;
    }
    if (!store(folder, record, jar)) return "无法写入 authlib-injector: " + folder;
    return {};
}

}  // namespace

std::optional<代理制品> 外置_解析制品记录(std::string_view 文本) {
    json doc = json::parse(文本, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    代理制品 r;
    auto build = doc.find("build_number");
    if (build == doc.end() || !build->is_number_integer() || build->get<long>() <= 0)
        return std::nullopt;
    r.构建号 = build->get<long>();
    r.版本 = text_member(doc, "version");
    r.下载地址 = text_member(doc, "download_url");
    auto sums = doc.find("checksums");
    if (sums != doc.end() && sums->is_object())
        r.SHA256 = ascii_lower(text_member(*sums, "sha256"));
    if (r.版本.empty() || !外置_可用地址(r.下载地址) || !is_sha256(r.SHA256)) return std::nullopt;
    return r;
}

std::string 外置_代理目录(std::string_view 游戏目录) {
    return platform::join_path(std::string(游戏目录), "authlib-injector");
}

代理准备结果 外置_准备代理(const std::string& 游戏目录, const support::Endpoints& 端点,
                           const auth::HTTP限制& 限制) {
    std::string folder = 外置_代理目录(游戏目录);
    platform::UrlReadOptions options = 外置_读取选项(限制);
    std::optional<Kept> kept = kept_agent(folder);
    std::string base = support::authlib_injector_base(端点);
    auto latest = latest_record(base, options);
    if (!latest) latest = latest_record(端点.authlib_injector_download, options);
    if (latest && (!kept || latest->构建号 > kept->record.构建号)) {
        std::string why = fetch_checked(folder, *latest, options);
        if (why.empty())
            return {platform::join_path(folder, file_name_for(latest->版本)), latest->版本, {}, {}};
        if (!kept) return {{}, {}, why, {}};
        return {kept->path,
                kept->record.版本,
                {},
                why + "\r\n继续使用已有的 " + kept->record.版本 + "。"};
    }
    if (kept) return {kept->path, kept->record.版本, {}, {}};
    return {{}, {}, "无法获取 authlib-injector 的版本信息: " + base + "/artifact/latest.json", {}};
}

}  // namespace orv::accounts
