#include <string_view>

#include "accounts/microsoft_steps.h"

namespace orv::accounts {
namespace {

std::string_view service_name(MicrosoftStep step) {
    switch (step) {
        case MicrosoftStep::configuration:
        case MicrosoftStep::device_code:
        case MicrosoftStep::token:
            return "微软登录服务";
        case MicrosoftStep::xbox_user:
        case MicrosoftStep::xsts:
            return "Xbox Live";
        case MicrosoftStep::game_login:
        case MicrosoftStep::entitlements:
        case MicrosoftStep::profile:
            break;
    }
    return "Minecraft 服务";
}

}  // namespace

MicrosoftError step_error(MicrosoftStep step, MicrosoftFailure failure, std::string message) {
    return {step, failure, std::move(message), 0};
}

MicrosoftError reply_error(MicrosoftStep step, const ServiceReply& reply,
                           const auth::HTTP限制& limits) {
    if (limits.停止.stop_requested()) {
        return step_error(step, MicrosoftFailure::stopped, "微软登录已取消");
    }
    const std::string service(service_name(step));
    if (reply.unreachable()) {
        return step_error(step, MicrosoftFailure::unreachable,
                          "无法连接" + service + "，请检查网络后重试");
    }
    std::string message = service + "的回复无法识别（状态 " + std::to_string(reply.status) + "）";
    return step_error(step, MicrosoftFailure::bad_reply, std::move(message));
}

}  // namespace orv::accounts
