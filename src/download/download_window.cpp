#include "download/download_window.h"
#include "download/box.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "download/mirror_addresses.h"
#include "download/redirect.h"
#include "platform/files.h"
#include "platform/memory_trim.h"
#include "startup/settings_file.h"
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
int 读限制(const std::string& 配置文件) {
    std::string text = 读配置(配置文件, 节_启动器, "同时下载数");
    if (text.empty()) {
        写配置(配置文件, 节_启动器, "同时下载数", std::to_string(默认限制));
        return 默认限制;
    }
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || n < 1) return 默认限制;
    return std::min(n, 最大限制);
}

std::string 文件夹部分(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int 百分比例(std::uint64_t 已完成, std::uint64_t 总数) {
    return 总数 == 0 ? 0 : static_cast<int>(已完成 * 100 / 总数);
}

下载选项 下载选项_取自(const 共享状态& 状态) {
    下载选项 o;
    o.配置文件 = 状态.配置文件;
    o.游戏目录 = 状态.游戏目录;
    o.端点 = 状态.端点;
    o.传输.每秒请求上限 = 状态.端点.mirror_rate_limit;
    for (auto* base : {&o.端点.mirror, &o.端点.mirror_alt, &o.端点.mirror_api}) {
        std::string host = 地址主机(*base);
        if (!host.empty()) o.传输.限速主机.push_back(host);
    }
    return o;
}

下载窗口::下载窗口(下载请求& 请求, 下载界面& 界面, 下载选项 选项)
    : 请求_(请求), 界面_(界面), 选项_(std::move(选项)) {}

下载窗口::~下载窗口() {
    中断();
    if (下载线程_.joinable()) 下载线程_.join();
    引擎_.reset();
}

void 下载窗口::创建完毕() {
    请求_.下载中断 = false;
    界面_.置说明("");
    限制_ = 读限制(选项_.配置文件);
    总数_ = static_cast<int>(请求_.下载地址表.size());
    std::string total = std::to_string(总数_.load());
    switch (请求_.下载类型) {
        case 3:
            界面_.置标题("共需下载" + total + "个资源文件");
            界面_.置说明("如果不下载资源文件,游戏将没有中文、声音。");
            界面_.置线程标签("同时下载数: " + std::to_string(限制_.load()));
            break;
        case 2:
            界面_.置标题("共需下载" + total + "个支持库文件");
            界面_.置说明("如果不下载支持库文件,游戏将无法启动。");
            界面_.置线程标签("同时下载数: " + std::to_string(限制_.load()));
            break;
        case 4:
            限制_ = 1;
            界面_.置标题("正在下载启动所需原版核心" + 请求_.下载名称);
            for (auto form : {地址_版本核心, 地址_版本描述}) {
                std::string address = form(请求_.下载名称, 选项_.端点);
                请求_.下载地址表.push_back(取跳转地址(address, 0, 选项_.端点, &界面_));
            }
            目录_ = 请求_.下载目录;
            总数_ = static_cast<int>(请求_.下载地址表.size());
            break;
        case 1:
            限制_ = 1;
            界面_.置标题("正在下载 " + 请求_.下载名称);
            目录_ = 请求_.下载目录;
            break;
        default:
            if (!请求_.下载目录.empty()) {
                限制_ = 1;
                目录_ = 请求_.下载目录;
            }
    }
    连接数_ = 请求_.下载地址表.size() <= 10 ? 3 : 1;
    上次时刻_ = std::chrono::steady_clock::now();
    传输回调 cb;
    cb.得到长度 = [this](int id, std::uint64_t total) {
        std::lock_guard lock(锁_);
        if (!请求_.下载中断) 任务总长_[static_cast<size_t>(id - 1)] = total;
    };
    cb.进度 = [this](int id, std::uint64_t done, std::uint64_t total) {
        if (!请求_.下载中断) 百分比_ = 百分比例(done, total);
        (void)id;
    };
    cb.结束 = [this](int id, const 传输结果& r) { 任务结束(id, r); };
    引擎_ = std::make_unique<传输引擎>(选项_.传输, std::move(cb));
    下载线程_ = std::thread([this] { 下载2(); });
}

void 下载窗口::下载2() {
    for (size_t i = 0; i < static_cast<size_t>(总数_.load()); ++i) {
        std::unique_lock lock(锁_);
        变化_.wait(lock, [&] { return 请求_.下载中断 || 活动_ < 限制_; });
        if (请求_.下载中断) break;
        lock.unlock();
        排队(i);
    }
    if (请求_.下载中断) {
        platform::trim_working_set();
        return;
    }
    std::unique_lock lock(锁_);
    变化_.wait(lock, [&] { return 请求_.下载中断 || (活动_ == 0 && 完成_ == 总数_); });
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
    if (!选项_.游戏目录.empty() && !在目录之下(path, 选项_.游戏目录)) {
        std::lock_guard lock(锁_);
        请求_.失败表.push_back({static_cast<int>(i + 1), task.地址, path, "路径不在游戏目录之下"});
        ++完成_;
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
    std::lock_guard lock(锁_);
    if (请求_.下载中断) return;
    任务序号_.push_back(i);
    任务总长_.push_back(0);
    ++活动_;
    引擎_->加入(std::move(任务));
}

size_t 下载窗口::序号(int id) {
    std::lock_guard lock(锁_);
    return 任务序号_[static_cast<size_t>(id - 1)];
}

void 下载窗口::任务结束(int id, const 传输结果& r) {
    size_t i = 序号(id);
    {
        std::lock_guard lock(锁_);
        if (!请求_.下载中断) {
            if (目录_.empty() && !r.已存在) 请求_.下载地址表[i] = r.地址;
            if (!r.成功) 请求_.失败表.push_back({static_cast<int>(i + 1), r.地址, r.路径, r.原因});
            --活动_;
            ++完成_;
        }
    }
    变化_.notify_all();
    界面_.任务结束(static_cast<int>(i + 1), r.成功, r.原因);
}

// The speed in KB/s rounded to two decimals and written as a number reads: "12.5KB/S",
// "0KB/S", "3.07KB/S".
std::string 速度文本(double bytes_per_second) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", std::round(bytes_per_second / 1024 * 100) / 100);
    std::string s = text;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s + "KB/S";
}

void 下载窗口::时钟() {
    auto now = std::chrono::steady_clock::now();
    std::uint64_t bytes = 引擎_ ? 引擎_->已收总字节() : 0;
    double seconds = std::chrono::duration<double>(now - 上次时刻_).count();
    double speed = seconds > 0 ? static_cast<double>(bytes - 上次字节_) / seconds : 0;
    上次字节_ = bytes;
    上次时刻_ = now;
    界面_.置速度(速度文本(speed));
    int done = 完成_, total = 总数_;
    if (请求_.下载类型 == 2 || 请求_.下载类型 == 3) {
        int bar = total == 0 ? 100 : static_cast<int>(std::lround(done * 100.0 / total));
        界面_.置进度("正在下载：" + std::to_string(done) + " / " + std::to_string(total), bar);
    } else {
        int percent = 百分比_;
        界面_.置进度("正在下载...已完成：" + std::to_string(percent) + "% ", percent);
    }
}

void 下载窗口::关闭按钮() {
    const char* question = 请求_.下载类型 == 3   ? 问_资源
                           : 请求_.下载类型 == 2 ? 问_支持库
                                                 : nullptr;
    if (question) {
        信息框参数 box = 询问框("提示 :", 信息框图标::询问, question, {"中断下载", "继续下载"});
        if (界面_.信息框(box).按钮 != 1) return;
    }
    中断();
}

void 下载窗口::中断() {
    {
        std::lock_guard lock(锁_);
        if (关闭中_ && !请求_.下载中断) return;  // a finished run stays finished
        请求_.下载中断 = true;
    }
    变化_.notify_all();
    if (引擎_) 引擎_->全部取消();
    收尾(true);
}

void 下载窗口::收尾(bool 中止) {
    {
        std::lock_guard lock(锁_);
        if (关闭中_ || (!中止 && 请求_.下载中断)) return;
        关闭中_ = true;
    }
    变化_.notify_all();
    platform::trim_working_set();
    界面_.关闭();
    {
        std::lock_guard lock(锁_);
        已关闭_ = true;  // the opener's wait ends only after the window has gone
    }
    变化_.notify_all();
}

bool 下载窗口::等待结束(std::chrono::milliseconds 最长) {
    std::unique_lock lock(锁_);
    return 变化_.wait_for(lock, 最长, [&] { return 已关闭_; });
}

void 下载窗口::选择线程数(int 数) {
    if (数 < 1) return;
    限制_ = std::min(数, 最大限制);
    写配置(选项_.配置文件, 节_启动器, "同时下载数", std::to_string(限制_.load()));
    变化_.notify_all();
}

bool 运行下载(下载请求& 请求, 下载界面& 界面, const 下载选项& 选项) {
    下载窗口 window(请求, 界面, 选项);
    window.创建完毕();
    while (!window.等待结束(选项.时钟周期)) {
        if (请求.下载中断) window.中断();
        window.时钟();
    }
    window.时钟();
    return !请求.下载中断;
}

}  // namespace orv::download
