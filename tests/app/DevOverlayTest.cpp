// The developer overlay without a window: the console panel's runner, the inspector's field editing
// through the one Reflect declaration (with scripted widgets), the input system's capture hook, and
// every panel drawn in a CPU-only ImGui frame.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/DevFieldEditor.h"
#include "app/DevOverlay.h"
#include "app/DevWidgets.h"
#include "platform/core/LogCapture.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/ObjectInspector.h"
#include "platform/input/InputSystem.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderSystem.h"

using namespace platform;
using namespace fixtures;
using app::DevLog;

namespace {

// ---- The console panel -----------------------------------------------------------------------------

class DevConsoleTest : public DataTest {
protected:
    app::DevConsole console{engine, scenes, 0.02f};

    // Returns a copy of the scroll-back. Unless `withLog` is set, captured log lines are filtered
    // out, so a test can count and index the command, output and error lines whatever the engine
    // logs in between.
    std::vector<DevLog::Line> Lines(bool withLog = false) {
        std::vector<DevLog::Line> lines = console.log().lines();
        if (!withLog)
            std::erase_if(lines, [](const DevLog::Line& l) {
                // Anything that is not one of the console's own three kinds counts as log, so a
                // new kind would be hidden here by default.
                return l.kind != DevLog::Kind::Command && l.kind != DevLog::Kind::Output &&
                       l.kind != DevLog::Kind::Error;
            });
        return lines;
    }
};

TEST_F(DevConsoleTest, TypedLinesRunBetweenFramesWithTheHeadlessConsolesOutput) {
    // Submit only queues. The leading spaces are gone from both the echoed line and the history
    // entry checked below.
    console.Submit("  scene Fixture; get World/Manager Probe.label; jump high; frames 2");
    // A line of blanks leaves no trace: it adds neither an echo nor a history entry to the counts
    // below.
    console.Submit("   ");
    EXPECT_TRUE(console.hasPending());
    EXPECT_TRUE(Lines().empty()) << "nothing runs inside the frame that took the line";

    console.RunPending();
    EXPECT_FALSE(console.hasPending());
    const std::vector<DevLog::Line> lines = Lines();
    // Four commands give three lines: the echo of the input, the value from `get` and the error
    // from `jump`. `scene` and `frames` print nothing here.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].kind, DevLog::Kind::Command);
    EXPECT_EQ(lines[0].text, "> scene Fixture; get World/Manager Probe.label; jump high; frames 2");
    EXPECT_EQ(lines[1].kind, DevLog::Kind::Output);
    EXPECT_EQ(Json::parse(lines[1].text), "manager") << "one JSON value a line, as headless";
    EXPECT_EQ(lines[2].kind, DevLog::Kind::Error);
    EXPECT_NE(Json::parse(lines[2].text)["error"].get<std::string>().find("unknown command 'jump'"),
              std::string::npos);
    EXPECT_EQ(engine.clock().frameCount, 2) << "the line goes on after a mistake";
    EXPECT_EQ(console.history(),
              std::vector<std::string>{"scene Fixture; get World/Manager Probe.label; jump high; frames 2"});

    // The log lines are wanted this time, because a second copy of the error would sit among them
    // with the "console: " prefix.
    const std::vector<DevLog::Line> all = Lines(true);
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const DevLog::Line& l) {
        return l.text.starts_with("console: ");
    })) << "the error shows once, as output, not again as a log line";
}

TEST_F(DevConsoleTest, AFailedExpectEndsOnlyItsLineAndQuitEndsTheGame) {
    // Run executes at once, whereas Submit waits for RunPending, so the results can be read
    // straight after the call.
    console.Run("scene Fixture; expect World/Manager Probe.count 99; echo skipped");
    console.Run("echo next");
    EXPECT_FALSE(engine.quitRequested()) << "a failed check is no reason to close the game";
    std::vector<DevLog::Line> lines = Lines();
    // The four are the first echo, the failed check, the second echo and "next". Had the first
    // line gone on after its `expect`, "skipped" would make a fifth.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1].kind, DevLog::Kind::Error);
    EXPECT_EQ(Json::parse(lines[3].text), "next");

    console.Run("quit 3");
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitCode(), 3);
}

