/*
 * Puts a small script named xdg-open on a temporary PATH and checks that the target reaches it
 * unchanged, then that a PATH without it is reported as failure.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "platform/files.h"
#include "support/temp_folder.h"
#include "ui/open_external.h"
#include "ui/support/ui_wait.h"

namespace orv::ui {
namespace {

// PATH replaced for the test's span (no other thread of the test program runs meanwhile).
struct 临时PATH {
    // The old value is saved in the initialiser, before the body overwrites it.
    explicit 临时PATH(const std::string& 值) : 原(qgetenv("PATH")) {
        qputenv("PATH", QByteArray::fromStdString(值));
    }
    ~临时PATH() { qputenv("PATH", 原); }
    QByteArray 原;
};

TEST(OpenExternal, HandsTheTargetToXdgOpenOrSaysItIsMissing) {
    orv::test::TempFolder 目录;
    platform::make_folders(目录 / "bin");
    // The script writes under one name and renames, so once "opened" exists its content is
    // complete. /bin/mv is spelled out because PATH holds only the test's folder.
    platform::write_private_file(目录 / "bin/xdg-open",
                                 "#!/bin/sh\nprintf '%s' \"$1\" > '" + 目录 / "opening" +
                                     "' && /bin/mv '" + 目录 / "opening" + "' '" + 目录 / "opened" +
                                     "'\n",
                                 0700);
    const std::string 目标 = 目录 / ".minecraft/versions/1.8.9 (带空格)";
    {
        临时PATH 路径(目录 / "bin");
        EXPECT_TRUE(外部打开(目标));
    }
    EXPECT_TRUE(test::等待直到([&] { return platform::file_exists(目录 / "opened"); }));
    EXPECT_EQ(platform::read_file(目录 / "opened").value_or(""), 目标);
    {
        // This folder is never created, so the lookup finds nothing.
        临时PATH 路径(目录 / "empty");
        EXPECT_FALSE(外部打开(目标));
    }
}

}  // namespace
}  // namespace orv::ui
