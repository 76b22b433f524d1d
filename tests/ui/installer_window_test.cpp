// The installer window on a loopback mirror: its controls, the columns per catalogue, the
// installed-version lists, the radio buttons while an install runs, and closing it while a
// worker runs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>
#include <memory>

#include "download/part_file.h"
#include "installer/install_actions.h"
#include "platform/files.h"
#include "support/loopback_mirror.h"
#include "ui/support/installer_fixture.h"
#include "ui/support/label_fit.h"
#include "ui/support/screenshot.h"
#include "ui/support/ui_wait.h"

namespace orv::ui::test {
namespace {

constexpr auto kManifest = R"({"versions":[
  {"id":"1.0","type":"release","time":"2020-01-01T00:00:00+00:00"},
  {"id":"1.1-pre","type":"snapshot","time":"2020-02-01T00:00:00+00:00"},
  {"id":"b1.7","type":"old_beta","time":"2011-01-01T00:00:00+00:00"},
  {"id":"a1.2","type":"old_alpha","time":"2010-01-01T00:00:00+00:00"}]})";

constexpr auto kPromos = R"([
  {"name":"1.0-latest","build":{"mcversion":"1.0","version":"2.0","modified":"2020-03-01","branch":null}},
  {"name":"1.0-b1","build":{"mcversion":"1.0","version":"2.1","modified":"2020-04-01","branch":"b1"}}])";

constexpr auto kOptiFine = R"([
  {"mcversion":"1.0","type":"HD_U","patch":"A1"},
  {"mcversion":"1.0","type":"HD_U","patch":"A1"},
  {"mcversion":"1.0","type":"HD_U","patch":"B2"}])";

constexpr auto kLiteLoader = R"([
  {"mcversion":"1.0","type":"SNAPSHOT","version":"1.0-SNAPSHOT"},
  {"mcversion":"1.0","type":"RELEASE","version":"1.0.3"},
  {"mcversion":"1.0","type":"RELEASE","version":"1.0.3_02"}])";

QStringList 行(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << QString::fromUtf8(t);
    return out;
}

class InstallerWindowLoopback : public InstallerWindowTest {
  protected:
    InstallerWindowLoopback() {
        use_mirror(mirror.base());
        mirror.put("/mc/game/version_manifest.json", kManifest);
        mirror.put("/forge/promos", kPromos);
        mirror.put("/api/optifine/versionlist", kOptiFine);
        mirror.put("/liteloader/list", kLiteLoader);
    }

    // Vanilla 1.0 on the mirror: its client and the descriptor that gives the client's check.
    void serve_vanilla() {
        const std::string client = "client of 1.0";
        mirror.put("/versions/1.0/client", client);
        mirror.put("/versions/1.0/json",
                   R"({"id":"1.0","mainClass":"net.Main","downloads":{"client":{"sha1":")" +
                       download::数据SHA1(client) + R"(","size":)" + std::to_string(client.size()) +
                       "}}}");
    }

    orv::test::LoopbackMirror mirror;
};

TEST_F(InstallerWindowLoopback, OpensWithItsControlsAndTheVanillaCatalogue) {
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("OrvLauncher - 游戏下载"));
    EXPECT_EQ(window->size(), QSize(720, 450));
    EXPECT_FALSE(window->isModal());
    // The first catalogue is on its way: the list waits, the note says so.
    EXPECT_FALSE(list()->isEnabled());
    EXPECT_FALSE(find<QLabel>("xx")->isHidden());

    struct 控件 {
        const char* 名字;
        const char* 文字;
    } 表[] = {{"原版单选", "官方原版"},
              {"Forge单选", "Forge"},
              {"Opt单选", "OptiFine"},
              {"Lite单选", "Liteloader"},
              {"下载EX", "下载选中版本"},
              {"更新", "下载资源文件"},
              {"xx", "正在获取列表…"},
              {"bmcl", "由BMCLAPI提供下载支持,Liteloader和OptiFine需要Forge"},
              {"列表", nullptr},
              {"资源", nullptr},
              {"加载器", nullptr},
              {"游戏版本", nullptr},
              {"按钮_关闭", nullptr},
              {"按钮_最小化", nullptr},
              {"bg", nullptr}};
    for (const 控件& c : 表) {
        SCOPED_TRACE(c.名字);
        auto* w = find<QWidget>(c.名字);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(window->rect().contains(w->geometry())) << w->geometry().x();
        if (!c.文字) continue;
        QString text = w->property("text").toString();
        EXPECT_EQ(text, QString::fromUtf8(c.文字));
    }
    auto* timer = window->findChild<QTimer*>(QStringLiteral("时钟2"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 300);

    ASSERT_TRUE(wait_idle());
    EXPECT_TRUE(radio("原版单选")->isChecked());
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_EQ(headers(), 行({"客户端版本", "版本类型", "构建时间"}));
    EXPECT_EQ(widths(), (std::vector<int>{70, 70, 200}));
    // Old alpha and beta versions are not offered.
    EXPECT_EQ(rows(),
              (std::vector<QStringList>{行({"1.0", "正式版", "2020-01-01T00:00:00+00:00"}),
                                        行({"1.1-pre", "快照版", "2020-02-01T00:00:00+00:00"})}));
    // The install button follows the choice of a row.
    EXPECT_FALSE(button("下载EX")->isEnabled());
    choose_row(1);
    EXPECT_TRUE(等待直到([&] { return button("下载EX")->isEnabled(); }));
    截图(window, "installer_window_vanilla");
    EXPECT_EQ(放不下的文字(window), std::vector<std::string>{});
}

