/*
 * Runs the version listing, the descriptor reader and the inheritance chain against throwaway game
 * folders filled with small descriptors and jars. A chain is read from the named version up
 * through "inheritsFrom", and the merge then folds it into one description, looking at the disk
 * where the choice of jar depends on it. The asset index has its own lookup that starts from a
 * version name. The cases pin down which end of the chain wins for each value and how a walk ends
 * on loops, missing parents and names that leave the folder.
 */
#include "launch/version_list.h"

#include <gtest/gtest.h>

#include "launch/descriptor.h"
#include "launch/version_chain.h"
#include "launch_fixture.h"

namespace orv::launch {
namespace {

using Strings = std::vector<std::string>;

TEST(VersionList, ListsFoldersWithTheirDescriptorThenTheLegacyEntry) {
    test::GameFolder g;
    EXPECT_TRUE(加入版本(g.game).empty());
    g.client_jar("JarOnly");
    g.version("1.12.2", "{}");
    g.version("1.7.10", "not json either");  // listed: only the file's presence counts
    // A folder counts only through a descriptor named like itself, so neither this one nor the
    // folder with just a jar is listed.
    g.file("versions/Other/wrong-name.json", "{}");
    // An install that has not finished marks its version: not listed until the mark goes.
    g.version("half", "{}");
    g.file("versions/half/.orv-incomplete");
    EXPECT_EQ(加入版本(g.game), (Strings{"1.12.2", "1.7.10"}));
    // The jar in "bin" is enough for the legacy entry, which comes after the folders.
    g.file("bin/minecraft.jar");
    EXPECT_EQ(加入版本(g.game), (Strings{"1.12.2", "1.7.10", std::string(旧版名称)}));
}

TEST(VersionDescriptor, ForeignCodePageBytesAndDeepNestingDoNotSpoilTheDescriptor) {
    // A descriptor saved in GBK by another tool: its text is read as far as it is JSON.
    std::string gbk_id = "{\"id\":\"\xCE\xD2\xB5\xC4\",\"mainClass\":\"net.Main\"}";
    // The id is not valid UTF-8: 0xCE calls for a continuation byte and 0xD2 is none. A strict
    // JSON reader would reject the whole text, so the main class behind the id shows that reading
    // went on.
    版本描述 d = 解析版本描述("v", gbk_id);
    EXPECT_TRUE(d.已读取);
    EXPECT_EQ(d.主类, "net.Main");
    // Hostile nesting is refused as a whole instead of overflowing the stack when read.
    std::string deep = R"({"libraries":[{"name":"a:b:1","rules":)" + std::string(200000, '[') +
                       std::string(200000, ']') + "}]}";
    // The brackets balance, so this is well-formed JSON and only its depth can be the reason for
    // refusal. The library in front of the nesting must not survive either.
    版本描述 hostile = 解析版本描述("v", deep);
    EXPECT_FALSE(hostile.已读取);
    EXPECT_TRUE(hostile.库.empty());
}

TEST(VersionChain, ChildWinsForIdAndParentFillsMainClass) {
    test::GameFolder g;
    // The empty "assets" counts as absent: the merge takes "1.12" from the parent instead of
    // letting the child blank it.
    g.version("forge", R"({"id":"forge-id","inheritsFrom":"1.12.2","assets":""})");
    g.version("1.12.2", R"({"id":"1.12.2","mainClass":"net.Main","assets":"1.12"})");
    文件检查器 check;
    auto m = 合并版本链(读版本链(g.game, "forge"), g.game, check);
    EXPECT_EQ(m.id, "forge-id");
    EXPECT_EQ(m.主类, "net.Main");
    EXPECT_EQ(m.资源, "1.12");
}

TEST(VersionChain, JarChoice) {
    struct Case {
        const char* child;
        bool child_jar, parent_jar;
        const char* expected;
    } cases[] = {
        {R"({"inheritsFrom":"P"})", true, true, "C"},
        {R"({"inheritsFrom":"P"})", false, true, "P"},
        {R"({"inheritsFrom":"P","jar":"P"})", true, false, "P"},  // not checked on disk
        {R"({"inheritsFrom":"P","jar":"../evil"})", false, true, "P"},
        // No jar there yet: the one the file check fetches, the root parent's...
        {R"({"inheritsFrom":"P"})", false, false, "P"},
        // ...or that of the version whose descriptor says where its client comes from.
        {R"({"inheritsFrom":"P","downloads":{"client":{"size":5,"url":"https://h/c.jar"}}})", false,
         false, "C"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps the jars of an earlier one from deciding the choice.
        test::GameFolder g;
        g.version("C", c.child);
        g.version("P", "{}");
        if (c.child_jar) g.client_jar("C");
        if (c.parent_jar) g.client_jar("P");
        文件检查器 check;
        EXPECT_EQ(合并版本链(读版本链(g.game, "C"), g.game, check).jar, c.expected) << c.child;
    }
}

TEST(VersionChain, GameArgumentsOldFormFirstThenGatheredElementsChildFirst) {
    test::GameFolder g;
    // The element with rules is left out of the result although its rule allows it on any system;
    // only the plain strings around it are gathered.
    g.version("C", R"({"inheritsFrom":"P","arguments":{"game":["--c1",
        {"rules":[{"action":"allow"}],"value":"--demo"},"--c2"]}})");
    g.version("P", R"({"inheritsFrom":"G","arguments":{"game":["--p"]},
        "minecraftArguments":"--old ${auth_player_name}  --x"})");
    g.version("G", R"({"minecraftArguments":"--grand","arguments":{"game":["--g"]}})");
    文件检查器 check;
    auto m = 合并版本链(读版本链(g.game, "C"), g.game, check);
    // P is the nearest version with the old form, so its string is split first, the double space
    // giving no empty argument and the placeholder staying as it is. The elements of C and then P
    // follow. G adds neither "--grand" nor "--g".
    EXPECT_EQ(m.游戏参数, (Strings{"--old", "${auth_player_name}", "--x", "--c1", "--c2", "--p"}));
}

