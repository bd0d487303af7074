/*
 * Turns keys into flat arrays and evaluates them at a given time. Keys come either from authored
 * data through Prepare or from code through SetKeys; both fill the same times and values, width_
 * floats per key, plus tangents for the Smooth mode. Sample reads just those arrays, so a change
 * to the authored keys has no effect until Prepare runs again.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <numeric>

namespace platform {

void AnimationCurve::Key::Reflect(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "value", value);
}

void AnimationCurve::Reflect(FieldVisitor& v) {
    Field(v, "path", path);
    Field(v, "property", property);
    Field(v, "interpolation", interpolation);
    Field(v, "keys", keys);
}

bool AnimationCurve::Prepare(std::string& error) {
    if (keys.empty()) {
        error = "curve '" + path + ":" + property + "' has no keys";
        return false;
    }
    const size_t width = keys.front().value.size();
    // Callers sample into buffers of four floats, so a wider key would overrun them.
    if (width < 1 || width > 4) {
        error = "curve '" + path + ":" + property + "': a key's value has one to four numbers";
        return false;
    }
    for (const Key& key : keys) {
        if (key.value.size() != width) {
            error = "curve '" + path + ":" + property + "': every key has " + std::to_string(width) +
                    " numbers, as the first";
            return false;
        }
    }
    // A copy is sorted, so the authored keys keep the order in which Reflect shows them.
    std::vector<Key> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    width_ = static_cast<int>(width);
    times_.clear();
    values_.clear();
    for (const Key& key : sorted) {
        // Negative times move to 0, which cannot disturb the sorted order.
        times_.push_back(std::max(0.f, key.time));
        values_.insert(values_.end(), key.value.begin(), key.value.end());
    }
    // Signs are aligned before the slopes are computed; a flipped neighbour would otherwise
    // produce a large false tangent.
    if (property == "localRotation" && width_ == 4) AlignQuaternions();
    if (interpolation == Interpolation::Smooth) ComputeSmoothTangents();
    return true;
}

// The times must be ascending, and property must be set beforehand since the quaternion test reads
// it. Values holds count * width floats, or three times that for Smooth.
void AnimationCurve::SetKeys(std::vector<float> times, const std::vector<float>& values, int width,
                             Interpolation mode) {
    interpolation = mode;
    width_ = width;
    times_ = std::move(times);
    const size_t count = times_.size();
    if (mode != Interpolation::Smooth) {
        values_ = values;
        if (property == "localRotation" && width_ == 4) AlignQuaternions();
        return;
    }
    // glTF cubic spline: in-tangent, value, out-tangent for each key.
    values_.assign(count * width, 0);
    inTangents_.assign(count * width, 0);
    outTangents_.assign(count * width, 0);
    for (size_t k = 0; k < count; ++k)
        for (int c = 0; c < width; ++c) {
            // With width 3, key 1 has its in-tangent at 9, its value at 12 and its out-tangent at
            // 15.
            inTangents_[k * width + c] = values[(k * 3 + 0) * width + c];
            values_[k * width + c] = values[(k * 3 + 1) * width + c];
            outTangents_[k * width + c] = values[(k * 3 + 2) * width + c];
        }
}

// Neighbouring quaternions on the same side of the sphere, so that blending takes the short way.
void AnimationCurve::AlignQuaternions() {
    for (size_t k = 1; k < times_.size(); ++k) {
        float* q = &values_[k * 4];
        const float* p = &values_[(k - 1) * 4];
        if (p[0] * q[0] + p[1] * q[1] + p[2] * q[2] + p[3] * q[3] < 0)
            for (int c = 0; c < 4; ++c) q[c] = -q[c];
    }
}

// Catmull-Rom slopes inside, flat at both ends so a swing eases in and out.
void AnimationCurve::ComputeSmoothTangents() {
    const size_t count = times_.size();
    inTangents_.assign(count * width_, 0);
    outTangents_.assign(count * width_, 0);
    for (size_t k = 1; k + 1 < count; ++k) {
        // Keys at 0, 1 and 3 seconds with values 0, 2 and 6 give the middle one a slope of (6 - 0)
        // / 3 = 2 per second.
        const float span = times_[k + 1] - times_[k - 1];
        // Neighbours at one and the same time would divide by zero, so the slope stays flat.
        if (span <= 0) continue;
        for (int c = 0; c < width_; ++c) {
            const float slope = (values_[(k + 1) * width_ + c] - values_[(k - 1) * width_ + c]) / span;
            inTangents_[k * width_ + c] = outTangents_[k * width_ + c] = slope;
        }
    }
}

// Out needs room for width_ floats; a curve without keys leaves it as it was.
void AnimationCurve::Sample(float time, float* out) const {
    const size_t count = times_.size();
    if (count == 0) return;
    const auto copyKey = [&](size_t k) { std::copy_n(&values_[k * width_], width_, out); };
    if (time <= times_.front()) return copyKey(0);
    if (time >= times_.back()) return copyKey(count - 1);
    // The time lies strictly between the first and last key here, so next is at least 1 and at
    // most count - 1. Among keys of equal time, prev becomes the last one.
    const size_t next = std::upper_bound(times_.begin(), times_.end(), time) - times_.begin();
    const size_t prev = next - 1;
    const float span = times_[next] - times_[prev];
    if (interpolation == Interpolation::Step || span <= 0) return copyKey(prev);
    const float s = (time - times_[prev]) / span;
    const float* a = &values_[prev * width_];
    const float* b = &values_[next * width_];
    if (interpolation == Interpolation::Linear) {
        for (int c = 0; c < width_; ++c) out[c] = a[c] + (b[c] - a[c]) * s;
        return;
    }
    // Cubic Hermite between the two keys.
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are per second while s runs from 0 to 1, hence the factor span on both tangent
    // terms below.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    const float* m0 = &outTangents_[prev * width_];
    const float* m1 = &inTangents_[next * width_];
    for (int c = 0; c < width_; ++c)
        out[c] = h00 * a[c] + h10 * span * m0[c] + h01 * b[c] + h11 * span * m1[c];
}

}  // namespace platform
