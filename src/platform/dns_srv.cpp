/*
 * Asks DNS for a name's SRV records and decodes the first one in the answer. first_srv_record sets
 * up a resolver state of its own, optionally pointed at one given server, and sends the query;
 * first_in_answer then walks the raw reply and decode_srv unpacks the record. Failure at any stage
 * comes back as an empty optional.
 */
#include "platform/dns_srv.h"

#include <arpa/inet.h>
#include <arpa/nameser.h>
#include <netinet/in.h>
#include <resolv.h>

#include <cstring>

namespace orv::platform {
namespace {

uint16_t read_u16(const unsigned char* p) {
    // DNS numbers are big-endian: the bytes 0x63 0xDD give 99 * 256 + 221 = 25565.
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

// Priority, weight and port (two bytes each), then the target as a possibly compressed name.
std::optional<srv_record> decode_srv(const ns_msg& message, const ns_rr& rr) {
    const unsigned char* data = ns_rr_rdata(rr);
    // Six bytes of numbers plus at least one for the name, since even the root name takes a single
    // zero byte.
    if (ns_rr_rdlen(rr) < 7) return std::nullopt;
    srv_record record;
    record.priority = read_u16(data);
    record.weight = read_u16(data + 2);
    record.port = read_u16(data + 4);
    char target[NS_MAXDNAME];
    // A compressed name points back to earlier parts of the message, so the expansion needs the
    // message's bounds and not just this record's data.
    if (::dn_expand(ns_msg_base(message), ns_msg_end(message), data + 6, target, sizeof target) <
        0) {
        return std::nullopt;
    }
    record.target = target;
    return record;
}

std::optional<srv_record> first_in_answer(const unsigned char* answer, int length) {
    ns_msg message;
    if (::ns_initparse(answer, length, &message) != 0) return std::nullopt;
    const int count = ns_msg_count(message, ns_s_an);
    for (int i = 0; i < count; ++i) {
        ns_rr rr;
        if (::ns_parserr(&message, ns_s_an, i, &rr) != 0) return std::nullopt;
        // Other records, such as a CNAME leading to the name, are skipped. The first SRV record
        // settles the result: if it cannot be decoded, later ones are not tried.
        if (ns_rr_type(rr) == ns_t_srv && ns_rr_class(rr) == ns_c_in) {
            return decode_srv(message, rr);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<srv_record> first_srv_record(const std::string& name,
                                           const std::optional<name_server>& server) {
    // A local state keeps the server override out of the process-wide resolver settings. Once
    // res_ninit succeeds, every way out has to go through res_nclose.
    struct __res_state state;
    std::memset(&state, 0, sizeof state);
    if (::res_ninit(&state) != 0) return std::nullopt;
    if (server) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(server->port);
        if (::inet_pton(AF_INET, server->dotted.c_str(), &address.sin_addr) != 1) {
            ::res_nclose(&state);
            return std::nullopt;
        }
        state.nsaddr_list[0] = address;
        // A count of 1 leaves the system's other configured servers out of the query.
        state.nscount = 1;
    }
    unsigned char answer[NS_MAXMSG];
    const int length = ::res_nquery(&state, name.c_str(), ns_c_in, ns_t_srv, answer, sizeof answer);
    std::optional<srv_record> record;
    if (length > 0) record = first_in_answer(answer, length);
    ::res_nclose(&state);
    return record;
}

}  // namespace orv::platform
