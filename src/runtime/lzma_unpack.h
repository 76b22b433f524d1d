// Unpacking a runtime file's lzma variant (the "LZMA alone" format; xz is read too) with
// liblzma.
#pragma once
#include <cstdint>
#include <string>

namespace orv::runtime {

// Unpacks the file at `从` into a fresh file at `到` (whatever stands there is replaced, a link
// never followed), stopping once more than `最多字节` would be written. Empty text on success,
// else the reason; on failure nothing is left at `到`.
std::string 解压lzma(const std::string& 从, const std::string& 到, std::uint64_t 最多字节);

}  // namespace orv::runtime
