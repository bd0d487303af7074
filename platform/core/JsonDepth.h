#pragma once
#include <string>
#include <string_view>

namespace platform {

// How deeply a JSON text nests its lists and objects, measured on the text before any parser
// builds a tree for it: readers that walk a document recursively (scenes, prefabs, glTF extras)
// would otherwise run out of stack on a hostile file. Brackets inside strings and inside // and
// /* */ comments do not count.
class JsonDepth {
public:
    // Far above any authored file (the deepest prefab nests about 20 levels).
    static constexpr int kMax = 128;

    static int Measure(std::string_view text);
    // False, with `error` saying so, when `text` nests deeper than `limit`.
    static bool Within(std::string_view text, std::string& error, int limit = kMax);
};

}  // namespace platform
