#pragma once
// Reads scene files (assets/scenes/NAME.json) and prefabs into object trees. A file is read whole
// before any field is set, so references may point forwards; the trees stay held (no Awake) until
// every field is set and every reference wired. Any problem stops the read, removes what was
// built, and is reported as one message naming the file, the JSON location, the object and the
// field. The format is described in assets/README.md.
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
    // Reads assets/scenes/`name`.json the same way.
    static bool ReadFile(const std::string& name, Scene& scene, std::vector<GameObject*>& roots,
                         std::string& error);
    // A new instance of the prefab under `parent` (a root of the active scene for nullptr), released.
    static GameObject* Instantiate(const Prefab& prefab, GameObject* parent, std::string& error);
};

}  // namespace platform
