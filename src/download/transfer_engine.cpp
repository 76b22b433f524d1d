#include "download/transfer_engine.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "download/part_file.h"
#include "download/rate_limiter.h"
#include "platform/curl_policy.h"
#include "platform/files.h"
#include "support/ascii.h"
#include "support/reply_headers.h"

namespace orv::download {

namespace {

using 时钟 = std::chrono::steady_clock;
struct 作业;

// One HTTP request: the whole file, or one Range segment of it.
struct 请求 {
    作业* job = nullptr;
    CURL* easy = nullptr;
    std::uint64_t start = 0;
    std::optional<std::uint64_t> end;  // inclusive; none = to the end of the file
    bool ranged = false;
    bool first = false;  // the request that learns the total and may split the rest
    std::uint64_t written = 0;
    bool checked = false;  // the answer's status has been looked at
    bool body_ok = false;
    bool whole_again = false;  // the ranged answer was unusable: ask for the whole file
    support::回复协议头 headers{1u << 16};
    std::optional<std::uint64_t> range_total;  // from Content-Range
    std::string write_error;
    std::string speed_error;   // ended by the minimum-speed rule
    std::string answer_error;  // ended by the answer time-out
    bool answered = false;     // a header line has arrived
    int status_lines = 0;      // one per response, redirects included
    时钟::time_point sent;
    时钟::time_point window_start;  // the minimum-speed rule's current span
    curl_off_t window_bytes = 0;    // bytes received when that span began
};

// A request still to be started.
struct 待发 {
    std::uint64_t start = 0;
    std::optional<std::uint64_t> end;
    bool ranged = false;
    bool first = false;
    时钟::time_point ready;
};

struct 作业 {
    传输引擎::实现* engine = nullptr;
    int id = 0;
    传输任务 task;
    std::string url;
    bool on_backup = false;
    std::unique_ptr<部分文件> file;
    std::uint64_t total = 0;  // 0 = not known yet
    std::uint64_t received = 0;
    int failures = 0;
    std::vector<待发> waiting;
    std::set<请求*> live;
    std::string last_url;
    std::string host;                  // of url
    std::string site;                  // of url: scheme, host and port
    std::optional<std::string> fatal;  // set: the job ends (or falls back) once nothing is live
    // Cleared by a 404, a write error or a part file that cannot be reopened.
    bool backup_allowed = true;
    bool limited = false;  // its host is under the request-rate cap
};

bool 可重试状态(long status) {
    return status == 408 || status == 429 || status >= 500;
}

}  // namespace

// Empty when the address cannot be parsed. The host comes without its port, so a capped host is
// capped on every port.
std::string 地址主机(const std::string& url) {
    CURLU* u = curl_url();
    std::string host;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* h = nullptr;
        if (curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK) host = h;
        curl_free(h);
    }
    curl_url_cleanup(u);
    return host;
}

// "scheme://host:port" of an address, the port always written; empty when it cannot be parsed.
// Two services on one host name but different ports are different sites.
std::string 地址站点(const std::string& url) {
    CURLU* u = curl_url();
    std::string site;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char *scheme = nullptr, *host = nullptr, *port = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            site = ascii_lower(std::string(scheme) + "://" + host + ":" + port);
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(u);
    return site;
}

std::string 地址文件名(std::string_view 地址) {
    size_t cut = 地址.find_first_of("?#");
    if (cut != std::string_view::npos) 地址 = 地址.substr(0, cut);
    size_t scheme = 地址.find("://");
    if (scheme != std::string_view::npos) 地址 = 地址.substr(scheme + 3);
    size_t slash = 地址.rfind('/');
    if (slash == std::string_view::npos) return {};  // only a host: no file name
    std::string name(地址.substr(slash + 1));
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos)
        return {};
    return name;
}

