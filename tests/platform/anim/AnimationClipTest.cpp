/*
 * Plays animation clips through an Animator on a small rig and checks what they do to its objects:
 * sampled curve values, events delivered by name, refusals with a reason, and clips read from glTF
 * files. The usual path is that Animate attaches a controller, Play picks a state, Frames advances
 * the clock, and the test then reads the objects back. The glTF playback tests build a one-state
 * controller in code instead.
 */
#include <string>
#include <vector>

#include "platform/anim/AnimTestSupport.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/GltfSkinLoader.h"
#include "platform/anim/SkinnedModel.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Math.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

using namespace platform;
using anim_test::AnimTest;

// Receives a clip's events on the animator's object.
class EventLog final : public Component {
    HM_COMPONENT(EventLog)

public:
    int pings = 0;
    int counted = 0;
    std::vector<std::string> said;
    void Ping() { ++pings; }
    void Say(std::string word) { said.push_back(std::move(word)); }
    void Count(int amount) { counted += amount; }
};

// Runs during static initialisation, ahead of the tests. An event names its method as text, so
// these strings have to match the names written in the clips.
const bool registered = TypeRegistry::Add<EventLog>()
                            .Method("Ping", &EventLog::Ping)
                            .Method("Say", &EventLog::Say)
                            .Method("Count", &EventLog::Count)
                            .done();

class AnimationClipTest : public AnimTest {};

TEST_F(AnimationClipTest, CurvesSampleAtTheirKeysAndBetweenThem) {
    Animator& a = Animate("anim/Beats");
    a.Play("Curves");
    struct Case {
        float time;
        Vector3 position;
        float intensity;  // smooth: flat at the ends and at the peak
        bool active;      // step
        float yaw;
        float green;
    };
    // Rows must be in rising time order, since the loop advances by the gap to the previous row.
    // Between flat keys the smooth curve follows 3t^2 - 2t^3, so a quarter of the way up it gives
    // 0.1875 - 0.03125 = 0.15625. Yaw and green are linear: at 0.25 s they are 45 * 0.25 = 11.25
    // and 1 - 0.5 * 0.25 = 0.875.
    const Case cases[] = {
        {0, {0, 0, 0}, 0, true, 0, 1},
        {0.25f, {0.5f, 0, 0}, 0.15625f, true, 11.25f, 0.875f},
        {0.5f, {1, 0, 0}, 0.5f, true, 22.5f, 0.75f},
        {1, {2, 0, 0}, 1, true, 45, 0.5f},
        {1.5f, {3, 1, 0}, 0.5f, false, 67.5f, 0.25f},
        {2, {4, 2, 0}, 0, false, 90, 0},
        {3, {4, 2, 0}, 0, false, 90, 0},  // held after the end of a clip that does not loop
    };
    float last = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Frames(1, c.time - last);
        last = c.time;
        const Transform& t = box->transform();
        EXPECT_NEAR(glm::distance(t.localPosition(), c.position), 0, 1e-4f);
        EXPECT_NEAR(light->intensity, c.intensity, 1e-4f);
        EXPECT_EQ(box->activeSelf(), c.active);
        EXPECT_NEAR(math::Angle(t.localRotation(), math::Euler(0, c.yaw, 0)), 0, 0.05f);
        EXPECT_NEAR(light->color.g, c.green, 1e-4f);
    }
}

TEST_F(AnimationClipTest, EventsFireOncePerLoopEvenAtTenFramesASecond) {
    EventLog* log = rig->AddComponent<EventLog>();
    Animator& a = Animate("anim/Beats");
    a.Play("Beat");
    // A 0.25 s loop with its event at 0.1 s: frames of 0.1 s cross it in every pattern.
    Frames(25, 0.1f);
    // 25 frames make 2.5 s, which is ten loops, and the event times 0.1, 0.35 and so on up to 2.35
    // are each crossed once.
    EXPECT_EQ(log->pings, 10);
    Frames(1, 0.55f);  // one long frame across more than two loops
    // The long frame runs from 2.5 s to 3.05 s and passes the events at 2.6 and 2.85; the next
    // one, at 3.1, is still ahead.
    EXPECT_EQ(log->pings, 12);
}

