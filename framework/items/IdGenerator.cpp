/*
 * Draws integers, bytes and short text ids from one generator held in a function-local static, so
 * a single Seed call fixes the sequence for all of them.
 */
#include "framework/items/IdGenerator.h"

#include <chrono>
#include <random>

namespace Varnholt::Items {

namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

// Packs up to three bytes into 24 bits and cuts those into 6-bit digits. Missing bytes count as
// zero, and '=' fills their places: one leftover byte gives two digits and "==".
std::string Base64(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        const uint32_t chunk = (uint32_t{bytes[i]} << 16) | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                               (left > 2 ? uint32_t{bytes[i + 2]} : 0);
        text += kDigits[(chunk >> 18) & 63];
        text += kDigits[(chunk >> 12) & 63];
        text += left > 1 ? kDigits[(chunk >> 6) & 63] : '=';
        text += left > 2 ? kDigits[chunk & 63] : '=';
    }
    return text;
}

}  // namespace

int IdGenerator::GenerateIntegerId() {
    return std::uniform_int_distribution<int>(-9999999, 9999998)(Generator());
}

std::vector<uint8_t> IdGenerator::GetRandom(int size) {
    // A negative size must be caught before the cast, which would turn it into a huge count.
    std::vector<uint8_t> bytes(static_cast<size_t>(size > 0 ? size : 0));
    std::uniform_int_distribution<int> byte(0, 255);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(Generator()));
    return bytes;
}

std::string IdGenerator::GenerateStringId() {
    std::string text = Base64(GetRandom(4));
    // Four bytes encode to eight characters ending in "==". Cutting three also drops the sixth
    // digit, which holds the fourth byte's low two bits, so 30 random bits remain.
    text.resize(text.size() - 3);
    return text;
}

void IdGenerator::Seed(uint32_t seed) {
    Generator().seed(seed);
}

}  // namespace Varnholt::Items
