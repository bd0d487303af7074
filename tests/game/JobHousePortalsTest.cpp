#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/SceneManager.h"
#include "platform/render/Portal.h"
#include "platform/render/Room.h"

namespace {

// The renderer draws a room only while the camera is in it or sees it through a portal: a portal
// that misses its opening hides the room behind it, or shows nothing.
TEST(JobHousePortals, EveryPortalJoinsTwoRoomsOrARoomAndTheOutside) {
    savetest::DataFolder folder;
    platform::Engine engine;
    platform::SceneManager scenes(engine);
    ASSERT_TRUE(scenes.LoadNow("Hollowmere"));
    for (const char* path : {"World/MillLane", "World/HarbourRoad", "World/ElmCourt"}) {
        const platform::GameObject* house = platform::ObjectPath::Find(path);
        ASSERT_NE(house, nullptr) << path;
        std::vector<platform::Portal*> portals;
        house->GetComponentsInChildren(portals, true);
        EXPECT_GE(portals.size(), 5u) << path;
        for (const auto* portal : portals)
            EXPECT_NE(portal->front(), portal->back()) << portal->gameObject().Path() << " joins no two rooms";
    }
}

}  // namespace
