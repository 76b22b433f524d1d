/*
 * Lets a test work the installer window as a user would: pick a catalogue, choose a row, install,
 * close. The constructor lays out the folders and settings, use_mirror redirects the endpoints and
 * open hands them to the window, in that order. Steps that start a worker end in wait_idle, so
 * that the list is read only once it is filled.
 */
#include "ui/support/installer_fixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "launch/silent_download_ui.h"
#include "platform/files.h"
#include "ui/support/ui_wait.h"

namespace orv::ui::test {

bool 无窗下载入口::打开下载窗口(download::下载请求& 请求, std::stop_token 停止) {
    // Counted before the hook runs, so a call that the hook ends is counted too.
    ++次数_;
    if (拦截)
        if (std::optional<bool> 结果 = 拦截(请求, 停止)) return *结果;
    orv::test::SilentDownloadUi 视图;
    return download::运行下载(请求, 视图, 选项_, std::move(停止));
}

InstallerWindowTest::InstallerWindowTest() {
    env.运行目录 = run.path();
    env.游戏目录 = run / ".minecraft";
    env.配置文件 = run / "vrnconfig.ini";
    platform::make_folders(env.游戏目录);
    options.配置 = 设置(env.配置文件);
    options.游戏目录 = env.游戏目录;
    options.时钟周期 = std::chrono::milliseconds(20);
}

InstallerWindowTest::~InstallerWindowTest() {
    // The window works with the fixture's members, which are destroyed right after this body, so
    // it has to be gone first.
    if (window) {
        EXPECT_TRUE(close_and_wait_gone());
    }
}

void InstallerWindowTest::use_mirror(const std::string& base) {
    env.端点.mirror = base;
    env.端点.mirror_alt = base + "/alt";
    env.端点.mirror_api = base + "/api";
    // The invalid domain is reserved and never resolves, so a request that bypasses the mirror
    // fails instead of reaching a real server.
    env.端点.official_meta = "launchermeta.invalid";
    env.端点.official_libraries = "libraries.invalid";
    env.端点.forge_files = "files.invalid";
    env.端点.mirror_rate_limit = 0;
    // Copied last, so that the download options get the values set above as well.
    options.端点 = env.端点;
}

整合包窗口* InstallerWindowTest::open(QWidget* main_window) {
    window = 打开整合包窗口(main_window, {env, entry, [this](const std::vector<std::string>& v) {
                                              main_lists.push_back(v);
                                          }});
    return window;
}

QTreeWidget* InstallerWindowTest::list() const {
    return find<QTreeWidget>("列表");
}

QPushButton* InstallerWindowTest::button(const char* name) const {
    return find<QPushButton>(name);
}

QRadioButton* InstallerWindowTest::radio(const char* name) const {
    return find<QRadioButton>(name);
}

bool InstallerWindowTest::wait_idle() const {
    return 等待直到(
        [this] {
            // The window is tested first, so one that has gone yields false instead of a null
            // access. The other conditions must hold together: a single one can be true while the
            // rest still lag behind.
            return window && !window->工作中() && find<QLabel>("xx")->isHidden() &&
                   button("下载EX")->text() == QStringLiteral("下载选中版本") &&
                   button("更新")->isEnabled();
        },
        20000);
}

bool InstallerWindowTest::choose_catalogue(const char* radio_name) {
    radio(radio_name)->click();
    return wait_idle();
}

bool InstallerWindowTest::choose_loader(const char* text) {
    auto* loaders = find<QComboBox>("加载器");
    const int i = loaders->findText(QString::fromUtf8(text));
    if (i < 0) return false;
    loaders->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends for a user's choice only.
    emit loaders->activated(i);
    return wait_idle();
}

void InstallerWindowTest::choose_row(int k) {
    // Row 1 is item 0. A row past the end gives a null item, which leaves no row current.
    list()->setCurrentItem(list()->topLevelItem(k - 1));
}

QStringList InstallerWindowTest::headers() const {
    QStringList out;
    for (int i = 0; i < list()->columnCount(); ++i) out << list()->headerItem()->text(i);
    return out;
}

std::vector<int> InstallerWindowTest::widths() const {
    std::vector<int> out;
    for (int i = 0; i < list()->columnCount(); ++i) out.push_back(list()->columnWidth(i));
    return out;
}

std::vector<QStringList> InstallerWindowTest::rows() const {
    std::vector<QStringList> out;
    for (int r = 0; r < list()->topLevelItemCount(); ++r) {
        QStringList row;
        for (int c = 0; c < list()->columnCount(); ++c) row << list()->topLevelItem(r)->text(c);
        out.push_back(row);
    }
    return out;
}

QStringList InstallerWindowTest::installed() const {
    QStringList out;
    auto* box = find<QComboBox>("资源");
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

bool InstallerWindowTest::install_row(int k) {
    choose_row(k);
    // The timer enables the install button once a row is chosen.
    if (!等待直到([this] { return button("下载EX")->isEnabled(); })) return false;
    button("下载EX")->click();
    // Without the first test an ignored click would pass, as an idle window satisfies wait_idle at
    // once.
    return window->工作中() && wait_idle();  // the worker starts with the click or not at all
}

bool InstallerWindowTest::close_and_wait_gone() {
    if (!window) return true;
    button("按钮_关闭")->click();
    return wait_gone();
}

bool InstallerWindowTest::wait_gone() {
    return 等待直到(
        [this] {
            // The window deletes itself later; a test's waits are no event loop of their own.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The QPointer turns null by itself when the window is destroyed.
            return window.isNull();
        },
        20000);
}

}  // namespace orv::ui::test
