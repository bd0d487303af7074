/*
 * Loads animation clips and brings them into the form the animator plays from. A path with a '#'
 * goes to the glTF loader as file and animation name; another path is read as a data asset through
 * the Reflect methods and then passed to Prepare. Prepare has to run before playback, because it
 * gives the curves their widths, settles the length and orders the events.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/anim/GltfClipLoader.h"
#include "platform/data/DataAssetFile.h"

namespace platform {

void AnimationClip::Event::Reflect(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "function", function);
    Field(v, "stringParameter", stringParameter);
    Field(v, "floatParameter", floatParameter);
    Field(v, "intParameter", intParameter);
}

void AnimationClip::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "length", length);
    Field(v, "loop", loop);
    Field(v, "curves", curves);
    Field(v, "events", events);
}

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(const std::string& path, std::string& error) {
    const size_t hash = path.find('#');
    if (hash != std::string::npos)
        return GltfClipLoader::Load(path.substr(0, hash), path.substr(hash + 1), error);
    std::shared_ptr<AnimationClip> clip = DataAssetFile::Load<AnimationClip>(path, error);
    if (!clip) return nullptr;
    if (clip->name.empty()) clip->name = path;
    if (!clip->Prepare(error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return clip;
}

bool AnimationClip::Prepare(std::string& error) {
    float lastKey = 0;
    for (AnimationCurve& curve : curves) {
        // Curves filled through SetKeys already have a width and are left alone; they may have no
        // authored keys, which Prepare would refuse.
        if (curve.width() == 0 && !curve.Prepare(error)) return false;
        lastKey = std::max(lastKey, curve.endTime());
    }
    if (length <= 0) length = lastKey;
    // A NaN passes the test above, as it compares false with everything, and is caught here
    // because it differs from itself.
    if (length < 0 || !(length == length)) {
        error = "the length is not a number of seconds";
        return false;
    }
    for (Event& event : events) {
        if (event.function.empty()) {
            error = "an event at " + std::to_string(event.time) + " s names no function";
            return false;
        }
        // Keeps the event's normalised time within 0 to 1, where the animator looks for it.
        event.time = std::clamp(event.time, 0.f, duration());
    }
    // A stable sort keeps events of equal time in their authored order.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return true;
}

}  // namespace platform
