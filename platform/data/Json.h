#pragma once
// The JSON value of authored data and console output: members keep their authored order and floats
// print in their shortest form (0.1, not 0.10000000149011612). Only the forward declaration here;
// include <nlohmann/json.hpp> where values are built or read.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;

}  // namespace platform
