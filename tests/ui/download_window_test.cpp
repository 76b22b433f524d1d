// The download window driven by object name over a loopback mirror: its texts for a large
// asset run, the close button of each kind, the thread-count list, the mirror's page, openers
// on a worker and on the UI thread, and a UI thread that never waits for the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "support/loopback_mirror.h"
#include "support/temp_folder.h"
#include "ui/download_window.h"
#include "ui/message_box.h"
#include "ui/support/label_fit.h"
#include "ui/support/screenshot.h"
#include "ui/support/scripted_responder.h"
#include "ui/support/ui_gap.h"
#include "ui/support/ui_wait.h"

namespace orv::ui {
namespace {

using namespace std::chrono_literals;
using download::下载种类;
using download::下载请求;
using test::等待直到;
using test::脚本应答器;

下载窗体* 可见下载窗口() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* 窗 = dynamic_cast<下载窗体*>(w); 窗 && 窗->isVisible() && !窗->正在关闭())
            return 窗;
    return nullptr;
}

std::string 文本(下载窗体* 窗, const char* 名字) {
    return 窗->findChild<QLabel*>(QString::fromUtf8(名字))->text().toStdString();
}

// Steps of a test run from a timer on the UI thread, each once its condition holds: the
// window's modal loop runs inside whatever the test thread is doing, so the test's own waits
// cannot reach the window while it shows.
class 剧本 {
  public:
    剧本() {
        定时器_.setInterval(20);
        QObject::connect(&定时器_, &QTimer::timeout, [this] { 巡视(); });
        定时器_.start();
    }
    void 当(std::function<bool()> 条件, std::function<void()> 动作) {
        步骤_.push_back({std::move(条件), std::move(动作)});
    }
    bool 演完() const { return 下一步_ == 步骤_.size(); }

  private:
    void 巡视() {
        if (下一步_ < 步骤_.size() && 步骤_[下一步_].first()) 步骤_[下一步_++].second();
    }
    QTimer 定时器_;
    std::vector<std::pair<std::function<bool()>, std::function<void()>>> 步骤_;
    size_t 下一步_ = 0;
};

