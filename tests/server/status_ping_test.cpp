// The status ping against an in-process status server: the bytes sent, replies of every size
// and in pieces, silent and oversized servers, and how the reply fills the record.
#include <gtest/gtest.h>

#include <optional>
#include <stop_token>
#include <thread>

#include "server/server_class.h"
#include "server/status_ping.h"
#include "server/status_test_server.h"
#include "server/status_wire.h"

namespace orv::test {
namespace {

using namespace std::chrono_literals;
using server::服务器状态信息;
using server::服务器类;

// A status text of exactly total_size bytes whose description is a run of "x".
constexpr std::string_view kHead = R"({"version":{"name":"demo-1.0"},"description":")";
constexpr std::string_view kTail = R"("})";
// total_size must be at least 48, the 46 bytes of kHead and the 2 of kTail; below that the
// unsigned subtraction would wrap round. The smallest size used here, 50, leaves two "x".
std::string status_json(size_t total_size) {
    return std::string(kHead) + std::string(total_size - kHead.size() - kTail.size(), 'x') +
           std::string(kTail);
}

// The two-second limits keep a test from hanging for long when a reply does not come, yet leave
// room for the pauses some scripts make.
服务器类 quick_class() {
    server::服务器设置 settings;
    settings.时限.连接 = 2s;
    settings.时限.读取 = 2s;
    return 服务器类("/nonexistent", settings);
}

// The first byte, 0x0F, counts the 15 bytes after it: packet id 0, version 1, address length 9,
// the nine address characters, two port bytes and the closing 1. Ports are high byte first, so
// 25565 is 63 DD and 25570 is 63 E2. The explicit length 4 is needed because the literal holds a
// zero byte.
TEST(StatusWire, HandshakeBytesAsTheGameExpectsThem) {
    const std::string expected_25565 =
        std::string("\x0F\x00\x01\x09", 4) + "127.0.0.1" + "\x63\xDD\x01";
    EXPECT_EQ(server::握手包("127.0.0.1", 25565), expected_25565);
    const std::string expected_25570 =
        std::string("\x0F\x00\x01\x09", 4) + "127.0.0.1" + "\x63\xE2\x01";
    EXPECT_EQ(server::握手包("127.0.0.1", 25570), expected_25570);
}

TEST(StatusWire, ReplyFramingTellsWholeFromPartAndBroken) {
    const std::string whole = status_reply_packet("{}");
    struct Case {
        std::string bytes;
        server::回复状态 state;
    };
    // The whole packet for "{}" is 04 00 02 7B 7D. A VarInt carries seven bits a byte, lowest
    // group first, and a set top bit means more follow, so 80 80 is unfinished. 81 80 40 is 1 + 64
    // * 16384 = 1048577, one above 1 MiB. Five bytes that all have the top bit set exceed the
    // longest VarInt allowed.
    const Case cases[] = {
        {"", server::回复状态::不完整},
        {whole.substr(0, whole.size() - 1), server::回复状态::不完整},
        {"\x80\x80", server::回复状态::不完整},
        {whole, server::回复状态::完整},
        {whole + "trailing", server::回复状态::完整},
        {std::string("\x04\x01\x02{}", 5), server::回复状态::无效},  // packet id 1
        {std::string("\x04\x00\x05{}", 5), server::回复状态::无效},  // text past its packet
        {std::string("\x00", 1), server::回复状态::无效},            // empty packet
        {"\xff\xff\xff\xff\x0f", server::回复状态::无效},            // 4 GB announced
        {"\x81\x80\x40", server::回复状态::无效},                    // just over 1 MiB
        {"\xff\xff\xff\xff\xff", server::回复状态::无效},            // no VarInt
    };
    for (const Case& c : cases) {
        const auto check = server::检查状态回复(c.bytes);
        EXPECT_EQ(check.状态, c.state) << testing::PrintToString(c.bytes);
        if (check.状态 == server::回复状态::完整) {
            EXPECT_EQ(check.JSON文本, "{}");
        }
    }
}

TEST(StatusPing, RepliesOfEverySizeAreReadWhole) {
    // The sizes give length prefixes of different widths: one byte for 50, two for 2048 and three
    // for 20480 and 300000.
    for (size_t size : {50u, 2048u, 20480u, 300000u}) {
        StatusTestServer status({{status_reply_packet(status_json(size))}});
        ASSERT_TRUE(status.ok());
        服务器状态信息 record;
        ASSERT_TRUE(
            quick_class().取服务器状态("127.0.0.1:" + std::to_string(status.port()), record))
            << size;
        EXPECT_EQ(record.版本名, "demo-1.0");
        EXPECT_EQ(record.描述, std::string(size - kHead.size() - kTail.size(), 'x'));
        // The empty check is needed beside the digit check, since find_first_not_of also gives
        // npos for an empty text.
        EXPECT_FALSE(record.延迟毫秒.empty());
        EXPECT_EQ(record.延迟毫秒.find_first_not_of("0123456789"), std::string::npos);
    }
}

