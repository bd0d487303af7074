// Broken and hostile glTF files, made by a small generator: each is refused with a message naming
// the file and the part that is wrong, quickly, without reading outside any buffer or folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;
using nlohmann::json;

// Builds a valid one-triangle glTF model in memory, damages one part of it per case and checks the
// text of the error that loading returns. Triangle() gives the good JSON, a Case edits a fresh
// copy, and ExpectRefused() passes that to the fixture's Load(), which writes it to a temporary
// assets folder and calls Model::LoadAsset. The first test proves that the undamaged model loads,
// so that a refusal in the later tests can be put down to the edit. Paths and AssetDatabase hold
// state shared by the whole process, which the fixture sets before each test and resets after it.
std::string Base64(const std::string& bytes) {
    static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t word = 0;
        // The cast to uint8_t keeps bytes of 0x80 and above, such as the first one of a PNG, from
        // being sign-extended over the bits already in the word. Bytes past the end count as zero.
        for (size_t k = 0; k < 3; ++k) word = word << 8 | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0);
        // A group of n bytes gives n + 1 digits, then '=' up to four characters. The 44-byte
        // triangle buffer ends in a group of two, so its text ends in three digits and one '='.
        for (size_t k = 0; k < 4; ++k) text += k <= n ? kDigits[(word >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

template <class T>
std::string Bytes(std::initializer_list<T> values) {
    std::string out;
    // Copies each value in the host's own byte order. glTF buffers are little-endian, so the
    // result is right on a little-endian host.
    for (T v : values) out.append(reinterpret_cast<const char*>(&v), sizeof v);
    return out;
}

// The bytes of one triangle: three float positions (36 bytes), three u16 indices and padding (8).
std::string TriangleBuffer() {
    // The fourth index is the padding: it brings the total to 44 bytes, a multiple of four as a
    // .glb chunk needs. The index view covers 6 bytes and leaves it out.
    return Bytes<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}) + Bytes<uint16_t>({0, 1, 2, 0});
}

