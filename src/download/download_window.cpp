/*
 * Drives one download run: a download thread hands the request's files to the transfer engine,
 * holding back while the active tasks reach the limit, and the engine's callbacks feed sizes,
 * endings and failures back into the window's state. 锁_ guards that state, and 变化_ wakes the
 * waiters when a task ends, the limit changes, or the run is aborted or closed. 创建完毕 starts the
 * run, periodic 时钟 calls refresh the texts and 快照 reads them. 运行下载 strings these steps into a
 * blocking loop.
 */
#include "download/download_window.h"
#include "download/box.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "download/mirror_addresses.h"
#include "download/redirect.h"
#include "platform/files.h"
#include "platform/memory_trim.h"
#include "startup/crash_stack.h"
#include "startup/shared_state.h"
#include "support/path_rule.h"

namespace orv::download {

namespace {

constexpr int 默认限制 = 10;
constexpr int 最大限制 = 256;

const char* const 问_资源 = "中断下载会造成文件下载不完整而产生问题，您确定要中断下载?";
const char* const 问_支持库 =
    "中断支持库下载会造成文件下载不完整，有几率导致下次下载后仍然无法启动游戏的问题。"
    "您确定要中断下载？\r\n\r\n为避免此问题，建议您删除游戏目录 .minecraft/libraries "
    "文件夹，下次启动时重新下载。\r\n\r\n";

// "同时下载数" as a number. An empty key gets "10" written; a damaged one reads as 10 too
// (0 would leave the queue waiting for ever).
int 读限制(const 设置& 配置) {
    std::string text = 配置.取(文本键::同时下载数);
    if (text.empty()) {
        配置.置(文本键::同时下载数, std::to_string(默认限制));
        return 默认限制;
    }
    // Text that is no number, such as "abc", and values below 1 or too large for an int give 10;
    // "300" parses and is capped to 256.
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || n < 1) return 默认限制;
    return std::min(n, 最大限制);
}

// The slash is kept: "a/b/c.jar" gives "a/b/", and a bare file name gives an empty string.
std::string 文件夹部分(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool 按个数显示(下载种类 kind) {
    return kind == 下载种类::支持库 || kind == 下载种类::资源;
}

}  // namespace

int 百分比例(std::uint64_t 已完成, std::uint64_t 总数) {
    // Integer division rounds down, so 999 of 1000 gives 99 and 100 appears no earlier than the
    // last byte. An unknown total of 0 gives 0 instead of a division by zero.
    return 总数 == 0 ? 0 : static_cast<int>(已完成 * 100 / 总数);
}

下载选项 下载选项_取自(const 共享状态& 状态) {
    下载选项 o;
    o.配置 = 设置(状态.配置文件);
    o.游戏目录 = 状态.游戏目录;
    o.端点 = 状态.端点;
    o.传输.每秒请求上限 = 状态.端点.mirror_rate_limit;
    for (auto* base : {&o.端点.mirror, &o.端点.mirror_alt, &o.端点.mirror_api}) {
        std::string host = 地址主机(*base);
        if (!host.empty()) o.传输.限速主机.push_back(host);
    }
    return o;
}

下载窗口::下载窗口(下载请求& 请求, 信息框接口& 提问, 下载选项 选项)
    : 请求_(请求), 提问_(提问), 选项_(std::move(选项)) {}

下载窗口::~下载窗口() {
    结束();
}

// The order matters: the download thread uses 引擎_, so it is stopped and joined before the engine
// is destroyed. After a run that has already closed, the abort returns at once and leaves its
// result alone.
void 下载窗口::结束() {
    中断();
    if (下载线程_.joinable()) 下载线程_.join();
    引擎_.reset();  // its thread reports the cancelled tasks before it ends
}

void 下载窗口::创建完毕() {
    ORV_例程("下载窗口", "_下载窗口_创建完毕");
    请求_.下载中断 = false;
    下载进度 s;
    s.限制 = 读限制(选项_.配置);
    s.总数 = static_cast<int>(请求_.下载地址表.size());
    std::string total = std::to_string(s.总数);
    switch (请求_.下载类型) {
        case 下载种类::资源:
            s.标题 = "共需下载" + total + "个资源文件";
            s.说明 = "如果不下载资源文件,游戏将没有中文、声音。";
            s.线程标签 = "同时下载数: " + std::to_string(s.限制);
            break;
        case 下载种类::支持库:
            s.标题 = "共需下载" + total + "个支持库文件";
            s.说明 = "如果不下载支持库文件,游戏将无法启动。";
            s.线程标签 = "同时下载数: " + std::to_string(s.限制);
            break;
        case 下载种类::原版核心:
            // Its two addresses are resolved on the download thread: the checks are network
            // requests, and the thread that creates the window must not wait for them.
            s.限制 = 1;
            s.标题 = "正在下载启动所需原版核心" + 请求_.下载名称;
            目录_ = 请求_.下载目录;
            break;
        case 下载种类::安装文件:
            s.限制 = 1;
            s.标题 = "正在下载 " + 请求_.下载名称;
            目录_ = 请求_.下载目录;
            break;
        case 下载种类::其他:
            // With a folder given, files go there one at a time; without one this kind works
            // through the path list at the configured limit.
            if (!请求_.下载目录.empty()) {
                s.限制 = 1;
                目录_ = 请求_.下载目录;
            }
    }
    连接数_ = 请求_.下载地址表.size() <= 10 ? 3 : 1;
    // Sizes known beforehand enter the total here, with an absent one counted as 0. 得到长度 later
    // adds the server's figure just for those tasks, so a listed size is not counted twice.
    for (const 文件校验& c : 请求_.校验表) s.总字节 += c.大小.value_or(0);
    {
        std::lock_guard lock(锁_);
        状态_ = std::move(s);
    }
    上次时刻_ = std::chrono::steady_clock::now();
    传输回调 cb;
    cb.得到长度 = [this](int id, std::uint64_t total) {
        std::lock_guard lock(锁_);
        if (请求_.下载中断) return;
        // Task ids count from 1 in the order of handing over, so id - 1 indexes the per-task
        // lists. It is not the position in the address list, because a refused path gets no id.
        auto t = static_cast<size_t>(id - 1);
        任务总长_[t] = total;
        if (任务预知长_[t] == 0) 状态_.总字节 += total;
    };
    cb.进度 = [this](int id, std::uint64_t done, std::uint64_t total) {
        std::lock_guard lock(锁_);
        if (请求_.下载中断) return;
        状态_.百分比 = 百分比例(done, total);
        任务进度(id, done);
    };
    cb.结束 = [this](int id, const 传输结果& r) { 任务结束(id, r); };
    cb.重试 = [this](int id, int n, const std::string& why) { 任务重试(id, n, why); };
    // The engine must exist before the thread starts, since the thread hands tasks to it without a
    // further check.
    引擎_ = std::make_unique<传输引擎>(选项_.传输, std::move(cb));
    下载线程_ = std::thread([this] { 下载线程(); });
}

// The core and its descriptor are checked together: a mirror that does not answer holds the
// window for one check's time-outs, not two.
void 下载窗口::解析原版核心地址() {
    if (请求_.下载中断) return;
    std::vector<std::string> addresses = 取跳转地址表(
        {地址_版本核心(请求_.下载名称, 选项_.端点), 地址_版本描述(请求_.下载名称, 选项_.端点)}, 0,
        选项_.端点, &提问_, 跳转查询策略(), 中断源_.get_token());
    std::lock_guard lock(锁_);
    // The queries above run without the lock and can take long, so an abort may have come
    // meanwhile; the addresses are then dropped.
    if (请求_.下载中断) return;
    for (std::string& address : addresses) 请求_.下载地址表.push_back(std::move(address));
    状态_.总数 = static_cast<int>(请求_.下载地址表.size());
}

void 下载窗口::下载线程() {
    ORV_例程("下载窗口", "下载线程");
    if (请求_.下载类型 == 下载种类::原版核心) 解析原版核心地址();
    size_t total = 请求_.下载地址表.size();
    for (size_t i = 0; i < total; ++i) {
        std::unique_lock lock(锁_);
        变化_.wait(lock, [&] { return 请求_.下载中断 || 状态_.活动数 < 状态_.限制; });
        if (请求_.下载中断) break;
        // 排队 takes 锁_ itself, so it must be released first.
        lock.unlock();
        排队(i);
    }
    // An aborted run is closed by 中断 itself, so this thread just leaves.
    if (请求_.下载中断) {
        platform::trim_working_set();
        return;
    }
    std::unique_lock lock(锁_);
    变化_.wait(lock,
               [&] { return 请求_.下载中断 || (状态_.活动数 == 0 && 状态_.完成数 == 状态_.总数); });
    lock.unlock();
    收尾(false);
}

void 下载窗口::排队(size_t i) {
    传输任务 task;
    task.地址 = 请求_.下载地址表[i];
    task.连接数 = 连接数_;
    if (i < 请求_.校验表.size()) task.校验 = 请求_.校验表[i];
    if (!目录_.empty()) {
        platform::make_folders(目录_);
        task.目标 = 目录_.back() == '/' ? 目录_ : 目录_ + "/";
        return 增加任务(i, std::move(task));
    }
    std::string path = i < 请求_.下载路径表.size() ? 请求_.下载路径表[i] : std::string();
    // A refused path is recorded as a failure and counted as done without ever being active.
    // Without that count 完成数 would stay below 总数 and the final wait in 下载线程 would not end.
    if (!选项_.游戏目录.empty() && !在目录之下(path, 选项_.游戏目录)) {
        std::lock_guard lock(锁_);
        const std::string reason = "路径不在游戏目录之下";
        请求_.失败表.push_back({static_cast<int>(i + 1), task.地址, path, reason});
        状态_.结局.push_back({static_cast<int>(i + 1), false, reason});
        ++状态_.完成数;
        变化_.notify_all();
        return;
    }
    // Neighbouring entries mostly share a folder: create each one once.
    if (std::string folder = 文件夹部分(path); folder != 上个目录_) {
        platform::make_folders(folder);
        上个目录_ = std::move(folder);
    }
    task.目标 = path;
    task.备用地址 = 备用地址(task.地址, 选项_.端点);
    增加任务(i, std::move(task));
}

void 下载窗口::增加任务(size_t i, 传输任务 任务) {
    // The lock is held until the engine has the task: callbacks take the same lock, so none can
    // look up this id before its entries are in the lists.
    std::lock_guard lock(锁_);
    if (请求_.下载中断) return;
    任务序号_.push_back(i);
    任务总长_.push_back(0);
    任务已收_.push_back(0);
    任务预知长_.push_back(任务.校验.大小.value_or(0));
    std::string name = 地址文件名(任务.地址);
    任务名_.push_back(name.empty() ? 任务.地址 : std::move(name));
    if (当前任务_ == 0) 当前任务_ = static_cast<int>(任务名_.size());
    ++状态_.活动数;
    引擎_->加入(std::move(任务));
}

// Every task handed over ends here once; after an abort its ending is noted but not counted.
void 下载窗口::任务结束(int id, const 传输结果& r) {
    ORV_例程("下载窗口", "任务结束");
    {
        std::lock_guard lock(锁_);
        size_t i = 任务序号_[static_cast<size_t>(id - 1)];
        状态_.结局.push_back({static_cast<int>(i + 1), r.成功, r.原因});
        if (!请求_.下载中断) {
            // A file that is there, or arrived whole, counts with all of its size.
            auto t = static_cast<size_t>(id - 1);
            if (r.成功) 任务进度(id, std::max({任务已收_[t], 任务预知长_[t], 任务总长_[t]}));
            // Only list mode writes back the address really used. A file that was already there
            // keeps its listed address.
            if (目录_.empty() && !r.已存在) 请求_.下载地址表[i] = r.地址;
            if (!r.成功) 请求_.失败表.push_back({static_cast<int>(i + 1), r.地址, r.路径, r.原因});
            --状态_.活动数;
            ++状态_.完成数;
        }
    }
    变化_.notify_all();
}

// Under 锁_.
void 下载窗口::任务进度(int id, std::uint64_t 已收) {
    // The unsigned difference may wrap, and the addition wraps it back: a task falling from 500 to
    // 200 bytes lowers the sum by exactly 300.
    auto t = static_cast<size_t>(id - 1);
    状态_.已收字节 += 已收 - 任务已收_[t];  // a request that starts over counts down again
    任务已收_[t] = 已收;
    当前任务_ = id;
}

void 下载窗口::任务重试(int id, int 第几次, const std::string& 原因) {
    std::lock_guard lock(锁_);
    if (请求_.下载中断) return;
    重试行_ = "重试第 " + std::to_string(第几次) + " 次: " + 任务名_[static_cast<size_t>(id - 1)] +
              " — " + 原因;
    重试余下周期_ = 3;
}

// "3.2 / 10.5 MB", in the unit the total reads best in (small files in KB or bytes).
std::string 大小文本(std::uint64_t 已收, std::uint64_t 总数) {
    char text[80];
    if (总数 < 1024) {
        std::snprintf(text, sizeof text, "%llu / %llu B", static_cast<unsigned long long>(已收),
                      static_cast<unsigned long long>(总数));
        return text;
    }
    const bool mb = 总数 >= 1024 * 1024;
    const double unit = mb ? 1024.0 * 1024.0 : 1024.0;
    std::snprintf(text, sizeof text, "%.1f / %.1f %s", static_cast<double>(已收) / unit,
                  static_cast<double>(总数) / unit, mb ? "MB" : "KB");
    return text;
}

// Under 锁_: the retry line for three periods after a retry, otherwise the file being fetched.
void 下载窗口::更新文件行() {
    if (重试余下周期_ > 0) {
        --重试余下周期_;
        状态_.文件行 = 重试行_;
    } else if (当前任务_ > 0 && 状态_.活动数 > 0) {
        状态_.文件行 = "正在获取: " + 任务名_[static_cast<size_t>(当前任务_ - 1)];
    } else {
        状态_.文件行.clear();
    }
    if (状态_.总字节 == 0 && 状态_.已收字节 == 0) return 状态_.大小文本.clear();
    // Sizes may still be unknown for some files, so the total shown is raised to at least what has
    // been received.
    状态_.大小文本 = 大小文本(状态_.已收字节, std::max(状态_.总字节, 状态_.已收字节));
}

// The speed in KB/s rounded to two decimals and written as a number reads: "12.5KB/S",
// "0KB/S", "3.07KB/S".
std::string 速度文本(double bytes_per_second) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::round(bytes_per_second / 1024 * 100) / 100);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        // Stripping stops at the point, so 100.00 becomes "100" and not "1".
        if (s.back() == '.') s.pop_back();
    }
    return s + "KB/S";
}

