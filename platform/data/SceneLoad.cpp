/*
 * Loads a scene in small steps so the caller can spread the work over time. Step repeats StepOnce
 * within a budget, and the phases go from parsing through building and wiring the fields to the
 * preparers, if there are any. Once the status is Ready, TakeRoots hands the objects over; until
 * then the load owns the scene, and its destructor takes it down again.
 */
#include "platform/data/SceneLoad.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/data/ScenePreparer.h"

namespace platform {

namespace {
// Shares of the bar: parsing is quick, building the objects is most of the work, and preparing
// them (shaders, textures) the rest when there is a preparer.
constexpr float kParsed = 0.05f;
// The stretch from here to 1 is covered in one jump when Finish succeeds.
constexpr float kBuilt = 0.9f;
constexpr float kBuiltBeforePreparing = 0.6f;
constexpr float kWiredBeforePreparing = 0.65f;
}  // namespace

SceneLoad::SceneLoad(Engine& engine, std::string name, std::vector<ScenePreparer*> preparers)
    : engine_(engine),
      name_(std::move(name)),
      scene_(&engine.CreateScene(name_)),
      preparers_(std::move(preparers)) {}

SceneLoad::~SceneLoad() {
    // Comes first, while the objects the preparer was given still exist.
    EndPreparers();
    if (handedOver_) return;
    builder_.reset();  // removes what it built before the scene goes
    engine_.UnloadScene(*scene_);
}

SceneLoad::Status SceneLoad::Step(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(budgetSeconds));
    // At least one step runs even with a budget of zero, so repeated calls make progress. The
    // clock is read only between steps, so a long step can overrun the budget.
    do {
        StepOnce();
    } while (status_ == Status::Running && Clock::now() < until);
    return status_;
}

void SceneLoad::StepOnce() {
    std::string problem;
    const float built = preparers_.empty() ? kBuilt : kBuiltBeforePreparing;
    switch (phase_) {
        case Phase::Parse: {
            Json document;
            std::string file;
            if (!SceneReader::ReadDocument(name_, document, file, problem)) return Fail(problem);
            builder_ = std::make_unique<SceneReader::Builder>(std::move(document), std::move(file), *scene_);
            if (!builder_->Begin(problem)) return Fail(problem);
            phase_ = Phase::Build;
            progress_ = kParsed;
            return;
        }
        case Phase::Build: {
            if (!builder_->allBuilt() && !builder_->BuildNext(problem)) return Fail(problem);
            const size_t total = builder_->total();
            // A document with nothing to build counts as complete, which avoids dividing by zero.
            const float share = total ? float(builder_->built()) / float(total) : 1.f;
            // With 5 of 10 built this gives 0.05 + 0.85 * 0.5 = 0.475 without preparers, and 0.05
            // + 0.55 * 0.5 = 0.325 with them.
            progress_ = kParsed + (built - kParsed) * share;
            if (builder_->allBuilt()) phase_ = Phase::Fields;
            return;
        }
        case Phase::Fields:
            if (!builder_->Finish(problem)) return Fail(problem);
            roots_ = builder_->TakeRoots();
            if (preparers_.empty()) {
                progress_ = 1;
                status_ = Status::Ready;
                return;
            }
            progress_ = kWiredBeforePreparing;
            phase_ = Phase::Prepare;
            preparers_.front()->Begin(roots_);
            return;
        case Phase::Prepare:
            return StepPreparer();
    }
}

// Each preparer has an equal share of what is left of the bar, and starts when the one before
// it is done.
void SceneLoad::StepPreparer() {
    // Reached when Forget removed the preparer at work and none came after it.
    if (preparing_ >= preparers_.size()) {
        progress_ = 1;
        status_ = Status::Ready;
        return;
    }
    const float done = std::clamp(preparers_[preparing_]->Step(), 0.f, 1.f);
    const float share = (1 - kWiredBeforePreparing) / static_cast<float>(preparers_.size());
    // With two preparers the share is 0.35 / 2 = 0.175; the second one half done gives 0.65 +
    // 0.175 * 1.5 = 0.9125.
    progress_ = kWiredBeforePreparing + share * (static_cast<float>(preparing_) + done);
    if (done < 1) return;
    preparers_[preparing_]->End();
    if (++preparing_ < preparers_.size()) {
        preparers_[preparing_]->Begin(roots_);
        return;
    }
    progress_ = 1;
    status_ = Status::Ready;
}

// The preparer at work lets go of the objects; those after it never saw them.
void SceneLoad::EndPreparers() {
    if (phase_ != Phase::Prepare || preparing_ >= preparers_.size()) return;
    preparers_[preparing_]->End();
    // Moving past the end keeps End from being called twice.
    preparing_ = preparers_.size();
}

void SceneLoad::Forget(ScenePreparer& preparer) {
    const auto it = std::find(preparers_.begin(), preparers_.end(), &preparer);
    if (it == preparers_.end()) return;
    const size_t index = static_cast<size_t>(it - preparers_.begin());
    const bool preparing = phase_ == Phase::Prepare;
    const bool wasAtWork = preparing && index == preparing_;
    if (wasAtWork) preparer.End();
    // Erasing an earlier entry shifts the later ones down, so the index follows to stay on the
    // same preparer.
    if (preparing && index < preparing_) --preparing_;
    preparers_.erase(it);
    // The next preparer has moved into the freed place, so the index already points at it and only
    // Begin is due.
    if (wasAtWork && preparing_ < preparers_.size()) preparers_[preparing_]->Begin(roots_);
}

void SceneLoad::Fail(const std::string& why) {
    error_ = why;
    status_ = Status::Failed;
}

// Works once, and only when Ready. Setting the flag also tells the destructor to leave the scene
// loaded.
std::vector<GameObject*> SceneLoad::TakeRoots() {
    if (status_ != Status::Ready || handedOver_) return {};
    handedOver_ = true;
    return std::move(roots_);
}

}  // namespace platform
