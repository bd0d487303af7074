#include "platform/data/SceneLoad.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace platform {

namespace {
// Shares of the bar: parsing is quick, building the objects is most of the work.
constexpr float kParsed = 0.05f;
constexpr float kBuilt = 0.9f;
}  // namespace

SceneLoad::SceneLoad(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), scene_(&engine.CreateScene(name_)) {}

SceneLoad::~SceneLoad() {
    if (handedOver_) return;
    builder_.reset();  // removes what it built before the scene goes
    engine_.UnloadScene(*scene_);
}

SceneLoad::Status SceneLoad::Step(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(budgetSeconds));
    do {
        StepOnce();
    } while (status_ == Status::Running && Clock::now() < until);
    return status_;
}

void SceneLoad::StepOnce() {
    std::string problem;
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
            const float share = total ? float(builder_->built()) / float(total) : 1.f;
            progress_ = kParsed + (kBuilt - kParsed) * share;
            if (builder_->allBuilt()) phase_ = Phase::Fields;
            return;
        }
        case Phase::Fields:
            if (!builder_->Finish(problem)) return Fail(problem);
            progress_ = 1;
            status_ = Status::Ready;
            return;
    }
}

void SceneLoad::Fail(const std::string& why) {
    error_ = why;
    status_ = Status::Failed;
}

std::vector<GameObject*> SceneLoad::TakeRoots() {
    if (status_ != Status::Ready || handedOver_) return {};
    handedOver_ = true;
    return builder_->TakeRoots();
}

}  // namespace platform