TEST_F(DevConsoleTest, HistoryWalksBackAndForthAndGivesBackTheLineBeingTyped) {
    // History is filled by Submit itself, since nothing is run in this test. Only the neighbouring
    // "echo b" is a repeat, so four submissions leave three entries.
    for (const char* line : {"echo a", "echo b", "echo b", "echo c"}) console.Submit(line);
    EXPECT_EQ(console.history(), (std::vector<std::string>{"echo a", "echo b", "echo c"}))
        << "a repeated line is kept once";
    struct Step {
        int direction;
        // Empty when there is nowhere further to go in that direction.
        std::optional<std::string> shown;
    };
    // The steps depend on each other, as Recall remembers its position between calls. It starts
    // past the newest entry, so +1 gives nothing; three steps back reach "echo a" and a fourth
    // gives nothing without moving. Two steps forward return to "echo c", the next hands back the
    // unfinished "ech", and one more gives nothing.
    const Step steps[] = {{+1, std::nullopt}, {-1, "echo c"},     {-1, "echo b"},
                          {-1, "echo a"},     {-1, std::nullopt}, {+1, "echo b"},
                          {+1, "echo c"},     {+1, "ech"},        {+1, std::nullopt}};
    for (const Step& step : steps) EXPECT_EQ(console.Recall(step.direction, "ech"), step.shown);
}

TEST_F(DevConsoleTest, KeepsTheLastLinesOfTheLogWithTheirLevels) {
    Log::SetLevel(Log::Level::Off);  // keeps the test's own output quiet; the panel sees every level
    for (int i = 0; i < 600; ++i) Log::Info("line {}", i);
    Log::Warning("careful");
    Log::Error("broken");
    // The level is shared by the whole process, so it is put back before the first assertion that
    // could leave the test early.
    Log::SetLevel(Log::Level::Info);
    const std::vector<DevLog::Line> lines = Lines(true);
    ASSERT_EQ(lines.size(), DevLog::kCapacity);
    EXPECT_EQ(lines.front().text, "line 102");
    EXPECT_EQ(lines.front().kind, DevLog::Kind::LogInfo);
    EXPECT_EQ(lines[lines.size() - 2].kind, DevLog::Kind::LogWarning);
    EXPECT_EQ(lines.back().kind, DevLog::Kind::LogError);
    EXPECT_EQ(lines.back().text, "broken");
}

// ---- The inspector ---------------------------------------------------------------------------------

// Shows every value by its path ("Probe.Levels.[0].HouseAdress") and applies scripted edits.
class ScriptedWidgets final : public app::DevWidgets {
public:
    // Keyed by widget path. An entry is applied again on each draw until the test removes it.
    std::map<std::string, Json> edits;
    // Paths of buttons that count as pressed on each draw.
    std::set<std::string> presses;
    // The last value drawn at each path. It is not cleared between draws, so entries from an
    // earlier object stay until the same path is drawn again.
    std::map<std::string, Json> shown;

