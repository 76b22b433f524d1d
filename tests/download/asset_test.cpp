// The asset download: index fetch and storage, which objects are queued and where, the end
// messages, and hostile indexes.
#include <filesystem>

#include "download/asset_index.h"
#include "download/part_file.h"
#include "download_fixture.h"
#include "launch/asset_update.h"
#include "launch/version_chain.h"
#include "platform/files.h"
#include "support/json_document.h"

namespace orv::download::test {
namespace {

namespace fs = std::filesystem;

// Runs the asset download against a loopback mirror and a temporary game folder, then checks the
// result code, the message boxes, the queued requests and the files on disk. The fixture publishes
// object contents with 索引, which returns the matching index text; a test puts that text at a
// mirror path and passes the address to 下载. Request and recording port last for a whole test, so
// counts and messages add up over several calls. The later tests compare the index reader 读资源索引
// with a reading through the document class, and check the queue built from a very large index.
std::string sha1(std::string_view data) {
    return 数据SHA1(data);
}

// Ties the environment and the recording port to the options of the base fixture. 问题 and 窗口次数 keep
// growing through a test, so a test that calls 下载 again clears 问题 first and expects the running
// total of windows.
class 资源测试 : public 下载测试 {
  protected:
    录制界面 界面;
    下载请求 请求;
    资源下载环境 环境;

    void SetUp() override {
        // Has to come first: it fills in the game folder and endpoints that are read below.
        下载测试::SetUp();
        // 打开下载窗口 dereferences this pointer, so it must be set before a download opens a window.
        界面.选项 = &选项;
        环境.游戏目录 = 选项.游戏目录;
        环境.端点 = 选项.端点;
    }

