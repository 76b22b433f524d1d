#include "runtime/lzma_unpack.h"

#include <lzma.h>

#include <array>

#include "platform/file_handle.h"
#include "platform/files.h"

namespace orv::runtime {

namespace {

// The most memory a stream may ask for (its dictionary): a manifest's files are packed with
// dictionaries of a few MB, and a forged header must not make us allocate gigabytes.
constexpr std::uint64_t 解压内存上限 = 256u << 20;

// Frees the decoder however the unpacking ends.
struct 解码器 {
    lzma_stream 流 = LZMA_STREAM_INIT;
    ~解码器() { lzma_end(&流); }
};

std::string unpack_into(const std::string& data, platform::FileHandle& out, std::uint64_t limit) {
    解码器 d;
    if (lzma_auto_decoder(&d.流, 解压内存上限, 0) != LZMA_OK) return "无法启动 lzma 解压";
    d.流.next_in = reinterpret_cast<const std::uint8_t*>(data.data());
    d.流.avail_in = data.size();
    std::array<std::uint8_t, 1 << 16> buffer{};
    std::uint64_t written = 0;
    for (;;) {
        d.流.next_out = buffer.data();
        d.流.avail_out = buffer.size();
        lzma_ret r = lzma_code(&d.流, d.流.avail_in == 0 ? LZMA_FINISH : LZMA_RUN);
        size_t n = buffer.size() - d.流.avail_out;
        if (written + n > limit) return "解压后的大小超出清单所写";
        if (n > 0 && !out.write_at(written, {reinterpret_cast<const char*>(buffer.data()), n})) {
            return "写入失败";
        }
        written += n;
        if (r == LZMA_STREAM_END) return {};
        if (r != LZMA_OK) return "lzma 数据损坏";
        if (n == 0 && d.流.avail_in == 0) return "lzma 数据不完整";
    }
}

}  // namespace

std::string 解压lzma(const std::string& 从, const std::string& 到, std::uint64_t 最多字节) {
    auto data = platform::read_file(从);
    if (!data) return "无法读取 " + 从;
    platform::FileHandle out;
    if (std::string why = out.create_fresh(到); !why.empty()) return why;
    std::string why = unpack_into(*data, out, 最多字节);
    std::string closed = out.close();
    if (why.empty()) why = closed;
    if (!why.empty()) platform::remove_file(到);
    return why;
}

}  // namespace orv::runtime