// Each catalogue brings its own columns and drops the ones of the catalogue before.
TEST_F(InstallerWindowLoopback, SwitchingCataloguesReplacesColumnsAndRows) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(wait_idle());
    struct 步骤 {
        const char* 单选;
        QStringList 列标题;
        std::vector<int> 列宽;
        std::vector<QStringList> 行;
        const char* 说明;
    } 步骤表[] = {
        {"Forge单选",
         行({"客户端版本", "版本类型", "构建版本号", "构建时间", "分支"}),
         {70, 170, 170, 200, 60},
         {行({"1.0", "1.0-latest", "2.0", "2020-03-01", ""}),
          行({"1.0", "1.0-b1", "2.1", "2020-04-01", "b1"})},
         "由BMCLAPI提供下载支持,Liteloader和OptiFine需要Forge"},
        {"Opt单选",
         行({"客户端版本", "版本类型", "补丁版本号"}),
         {70, 70, 70},
         {行({"1.0", "HD_U", "A1"}), 行({"1.0", "HD_U", "B2"})},
         "OptiFine MOD需要Forge,请确保您已安装Forge"},
        {"Lite单选",
         行({"客户端版本", "版本类型", "构建版本号"}),
         {70, 70, 200},
         {行({"1.0", "快照版", "1.0-SNAPSHOT"}), 行({"1.0", "正式版", "1.0.3"})},
         "MOD版Liteloader需要Forge,请确保您已安装Forge"},
        {"原版单选",
         行({"客户端版本", "版本类型", "构建时间"}),
         {70, 70, 200},
         {行({"1.0", "正式版", "2020-01-01T00:00:00+00:00"}),
          行({"1.1-pre", "快照版", "2020-02-01T00:00:00+00:00"})},
         "由BMCLAPI提供下载支持,Liteloader和OptiFine需要Forge"},
    };
    for (const 步骤& s : 步骤表) {
        SCOPED_TRACE(s.单选);
        ASSERT_TRUE(choose_catalogue(s.单选));
        EXPECT_TRUE(radio(s.单选)->isChecked());
        EXPECT_EQ(headers(), s.列标题);
        EXPECT_EQ(widths(), s.列宽);
        EXPECT_EQ(rows(), s.行);
        EXPECT_EQ(find<QLabel>("bmcl")->text(), QString::fromUtf8(s.说明));
        if (std::string_view(s.单选) == "Forge单选") {
            choose_row(2);
            ASSERT_TRUE(等待直到([&] { return button("下载EX")->isEnabled(); }));
            截图(window, "installer_window_forge");
        }
    }
}

