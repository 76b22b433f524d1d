// A diagnosis on the terminal: three lines for people, or one JSON object for scripts.
#pragma once
#include <string>

#include "diagnosis/diagnosis.h"

namespace orv::cli {

std::string 诊断文本(const diagnosis::诊断结果& r);
std::string 诊断_json(const diagnosis::诊断结果& r);

}  // namespace orv::cli