    bool Checkbox(std::string_view label, bool& value) override { return Show(label, value); }
    bool Int(std::string_view label, int& value) override { return Show(label, value); }
    bool Float(std::string_view label, float& value) override { return Show(label, value); }
    bool Text(std::string_view label, std::string& value) override { return Show(label, value); }
    bool Reference(std::string_view label, std::string& text) override { return Show(label, text); }
    // The numbers go through a vector because Show needs a value it can replace whole, and a span
    // cannot change its length. Copying back stops at the shorter of the two, so an edit with too
    // many numbers cannot write past the field, and one with too few leaves the rest as they were.
    bool Floats(std::string_view label, std::span<float> values) override {
        std::vector<float> copy(values.begin(), values.end());
        if (!Show(label, copy)) return false;
        std::copy_n(copy.begin(), std::min(copy.size(), values.size()), values.begin());
        return true;
    }
    bool Colour(std::string_view label, std::span<float, 4> rgba) override { return Floats(label, rgba); }
    // Choices are shown and edited by name instead of by index, with "?" standing for an index
    // outside the list. A scripted name has to be one of `names`, because the position where it is
    // found becomes the new index.
    bool Choice(std::string_view label, int& index, std::span<const char* const> names) override {
        std::string name = index >= 0 && index < static_cast<int>(names.size()) ? names[index] : "?";
        if (!Show(label, name)) return false;
        index = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
        return true;
    }
    bool Button(std::string_view label) override { return presses.count(Path(label)) > 0; }
    // Read-only text lands in the same map as editable values, so tests look both up in the same
    // way.
    void Note(std::string_view label, std::string_view text) override {
        shown[Path(label)] = std::string(text);
    }
    // Reports each group as open, so the walk reaches nested fields without any scripted clicks.
    // The label stays on the stack until EndGroup, and the two calls must pair up or later paths
    // come out wrong.
    bool BeginGroup(std::string_view label, bool) override {
        stack_.emplace_back(label);
        return true;
    }
    void EndGroup() override { stack_.pop_back(); }
    // Ids add nothing to a path: list elements are told apart by their group labels, such as
    // "[0]".
    void PushId(int) override {}
    void PopId() override {}

private:
    // Joins the open groups and the label with dots: the groups "Probe", "Levels" and "[0]" with
    // the label "HouseAdress" give "Probe.Levels.[0].HouseAdress".
    std::string Path(std::string_view label) const {
        std::string path;
        for (const std::string& group : stack_) path += group + ".";
        return path + std::string(label);
    }
    // Records the value before applying an edit, so `shown` holds what the field contained when it
    // was drawn, and the edited value appears there only on the next draw. The result is true
    // whenever an edit exists for the path, even if it equals the current value.
    template <class T>
    bool Show(std::string_view label, T& value) {
        const std::string path = Path(label);
        shown[path] = value;
        const auto edit = edits.find(path);
        if (edit == edits.end()) return false;
        value = edit->second.get<T>();
        return true;
    }

    std::vector<std::string> stack_;
};

class DevInspectorTest : public DataTest {
protected:
    // The members are built before this body runs, so the inspector exists before the scene does
    // and has nothing selected yet.
    DevInspectorTest() { scenes.LoadNow("Fixture"); }
    // What the console's `get` reads: the same declaration the inspector edits through.
    static Json ConsoleGet(std::string_view path, std::string_view member) {
        Json value;
        std::string error;
        // A failed lookup is reported here with its message, but the caller still gets a null Json
        // and goes on.
        EXPECT_TRUE(ObjectInspector::Get(*At(path), member, value, error)) << error;
        return value;
    }
    // Stands for one frame of the inspector with this object selected. The result tells whether
    // anything was edited.
    bool Draw(std::string_view path) {
        inspector.Select(At(path));
        return inspector.DrawSelected(widgets);
    }

    app::DevInspector inspector{engine};
    ScriptedWidgets widgets;
};

TEST_F(DevInspectorTest, ShowsTheSelectedObjectsFieldsAsAuthored) {
    EXPECT_FALSE(Draw("World/Manager")) << "looking changes nothing";
    // A selection, not the full set: a field that is drawn but missing here is not checked. Object
    // references appear as scene paths, an empty reference as "", and an enum by its name.
    const std::map<std::string, Json> expected = {
        {"path", "World/Manager"},
        {"active", true},
        {"Probe.label", "manager"},
        {"Probe.mode", "Run"},
        {"Probe.target", "World/Door"},
        {"Probe.buddy", ""},
        {"Probe.sample", "items/Sample"},
        {"Probe.tint", Json::array({1.f, 1.f, 1.f, 1.f})},
        {"Probe.Levels.size", 1},
        {"Probe.Levels.[0].HouseAdress", "1 Mill Lane"},
        {"Probe.Levels.[0].LevelObj", "World/Shelf"},
        {"Probe.Levels.[0].LevelTask.[0].TaskId", 7},
        {"Probe.Levels.[0].LevelTask.[0].TaskObject", "World/Shelf/Top/Lid"},
        {"Probe.onHit.[0]", "World/Manager Receiver.TakeInt(7)"},
        {"Receiver.enabled", true},
        {"Transform.position", Json::array({0.f, 0.f, 0.f})},
    };
    // Looking up a path that was never drawn inserts a null, which differs from the expected
    // value, so a missing field fails with its path printed.
    for (const auto& [path, value] : expected) EXPECT_EQ(widgets.shown[path], value) << path;

    Draw("World/Door");
    EXPECT_EQ(widgets.shown["Transform.rotation"], Json::array({0.f, 90.f, 0.f})) << "Euler degrees";
    Draw("Lamp");
    EXPECT_EQ(widgets.shown["active"], false);
    EXPECT_EQ(widgets.shown["Probe.enabled"], false);
}

