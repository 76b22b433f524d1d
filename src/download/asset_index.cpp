#include "download/asset_index.h"

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "download/part_file.h"
#include "support/utf8_text.h"

namespace orv::download {

namespace {

using json = nlohmann::json;

// The same nesting limit as the document class: deeper text is refused as a whole.
constexpr size_t kMaxDepth = 512;

// Positions of the objects read so far, by name: open addressing over a power-of-two table
// that stays at most half full, so a repeated name is found without a node per object.
class 名称表 {
  public:
    explicit 名称表(const std::vector<资源对象>& 对象) : 对象_(对象) {}

    std::optional<size_t> 查找(std::string_view name) const {
        if (槽_.empty()) return std::nullopt;
        for (size_t i = 起点(name);; i = (i + 1) & (槽_.size() - 1)) {
            if (槽_[i] == 0) return std::nullopt;
            if (对象_[槽_[i] - 1].名称 == name) return 槽_[i] - 1;
        }
    }
    // Adds the newest object, whose name 查找 did not find.
    void 加入() {
        if ((对象_.size()) * 2 > 槽_.size()) {
            槽_.assign(std::max<size_t>(1024, 槽_.size() * 2), 0);
            for (size_t p = 0; p + 1 < 对象_.size(); ++p) 放入(p);
        }
        放入(对象_.size() - 1);
    }

  private:
    size_t 起点(std::string_view name) const {
        return std::hash<std::string_view>{}(name) & (槽_.size() - 1);
    }
    void 放入(size_t p) {
        size_t i = 起点(对象_[p].名称);
        while (槽_[i] != 0) i = (i + 1) & (槽_.size() - 1);
        槽_[i] = static_cast<std::uint32_t>(p + 1);
    }

    const std::vector<资源对象>& 对象_;
    std::vector<std::uint32_t> 槽_;  // position + 1; 0 is a free slot
};

// Follows the parser's events (texts are copied, not moved: the parser reuses its buffer, which
// would otherwise grow afresh for every text): depth 1 is the root object's members, 2 the members
// of "objects", 3 the members of one object. Everything deeper is only counted. A repeated name at
// depth 2 goes back to its first object, whose value starts afresh.
class 索引读者 {
  public:
    // Room for the objects a text of this size can hold, so that a large index is not copied
    // as the list grows (pages never touched cost nothing).
    explicit 索引读者(size_t 文本长度) : 预留_(文本长度 / 64) {}

    bool 有对象表 = false;  // the last "objects" member is present and not null

    bool null() { return 值(false, nullptr, nullptr); }
    bool boolean(bool) { return 值(true, nullptr, nullptr); }
    bool number_integer(std::int64_t) { return 值(true, nullptr, nullptr); }
    bool number_unsigned(std::uint64_t n) { return 值(true, nullptr, &n); }
    bool number_float(double, const std::string&) { return 值(true, nullptr, nullptr); }
    bool string(std::string& s) { return 值(true, &s, nullptr); }
    bool binary(json::binary_t&) { return false; }
    bool start_object(size_t) { return 打开(true); }
    bool start_array(size_t) { return 打开(false); }
    bool end_object() { return 关闭(); }
    bool end_array() { return 关闭(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    bool key(std::string& name) {
        if (深度_ == 1) {
            在对象表键_ = name == "objects";
            if (在对象表键_) {  // a later "objects" replaces an earlier one
                对象_.clear();
                状态_.clear();
                对象_.reserve(预留_);
                状态_.reserve(预留_);
                名称_ = std::make_unique<名称表>(对象_);
                有对象表 = false;
            }
        } else if (深度_ == 2 && 收集中_) {
            if (auto at = 名称_->查找(name)) {
                当前_ = *at;
                对象_[当前_].哈希.clear();
                对象_[当前_].大小.reset();
                状态_[当前_] = 0;
            } else {
                当前_ = 对象_.size();
                对象_.push_back({name, {}, std::nullopt});
                状态_.push_back(0);
                名称_->加入();
            }
            字段_ = 字段::无;
        } else if (深度_ == 3 && 在条目中()) {
            字段_ = name == "hash" ? 字段::哈希 : name == "size" ? 字段::大小 : 字段::无;
        }
        return true;
    }

    // The objects that can name a file, in document order.
    std::vector<资源对象> 结果() && {
        size_t kept = 0;
        for (size_t i = 0; i < 对象_.size(); ++i) {
            const bool ok = 状态_[i] == (是对象 | 哈希有效) && 是SHA1(对象_[i].哈希);
            if (ok && kept != i) 对象_[kept] = std::move(对象_[i]);
            kept += ok;
        }
        对象_.resize(kept);
        return std::move(对象_);
    }

  private:
    enum class 字段 { 无, 哈希, 大小 };
    static constexpr std::uint8_t 是对象 = 1, 哈希有效 = 2;

    bool 在条目中() const { return 收集中_ && (状态_[当前_] & 是对象); }

    // A scalar at the current depth (string and unsigned number passed when they are one).
    bool 值(bool 非空, std::string* 文本, const std::uint64_t* 数) {
        if (深度_ == 0) return false;  // the root is not an object
        if (深度_ == 1 && 在对象表键_) 有对象表 = 非空;
        if (深度_ == 3 && 在条目中()) 置字段(文本, 数);
        return true;
    }

    void 置字段(std::string* 文本, const std::uint64_t* 数) {
        资源对象& o = 对象_[当前_];
        if (字段_ == 字段::哈希) {
            状态_[当前_] = static_cast<std::uint8_t>(文本 ? 状态_[当前_] | 哈希有效
                                                          : 状态_[当前_] & ~哈希有效);
            if (文本) o.哈希 = *文本;
        } else if (字段_ == 字段::大小) {
            o.大小 = 数 ? std::optional<std::uint64_t>(*数) : std::nullopt;
        }
    }

    bool 打开(bool 对象) {
        if (深度_ >= kMaxDepth || (深度_ == 0 && !对象)) return false;
        if (深度_ == 1 && 在对象表键_) {
            有对象表 = true;
            收集中_ = 对象;
        } else if (深度_ == 2 && 收集中_) {
            if (对象) 状态_[当前_] |= 是对象;
        } else if (深度_ == 3 && 在条目中()) {
            置字段(nullptr, nullptr);
        }
        ++深度_;
        return true;
    }

    bool 关闭() {
        if (--深度_ == 1) 收集中_ = false;
        return true;
    }

    size_t 预留_;
    std::vector<资源对象> 对象_;
    std::vector<std::uint8_t> 状态_;  // 是对象 and 哈希有效 per object
    std::unique_ptr<名称表> 名称_;
    size_t 当前_ = 0;  // the object whose value is being read
    size_t 深度_ = 0;
    bool 在对象表键_ = false;
    bool 收集中_ = false;  // the open container at depth 2 is the "objects" object
    字段 字段_ = 字段::无;
};

}  // namespace

std::optional<std::vector<资源对象>> 读资源索引(std::string_view 文本) {
    std::string repaired;
    if (!support::is_valid_utf8(文本)) {
        repaired = support::repair_utf8(文本);
        文本 = repaired;
    }
    try {
        索引读者 reader(文本.size());
        if (!json::sax_parse(文本.begin(), 文本.end(), &reader) || !reader.有对象表)
            return std::nullopt;
        return std::move(reader).结果();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace orv::download
