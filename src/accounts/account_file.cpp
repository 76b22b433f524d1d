/*
 * Turns the account list into JSON text and back. One table of text members drives both
 * directions, so each is written and read under the same key, secrets being sealed on the way out
 * and unsealed on the way in. Entries of an unrecognised kind and unknown members of an entry are
 * carried along, so rewriting the file keeps them. Reading gives either the whole list or the
 * first reason for refusing it.
 */
#include "accounts/account_file.h"

#include "startup/token_protection.h"
#include "support/json_parse.h"

namespace orv::accounts {

namespace {

using json = nlohmann::ordered_json;

struct 文本成员 {
    std::string_view 键;
    std::string 账户::*值;
    bool 秘密;
    // A value of another type is kept as read rather than refused: a newer file may hold more.
    bool 宽松 = false;
};

constexpr 文本成员 文本成员表[] = {
    {"name", &账户::名称, false},
    {"uuid", &账户::UUID, false},
    {"accessToken", &账户::访问令牌, true},
    {"clientToken", &账户::客户端令牌, true},
    {"refreshToken", &账户::刷新令牌, true},
    {"xuid", &账户::xuid, false},
    {"clientId", &账户::客户端ID, false},
    {"apiRoot", &账户::API根, false},
    {"serverName", &账户::服务器名称, false},
    {"issuer", &账户::签发地址, false},
    {"user", &账户::登录名, false},
    {"skin", &账户::皮肤地址, false, true},
};

constexpr std::string_view 到期键 = "expiresAt";

bool 已知成员(std::string_view key) {
    if (key == "id" || key == "kind" || key == 到期键) return true;
    for (const auto& m : 文本成员表)
        if (m.键 == key) return true;
    return false;
}

bool 宽松成员(std::string_view key) {
    for (const auto& m : 文本成员表)
        if (m.键 == key) return m.宽松;
    return false;
}

json 项文档(const 账户& a) {
    json item = json::object();
    item["id"] = a.标识;
    item["kind"] = 类别名(a.类别);
    for (const auto& m : 文本成员表) {
        const std::string& value = a.*m.值;
        if (value.empty()) continue;
        // When 令牌_保护 returns an empty text the member is left out, so the secret is not written in
        // the clear.
        if (!m.秘密) {
            item[m.键] = value;
        } else if (std::string sealed = 令牌_保护(value); !sealed.empty()) {
            item[m.键] = sealed;
        }
    }
    if (a.令牌到期 != 0) item[到期键] = a.令牌到期;
    // Kept members come last and never replace one written above. A "skin" read as the number 5
    // goes back as 5 while 皮肤地址 is empty; once that holds an address, the address wins.
    for (const auto& [key, value] : a.其余.items())
        if (!已知成员(key) || (宽松成员(key) && !item.contains(key))) item[key] = value;
    return item;
}

// Text not in protected form is taken as it stands; a value that cannot be unsealed becomes empty
// and the entry still loads.
std::string 秘密值(const std::string& stored) {
    if (!令牌_已保护(stored)) return stored;
    return 令牌_解除保护(stored).value_or("");
}

// One entry, or why it cannot be one.
std::variant<账户, std::string> 项_取自(const json& item, size_t index) {
    std::string where = "第 " + std::to_string(index + 1) + " 个账户";
    if (!item.is_object()) return where + "不是一个对象";
    auto id = item.find("id");
    if (id == item.end() || !id->is_string() || id->get<std::string>().empty())
        return where + "缺少 id";
    账户 a;
    a.标识 = id->get<std::string>();
    for (const auto& m : 文本成员表) {
        auto v = item.find(m.键);
        if (v == item.end()) continue;
        if (!v->is_string() && m.宽松) {
            a.其余[m.键] = *v;
            continue;
        }
        if (!v->is_string()) return where + "的 " + std::string(m.键) + " 不是文本";
        a.*m.值 = m.秘密 ? 秘密值(v->get<std::string>()) : v->get<std::string>();
    }
    if (auto v = item.find(到期键); v != item.end()) {
        if (!v->is_number_integer()) return where + "的 expiresAt 不是整数";
        a.令牌到期 = v->get<int64_t>();
    }
    for (const auto& [key, value] : item.items())
        if (!已知成员(key)) a.其余[key] = value;
    return a;
}

}  // namespace

std::string 账户文件_文本(const 账户文件& 文件) {
    json doc = json::object();
    doc["format"] = 1;
    doc["selected"] = 文件.选定;
    json list = json::array();
    for (const auto& a : 文件.账户表) list.push_back(项文档(a));
    for (const auto& raw : 文件.未知项) list.push_back(raw);
    doc["accounts"] = std::move(list);
    // With the replace handler, invalid UTF-8 in a name becomes a replacement character; the
    // default handler would throw.
    return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::variant<账户文件, std::string> 账户文件_解析(std::string_view 文本) {
    auto doc = support::parse_json_text(文本);
    if (!doc) return std::string("不是有效的 JSON");
    if (!doc->is_object()) return std::string("内容不是一个 JSON 对象");
    账户文件 文件;
    if (auto s = doc->find("selected"); s != doc->end()) {
        if (!s->is_string()) return std::string("selected 不是文本");
        文件.选定 = s->get<std::string>();
    }
    auto list = doc->find("accounts");
    if (list == doc->end()) return 文件;
    if (!list->is_array()) return std::string("accounts 不是一个数组");
    for (size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        auto kind = item.is_object() && item.contains("kind") && item["kind"].is_string()
                        ? 类别_取自(item["kind"].get<std::string>())
                        : std::nullopt;
        // A kind that is present but not recognised, even one that is not text, such as 7, keeps
        // the whole entry raw instead of refusing the file.
        if (item.is_object() && item.contains("kind") && !kind) {
            文件.未知项.push_back(item);
            continue;
        }
        // An entry that is not an object passes this test too and is refused by 项_取自, so 类别 is set
        // below only from a kind that was found.
        if (item.is_object() && !kind) return "第 " + std::to_string(i + 1) + " 个账户缺少 kind";
        auto parsed = 项_取自(item, i);
        if (auto* why = std::get_if<std::string>(&parsed)) return *why;
        账户 a = std::get<账户>(std::move(parsed));
        a.类别 = *kind;
        文件.账户表.push_back(std::move(a));
    }
    return 文件;
}

}  // namespace orv::accounts
