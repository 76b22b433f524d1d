#include "launch/json_text.h"

namespace orv::launch {

std::string 成员文本(const json* v) {
    if (v == nullptr || v->is_null()) return {};
    if (v->is_string()) return v->get<std::string>();
    if (v->is_object()) return "[object Object]";
    if (v->is_array()) {
        std::string out;
        for (size_t i = 0; i < v->size(); ++i) {
            if (i > 0) out += ',';
            out += 成员文本(&(*v)[i]);
        }
        return out;
    }
    return v->dump();
}

const json* 成员(const json& root, std::string_view dotted) {
    const json* cur = &root;
    size_t start = 0;
    while (start <= dotted.size()) {
        size_t end = dotted.find('.', start);
        if (end == std::string_view::npos) end = dotted.size();
        if (!cur->is_object()) return nullptr;
        auto it = cur->find(std::string(dotted.substr(start, end - start)));
        if (it == cur->end()) return nullptr;
        cur = &*it;
        start = end + 1;
    }
    return cur;
}

}  // namespace orv::launch
