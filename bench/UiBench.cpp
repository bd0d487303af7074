// The cost of the user interface per frame: the layout pass runs in full on every draw and every
// ray cast, so these measure a screen of about 200 widgets laid out, drawn and hit.
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/data/ObjectCloner.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiObject.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using namespace platform;

// Uses one point as both anchors and as the pivot, so `position` is the offset between matching
// corners: {0, 1} with {20, -20} puts the box's top left corner 20 right of and 20 below its
// parent's. With the anchors together, the size delta is the plain size.
GameObject* Box(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* object = UiObject::Create(name, parent);
    RectTransform& rect = UiObject::Rect(*object);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

Text* Label(GameObject* parent, const std::string& text) {
    GameObject* object = UiObject::Create("Label", parent);
    UiObject::Rect(*object).Stretch(8, 8, 0, 0);
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = 20;
    label->alignment = TextAnchor::MiddleLeft;
    return label;
}

// An inbox of 50 mails (image, label, button) in a scroll view, a shop grid of 60 cells, 20
// counters with rich text, 10 sliders and a radial timer: 202 graphics at 2340x1080.
struct Screen200 {
    Engine engine;
    GameObject* canvas = nullptr;
    // Added up by hand in the constructor and the Build methods and reported as a counter, so
    // whoever adds or removes a widget there must change the sum too.
    int graphics = 0;

    Screen200() {
        // The size is set before the canvas exists, so the first layout already works with it.
        Screen::Set(2340, 1080, 400);
        canvas = UiObject::Create("UI");
        canvas->AddComponent<Canvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        // Matches the height alone: 1080 / 720 scales the layout by 1.5, whatever the width.
        scaler->matchWidthOrHeight = 1;
        GameObject* panel = UiObject::Create("Panel", canvas);
        UiObject::Rect(*panel).Stretch(20, 20, 20, 20);
        panel->AddComponent<Image>();
        ++graphics;
        BuildInbox(panel);
        BuildShop(panel);
        BuildCounters(panel);
        // Lays the screen out once here, so the benchmarks do not time the very first layout.
        Canvas::ForceUpdateCanvases();
    }

    // Nests view, viewport and content: the view has the background and the scrolling, the
    // viewport clips, and the content grows with its rows. The rows need 50 * 48 + 49 * 4 = 2596
    // units against a view 600 high, so most of them lie outside the clip.
    void BuildInbox(GameObject* panel) {
        GameObject* view = Box("Mails", panel, {0, 1}, {20, -20}, {400, 600});
        view->AddComponent<Image>();
        GameObject* viewport = UiObject::Create("Viewport", view);
        UiObject::Rect(*viewport).Stretch();
        viewport->AddComponent<RectMask2D>();
        GameObject* content = UiObject::Create("Content", viewport);
        RectTransform& contentRect = UiObject::Rect(*content);
        // Spans the viewport's width and hangs from its top edge. With the pivot at the top, the
        // height that the fitter sets extends downward and the first mail stays at the top.
        contentRect.SetAnchors({0, 1}, {1, 1});
        contentRect.SetPivot({0.5f, 1});
        contentRect.SetSizeDelta({0, 0});
        auto* group = content->AddComponent<VerticalLayoutGroup>();
        group->childForceExpandHeight = false;
        group->spacing = 4;
        content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->content = &contentRect;
        scroll->viewport = &UiObject::Rect(*viewport);
        scroll->horizontal = false;

        // A pattern for the rows, built once and then cloned; it stays inactive itself and is not
        // counted as a graphic.
        GameObject* mail = UiObject::Create("Mail", content);
        mail->AddComponent<Image>();
        mail->AddComponent<LayoutElement>()->SetPreferredHeight(48);
        mail->AddComponent<Button>();
        Text* label = Label(mail, "");
        mail->SetActive(false);
        for (int i = 0; i < 50; ++i) {
            // The label belongs to the pattern, so its text must be set before the clone is made;
            // each copy then carries its own number.
            label->text = "Job offer number " + std::to_string(i + 1);
            ObjectCloner::Clone(*mail)->SetActive(true);
        }
        // The view's own image, then an image and a label for each mail.
        graphics += 1 + 50 * 2;
    }

    void BuildShop(GameObject* panel) {
        GameObject* grid = Box("Shop", panel, {1, 1}, {-20, -20}, {660, 600});
        auto* cells = grid->AddComponent<GridLayoutGroup>();
        // A cell and its gap take 66 units, so 10 columns fit into the 660 (10 * 60 + 9 * 6 = 654)
        // and the 60 cells fill 6 rows.
        cells->cellSize = {60, 60};
        cells->spacing = {6, 6};
        for (int i = 0; i < 60; ++i) UiObject::Create<Image>("Cell", grid);
        graphics += 60;
    }

    void BuildCounters(GameObject* panel) {
        for (int i = 0; i < 20; ++i) {
            // Rows of 24 at steps of 24 stack without a gap, from 20 up to 500 above the panel's
            // bottom edge.
            GameObject* counter =
                Box("Counter", panel, {0.5f, 0}, {0, 20.0f + 24 * static_cast<float>(i)}, {300, 24});
            // The colour tag makes each label go through the rich text path, with amounts from 0
            // to 4750.
            Label(counter, "Cash :<color=#35FF00>" + std::to_string(i * 250) + "$</color>");
        }
        for (int i = 0; i < 10; ++i) {
            GameObject* track =
                Box("Slider", panel, {0, 0}, {20, 20.0f + 30 * static_cast<float>(i)}, {300, 20});
            track->AddComponent<Image>();
            GameObject* fill = UiObject::Create("Fill", track);
            UiObject::Rect(*fill).Stretch();
            fill->AddComponent<Image>();
            auto* slider = track->AddComponent<Slider>();
            slider->fillRect = &UiObject::Rect(*fill);
            // Values run from 0 to 0.9, so the sliders do not all show the same fill.
            slider->SetValue(0.1f * static_cast<float>(i));
        }
        auto* timer = Box("Timer", panel, {0.5f, 0.5f}, {0, 0}, {120, 120})->AddComponent<Image>();
        timer->type = Image::Type::Filled;
        timer->fillAmount = 0.6f;
        // 20 counter labels, a track and a fill for each of the 10 sliders, and the timer.
        graphics += 20 + 20 + 1;
    }
};

// A draw list as the 2D pass hands it out, without an ImGui context.
struct DrawTarget {
    // Must stay declared before `list`, which is built with its address. The list keeps that
    // pointer, so a copied DrawTarget would still point into the one it came from.
    ImDrawListSharedData shared;
    ImDrawList list{&shared};
    DrawTarget() {
        ImFontAtlas& atlas = *FontAtlas::Shared().atlas();
        // ImGui draws solid shapes by sampling this white texel of the font texture, so shapes and
        // text can share one texture.
        shared.TexUvWhitePixel = atlas.TexUvWhitePixel;
        shared.Font = FontAtlas::Shared().regular();
        shared.FontSize = shared.Font->FontSize;
        // Far larger than the 2340x1080 screen, so the base clip rectangle cuts nothing off.
        shared.ClipRectFullscreen = {0, 0, 1e5f, 1e5f};
    }
    // Empties the list but keeps its memory, so later frames draw into buffers that have already
    // grown. The clip rectangle and the texture are cleared as well and have to be pushed again
    // before anything is drawn.
    void Reset() {
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        list.PushTextureID(FontAtlas::Shared().atlas()->TexID);
    }
};

void BM_UiLayout200Widgets(benchmark::State& state) {
    Screen200 screen;
    Canvas* canvas = screen.canvas->GetComponent<Canvas>();
    // Layout alone; the difference to the benchmark with drawing is roughly the cost of the draw
    // calls.
    for (auto _ : state) canvas->UpdateLayout();
    state.counters["graphics"] = static_cast<double>(screen.graphics);
}
BENCHMARK(BM_UiLayout200Widgets)->Unit(benchmark::kMicrosecond);

// Layout and the draw calls of every widget into the 2D pass's list (what one frame costs).
void BM_UiLayoutAndDraw200Widgets(benchmark::State& state) {
    Screen200 screen;
    DrawTarget target;
    for (auto _ : state) {
        target.Reset();
        Canvas::DrawAll(target.list);
        benchmark::DoNotOptimize(target.list.VtxBuffer.Data);
    }
    // Read after the loop, this is the count of the last frame only, since each pass starts with a
    // reset.
    state.counters["vertices"] = static_cast<double>(target.list.VtxBuffer.Size);
}
BENCHMARK(BM_UiLayoutAndDraw200Widgets)->Unit(benchmark::kMicrosecond);

// One tap: ray casts of the pointer's down and up (each lays the canvas out again).
void BM_UiTap200Widgets(benchmark::State& state) {
    Screen200 screen;
    EventSystem events;
    // The mail view begins 40 units, or 60 pixels, from the left and is 600 pixels wide, so x =
    // 150 is well inside a row.
    const Vector2 onAMail{150, 900};
    for (auto _ : state) {
        events.PointerDown(0, onAMail);
        // The same pointer id and the same point as the press, so the two together make a tap and
        // not a drag.
        events.PointerUp(0, onAMail);
    }
}
BENCHMARK(BM_UiTap200Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
