// Reading a typed line: a stop request ends the wait for input that never comes.
#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace orv::platform {
namespace {

// stdin replaced by a pipe for the test's life; the write end stays open, so no end of input.
struct PipeAsStdin {
    int fds[2] = {-1, -1};
    int saved = -1;
    PipeAsStdin() {
        if (::pipe(fds) != 0) return;
        saved = ::dup(STDIN_FILENO);
        ::dup2(fds[0], STDIN_FILENO);
    }
    ~PipeAsStdin() {
        ::dup2(saved, STDIN_FILENO);
        for (int fd : {saved, fds[0], fds[1]}) ::close(fd);
    }
};

TEST(ReadLine, StopEndsTheWaitAndALineStillArrives) {
    PipeAsStdin in;
    ASSERT_GE(in.saved, 0);
    std::stop_source stop;
    auto waiting = std::async(std::launch::async, [&] { return read_line(0, stop.get_token()); });
    stop.request_stop();
    ASSERT_EQ(waiting.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_FALSE(waiting.get().has_value());

    ASSERT_EQ(::write(in.fds[1], "2\r\n", 3), 3);
    EXPECT_EQ(read_line(5), "2");
}

}  // namespace
}  // namespace orv::platform
