#include "auth/http_request.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>

#include "auth/cookie_merge.h"
#include "auth/http_headers.h"
#include "auth/http_url.h"
#include "platform/curl_policy.h"
#include "support/reply_headers.h"

namespace orv::auth {
namespace {

// The header block is read into a buffer of this size; a larger block reads as blank.
constexpr size_t kHeaderBlockLimit = 5000;

// Ends a request once no byte has moved either way for the stall time, on top of the policy's
// low-speed check: that one averages over several seconds, so a silent server would hold a
// request longer.
struct StallWatch {
    std::chrono::steady_clock::duration limit;
    std::chrono::steady_clock::time_point last_progress = std::chrono::steady_clock::now();
    curl_off_t last_bytes = 0;
};

int on_progress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto* watch = static_cast<StallWatch*>(user);
    auto now = std::chrono::steady_clock::now();
    if (dlnow + ulnow != watch->last_bytes) {
        watch->last_bytes = dlnow + ulnow;
        watch->last_progress = now;
        return 0;
    }
    // A non-zero return makes libcurl abort. With a limit of 30 s, exactly 30 s of silence still
    // passes and anything longer ends the transfer.
    return now - watch->last_progress > watch->limit ? 1 : 0;
}

struct Reply {
    std::string body;
    size_t body_limit = 0;
    bool body_overflow = false;
    support::回复协议头 headers{kHeaderBlockLimit};
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
    auto* reply = static_cast<Reply*>(user);
    size_t n = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 10 and 8
    // bytes held, 2 more fit while 3 are refused as a whole.
    if (reply->body.size() + n > reply->body_limit) {
        reply->body_overflow = true;
        return 0;  // aborts the transfer
    }
    reply->body.append(data, n);
    return n;
}

size_t on_header(char* data, size_t size, size_t count, void* user) {
    static_cast<Reply*>(user)->headers.收行(std::string_view(data, size * count));
    return size * count;
}

struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// curl_easy_perform cannot be interrupted from outside; a multi handle can: a stop request
// wakes its poll and the transfer is dropped at once.
CURLcode perform(CURL* h, const std::stop_token& stop) {
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), h) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    // Stays in place when the loop ends without a completion message, so a stopped transfer counts
    // as failed.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    {
        // Its destructor waits for a wakeup already running on another thread, so the multi handle
        // is not cleaned up underneath it. If the stop came earlier, the lambda runs right here
        // and the loop is skipped.
        std::stop_callback wake(stop, [m = multi.get()] { curl_multi_wakeup(m); });
        int running = 1;
        while (running > 0 && !stop.stop_requested()) {
            if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
            if (running > 0) curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == h) result = msg->data.result;
    }
    // Detached before the caller cleans up the easy handle, the order libcurl asks for.
    curl_multi_remove_handle(multi.get(), h);
    return result;
}

struct CurlDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

HeaderList header_list(const std::string& headers) {
    curl_slist* list = nullptr;
    // curl_slist_append copies the string, so the temporary lines may go.
    for (const auto& line : 协议头_分行(headers)) list = curl_slist_append(list, line.c_str());
    // No "100-continue" round trip for larger bodies.
    list = curl_slist_append(list, "Expect:");
    return HeaderList(list);
}

platform::CurlPolicy policy_of(const HTTP请求& 请求, std::string agent) {
    platform::CurlPolicy p;
    p.connect_timeout = std::chrono::seconds(请求.限制.连接超时秒);
    p.stall_timeout = std::chrono::seconds(请求.限制.最低速度时长秒);
    p.total_timeout = std::chrono::seconds(请求.限制.总超时秒);
    p.follow_redirects = !请求.禁止重定向;
    // The proxy serves http:// addresses only; otherwise a direct connection, whatever the
    // environment's proxy variables say.
    p.proxy = 请求.代理.value_or("");
    p.user_agent = std::move(agent);
    p.ca_file = 请求.限制.CA证书文件;
    return p;
}

void set_method(CURL* h, const HTTP请求& 请求) {
    if (请求.方式 == 0) {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        return;
    }
    // libcurl keeps the body pointer without copying, so the bytes must stay unchanged until the
    // transfer ends. The explicit size lets them contain zero bytes.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(请求.字节集提交.size()));
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, 请求.字节集提交.data());
    // POSTFIELDS has switched the handle to POST; this changes only the method word and keeps the
    // body.
    if (请求.方式 != 1) curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "GET");
}

void take_reply_headers(HTTP请求& 请求, const Reply& reply) {
    请求.返回协议头 = std::string(reply.headers.文本());
    回复协议头信息 信息 = 协议头_扫描回复(请求.返回协议头);
    请求.返回Cookies = 信息.返回Cookies;
    if (请求.Cookies) 请求.Cookies = Cookies_合并(*请求.Cookies, 请求.返回Cookies);
    请求.重定向地址 = 信息.重定向地址.empty() ? 请求.返回协议头 : 信息.重定向地址;
}

}  // namespace

std::string 网络_HTTP请求(HTTP请求& 请求) {
    std::optional<网址部件> 部件 = 网址_拆分(请求.网址);
    if (!部件) return {};
    platform::ensure_curl_initialised();
    CurlHandle handle(curl_easy_init());
    if (!handle) return {};
    CURL* h = handle.get();

    std::string agent = 协议头_取用户代理(请求.附加协议头);
    协议头_补全(请求.附加协议头, 请求.网址, 请求.Cookies.value_or(""));
    if (请求.方式 != 0 && 请求.字节集提交.empty()) 请求.字节集提交 = 请求.提交文本;

    std::string url = 网址_组合(*部件);
    // Handed over as a raw pointer below, so the list must live until perform returns.
    HeaderList headers = header_list(请求.附加协议头);
    Reply reply;
    reply.body_limit = 请求.限制.最大回复字节;
    platform::apply_curl_policy(h, url, policy_of(请求, std::move(agent)));
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    set_method(h, 请求);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &reply);
    StallWatch watch{std::chrono::seconds(请求.限制.停滞超时秒)};
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, on_progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &watch);
    CURLcode rc = perform(h, 请求.限制.停止);

    // Done before the result is judged, so headers received ahead of a failure can still reach the
    // caller.
    take_reply_headers(请求, reply);
    if (rc != CURLE_OK || reply.body_overflow) return {};
    return std::move(reply.body);
}

}  // namespace orv::auth
