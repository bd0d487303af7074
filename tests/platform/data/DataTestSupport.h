/*
 * Gives each data test its own engine and scene manager, an asset path aimed at the fixtures, an
 * emptied asset cache, and lookups by object path.
 */
#pragma once
// An engine with a scene manager over the data fixtures (tests/fixtures/data as the assets folder).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/FixtureComponents.h"
#include "platform/data/Json.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"

namespace fixtures {

inline const char* kFixtureAssets = HM_SOURCE_DIR "/tests/fixtures/data";

class DataTest : public ::testing::Test {
protected:
    DataTest() {
        platform::Paths::SetStreamingAssetsPath(kFixtureAssets);
        platform::AssetDatabase::Clear();
    }
    ~DataTest() override {
        platform::Paths::SetStreamingAssetsPath("");
        platform::AssetDatabase::Clear();
    }
    static platform::GameObject* At(std::string_view path) { return platform::ObjectPath::Find(path); }
    template <class T>
    static T* Get(std::string_view path) {
        platform::GameObject* object = At(path);
        // Null means either that the path names nothing or that the object lacks the component.
        return object ? object->GetComponent<T>() : nullptr;
    }

    platform::Engine engine;
    // Declared after engine because it is built from it; reverse destruction then removes it
    // first.
    platform::SceneManager scenes{engine};
};

}  // namespace fixtures
