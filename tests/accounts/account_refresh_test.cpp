// The list's refresher on a stored Microsoft account whose game token ran out, read and written
// back under the list's lock: what the list holds afterwards is what the next launch plays with.
#include <functional>

#include "accounts/account_kinds.h"
#include "accounts/account_list.h"
#include "accounts/account_refresh.h"
#include "microsoft_fixture.h"

namespace orv::test {
namespace {

class StoredMicrosoftRefresh : public MicrosoftFixture {
  protected:
    // A fresh log-in whose game token is announced as already over, stored in the list.
    accounts::账户 stored_expired() {
        demo::MicrosoftSwitches s;
        s.game_token_seconds = 0;
        s.pending_polls = 0;
        start(s);
        auto added =
            accounts::添加账户(list(), accounts::账户_取自微软(logged_in(), services_.client_id));
        EXPECT_EQ(added.错误, "");
        return stored(added.标识);
    }
    std::string list() const { return accounts::账户列表路径(run_folder_.path()); }
    accounts::账户 stored(const std::string& id) const {
        for (const auto& a : accounts::账户列表_读取(list()).文件.账户表)
            if (a.标识 == id) return a;
        ADD_FAILURE() << "not stored: " << id;
        return {};
    }
    accounts::刷新结果 refresh(const std::string& id) const {
        return accounts::刷新已存账户(list(), id,
                                      {support::load_endpoints(run_folder_.path()), {}});
    }
};

TEST_F(StoredMicrosoftRefresh, EachOutcomeLeavesTheListAsTheNextLaunchNeedsIt) {
    const struct {
        const char* what;
        std::function<void(demo::DemoMirror&)> service;
        bool renewed, log_in_again;
        const char* says;
        bool new_refresh_token;  // stored, though the game token could not be renewed
    } cases[] = {
        {"renewed", [](demo::DemoMirror&) {}, true, false, "", true},
        {"unreachable", [](demo::DemoMirror& m) { m.stop(); }, false, false, "沿用保存的令牌",
         false},
        {"refused",
         [](demo::DemoMirror& m) {
             demo::MicrosoftSwitches s;
             s.refuse_refresh = true;
             m.microsoft().set_switches(s);
         },
         false, true, "请重新登录", false},
        {"an Xbox refusal after the Microsoft step",
         [](demo::DemoMirror& m) {
             demo::MicrosoftSwitches s;
             s.xsts_error = 2148916233;
             m.microsoft().set_switches(s);
         },
         false, true, "Xbox", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const accounts::账户 before = stored_expired();
        c.service(*mirror_);
        auto r = refresh(before.标识);
        const accounts::账户 after = stored(before.标识);
        EXPECT_EQ(r.需重新登录, c.log_in_again);
        EXPECT_NE(r.错误.find(c.says), std::string::npos) << r.错误;
        EXPECT_EQ(r.错误.empty(), c.renewed) << r.错误;
        EXPECT_EQ(after.访问令牌 != before.访问令牌, c.renewed);
        EXPECT_EQ(after.刷新令牌 != before.刷新令牌, c.new_refresh_token);
        EXPECT_EQ(after.UUID, before.UUID);
        EXPECT_EQ(after.客户端ID, before.客户端ID);
        EXPECT_TRUE(before.皮肤地址.ends_with("/textures/demo-skin.png")) << before.皮肤地址;
        EXPECT_EQ(after.皮肤地址, before.皮肤地址);
    }
}

}  // namespace
}  // namespace orv::test
