#pragma once
#include <string>
#include <vector>

#include "framework/actor/InterfaceManager.h"
#include "framework/actor/Player.h"
#include "framework/actor/Singleton.h"
#include "platform/core/Math.h"
#include "platform/data/AssetRef.h"
#include "platform/render/Texture.h"

namespace Varnholt {

// The framework's one persistent manager: survives scene loads, knows the current player and
// interface (re-bound each time the gameplay scene loads), places the player at spawn points and
// loads scenes for the pause menu.
class GameManager : public Singleton<GameManager> {
    HM_COMPONENT(GameManager)

public:
    // A scene named for the scene buttons.
    struct SceneReference {
        std::string m_SceneName;
        void Reflect(platform::FieldVisitor& v);
    };

    // The scene whose load binds the player and the interface.
    static constexpr const char* kGameplayScene = "Hollowmere";

    platform::Ref<Player> CurrentPlayer;
    platform::Ref<InterfaceManager> CurrentInterface;

    void Reflect(platform::FieldVisitor& v) override;

    // A second manager (one already lives) removes itself; the first one survives scene loads.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The scene manager's scene-loaded notification: binds the first player and interface of the
    // loaded scenes when `sceneName` is the gameplay scene; any other scene changes nothing.
    void OnSceneLoaded(const std::string& sceneName);

    // Moves the current player to a spawn point and turns it to a spawn rotation (on respawn).
    void SetPlayerPosition();
    // A random spawn point of the scene, or the player's own position when the scene has none.
    platform::Vector3 GetSpawnPoint() const;
    platform::Quaternion GetSpawnRotation() const;

    // Hides and locks the cursor, then loads at the end of the frame: the active scene again for -1,
    // else m_GameScenes[index].
    void StartGame(int index);
    void Quit();

private:
    std::vector<SceneReference> m_GameScenes;
    // Optional cursor image, set at creation; its top left corner is the hot spot.
    platform::Asset<platform::Texture> m_CustomCursorTex;
    // The scene manager's id of our scene-loaded listener; 0 while not listening.
    size_t m_SceneLoadedListener = 0;
};

}  // namespace Varnholt
