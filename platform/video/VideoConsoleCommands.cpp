// The console's video command: a script waits for a video that opens on a worker thread before it
// taps through what plays over it, however fast the headless frames run.
#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/data/ObjectQuery.h"
#include "platform/video/VideoPlayer.h"

namespace platform {

namespace {

constexpr auto kLongestWait = std::chrono::seconds(10);  // real time: the worker opens the file

ConsoleResult Video(const std::vector<std::string>& args, std::vector<std::string>& out) {
    if (args.size() != 1) return ConsoleResult{false, "usage: video PATH", -1};
    std::string error;
    GameObject* object = ObjectQuery::Resolve(args[0], error);
    VideoPlayer* player = object ? object->GetComponent<VideoPlayer>() : nullptr;
    if (!player) return ConsoleResult{false, object ? "video: no VideoPlayer on " + args[0] : error, -1};
    const float frame = Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : 1.f / 60;
    const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
    while (!player->isPrepared() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Engine::current().Step(frame);
        player = object->GetComponent<VideoPlayer>();
        if (!player) return ConsoleResult{false, "video: the player on " + args[0] + " went", -1};
    }
    out.push_back(nlohmann::json{{"prepared", player->isPrepared()},
                                 {"playing", player->isPlaying()},
                                 {"frame", player->frame()},
                                 {"frames", player->frameCount()}}
                      .dump());
    if (!player->isPrepared()) return ConsoleResult{false, "video: not prepared after 10 s", -1};
    return {};
}

const bool registered =
    ConsoleCommands::Add("video", "video PATH  waits for the video player at PATH to be prepared", Video);

}  // namespace

}  // namespace platform