TEST(VersionChain, NearestMinecraftArgumentsWins) {
    test::GameFolder g;
    g.version("C", R"({"inheritsFrom":"P","minecraftArguments":"--child"})");
    g.version("P", R"({"minecraftArguments":"--parent"})");
    文件检查器 check;
    EXPECT_EQ(合并版本链(读版本链(g.game, "C"), g.game, check).游戏参数, (Strings{"--child"}));
}

TEST(VersionChain, WalksEndOnLoopsSelfReferenceAndHostileNames) {
    test::GameFolder g;
    g.version("Self", R"({"inheritsFrom":"Self","mainClass":"M"})");
    g.version("A", R"({"inheritsFrom":"B"})");
    g.version("B", R"({"inheritsFrom":"A"})");
    g.version("Out", R"({"inheritsFrom":"../../../etc"})");
    g.version("Gone", R"({"inheritsFrom":"Missing"})");
    EXPECT_EQ(读版本链(g.game, "Self").size(), 1u);
    // A leads to B and B back to A, which is already in the chain, so the walk stops at two.
    EXPECT_EQ(读版本链(g.game, "A").size(), 2u);
    EXPECT_EQ(读版本链(g.game, "Out").size(), 1u);
    auto gone = 读版本链(g.game, "Gone");
    // The missing parent still takes a place, marked as not read. The size must be asserted before
    // that second element is touched.
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_FALSE(gone[1].已读取);
    EXPECT_TRUE(读版本链(g.game, "../x").empty());
    EXPECT_TRUE(读版本链(g.game, "/etc").empty());
    EXPECT_TRUE(取资源索引(g.game, "A").empty());
}

TEST(VersionChain, AssetIndexComesFromTheRootParent) {
    test::GameFolder g;
    g.version("C", R"({"inheritsFrom":"P","assetIndex":{"id":"child","url":"u1"}})");
    g.version("P", R"({"assetIndex":{"id":"1.12","url":"https://x/1.12.json"},"assets":"a"})");
    g.version("Old", R"({"assets":"legacy"})");
    g.version("None", R"({})");
    // Here the parent beats the child, the reverse of how the id is chosen, and "assetIndex" beats
    // the plain "assets" beside it.
    EXPECT_EQ(取资源索引(g.game, "C"), (Strings{"1.12", "https://x/1.12.json"}));
    // With "assets" alone the pair changes its meaning: the first string is the word "old" and the
    // name moves to second place, where an address stands otherwise.
    EXPECT_EQ(取资源索引(g.game, "Old"), (Strings{"old", "legacy"}));
    EXPECT_TRUE(取资源索引(g.game, "None").empty());
    EXPECT_TRUE(取资源索引(g.game, "Missing").empty());
}

}  // namespace
}  // namespace orv::launch
