// A token bucket: at most N request starts per second on average, with bursts up to N.
#pragma once
#include <chrono>

namespace orv::download {

class 请求限速 {
  public:
    using 时钟 = std::chrono::steady_clock;
    explicit 请求限速(int 每秒);  // 0 or less: no cap

    // True (and a token taken) when a request may start now; otherwise `下次` is set to when
    // the next token is due.
    bool 取令牌(时钟::time_point 现在, 时钟::time_point& 下次);

  private:
    double 每秒_;
    double 令牌_;
    时钟::time_point 上次_;
};

}  // namespace orv::download
