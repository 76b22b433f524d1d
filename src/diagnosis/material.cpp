/*
 * Loads a file as text for the diagnosis, dropping the middle of a large one so the rules'
 * patterns search a bounded amount.
 */
#include "diagnosis/material.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace orv::diagnosis {

std::optional<诊断材料> 读取诊断材料(const std::string& 路径, std::string& 错误) {
    // Opened at the end, so tellg gives the size.
    std::ifstream in(路径, std::ios::binary | std::ios::ate);
    if (!in) {
        错误 = "无法读取 " + 路径 + "：" + std::strerror(errno);
        return std::nullopt;
    }
    auto 大小 = static_cast<std::size_t>(in.tellg());
    std::string 文本;
    auto 读 = [&](std::size_t 起点, std::size_t 长度) {
        std::string part(长度, '\0');
        in.seekg(static_cast<std::streamoff>(起点));
        in.read(part.data(), static_cast<std::streamsize>(长度));
        // Keeps only the bytes that arrived, in case the file shrank meanwhile.
        part.resize(static_cast<std::size_t>(in.gcount()));
        return part;
    };
    // 131072 bytes are kept whole; one byte more and the middle gives way to the "…" line.
    if (大小 <= 2 * 材料保留字节) {
        文本 = 读(0, 大小);
    } else {
        文本 = 读(0, 材料保留字节) + "\n…\n" + 读(大小 - 材料保留字节, 材料保留字节);
    }
    if (in.bad()) {
        错误 = "读取 " + 路径 + " 时出错";
        return std::nullopt;
    }
    return 诊断材料{路径, std::move(文本)};
}

}  // namespace orv::diagnosis
