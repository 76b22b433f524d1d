// Running the real binaries from end-to-end tests: a program run to its end with its output,
// and the demo mirror started as its own process (stopped with SIGTERM when the object goes).
#pragma once
#include <string>
#include <vector>

namespace orv::test {

struct ProcessResult {
    int exit_code = -1;  // 128 + signal when killed; -1 when it could not start
    std::string output;  // stdout and stderr together
};

// Runs argv[0] with the arguments, in folder (empty: the current one); killed after timeout_s.
ProcessResult run_process(const std::vector<std::string>& argv, const std::string& folder = "",
                          int timeout_s = 60);

class MirrorProcess {
  public:
    // Starts orv-demo-mirror with --print-ports and the extra arguments, and waits for its
    // "ready" line. ok() tells whether it came up.
    explicit MirrorProcess(const std::vector<std::string>& extra_arguments = {});
    ~MirrorProcess();
    MirrorProcess(const MirrorProcess&) = delete;
    MirrorProcess& operator=(const MirrorProcess&) = delete;

    bool ok() const { return pid_ > 0 && !base_url_.empty(); }
    const std::string& base_url() const { return base_url_; }
    int http_port() const { return http_port_; }
    int status_port() const { return status_port_; }
    long pid() const { return pid_; }
    const std::string& output() const { return output_; }

    // SIGTERM and wait; the exit code (-1 when it had to be killed).
    int stop();

  private:
    long pid_ = -1;
    int output_fd_ = -1;
    std::string base_url_;
    std::string output_;
    int http_port_ = 0;
    int status_port_ = 0;
};

}  // namespace orv::test