namespace {

platform::CurlPolicy 策略(const 传输选项& o) {
    platform::CurlPolicy p;
    p.connect_timeout = std::chrono::milliseconds(o.连接超时ms);
    // Nothing received for the stall time ends a request; the minimum speed is the engine's own
    // rule (its clock can be sped up), and a large file may take as long as it needs.
    p.min_speed = 1;
    p.stall_timeout = std::chrono::milliseconds(o.停滞超时ms);
    p.total_timeout = {};
    p.max_redirects = o.最大重定向;
    p.ca_file = o.CA证书文件;
    return p;
}

}  // namespace

struct 传输引擎::实现 {
    传输选项 opt;
    传输回调 cb;
    platform::CurlPolicy policy;
    CURLM* multi = nullptr;
    std::vector<CURL*> spare;
    std::map<int, std::unique_ptr<作业>> jobs;
    std::multimap<std::string, std::unique_ptr<作业>> same_path;  // wait for a running twin
    std::set<std::string> busy_paths;
    请求限速 limiter;
    std::set<std::string> limited_hosts;
    // Hosts that answered over HTTP/2: only there may a request wait for a shared connection.
    // An HTTP/1.1 request that waited would queue behind whatever that connection carries.
    std::set<std::string> multiplexing_hosts;
    // Sites that have answered a request in this run, and the requests each site has failed
    // without a word (see 无应答放弃次数).
    std::set<std::string> answered_sites;
    std::map<std::string, int> silent_failures;

    std::mutex mutex;
    std::deque<std::unique_ptr<作业>> inbox;
    bool cancel = false;
    bool stop = false;
    int next_id = 1;
    std::atomic<std::uint64_t> bytes{0};
    std::thread worker;

