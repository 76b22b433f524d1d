// The Microsoft device-code log-in on the terminal, shared by `account add microsoft` and its
// alias `login microsoft`: the code, the address and a QR code of the address as the player
// reads them, the progress on stderr, Ctrl-C to cancel.
#pragma once
#include <cstdio>
#include <optional>

#include "accounts/microsoft_login.h"
#include "support/endpoints.h"

namespace orv::cli {

struct 微软登录所得 {
    accounts::MicrosoftAccount 账户;
    std::string 客户端ID;  // the application id the tokens were issued to
};

// out: where the code goes (stderr when stdout carries a JSON result). Nothing after the
// message on stderr (`状态` then holds the exit status).
std::optional<微软登录所得> 微软登录_终端(const support::Endpoints& 端点, std::FILE* out,
                                          bool 二维码, int& 状态);

}  // namespace orv::cli
