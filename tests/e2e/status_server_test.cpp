// The demo game server's status port, spoken to byte by byte as a game client would.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nettle/base64.h>
#include <png.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mirror_fixture.h"
#include "status_protocol.h"

namespace orv::test {
namespace {

using nlohmann::json;

// Talks to the demo mirror's status port over a raw TCP socket and checks the replies at the level
// of single bytes. A small client class sends prepared bytes and reads back length-prefixed
// packets; helper functions build the opening handshake and decode the icon carried in the status
// document. The tests need the handshake sent first, then the status request, then the ping on the
// same connection. A last test checks the VarInt coding by itself, without a server.
class Connection {
  public:
    explicit Connection(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        timeval t{5, 0};
        // Limits each recv to 5 seconds, so a silent server leads to a failed read and not to a
        // test that hangs.
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Connection() { close(fd_); }
    bool connected() const { return connected_; }
    void send_bytes(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the whole test program.
        ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(bytes.size()));
    }
    // Reads until n bytes are there or the peer closes.
    std::string receive(size_t n) {
        std::string got;
        char buffer[4096];
        while (got.size() < n) {
            // Never asks for more than is still missing, so bytes of a following packet stay in
            // the socket for the next call.
            ssize_t r = recv(fd_, buffer, std::min(sizeof buffer, n - got.size()), 0);
            // Close, error and timeout all end the loop, and the caller gets the bytes so far,
            // which may be fewer than n or none.
            if (r <= 0) break;
            got.append(buffer, static_cast<size_t>(r));
        }
        return got;
    }
    // One packet: its VarInt length read a byte at a time, then the body.
    std::string receive_packet() {
        uint32_t length = 0;
        // Seven bits per byte, lowest group first, at most five bytes (shifts 0 to 28). The bytes
        // 80 01 give 0 + (1 << 7) = 128. An empty result means the length was cut short, the body
        // never came or the length was 0.
        for (int shift = 0; shift < 35; shift += 7) {
            std::string b = receive(1);
            if (b.empty()) return {};
            length |= static_cast<uint32_t>(b[0] & 0x7F) << shift;
            if (!(b[0] & 0x80)) break;
        }
        return receive(length);
    }

