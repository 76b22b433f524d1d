// The steps of the Microsoft chain, each a value or an error naming the step.
#pragma once
#include <optional>
#include <string>

#include "accounts/microsoft_http.h"
#include "accounts/microsoft_login.h"

namespace orv::accounts {

template <class T>
struct StepResult {
    std::optional<T> value;
    MicrosoftError error;
};

MicrosoftError step_error(MicrosoftStep step, MicrosoftFailure failure, std::string message);
// The error for a reply that is not a success of the step: no answer, a stop, or a bad reply.
MicrosoftError reply_error(MicrosoftStep step, const ServiceReply& reply,
                           const auth::HTTP限制& limits);

struct MicrosoftTokens {
    std::string access_token;
    std::string refresh_token;
};

// The device code, then the polls until the player confirmed, declined, the code ran out or
// the stop came.
StepResult<MicrosoftTokens> device_code_tokens(const MicrosoftServices& services,
                                               MicrosoftLoginPort& port);
StepResult<MicrosoftTokens> refreshed_tokens(const MicrosoftServices& services,
                                             const std::string& refresh_token);

struct XboxTokens {
    std::string xsts_token;
    std::string uhs;
    std::string xuid;
};

// user.auth with the Microsoft token, then XSTS for the game services.
StepResult<XboxTokens> xbox_tokens(const MicrosoftServices& services,
                                   const std::string& microsoft_token);

// login_with_xbox, the licence check and the profile: the account without its refresh token.
StepResult<MicrosoftAccount> game_account(const MicrosoftServices& services,
                                          const XboxTokens& xbox);

}  // namespace orv::accounts