// Speed is the growth since the previous tick over the time between: 25600 bytes in 2 seconds give
// "12.5KB/S". The byte count is kept from falling below the last one, as the unsigned difference
// would otherwise become huge.
void 下载窗口::时钟() {
    auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(锁_);
    // Once the engine has gone (the run has ended) nothing more arrives: the speed is 0.
    std::uint64_t bytes = 引擎_ ? std::max(引擎_->已收总字节(), 上次字节_) : 上次字节_;
    double seconds = std::chrono::duration<double>(now - 上次时刻_).count();
    double speed = seconds > 0 ? static_cast<double>(bytes - 上次字节_) / seconds : 0;
    上次字节_ = bytes;
    上次时刻_ = now;
    状态_.速度 = 速度文本(speed);
    更新文件行();
    if (按个数显示(请求_.下载类型)) {
        int done = 状态_.完成数, total = 状态_.总数;
        状态_.进度文本 = "正在下载：" + std::to_string(done) + " / " + std::to_string(total);
        // Replaces the single-file percentage set by the progress callback with the share of
        // finished files: 3 of 8 shows 38. The other kinds keep the callback's value.
        状态_.百分比 = total == 0 ? 100 : static_cast<int>(std::lround(done * 100.0 / total));
    } else {
        状态_.进度文本 = "正在下载...已完成：" + std::to_string(状态_.百分比) + "% ";
    }
}

