/*
 * Refills the tokens from the time passed since the last call, so it needs no timer.
 */
#include "download/rate_limiter.h"

#include <algorithm>

namespace orv::download {

请求限速::请求限速(int 每秒) : 每秒_(每秒), 令牌_(每秒), 上次_(时钟::now()) {}

bool 请求限速::取令牌(时钟::time_point 现在, 时钟::time_point& 下次) {
    if (每秒_ <= 0) return true;
    std::chrono::duration<double> elapsed = 现在 - 上次_;
    令牌_ = std::min(每秒_, 令牌_ + elapsed.count() * 每秒_);
    上次_ = 现在;
    if (令牌_ >= 1.0) {
        令牌_ -= 1.0;
        return true;
    }
    // With 0.5 tokens left at 5 per second, the missing half is due in 0.1 s.
    auto wait = std::chrono::duration<double>((1.0 - 令牌_) / 每秒_);
    下次 = 现在 + std::chrono::duration_cast<时钟::duration>(wait);
    return false;
}

}  // namespace orv::download
