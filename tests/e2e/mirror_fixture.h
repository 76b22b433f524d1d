// A demo mirror started in-process on ephemeral ports, with an HTTP client for it and the
// launcher's rewrite of the official hosts the descriptors name.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "mirror_server.h"

namespace orv::test {

class MirrorFixture : public ::testing::Test {
  protected:
    void start(orv::demo::MirrorOptions options = orv::demo::default_mirror_options()) {
        mirror_ = std::make_unique<orv::demo::DemoMirror>(std::move(options));
        ASSERT_EQ(mirror_->start(), "");
        client_ = std::make_unique<httplib::Client>("127.0.0.1", mirror_->port());
        client_->set_connection_timeout(5);
        client_->set_read_timeout(5);
    }
    void SetUp() override { start(); }

    httplib::Result get(const std::string& path) { return client_->Get(path); }

    nlohmann::json get_json(const std::string& path) {
        auto r = get(path);
        if (!r || r->status != 200) return nullptr;
        return nlohmann::json::parse(r->body, nullptr, false);
    }

    httplib::Result post(const std::string& path, const nlohmann::json& body) {
        return client_->Post(path, body.dump(), "application/json");
    }

    // What the launcher's rewrite rules make of an official address: a path on the mirror.
    static std::string mirror_path(const std::string& url) {
        const std::pair<const char*, const char*> rules[] = {
            {"https://libraries.invalid/", "/maven/"},
            {"https://files.invalid/", "/"},
            {"http://files.invalid/", "/"},
            {"https://launchermeta.invalid/", "/"},
        };
        for (const auto& [from, to] : rules) {
            if (url.starts_with(from)) return to + url.substr(std::string(from).size());
        }
        ADD_FAILURE() << "address on no known official host: " << url;
        return url;
    }

    std::unique_ptr<orv::demo::DemoMirror> mirror_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace orv::test
