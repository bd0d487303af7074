/*
 * Walks two JSON values together, comparing numbers by tolerance and the rest by type, size and
 * content.
 */
#include "platform/data/JsonCompare.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace platform {

bool JsonCompare::Close(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        const double x = a.get<double>(), y = b.get<double>();
        // The floor of 1 makes the tolerance absolute near zero: 0 and 0.00005 match, while 1000
        // and 1000.2 exceed the 0.1 allowed.
        return std::fabs(x - y) <= 1e-4 * std::fmax(1.0, std::fmax(std::fabs(x), std::fabs(y)));
    }
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!Close(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            const auto other = b.find(it.key());
            if (other == b.end() || !Close(*it, *other)) return false;
        }
        return true;
    }
    return a == b;
}

}  // namespace platform