下载进度 下载窗口::快照(size_t 自第几个结局) const {
    std::lock_guard lock(锁_);
    下载进度 copy;
    copy.标题 = 状态_.标题;
    copy.说明 = 状态_.说明;
    copy.线程标签 = 状态_.线程标签;
    copy.进度文本 = 状态_.进度文本;
    copy.百分比 = 状态_.百分比;
    copy.速度 = 状态_.速度;
    copy.大小文本 = 状态_.大小文本;
    copy.文件行 = 状态_.文件行;
    copy.已收字节 = 状态_.已收字节;
    copy.总字节 = 状态_.总字节;
    copy.限制 = 状态_.限制;
    copy.总数 = 状态_.总数;
    copy.完成数 = 状态_.完成数;
    copy.活动数 = 状态_.活动数;
    copy.已关闭 = 状态_.已关闭;
    // Copies just the endings from the given position on, so a poller can pass the number it
    // already has. A position past the end gives none.
    auto from = 状态_.结局.begin() + static_cast<long>(std::min(自第几个结局, 状态_.结局.size()));
    copy.结局.assign(from, 状态_.结局.end());
    return copy;
}

void 下载窗口::关闭按钮() {
    const char* question = 请求_.下载类型 == 下载种类::资源     ? 问_资源
                           : 请求_.下载类型 == 下载种类::支持库 ? 问_支持库
                                                                : nullptr;
    if (question) {
        信息框参数 box = 询问框("提示 :", 信息框图标::询问, question, {"中断下载", "继续下载"});
        // Button 1 is "中断下载"; any other answer lets the run go on. No lock is held while asking,
        // so the run may finish meanwhile, and the abort below then does nothing.
        if (提问_.信息框(box).按钮 != 1) return;
    }
    中断();
}

