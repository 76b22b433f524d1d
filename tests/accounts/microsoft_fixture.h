// The demo mirror's Microsoft stand-ins on loopback, reached through the endpoints file the
// mirror writes, and a log-in port that records what it was shown and counts the waits
// instead of waiting.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "accounts/microsoft_login.h"
#include "mirror_server.h"
#include "run_folder.h"
#include "support/endpoints.h"
#include "support/temp_folder.h"

namespace orv::test {

struct RecordingLoginPort : accounts::MicrosoftLoginPort {
    void show_code(const accounts::DeviceCode& code) override { codes.push_back(code); }
    void show_state(std::string_view text) override { states.emplace_back(text); }
    bool wait(std::chrono::seconds duration, std::stop_token stop) override {
        waits.push_back(duration);
        if (stop_after_waits > 0 && waits.size() >= stop_after_waits) stopper.request_stop();
        return !stop.stop_requested();
    }

    std::vector<accounts::DeviceCode> codes;
    std::vector<std::string> states;
    std::vector<std::chrono::seconds> waits;
    size_t stop_after_waits = 0;  // > 0: the stop is requested during that wait
    std::stop_source stopper;
};

class MicrosoftFixture : public ::testing::Test {
  protected:
    // fail_paths: answered 500 by the mirror.
    void start(demo::MicrosoftSwitches switches = {}, std::vector<std::string> fail_paths = {}) {
        auto options = demo::default_mirror_options();
        options.microsoft = switches;
        options.fail_paths = std::move(fail_paths);
        mirror_ = std::make_unique<demo::DemoMirror>(std::move(options));
        ASSERT_EQ(mirror_->start(), "");
        ASSERT_EQ(demo::write_endpoints(run_folder_.path(), mirror_->base_url()), "");
        services_ = accounts::microsoft_services(support::load_endpoints(run_folder_.path()));
        services_.limits.停止 = port_.stopper.get_token();
    }

    accounts::MicrosoftResult log_in() { return accounts::microsoft_login(services_, port_); }

    // A log-in that must succeed; the test ends when it does not.
    accounts::MicrosoftAccount logged_in() {
        auto result = log_in();
        EXPECT_TRUE(result.ok()) << result.error.message;
        return result.account.value_or(accounts::MicrosoftAccount{});
    }

    TempFolder run_folder_;
    std::unique_ptr<demo::DemoMirror> mirror_;
    accounts::MicrosoftServices services_;
    RecordingLoginPort port_;
};

}  // namespace orv::test
