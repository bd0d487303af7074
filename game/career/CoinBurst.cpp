/*
 * Animates the children of a pile object in three steps that the caller must order: Record saves
 * each child's pose, Play moves the children with delayed tweens, and Restore writes the saved
 * poses back. The class holds no state; the caller owns the two arrays, which are matched to the
 * children by index, so the child order must not change in between.
 */
#include "game/career/CoinBurst.h"

#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/ui/RectTransform.h"

using platform::Ease;
using platform::GameObject;
using platform::Tween;

namespace {
// Coins are interface images: their place is the anchored position when they have a rectangle.
platform::Vector2 PlaceOf(const platform::Transform& coin) {
    if (const auto* rect = dynamic_cast<const platform::RectTransform*>(&coin))
        return rect->anchoredPosition();
    return {coin.localPosition().x, coin.localPosition().y};
}

void PutAt(platform::Transform& coin, const platform::Vector2& place) {
    if (auto* rect = dynamic_cast<platform::RectTransform*>(&coin))
        rect->SetAnchoredPosition(place);
    else
        coin.SetLocalPosition({place, coin.localPosition().z});
}
}  // namespace

void CoinBurst::Record(const GameObject& pile, std::vector<platform::Vector2>& positions,
                       std::vector<platform::Quaternion>& rotations) {
    positions.clear();
    rotations.clear();
    for (const auto& coin : pile.children()) {
        positions.push_back(PlaceOf(coin->transform()));
        rotations.push_back(coin->transform().localRotation());
    }
}

void CoinBurst::Restore(const GameObject& pile, const std::vector<platform::Vector2>& positions,
                        const std::vector<platform::Quaternion>& rotations) {
    // The shortest of the three counts bounds the loop, so coins added after recording are left
    // alone and empty arrays restore nothing.
    const size_t count = std::min({pile.childCount(), positions.size(), rotations.size()});
    for (size_t i = 0; i < count; ++i) {
        platform::Transform& coin = pile.GetChild(i)->transform();
        PutAt(coin, positions[i]);
        coin.SetLocalRotation(rotations[i]);
        coin.SetLocalScale(platform::Vector3(0));
    }
}

void CoinBurst::Play(GameObject& pile, GameObject* target, GameObject* pulsed, const Timing& timing, bool fly,
                     const std::function<void()>& onCoin) {
    pile.SetActive(true);
    float delay = 0;
    for (const auto& child : pile.children()) {
        platform::Transform& coin = child->transform();
        Tween::Scale(coin, 1.f, timing.scaleIn).SetDelay(delay).SetEase(Ease::OutBack).SetUnscaledTime();
        // With a stagger of 0.02 s the third coin is delayed by 0.04 s; given hide times of 0.5 s
        // and 0.7 s, it vanishes at 0.54 s if it stays and at 0.74 s if it flies.
        float hideAt = delay + timing.hideAtWithoutFlight;
        if (fly && target) {
            Tween::Move(coin, target->transform().position(), 0.4f)
                .SetDelay(delay + timing.flightStart)
                .SetEase(Ease::InBack)
                .SetUnscaledTime();
            hideAt = delay + timing.hideAt;
        }
        // A tween of zero length serves as a timed switch: the coin disappears in one step at
        // hideAt.
        Tween::Scale(coin, 0.f, 0.f).SetDelay(hideAt).SetUnscaledTime();
        if (onCoin) onCoin();
        delay += timing.stagger;
    }
    if (pulsed) {
        // Ten yoyo loops of 0.1 s make five swells and returns; an even number is needed for the
        // display to end at its starting scale.
        Tween::Scale(pulsed->transform(), 1.1f, 0.1f)
            .SetDelay(1.2f)
            .SetLoops(10, platform::LoopType::Yoyo)
            .SetEase(Ease::InOutSine)
            .SetUnscaledTime();
    }
}
