/*
 * Draws UI elements into ImGui draw lists without a window and checks the vertices, indices,
 * colours and texture handles that come out. The drawing tests build an object, draw it through a
 * UiDrawContext or the whole canvas, and then read the list's buffers. The text tests stop
 * earlier, at the line layout and the spans of the markup parser. Font measurements come from one
 * shared atlas, so expected widths are computed from it and not written as fixed numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "UiFixture.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiDrawContext.h"
#include "platform/ui/UiTextures.h"

namespace platform::testing {
namespace {

// Copies the vertex positions out as Vector2, starting at an index so that a caller can skip what
// was drawn earlier.
std::vector<Vector2> Positions(const ImDrawList& list, size_t from) {
    std::vector<Vector2> out;
    for (int i = static_cast<int>(from); i < list.VtxBuffer.Size; ++i)
        out.emplace_back(list.VtxBuffer[i].pos.x, list.VtxBuffer[i].pos.y);
    return out;
}

TEST(Draw, RadialFillCoversAQuarterFromTheTopClockwise) {
    UiFixture ui;
    HeadlessDrawList draw;
    {
        // The inner scope ends the context before the list is read, so anything its destructor
        // does to the list is already done. The other tests here follow the same pattern.
        UiDrawContext context(draw.list, 720);
        ui.ring->Draw(context);
    }
    // Ring rect (580, 350)-(700, 470) in canvas = screen pixels at 1280x720; y flips for ImGui.
    const std::vector<Vector2> expected = {{640, 310}, {640, 250}, {700, 250}, {700, 310}};
    // The order matters as well as the points: centre first, then clockwise from the top middle
    // through the corner to the right middle. The centre's canvas y of 410 becomes 720 - 410 =
    // 310.
    const std::vector<Vector2> drawn = Positions(draw.list, 0);
    ASSERT_EQ(expected.size(), drawn.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i].x, drawn[i].x, 1e-3f) << i;
        EXPECT_NEAR(expected[i].y, drawn[i].y, 1e-3f) << i;
    }
    EXPECT_EQ(6, draw.list.IdxBuffer.Size);  // two triangles of the fan
}

// Compares areas and not vertices, so the test holds however a fill method cuts its shape into
// triangles.
TEST(Draw, FillTableCoversTheExpectedArea) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float area;  // fraction of a 100x100 image
    };
    // In every row the filled share of the area equals the amount. For the radial rows this holds
    // because the amounts stop at angles where the square's symmetry makes it so: 0.875 of a full
    // turn leaves out one 45 degree wedge, which is an eighth of the square. Other angles would
    // need a computed area.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::Right, 0.3f, 0.3f},
        {Image::FillMethod::Vertical, Image::Bottom, 0.6f, 0.6f},
        {Image::FillMethod::Radial360, Image::Origin360Bottom, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, Image::Origin360Left, 0.875f, 0.875f},
        {Image::FillMethod::Radial180, 0, 0.5f, 0.5f},
        {Image::FillMethod::Radial90, Image::BottomLeft, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, 0, 0, 0},
    };
    Engine engine;
    for (const Case& c : cases) {
        auto* image = UiObject::Create<Image>("Bar");
        image->type = Image::Type::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        // A new list for each case, so that the sum below counts this image alone.
        HeadlessDrawList draw;
        {
            UiDrawContext context(draw.list, 720);
            image->Draw(context);
        }
        float area = 0;
        for (int i = 0; i + 2 < draw.list.IdxBuffer.Size; i += 3) {
            const ImVec2 a = draw.list.VtxBuffer[draw.list.IdxBuffer[i]].pos;
            const ImVec2 b = draw.list.VtxBuffer[draw.list.IdxBuffer[i + 1]].pos;
            const ImVec2 d = draw.list.VtxBuffer[draw.list.IdxBuffer[i + 2]].pos;
            // Half the cross product of two edges is the triangle's area, and abs makes the
            // winding irrelevant. Overlapping triangles would be counted twice and push the sum
            // over the expected value.
            area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
        }
        // The tolerance is one square pixel out of 10000. For the zero amount it accepts both an
        // empty list and triangles without area.
        EXPECT_NEAR(c.area * 10000, area, 1) << static_cast<int>(c.method) << " origin " << c.origin;
    }
}

TEST(Draw, RichTextDrawsTheTaggedPartInItsColour) {
    UiFixture ui;
    const TextLayout& layout = ui.collectables->layout();
    ASSERT_EQ(1u, layout.lines().size());
    // One run for the plain part and one for the tagged part, both on the same line.
    ASSERT_EQ(2u, layout.runs().size());

    HeadlessDrawList draw;
    {
        UiDrawContext context(draw.list, 720);
        ui.collectables->Draw(context);
    }
    // A set reduces the vertices to their distinct colours, so a stray third colour fails the test
    // as surely as a missing one.
    std::set<ImU32> colours;
    for (const ImDrawVert& v : draw.list.VtxBuffer) colours.insert(v.col);
    EXPECT_EQ((std::set<ImU32>{IM_COL32(255, 255, 255, 255), IM_COL32(0xFF, 0xBB, 0x00, 255)}), colours);
    // The 18 visible glyphs of "Found Collectables :" and the 3 of "0/3", 4 vertices each.
    EXPECT_EQ((18 + 3) * 4, draw.list.VtxBuffer.Size);
}

TEST(Draw, WholeScreenHonoursGroupsAlphaAndInactiveObjects) {
    UiFixture ui;
    HeadlessDrawList draw;
    Canvas::DrawAll(draw.list);
    const int shown = draw.list.VtxBuffer.Size;
    // Makes sure that the screen draws something substantial, otherwise the comparisons below
    // would hold for an empty list too.
    EXPECT_GT(shown, 100);

    ui.panel->AddComponent<CanvasGroup>()->alpha = 0;
    HeadlessDrawList faded;
    Canvas::DrawAll(faded.list);
    // Zero alpha must produce no geometry at all, not invisible quads. It also shows that
    // everything drawn on this screen sits under the panel.
    EXPECT_EQ(0, faded.list.VtxBuffer.Size);

    ui.panel->GetComponent<CanvasGroup>()->alpha = 0.5f;
    HeadlessDrawList half;
    Canvas::DrawAll(half.list);
    EXPECT_EQ(shown, half.list.VtxBuffer.Size);
    // The group's alpha multiplies the element's own 0.9: 0.9 * 0.5 * 255 + 0.5 = 115.25, cut to
    // 115. Adding the half rounds to the nearest step.
    EXPECT_EQ(static_cast<ImU32>(0.9f * 0.5f * 255 + 0.5f), half.list.VtxBuffer[0].col >> IM_COL32_A_SHIFT);
}

// Stands in for the renderer: every texture gets the same recognisable handle.
struct FakeTextureHandles {
    // Only the address is used. Being static, it can be reached from the lambda without a capture
    // and compared in the test.
    static inline int marker = 0;
    FakeTextureHandles() {
        UiTextures::SetTextureResolver([](const Texture&) -> void* { return &marker; });
    }
    // The resolver is global state, so it is cleared when the test ends. The next test depends on
    // there being none.
    ~FakeTextureHandles() { UiTextures::SetTextureResolver({}); }
};

TEST(Draw, RawImageShowsItsUvWindowUprightWithTheRendererTexture) {
    Engine engine;
    FakeTextureHandles handles;
    auto* video = UiObject::Create<RawImage>("Video");
    UiObject::Rect(video->gameObject()).SetSizeDelta({200, 100});
    video->SetTexture(std::make_shared<RenderTexture>(640, 320));
    // Left, bottom, width and height as fractions of the texture: u runs from 0.25 to 0.75 and v
    // from 0.5 to 0.75.
    video->uvRect = {0.25f, 0.5f, 0.5f, 0.25f};
    HeadlessDrawList draw;
    {
        UiDrawContext context(draw.list, 720);
        video->Draw(context);
    }
    ASSERT_EQ(4, draw.list.VtxBuffer.Size);
    // Top left, top right, bottom right, bottom left on screen; v grows upwards in the texture.
    const Vector2 uvs[4] = {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.5f}, {0.25f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(uvs[i], Vector2(draw.list.VtxBuffer[i].uv.x, draw.list.VtxBuffer[i].uv.y)) << i;
    }
    // Screen y grows downwards here, so the bottom left corner is 100 larger than the top left,
    // the full height of the rect.
    EXPECT_FLOAT_EQ(draw.list.VtxBuffer[0].pos.y + 100, draw.list.VtxBuffer[3].pos.y);  // top is up
    // The list may hold other commands, so it is enough that one of them carries the handle with
    // six indices, the two triangles of the quad.
    bool drawnWithTexture = false;
    for (const ImDrawCmd& command : draw.list.CmdBuffer)
        drawnWithTexture =
            drawnWithTexture || (command.TextureId == &FakeTextureHandles::marker && command.ElemCount == 6);
    EXPECT_TRUE(drawnWithTexture);
    // The preferred size is that of the visible window and not of the whole texture: 640 * 0.5 =
    // 320 by 320 * 0.25 = 80.
    EXPECT_FLOAT_EQ(320, video->preferredWidth());
    EXPECT_FLOAT_EQ(80, video->preferredHeight());
}

TEST(Draw, RawImageWithoutATextureOrRendererIsPlainColourAndClonesShareTheTexture) {
    Engine engine;
    auto* video = UiObject::Create<RawImage>("Video");
    video->color = {0, 0, 0, 1};
    video->SetTexture(std::make_shared<RenderTexture>(64, 64));
    HeadlessDrawList draw;
    {
        UiDrawContext context(draw.list, 720);
        video->Draw(context);
    }
    ASSERT_EQ(4, draw.list.VtxBuffer.Size);
    // With no resolver the texture has no handle to draw with, so the quad samples the atlas's
    // white pixel, which leaves the vertex colour unchanged.
    const ImVec2 white = FontAtlas::Shared().atlas()->TexUvWhitePixel;
    EXPECT_EQ(white.x, draw.list.VtxBuffer[0].uv.x);
    EXPECT_EQ(white.y, draw.list.VtxBuffer[0].uv.y);
    EXPECT_EQ(IM_COL32(0, 0, 0, 255), draw.list.VtxBuffer[0].col);

    GameObject* copy = ObjectCloner::Clone(video->gameObject());
    // Equality here means the same texture object, not a second one with equal contents.
    EXPECT_EQ(video->mainTexture(), copy->GetComponent<RawImage>()->mainTexture());
}

TEST(Text, WrapsAtSpacesAndBreaksLongWordsOnlyWhenAlone) {
    Engine engine;
    auto* text = UiObject::Create<Text>("Body");
    text->fontSize = 20;
    const float space = FontAtlas::Shared().Advance(U' ', 20, false);
    const float word = FontAtlas::Shared().MeasureText("word", 20, false).x;
    // Room for two words and the space between them, with one spare unit so that rounding cannot
    // force an early break. A third word does not fit.
    UiObject::Rect(text->gameObject()).SetSizeDelta({word * 2 + space + 1, 200});
    text->text = "word word word\nword";
    // The third word wraps and the newline starts another line, giving two words, one word and one
    // word. The space at the wrap is not part of the first line's width.
    EXPECT_EQ(3u, text->layout().lines().size());
    EXPECT_FLOAT_EQ(word * 2 + space, text->layout().lines()[0].width);

    // Narrower than the single word, so there is no space to break at and the word itself has to
    // be split.
    UiObject::Rect(text->gameObject()).SetSizeDelta({word / 2, 200});
    text->text = "word";
    // Adds up the byte ranges of all runs. A total of four shows that splitting neither dropped
    // nor repeated a letter.
    size_t bytes = 0;
    for (const TextLayout::Line& line : text->layout().lines()) {
        EXPECT_LE(line.width, word / 2);
        for (size_t r = line.firstRun; r < line.firstRun + line.runCount; ++r)
            bytes += text->layout().runs()[r].end - text->layout().runs()[r].begin;
    }
    EXPECT_GT(text->layout().lines().size(), 1u);
    EXPECT_EQ(4u, bytes);

    // The rect is still too narrow, so a single line shows that overflow mode ignores the width,
    // and that layout() takes the changed field into account.
    text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    EXPECT_EQ(1u, text->layout().lines().size());
}

TEST(Text, RichTextTagsAndLiterals) {
    struct Case {
        const char* markup;
        size_t spans;
        const char* firstText;
        bool bold;
    };
    // Known tags vanish from the spans while unknown ones stay as text. In the row with the bad
    // colour the opening tag is kept but its closing tag is still removed, and a tag left open
    // applies to the end.
    const Case cases[] = {
        {"plain", 1, "plain", false},
        {"<b>Bold</b> rest", 2, "Bold", true},
        {"<color=#35FF00>(12$)</color>", 1, "(12$)", false},
        {"a <nonsense> b", 1, "a <nonsense> b", false},
        {"<color=#GG0000>x</color>", 1, "<color=#GG0000>x", false},  // a bad colour stays literal
        {"<color=red>unclosed", 1, "unclosed", false},
    };
    for (const Case& c : cases) {
        std::vector<TextSpan> spans;
        const std::string_view text = c.markup;
        RichText::Parse(text, false, spans);
        // Must hold before spans[0] is read below, hence the assert.
        ASSERT_EQ(c.spans, spans.size()) << c.markup;
        // Spans hold offsets into the markup, not copies, so the text is cut from the original
        // string, which must outlive them.
        EXPECT_EQ(c.firstText, text.substr(spans[0].begin, spans[0].end - spans[0].begin)) << c.markup;
        EXPECT_EQ(c.bold, spans[0].bold) << c.markup;
    }
    Color color;
    // Eight digits carry alpha in the last pair: 0x80 is 128, and 128 / 255 is about 0.502.
    ASSERT_TRUE(RichText::ParseColor("#FFBB0080", color));
    EXPECT_EQ((Color{1, 0xBB / 255.0f, 0, 0x80 / 255.0f}), color);
}

}  // namespace
}  // namespace platform::testing