void 下载窗口::中断() {
    ORV_例程("下载窗口", "中断");
    {
        std::lock_guard lock(锁_);
        // A finished run stays finished, and only the first abort goes on: the engine may be
        // gone once the window has closed.
        if (关闭中_ || 请求_.下载中断) return;
        // The flag is set before anything is cancelled, so the endings that follow are noted but
        // not counted as failures. The cancelling happens outside the lock, which the callbacks
        // need.
        请求_.下载中断 = true;
    }
    变化_.notify_all();
    中断源_.request_stop();
    if (引擎_) 引擎_->全部取消();
    收尾(true);
}

void 下载窗口::收尾(bool 中止) {
    {
        std::lock_guard lock(锁_);
        // A normal finish gives way to an abort already under way, and 关闭中_ lets a single caller
        // through. 已关闭 follows last, because it is what releases 等待结束.
        if (关闭中_ || (!中止 && 请求_.下载中断)) return;
        关闭中_ = true;
    }
    platform::trim_working_set();
    {
        std::lock_guard lock(锁_);
        状态_.已关闭 = true;
    }
    变化_.notify_all();
}

bool 下载窗口::等待结束(std::chrono::milliseconds 最长) {
    std::unique_lock lock(锁_);
    return 变化_.wait_for(lock, 最长, [&] { return 状态_.已关闭; });
}

