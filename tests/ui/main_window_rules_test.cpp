/*
 * Checks the rules behind the main window as plain functions, with no window or network.
 * Preselection and the update verdict run over tables of cases, while the picture filter reads a
 * real temporary folder. Each table row holds the inputs and the expected result, so a new edge
 * case is one more row.
 */
#include <gtest/gtest.h>

#include "startup/background_pictures.h"
#include "support/temp_folder.h"
#include "ui/main_window_rules.h"

namespace orv::ui {
namespace {

// Names must match exactly: "1.12.2 " with a trailing blank finds nothing. The legacy name stands
// in rows 1 and 3, and row 3 wins.
TEST(MainWindowRules, PreselectsTheLastExactMatchOrNothing) {
    const std::vector<std::string> 列表{"1.12.2", "1.5及以前的版本", "1.20.1", "1.5及以前的版本"};
    struct 情形 {
        const char* 版本;
        int 行;
    } 表[] = {{"1.12.2", 0}, {"1.5及以前的版本", 3}, {"1.20.1", 2},
              {"1.20", -1},  {"1.12.2 ", -1},        {"", -1}};
    for (const auto& 例 : 表) EXPECT_EQ(预选版本(列表, 例.版本), 例.行) << 例.版本;
    EXPECT_EQ(预选版本({}, "1.12.2"), -1);
}

TEST(MainWindowRules, BackgroundCandidatesArePictureFilesByTheirLastLetters) {
    orv::test::TempFolder 运行目录;
    for (const char* 名字 : {"A.JPG", "b.Png", "c.txt", "e.gif", "f.bmp", "g.jpeg", "h.png.txt"})
        运行目录.write(std::string("启动器背景/") + 名字, "x");
    运行目录.write("启动器背景/d.jpg/inner.png", "x");  // a folder with a picture's name
    auto 候选 = 背景图片_候选(运行目录.path());
    // Sorted first, because a folder listing has no promised order.
    std::sort(候选.begin(), 候选.end());
    EXPECT_EQ(候选, (std::vector<std::string>{"A.JPG", "b.Png", "e.gif", "f.bmp"}));
    EXPECT_TRUE(背景图片_候选(运行目录 / "missing").empty());
}

TEST(MainWindowRules, UpdateDecision) {
    struct 情形 {
        const char* 远端;
        const char* 更新信息;
        bool 手动;
        bool 有新版本;
        bool 提问;
    } 表[] = {
        {"235", "", false, true, true},
        {"235\r\n", "235", false, true, false},  // dismissed with 不再提示, kept on one line
        {"235\r\n", "235", true, true, true},    // a press offers it again
        {"235 beta\n", "235 beta", false, true, false},
        {"235", "235 beta", false, true, true},
        {"236", "235", false, true, true},  // a newer text offers itself again
        {"234", "", true, false, false},
        {"", "", false, false, false},     // the fetch failed
        {"\r\n", "", true, false, false},  // nothing but a line end: no version either
        {"v235", "", false, false, false},
        {"99999999999999999999999", "", false, true, true},
    };
    // The local version is "234" throughout. "v235" has no leading digits and so is not newer,
    // while the 23-digit number must count as newer instead of wrapping round.
    for (const auto& 例 : 表) {
        auto 判定 = 更新_判定("234", 例.远端, 例.更新信息, 例.手动);
        EXPECT_EQ(判定.有新版本, 例.有新版本) << 例.远端;
        EXPECT_EQ(判定.提问, 例.提问) << 例.远端 << " / " << 例.更新信息;
        const bool 失败 =
            std::string_view(例.远端).find_first_not_of(" \r\n") == std::string_view::npos;
        EXPECT_EQ(判定.标签, 失败          ? "检查更新失败"
                             : 例.有新版本 ? "发现新版本"
                                           : "已是最新版本")
            << 例.远端;
    }
    EXPECT_EQ(更新信息形式("235\r\n"), "235");
    // Each line-end character becomes one blank before the ends are trimmed, hence two blanks
    // between 2 and 3.
    EXPECT_EQ(更新信息形式(" 2\r\n3 "), "2  3");
    EXPECT_EQ(前导整数("234abc"), 234);
    EXPECT_EQ(前导整数(" 234"), 0);
}

}  // namespace
}  // namespace orv::ui
