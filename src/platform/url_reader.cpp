/*
 * Fetches one URL into memory with libcurl under a size limit and turns a failure into a line of
 * text. url_fetch keeps a Sink on its stack; while curl_easy_perform runs, curl hands on_data each
 * piece received and asks on_progress whether to go on. Both reach their state through raw
 * pointers, so the Sink and the options must live until the transfer ends.
 */
#include "platform/url_reader.h"

#include <curl/curl.h>

namespace orv::platform {

namespace {

struct Sink {
    std::string body;
    size_t limit;
    CURL* handle;
    bool too_large = false;
};

size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    // Counts the bytes that really arrive, so the limit holds even when no length was announced or
    // the announced one was too low.
    if (sink->body.size() + n > sink->limit) {
        sink->too_large = true;
        return 0;  // aborts the transfer
    }
    if (sink->body.empty()) {  // room for the announced length at once (an index runs to 50 MB)
        curl_off_t length = -1;
        curl_easy_getinfo(sink->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > 0 && static_cast<size_t>(length) <= sink->limit)
            sink->body.reserve(static_cast<size_t>(length));
    }
    sink->body.append(data, n);
    return n;
}

int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::stop_token*>(user)->stop_requested() ? 1 : 0;
}

}  // namespace

UrlReadResult url_fetch(const std::string& url, const UrlReadOptions& options) {
    ensure_curl_initialised();
    CURL* h = curl_easy_init();
    if (!h) return {{}, url + ": 无法创建网络请求"};
    Sink sink{{}, options.max_bytes, h};
    apply_curl_policy(h, url, options.policy);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_data);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    if (options.stop.stop_possible()) {
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, on_progress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &options.stop);
    }
    // A stop requested beforehand skips the transfer and is reported like one that comes during
    // it.
    CURLcode rc = options.stop.stop_requested() ? CURLE_ABORTED_BY_CALLBACK : curl_easy_perform(h);
    std::string reason;
    // curl reports a refusal by either callback only in general terms, so the two causes known
    // here are tested first.
    if (rc == CURLE_ABORTED_BY_CALLBACK && options.stop.stop_requested())
        reason = "已取消";
    else if (sink.too_large)
        reason = "内容过大";
    else
        reason = curl_failure_reason(h, rc, options.policy);
    curl_easy_cleanup(h);
    if (!reason.empty()) return {{}, url + ": " + reason};
    return {std::move(sink.body), {}};
}

// An empty page read successfully looks the same here as a failure.
std::string url_read(const std::string& url, const UrlReadOptions& options) {
    return url_fetch(url, options).body;
}

}  // namespace orv::platform