TEST_F(DevInspectorTest, EditsTheLiveValuesThatTheConsoleReads) {
    // The two spellings differ: widgets have "Levels.[0]" where the console has "Levels[0]", and
    // the widget "Transform.position" edits what the console calls "Transform.localPosition".
    // References differ in value too: a bare path is typed, and an object with a "path" key is
    // read.
    struct Case {
        const char* widget;
        Json typed;
        const char* member;  // as the console names it
        Json read;
    };
    const Case cases[] = {
        {"Probe.count", 5, "Probe.count", 5},
        {"Probe.speed", 2.5f, "Probe.speed", 2.5f},
        {"Probe.flag", true, "Probe.flag", true},
        {"Probe.label", "edited", "Probe.label", "edited"},
        {"Probe.mode", "Walk", "Probe.mode", "Walk"},
        {"Probe.offset", Json::array({1.f, 2.f, 3.f}), "Probe.offset", Json::array({1.f, 2.f, 3.f})},
        {"Probe.tint", Json::array({0.5f, 0.f, 1.f, 1.f}), "Probe.tint", Json::array({0.5f, 0.f, 1.f, 1.f})},
        {"Probe.facing", Json::array({0.f, 45.f, 0.f}), "Probe.facing", Json::array({0.f, 45.f, 0.f})},
        {"Probe.target", "World/Shelf", "Probe.target", {{"path", "World/Shelf"}}},
        {"Probe.buddy", "World/Shelf/Bottom", "Probe.buddy", {{"path", "World/Shelf/Bottom"}}},
        {"Probe.sample", "items/Other", "Probe.sample", "items/Other"},
        {"Probe.Levels.[0].HouseAdress", "2 Mill Lane", "Probe.Levels[0].HouseAdress", "2 Mill Lane"},
        {"Probe.Levels.[0].LevelTask.[0].Complete", true, "Probe.Levels[0].LevelTask[0].Complete", true},
        {"Transform.position", Json::array({1.f, 2.f, 3.f}), "Transform.localPosition",
         Json::array({1.f, 2.f, 3.f})},
        {"Transform.scale", Json::array({2.f, 2.f, 2.f}), "Transform.scale", Json::array({2.f, 2.f, 2.f})},
        {"Receiver.enabled", false, "Receiver.enabled", false},
        {"name", "Boss", "GameObject.name", "Boss"},
    };
    // All the edits go in during a single draw, so the cases also have to leave one another alone.
    for (const Case& c : cases) widgets.edits[c.widget] = c.typed;
    EXPECT_TRUE(Draw("World/Manager"));
    // The selection follows the object itself, so it survives the rename made in that draw.
    GameObject* manager = inspector.selected();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->name(), "Boss");
    for (const Case& c : cases) {
        // The "name" edit has changed the object's path, so it is now found under "World/Boss".
        const Json read = ConsoleGet("World/Boss", c.member);
        // Arrays are compared element by element within 0.001, as floats need not come back
        // exactly. The size is asserted first to keep the indexing within both arrays.
        if (read.is_array()) {
            ASSERT_EQ(read.size(), c.read.size()) << c.widget;
            for (size_t i = 0; i < read.size(); ++i)
                EXPECT_NEAR(read[i].get<float>(), c.read[i].get<float>(), 1e-3f)
                    << c.widget << " [" << i << "]";
        } else {
            EXPECT_EQ(read, c.read) << c.widget;
        }
    }
}

TEST_F(DevInspectorTest, ListsResizeAndActivationAndOperationsRunAfterTheWalk) {
    // The list starts with one element, so this grows it by two; the size asked for in the next
    // line is cut down to kMaxListSize instead of being allocated.
    widgets.edits["Probe.Levels.size"] = 3;
    widgets.edits["Probe.numbers.size"] = 1000000;
    widgets.edits["active"] = false;
    // The press falls in the same draw that deactivates the object, and the operation is still
    // expected to run exactly once.
    widgets.presses.insert("Receiver.Ping");
    Draw("World/Manager");
    auto* probe = Get<Probe>("World/Manager");
    EXPECT_EQ(probe->Levels.size(), 3u);
    EXPECT_EQ(probe->Levels[0].HouseAdress, "1 Mill Lane") << "growing keeps what was there";
    EXPECT_EQ(probe->numbers.size(), static_cast<size_t>(app::DevFieldEditor::kMaxListSize));
    EXPECT_FALSE(At("World/Manager")->activeSelf());
    EXPECT_EQ(Get<Receiver>("World/Manager")->pings, 1);
}

