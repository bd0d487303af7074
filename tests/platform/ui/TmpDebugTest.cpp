/*
 * Places a red RawImage in the fixture's panel and prints the screen position of each pure red
 * vertex beside the image's ScreenRect; it asserts nothing, so its result is the printed output.
 */
#include <gtest/gtest.h>
#include "UiFixture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiDrawContext.h"
namespace platform::testing {
TEST(TmpDebug, Where) {
    UiFixture ui;
    auto* video = UiFixture::Child("Video", ui.panel, {1, 0}, {1, 0}, {-120, 80}, {200, 120})->AddComponent<RawImage>();
    video->color = {1, 0, 0, 1};
    HeadlessDrawList draw;
    Canvas::DrawAll(draw.list);
    for (const ImDrawVert& v : draw.list.VtxBuffer) if (v.col == IM_COL32(255,0,0,255)) printf("%f %f\n", v.pos.x, v.pos.y);
    UiRect r = ScreenRect(&video->gameObject()); printf("video %f %f %f %f\n", r.x, r.y, r.width, r.height);
}
}
