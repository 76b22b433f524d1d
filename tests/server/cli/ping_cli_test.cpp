// orvlauncher-cli ping against the demo mirror's status server: the printed status, the JSON
// form, the saved icon, and the exit codes when no server answers or the arguments are wrong.
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/process.h"
#include "server/status_test_server.h"
#include "status_protocol.h"
#include "status_server.h"
#include "support/temp_folder.h"

namespace orv::test {
namespace {

// Runs the real command-line program through the shell and checks its exit code and its two output
// streams. The ping helper starts it, collects everything into a PingRun and returns once it has
// ended; the fixture gives each test a status server and a folder of its own. Exit code 0 means a
// printed status, 1 a ping or an icon that failed, and 2 wrong arguments. A status of -1 means
// that the program could not be started or did not exit normally, so it matches none of the
// expected codes.
struct PingRun {
    int status = -1;
    std::string out;  // stdout only; stderr goes to err
    std::string err;
};

// The arguments go to the shell as they are, so "a b" arrives as two; a caller must quote a path
// or address itself. popen hands back only stdout, which is why stderr goes to a file, overwritten
// by each run.
PingRun ping(const TempFolder& folder, const std::string& arguments) {
    const std::string err_file = folder / "stderr.txt";
    const std::string command = platform::sh_引用(ORV_CLI_BIN) + " ping " + arguments +
                                " </dev/null 2>" + platform::sh_引用(err_file);
    PingRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    // Reads to the end of the output before pclose, since closing early could kill the program
    // while it is still writing.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Read only after pclose has waited for the program, when its error text is complete.
    r.err = platform::read_file(err_file).value_or("");
    return r;
}

class PingCli : public ::testing::Test {
  protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, so the real number must be asked for after the
        // start.
        ASSERT_EQ(server_.start("127.0.0.1", 0), "");
        address_ = "127.0.0.1:" + std::to_string(server_.port());
    }
    demo::StatusServer server_{demo::status_document({"demo-1.0", 47, 20, 2, "Steve"})};
    std::string address_;
    TempFolder folder_;
};

TEST_F(PingCli, PrintsTheStatusAndSavesTheIcon) {
    const PingRun r =
        ping(folder_, address_ + " --icon " + platform::sh_引用(folder_ / "icon.png"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("版本: demo-1.0 (协议 47)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("玩家: 2/20\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("描述: Orv 演示服务器 离线演示 - 欢迎\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("模组: orvdemo 1.0.0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("延迟: "), std::string::npos) << r.out;
    const std::string icon = platform::read_file(folder_ / "icon.png").value_or("");
    // The eight bytes that open every PNG file, which shows that the icon was decoded before it
    // was saved.
    EXPECT_TRUE(icon.starts_with("\x89PNG\r\n\x1a\n")) << icon.size();
}

TEST_F(PingCli, JsonFormForScripts) {
    const PingRun r = ping(folder_, address_ + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // With exceptions turned off, bad JSON gives a discarded value, so the test can print the
    // output instead of ending in a throw.
    const auto doc = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << r.out;
    EXPECT_EQ(doc["version"], "demo-1.0");
    EXPECT_EQ(doc["protocol"], 47);
    EXPECT_EQ(doc["players"]["online"], 2);
    EXPECT_EQ(doc["players"]["max"], 20);
    // The time differs from run to run, so only its type is checked.
    EXPECT_TRUE(doc["latency_ms"].is_number_integer());
    EXPECT_EQ(doc["description"], "Orv 演示服务器 离线演示 - 欢迎");
    EXPECT_EQ(doc["mods"], nlohmann::json::parse(R"([{"id":"orvdemo","version":"1.0.0"}])"));
    EXPECT_EQ(doc["has_icon"], true);
}

TEST_F(PingCli, ControlCharactersFromTheServerNeverReachTheTerminal) {
    demo::StatusServer hostile(
        R"({"version":{"name":"v\u001b]0;title\u0007"},"description":"a\u001b[2Jb\u009bc\nd"})");
    ASSERT_EQ(hostile.start("127.0.0.1", 0), "");
    const PingRun r = ping(folder_, "127.0.0.1:" + std::to_string(hostile.port()));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("版本: v]0;title (协议 0)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("描述: a[2Jbc\nd\n"), std::string::npos) << r.out;
}

TEST_F(PingCli, NoAnswerAndBadArguments) {
    // A port that was just free: nothing listens there.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding with port 0 makes the system choose a number, and getsockname reads it back before
    // the socket is closed. The socket never listens, so a connection to that port is refused.
    socklen_t size = sizeof a;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&a), &size);
    close(probe);
    const std::string closed = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    PingRun r = ping(folder_, closed + " --icon " + platform::sh_引用(folder_ / "icon.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("无法取得服务器状态: " + closed + "（连接被拒绝"), std::string::npos)
        << r.err;
    // The icon was asked for, but a failed ping must not create the file.
    EXPECT_FALSE(platform::file_exists(folder_ / "icon.png"));
    // In turn: no address, an option alone, two addresses, an unknown option, --icon without its
    // path, and a value given to a plain switch.
    for (const char* bad : {"", "--json", "a b", "--frobnicate a", "a --icon", "a --json=x"}) {
        EXPECT_EQ(ping(folder_, bad).status, 2) << bad;
    }
    // Here the server does answer, so the exit code 1 comes from saving into a folder that does
    // not exist.
    r = ping(folder_, address_ + " --icon " + platform::sh_引用(folder_ / "no/such/folder/i.png"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("无法保存图标"), std::string::npos) << r.err;
}

// The reason a player can act on: a typo in the name, a web server on the port, a server that
// went away in the middle of its reply.
TEST_F(PingCli, AFailedPingSaysWhy) {
    StatusTestServer web(
        {{"HTTP/1.1 400 Bad Request\r\nContent-Type: text/plain\r\n"
          "Content-Length: 11\r\nConnection: close\r\n\r\nBad Request"}});
    // Sends only the first 50 bytes of a packet whose text alone is 200 characters, so the reply
    // breaks off in the middle.
    StatusTestServer cut({{status_reply_packet(std::string(200, 'x')).substr(0, 50)}});
    ASSERT_TRUE(web.ok() && cut.ok());
    // The .invalid ending is reserved and never resolves, and 99999 is above the highest port,
    // 65535.
    const std::pair<std::string, std::string> cases[] = {
        {"no-such-host.invalid", "找不到这个主机名"},
        {"127.0.0.1:" + std::to_string(web.port()), "收到的不是游戏服务器的状态回复"},
        {"127.0.0.1:" + std::to_string(cut.port()), "服务器在回复完整之前关闭了连接"},
        {"127.0.0.1:99999", "端口不是 0 到 65535 的数字"},
    };
    for (const auto& [address, why] : cases) {
        const PingRun r = ping(folder_, platform::sh_引用(address));
        EXPECT_EQ(r.status, 1) << address;
        // Matches the whole message, with the address as it was typed and the reason in brackets
        // after it.
        EXPECT_NE(r.err.find("无法取得服务器状态: " + address + "（" + why + "）"),
                  std::string::npos)
            << r.err;
    }
}

}  // namespace
}  // namespace orv::test
