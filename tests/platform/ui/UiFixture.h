/*
 * Gives UI tests a complete screen without a window or an ImGui context. UiFixture's constructor
 * builds the object tree from the canvas down, keeps raw pointers to the parts that tests touch,
 * and ends with a forced layout, so positions can be read before any engine step. Tests take those
 * positions from ScreenRect or Centre, or pass HeadlessDrawList's list to Canvas::DrawAll and look
 * at the vertices. ScreenSize changes the global screen for one scope.
 */
#pragma once
// A small screen built the way the game's screens are: a panel, a list cloned from an inactive
// template under a vertical layout group, a grid, a slider, a radial fill, a rich-text line, a
// button and a modal panel on top that blocks it.
#include <imgui.h>
#include <imgui_internal.h>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/data/ObjectCloner.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiObject.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform::testing {

// Screen size for one test; the defaults come back afterwards.
struct ScreenSize {
    ScreenSize(int width, int height) { Screen::Set(width, height, 160); }
    // Sets fixed values and not the size found on construction, so the end of a nested ScreenSize
    // also gives 1280x720, not the outer one's size.
    ~ScreenSize() { Screen::Set(1280, 720, 160); }
};

// A draw list as ImGui's frame would give it, without a context.
struct HeadlessDrawList {
    // Must stay declared before the list, which is constructed with its address.
    ImDrawListSharedData shared;
    ImDrawList list{&shared};
    HeadlessDrawList() {
        ImFontAtlas& atlas = *FontAtlas::Shared().atlas();
        shared.TexUvWhitePixel = atlas.TexUvWhitePixel;
        shared.Font = FontAtlas::Shared().regular();
        shared.FontSize = shared.Font->FontSize;
        shared.ClipRectFullscreen = {0, 0, 1e5f, 1e5f};
        // The reset empties the clip and texture stacks, so both pushes have to follow it; the
        // clip push also reads ClipRectFullscreen, set just above.
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        list.PushTextureID(atlas.TexID);
    }
};

// The cast is unchecked: the object must carry a RectTransform, as those made through UiObject do.
inline UiRect ScreenRect(GameObject* object) {
    return static_cast<RectTransform&>(object->transform()).screenBounds();
}

// The button listeners capture this, so a fixture must stay where it was constructed and not be
// copied or moved.
struct UiFixture {
    int okClicks = 0;
    int modalClicks = 0;
    // Declared after the click counters and so destroyed before them: listeners held by the
    // engine's objects never outlive the integers they increment. It also has to exist before the
    // constructor body creates the first object.
    Engine engine;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* list = nullptr;
    GameObject* entryTemplate = nullptr;
    Text* templateLabel = nullptr;
    GameObject* grid = nullptr;
    Slider* slider = nullptr;
    GameObject* fill = nullptr;
    Image* ring = nullptr;
    Text* collectables = nullptr;
    Button* ok = nullptr;
    GameObject* modal = nullptr;
    Button* modalButton = nullptr;

    // Both anchors get the same point, which makes the size delta the real size and the position
    // the offset from that point to the pivot. For the list, anchor and pivot {0, 1} with position
    // {20, -20} put its top left corner 20 units right of and 20 below the panel's.
    static GameObject* Child(const char* name, GameObject* parent, Vector2 anchor, Vector2 pivot,
                             Vector2 position, Vector2 size) {
        GameObject* object = UiObject::Create(name, parent);
        RectTransform& rect = UiObject::Rect(*object);
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }

    // The list's inactive template: an entry image with a label, as authored in a screen.
    GameObject* MakeTemplate() {
        // Needs the list to exist already, since the entry becomes its child. Besides returning
        // the entry, this sets templateLabel, which AddEntry writes through.
        GameObject* entry = UiObject::Create("Entry", list);
        entry->AddComponent<Image>()->color = {0.2f, 0.2f, 0.25f, 1};
        entry->AddComponent<LayoutElement>()->SetPreferredHeight(40);
        GameObject* text = UiObject::Create("Label", entry);
        UiObject::Rect(*text).Stretch(8, 8, 0, 0);
        templateLabel = text->AddComponent<Text>();
        templateLabel->text = "template";
        templateLabel->fontSize = 20;
        templateLabel->alignment = TextAnchor::MiddleLeft;
        templateLabel->color = {1, 1, 1, 1};
        entry->SetActive(false);
        return entry;
    }

