#pragma once
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiOverlay.h"

namespace bench {

// The save folder of one benchmark: a fresh temporary folder for its life, so that a run starts
// from a new game and leaves nothing behind.
class BenchDataFolder {
public:
    explicit BenchDataFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        platform::Paths::SetPersistentDataPath(path_);
        platform::AssetDatabase::Clear();
    }
    ~BenchDataFolder() {
        std::filesystem::remove_all(path_);
        platform::Paths::SetPersistentDataPath({});
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

private:
    std::filesystem::path path_;
};

// The engine as the game runs it headless (null sound, null renderer), with its systems added in
// the game's order: the members are declared in that order, the two added ones right after
// they are made.
struct HeadlessGameplay {
    platform::Engine engine;
    platform::PhysicsWorld physics{engine};
    platform::AnimatorSystem animators{engine};
    platform::AudioSystem audio{platform::AudioSystem::Options{platform::AudioSystem::Device::Null}};
    bool audioAdded = (engine.AddSystem(audio), true);
    platform::RenderSystem render;
    bool renderAdded = (engine.AddSystem(render), true);
    platform::UiOverlay interfaceOverlay{render};
    platform::EventSystem pointerEvents;
    platform::InputSystem input{engine};
    platform::SceneManager scenes{engine};
};

}  // namespace bench
