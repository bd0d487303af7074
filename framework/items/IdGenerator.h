#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Varnholt::Items {

// Random ids from one shared generator, seeded from the clock when first used.
class IdGenerator {
public:
    // Uniform in -9999999 (included) ... 9999999 (excluded).
    static int GenerateIntegerId();
    // Five characters: four random bytes in Base64 without the last three characters.
    static std::string GenerateStringId();
    static std::vector<uint8_t> GetRandom(int size);
    // A fixed sequence, for tests.
    static void Seed(uint32_t seed);
};

}  // namespace Varnholt::Items
