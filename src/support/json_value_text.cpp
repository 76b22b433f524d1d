// The text form of a JSON value as a script reads it: numbers like a script engine prints them,
// objects as "[object Object]", arrays as their elements joined by ",".
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/json_document.h"

namespace orv {

namespace {

// A number that is not whole, with at most 15 significant digits and the script rule for
// when to switch to exponent notation (below 1e-6 and from 1e21 on).
std::string fraction_text(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    digits.erase(digits.find_last_not_of('0') + 1);

    const int point = exponent + 1;  // digits before the decimal point
    const int count = static_cast<int>(digits.size());
    std::string out = x < 0 ? "-" : "";
    if (point >= count && point <= 21) {
        out += digits + std::string(point - count, '0');
    } else if (point > 0 && point <= 21) {
        out += digits.substr(0, point) + "." + digits.substr(point);
    } else if (point > -6 && point <= 0) {
        out += "0." + std::string(-point, '0') + digits;
    } else {
        out += digits.substr(0, 1);
        if (count > 1) out += "." + digits.substr(1);
        out += (exponent < 0 ? "e-" : "e+") + std::to_string(std::abs(exponent));
    }
    return out;
}

std::string number_text(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
    if (x == 0) return "0";  // also -0
    if (std::trunc(x) == x && std::fabs(x) < 1e21) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.0f", x);
        return buf;
    }
    return fraction_text(x);
}

}  // namespace

std::string JSON文档类::转文本(const 值& v) {
    switch (v.type()) {
        case 值::value_t::string:
            return v.get_ref<const std::string&>();
        case 值::value_t::number_integer:
            return std::to_string(v.get<std::int64_t>());
        case 值::value_t::number_unsigned:
            return std::to_string(v.get<std::uint64_t>());
        case 值::value_t::number_float:
            return number_text(v.get<double>());
        case 值::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        case 值::value_t::object:
            return "[object Object]";
        case 值::value_t::array: {
            std::string out;
            for (size_t i = 0; i < v.size(); ++i) {
                if (i > 0) out += ',';
                out += 转文本(v[i]);
            }
            return out;
        }
        default:
            return "";
    }
}

}  // namespace orv
