#include "server/server_status_job.h"

#include <condition_variable>
#include <mutex>

#include "platform/url_reader.h"

namespace orv::server {

namespace {

// Sleeps for 时长 unless a stop request comes first (then false).
bool 等待(std::chrono::milliseconds 时长, const std::stop_token& 停止) {
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock lock(m);
    return !cv.wait_for(lock, 停止, 时长, [] { return false; }) && !停止.stop_requested();
}

}  // namespace

void 服务器状态线程(const 服务器状态参数& 参数, 服务器框& 框, const 元数据回报& 回报,
                    std::stop_token 停止) {
    platform::UrlReadOptions read;
    read.stop = 停止;
    auto meta = auth::统一登录_解析元数据(platform::url_read(参数.统一登录地址, read));
    if (!meta || 停止.stop_requested()) return;
    if (回报) 回报(*meta);
    参数.配置.置(文本键::ServerIP, meta->服务器地址);
    if (meta->服务器地址.empty()) return;

    服务器状态信息 info;
    if (!服务器类(std::string(), 参数.连接).取服务器状态(meta->服务器地址, info, 停止)) return;
    // Start-up may hold the settings window open for as long as the user likes before the
    // main window exists; the result waits for it.
    do {
        if (!等待(参数.等待步长, 停止)) return;
    } while (!框.已存在());
    框.显示(meta->服务器名称, info);
}

服务器状态任务::服务器状态任务(服务器状态参数 参数, 服务器框& 框, 元数据回报 回报)
    : 线程_([this, 参数 = std::move(参数), &框, 回报 = std::move(回报)](std::stop_token 停止) {
          服务器状态线程(参数, 框, 回报, 停止);
          已结束_ = true;
      }) {}

服务器状态任务::~服务器状态任务() {
    停止();
}

void 服务器状态任务::停止() {
    线程_.request_stop();
    if (线程_.joinable()) 线程_.join();
}

bool 服务器状态任务::已结束() const {
    return 已结束_;
}

}  // namespace orv::server
