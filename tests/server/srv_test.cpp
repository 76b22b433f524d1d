// The SRV lookup through a small DNS server on loopback that the resolver is pointed at.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "server/server_class.h"

namespace orv::test {
namespace {

struct SrvAnswer {
    int port;
    std::string target;
};

// Gives the low 16 bits in network byte order, high byte first: 25577 is 0x63E9 and becomes the
// bytes 63 E9.
std::string u16(int v) {
    return {static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)};
}

// Writes a dotted name as DNS labels, each one led by its length byte and the whole ended by a
// zero byte: "mc1.example" becomes 3, mc1, 7, example, 0. An empty name skips the loop and gives
// the single zero byte, which is the DNS root.
std::string encode_name(const std::string& name) {
    std::string out;
    size_t from = 0;
    while (from < name.size()) {
        size_t dot = name.find('.', from);
        if (dot == std::string::npos) dot = name.size();
        out += static_cast<char>(dot - from);
        out += name.substr(from, dot - from);
        from = dot + 1;
    }
    return out + '\0';
}

// The question's name in dotted form, read from a query (no compression in questions).
std::string question_name(const std::string& query) {
    std::string name;
    // The name starts after the 12-byte DNS header and ends at a zero-length label. Because pos
    // stays below the size, pos + 1 is at most the size, so substr shortens a cut-off label
    // instead of throwing.
    for (size_t pos = 12; pos < query.size() && query[pos] != 0;) {
        // Plain char may be signed, so the length byte goes through uint8_t to stay between 0 and
        // 255.
        const auto length = static_cast<uint8_t>(query[pos]);
        if (!name.empty()) name += '.';
        name += query.substr(pos + 1, length);
        pos += 1 + length;
    }
    return name;
}

// Answers SRV questions for the names it knows (records in the given order) and NXDOMAIN for
// all others.
class LoopbackDns {
  public:
    explicit LoopbackDns(std::map<std::string, std::vector<SrvAnswer>> records)
        : records_(std::move(records)), fd_(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        // The port in the address is still 0 here, so bind lets the system pick a free one and
        // getsockname reads it back. If either call fails, port_ stays 0, which the test checks
        // before it goes on.
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) == 0) {
            port_ = ntohs(a.sin_port);
        }
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackDns() {
        // The flag must be set before the join, or serve() would not end. The socket is closed
        // last because the thread polls it until then.
        stopping_ = true;
        thread_.join();
        close(fd_);
    }
    uint16_t port() const { return port_; }

  private:
    void serve() {
        while (!stopping_) {
            pollfd p{fd_, POLLIN, 0};
            // The 50 ms limit brings the loop back to the stop flag even when no query comes.
            if (poll(&p, 1, 50) <= 0) continue;
            char buffer[512];
            sockaddr_in from{};
            socklen_t size = sizeof from;
            const ssize_t n =
                recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
            // answer() cuts the query at offset 12, which would throw for anything shorter than a
            // header.
            if (n < 12) continue;
            const std::string reply = answer(std::string(buffer, static_cast<size_t>(n)));
            sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), size);
        }
    }

    std::string answer(const std::string& query) const {
        const std::string name = question_name(query);
        // The question is the name plus two bytes each for type and class. For
        // "_minecraft._tcp.play.example" (28 characters, 30 encoded) it ends at 12 + 30 + 4 = 46.
        // Anything the resolver put after it is left out of the reply.
        const size_t question_end = 12 + encode_name(name).size() + 4;
        auto it = records_.find(name);
        const std::vector<SrvAnswer> none;
        const auto& answers = it == records_.end() ? none : it->second;
        // The first two bytes are the query's ID, which a resolver needs to match the reply to its
        // question.
        std::string reply = query.substr(0, 2);
        reply += u16(it == records_.end() ? 0x8183 : 0x8180);  // NXDOMAIN when unknown
        // The four counts of the header: one question, the answers, then no authority and no
        // additional records.
        reply += u16(1) + u16(static_cast<int>(answers.size())) + u16(0) + u16(0);
        reply += query.substr(12, question_end - 12);
        for (const SrvAnswer& a : answers) {
            // The record data is priority 0, weight 5, port and target. Priority and weight are
            // the same throughout, so only their order tells the records apart.
            const std::string data = u16(0) + u16(5) + u16(a.port) + encode_name(a.target);
            // 0xC00C is a compression pointer to offset 12, the name in the copied question. Type
            // 33 is SRV, class 1 is Internet, and the last two values form a 32-bit lifetime of 60
            // seconds.
            reply += u16(0xC00C) + u16(33) + u16(1) + u16(0) + u16(60);
            reply += u16(static_cast<int>(data.size())) + data;
        }
        return reply;
    }

    std::map<std::string, std::vector<SrvAnswer>> records_;
    int fd_;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Covers both ways of having no record: "empty" is a known name with zero answers, "unknown" gets
// NXDOMAIN. The host must come back unchanged, without a port, in both.
TEST(SrvLookup, TheFirstRecordNamesTargetAndPortOtherwiseTheHostStays) {
    LoopbackDns dns({
        {"_minecraft._tcp.play.example", {{25577, "mc1.example"}, {25578, "mc2.example"}}},
        {"_minecraft._tcp.empty.example", {}},
        {"_minecraft._tcp.root.example", {{25565, ""}}},
    });
    ASSERT_NE(dns.port(), 0);
    server::服务器设置 settings;
    settings.名称服务器 = platform::name_server{"127.0.0.1", dns.port()};
    const server::服务器类 servers("/nonexistent", settings);
    const std::pair<const char*, const char*> cases[] = {
        {"play.example", "mc1.example:25577"},
        {"empty.example", "empty.example"},
        {"root.example", "root.example"},  // "." means no service there
        {"unknown.example", "unknown.example"},
    };
    for (const auto& [host, expected] : cases) EXPECT_EQ(servers.解析SRV(host), expected) << host;
}

}  // namespace
}  // namespace orv::test