    // Puts each content on the mirror as an object and returns the index text listing them
    // under the given names (pretty-printed, as the real indexes are).
    std::string 索引(const std::vector<std::pair<std::string, std::string>>& objects) {
        // Objects lie under the first two digits of their hash: one that starts with 3f is served
        // at /assets/3f/3f… in full. Two names with equal content share one mirror file but keep
        // two entries in the index.
        std::string text = "{\n  \"objects\": {";
        for (size_t i = 0; i < objects.size(); ++i) {
            auto& [name, content] = objects[i];
            std::string h = sha1(content);
            镜像.put("/assets/" + h.substr(0, 2) + "/" + h, content);
            text += (i ? ",\n    \"" : "\n    \"") + name + "\": {\"hash\": \"" + h +
                    "\", \"size\": " + std::to_string(content.size()) + "}";
        }
        return text + "\n  }\n}";
    }
    // The same two-digit layout as on the mirror, but in the object store on disk; the result is a
    // full path.
    std::string 对象路径(std::string_view content) {
        std::string h = sha1(content);
        return 游戏("assets/objects/" + h.substr(0, 2) + "/" + h);
    }
    std::string 镜像路径(std::string_view content) {
        std::string h = sha1(content);
        return "/assets/" + h.substr(0, 2) + "/" + h;
    }
    // info is the id and the address of an index, or "old" and a name, in which case the index
    // comes from the mirror's /indexes/ folder.
    资源下载结果 下载(const std::vector<std::string>& info) {
        return 资源下载(info, 0, 环境, 请求, 界面, {});
    }
};

TEST_F(资源测试, 新格式只取缺失对象并保存索引) {
    std::string index = 索引({{"a/one.ogg", "one"}, {"b/two.ogg", "two"}, {"last", "three"}});
    镜像.put("/idx/17.json", index);
    // Of the three objects "two" is already in the store, which leaves 3 - 1 = 2 for the window
    // title, and no request for it.
    目录.write(".minecraft/assets/objects/" + sha1("two").substr(0, 2) + "/" + sha1("two"), "two");
    EXPECT_EQ(下载({"17", 镜像.base() + "/idx/17.json"}), 资源下载结果::已下载);
    EXPECT_EQ(界面.窗口次数, 1);
    EXPECT_EQ(界面.最后.标题, "共需下载2个资源文件");
    // The saved index has to equal the served text byte for byte, not be a rewritten form of it.
    EXPECT_EQ(*platform::read_file(游戏("assets/indexes/17.json")), index);
    EXPECT_EQ(*platform::read_file(对象路径("one")), "one");
    EXPECT_EQ(*platform::read_file(对象路径("three")), "three");  // the last object too
    EXPECT_EQ(镜像.gets("/assets/" + sha1("two").substr(0, 2) + "/" + sha1("two")), 0);

    界面.问题.clear();
    // Everything is on disk now, so the second call only shows a message; the window count stays
    // at 1 from the first call.
    EXPECT_EQ(下载({"17", 镜像.base() + "/idx/17.json"}), 资源下载结果::无需下载);
    EXPECT_EQ(界面.问题, std::vector<std::string>{"此版本资源文件完整,无需下载。"});
    EXPECT_EQ(界面.窗口次数, 1);
}

// Both names lead to one file in the store. Its presence must settle both entries, so nothing is
// queued and no window opens.
TEST_F(资源测试, 同一哈希的两个名称在盘上时都跳过) {
    镜像.put("/idx/d.json", 索引({{"a.ogg", "dup"}, {"b/c.ogg", "dup"}}));
    目录.write(".minecraft/assets/objects/" + sha1("dup").substr(0, 2) + "/" + sha1("dup"), "dup");
    EXPECT_EQ(下载({"d", 镜像.base() + "/idx/d.json"}), 资源下载结果::无需下载);
    EXPECT_EQ(界面.问题, std::vector<std::string>{"此版本资源文件完整,无需下载。"});
    EXPECT_EQ(界面.窗口次数, 0);
}

TEST_F(资源测试, 索引读不到时报错且不写索引) {
    镜像.put("/idx/html.json", "<html>busy</html>");
    // The first path was never put on the mirror; the second answers, but not with JSON. Both must
    // end in the same result and the same message.
    for (const char* path : {"/idx/none.json", "/idx/html.json"}) {
        界面.问题.clear();
        EXPECT_EQ(下载({"x", 镜像.base() + path}), 资源下载结果::读取失败);
        EXPECT_EQ(界面.问题, std::vector<std::string>{"无法读取所需资源文件,下载失败。"});
    }
    // Both calls used the id x, so this shows that an index is not saved before it has been read
    // successfully.
    EXPECT_FALSE(fs::exists(游戏("assets/indexes/x.json")));
    EXPECT_EQ(界面.窗口次数, 0);
}

// With the id legacy, objects are stored under their names directly below assets, and the object
// store stays without them.
TEST_F(资源测试, 传统索引按名称存放) {
    镜像.put("/idx/legacy.json", 索引({{"sound/mob/cow/say1.ogg", "moo"}, {"only.txt", "x"}}));
    EXPECT_EQ(下载({"legacy", 镜像.base() + "/idx/legacy.json"}), 资源下载结果::已下载);
    EXPECT_EQ(*platform::read_file(游戏("assets/sound/mob/cow/say1.ogg")), "moo");
    EXPECT_EQ(*platform::read_file(游戏("assets/only.txt")), "x");
    EXPECT_FALSE(fs::exists(对象路径("moo")));
}

TEST_F(资源测试, 传统名称不进对象与索引目录也不经链接出去) {
    orv::test::TempFolder outside;
    fs::create_directories(游戏("assets"));
    fs::create_directory_symlink(outside.path(), 游戏("assets/sound"));
    // An entry named after this hash would put "poison" at the store path that belongs to the
    // content "victim". The other refused names aim at a saved index, at the objects folder
    // spelled with a capital, and at a folder that is a link leading outside.
    std::string victim = sha1("victim");
    镜像.put("/idx/legacy.json", 索引({{"objects/" + victim.substr(0, 2) + "/" + victim, "poison"},
                                       {"indexes/17.json", "poison too"},
                                       {"Objects/x", "case"},
                                       {"sound/out.ogg", "outside"},
                                       {"music/ok.ogg", "fine"}}));
    EXPECT_EQ(下载({"legacy", 镜像.base() + "/idx/legacy.json"}), 资源下载结果::已下载);
    // The refused names are left out of the queue altogether, and they do not make the run fail:
    // the result above is still 已下载.
    EXPECT_EQ(请求.下载路径表, std::vector<std::string>{游戏("assets/music/ok.ogg")});
    EXPECT_EQ(*platform::read_file(游戏("assets/music/ok.ogg")), "fine");
    EXPECT_FALSE(fs::exists(对象路径("victim")));
    EXPECT_FALSE(fs::exists(游戏("assets/indexes/17.json")));
    EXPECT_FALSE(fs::exists(游戏("assets/Objects")));
    EXPECT_TRUE(fs::is_empty(outside.path()));
}

TEST_F(资源测试, 传统副本按哈希核对) {
    orv::test::TempFolder outside;
    outside.write("victim", "L");
    const std::vector<std::pair<std::string, std::string>> objects = {
        {"right.txt", "R"},   // already there with the listed content
        {"wrong.txt", "W"},   // there with other content
        {"link.txt", "L"},    // a link to the listed content outside
        {"stored.txt", "S"},  // in the object store
        {"damaged.txt", "D"}  // in the object store with other content
    };
    镜像.put("/idx/legacy.json", 索引(objects));
    目录.write(".minecraft/assets/right.txt", "R");
    目录.write(".minecraft/assets/wrong.txt", "not W");
    // The link can only be made once the assets folder exists, which the writes just above see to.
    fs::create_symlink(outside / "victim", 游戏("assets/link.txt"));
    // 对象路径 gives a full path, while write takes one relative to 目录, so the folder's path and the
    // slash after it are cut off.
    目录.write(对象路径("S").substr(目录.path().size() + 1), "S");
    目录.write(对象路径("D").substr(目录.path().size() + 1), "not D");
    EXPECT_EQ(下载({"legacy", 镜像.base() + "/idx/legacy.json"}), 资源下载结果::已下载);
    for (const auto& [name, content] : objects) {
        // symlink_status does not follow links, so link.txt passes only if the link itself has
        // been replaced by a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(游戏("assets/" + name)))) << name;
        EXPECT_EQ(platform::read_file(游戏("assets/" + name)).value_or(""), content) << name;
    }
    // Fetched only where neither the copy nor the store held the listed content.
    EXPECT_EQ(镜像.gets(镜像路径("R")) + 镜像.gets(镜像路径("S")), 0);
    // One request each: a copy with other content, a link in place of a copy, and a damaged store
    // file all count as not there.
    EXPECT_EQ(镜像.gets(镜像路径("W")) + 镜像.gets(镜像路径("L")) + 镜像.gets(镜像路径("D")), 3);
    EXPECT_EQ(*platform::read_file(outside / "victim"), "L");
}

TEST_F(资源测试, 旧格式从镜像取索引并以目录为目标) {
    镜像.put("/indexes/pre-1.6.json", 索引({{"a.ogg", "A"}, {"b.ogg", "B"}, {"c.ogg", "A"}}));
    EXPECT_EQ(下载({"old", "pre-1.6"}), 资源下载结果::已下载);
    EXPECT_TRUE(platform::file_exists(游戏("assets/indexes/pre-1.6.json")));
    EXPECT_EQ(请求.下载路径表.size(), 2u);  // the same hash is fetched once
    // A target ending in a slash is a folder; the file takes its name from the last part of the
    // address, here the hash.
    EXPECT_TRUE(请求.下载路径表[0].ends_with("/"));
    EXPECT_EQ(*platform::read_file(对象路径("A")), "A");
    EXPECT_EQ(*platform::read_file(对象路径("B")), "B");
}

TEST_F(资源测试, 恶意索引不写资源目录之外) {
    std::string h = sha1("evil");
    镜像.put("/assets/" + h.substr(0, 2) + "/" + h, "evil");
    std::string obj = "{\"hash\": \"" + h + "\", \"size\": 4}";
    // The names try a climb out of the folder, an absolute path, a climb from the middle and one
    // with backslashes, which after both levels of escaping reads a\..\z. Their object is genuine
    // and on the mirror, so a missing file cannot be blamed on the fetch. The last entry has a
    // path in place of a hash.
    std::string index = "{\"objects\": {\"../../escape\": " + obj + ", \"/abs/x\": " + obj +
                        ", \"a/../../y\": " + obj + ", \"a\\\\..\\\\z\": " + obj +
                        ", \"bad\": {\"hash\": \"../../../../x/y\", \"size\": 1}}}";
    镜像.put("/idx/legacy.json", index);
    镜像.put("/idx/h.json", "{\"objects\": {\"bad\": {\"hash\": \"aa/../../../../x\"}}}");
    下载({"legacy", 镜像.base() + "/idx/legacy.json"});
    // Here the id is the path: joined to the index folder it would climb to the game folder
    // itself.
    下载({"../../evil", 镜像.base() + "/idx/legacy.json"});
    下载({"h", 镜像.base() + "/idx/h.json"});
    for (auto& e : fs::recursive_directory_iterator(目录.path())) {
        if (!e.is_regular_file()) continue;
        std::string p = e.path().string();
        // The walk builds its paths from real folder entries, which contain no "..", so comparing
        // the beginning is enough. The settings file is the one exception allowed outside assets.
        EXPECT_TRUE(p.starts_with(游戏("assets/")) || p == 选项.配置.文件()) << p;
    }
    EXPECT_FALSE(fs::exists(目录 / "evil.json"));
}

TEST_F(资源测试, 更新按钮的工作线程沿继承链找索引) {
    镜像.put("/idx/5.json", 索引({{"x", "five"}}));
    // The child has an assetIndex of its own, yet the one from base must be used: only its address
    // leads to the object "five" checked below.
    目录.write(".minecraft/versions/child/child.json",
               "{\"inheritsFrom\": \"base\", \"assetIndex\": {\"id\": \"wrong\", \"url\": \"\"}}");
    目录.write(".minecraft/versions/base/base.json",
               "{\"assetIndex\": {\"id\": \"5\", \"url\": \"" + 镜像.base() + "/idx/5.json\"}}");
    目录.write(".minecraft/versions/old/old.json", "{\"assets\": \"legacy\"}");
    目录.write(".minecraft/versions/loop/loop.json", "{\"inheritsFrom\": \"loop2\"}");
    目录.write(".minecraft/versions/loop2/loop2.json", "{\"inheritsFrom\": \"loop\"}");
    // A version with just an "assets" name gives "old" and that name, the form that takes its
    // index from the mirror.
    EXPECT_EQ(launch::取资源索引(选项.游戏目录, "old"),
              (std::vector<std::string>{"old", "legacy"}));
    // loop and loop2 inherit from each other; the search has to end with an empty answer instead
    // of following them for ever.
    EXPECT_TRUE(launch::取资源索引(选项.游戏目录, "loop").empty());
    EXPECT_EQ(launch::下载资源文件("child", 环境, 请求, 界面, {}), 资源下载结果::已下载);
    EXPECT_EQ(*platform::read_file(对象路径("five")), "five");

    // Button 1 accepts the offered general pack. The mirror has nothing under /indexes/, so the
    // download still fails, and both messages appear in this order.
    界面.答案 = {1};
    界面.问题.clear();
    EXPECT_EQ(launch::下载资源文件("loop", 环境, 请求, 界面, {}), 资源下载结果::读取失败);
    EXPECT_EQ(界面.问题, (std::vector<std::string>{
                             "无法读取所需资源文件版本,您要下载1.7.2及以下版本通用资源包吗?",
                             "无法读取所需资源文件,下载失败。"}));
}

// How an index read through the document class: accepted when the root is an object with a
// non-null "objects"; then every member of "objects" that is an object with a 40-hex "hash".
std::optional<std::vector<资源对象>> 经文档读(std::string_view text) {
    JSON文档类 doc;
    if (!doc.解析(text) || !doc.根().is_object() || !doc.属性是否存在("objects"))
        return std::nullopt;
    std::vector<资源对象> out;
    const auto* objects = doc.查找("objects");
    // An "objects" that is neither null nor an object, such as [] or 5, is an index with no
    // entries, which is not the same as no index.
    if (!objects->is_object()) return out;
    for (const auto& [name, value] : objects->items()) {
        // A member that is not an object gets the same end marker as one without a hash, so the
        // next line skips both.
        auto hash = value.is_object() ? value.find("hash") : value.end();
        if (hash == value.end() || !hash->is_string()) continue;
        std::string h = hash->get<std::string>();
        if (h.size() != 40 || h.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            continue;
        资源对象 o{name, h, std::nullopt};
        auto size = value.find("size");
        // Only a non-negative whole number counts as a size. -1, 1.5 and "9" leave it unset, but
        // the object is kept.
        if (size != value.end() && size->is_number_unsigned()) o.大小 = size->get<std::uint64_t>();
        out.push_back(std::move(o));
    }
    return out;
}

// Writes an index as short text, such as "a=CC/5;": name, first two hash digits, size or "-".
// "none" keeps a rejected index apart from an empty one, which gives "". Two digits are enough,
// since the accepted hashes in the test repeat a single letter.
std::string 列出(const std::optional<std::vector<资源对象>>& objects) {
    if (!objects) return "none";
    std::string out;
    for (const auto& o : *objects)
        out += o.名称 + "=" + o.哈希.substr(0, 2) + "/" +
               (o.大小 ? std::to_string(*o.大小) : std::string("-")) + ";";
    return out;
}

// The one-pass reader gives what the whole document gives, shape by shape: repeated names
// keep their first place and take the last value, odd members are skipped, and anything but
// an object with "objects" is no index at all.
TEST(资源索引, 单遍读取与整篇文档一致) {
    const std::string a(40, 'a'), b(40, 'b'), c(40, 'C');
    // rest is placed after the hash, so it can leave the size out, give it an odd type or repeat
    // the hash key.
    auto obj = [](const std::string& h, const std::string& rest = ", \"size\": 5") {
        return "{\"hash\": \"" + h + "\"" + rest + "}";
    };
    const std::vector<std::string> texts = {
        "{\"objects\": {\"x/1.ogg\": " + obj(a) + ", \"y\": " + obj(b, "") + "}}",
        "{\"objects\": {\"a\": " + obj(a) + ", \"b\": " + obj(b) + ", \"a\": " + obj(c) + "}}",
        "{\"objects\": {\"a\": " + obj(a) + ", \"b\": " + obj(b) + ", \"a\": 5}}",
        "{\"objects\": {\"a\": [1], \"b\": " + obj(b) + ", \"a\": " + obj(a) + "}}",
        "{\"objects\": {\"a\": " + obj(a, ", \"hash\": 7") +
            ", \"b\": " + obj(b, ", \"hash\": \"" + c + "\"") + "}}",
        "{\"objects\": {\"a\": " + obj(a, ", \"hash\": {\"x\": 1}") +
            ", \"b\": " + obj(b, ", \"size\": [5]") + "}}",
        "{\"objects\": {\"n\": " + obj(a, ", \"size\": -1") +
            ", \"f\": " + obj(b, ", \"size\": 1.5") + ", \"s\": " + obj(c, ", \"size\": \"9\"") +
            ", \"t\": " + obj(a, ", \"size\": 2, \"size\": 3") + "}}",
        "{\"objects\": {\"deep\": " +
            obj(a, ", \"more\": {\"hash\": \"x\", \"objects\": {\"q\": " + obj(b) + "}}") + "}}",
        "{\"objects\": {\"a\": " + obj(a) + "}, \"x\": 1, \"objects\": {\"b\": " + obj(b) + "}}",
        "{\"objects\": {\"a\": " + obj(a) + "}, \"objects\": null}",
        "{\"objects\": null, \"objects\": {\"a\": " + obj(a) + "}}",
        "{\"objects\": []}",
        "{\"objects\": 5}",
        "{\"objects\": {}}",
        "{\"other\": {}}",
        "{\"objects\": {\"short\": " + obj(std::string(39, 'a')) +
            ", \"dots\": " + obj("../../" + std::string(34, 'a')) +
            ", \"hex\": " + obj(std::string(39, 'a') + "g") + "}}",
        "{\"objects\": {\"caf\xE9\": " + obj(a) + "}}",
        "{\"objects\": {\"a\": " +
            obj(a, ", \"x\": " + std::string(600, '[') + std::string(600, ']')) + "}}",
        "[]",
        "\"objects\"",
        "5",
        "null",
        "",
        "<html>busy</html>",
        "{\"objects\": {\"a\": " + obj(a) + "}",
        "{\"objects\": {\"a\": " + obj(a) + "}} x",
    };
    for (const auto& text : texts) EXPECT_EQ(列出(读资源索引(text)), 列出(经文档读(text))) << text;
    // Checks one result outright, since the comparison above would also pass if both readers went
    // wrong alike. "a" keeps its first place but takes the last value, CC. The text is picked by
    // position, so new entries belong after it.
    EXPECT_EQ(列出(读资源索引(texts[1])), "a=CC/5;b=bb/5;");
}

// An index of 200,000 objects is queued whole, in index order (reading it through ordered
// document objects once took minutes).
TEST_F(资源测试, 大索引全部排队且保持顺序) {
    struct 只记录 : 录制界面 {
        下载请求 看到;
        // Records the queue and reports success without fetching a thing, so 200,000 objects need
        // neither mirror files nor transfers.
        bool 打开下载窗口(下载请求& r, std::stop_token) override {
            看到.下载路径表 = r.下载路径表;
            看到.下载地址表 = r.下载地址表;
            return true;
        }
    } 记录;
    constexpr int kObjects = 200'000;
    std::string text = "{\"objects\": {";
    char hash[41];
    for (int i = 0; i < kObjects; ++i) {
        // Forty digits padded with zeros, plus the final null, fill the 41 characters exactly. The
        // largest number, 199,999, is 30d3f in hex, so every hash starts with 00 and all objects
        // share one folder.
        std::snprintf(hash, sizeof hash, "%040x", i);
        text += (i ? ", \"s/" : "\"s/") + std::to_string(i) + "\": {\"hash\": \"" + hash +
                "\", \"size\": 1}";
    }
    镜像.put("/idx/big.json", text + "}}");
    EXPECT_EQ(资源下载({"big", 镜像.base() + "/idx/big.json"}, 0, 环境, 请求, 记录, {}),
              资源下载结果::已下载);
    // Stops the test on a wrong count, because front() and back() below need a queue that is not
    // empty.
    ASSERT_EQ(记录.看到.下载路径表.size(), static_cast<size_t>(kObjects));
    EXPECT_EQ(记录.看到.下载路径表.front(), 游戏("assets/objects/00/" + std::string(40, '0')));
    std::snprintf(hash, sizeof hash, "%040x", kObjects - 1);
    EXPECT_EQ(记录.看到.下载路径表.back(), 游戏("assets/objects/00/") + hash);
    EXPECT_EQ(记录.看到.下载地址表.back(), 镜像.base() + "/assets/00/" + hash);
}

}  // namespace
}  // namespace orv::download::test
