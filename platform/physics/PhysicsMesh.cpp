/*
 * Turns Wavefront OBJ text into an indexed triangle list for physics. Loading an asset resolves
 * its path, reads the file and hands the text to the parser, which goes line by line, gathering
 * vertices and fanning faces into triangles. The first bad vertex or face ends the parse with null
 * and a message, so a half-filled mesh is not returned.
 */
#include "platform/physics/PhysicsMesh.h"

#include <sstream>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"

namespace platform {

namespace {

// "7", "7/2", "7//3", "-1" -> zero-based index, or -1 when malformed or out of range.
long ParseIndex(const std::string& token, size_t vertexCount) {
    const std::string number = token.substr(0, token.find('/'));
    try {
        size_t used = 0;
        const long value = std::stol(number, &used);
        if (used != number.size() || value == 0) return -1;
        // Negative numbers count back from the vertices read so far: with 8 of them, "3" gives 2
        // and "-1" gives 8 - 1 = 7.
        const long index = value > 0 ? value - 1 : static_cast<long>(vertexCount) + value;
        return index >= 0 && index < static_cast<long>(vertexCount) ? index : -1;
    } catch (...) {
        // stol throws on text without digits and on numbers too large for a long.
        return -1;
    }
}

}  // namespace

std::shared_ptr<PhysicsMesh> PhysicsMesh::ParseObj(const std::string& text, std::string& error) {
    auto mesh = std::make_shared<PhysicsMesh>();
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "v") {
            Vector3 p;
            if (!(words >> p.x >> p.y >> p.z)) {
                error = "line " + std::to_string(lineNumber) + ": a vertex needs three numbers";
                return nullptr;
            }
            mesh->vertices.push_back(p);
        } else if (kind == "f") {
            std::vector<uint32_t> polygon;
            std::string token;
            while (words >> token) {
                // The count so far is the limit, so a face can only name vertices defined above
                // it.
                const long index = ParseIndex(token, mesh->vertices.size());
                if (index < 0) {
                    error = "line " + std::to_string(lineNumber) + ": bad vertex index '" + token + "'";
                    return nullptr;
                }
                polygon.push_back(static_cast<uint32_t>(index));
            }
            if (polygon.size() < 3) {
                error = "line " + std::to_string(lineNumber) + ": a face needs three vertices";
                return nullptr;
            }
            // The fan shares the first corner: a quad 0 1 2 3 becomes 0 1 2 and 0 2 3.
            for (size_t i = 1; i + 1 < polygon.size(); ++i)
                mesh->indices.insert(mesh->indices.end(), {polygon[0], polygon[i], polygon[i + 1]});
        }
    }
    if (mesh->indices.empty()) {
        error = "no faces";
        return nullptr;
    }
    return mesh;
}

std::shared_ptr<PhysicsMesh> PhysicsMesh::LoadAsset(const std::string& path, std::string& error) {
    const std::optional<std::filesystem::path> file = Paths::AssetFile(path, &error);
    if (!file) return nullptr;
    const auto text = Files::ReadAllText(*file);
    if (!text) {
        error = "file not found";
        return nullptr;
    }
    return ParseObj(*text, error);
}

}  // namespace platform
