// The stable English keys of a catalogue row in `catalogue --json`: one set per catalogue kind,
// beside the display columns, with typed values (texts, booleans, null) for scripts.
#pragma once
#include <nlohmann/json.hpp>

#include "installer/catalogue.h"

namespace orv::cli {

// The row's fields under those keys. A field the entry lacks, and a member the service sent as
// null, are null; `stable` is a boolean, or null when the service does not say.
nlohmann::ordered_json 行键值(installer::目录种类 种类, const installer::版本条目& 条目);

}  // namespace orv::cli
