// The network rules shared by every libcurl user: the URL reader, the HTTP request routine,
// the redirect resolver and the download engine, each run against the same loopback servers.
#include "platform/curl_policy.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

#include "auth/http_request.h"
#include "download/redirect.h"
#include "download/transfer_engine.h"
#include "platform/files.h"
#include "platform/url_reader.h"
#include "support/loopback_mirror.h"
#include "support/temp_folder.h"
#include "support/tls_server.h"

namespace orv::platform {
namespace {

using namespace std::chrono_literals;

// What a user got from an address: the body it read (for the resolver: the address it
// resolved to), empty when it refused or failed.
using 用户 = std::function<std::string(const std::string& url, const std::string& ca_file)>;

std::string 读取器(const std::string& url, const std::string& ca_file) {
    UrlReadOptions o;
    o.policy.stall_timeout = 1s;
    o.policy.ca_file = ca_file;
    return url_read(url, o);
}

std::string 请求例程(const std::string& url, const std::string& ca_file) {
    auth::HTTP请求 r;
    r.网址 = url;
    r.限制.停滞超时秒 = 1;
    r.限制.CA证书文件 = ca_file;
    return auth::网络_HTTP请求(r);
}

std::string 跳转解析(const std::string& url, const std::string& ca_file) {
    CurlPolicy p = download::跳转查询策略();
    p.total_timeout = 2s;
    p.ca_file = ca_file;
    support::Endpoints mirror;
    mirror.mirror = "http://mirror.test";
    return download::取跳转地址(url, 1, mirror, nullptr, p);
}

// One task through the engine to its end; a result saying so when it never ends.
download::传输结果 引擎传输(const std::string& url, const download::传输选项& o,
                            const std::string& target) {
    std::promise<download::传输结果> ended;
    download::传输回调 callbacks;
    callbacks.结束 = [&](int, const download::传输结果& r) { ended.set_value(r); };
    download::传输引擎 engine(o, callbacks);
    download::传输任务 task;
    task.地址 = url;
    task.目标 = target;
    engine.加入(task);
    auto done = ended.get_future();
    if (done.wait_for(30s) == std::future_status::ready) return done.get();
    download::传输结果 never;
    never.原因 = "(never ended)";
    return never;
}

std::string 下载引擎(const std::string& url, const std::string& ca_file) {
    test::TempFolder folder;
    download::传输选项 o;
    o.停滞超时ms = 1000;
    o.重试次数 = 0;
    o.CA证书文件 = ca_file;
    return 引擎传输(url, o, folder / "file").成功 ? read_file(folder / "file").value_or("") : "";
}

struct 用户名 {
    const char* 名;
    用户 做;
};
const 用户名 用户表[] = {
    {"URL reader", 读取器},
    {"HTTP request", 请求例程},
    {"redirect resolver", 跳转解析},
    {"download engine", 下载引擎},
};

// Runs a user with a bound: a user without time-outs fails the test instead of holding it.
std::string 限时运行(const 用户名& u, const std::string& url, const std::string& ca_file) {
    std::packaged_task<std::string()> task([&] { return u.做(url, ca_file); });
    auto result = task.get_future();
    std::jthread runner(std::move(task));
    if (result.wait_for(30s) != std::future_status::ready) {
        ADD_FAILURE() << u.名 << " did not give up on " << url;
        runner.detach();
        return "(still waiting)";
    }
    return result.get();
}

class 网络规则 : public ::testing::Test {
  protected:
    test::TlsServer tls;
    test::LoopbackMirror plain;
    test::TempFolder folder;
};

TEST_F(网络规则, 四个用户守同样的规则) {
    tls.put("/ok", "fine");
    tls.redirect("/to-https", tls.base() + "/ok");
    tls.redirect("/to-http", plain.base() + "/secret");
    plain.put("/secret", "secret");
    folder.write("marker", "local file");
    const std::string local = "file://" + (folder / "marker");
    plain.redirect("/to-file", local);
    tls.hang("/silent");

    struct Case {
        const char* rule;
        std::string url;
        bool trusted;
        std::string reached;   // what a user gets when it reaches the target; for the resolver,
        std::string resolved;  // the address it hands on
    } cases[] = {
        {"https with a trusted certificate", tls.base() + "/ok", true, "fine", tls.base() + "/ok"},
        {"https redirected to https", tls.base() + "/to-https", true, "fine", tls.base() + "/ok"},
        {"unknown certificate refused", tls.base() + "/ok", false, "", ""},
        {"https redirected to http refused", tls.base() + "/to-http", true, "", ""},
        {"redirect to file:// refused", plain.base() + "/to-file", true, "",
         "http://mirror.test" + local},
        {"file:// address refused", local, true, "", ""},
        {"silent server given up", tls.base() + "/silent", true, "", ""},
    };
    for (const auto& u : 用户表) {
        for (const auto& c : cases) {
            std::string got = 限时运行(u, c.url, c.trusted ? tls.ca_file() : "");
            bool resolver = std::string_view(u.名) == "redirect resolver";
            EXPECT_EQ(got, resolver ? c.resolved : c.reached) << u.名 << ": " << c.rule;
        }
    }
    EXPECT_EQ(plain.gets("/secret") + plain.heads("/secret"), 0);
}

// A reply that dribbles 50 bytes a second holds none of the users that read a body: the
// minimum-speed rule, shortened here to two seconds, ends it. The guard only keeps a user
// without an end from holding the run.
TEST_F(网络规则, 涓流回复被最低速度规则结束) {
    plain.put("/drip", std::string(4000, 'x'));
    plain.drip("/drip", 50);
    const std::string url = plain.base() + "/drip";
    auto guarded = [](auto user) {
        auto ended = std::async(std::launch::async, user);
        EXPECT_EQ(ended.wait_for(60s), std::future_status::ready);
        return ended.get();
    };
    UrlReadOptions o;
    o.policy.stall_timeout = 2s;
    EXPECT_EQ(guarded([&] { return url_fetch(url, o).error; }), url + ": 传输过慢，已中止");

    auth::HTTP请求 r;
    r.网址 = url;
    r.限制.最低速度时长秒 = 2;
    EXPECT_EQ(guarded([&] { return auth::网络_HTTP请求(r); }), "");

    download::传输选项 e;
    e.最低速度时长ms = 2000;
    e.重试次数 = 0;
    std::string reason = 引擎传输(url, e, folder / "drip").原因;
    EXPECT_TRUE(reason.starts_with("速度过低")) << reason;
}

}  // namespace
}  // namespace orv::platform