void 下载窗口::选择线程数(int 数) {
    // A raised limit wakes the download thread to hand over more at once. A lowered one cancels
    // nothing: new tasks wait until enough running ones have ended.
    if (数 < 1) return;
    int limit = std::min(数, 最大限制);
    {
        std::lock_guard lock(锁_);
        状态_.限制 = limit;
    }
    选项_.配置.置(文本键::同时下载数, std::to_string(limit));
    变化_.notify_all();
}

bool 运行下载(下载请求& 请求, 下载界面& 界面, const 下载选项& 选项, std::stop_token 停止) {
    下载窗口 window(请求, 界面, 选项);
    window.创建完毕();
    window.时钟();
    界面.显示(window.快照());  // the window as it opens
    {
        // A stop requested beforehand aborts right here. The block ends the registration before
        // the window is torn down, and its destructor waits for a callback still running on
        // another thread.
        std::stop_callback on_stop(停止, [&] { window.中断(); });
        while (!window.等待结束(选项.时钟周期)) {
            window.时钟();
            界面.显示(window.快照());
        }
    }
    // Joins the thread and drops the engine first, so the last view includes the endings of
    // cancelled tasks.
    window.结束();
    window.时钟();
    界面.显示(window.快照());
    return !请求.下载中断;
}

}  // namespace orv::download