void 松开左键(QWidget* w) {
    const QPointF 中 = QRectF(w->rect()).center();
    QMouseEvent 按下(QEvent::MouseButtonPress, 中, w->mapToGlobal(中), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QMouseEvent 放开(QEvent::MouseButtonRelease, 中, w->mapToGlobal(中), Qt::LeftButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &按下);
    QApplication::sendEvent(w, &放开);
}

void 点关闭(下载窗体* 窗) {
    窗->findChild<QPushButton*>(QStringLiteral("按钮_关闭"))->click();
}

class DownloadWindow : public ::testing::Test {
  protected:
    orv::test::TempFolder 目录;
    orv::test::LoopbackMirror 镜像;
    download::下载选项 选项;
    std::vector<std::string> 打开过;

    void SetUp() override {
        选项.配置 = 设置(目录 / "vrnconfig.ini");
        选项.游戏目录 = 目录 / ".minecraft";
        选项.端点.mirror = 镜像.base();
        选项.端点.mirror_doc = "https://mirror.example/doc";
        选项.端点.mirror_rate_limit = 0;
        选项.传输.连接超时ms = 2000;
        选项.传输.停滞超时ms = 30000;  // a hanging file holds its run open for the test
        选项.传输.重试间隔ms = 20;
        选项.时钟周期 = 100ms;
    }

    Qt下载窗口入口 入口() {
        return Qt下载窗口入口(nullptr, 选项, [this](const std::string& 地址) {
            打开过.push_back(地址);
            return true;
        });
    }

    // n files of a few bytes on the mirror, queued in list mode below the game folder.
    void 准备列表(下载请求& 请求, int n, const std::string& 子目录) {
        for (int i = 0; i < n; ++i) {
            const std::string path = "/" + 子目录 + "/" + std::to_string(i);
            镜像.put(path, "object " + std::to_string(i));
            请求.下载地址表.push_back(镜像.base() + path);
            请求.下载路径表.push_back(选项.游戏目录 + path);
        }
    }

    // Opens the window from a worker, as the launch thread does, and lets the UI run until the
    // opener has its answer (at most 60 s).
    bool 从工作线程打开(下载请求& 请求, std::stop_token 停止 = {}) {
        auto 窗口入口 = 入口();
        std::atomic<bool> 完了{false};
        bool 结果 = false;
        std::thread 工人([&] {
            结果 = 窗口入口.打开下载窗口(请求, 停止);
            完了 = true;
        });
        const bool 按时 = 等待直到([&] { return 完了.load(); }, 60000);
        if (!按时) ADD_FAILURE() << "the opener was still waiting after 60 s";
        if (auto* 窗 = 可见下载窗口(); !按时 && 窗) 点关闭(窗);  // frees the worker
        工人.join();
        return 结果;
    }
};

// 2,000 objects from the loopback mirror, opened from a worker: the header names the number,
// the count runs up to 2000 of 2000, the window closes itself at the end, and a 10 ms timer on
// the UI thread never waits 100 ms or more meanwhile.
TEST_F(DownloadWindow, AnAssetRunOf2000FilesShowsItsCountAndNeverBlocksTheUi) {
    下载请求 请求;
    请求.下载类型 = 下载种类::资源;
    准备列表(请求, 2000, "objects");
    镜像.set_latency(5ms);  // long enough for the window to show a run half done

    // In the program the main window has drawn Chinese text long before a download: the first
    // use of the CJK font (a large file read once per process) is not the run's.
    QLabel(
        QStringLiteral("共需下载个资源文件正在下载：如果不,游戏将没有中文、声音。同时数由提供加速"))
        .grab();
    test::界面间隔表 间隔;
    间隔.开始();

    std::string 标题, 说明, 线程标签, 速度;
    std::vector<std::string> 进度, 放不下;
    bool 线程数可见 = false;
    剧本 看;
    看.当([] { return 可见下载窗口() != nullptr; },
          [&] {
              auto* 窗 = 可见下载窗口();
              标题 = 文本(窗, "下载bq1");
              说明 = 文本(窗, "说明");
              线程标签 = 文本(窗, "线程标签");
              线程数可见 = 窗->findChild<QComboBox*>(QStringLiteral("线程数"))->isVisible();
          });
    看.当(
        [&] {
            auto* 窗 = 可见下载窗口();
            if (!窗) return false;
            const std::string 现在 = 文本(窗, "下载bq");
            if (进度.empty() || 进度.back() != 现在) 进度.push_back(现在);
            const int 条 = 窗->findChild<QProgressBar*>(QStringLiteral("进度条EX1"))->value();
            return 条 >= 20 && 条 <= 80;
        },
        [&] {
            auto* 窗 = 可见下载窗口();
            速度 = 文本(窗, "下载sd");
            放不下 = test::放不下的文字(窗);
            test::截图(窗, "download_window");
        });

    EXPECT_TRUE(从工作线程打开(请求));
    间隔.停止();
    const qint64 最长间隔 = 间隔.最长间隔(), 最长原始间隔 = 间隔.最长原始间隔();

    EXPECT_EQ(标题, "共需下载2000个资源文件");
    EXPECT_EQ(说明, "如果不下载资源文件,游戏将没有中文、声音。");
    EXPECT_EQ(线程标签, "同时下载数: 10");
    EXPECT_TRUE(线程数可见);
    EXPECT_TRUE(看.演完()) << "no period showed the run half done";
    EXPECT_TRUE(速度.ends_with("KB/S")) << 速度;
    EXPECT_EQ(放不下, std::vector<std::string>{});
    ASSERT_GE(进度.size(), 2u);
    for (const auto& t : 进度)
        EXPECT_TRUE(t.starts_with("正在下载：") && t.ends_with(" / 2000")) << t;
    EXPECT_EQ(可见下载窗口(), nullptr) << "the window closes itself when every task has ended";
    EXPECT_TRUE(std::filesystem::exists(选项.游戏目录 + "/objects/1999"));
    EXPECT_FALSE(请求.下载中断);
    EXPECT_LT(最长间隔, 100) << "the UI thread was held up " << 最长间隔 << " ms";
    std::printf("worst gap of the 10 ms timer: %lld ms (%lld ms with the waits for a CPU)\n",
                static_cast<long long>(最长间隔), static_cast<long long>(最长原始间隔));
}

// An installer file: the close button aborts at once without a question; the bottom line
// opens the mirror's page.
TEST_F(DownloadWindow, AnInstallerRunClosesAtOnceAndItsBottomLineOpensTheMirrorPage) {
    镜像.put("/forge.jar", std::string(1000, 'j'));
    镜像.hang("/forge.jar");
    下载请求 请求;
    请求.下载类型 = 下载种类::安装文件;
    请求.下载名称 = "1.20.4-forge";
    请求.下载目录 = 目录 / "work";
    请求.下载地址表 = {镜像.base() + "/forge.jar"};
    脚本应答器 应答器;
    std::string 标题, 底栏;
    bool 线程数可见 = true;
    剧本 看;
    看.当([&] { return 可见下载窗口() && 镜像.gets("/forge.jar") > 0; },
          [&] {
              auto* 窗 = 可见下载窗口();
              标题 = 文本(窗, "下载bq1");
              底栏 = 文本(窗, "标签EX1");
              线程数可见 = 窗->findChild<QComboBox*>(QStringLiteral("线程数"))->isVisible();
              松开左键(窗->findChild<QLabel*>(QStringLiteral("标签EX1")));
              点关闭(窗);
          });
    EXPECT_FALSE(从工作线程打开(请求));
    EXPECT_TRUE(请求.下载中断);
    EXPECT_EQ(应答器.次数(), 0u);
    EXPECT_EQ(标题, "正在下载 1.20.4-forge");
    EXPECT_EQ(底栏, "\r\n由BMCLAPI提供下载加速");
    EXPECT_FALSE(线程数可见) << "one file at a time: no thread count to choose";
    EXPECT_EQ(打开过, std::vector<std::string>{"https://mirror.example/doc"});
    EXPECT_FALSE(std::filesystem::exists(目录 / "work/forge.jar"));
}

// Libraries: the close button asks; "继续下载" leaves the run going (the other file still
// arrives and is counted), "中断下载" ends it. The thread-count list writes "同时下载数".
TEST_F(DownloadWindow, ALibraryRunAsksBeforeClosingAndTheThreadListWritesTheSetting) {
    下载请求 请求;
    请求.下载类型 = 下载种类::支持库;
    准备列表(请求, 2, "libraries");
    镜像.set_latency(300ms);  // the second file arrives after the first question
    镜像.hang("/libraries/0");
    脚本应答器 应答器({{.按钮 = 2}, {.按钮 = 1}});
    std::vector<std::string> 列表项;
    剧本 看;
    看.当([] { return 可见下载窗口() != nullptr; },
          [&] {
              auto* 列表 = 可见下载窗口()->findChild<QComboBox*>(QStringLiteral("线程数"));
              for (int i = 0; i < 列表->count(); ++i)
                  列表项.push_back(列表->itemText(i).toStdString());
              const int 行 = 列表->findText(QStringLiteral("32"));
              列表->setCurrentIndex(行);
              emit 列表->activated(行);
              点关闭(可见下载窗口());
          });
    看.当([&] { return 应答器.次数() == 1 && 可见下载窗口(); },
          [&] { EXPECT_EQ(设置(目录 / "vrnconfig.ini").取(文本键::同时下载数), "32"); });
    看.当([&] { return 可见下载窗口() && 文本(可见下载窗口(), "下载bq") == "正在下载：1 / 2"; },
          [&] { 点关闭(可见下载窗口()); });

    EXPECT_FALSE(从工作线程打开(请求));
    EXPECT_TRUE(看.演完()) << "the run did not go on after 继续下载";
    EXPECT_TRUE(请求.下载中断);
    EXPECT_EQ(列表项, (std::vector<std::string>{"4", "8", "10", "16", "32", "64"}));
    ASSERT_EQ(应答器.次数(), 2u);
    const auto 问 = 应答器.见到的()[0];
    EXPECT_EQ(问.标题, "提示 :");
    EXPECT_TRUE(问.文本.starts_with("中断支持库下载会造成文件下载不完整")) << 问.文本;
    EXPECT_EQ(问.按钮, (std::vector<std::string>{"中断下载", "继续下载"}));
    EXPECT_TRUE(std::filesystem::exists(选项.游戏目录 + "/libraries/1"));
}

// The settings window's background pack opens the window on the UI thread itself; the window
// belongs to its owner and shows the main window's picture.
TEST_F(DownloadWindow, AnOpenerOnTheUiThreadGetsTheModalWindow) {
    QWidget 主窗口;
    主窗口.resize(720, 450);
    QPixmap 图(720, 450);
    图.fill(QColor(0x80, 0x20, 0x20));
    auto* bg = new QLabel(&主窗口);
    bg->setObjectName(QStringLiteral("bg"));
    bg->setPixmap(图);
    下载请求 请求;
    请求.下载目录 = 目录 / "启动器背景";
    for (const char* 名字 : {"a.jpg", "b.png", "c.bmp"}) {
        镜像.put(std::string("/bg/") + 名字, "picture");
        请求.下载地址表.push_back(镜像.base() + "/bg/" + 名字);
    }
    bool 见到窗口 = false;
    QColor 背景色;
    QWidget* 父 = nullptr;
    剧本 看;
    看.当([] { return 可见下载窗口() != nullptr; },
          [&] {
              见到窗口 = true;
              父 = 可见下载窗口()->parentWidget();
              背景色 = 可见下载窗口()->背景()->pixmap().toImage().pixelColor(300, 90);
          });
    Qt下载窗口入口 窗口入口(&主窗口, 选项);
    EXPECT_TRUE(窗口入口.打开下载窗口(请求, {}));
    EXPECT_TRUE(见到窗口);
    EXPECT_EQ(父, &主窗口);
    EXPECT_EQ(背景色, QColor(0x80, 0x20, 0x20));
    EXPECT_EQ(可见下载窗口(), nullptr);
    for (const char* 名字 : {"a.jpg", "b.png", "c.bmp"})
        EXPECT_TRUE(std::filesystem::exists(请求.下载目录 + "/" + 名字)) << 名字;
}

// The opener's stop (the launch being ended) aborts the run like the close button without
// asking, and the window goes.
TEST_F(DownloadWindow, TheOpenersStopEndsTheRunAndTheWindow) {
    镜像.put("/a", "a");
    镜像.hang("/a");
    下载请求 请求;
    请求.下载类型 = 下载种类::支持库;
    请求.下载地址表 = {镜像.base() + "/a"};
    请求.下载路径表 = {选项.游戏目录 + "/libraries/a.jar"};
    脚本应答器 应答器;
    std::stop_source 停止;
    std::atomic<bool> 出现{false};
    剧本 看;
    看.当([&] { return 可见下载窗口() && 镜像.gets("/a") > 0; }, [&] { 出现 = true; });
    std::jthread 停止者([&] {
        for (int i = 0; i < 1000 && !出现; ++i) std::this_thread::sleep_for(10ms);
        停止.request_stop();
    });
    EXPECT_FALSE(从工作线程打开(请求, 停止.get_token()));
    EXPECT_TRUE(出现);
    EXPECT_TRUE(请求.下载中断);
    EXPECT_EQ(应答器.次数(), 0u);
    EXPECT_TRUE(等待直到([] { return 可见下载窗口() == nullptr; }));
}

// A close asked by the system (not our button) ends the window without a question, and the
// opener learns the run was cut short instead of taking it for complete.
TEST_F(DownloadWindow, ASystemCloseEndsTheRunAsAborted) {
    镜像.put("/objects/0", "0");
    镜像.hang("/objects/0");
    下载请求 请求;
    请求.下载类型 = 下载种类::资源;
    请求.下载地址表 = {镜像.base() + "/objects/0"};
    请求.下载路径表 = {选项.游戏目录 + "/objects/0"};
    脚本应答器 应答器;
    剧本 看;
    看.当([&] { return 可见下载窗口() && 镜像.gets("/objects/0") > 0; },
          [] { 可见下载窗口()->close(); });
    EXPECT_FALSE(从工作线程打开(请求));
    EXPECT_TRUE(看.演完());
    EXPECT_TRUE(请求.下载中断);
    EXPECT_EQ(应答器.次数(), 0u);
}

// Watches the window on a 20 ms timer (inside whatever modal loop runs) and keeps every text
// the named labels showed.
class 标签记录 {
  public:
    explicit 标签记录(std::vector<const char*> 名字) : 名字_(std::move(名字)) {
        定时器_.setInterval(20);
        QObject::connect(&定时器_, &QTimer::timeout, [this] {
            auto* 窗 = 可见下载窗口();
            if (!窗) return;
            for (const char* 名 : 名字_) 见到[名].insert(文本(窗, 名));
            if (!截过重试_ && 文本(窗, "文件行").starts_with("重试第")) {
                截过重试_ = true;
                test::截图(窗, "download_window_retry");
            }
        });
        定时器_.start();
    }
    bool 见过(const char* 名字, const std::string& 开头) const {
        auto it = 见到.find(名字);
        if (it == 见到.end()) return false;
        for (const std::string& t : it->second)
            if (t.starts_with(开头)) return true;
        return false;
    }
    std::map<std::string, std::set<std::string>> 见到;

  private:
    std::vector<const char*> 名字_;
    QTimer 定时器_;
    bool 截过重试_ = false;
};

皮肤信息框* 可见信息框() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* 框 = dynamic_cast<皮肤信息框*>(w); 框 && 框->isVisible() && !框->正在关闭())
            return 框;
    return nullptr;
}