  private:
    int fd_;
    bool connected_ = false;
};

// The favicon's image as libpng decodes it from the data address: its size, and whether every
// pixel came out.
struct DecodedIcon {
    bool decoded = false;
    png_uint_32 width = 0, height = 0;
};

// Any step that fails returns the icon with decoded still false. Width and height are filled in
// before the pixels are read, so they can be set even when decoded is false.
DecodedIcon decode_favicon(const std::string& favicon) {
    const std::string prefix = "data:image/png;base64,";
    DecodedIcon icon;
    if (!favicon.starts_with(prefix)) return icon;
    const std::string text = favicon.substr(prefix.size());
    // The macro gives an upper bound for the decoded size; the real count comes back in length and
    // the resize below drops the excess.
    std::string bytes(BASE64_DECODE_LENGTH(text.size()), '\0');
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    size_t length = bytes.size();
    if (!base64_decode_update(&ctx, &length, reinterpret_cast<uint8_t*>(bytes.data()), text.size(),
                              text.data()) ||
        !base64_decode_final(&ctx))
        return icon;
    bytes.resize(length);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return icon;
    // The format must be chosen before the buffer is sized: with RGBA the size macro gives four
    // bytes a pixel, 64 x 64 x 4 = 16384.
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    icon.width = image.width;
    icon.height = image.height;
    icon.decoded = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return icon;
}

// The handshake a client at 127.0.0.1 sends: protocol 1, the dotted address, the port, state 1.
std::string handshake(int port) {
    // Packet id 0, protocol 1 and the address length 9, which must match the text appended next.
    std::string h = {0x00, 0x01, 0x09};
    h += "127.0.0.1";
    // The port goes high byte first: 25565 is 0x63DD and is sent as 63 DD.
    h += static_cast<char>(port >> 8);
    h += static_cast<char>(port & 0xFF);
    h += '\x01';
    // The body is 3 + 9 + 2 + 1 = 15 bytes. Below 128 a VarInt is a single byte, so the size can
    // be put in front as it is.
    return std::string(1, static_cast<char>(h.size())) + h;
}

TEST_F(MirrorFixture, StatusExchangeGivesTheDocumentAndPingComesBack) {
    const int port = mirror_->status_port();
    Connection c(port);
    ASSERT_TRUE(c.connected());
    c.send_bytes(handshake(port));
    // The status request: length 1, packet id 0. The explicit count keeps the zero byte, at which
    // a plain C string would end.
    c.send_bytes(std::string("\x01\x00", 2));
    std::string packet = c.receive_packet();
    ASSERT_GE(packet.size(), 3u);
    EXPECT_EQ(packet[0], 0) << "packet id";
    size_t pos = 1;
    auto text_length = orv::demo::decode_varint(packet, pos);
    ASSERT_TRUE(text_length);
    // After the id and its own length the text must fill the packet exactly, with nothing left
    // over.
    ASSERT_EQ(*text_length, packet.size() - pos);
    EXPECT_GE(*text_length, 128u) << "long enough for a two-byte length, as old clients assume";
    json status = json::parse(packet.substr(pos));
    EXPECT_EQ(status["version"]["name"], "demo-1.0");
    EXPECT_EQ(status["players"]["max"], 20);
    // The game shows a server icon only at 64 x 64.
    DecodedIcon icon = decode_favicon(status["favicon"].get<std::string>());
    EXPECT_TRUE(icon.decoded);
    EXPECT_EQ(icon.width, 64u);
    EXPECT_EQ(icon.height, 64u);
    EXPECT_TRUE(status["description"].contains("extra"));

    // Length 9 covers the id 1 and eight bytes of payload; the server must return all ten bytes
    // unchanged.
    const std::string ping = std::string("\x09\x01", 2) + "12345678";
    c.send_bytes(ping);
    EXPECT_EQ(c.receive(ping.size()), ping);
}

TEST_F(MirrorFixture, StatusServerSurvivesHostileClients) {
    const int port = mirror_->status_port();
    {
        Connection huge(port);
        huge.send_bytes("\xff\xff\xff\xff\x0f");  // a 4 GB packet announced
        EXPECT_EQ(huge.receive(1), "");
    }
    {
        Connection login(port);  // next state 2 (log-in) is not served
        std::string h = handshake(port);
        // The next state is the last byte of the handshake, so replacing it leaves the length in
        // front correct.
        h.back() = '\x02';
        login.send_bytes(h);
        EXPECT_EQ(login.receive(1), "");
    }
    // Opened after the two bad clients are gone, to show that the server still answers a new one.
    // Both packets go out in one write, so the server has to split them by their lengths.
    Connection good(port);
    good.send_bytes(handshake(port) + std::string("\x01\x00", 2));
    EXPECT_FALSE(good.receive_packet().empty());
}

TEST(StatusProtocol, VarIntsRoundTrip) {
    // The values sit where the size changes: 127 is the last to fit one byte, 128 needs two,
    // 2097151 (2^21 - 1) is the last to fit three. For 25565 the groups are 0x5D, 0x47 and 1; the
    // first two get the continuation bit 0x80 and become DD C7.
    const std::pair<uint32_t, std::string> cases[] = {
        {0, std::string(1, '\0')},
        {1, "\x01"},
        {127, "\x7f"},
        {128, "\x80\x01"},
        {25565, "\xdd\xc7\x01"},
        {2097151, "\xff\xff\x7f"},
    };
    for (const auto& [value, bytes] : cases) {
        EXPECT_EQ(orv::demo::encode_varint(value), bytes) << value;
        size_t pos = 0;
        EXPECT_EQ(orv::demo::decode_varint(bytes, pos), value);
        // The position must end just past the number, because the status test finds the start of
        // its JSON text that way.
        EXPECT_EQ(pos, bytes.size());
    }
    size_t pos = 0;
    // Both bytes announce a further one, but the input ends.
    EXPECT_FALSE(orv::demo::decode_varint("\x80\x80", pos)) << "cut short";
    pos = 0;
    // The fifth byte still has its continuation bit set, while 32 bits never need a sixth.
    EXPECT_FALSE(orv::demo::decode_varint("\xff\xff\xff\xff\xff\x01", pos)) << "too long";
}

}  // namespace
}  // namespace orv::test