TEST_F(DevInspectorTest, AReferenceToNothingIsReportedAndLeavesTheFieldAlone) {
    // Has to exist before the draw to catch the messages logged by it.
    LogCapture log;
    widgets.edits["Probe.target"] = "World/Nowhere";
    widgets.edits["Probe.buddy"] = "World/Door";  // no Probe there
    Draw("World/Manager");
    auto* probe = Get<Probe>("World/Manager");
    // The field keeps the door it was authored with, so a bad path is not treated as an empty one.
    EXPECT_EQ(probe->target.get(), At("World/Door"));
    EXPECT_FALSE(probe->buddy);
    EXPECT_TRUE(log.Contains("target: no object at path 'World/Nowhere'"));
    EXPECT_TRUE(log.Contains("buddy: 'World/Door' has no Probe component"));

    // Replacing the whole map also drops the bad `buddy` edit, which would otherwise be applied
    // again.
    widgets.edits = {{"Probe.target", ""}};
    Draw("World/Manager");
    EXPECT_FALSE(probe->target) << "an emptied path clears the reference";
}

TEST_F(DevInspectorTest, ADestroyedSelectionDropsOut) {
    inspector.Select(At("World/Door"));
    engine.Destroy(At("World/Door"));
    // The check comes after a full step, by which time the destroyed object must be gone from the
    // inspector as well.
    engine.Step(0.02f);
    EXPECT_EQ(inspector.selected(), nullptr);
    EXPECT_FALSE(inspector.DrawSelected(widgets));
    // With nothing selected the panel still draws an entry labelled "selection", and it reports no
    // change.
    EXPECT_TRUE(widgets.shown.count("selection"));
}

// ---- Input capture ---------------------------------------------------------------------------------

SDL_Event Key(Uint32 type, SDL_Keycode key, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    // Zeroed first, so fields not set here, such as the repeat flag, read as a plain first press.
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    return event;
}

SDL_Event MouseDown(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array inside the event; snprintf cuts longer text to fit and
    // always ends it with a null.
    std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
    return event;
}

class DevInputTest : public DataTest {
protected:
    InputSystem input{engine};
    RenderSystem render;
};

TEST_F(DevInputTest, CapturedPressesNeverReachTheGameButReleasesAlwaysDo) {
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_w));  // held before anything takes the keyboard
    bool taking = true;
    // The flag is captured by reference, so the test can switch capturing off later without
    // installing a new hook.
    input.SetCaptureTest([&taking](const SDL_Event&) { return taking; });
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_a));
    input.HandleEvent(Typed("a"));
    input.HandleEvent(MouseDown(10, 10));
    // The key state is read after a step, once the queued events have been taken into the frame.
    engine.Step(0.02f);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_FALSE(input.GetKey(KeyCode::A));
    EXPECT_EQ(input.inputString(), "");
    EXPECT_FALSE(input.GetMouseButton(0));

    // Capturing is still on here. If the release were held back like a press, W would stay down
    // for the game.
    input.HandleEvent(Key(SDL_KEYUP, SDLK_w));
    engine.Step(0.02f);
    EXPECT_FALSE(input.GetKey(KeyCode::W)) << "a key held before the capture is not stuck";

    taking = false;
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_a));
    engine.Step(0.02f);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
}

TEST_F(DevInputTest, HiddenTheOverlayTakesOnlyItsToggleKeys) {
    // The test installs no capture hook itself; the F1 and backquote checks below rely on the
    // overlay having connected itself to the input system.
    app::DevOverlay overlay(engine, scenes, render);
    EXPECT_FALSE(overlay.visible()) << "hidden at the start";
    input.HandleEvent(Key(SDL_KEYDOWN, SDLK_w));
    input.HandleEvent(MouseDown(10, 10));
    // Input sees each event before the overlay does, so F1 arrives while the overlay is still
    // hidden and the backquote while it is shown. Both must be kept from the game in either state.
    for (const SDL_Event& toggle : {Key(SDL_KEYDOWN, SDLK_F1), Key(SDL_KEYDOWN, '`', SDL_SCANCODE_GRAVE)}) {
        input.HandleEvent(toggle);
        overlay.HandleEvent(toggle);
    }
    engine.Step(0.02f);
    EXPECT_TRUE(input.GetKey(KeyCode::W));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetKey(KeyCode::F1));
    EXPECT_FALSE(input.GetKey(KeyCode::BackQuote));
    EXPECT_FALSE(overlay.visible()) << "F1 showed it, the backquote hid it";

    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_F1);
    // SDL marks the further key-downs of a held key this way; without the check on it, holding F1
    // would make the overlay flicker.
    repeat.key.repeat = 1;
    overlay.HandleEvent(repeat);
    EXPECT_FALSE(overlay.visible()) << "a held key toggles once";
}

