// Merging the cookies a reply set into the caller's cookie list.
#pragma once
#include <string>

namespace orv::auth {

// Both texts lose every space. The result holds the new pairs in their order, then each old
// pair whose name the new list does not carry; pairs set to "deleted" are dropped and repeated
// pairs kept once. Pairs are joined by "; ".
std::string Cookies_合并(std::string& 旧Cookies, std::string& 新Cookies);

}  // namespace orv::auth
