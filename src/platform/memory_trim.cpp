/*
 * Asks glibc to release free heap memory; elsewhere does nothing.
 */
#include "platform/memory_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orv::platform {

void trim_working_set() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace orv::platform
