/*
 * Scans /proc for a live process of the given group.
 */
#include "support/process_group.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace orv::test {

bool process_group_running(long group) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end;
         it.increment(ec)) {
        std::ifstream in(it->path() / "stat");
        std::string stat;
        // A process may end between listing and reading, and some entries hold no stat file; both
        // are skipped.
        if (!std::getline(in, stat)) continue;
        // "pid (name) state ppid pgrp ...": the name may hold blanks and parentheses.
        size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        char state = 0;
        long ppid = 0, pgrp = 0;
        // Parsing starts after the last parenthesis, so "7 (a) b) S 1 7" gives state S, ppid 1,
        // pgrp 7.
        if (std::sscanf(stat.c_str() + close + 1, " %c %ld %ld", &state, &ppid, &pgrp) != 3)
            continue;
        if (pgrp == group && state != 'Z' && state != 'X') return true;
    }
    return false;
}

}  // namespace orv::test