// The newer loaders come from a drop-down beside the radio buttons, listed for the game version
// chosen next to it (the releases of the vanilla catalogue, or one typed in); the radio buttons
// and the list keep their places.
TEST_F(InstallerWindowLoopback, LoadersAreListedPerGameVersionBesideTheRadioButtons) {
    env.端点.quilt_meta = mirror.base() + "/quilt";
    mirror.put("/fabric-meta/v2/versions/loader/1.0",
               R"([{"loader":{"version":"0.15.0","maven":"net.fabricmc:fabric-loader:0.15.0",
                    "stable":true}}])");
    mirror.put("/quilt/v3/versions/loader/1.1-pre", R"([{"loader":{"version":"0.20.0"}}])");
    mirror.put("/neoforge/list/1.0", R"([{"mcversion":"1.0","version":"4.0","modified":"m"}])");
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(wait_idle());
    auto* loaders = find<QComboBox>("加载器");
    auto* games = find<QComboBox>("游戏版本");
    ASSERT_NE(loaders, nullptr);
    ASSERT_NE(games, nullptr);
    for (const char* name :
         {"原版单选", "Forge单选", "Opt单选", "Lite单选", "列表", "按钮_关闭", "按钮_最小化"}) {
        EXPECT_FALSE(find<QWidget>(name)->geometry().intersects(loaders->geometry())) << name;
        EXPECT_FALSE(find<QWidget>(name)->geometry().intersects(games->geometry())) << name;
    }
    EXPECT_EQ(loaders->currentIndex(), -1);
    EXPECT_EQ(games->count(), 1);  // the one release; the snapshot can be typed
    EXPECT_EQ(games->currentText(), QStringLiteral("1.0"));

    ASSERT_TRUE(choose_loader("Fabric"));
    EXPECT_EQ(headers(), 行({"客户端版本", "加载器版本", "版本类型", "Maven 坐标"}));
    EXPECT_EQ(rows(), std::vector<QStringList>{
                          行({"1.0", "0.15.0", "正式版", "net.fabricmc:fabric-loader:0.15.0"})});
    for (const char* name : {"原版单选", "Forge单选", "Opt单选", "Lite单选"})
        EXPECT_FALSE(radio(name)->isChecked()) << name;

    // Another game version lists the shown loader's builds for it.
    ASSERT_TRUE(choose_loader("Quilt"));
    EXPECT_TRUE(rows().empty());
    games->setEditText(QStringLiteral("1.1-pre"));
    emit games->lineEdit()->returnPressed();
    ASSERT_TRUE(wait_idle());
    EXPECT_EQ(rows(), std::vector<QStringList>{行({"1.1-pre", "0.20.0", "", ""})});

    // Without a game version nothing is fetched and the choice stays.
    games->setEditText(QString());
    EXPECT_TRUE(choose_loader("NeoForge"));
    EXPECT_EQ(loaders->currentText(), QStringLiteral("Quilt"));
    ASSERT_FALSE(responder.见到的().empty());
    EXPECT_EQ(responder.见到的().back().文本, "请先选择或填写游戏版本。");

    games->setEditText(QStringLiteral("1.0"));
    ASSERT_TRUE(choose_loader("NeoForge"));
    EXPECT_EQ(rows(), std::vector<QStringList>{行({"1.0", "4.0", "m"})});
    截图(window, "installer_window_loaders");

    // A radio button clears the drop-down.
    ASSERT_TRUE(choose_catalogue("原版单选"));
    EXPECT_EQ(loaders->currentIndex(), -1);
    EXPECT_TRUE(radio("原版单选")->isChecked());
}

TEST_F(InstallerWindowLoopback, TheLegacyGameAloneFillsBothInstalledLists) {
    run.write(".minecraft/bin/minecraft.jar", "jar");
    // A version folder without its descriptor is not installed.
    platform::make_folders(game("versions/half"));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(installed(), QStringList{QStringLiteral("1.5及以前的版本")});
    EXPECT_EQ(find<QComboBox>("资源")->currentIndex(), 0);
    ASSERT_FALSE(main_lists.empty());
    EXPECT_EQ(main_lists.back(), std::vector<std::string>{"1.5及以前的版本"});
}

