#pragma once
// Reads scene files (assets/scenes/NAME.json) and prefabs into object trees. A file is read whole
// before any field is set, so references may point forwards; the trees stay held (no Awake) until
// every field is set and every reference wired. Any problem stops the read, removes what was
// built, and is reported as one message naming the file, the JSON location, the object and the
// field. The format is described in assets/README.md.
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace platform {

class GameObject;
class Prefab;
class Scene;

class SceneReader {
public:
    // Builds the objects of a scene document into `scene`. The roots come back held: the caller
    // releases them (Engine::Release) when it wants them to wake.
    static bool Read(const Json& document, const std::string& file, Scene& scene,
                     std::vector<GameObject*>& roots, std::string& error);
    // Parses assets/scenes/`name`.json; `file` names it for messages.
    static bool ReadDocument(const std::string& name, Json& document, std::string& file, std::string& error);
    // Reads assets/scenes/`name`.json the same way.
    static bool ReadFile(const std::string& name, Scene& scene, std::vector<GameObject*>& roots,
                         std::string& error);
    // A new instance of the prefab under `parent` (a root of the active scene for nullptr), released.
    static GameObject* Instantiate(const Prefab& prefab, GameObject* parent, std::string& error);

    // The same read one root object at a time, so that a load can be spread over frames. Until
    // Finish succeeds (and the roots are taken) the built objects are removed with the builder.
    class Builder {
    public:
        Builder(Json document, std::string file, Scene& scene);
        ~Builder();
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;

        // Checks the document's shape; false with the reason in `error`.
        bool Begin(std::string& error);
        // Builds the next root record (held); false with the reason on a problem.
        bool BuildNext(std::string& error);
        size_t built() const;
        size_t total() const;
        bool allBuilt() const { return built() >= total(); }
        // Sets every field and wires every reference; false with the reason on a problem.
        bool Finish(std::string& error);
        // The held roots, once finished; the caller then owns their release.
        std::vector<GameObject*> TakeRoots();

    private:
        struct State;
        std::unique_ptr<State> state_;
    };
};

}  // namespace platform
