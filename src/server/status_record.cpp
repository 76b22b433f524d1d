/*
 * Fills a status record from the JSON text of a server's reply. 填充状态信息 repairs the text's UTF-8,
 * parses it into a tree and lets the helpers pull out player counts, icon, description and mods by
 * dotted path. The helpers only read the tree, so their order does not matter. The latency is not
 * set here; the ping adds it afterwards.
 */
#include "server/status_record.h"

#include <nettle/base64.h>

#include <algorithm>

#include "server/json_tree.h"
#include "support/utf8_text.h"

namespace orv::server {
namespace {

// Every occurrence of `what`, left to right without re-reading what a removal joined.
void 全部删除(std::string& 文本, std::string_view what) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = 文本.find(what, from)) != std::string::npos; from = at + what.size()) {
        out.append(文本, from, at - from);
    }
    if (from == 0) return;
    out.append(文本, from);
    文本 = std::move(out);
}

void 删除引号(std::string& 文本) {
    std::erase(文本, '"');
}

// Standard Base64; empty bytes when the text is empty or does not decode.
std::string 解码Base64(std::string_view 文本) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // The macro gives an upper bound for the decoded size; the resize below cuts the buffer to the
    // bytes written.
    std::string out(BASE64_DECODE_LENGTH(文本.size()), '\0');
    size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(out.data()), 文本.size(),
                              文本.data()) ||
        !base64_decode_final(&ctx)) {
        return {};
    }
    out.resize(length);
    return out;
}

std::string 图标字节(const JSON树类& 树) {
    const std::string favicon = 树.取文本("favicon");
    constexpr std::string_view marker = "base64,";
    // Skips a data URI prefix: "data:image/png;base64,AAAA" decodes just "AAAA", to three zero
    // bytes. Without the marker there is no icon.
    const size_t at = favicon.rfind(marker);
    if (at == std::string::npos) return {};
    return 解码Base64(std::string_view(favicon).substr(at + marker.size()));
}

std::string 人数(const JSON树类& 树, std::string_view 路径) {
    std::string text = 格式码过滤(std::to_string(树.取整数(路径)));
    全部删除(text, "\r\n");
    return text;
}

// The plain or "text" description, then the "text" member of every extra piece.
std::string 描述文本(const JSON树类& 树) {
    std::string 描述 = 格式码过滤(树.是否存在("description.text") ? 树.取文本("description.text")
                                                                  : 树.取文本("description"));
    const size_t pieces = 树.取成员数("description.extra");
    for (size_t i = 0; 树.是否存在("description.extra") && i < pieces; ++i) {
        const std::string piece = "description.extra[" + std::to_string(i) + "]";
        // Only names the piece really has are visited, so a piece without "text" adds nothing. A
        // "text" of "A " with one extra piece "B" gives "A B".
        for (const std::string& name : 树.取成员名(piece)) {
            if (name != "text") continue;
            std::string value = 树.取文本(piece + ".text");
            删除引号(value);
            描述 += value;
        }
    }
    删除引号(描述);
    return 描述;
}

std::vector<模组项> 模组(const JSON树类& 树) {
    std::vector<模组项> mods;
    if (!树.是否存在("modinfo.modList")) return mods;
    const size_t count = 树.取成员数("modinfo.modList");
    for (size_t j = 0; j < count; ++j) {
        const std::string entry = "modinfo.modList[" + std::to_string(j) + "]";
        mods.push_back({树.取文本(entry + ".modid"), 树.取文本(entry + ".version")});
    }
    return mods;
}

}  // namespace

std::string 格式码过滤(std::string_view 文本) {
    // Codes are removed one after another in this order, so "§aHi§r" becomes "Hi". A pair formed
    // by an earlier removal goes only if its code comes later: "§§4a" vanishes, while "§§a4"
    // leaves "§4". Uppercase codes are not matched.
    static constexpr std::string_view codes = "4c6e2ab319d5f780lnokmr";
    std::string out(文本);
    for (const char code : codes) {
        std::string sequence = "§";
        sequence += code;
        全部删除(out, sequence);
    }
    全部删除(out, "?");
    return out;
}

bool 填充状态信息(std::string_view JSON文本, 服务器状态信息& 记录) {
    JSON树类 树;
    // Parsing comes before any assignment, so a text that does not parse leaves the record
    // untouched.
    if (!树.解析(support::repair_utf8(JSON文本))) return false;
    记录.版本名 = 树.取文本("version.name");
    记录.在线人数 = 人数(树, "players.online");
    记录.最大人数 = 人数(树, "players.max");
    记录.协议版本 = std::to_string(树.取整数("version.protocol"));
    记录.图标 = 图标字节(树);
    记录.描述 = 描述文本(树);
    记录.模组列表 = 模组(树);
    return true;
}

}  // namespace orv::server
