/*
 * Runs one blocking curl transfer that gathers the body in a Sink on the stack. Two callbacks can
 * break it off through their return values: on_data when the body would pass the size limit,
 * on_progress when a stop is requested. Either makes the transfer fail, and the partial body is
 * dropped. A 2xx reply without a body also gives an empty text, so callers cannot tell it from a
 * failure.
 */
#include "platform/url_reader.h"

#include <curl/curl.h>

namespace orv::platform {

namespace {

struct Sink {
    std::string body;
    size_t limit;
    CURL* handle;
};

size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t n = size * count;
    if (sink->body.size() + n > sink->limit) return 0;  // aborts the transfer
    if (sink->body.empty()) {  // room for the announced length at once (an index runs to 50 MB)
        curl_off_t length = -1;
        curl_easy_getinfo(sink->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // The announced length is only a hint: -1 means unknown, and one above the limit reserves
        // nothing. The check on each block is what bounds the body.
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

std::string url_read(const std::string& url, const UrlReadOptions& options) {
    ensure_curl_initialised();
    CURL* h = curl_easy_init();
    if (!h) return {};
    Sink sink{{}, options.max_bytes, h};
    apply_curl_policy(h, url, options.policy);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_data);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    if (options.stop.stop_possible()) {
        if (options.stop.stop_requested()) {
            curl_easy_cleanup(h);
            return {};
        }
        // curl calls the progress function only with NOPROGRESS off. It gets the token's address,
        // which stays valid because the transfer ends before this function returns.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, on_progress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, &options.stop);
    }
    CURLcode rc = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(h);
    if (rc != CURLE_OK || status < 200 || status >= 300) return {};
    // The explicit move matters: a member of a local object is not moved by a plain return.
    return std::move(sink.body);
}

}  // namespace orv::platform