// ---- Every panel in an ImGui frame without a GPU ---------------------------------------------------

class DevOverlayFrameTest : public DevInputTest {
protected:
    DevOverlayFrameTest() {
        // The context borrows the shared font atlas and does not own it, so destroying the context
        // leaves the atlas usable for the next test.
        ImGui::CreateContext(FontAtlas::Shared().atlas());
        ImGuiIO& io = ImGui::GetIO();
        // Stops ImGui from reading or writing a layout file, which would carry window positions
        // from one run to another.
        io.IniFilename = nullptr;
        // No platform backend runs here, so the screen size and frame time that NewFrame needs are
        // set by hand.
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.f / 60;
        scenes.LoadNow("Fixture");
    }
    ~DevOverlayFrameTest() override { ImGui::DestroyContext(); }

    // Runs one complete ImGui frame and returns its vertex count, where 0 means that nothing was
    // drawn. The draw data is only valid after Render.
    int Frame() {
        ImGui::NewFrame();
        overlay.DrawOverlay();
        ImGui::Render();
        return ImGui::GetDrawData()->TotalVtxCount;
    }

    // Built before the constructor's body creates the ImGui context and destroyed after the
    // destructor's body removes it, so the overlay's own constructor and destructor must do
    // without a context.
    app::DevOverlay overlay{engine, scenes, render};
};

TEST_F(DevOverlayFrameTest, DrawsNothingHiddenAndEveryPanelShown) {
    EXPECT_EQ(Frame(), 0);
    overlay.SetVisible(true);
    overlay.inspector().Select(At("World/Manager"));  // every kind of field
    overlay.console().Run("help; get World/Manager Probe.label; oops");
    int vertices = 0;
    // ImGui settles window sizes and focus over the first frames, so only the last count is used.
    for (int i = 0; i < 3; ++i) vertices = Frame();
    EXPECT_GT(vertices, 1000);
    EXPECT_EQ(ImGui::GetIO().FontGlobalScale, 1.f) << "the overlay's text size stays its own";

    // Where its windows lie, the pointer is the overlay's; elsewhere the game's.
    EXPECT_TRUE(overlay.Captures(MouseDown(100, 600))) << "the console, bottom left";
    EXPECT_TRUE(overlay.Captures(MouseDown(1000, 300))) << "the inspector, on the right";
    // This point lies in the gap between the panels on the 1280 by 720 screen.
    EXPECT_FALSE(overlay.Captures(MouseDown(640, 200)));
    EXPECT_TRUE(overlay.Captures(Key(SDL_KEYDOWN, SDLK_w))) << "opened, the input line has the keyboard";

    // A click beside the panels gives the keyboard back to the game.
    ImGuiIO& io = ImGui::GetIO();
    // The click is written straight into ImGui's state. Press and release each need a frame of
    // their own to be noticed, and the extra frame lets the lost focus show in what ImGui says it
    // wants.
    io.MousePos = ImVec2(640, 200);
    io.MouseDown[0] = true;
    Frame();
    io.MouseDown[0] = false;
    Frame();
    Frame();
    EXPECT_FALSE(overlay.Captures(Key(SDL_KEYDOWN, SDLK_w)));
    EXPECT_FALSE(overlay.Captures(MouseDown(640, 200)));

    overlay.SetVisible(false);
    EXPECT_EQ(Frame(), 0);
    // The same point was captured while the console was shown, so hiding has to release the area
    // as well as stop the drawing.
    EXPECT_FALSE(overlay.Captures(MouseDown(100, 600)));
}

}  // namespace
