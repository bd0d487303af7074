/*
 * Plays one clip of the set on a given source, at a position or in 2D. The three ways share
 * Choose, which leaves the picked index in m_LastClipPlayed, and GetVolume, which draws a fresh
 * volume per call. Play alone applies the pitch range.
 */
#include "framework/actor/SoundPlayer.h"

#include "framework/actor/AudioUtils.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

namespace Varnholt {

namespace {
float RandomIn(const platform::Vector2& range) {
    return platform::Random::Shared().Range(range.x, range.y);
}
}  // namespace

void SoundPlayer::Play(platform::AudioSource* source, float volume) {
    Play(ItemSelection::Method::RandomExcludeLast, source, volume);
}

platform::AudioClip* SoundPlayer::Choose(ItemSelection::Method method) {
    const int count = ClipCount();
    if (count == 0) return nullptr;
    // Select needs a valid last index. With four clips, the initial -1 becomes 3, as does an index
    // left over from a longer list.
    if (m_LastClipPlayed < 0 || m_LastClipPlayed >= count) m_LastClipPlayed = count - 1;
    platform::Asset<platform::AudioClip>* chosen = ItemSelection::Select(m_Clips, m_LastClipPlayed, method);
    return chosen ? chosen->get() : nullptr;
}

void SoundPlayer::Play(ItemSelection::Method method, platform::AudioSource* source, float volume) {
    if (!source || m_Clips.empty()) return;
    if (!Choose(method)) return;
    // The clip is read back by index, so this relies on Select having stored its choice in
    // m_LastClipPlayed.
    const auto& clip = m_Clips[m_LastClipPlayed].shared();
    // Pitch belongs to the source, so it stays set after this clip ends.
    source->pitch = RandomIn(m_PitchRange);
    source->PlayOneShot(clip, GetVolume() * volume);
}

void SoundPlayer::PlayAtPosition(ItemSelection::Method method, const platform::Vector3& position,
                                 float volume) {
    if (!Choose(method)) return;
    platform::AudioSource::PlayClipAtPoint(m_Clips[m_LastClipPlayed].shared(), position,
                                           GetVolume() * volume);
}

void SoundPlayer::Play2D(ItemSelection::Method method, float volume) {
    if (!Choose(method)) return;
    if (AudioUtils* utils = AudioUtils::Instance())
        utils->Play2D(m_Clips[m_LastClipPlayed].shared(), GetVolume() * volume);
}

float SoundPlayer::GetVolume() const {
    return RandomIn(m_VolumeRange) * m_VolumeMultiplier;
}

}  // namespace Varnholt
