#define PCRE2_CODE_UNIT_WIDTH 8
#include "support/regex.h"

#include <pcre2.h>

#include <algorithm>

#include "support/regex_replacement.h"
#include "support/text_encoding.h"
#include "support/utf8_text.h"

namespace orv {

namespace {

struct code_free {
    void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct match_data_free {
    void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};
struct match_context_free {
    void operator()(pcre2_match_context* m) const { pcre2_match_context_free(m); }
};
struct jit_stack_free {
    void operator()(pcre2_jit_stack* s) const { pcre2_jit_stack_free(s); }
};
struct compile_context_free {
    void operator()(pcre2_compile_context* c) const { pcre2_compile_context_free(c); }
};
using code_ptr = std::unique_ptr<pcre2_code, code_free>;
using match_data_ptr = std::unique_ptr<pcre2_match_data, match_data_free>;

const auto* bytes(std::string_view s) {
    return reinterpret_cast<PCRE2_SPTR>(s.data());
}

// A match context with a JIT stack large enough for lazy groups over big subjects.
struct match_context {
    std::unique_ptr<pcre2_jit_stack, jit_stack_free> stack{
        pcre2_jit_stack_create(32 * 1024, 4 * 1024 * 1024, nullptr)};
    std::unique_ptr<pcre2_match_context, match_context_free> context{
        pcre2_match_context_create(nullptr)};
    match_context() {
        if (stack && context) pcre2_jit_stack_assign(context.get(), nullptr, stack.get());
    }
};

// The script dialect on PCRE2: "\uHHHH" and "\xHH" escapes, "[]" and "[^]" as empty and
// any-character classes, unset back-references match empty, "$" without multiline only at the very
// end, CR, LF and CRLF as line breaks ("." never matches one). Without PCRE2_UCP, "\d", "\w" and
// "\b" stay ASCII as in a script.
code_ptr compile(std::string_view pattern, bool caseless, bool multiline) {
    uint32_t options = PCRE2_UTF | PCRE2_ALT_BSUX | PCRE2_ALLOW_EMPTY_CLASS |
                       PCRE2_MATCH_UNSET_BACKREF | PCRE2_DOLLAR_ENDONLY;
    if (caseless) options |= PCRE2_CASELESS;
    if (multiline) options |= PCRE2_MULTILINE;
    std::unique_ptr<pcre2_compile_context, compile_context_free> context(
        pcre2_compile_context_create(nullptr));
    if (!context) return nullptr;
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANYCRLF);
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_ptr code(
        pcre2_compile(bytes(pattern), pattern.size(), options, &error, &offset, context.get()));
    if (code) pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);  // falls back when unavailable
    return code;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    size_t done = 0;
    for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, done)) {
        out.append(text.substr(done, at - done)).append(to);
        done = at + from.size();
    }
    return out.append(text.substr(done));
}

// Where the search goes on after a match ending at `end`: there, unless the match was empty
// (or made no progress), in which case one character further, as a script's global loop does.
size_t next_start(std::string_view subject, size_t start, size_t begin, size_t end) {
    if (end > start && end != begin) return end;
    const size_t at = std::max(start, end);
    if (at >= subject.size()) return subject.size() + 1;
    return at + std::max<size_t>(1, support::utf8_sequence_length(subject, at));
}

}  // namespace

struct 正则表达式类::状态 {
    std::string 模式;
    std::string 主题;  // always well-formed UTF-8
    bool 全局 = true;
    code_ptr 代码;
    bool 有列表 = false;
    int 组数 = 0;
    // Per match, (groups + 1) pairs of byte offsets; PCRE2_UNSET for a group without a part.
    std::vector<PCRE2_SIZE> 偏移;
    // Last converted offset (UTF-8 bytes -> GBK bytes), so ascending reads stay linear.
    mutable size_t 缓存字节 = 0;
    mutable size_t 缓存GBK = 0;

    size_t 跨度() const { return static_cast<size_t>(组数 + 1) * 2; }
    size_t 匹配数() const { return 有列表 ? 偏移.size() / 跨度() : 0; }
    const PCRE2_SIZE* 匹配(int n) const {
        if (n < 1 || static_cast<size_t>(n) > 匹配数()) return nullptr;
        return 偏移.data() + (n - 1) * 跨度();
    }
    int GBK偏移(size_t 字节) const;
    void 搜索();
};

int 正则表达式类::状态::GBK偏移(size_t 字节) const {
    if (字节 < 缓存字节) 缓存字节 = 缓存GBK = 0;
    缓存GBK += support::gbk_length(std::string_view(主题).substr(缓存字节, 字节 - 缓存字节));
    缓存字节 = 字节;
    return static_cast<int>(缓存GBK);
}

