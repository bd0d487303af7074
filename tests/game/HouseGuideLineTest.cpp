// The player's guide line in the fixture town: it follows the navigation path to the house and
// goes out on arrival.
#include "HouseTestSupport.h"
#include "game/career/NavmeshPathDraw.h"
#include "platform/nav/Navigation.h"
#include "platform/render/LineRenderer.h"

namespace housetest {
namespace {

// Keeps the game's guide line and the house's door target ready for the tests. `renderer` is null
// until Show has been called, so a test calls Show before it reads any points.
class GuideLineTest : public TownScene {
protected:
    NavmeshPathDraw* line = nullptr;
    platform::LineRenderer* renderer = nullptr;
    Vector3 doorTarget{0};

    void SetUp() override {
        TownScene::SetUp();
        Wait(3.5f);  // the first job's offer, which points the line at home
        line = game->GuideLine();
        ASSERT_NE(line, nullptr);
        doorTarget = Find("World/House/DoorTarget")->transform().position();
    }
    void Show(const Vector3& destination) {
        game->PointGuideLineAt(destination);
        game->ShowGuideLine(true);
        renderer = line->GetComponent<platform::LineRenderer>();
        ASSERT_NE(renderer, nullptr);
    }
};

TEST_F(GuideLineTest, ItFollowsTheNavigationPathFromThePlayerToTheHouseJustAboveTheGround) {
    PutPlayerAt({-1, 0, 2});  // inside the home shed: the way out turns round its open front
    Show(doorTarget);
    // One recalculation period and a frame more, so that the points were computed from where the
    // player stands now.
    Wait(line->recalculationTime + kDt);

    platform::NavMeshPath expected;
    // Asks for the same path independently, with both ends put on the ground by the line's own
    // Grounded. The corners can then be compared one by one, differing only in height by
    // offsetHeight.
    ASSERT_TRUE(platform::Navigation::CalculatePath(line->Grounded(line->transform().position()),
                                                    line->Grounded(doorTarget), expected));
    ASSERT_GE(renderer->positionCount(), 2);
    // Has to be fatal: the loop below uses the renderer's count to index the expected corners.
    ASSERT_EQ(renderer->positionCount(), static_cast<int>(expected.corners.size()));
    for (int i = 0; i < renderer->positionCount(); ++i) {
        const Vector3 point = renderer->GetPosition(i), corner = expected.corners[static_cast<size_t>(i)];
        EXPECT_NEAR(point.x, corner.x, 1e-3f) << i;
        EXPECT_NEAR(point.z, corner.z, 1e-3f) << i;
        EXPECT_NEAR(point.y, corner.y + line->offsetHeight, 1e-3f) << i;
    }
    const Vector3 last = renderer->GetPosition(renderer->positionCount() - 1);
    EXPECT_NEAR(last.x, doorTarget.x, 0.3f);
    EXPECT_NEAR(last.z, doorTarget.z, 0.3f);
    EXPECT_NEAR(last.y, line->offsetHeight, 0.2f) << "on the ground, not at the player's eye";
}

TEST_F(GuideLineTest, ItRedrawsAsThePlayerWalksAndGoesOutOnArrivalUntilPointedElsewhere) {
    Show(doorTarget);
    Wait(kDt);
    const int before = renderer->positionCount();
    EXPECT_GE(before, 2) << "drawn as soon as it is pointed at the house";

    PutPlayerAt(doorTarget + Vector3(0, 0, -4));
    Wait(line->recalculationTime);
    EXPECT_NEAR(renderer->GetPosition(0).z, doorTarget.z - 4, 0.3f) << "it starts where the player is now";

    // About 0.7 m from the target, which already counts as arrival; the player need not stand
    // exactly on it.
    PutPlayerAt(doorTarget + Vector3(0.5f, 0, -0.5f));
    Wait(line->recalculationTime);
    EXPECT_TRUE(line->stopped);
    EXPECT_EQ(renderer->positionCount(), 0);
    Wait(2);
    EXPECT_EQ(renderer->positionCount(), 0) << "no redraw while it stands at its destination";

    // A new destination is enough to start the line again: `stopped` clears without another call
    // to ShowGuideLine.
    game->PointGuideLineAt(Find("World/Home")->transform().position());
    Wait(line->recalculationTime + kDt);
    EXPECT_FALSE(line->stopped);
    EXPECT_GE(renderer->positionCount(), 2);
}

TEST_F(GuideLineTest, WithoutADestinationItDrawsNothing) {
    GameObject* object = GameObject::Create("SpareLine");
    object->transform().SetPosition({0, 0, 8});
    // Added bare, with no material given, so the check at the end shows that NavmeshPathDraw sets
    // up the renderer beside it even when it has nothing to draw.
    auto* spare = object->AddComponent<platform::LineRenderer>();
    object->AddComponent<NavmeshPathDraw>();
    Wait(2);
    EXPECT_EQ(spare->positionCount(), 0);
    EXPECT_EQ(spare->material.path(), NavmeshPathDraw::kMaterial);
}

}  // namespace
}  // namespace housetest