    // policy and limiter read the stored opt, which is declared before them, because the parameter
    // has been moved from by then. The thread starts last, once everything the loop uses is ready.
    实现(传输选项 o, 传输回调 c)
        : opt(std::move(o)), cb(std::move(c)), policy(策略(opt)), limiter(opt.每秒请求上限) {
        platform::ensure_curl_initialised();
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_PIPELINING, CURLPIPE_MULTIPLEX);
        curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, 256L);
        for (auto& h : opt.限速主机) limited_hosts.insert(h);
        worker = std::thread([this] { 运行(); });
    }

    // Setting cancel together with stop makes the loop end every job, with its callback, before it
    // returns. The handles are freed only after the join, when nobody else uses them.
    ~实现() {
        {
            std::lock_guard lock(mutex);
            stop = cancel = true;
        }
        curl_multi_wakeup(multi);
        worker.join();
        for (CURL* e : spare) curl_easy_cleanup(e);
        curl_multi_cleanup(multi);
    }

    时钟::time_point 现在() const { return opt.时钟源 ? opt.时钟源() : 时钟::now(); }

    // ---- the loop ----

    void 运行() {
        for (;;) {
            std::deque<std::unique_ptr<作业>> fresh;
            bool do_cancel, do_stop;
            {
                std::lock_guard lock(mutex);
                fresh.swap(inbox);
                do_cancel = std::exchange(cancel, false);
                do_stop = stop;
            }
            for (auto& j : fresh) 开始作业(std::move(j));
            if (do_cancel) 取消一切();
            if (do_stop) return;
            时钟::time_point wake = 现在() + std::chrono::seconds(1);
            发出到期请求(wake);
            int running = 0;
            curl_multi_perform(multi, &running);
            收取完成();
            // What the answers just made ready (a large file's other segments, a twin's turn)
            // goes out now: added handles make the poll below return at once.
            发出到期请求(wake);
            if (cb.等待网络) cb.等待网络(在途请求数());
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(wake - 现在());
            int timeout = static_cast<int>(std::clamp<long>(wait.count(), 0, 1000));
            curl_multi_poll(multi, nullptr, 0, timeout, nullptr);
        }
    }

    int 在途请求数() const {
        size_t n = 0;
        for (auto& [id, j] : jobs) n += j->live.size();
        return static_cast<int>(n);
    }

    // ---- task start and end ----

    void 开始作业(std::unique_ptr<作业> j) {
        std::string path = j->task.目标;
        if (!path.empty() && path.back() == '/') {
            std::string name = 地址文件名(j->task.地址);
            if (name.empty()) return 结束(*j, "地址中没有可用的文件名", false);
            path += name;
        }
        j->file = std::make_unique<部分文件>(path);
        if (busy_paths.count(path)) {
            same_path.emplace(path, std::move(j));
            return;
        }
        // A twin that ends without starting hands the path on, or the next twin would wait
        // for ever.
        if (已有文件相符(path, j->task.校验)) {
            结束(*j, {}, true);
            return 唤醒同路径(path);
        }
        if (std::string err = j->file->打开(); !err.empty()) {
            结束(*j, err, false);
            return 唤醒同路径(path);
        }
        busy_paths.insert(path);
        j->url = j->task.地址;
        j->host = 地址主机(j->url);
        j->site = 地址站点(j->url);
        j->limited = limited_hosts.count(j->host) > 0;
        j->waiting.push_back(首个请求(*j));
        int id = j->id;
        jobs.emplace(id, std::move(j));
    }

    // With 4 connections and a segment size of 1000 the first request asks for bytes 0 to 999, and
    // its answer tells how much is left to share out. With one connection the file is asked for
    // whole.
    待发 首个请求(const 作业& j) const {
        待发 w;
        w.ready = 现在();
        w.first = true;
        if (j.task.连接数 > 1 && opt.分段大小 > 0) {
            w.ranged = true;
            w.end = opt.分段大小 - 1;
        }
        return w;
    }

    // Only reports; the caller removes the job from the tables. The address is that of the last
    // completed request after redirects, or the task's own if none completed.
    void 结束(作业& j, const std::string& reason, bool existed) {
        传输结果 r;
        r.已存在 = existed;
        r.成功 = reason.empty();
        r.原因 = reason;
        r.字节数 = j.received;
        r.地址 = j.last_url.empty() ? j.task.地址 : j.last_url;
        r.路径 = j.file ? j.file->路径() : j.task.目标;
        if (cb.结束) cb.结束(j.id, r);
    }

    // A job with nothing live and nothing waiting: move into place or fail (or fall back).
    void 收尾(作业& j) {
        std::string reason;
        if (j.fatal) {
            reason = *j.fatal;
            if (j.backup_allowed && !j.on_backup && !j.task.备用地址.empty()) return 改用备用(j);
            j.file->放弃();
        } else {
            // A length or hash mismatch found here is final for the job; only `fatal` leads to the
            // backup address.
            reason = j.file->完成(j.received, j.total, j.task.校验);
        }
        // Copied because erasing the job destroys j. The path must leave busy_paths before the
        // twin is woken, or the twin would be parked again with nobody left to wake it.
        std::string path = j.file->路径();
        结束(j, reason, false);
        busy_paths.erase(path);
        jobs.erase(j.id);
        唤醒同路径(path);
    }

    void 改用备用(作业& j) {
        j.on_backup = true;
        j.url = j.task.备用地址;
        j.host = 地址主机(j.url);
        j.site = 地址站点(j.url);
        j.limited = limited_hosts.count(j.host) > 0;
        j.fatal.reset();
        j.failures = 0;
        j.total = 0;
        j.received = 0;
        if (std::string err = j.file->打开(); !err.empty()) {
            j.fatal = err;
            j.backup_allowed = false;
            return 收尾(j);
        }
        j.waiting.assign(1, 首个请求(j));
    }

    // Takes out one twin only; the others wait until that one has ended in its turn.
    void 唤醒同路径(const std::string& path) {
        auto node = same_path.extract(path);
        if (!node.empty()) 开始作业(std::move(node.mapped()));
    }

    void 取消一切() {
        for (auto& [id, j] : jobs) {
            // Requests go first, so that curl holds no pointer into a job about to be destroyed.
            // The part file is removed before the ending is reported.
            for (请求* r : j->live) 释放请求(r);
            j->live.clear();
            j->file->放弃();
            结束(*j, "已中断", false);
        }
        jobs.clear();
        busy_paths.clear();
        // Twins never opened a file or sent a request, so reporting them is enough.
        for (auto& [path, j] : same_path) 结束(*j, "已中断", false);
        same_path.clear();
    }

    // ---- requests ----

    bool 已放弃(const std::string& site) const {
        if (site.empty() || answered_sites.count(site)) return false;
        auto it = silent_failures.find(site);
        return it != silent_failures.end() && it->second >= opt.无应答放弃次数;
    }

    void 发出到期请求(时钟::time_point& wake) {
        auto now = 现在();
        bool bucket_empty = false;  // once empty, for every limited job alike
        std::vector<int> given_up;  // jobs whose site has been given up on, ended below
        for (auto& [id, j] : jobs) {
            auto& w = j->waiting;
            if (!w.empty() && 已放弃(j->site)) {
                w.clear();
                if (!j->fatal) j->fatal = "服务器无应答，已不再请求: " + j->site;
                if (j->live.empty()) given_up.push_back(id);
                continue;
            }
            for (size_t i = 0; i < w.size();) {
                时钟::time_point next = now;
                if (w[i].ready > now) {
                    wake = std::min(wake, w[i].ready);
                    ++i;
                } else if (j->limited && (bucket_empty || !limiter.取令牌(now, next))) {
                    if (!bucket_empty) wake = std::min(wake, next);
                    bucket_empty = true;
                    break;
                } else {
                    发出(*j, w[i]);
                    w.erase(w.begin() + static_cast<long>(i));
                }
            }
        }
        for (int id : given_up) {
            auto it = jobs.find(id);
            if (it != jobs.end()) 收尾(*it->second);  // may fall back: sent on the next pass
        }
    }

    void 发出(作业& j, const 待发& w) {
        auto* r = new 请求;
        r->job = &j;
        r->start = w.start;
        r->end = w.end;
        r->ranged = w.ranged;
        r->first = w.first;
        r->easy = 取句柄();
        r->sent = r->window_start = 现在();
        配置句柄(*r);
        j.live.insert(r);
        curl_multi_add_handle(multi, r->easy);
    }

    CURL* 取句柄() {
        if (spare.empty()) return curl_easy_init();
        CURL* e = spare.back();
        spare.pop_back();
        // Clears the previous request's Range and its callback pointers, which lead to a deleted
        // 请求.
        curl_easy_reset(e);
        return e;
    }

    // Leaving the multi handle ends a running transfer and must come before the delete, since the
    // callbacks use r. The caller takes r out of j.live.
    void 释放请求(请求* r) {
        curl_multi_remove_handle(multi, r->easy);
        spare.push_back(r->easy);
        delete r;
    }

    void 配置句柄(请求& r) {
        CURL* e = r.easy;
        platform::apply_curl_policy(e, r.job->url, policy);
        // Lets 收取完成 find the request again from its curl handle.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &r);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &实现::收数据);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &实现::收头);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &实现::看速度);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &r);
        curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
        curl_easy_setopt(e, CURLOPT_PIPEWAIT, multiplexing_hosts.count(r.job->host) ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_TCP_NODELAY, 1L);
        if (r.ranged) {
            std::string range = std::to_string(r.start) + "-";
            if (r.end) range += std::to_string(*r.end);
            // libcurl copies the text, so the local string may go out of scope.
            curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
        }
    }

    static std::string 秒数(long ms) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(ms) / 1000);
        return seconds;
    }

    // The answer time-out and the minimum-speed rule, checked by curl during the transfer (at
    // least once a second).
    static int 看速度(void* user, curl_off_t, curl_off_t now_bytes, curl_off_t, curl_off_t) {
        auto* r = static_cast<请求*>(user);
        const 传输选项& o = r->job->engine->opt;
        auto now = r->job->engine->现在();
        if (!r->answered && o.应答超时ms > 0 &&
            now - r->sent >= std::chrono::milliseconds(o.应答超时ms)) {
            r->answer_error = "服务器无应答: " + 秒数(o.应答超时ms) + " 秒内没有回答";
            return 1;  // ends the request (CURLE_ABORTED_BY_CALLBACK)
        }
        if (o.最低速度 == 0 || o.最低速度时长ms <= 0) return 0;
        std::chrono::duration<double> span = now - r->window_start;
        if (span < std::chrono::milliseconds(o.最低速度时长ms)) return 0;
        double got = static_cast<double>(now_bytes - r->window_bytes);
        if (got < static_cast<double>(o.最低速度) * span.count()) {
            r->speed_error = "速度过低: " + 秒数(o.最低速度时长ms) + " 秒内平均每秒不足 " +
                             std::to_string(o.最低速度) + " 字节";
            return 1;  // ends the request (CURLE_ABORTED_BY_CALLBACK)
        }
        r->window_start = now;
        r->window_bytes = now_bytes;
        return 0;
    }

    static size_t 收头(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<请求*>(user);
        std::string_view line(data, size * count);
        r->answered = true;
        if (line.starts_with("HTTP/")) ++r->status_lines;
        r->headers.收行(line);
        return size * count;
    }

    static size_t 收数据(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<请求*>(user);
        size_t n = size * count;
        if (!r->checked) 检查回答(*r);
        if (!r->body_ok) return n;  // an error page: read it away, keep the connection
        auto& self = *r->job;
        if (r->end && r->start + r->written + n > *r->end + 1) {
            r->write_error = "服务器送来的数据多于所请求的范围";
            return 0;
        }
        if (!self.file->写入(r->start + r->written, std::string_view(data, n))) {
            r->write_error = self.file->写入错误();
            return 0;
        }
        r->written += n;
        self.received += n;
        auto* engine = self.engine;
        engine->bytes.fetch_add(n, std::memory_order_relaxed);
        if (engine->cb.进度) engine->cb.进度(self.id, self.received, self.total);
        return n;
    }

    static void 检查回答(请求& r) {
        r.checked = true;
        if (auto range = r.headers.值("Content-Range"))
            r.range_total = support::内容范围总长(*range);
        long status = 0;
        curl_easy_getinfo(r.easy, CURLINFO_RESPONSE_CODE, &status);
        作业& j = *r.job;
        if (status == 200) {
            r.body_ok = r.first;  // a later segment answered whole: its data is not wanted
            if (r.ranged && r.first) {
                r.ranged = false;  // the server ignored the Range: this is the whole file
                r.end.reset();
            }
            curl_off_t length = -1;
            curl_easy_getinfo(r.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (r.body_ok && length >= 0) 得到总长(j, static_cast<std::uint64_t>(length));
        } else if (status == 206 && r.ranged) {
            r.body_ok = true;
            if (r.first && !r.range_total) 无总长的分段(r);
            if (r.first && r.range_total && j.total == 0) {  // not again on a retry
                得到总长(j, *r.range_total);
                if (r.end && *r.range_total <= *r.end) {
                    // If 1000 bytes were asked for and the file has 600, the end becomes 599, or
                    // 请求完成 would take the segment for a short one. A total of 0 is set apart
                    // because 0 - 1 would wrap round.
                    if (*r.range_total == 0)
                        r.end.reset();  // an empty file
                    else
                        r.end = *r.range_total - 1;
                }
                分出其余段(j, r);
            }
        }
    }

    // A 206 without Content-Range: a body shorter than asked for is the whole file; otherwise
    // nothing tells where the file ends, so it is asked for whole instead.
    static void 无总长的分段(请求& r) {
        curl_off_t length = -1;
        curl_easy_getinfo(r.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        // With 1000 bytes asked for, a length of 600 means the file ended there. A length of
        // exactly 1000 could be the whole file or just its beginning.
        if (length >= 0 && r.end && static_cast<std::uint64_t>(length) < *r.end - r.start + 1) {
            r.end.reset();
            if (r.start == 0) 得到总长(*r.job, static_cast<std::uint64_t>(length));
        } else {
            r.body_ok = false;
            r.whole_again = true;
        }
    }

    static void 得到总长(作业& j, std::uint64_t total) {
        // The first known total stands for all segments. 改用备用 sets it back to 0, so the backup's
        // length is reported anew.
        if (j.total != 0) return;
        j.total = total;
        if (j.engine->cb.得到长度) j.engine->cb.得到长度(j.id, total);
    }

    // The first segment told the total: the rest is shared out over the other connections.
    static void 分出其余段(作业& j, const 请求& first) {
        if (!first.end || j.total <= *first.end + 1) return;
        std::uint64_t from = *first.end + 1;
        std::uint64_t rest = j.total - from;
        std::uint64_t parts = static_cast<std::uint64_t>(std::max(1, j.task.连接数 - 1));
        // Rounded up so that there are at most `parts` segments. A total of 10000 with the first
        // 1000 taken and 4 connections leaves 9000 for 3 parts: 1000 to 3999, 4000 to 6999, 7000
        // to 9999.
        std::uint64_t each = (rest + parts - 1) / parts;
        for (std::uint64_t at = from; at < j.total; at += each) {
            待发 w;
            w.ready = j.engine->现在();
            w.ranged = true;
            w.start = at;
            w.end = std::min(j.total, at + each) - 1;
            j.waiting.push_back(w);
        }
    }

    // ---- completions ----

    void 收取完成() {
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            请求* r = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &r);
            // The result is read before the call, because releasing the handle makes the message
            // invalid.
            请求完成(r, m->data.result);
        }
    }

    void 请求完成(请求* r, CURLcode rc) {
        作业& j = *r->job;
        long status = 0;
        curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &status);
        char* effective = nullptr;
        curl_easy_getinfo(r->easy, CURLINFO_EFFECTIVE_URL, &effective);
        if (effective) j.last_url = effective;
        long version = 0;
        curl_easy_getinfo(r->easy, CURLINFO_HTTP_VERSION, &version);
        if (version >= CURL_HTTP_VERSION_2_0 && !j.host.empty()) multiplexing_hosts.insert(j.host);
        curl_off_t retry_after = 0;
        curl_easy_getinfo(r->easy, CURLINFO_RETRY_AFTER, &retry_after);
        记下应答(j, *r, rc);
        if (!r->checked && rc == CURLE_OK) 检查回答(*r);  // an empty body calls no writer

        bool short_segment = r->end && r->written != *r->end - r->start + 1;
        if (rc == CURLE_OK && r->body_ok && !short_segment && !r->whole_again) {
            j.live.erase(r);
            释放请求(r);
        } else {
            请求失败(j, r, rc, status, retry_after);
        }
        if (j.live.empty() && (j.waiting.empty() || j.fatal)) 收尾(j);
    }

    // Whether the site the request ended on answered it: one status line per redirect
    // followed, and one more from the last site. After a redirect the task's own site has
    // answered too.
    void 记下应答(const 作业& j, const 请求& r, CURLcode rc) {
        std::string where = j.last_url.empty() ? j.site : 地址站点(j.last_url);
        long redirects = 0;
        curl_easy_getinfo(r.easy, CURLINFO_REDIRECT_COUNT, &redirects);
        if (redirects > 0) answered_sites.insert(j.site);
        if (r.status_lines > redirects)
            answered_sites.insert(where);
        else if (rc != CURLE_OK && r.write_error.empty())
            ++silent_failures[where];
    }

    void 请求失败(作业& j, 请求* r, CURLcode rc, long status, curl_off_t retry_after) {
        std::string reason = 失败原因(*r, rc, status);
        bool 要整个 = r->whole_again;
        bool retry = r->write_error.empty() &&
                     (rc != CURLE_OK ? rc != CURLE_TOO_MANY_REDIRECTS : 可重试状态(status));
        // A retry starts again at the task's own address: only its own site's state counts (a
        // dead host it was redirected to may be another next time).
        if (已放弃(j.site)) retry = false;
        if (rc == CURLE_OK && r->body_ok) retry = true;  // a short segment
        if (status == 404 || !r->write_error.empty()) j.backup_allowed = false;
        待发 again;
        again.ranged = r->ranged;
        again.first = r->first;
        again.start = r->ranged ? r->start + r->written : 0;
        again.end = r->end;
        if (!r->ranged) {
            j.received -= r->written;  // a whole-file request starts over
            j.file->清空();
        }
        j.live.erase(r);
        释放请求(r);
        if ((status == 416 || 要整个) && again.first && again.ranged && !j.fatal) {
            again.ranged = false;  // no usable first range (an empty file): ask for it whole
            again.end.reset();
            again.ready = 现在();
            j.waiting.push_back(again);
            return;
        }
        if (retry && j.failures < opt.重试次数 && !j.fatal) {
            ++j.failures;
            again.ready = 现在() + 重试等待(j.failures, status, retry_after);
            j.waiting.push_back(again);
            if (cb.重试) cb.重试(j.id, j.failures, reason);
            return;
        }
        if (!j.fatal) j.fatal = reason;
        for (请求* other : j.live) 释放请求(other);
        j.live.clear();
        j.waiting.clear();
    }

    std::chrono::milliseconds 重试等待(int failures, long status, curl_off_t retry_after) const {
        long ms = opt.重试间隔ms;
        if (status == 429 || status >= 500) {
            // Retry-After counts in seconds. Without it the wait doubles: at an interval of 500
            // ms, the third failure waits 500 << 2 = 2000 ms. Other failures wait the plain
            // interval, and the clamp limits them all.
            ms = retry_after > 0 ? static_cast<long>(retry_after) * 1000
                                 : static_cast<long>(opt.重试间隔ms) << (failures - 1);
        }
        return std::chrono::milliseconds(std::clamp<long>(ms, 0, opt.最长等待ms));
    }

    static std::string 失败原因(const 请求& r, CURLcode rc, long status) {
        if (!r.write_error.empty()) return r.write_error;
        if (!r.speed_error.empty()) return r.speed_error;
        if (!r.answer_error.empty()) return r.answer_error;
        if (rc == CURLE_OPERATION_TIMEDOUT) return "超时";
        if (rc != CURLE_OK) return curl_easy_strerror(rc);
        if (status != 200 && status != 206) return "HTTP " + std::to_string(status);
        return "数据不完整: 收到 " + std::to_string(r.written) + " 字节";
    }
};

传输引擎::传输引擎(传输选项 选项, 传输回调 回调)
    : p_(std::make_unique<实现>(std::move(选项), std::move(回调))) {}

// Defined here, where 实现 is a complete type, as unique_ptr needs it to delete.
传输引擎::~传输引擎() = default;

int 传输引擎::加入(传输任务 任务) {
    auto j = std::make_unique<作业>();
    j->engine = p_.get();
    j->task = std::move(任务);
    int id;
    {
        std::lock_guard lock(p_->mutex);
        // Identities count up from 1 in order of adding. The worker may report on the task before
        // this call has returned its identity.
        id = j->id = p_->next_id++;
        p_->inbox.push_back(std::move(j));
    }
    curl_multi_wakeup(p_->multi);
    return id;
}

// Returns at once; the endings follow from the worker. Tasks added before the worker reads the
// flag are cancelled too.
void 传输引擎::全部取消() {
    {
        std::lock_guard lock(p_->mutex);
        p_->cancel = true;
    }
    curl_multi_wakeup(p_->multi);
}

std::uint64_t 传输引擎::已收总字节() const {
    return p_->bytes.load(std::memory_order_relaxed);
}

}  // namespace orv::download
