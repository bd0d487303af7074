// Console commands of the agents and their navigation mesh:
//   noise PATH RADIUS [KIND]   a noise at the object (Footstep, Landing, Shot, Glass, Other)
//   navmesh info               polygons and tiles of the active mesh, as JSON
//   navmesh show|hide          the mesh drawn over the picture (needs a window)
#include <charconv>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/data/ObjectQuery.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/npc/NavMeshOverlay.h"
#include "platform/npc/NpcNoise.h"
#include "platform/render/RenderSystem.h"

namespace platform {

namespace {

using Args = std::vector<std::string>;
using Out = std::vector<std::string>;

ConsoleResult Error(std::string message) {
    return ConsoleResult{false, std::move(message), -1};
}

// Matches the whole name, case included, and uses its index as the enum value, so the name list
// must keep the enumerators' order: "Glass" is at index 3 and gives NoiseKind::Glass. On no match
// `kind` is left as it was.
bool ParseKind(const std::string& name, NoiseKind& kind) {
    const auto& names = EnumTraits<NoiseKind>::names;
    for (size_t i = 0; i < std::size(names); ++i) {
        if (name == names[i]) {
            kind = static_cast<NoiseKind>(i);
            return true;
        }
    }
    return false;
}

ConsoleResult Noise(const Args& args, Out&) {
    if (args.size() < 2 || args.size() > 3) return Error("usage: noise PATH RADIUS [KIND]");
    std::string error;
    GameObject* object = ObjectQuery::Resolve(args[0], error);
    if (!object) return Error(error);
    float radius = 0;
    const auto [end, failed] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), radius);
    // from_chars stops at the first character it can't use without failing, so the end is checked
    // too: "5m" reads as 5 but ends at the "m" and is refused.
    if (failed != std::errc() || end != args[1].data() + args[1].size() || radius <= 0)
        return Error("the radius must be a number of metres above 0, not '" + args[1] + "'");
    NoiseKind kind = NoiseKind::Other;
    if (args.size() == 3 && !ParseKind(args[2], kind)) return Error("no noise kind '" + args[2] + "'");
    NpcNoise::Emit(object->transform().position(), radius, kind);
    return {};
}

// Holds the overlay between commands; an empty pointer means the mesh is not shown.
std::unique_ptr<NavMeshOverlay>& Overlay() {
    static std::unique_ptr<NavMeshOverlay> overlay;
    return overlay;
}

ConsoleResult NavMeshCommand(const Args& args, Out& out) {
    if (args.size() != 1) return Error("usage: navmesh info|show|hide");
    if (args[0] == "info") {
        NavMeshSurface* surface = NavMeshSurface::Active();
        if (!surface) return Error("the scene has no NavMeshSurface");
        // Must come before the counts are read, so that they describe a built mesh.
        surface->EnsureBuilt();
        out.push_back(nlohmann::json{{"polygons", surface->mesh().polygonCount()}, {"tiles", surface->mesh().tileCount()}}
                          .dump());
        return {};
    }
    if (args[0] == "hide") {
        // Destroys the overlay; hiding twice does nothing more.
        Overlay().reset();
        return {};
    }
    if (args[0] != "show") return Error("usage: navmesh info|show|hide");
    // The engine is asked for only once it exists; no engine and no renderer both end in the error
    // below.
    RenderSystem* renderer = Engine::exists() ? Engine::current().GetSystem<RenderSystem>() : nullptr;
    if (!renderer) return Error("nothing is drawn in this run: no renderer");
    // A repeated "show" keeps the overlay already there.
    if (!Overlay()) Overlay() = std::make_unique<NavMeshOverlay>(*renderer);
    return {};
}

// Registers both commands during static initialisation, before anything calls into this code.
// Because of the &&, "navmesh" is added only if adding "noise" returned true.
const bool registered = ConsoleCommands::Add("noise", "noise PATH RADIUS [KIND]", Noise) &&
                        ConsoleCommands::Add("navmesh", "navmesh info|show|hide", NavMeshCommand);

}  // namespace

}  // namespace platform