TEST(StatusPing, ReplyInThreePiecesWithPausesIsJoined) {
    const std::string packet = status_reply_packet(status_json(3000));
    // The body is 1 + 2 + 3000 = 3003 bytes, so its length takes two bytes and the first piece
    // holds nothing else. Then come 1000 bytes and the remaining 2003. The two pauses add up to
    // 300 ms, well within the two-second read limit.
    StatusTestServer status(
        {{packet.substr(0, 2), packet.substr(2, 1000), packet.substr(1002)}, 150ms});
    ASSERT_TRUE(status.ok());
    服务器状态信息 record;
    EXPECT_TRUE(quick_class().取服务器状态("127.0.0.1:" + std::to_string(status.port()), record));
    EXPECT_EQ(record.版本名, "demo-1.0");
}

TEST(StatusPing, HandshakeCarriesTheDottedAddressAndThePort) {
    StatusTestServer status({{status_reply_packet(status_json(200))}});
    ASSERT_TRUE(status.ok());
    服务器状态信息 record;
    ASSERT_TRUE(quick_class().取服务器状态("127.0.0.1:" + std::to_string(status.port()), record));
    EXPECT_EQ(status.received(), server::握手包("127.0.0.1", static_cast<uint16_t>(status.port())) +
                                     std::string(server::状态请求));
}

TEST(StatusPing, WithoutAPortTheGamesDefaultPortIsUsed) {
    StatusTestServer status({{status_reply_packet(status_json(200))}}, 25565);
    if (!status.ok()) GTEST_SKIP() << "port 25565 is taken on this machine";
    服务器状态信息 record;
    ASSERT_TRUE(quick_class().取服务器状态("127.0.0.1", record));
    EXPECT_EQ(status.received().substr(0, 15), server::握手包("127.0.0.1", 25565).substr(0, 15));
}

TEST(StatusPing, FailuresLeaveTheRecordAloneAndSayWhy) {
    using server::状态失败;
    StatusTestServer silent({{}, 0ms, false});
    StatusTestServer oversized({{"\x81\x80\x40\x00"}});  // announces more than 1 MiB
    StatusTestServer cut({{status_reply_packet(status_json(500)).substr(0, 300)}});
    StatusTestServer not_json({{status_reply_packet("{\"version\":")}});
    StatusTestServer web(
        {{"HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain\r\n"
          "Content-Length: 11\r\nConnection: close\r\n\r\nBad Request"}});
    std::optional<StatusTestServer> gone(std::in_place, StatusScript{});
    ASSERT_TRUE(silent.ok() && oversized.ok() && cut.ok() && not_json.ok() && web.ok() &&
                gone->ok());
    const std::string refused = "127.0.0.1:" + std::to_string(gone->port());
    gone.reset();  // nothing listens on its port any more
    server::连接时限 limits;
    limits.读取 = 500ms;
    const std::pair<std::string, 状态失败> cases[] = {
        {"127.0.0.1:" + std::to_string(silent.port()), 状态失败::回复超时},
        {"127.0.0.1:" + std::to_string(oversized.port()), 状态失败::不是状态回复},
        {"127.0.0.1:" + std::to_string(cut.port()), 状态失败::连接中断},
        {"127.0.0.1:" + std::to_string(not_json.port()), 状态失败::不是状态回复},
        {"127.0.0.1:" + std::to_string(web.port()), 状态失败::不是状态回复},
        {refused, 状态失败::连接被拒绝},
        {"127.0.0.1:70000", 状态失败::地址无效},
        {"127.0.0.1:port", 状态失败::地址无效},
        {"no-such-host.invalid", 状态失败::找不到主机},
        {"", 状态失败::找不到主机},
    };
    server::服务器设置 settings;
    settings.时限 = limits;
    const 服务器类 servers("/nonexistent", settings);
    for (const auto& [address, why] : cases) {
        服务器状态信息 record;
        record.版本名 = "untouched";
        EXPECT_EQ(server::状态_查询服务器(address, record, limits), why) << address;
        EXPECT_FALSE(servers.取服务器状态(address, record)) << address;
        EXPECT_EQ(record.版本名, "untouched") << address;
    }
}

TEST(StatusPing, AStopRequestEndsTheWaitForASilentServer) {
    StatusTestServer silent({{}, 0ms, false});
    ASSERT_TRUE(silent.ok());
    server::服务器设置 settings;
    // With an hour to wait, the stop request is what can end the call in the time a test takes.
    settings.时限.读取 = std::chrono::hours(1);
    const 服务器类 servers("/nonexistent", settings);
    std::stop_source stop;
    // Declared after the stop source, the thread is joined before the source it refers to is
    // destroyed.
    std::jthread stopper([&] {
        std::this_thread::sleep_for(200ms);
        stop.request_stop();
    });
    服务器状态信息 record;
    EXPECT_FALSE(servers.取服务器状态("127.0.0.1:" + std::to_string(silent.port()), record,
                                      stop.get_token()));
}

}  // namespace
}  // namespace orv::test