std::string 信息框文本(皮肤信息框* 框) {
    return 框->findChild<QLabel*>(QStringLiteral("文本"))->text().toStdString();
}

// Two of six assets fail with HTTP 500 every time. While they are tried again the window shows
// the retry ("重试第 1 次: 1 — HTTP 500"), the file being fetched and the sizes. Once the window
// has gone a question names both files with their reason; 重试 (after the mirror has
// recovered) fetches exactly those two again, 跳过 goes on with the failures kept for the
// opener. Neither is an abort.
TEST_F(DownloadWindow, FailedFilesAreNamedOnceTheWindowHasGoneAndRetryFetchesOnlyThose) {
    for (bool 重试 : {true, false}) {
        SCOPED_TRACE(重试 ? "重试" : "跳过");
        镜像.clear_faults();
        镜像.reset_counts();
        std::filesystem::remove_all(选项.游戏目录);
        下载请求 请求;
        请求.下载类型 = 下载种类::资源;
        准备列表(请求, 6, "objects");
        for (int i = 0; i < 6; ++i) 请求.校验表.push_back({std::uint64_t{8}, ""});
        镜像.fail("/objects/1", 500);
        镜像.fail("/objects/3", 500);
        选项.传输.重试次数 = 2;
        选项.传输.重试间隔ms = 150;  // the retry line shows for a while

        标签记录 记录({"文件行", "大小"});
        std::string 问题;
        剧本 看;
        看.当([] { return 可见信息框() != nullptr; },
              [&] {
                  auto* 框 = 可见信息框();
                  问题 = 信息框文本(框);
                  if (重试) {
                      test::截图(框, "download_failures_question");
                      镜像.clear_faults();
                  }
                  框->findChild<QPushButton*>(重试 ? QStringLiteral("按钮1")
                                                   : QStringLiteral("按钮2"))
                      ->click();
              });

        EXPECT_TRUE(从工作线程打开(请求));
        EXPECT_TRUE(看.演完());
        EXPECT_FALSE(请求.下载中断);
        EXPECT_TRUE(问题.starts_with("有 2 个文件下载失败:")) << 问题;
        EXPECT_NE(问题.find("\n1 — HTTP 500"), std::string::npos) << 问题;
        EXPECT_NE(问题.find("\n3 — HTTP 500"), std::string::npos) << 问题;
        EXPECT_TRUE(记录.见过("文件行", "重试第 1 次: 1 — HTTP 500") ||
                    记录.见过("文件行", "重试第 1 次: 3 — HTTP 500"));
        // Of the sizes the opener gave, in bytes.
        EXPECT_TRUE(std::ranges::any_of(
            记录.见到["大小"], [](const std::string& t) { return t.ends_with(" / 48 B"); }));
        EXPECT_EQ(镜像.gets("/objects/0"), 1) << "a file that arrived is not fetched again";
        if (重试) {
            EXPECT_TRUE(请求.失败表.empty());
            EXPECT_TRUE(std::filesystem::exists(选项.游戏目录 + "/objects/1"));
            EXPECT_TRUE(std::filesystem::exists(选项.游戏目录 + "/objects/3"));
        } else {
            ASSERT_EQ(请求.失败表.size(), 2u);
            EXPECT_EQ(请求.失败表[0].原因, "HTTP 500");
            EXPECT_FALSE(std::filesystem::exists(选项.游戏目录 + "/objects/1"));
        }
    }
}

// The opener's stop while the failure question shows answers it: the run ends as aborted and
// the worker returns.
TEST_F(DownloadWindow, TheOpenersStopEndsTheFailureQuestion) {
    下载请求 请求;
    请求.下载类型 = 下载种类::资源;
    准备列表(请求, 1, "objects");
    镜像.fail("/objects/0", 404);
    std::stop_source 停;
    剧本 看;
    看.当([] { return 可见信息框() != nullptr; }, [&] { 停.request_stop(); });
    EXPECT_FALSE(从工作线程打开(请求, 停.get_token()));
    EXPECT_TRUE(看.演完());
    EXPECT_TRUE(请求.下载中断);
    EXPECT_TRUE(等待直到([] { return 可见信息框() == nullptr; }));
}

}  // namespace
}  // namespace orv::ui
