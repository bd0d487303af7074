#pragma once
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

// The coin animation both reward counters play: the coins of a pile pop up one after another,
// fly to a target (unless `fly` is off), vanish, and the display they reached pulses. Every tween
// runs on unscaled time, so the burst plays while the game is paused.
class CoinBurst {
public:
    struct Timing {
        float scaleIn;      // seconds for a coin to grow to full size
        float flightStart;  // after the coin's own delay
        float hideAt;       // after the coin's own delay, when it flies
        float hideAtWithoutFlight;
        float stagger;  // extra delay per coin
    };

    // Records the pose of every coin, to put them back afterwards.
    static void Record(const platform::GameObject& pile, std::vector<platform::Vector2>& positions,
                       std::vector<platform::Quaternion>& rotations);
    // Puts the coins back where they were recorded, at scale 0.
    static void Restore(const platform::GameObject& pile, const std::vector<platform::Vector2>& positions,
                        const std::vector<platform::Quaternion>& rotations);
    // Starts the tweens; `onCoin` runs once per coin as its animation is set up.
    static void Play(platform::GameObject& pile, platform::GameObject* target, platform::GameObject* pulsed,
                     const Timing& timing, bool fly, const std::function<void()>& onCoin);
};
