// The game's answers to the world framework, registered with the inventory screen: a surface
// marker replaces the effect of a hit on its object, and a gift is shown at a marker.
#include "ShopTestSupport.h"
#include "framework/world/WorldGameLink.h"
#include "game/loot/CheckSurface.h"
#include "game/loot/CreateGifts.h"

namespace shoptest {
namespace {

using Varnholt::Surfaces::SurfaceEffects;
using Varnholt::Surfaces::WorldGameLink;

TEST_F(ShopScene, SurfaceMarkersAndGiftsAnswerTheWorldFramework) {
    WorldGameLink* link = WorldGameLink::Get();
    ASSERT_NE(link, nullptr);
    GameObject* wall = Find("Town/House/WallLeft");
    EXPECT_FALSE(link->SurfaceOverride(*wall).has_value()) << "an unmarked object keeps the hitter's effect";
    wall->AddComponent<CheckSurface>()->effectType = SurfaceEffects::Blood;
    EXPECT_EQ(link->SurfaceOverride(*wall), SurfaceEffects::Blood);

    GameObject* gifts = run->engine.CreateObject("Gifts");
    GameObject* gift = run->engine.CreateObject("Gift");
    gift->SetActive(false);
    auto* maker = gifts->AddComponent<CreateGifts>();
    maker->Gifts.emplace_back(gift);
    maker->Up = 0.5f;
    Frames(1);
    link->ShowGifts(*wall, 0);
    EXPECT_TRUE(gift->activeSelf());
    EXPECT_NEAR(gift->transform().position().y, wall->transform().position().y + 0.5f, 1e-4f);
    link->ShowGifts(*wall, 3);  // no such gift: nothing happens
}

}  // namespace
}  // namespace shoptest