    // As the screens add entries: write the text into the template, clone it under its own parent
    // (the layout group) and activate the clone.
    GameObject* AddEntry(const std::string& label) {
        // The text stays in the template after the clone is made, so once the constructor is done
        // the template reads "Third job".
        templateLabel->text = label;
        GameObject* entry = ObjectCloner::Clone(*entryTemplate);
        entry->SetActive(true);
        return entry;
    }

    UiFixture() {
        canvas = UiObject::Create("UI");
        canvas->AddComponent<Canvas>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        // A match of 1 scales by height alone: the factor is 1 on a screen 720 high and 2 on one
        // 1440 high, whatever the width.
        scaler->matchWidthOrHeight = 1;

        panel = UiObject::Create("Panel", canvas);
        UiObject::Rect(*panel).Stretch(40, 40, 40, 40);
        panel->AddComponent<Image>()->color = {0.1f, 0.1f, 0.12f, 0.9f};

        list = Child("List", panel, {0, 1}, {0, 1}, {20, -20}, {300, 400});
        auto* vertical = list->AddComponent<VerticalLayoutGroup>();
        vertical->padding = {10, 10, 10, 10};
        // With entries at their preferred height of 40, the three start 10, 55 and 100 units below
        // the list's top.
        vertical->spacing = 5;
        vertical->childForceExpandHeight = false;
        entryTemplate = MakeTemplate();
        for (const char* label : {"First job", "Second job", "Third job"}) AddEntry(label);

        grid = Child("Grid", panel, {1, 1}, {1, 1}, {-20, -20}, {330, 220});
        auto* cells = grid->AddComponent<GridLayoutGroup>();
        // Three columns take 3 * 100 + 2 * 10 = 320 of the 330 units and a fourth would need 430,
        // so five cells fill a row of three and a row of two, 210 high.
        cells->cellSize = {100, 100};
        cells->spacing = {10, 10};
        for (int i = 0; i < 5; ++i) UiObject::Create<Image>("Cell", grid)->color = {0.3f, 0.5f, 0.3f, 1};

        GameObject* sliderObject = Child("Slider", panel, {0.5f, 0}, {0.5f, 0}, {0, 20}, {400, 30});
        sliderObject->AddComponent<Image>()->color = {0.2f, 0.2f, 0.2f, 1};
        GameObject* fillArea = UiObject::Create("Fill Area", sliderObject);
        UiObject::Rect(*fillArea).Stretch();
        fill = UiObject::Create("Fill", fillArea);
        UiObject::Rect(*fill).Stretch();
        fill->AddComponent<Image>()->color = {1, 0.73f, 0, 1};
        slider = sliderObject->AddComponent<Slider>();
        // Assigned before SetValue, so the slider already has its fill when the value changes.
        slider->fillRect = &UiObject::Rect(*fill);
        slider->SetValue(0.25f);

        ring = Child("Ring", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {120, 120})->AddComponent<Image>();
        ring->type = Image::Type::Filled;
        ring->fillMethod = Image::FillMethod::Radial360;
        ring->fillOrigin = Image::Origin360Top;
        ring->fillAmount = 0.25f;
        ring->color = {0, 1, 1, 1};

        collectables = Child("Collectables", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {500, 40})
                           ->AddComponent<Text>();
        collectables->text = "Found Collectables :<color=#FFBB00>0/3</color>";
        collectables->fontSize = 24;
        collectables->color = {1, 1, 1, 1};

        GameObject* okObject = Child("OkButton", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -130}, {160, 50});
        okObject->AddComponent<Image>();
        ok = okObject->AddComponent<Button>();
        ok->onClick.AddListener([this] { ++okClicks; });

        // Created after the panel under the same canvas, which places it later in sibling order
        // and so on top. It is switched off once built; a test that wants the panel covered
        // activates it.
        modal = UiObject::Create("Modal", canvas);
        UiObject::Rect(*modal).Stretch();
        modal->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
        GameObject* modalButtonObject = Child("Close", modal, {1, 1}, {1, 1}, {-10, -10}, {60, 60});
        modalButtonObject->AddComponent<Image>();
        modalButton = modalButtonObject->AddComponent<Button>();
        modalButton->onClick.AddListener([this] { ++modalClicks; });
        modal->SetActive(false);
        // Runs the layout now, so the rectangles of entries, cells and fill are final when the
        // constructor returns.
        Canvas::ForceUpdateCanvases();
    }

    Vector2 Centre(GameObject* object) const { return ScreenRect(object).center(); }
};

}  // namespace platform::testing
