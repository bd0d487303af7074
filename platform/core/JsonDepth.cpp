/*
 * Scans JSON text once, counting open brackets and remembering the highest count, so the check
 * itself uses no recursion. Within compares that count with a limit before the text goes to a
 * parser.
 */
#include "platform/core/JsonDepth.h"

#include <algorithm>

namespace platform {

namespace {

// The index just past the comment that starts at `at` ("//" or "/*"), or `at` when none starts there.
size_t SkipComment(std::string_view text, size_t at) {
    if (at + 1 >= text.size() || text[at] != '/') return at;
    if (text[at + 1] == '/') {
        // A line comment ends after its newline; one without a newline runs to the end of the
        // text.
        const size_t end = text.find('\n', at + 2);
        return end == std::string_view::npos ? text.size() : end + 1;
    }
    if (text[at + 1] == '*') {
        const size_t end = text.find("*/", at + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    return at;
}

}  // namespace

int JsonDepth::Measure(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (const size_t after = SkipComment(text, i); after != i) {
            // The loop's ++i then lands on the first character after the comment.
            i = after - 1;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // For {"a":[1]} the depth goes 1, 2, 1, 0 and the result is 2.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool JsonDepth::Within(std::string_view text, std::string& error, int limit) {
    // A depth equal to the limit passes, and `error` is then left untouched.
    if (Measure(text) <= limit) return true;
    error = "the JSON nests more than " + std::to_string(limit) + " levels deep";
    return false;
}

}  // namespace platform