void 正则表达式类::状态::搜索() {
    match_data_ptr data(pcre2_match_data_create_from_pattern(代码.get(), nullptr));
    match_context context;
    if (!data) return;
    uint32_t options = 0;  // the first call checks the UTF-8, later ones need not
    for (size_t start = 0; start <= 主题.size();) {
        const int rc = pcre2_match(代码.get(), bytes(主题), 主题.size(), start, options, data.get(),
                                   context.context.get());
        options = PCRE2_NO_UTF_CHECK;
        if (rc < 0) break;  // no further match, or a resource limit: keep what was found
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
        偏移.insert(偏移.end(), ov, ov + 跨度());
        if (!全局) break;
        start = next_start(主题, start, ov[0], ov[1]);
    }
}

正则表达式类::正则表达式类() : s_(std::make_unique<状态>()) {}

正则表达式类::~正则表达式类() = default;

正则表达式类::正则表达式类(const 正则表达式类& other) : s_(std::make_unique<状态>()) {
    *this = other;
}

正则表达式类& 正则表达式类::operator=(const 正则表达式类& other) {
    if (this == &other) return *this;
    const 状态& o = *other.s_;
    code_ptr code;
    if (o.代码) {
        code.reset(pcre2_code_copy(o.代码.get()));
        if (code) pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
    }
    s_->模式 = o.模式;
    s_->主题 = o.主题;
    s_->全局 = o.全局;
    s_->代码 = std::move(code);
    s_->有列表 = o.有列表 && s_->代码 != nullptr;
    s_->组数 = o.组数;
    s_->偏移 = o.偏移;
    s_->缓存字节 = s_->缓存GBK = 0;
    return *this;
}

bool 正则表达式类::创建(std::string_view 正则文本, std::string_view 被搜索文本, bool 区分大小写,
                        bool 多行, bool 全局, bool 替换引号) {
    s_ = std::make_unique<状态>();
    s_->模式 = 替换引号 ? replace_all(正则文本, "#引号", "\"") : std::string(正则文本);
    // Matching needs well-formed UTF-8; stray bytes become U+FFFD so the rest still matches.
    s_->主题 = support::is_valid_utf8(被搜索文本) ? std::string(被搜索文本)
                                                  : support::repair_utf8(被搜索文本);
    s_->全局 = 全局;
    s_->代码 = compile(s_->模式, !区分大小写, 多行);
    if (!s_->代码) return false;
    uint32_t groups = 0;
    pcre2_pattern_info(s_->代码.get(), PCRE2_INFO_CAPTURECOUNT, &groups);
    s_->组数 = static_cast<int>(groups);
    s_->搜索();
    s_->有列表 = true;
    return true;
}

std::string 正则表达式类::取正则文本() const {
    return s_->模式;
}

std::string 正则表达式类::替换(std::string_view 替换文本) const {
    if (!s_->有列表) return "";
    const std::string replacement =
        support::pcre2_replacement(support::repair_utf8(替换文本), s_->组数);
    const uint32_t options = (s_->全局 ? PCRE2_SUBSTITUTE_GLOBAL : 0) |
                             PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | PCRE2_SUBSTITUTE_UNSET_EMPTY;
    match_context context;
    std::string out(s_->主题.size() + replacement.size() + 64, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        const int rc =
            pcre2_substitute(s_->代码.get(), bytes(s_->主题), s_->主题.size(), 0, options, nullptr,
                             context.context.get(), bytes(replacement), replacement.size(),
                             reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (rc >= 0) {
            out.resize(length);
            return out;
        }
        if (rc != PCRE2_ERROR_NOMEMORY) break;
        out.assign(length, '\0');  // the length needed, terminating zero included
    }
    return s_->主题;  // the engine gave up (a resource limit): the subject unchanged
}

int 正则表达式类::取匹配数量() const {
    return static_cast<int>(s_->匹配数());
}

std::string 正则表达式类::取匹配文本(int 匹配索引, int* 位置) const {
    const PCRE2_SIZE* m = s_->匹配(匹配索引);
    if (m == nullptr) return "";
    if (位置 != nullptr) *位置 = s_->GBK偏移(m[0]);
    return s_->主题.substr(m[0], m[1] - m[0]);
}

std::string 正则表达式类::取子匹配文本(int 匹配索引, int 子匹配索引, int* 位置) const {
    const PCRE2_SIZE* m = s_->匹配(匹配索引);
    if (m == nullptr || 子匹配索引 < 1 || 子匹配索引 > s_->组数) return "";
    const PCRE2_SIZE begin = m[2 * 子匹配索引];
    const std::string text =
        begin == PCRE2_UNSET ? "" : s_->主题.substr(begin, m[2 * 子匹配索引 + 1] - begin);
    // The group's position is where its text first occurs from the start of its match on.
    if (位置 != nullptr) *位置 = s_->GBK偏移(std::min(s_->主题.find(text, m[0]), m[1]));
    return text;
}

int 正则表达式类::取子匹配数量() const {
    return s_->匹配数() > 0 ? s_->组数 : 0;
}

}  // namespace orv