// While an install runs the catalogue choice, the list and the update button stay as they are;
// afterwards the installed lists hold the new version.
TEST_F(InstallerWindowLoopback, RadioAndUpdateClicksDuringAnInstallDoNothing) {
    serve_vanilla();
    // Shared with the worker, which may outlive this body when an assertion ends it early.
    auto held = std::make_shared<std::atomic<bool>>(false);
    auto release = std::make_shared<std::atomic<bool>>(false);
    entry.拦截 = [held, release](download::下载请求&, std::stop_token stop) -> std::optional<bool> {
        *held = true;
        while (!*release && !stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return std::nullopt;
    };
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(wait_idle());
    const auto rows_before = rows();
    choose_row(1);
    ASSERT_TRUE(等待直到([&] { return button("下载EX")->isEnabled(); }));
    button("下载EX")->click();
    ASSERT_TRUE(等待直到([&] { return held->load(); }));
    ASSERT_TRUE(
        等待直到([&] { return button("下载EX")->text() == QStringLiteral("下载原版核心"); }));
    EXPECT_FALSE(button("更新")->isEnabled());

    radio("Forge单选")->click();
    button("更新")->click();
    运行事件(400);  // a tick of the timer and any queued work
    EXPECT_TRUE(radio("原版单选")->isChecked());
    EXPECT_FALSE(radio("Forge单选")->isChecked());
    EXPECT_EQ(headers(), 行({"客户端版本", "版本类型", "构建时间"}));
    EXPECT_EQ(rows(), rows_before);
    EXPECT_TRUE(find<QLabel>("xx")->isHidden());
    EXPECT_EQ(mirror.gets("/forge/promos"), 0);
    EXPECT_EQ(responder.次数(), 0u);
    // The timer leaves the install button disabled although a row is chosen.
    EXPECT_FALSE(button("下载EX")->isEnabled());

    *release = true;
    ASSERT_TRUE(wait_idle());
    ASSERT_EQ(responder.次数(), 1u);
    EXPECT_EQ(responder.见到的()[0].文本, "1.0版本下载已完成\r\n\r\n");
    EXPECT_EQ(installed(), QStringList{QStringLiteral("1.0")});
    EXPECT_EQ(main_lists.back(), std::vector<std::string>{"1.0"});
    // Idle again: the radio buttons work.
    ASSERT_TRUE(choose_catalogue("Forge单选"));
    EXPECT_EQ(list()->columnCount(), 5);
}

// Counts what reaches the window's list and installed-version box after a point.
struct 触碰计数 {
    触碰计数(QTreeWidget* list, QComboBox* box) {
        QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, [this] { ++行; });
        QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, [this] { ++版本; });
    }
    int 行 = 0, 版本 = 0;
};

TEST_F(InstallerWindowLoopback, CloseDuringACatalogueFetchStopsItWithoutTouchingTheWindow) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(wait_idle());
    // The Forge catalogue arrives whole, but slowly: the worker would fill the list after the
    // close if anything let it.
    mirror.drip("/forge/promos", 400);
    radio("Forge单选")->click();
    ASSERT_TRUE(等待直到([&] { return mirror.gets("/forge/promos") == 1; }));
    ASSERT_TRUE(window->工作中());
    run.write(".minecraft/orvlanuch_downtemp/left.jar", "x");
    触碰计数 计数(list(), find<QComboBox>("资源"));
    const size_t lists_before = main_lists.size();

    button("按钮_关闭")->click();
    EXPECT_FALSE(window->isVisible());  // the window goes at once
    ASSERT_TRUE(wait_gone());
    EXPECT_EQ(计数.行, 0);
    EXPECT_EQ(计数.版本, 0);
    EXPECT_EQ(main_lists.size(), lists_before);
    EXPECT_EQ(responder.次数(), 0u);
    EXPECT_FALSE(platform::folder_exists(installer::工作目录(env.游戏目录)));
}

TEST_F(InstallerWindowLoopback, CloseDuringAnInstallStopsItAndLeavesNoHalfVersion) {
    serve_vanilla();
    auto held = std::make_shared<std::atomic<bool>>(false);
    // The download window stays open until the stop aborts it, as the real one does.
    entry.拦截 = [held](download::下载请求& r, std::stop_token stop) -> std::optional<bool> {
        *held = true;
        while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        r.下载中断 = true;
        return false;
    };
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(choose_catalogue("Forge单选"));
    choose_row(1);
    ASSERT_TRUE(等待直到([&] { return button("下载EX")->isEnabled(); }));
    button("下载EX")->click();
    ASSERT_TRUE(等待直到([&] { return held->load(); }));
    run.write(".minecraft/orvlanuch_downtemp/left.jar", "x");
    触碰计数 计数(list(), find<QComboBox>("资源"));
    const size_t lists_before = main_lists.size();

    button("按钮_关闭")->click();
    ASSERT_TRUE(wait_gone());
    EXPECT_EQ(计数.行 + 计数.版本, 0);
    EXPECT_EQ(main_lists.size(), lists_before);
    EXPECT_EQ(responder.次数(), 0u);  // not even the download failure
    EXPECT_FALSE(platform::folder_exists(installer::工作目录(env.游戏目录)));
    EXPECT_FALSE(platform::folder_exists(game("versions/1.0")));
    EXPECT_FALSE(platform::folder_exists(game("versions/1.0-forge2.0")));
}

