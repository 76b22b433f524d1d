// The system resolver's SRV lookup (res_nquery): the first SRV record of a name.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace orv::platform {

struct srv_record {
    uint16_t priority = 0;
    uint16_t weight = 0;
    uint16_t port = 0;
    std::string target;  // without the trailing "."
};

// A name server to ask instead of the system's configured ones (tests point this at loopback).
struct name_server {
    std::string dotted;  // IPv4 address
    uint16_t port = 53;
};

// The first SRV record in the answer for the name, in the order the server gave them; nothing
// when there is none, the name does not exist or no server answers.
std::optional<srv_record> first_srv_record(const std::string& name,
                                           const std::optional<name_server>& server = {});

}  // namespace orv::platform