// A good one-triangle model; cases break one part of it.
json Triangle() {
    const std::string buffer = TriangleBuffer();
    return {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", "Tri"}, {"mesh", 0}}}},
        {"meshes",
         {{{"name", "Tri"}, {"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}}}}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 6}}}},
        {"buffers",
         {{{"byteLength", buffer.size()},
           {"uri", "data:application/octet-stream;base64," + Base64(buffer)}}}},
    };
}

// The start of a PNG that claims `side` x `side` pixels: enough for its size to be read.
std::string PngHeader(uint32_t side) {
    // PNG stores its integers with the most significant byte first: 10000 becomes 00 00 27 10.
    const auto big = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // The lengths given to std::string matter where the literal holds zero bytes, which would
    // otherwise end it early. The 13 is the size of the IHDR data: two 4-byte sides and 5 more
    // bytes. The checksum is written as zero and no pixel data follows.
    return std::string("\x89PNG\r\n\x1a\n", 8) + big(13) + "IHDR" + big(side) + big(side) +
           std::string("\x08\x06\x00\x00\x00", 5) + big(0);
}

// A chain of `count` nodes, each the only child of the one before.
void Chain(json& model, int count) {
    model["nodes"] = json::array();
    for (int i = 0; i < count; ++i) {
        json node = {{"name", "n" + std::to_string(i)}};
        // The last node gets no children, so the chain ends there; a case can add some to close a
        // loop.
        if (i + 1 < count) node["children"] = {i + 1};
        model["nodes"].push_back(node);
    }
}

class HostileModel : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("hm_hostile_models_" + std::to_string(::getpid()));
        fs::create_directories(root / "assets" / "models");
        // Both files outside the models folder hold a valid triangle buffer. If a climbing URI
        // were followed, the model would load and the test would fail, so a refusal can't come
        // from bad contents.
        std::ofstream(root / "outside.bin") << TriangleBuffer();
        std::ofstream(root / "assets" / "secret.bin") << TriangleBuffer();
        Paths::SetStreamingAssetsPath(root / "assets");
        AssetDatabase::Clear();
    }
    void TearDown() override {
        AssetDatabase::Clear();
        Paths::SetStreamingAssetsPath({});
        fs::remove_all(root);
    }
    // Loads `model` written as models/<name>.gltf; the error, or empty when it loaded.
    std::string Load(const json& model, const std::string& name = "case") {
        const std::string path = "models/" + name + ".gltf";
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before LoadAsset reads it. Cases share one name, and each overwrites the file of
        // the one before.
        std::ofstream(root / "assets" / path) << model.dump();
        std::string error;
        loaded = Model::LoadAsset(path, error);
        // Holds the loader to its contract on every call: a null model comes with a message, and a
        // loaded one leaves the message empty.
        EXPECT_EQ(loaded == nullptr, !error.empty()) << error;
        return error;
    }

    fs::path root;
    std::shared_ptr<Model> loaded;
};

TEST_F(HostileModel, TheGeneratedTriangleLoads) {
    EXPECT_EQ(Load(Triangle()), "");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->meshes.at(0)->indices.size(), 3u);

    // The same as a .glb: the JSON chunk, then the buffer as the binary chunk.
    json chunked = Triangle();
    // In a .glb, a first buffer without a URI means the binary chunk.
    chunked["buffers"][0].erase("uri");
    std::string text = chunked.dump();
    // Chunks must be a multiple of four bytes long, and JSON is padded with spaces: 401 characters
    // would grow to 404.
    text.resize((text.size() + 3) / 4 * 4, ' ');
    const std::string binary = TriangleBuffer();
    const auto u32 = [](size_t v) { return Bytes<uint32_t>({static_cast<uint32_t>(v)}); };
    // The total length counts the 12-byte header and an 8-byte head for each of the two chunks.
    // Binary mode keeps the bytes unchanged, and the explicit length of 4 keeps the zero byte
    // after BIN.
    std::ofstream(root / "assets" / "models" / "tri.glb", std::ios::binary)
        << "glTF" << u32(2) << u32(12 + 8 + text.size() + 8 + binary.size()) << u32(text.size()) << "JSON"
        << text << u32(binary.size()) << std::string("BIN\0", 4) << binary;
    std::string error;
    EXPECT_TRUE(Model::LoadAsset("models/tri.glb", error)) << error;

    json external = Triangle();
    std::ofstream(root / "assets" / "models" / "tri.bin") << TriangleBuffer();
    external["buffers"][0]["uri"] = "tri.bin";
    EXPECT_EQ(Load(external), "") << "a buffer beside the model is read";
}

struct Case {
    const char* name;
    std::function<void(json&)> breakIt;
    // Each of these pieces of text must appear somewhere in the error, in no set order.
    std::vector<const char*> mentions;
};

void ExpectRefused(const std::vector<Case>& cases, const std::function<std::string(const json&)>& load) {
    for (const Case& c : cases) {
        // A fresh triangle for each case, so that damage never adds up.
        json model = Triangle();
        c.breakIt(model);
        const std::string error = load(model);
        // This also catches a model that loads after all, since its empty error can't contain the
        // path. The path matches the default name in Load().
        EXPECT_NE(error.find("models/case.gltf"), std::string::npos) << c.name << ": " << error;
        for (const char* word : c.mentions)
            EXPECT_NE(error.find(word), std::string::npos)
                << c.name << ": '" << error << "' lacks '" << word << "'";
    }
}

TEST_F(HostileModel, RangesOutsideTheBuffersAreRefusedNamingTheAccessor) {
    // The numbers just miss what the triangle allows: four positions need 48 bytes of a 36-byte
    // view, and a stride of 4 is less than the 12 bytes of a position. The huge accessor offset is
    // 2^64 - 16; adding 36 bytes to it in 64 bits wraps to 20, which would look as if it were
    // inside the view.
    const std::vector<Case> cases = {
        {"view past its buffer",
         [](json& m) { m["bufferViews"][0]["byteLength"] = 4000; },
         {"buffer view 0", "outside buffer 0"}},
        {"view offset past its buffer",
         [](json& m) { m["bufferViews"][1]["byteOffset"] = 1u << 30; },
         {"buffer view 1", "outside buffer 0"}},
        {"accessor past its view",
         [](json& m) { m["accessors"][0]["count"] = 4; },
         {"accessor 0", "buffer view 0"}},
        {"accessor offset wraps around",
         [](json& m) { m["accessors"][0]["byteOffset"] = 18446744073709551600ull; },
         {"accessor 0"}},
        {"accessor with no such view",
         [](json& m) { m["accessors"][1]["bufferView"] = 9; },
         {"accessor", "1"}},
        {"view of no such buffer",
         [](json& m) { m["bufferViews"][0]["buffer"] = 3; },
         {"buffer view 0", "buffer 3 does not exist"}},
        {"stride shorter than an element",
         [](json& m) { m["bufferViews"][0]["byteStride"] = 4; },
         {"accessor 0", "overlap"}},
        {"float indices",
         [](json& m) {
             m["accessors"][1]["componentType"] = 5126;
             // One float takes 4 bytes and fits the 6-byte index view, so the component type is
             // the only thing left to refuse.
             m["accessors"][1]["count"] = 1;
         },
         {"index accessor 1"}},
        {"attribute of no such accessor",
         [](json& m) { m["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 12; },
         {"mesh 0", "accessor 12"}},
        {"image view past its buffer",
         [](json& m) {
             m["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 40}, {"byteLength", 5000}});
             // View 2 is the one just added after views 0 and 1. It runs from byte 40 to 5040 of a
             // 44-byte buffer.
             m["images"] = {{{"bufferView", 2}, {"mimeType", "image/png"}}};
         },
         {"image 0", "outside its buffer"}},
        {"texture larger than any screen",
         [](json& m) {
             // The data stops after the header, so the size in the message can only come from
             // there and not from decoded pixels.
             m["images"] = {{{"uri", "data:image/png;base64," + Base64(PngHeader(10000))}}};
         },
         {"image 0", "10000x10000"}},
    };
    ExpectRefused(cases, [this](const json& m) { return Load(m); });
}

TEST_F(HostileModel, NodeBombsAreRefusedQuickly) {
    const std::vector<Case> cases = {
        {"a node with two parents",
         [](json& m) {
             m["nodes"] = {{{"children", {2}}}, {{"children", {2}}}, {{"mesh", 0}}};
             // Both parents are roots, so node 2 is reached twice from the scene.
             m["scenes"][0]["nodes"] = {0, 1};
         },
         {"node 2", "more than one parent"}},
        // 40 levels, each node listing the next one twice: 2^40 paths to the last.
        {"shared children, doubling per level",
         [](json& m) {
             m["nodes"] = json::array();
             for (int i = 0; i < 40; ++i)
                 m["nodes"].push_back({{"children", i + 1 < 40 ? json{i + 1, i + 1} : json::array()}});
         },
         {"node 1", "more than one parent"}},
        {"a chain deeper than any rig", [](json& m) { Chain(m, 200); }, {"levels deep"}},
        {"a cycle under the root",
         [](json& m) {
             Chain(m, 3);
             // Closes the loop 0, 1, 2, 0. Every node then has exactly one parent, so counting
             // parents finds nothing; what gives it away is that the scene's root is itself a
             // child.
             m["nodes"][2]["children"] = {0};
         },
         {"scene 0", "root node 0"}},
        {"more nodes than any model",
         [](json& m) { m["nodes"] = json(json::array_t(70000, json::object())); },
         {"more than 65536 nodes"}},
        {"a root listed twice",
         [](json& m) {
             m["scenes"][0]["nodes"] = {0, 0};
         },
         {"listed twice"}},
        {"JSON nested deeper than any model",
         [](json& m) {
             json deep = json::array();
             json* inner = &deep;
             // Each step adds an array inside the last one and moves the pointer into it. The
             // pointer stays good because no array gets a second element.
             for (int i = 0; i < 5000; ++i) inner = &inner->emplace_back(json::array());
             m["nodes"][0]["extras"] = std::move(deep);
         },
         {"nests more than"}},
    };
    ExpectRefused(cases, [this](const json& m) { return Load(m); });
}

TEST_F(HostileModel, BufferAndImageUrisStayInsideTheModelsFolder) {
    // Makes an edit that swaps the embedded data for the given URI. It captures only the pointer,
    // which is enough for string literals.
    const auto buffer = [](const char* uri) { return [uri](json& m) { m["buffers"][0]["uri"] = uri; }; };
    const std::vector<Case> cases = {
        {"parent folder", buffer("../secret.bin"), {"buffer 0", "climbs out"}},
        {"outside the assets", buffer("../../outside.bin"), {"buffer 0", "climbs out"}},
        {"percent-encoded dots", buffer("%2e%2e/secret.bin"), {"buffer 0", "climbs out"}},
        {"absolute path", buffer("/etc/passwd"), {"buffer 0", "absolute"}},
        {"file URI", buffer("file:///etc/passwd"), {"buffer 0", "URI"}},
        {"web URI", buffer("http://127.0.0.1/tri.bin"), {"buffer 0", "URI"}},
        {"image outside",
         [](json& m) {
             // SetUp() writes no such image, so the message must come from checking the path and
             // not from failing to open it.
             m["images"] = {{{"uri", "../../outside.png"}}};
         },
         {"image 0", "climbs out"}},
    };
    ExpectRefused(cases, [this](const json& m) { return Load(m); });
}

}  // namespace