// The main window's "下载游戏" pressed again brings the open installer to the front instead of a
// second one sharing the work folder; the installer wears the main window's background.
// The mirror cannot give the catalogue: in place of an empty table the window says so, with
// the reason, and 重试 fetches it again once the mirror is back. A reply that is no catalogue
// reads the same way.
TEST_F(InstallerWindowLoopback, AFailedCatalogueFetchSaysWhyAndRetryFetchesItAgain) {
    const struct {
        const char* 故障;
        const char* 原因开头;
    } 表[] = {{"500", "获取列表失败: 无法连接镜像或镜像出错 ("},
              {"html", "获取列表失败: 镜像返回的内容不是版本列表 ("}};
    for (const auto& 例 : 表) {
        SCOPED_TRACE(例.故障);
        const std::string path = "/mc/game/version_manifest.json";
        if (std::string_view(例.故障) == "500")
            mirror.fail(path, 500);
        else
            mirror.html(path);
        mirror.set_latency(std::chrono::milliseconds(300));
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(find<QLabel>("xx")->text(), QStringLiteral("正在获取列表…"));
        EXPECT_TRUE(find<QLabel>("xx")->isVisible());
        截图(window, "installer_window_loading");
        auto* 失败 = find<QLabel>("列表失败");
        auto* 重试 = button("重试");
        ASSERT_TRUE(等待直到([&] { return 失败->isVisible(); }, 15000));
        EXPECT_TRUE(失败->text().startsWith(QString::fromUtf8(例.原因开头)))
            << 失败->text().toStdString();
        EXPECT_TRUE(失败->text().contains(QString::fromStdString(mirror.base() + path)));
        EXPECT_TRUE(重试->isVisible());
        EXPECT_FALSE(find<QLabel>("xx")->isVisible());
        EXPECT_TRUE(rows().empty());
        EXPECT_EQ(responder.次数(), 0u) << "the window says it; no message box on top";
        截图(window, "installer_window_fetch_failed");

        mirror.clear_faults();
        mirror.set_latency(std::chrono::milliseconds(0));
        重试->click();
        ASSERT_TRUE(等待直到([&] { return rows().size() == 2; }, 15000));
        ASSERT_TRUE(wait_idle());
        EXPECT_FALSE(失败->isVisible());
        EXPECT_FALSE(重试->isVisible());
        EXPECT_TRUE(radio("原版单选")->isChecked());
        ASSERT_TRUE(close_and_wait_gone());
    }
}

TEST_F(InstallerWindowLoopback, OpensOnceOverTheMainWindowWithItsBackground) {
    QWidget main_window;
    auto* main_bg = new QLabel(&main_window);
    main_bg->setObjectName(QStringLiteral("bg"));
    QPixmap picture(720, 450);
    picture.fill(QColor(200, 40, 90));
    main_bg->setPixmap(picture);

    ASSERT_NE(open(&main_window), nullptr);
    EXPECT_EQ(find<QLabel>("bg")->pixmap().toImage().pixel(5, 5), QColor(200, 40, 90).rgb());
    整合包窗口* first = window;
    EXPECT_EQ(open(&main_window), first);
    ASSERT_TRUE(wait_idle());
    EXPECT_EQ(mirror.gets("/mc/game/version_manifest.json"), 1);
    ASSERT_TRUE(close_and_wait_gone());
    // Once closed, the next press opens a new one.
    ASSERT_NE(open(&main_window), nullptr);
    ASSERT_TRUE(wait_idle());
    ASSERT_TRUE(close_and_wait_gone());
}

TEST_F(InstallerWindowLoopback, MinimisesAndDragsByTheBackground) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(wait_idle());
    const QPoint start = window->pos();
    const QPoint inside(620, 430);  // the background, below the install button
    ASSERT_EQ(window->childAt(inside), nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, inside, window->mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    const QPoint moved = inside + QPoint(40, 25);
    QMouseEvent move(QEvent::MouseMove, moved, window->mapToGlobal(moved), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, moved, window->mapToGlobal(moved),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
    EXPECT_EQ(window->pos(), start + QPoint(40, 25));

    button("按钮_最小化")->click();
    EXPECT_TRUE(等待直到([&] { return window->isMinimized(); }));
}

}  // namespace
}  // namespace orv::ui::test