TEST_F(AnimationClipTest, EventsOfAClipThatEndsFireOnceWithTheirArguments) {
    EventLog* log = rig->AddComponent<EventLog>();
    Animator& a = Animate("anim/Beats");
    a.Play("Once");
    Frames(30, 0.1f);
    EXPECT_EQ(log->said, (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(log->counted, 3);
}

TEST_F(AnimationClipTest, AnEventWithoutAReceiverOrACurveWithoutATargetWarnsOnce) {
    // Renamed before the animator is made, so the curves' path 'Box' finds nothing. No EventLog is
    // added either, which leaves the event without a receiver.
    box->SetName("Elsewhere");
    LogCapture log;
    Animator& a = Animate("anim/Beats");
    a.Play("Beat");
    // One second is four loops of Beat, so the event comes up four times while its warning may
    // appear just once.
    Frames(10, 0.1f);
    EXPECT_EQ(log.Count(Log::Level::Warning, "no receiver for its event 'Ping'"), 1);
    EXPECT_EQ(log.Count(Log::Level::Warning, "no object 'Box'"), 1) << "once for all five curves of Curves";
}

TEST_F(AnimationClipTest, BrokenClipsAreRefusedWithTheirReason) {
    std::string error;
    EXPECT_EQ(AssetDatabase::TryLoad<AnimationClip>("anim/BadWidths", error), nullptr);
    EXPECT_NE(error.find("every key has 2 numbers"), std::string::npos) << error;
    // The part after # names an animation inside the file. Here the error has to name the file,
    // whereas hinge.gltf below merely has no animation called Dance.
    EXPECT_EQ(AssetDatabase::TryLoad<AnimationClip>("models/broken_hinge.gltf#Swing", error), nullptr);
    EXPECT_NE(error.find("broken_hinge.gltf"), std::string::npos) << error;
    EXPECT_EQ(AssetDatabase::TryLoad<AnimationClip>("models/hinge.gltf#Dance", error), nullptr);
    EXPECT_NE(error.find("no animation 'Dance'"), std::string::npos) << error;
}

TEST_F(AnimationClipTest, AGltfAnimationPlaysOnTheModelsNodes) {
    const auto model = AssetDatabase::Load<Model>("models/hinge.gltf");
    ASSERT_TRUE(model);
    GameObject* root = model->Instantiate();
    const auto clip = AssetDatabase::Load<AnimationClip>("models/hinge.gltf#Swing");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 1);
    AnimatorController controller;
    controller.layers.resize(1);
    controller.layers[0].states.resize(1);
    controller.layers[0].states[0].name = "Swing";
    controller.layers[0].states[0].clip = Asset<AnimationClip>(clip);
    std::string error;
    // Prepare has to succeed before the controller is copied into the shared one below, so that
    // the animator receives the prepared copy.
    ASSERT_TRUE(controller.Prepare(error)) << error;
    Animator* a = root->AddComponent<Animator>();
    a->SetController(std::make_shared<AnimatorController>(controller));

    Transform& frame = root->Find("Frame")->transform();
    Transform& leaf = root->Find("Frame/Leaf")->transform();
    Frames(1, 0.5f);
    // glTF's +x is the engine's -x: the step moves left and the turn about y goes the other way.
    EXPECT_NEAR(glm::distance(frame.localPosition(), Vector3(-1, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(math::Angle(leaf.localRotation(), math::Euler(0, -45, 0)), 0, 0.05f);
    // The second half second reaches the clip's length of exactly 1 s, where the end pose is
    // expected and not a wrap back to the start.
    Frames(1, 0.5f);
    EXPECT_NEAR(glm::distance(frame.localPosition(), Vector3(-2, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(math::Angle(leaf.localRotation(), math::Euler(0, -90, 0)), 0, 0.05f);
}

TEST_F(AnimationClipTest, ASkinnedGltfModelFollowsItsAnimatedBones) {
    GameObject* figure = GameObject::Create("Figure");
    figure->SetActive(false);  // so that the model wakes with its path set
    figure->AddComponent<SkinnedModel>()->model = "models/column.gltf";
    figure->SetActive(true);
    auto* skin = figure->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    ASSERT_TRUE(skin->sharedMesh()->skinned());
    ASSERT_EQ(skin->bones.size(), 2u);
    EXPECT_EQ(skin->bones[1].get(), figure->Find("Root/Bone"));
    for (const MeshRenderer* plain : MeshRenderer::all())
        EXPECT_NE(&plain->gameObject(), &skin->gameObject()) << "the model's plain renderer is not drawn";

    const Mesh& mesh = *skin->sharedMesh();
    // Does linear blend skinning for one vertex on the CPU: four joint matrices summed by weight,
    // then the object's world matrix. The joint matrices are asked for again at each call, so the
    // result follows the bones as they stand now.
    const auto skinned = [&](size_t vertex) {
        const std::vector<Matrix4>& joints = skin->UpdateJointMatrices(48);
        const Vector4& j = mesh.joints[vertex];
        const Vector4& w = mesh.weights[vertex];
        Matrix4 blend(0);
        for (int c = 0; c < 4; ++c) blend += w[c] * joints[static_cast<size_t>(j[c])];
        return Vector3(skin->transform().localToWorldMatrix() * blend * Vector4(mesh.positions[vertex], 1));
    };
    const size_t top = 12, bottom = 0;  // a corner of the top ring and of the bottom one
    EXPECT_NEAR(skinned(top).y, 2, 1e-4f) << "in the bind pose";

    const auto bend = AssetDatabase::Load<AnimationClip>("models/column.gltf#Bend");
    ASSERT_TRUE(bend);
    AnimatorController controller;
    controller.layers.resize(1);
    controller.layers[0].states.push_back({});
    controller.layers[0].states[0].name = "Bend";
    controller.layers[0].states[0].clip = Asset<AnimationClip>(bend);
    std::string error;
    ASSERT_TRUE(controller.Prepare(error)) << error;
    figure->AddComponent<Animator>()->SetController(std::make_shared<AnimatorController>(controller));
    Frames(2, 0.5f);
    // The upper half lies on its side, to the right of the joint; the lower half stays.
    EXPECT_NEAR(skinned(top).y, 1, 0.21f);
    // In the bind pose this corner was at height 2, so a skin that ignored the clip would already
    // fail the height check above.
    EXPECT_GT(skinned(top).x, 0.79f);
    // The raw mesh position serves as the expected world position, which holds while the figure
    // stands at the origin without turn or scale.
    EXPECT_NEAR(glm::distance(skinned(bottom), mesh.positions[bottom]), 0, 1e-4f);
}

TEST_F(AnimationClipTest, ASkinThatNamesAJointItLacksIsRefusedAndLeavesNothing) {
    std::string error;
    // Counted first, so that an object left in the scene by the refused load would show as one
    // root too many.
    const size_t roots = engine.activeScene().roots().size();
    EXPECT_EQ(GltfSkinLoader::Instantiate("models/broken_column.gltf", nullptr, error), nullptr);
    EXPECT_NE(error.find("a joint the skin does not have"), std::string::npos) << error;
    EXPECT_EQ(engine.activeScene().roots().size(), roots);
}

}  // namespace
