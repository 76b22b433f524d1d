// The calling thread's return addresses and the module each address lies in, for the crash
// report and dump. Safe in a signal handler once 回溯_预备 has run.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/crash_text.h"

namespace orv::platform {

// Loads the unwinder (its first use allocates), so that later calls allocate nothing.
void 回溯_预备();

// Up to `最多` return addresses of the calling thread, innermost first; their number.
int 回溯_取(uintptr_t* 地址, int 最多);

// Writes "name+0xOFFSET": the file name of the mapped module holding the address and the
// offset from where that module is loaded (what addr2line takes for a position-independent
// program). "?" when no file mapping holds it. Reads /proc/self/maps with a fixed buffer.
void 回溯_写模块位置(定长文本& out, uintptr_t 地址);

}  // namespace orv::platform
