/*
 * Keeps one manager alive across scene loads and rebinds it to what each gameplay scene contains.
 * Waking claims the singleton, and enabling subscribes to the scene manager, whose notification
 * leads to the search for the player and the interface and joins the two. Placing the player asks
 * the scene's spawn points and falls back to the player's own position and rotation. StartGame
 * only requests loads; the binding follows later through the notification.
 */
#include "framework/actor/GameManager.h"

#include "framework/actor/PlayerSpawnPoints.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/SceneManager.h"
#include "platform/data/TypeRegistry.h"
#include "platform/input/Cursor.h"

namespace Varnholt {

namespace {
// The strings are the names under which the methods can be looked up, so they must stay in step
// with whatever refers to them.
const bool registered = platform::TypeRegistry::Add<GameManager>()
                            .Method("StartGame", &GameManager::StartGame)
                            .Method("Quit", &GameManager::Quit)
                            .Method("SetPlayerPosition", &GameManager::SetPlayerPosition)
                            .done();

// Below this squared length a spawn point counts as "no spawn point".
constexpr float kNoSpawnPoint = 1e-10f;

PlayerSpawnPoints* SceneSpawnPoints() {
    return platform::Engine::current().FindObjectOfType<PlayerSpawnPoints>();
}
}  // namespace

void GameManager::SceneReference::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_SceneName", m_SceneName);
}

void GameManager::Reflect(platform::FieldVisitor& v) {
    Field(v, "m_GameScenes", m_GameScenes);
    Field(v, "m_CustomCursorTex", m_CustomCursorTex);
}

void GameManager::Awake() {
    platform::Engine& engine = platform::Engine::current();
    // The whole game object goes, with any other components on it, and the return leaves the first
    // manager's singleton entry and cursor untouched.
    if (GameManager* existing = Instance(); existing && existing != this) {
        engine.Destroy(&gameObject());
        return;
    }
    SetInstance(this);
    if (m_CustomCursorTex) platform::Cursor::SetCursor(m_CustomCursorTex.shared(), platform::Vector2(0));
    engine.DontDestroyOnLoad(gameObject());
}

void GameManager::OnEnable() {
    platform::SceneManager* scenes = platform::SceneManager::current();
    // A non-zero id means the listener is already in place, so enabling the component again does
    // not subscribe twice.
    if (!scenes || m_SceneLoadedListener != 0) return;
    m_SceneLoadedListener =
        scenes->AddSceneLoadedListener([this](platform::Scene& scene) { OnSceneLoaded(scene.name()); });
}

void GameManager::OnDestroy() {
    // The listener captures `this`, so it must be removed before the manager is gone.
    if (platform::SceneManager* scenes = platform::SceneManager::current();
        scenes && m_SceneLoadedListener != 0)
        scenes->RemoveSceneLoadedListener(m_SceneLoadedListener);
    m_SceneLoadedListener = 0;
}

void GameManager::OnSceneLoaded(const std::string& sceneName) {
    if (sceneName != kGameplayScene) return;
    platform::Engine& engine = platform::Engine::current();
    // Both references are overwritten even if a search finds nothing, so none is left over from
    // the previous load. The interface is attached only when both were found.
    CurrentPlayer = engine.FindObjectOfType<Player>();
    CurrentInterface = engine.FindObjectOfType<InterfaceManager>();
    if (CurrentPlayer && CurrentInterface) CurrentInterface->AttachToPlayer(*CurrentPlayer);
}

void GameManager::SetPlayerPosition() {
    if (!CurrentPlayer) return;
    CurrentPlayer->transform().SetPositionAndRotation(GetSpawnPoint(), GetSpawnRotation());
}

platform::Vector3 GameManager::GetSpawnPoint() const {
    if (const PlayerSpawnPoints* spawnPoints = SceneSpawnPoints()) {
        const platform::Vector3 point = spawnPoints->GetRandomSpawnPoint();
        // The limit is on the squared length: (0.001, 0, 0) gives 1e-6 and is accepted, while a
        // point at the exact origin gives 0 and falls through to the player's position.
        if (glm::dot(point, point) >= kNoSpawnPoint) return point;
    }
    return CurrentPlayer ? CurrentPlayer->transform().position() : platform::Vector3(0);
}

platform::Quaternion GameManager::GetSpawnRotation() const {
    // No value stands for "none" here, unlike with the point: a spawn points object in the scene
    // decides the rotation. Without one the player keeps its own, and without a player the result
    // is no rotation.
    if (const PlayerSpawnPoints* spawnPoints = SceneSpawnPoints()) return spawnPoints->GetRandomRotation();
    return CurrentPlayer ? CurrentPlayer->transform().rotation() : platform::Quaternion(1, 0, 0, 0);
}

void GameManager::StartGame(int index) {
    platform::Cursor::SetVisible(false);
    platform::Cursor::SetLockState(platform::CursorLockMode::Locked);
    // This must precede the range check, which would reject -1.
    if (index == -1) {
        platform::SceneManager::LoadScene(platform::SceneManager::ActiveSceneName());
        return;
    }
    // With three scenes, 0 to 2 load, while 3 or -2 only log a warning. The size is cast to int so
    // that the comparison stays signed.
    if (index < 0 || index >= static_cast<int>(m_GameScenes.size())) {
        platform::Log::Warning("[GameManager] - No game scene at index {} (there are {}).", index,
                               m_GameScenes.size());
        return;
    }
    platform::SceneManager::LoadScene(m_GameScenes[static_cast<size_t>(index)].m_SceneName);
}

// The main loop ends after this frame.
void GameManager::Quit() { platform::Engine::current().RequestQuit(0); }

}  // namespace Varnholt
