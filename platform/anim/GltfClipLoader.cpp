/*
 * Loads one animation of a glTF file as an AnimationClip. Load reads the file, picks the animation
 * by index or name and hands it to Convert, which computes the node paths once and turns each
 * channel except morph weights into a curve. A channel's key times and values come through
 * GltfAccessor, are checked against each other, mirrored into the engine's frame and given to the
 * curve. Failure at one step ends the load with a null clip, and the error text gains the
 * animation or file name on its way up.
 */
#include "platform/anim/GltfClipLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/GltfAccessor.h"
#include "platform/core/Paths.h"
#include "platform/data/AssetDatabase.h"

namespace platform {

namespace {

// Clips and skins need no pictures: images are left undecoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Returning true reports the image as handled; false would make the whole file fail to load.
    return true;
}

// Empty text does not count as digits, which keeps it away from std::stoi in Load.
bool AllDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// glTF's x axis is mirrored in the engine's frame (as Model converts nodes).
void ToEngineFrame(const std::string& path, std::vector<float>& values, int stride) {
    // `stride` is the number of floats in one value: 4 for a rotation, 3 otherwise. Cubic tangents
    // have the same width as the values and are mirrored with them. Scales match neither branch
    // and stay as they are.
    const size_t count = values.size() / stride;
    for (size_t k = 0; k < count; ++k) {
        float* v = &values[k * stride];
        if (path == "translation") {
            v[0] = -v[0];
        } else if (path == "rotation") {  // x, y, z, w -> w, x, -y, -z
            const float x = v[0], y = v[1], z = v[2], w = v[3];
            // Mirroring x keeps the rotation's x part and flips y and z; w moves to the front. For
            // example (0, 0.6, 0, 0.8) becomes (0.8, 0, -0.6, 0).
            v[0] = w, v[1] = x, v[2] = -y, v[3] = -z;
        }
    }
}

// `paths` must hold one entry per glTF node, as NodePaths returns it, because the target node
// indexes it directly.
bool ConvertChannel(const tinygltf::Model& gltf, const tinygltf::Animation& animation,
                    const tinygltf::AnimationChannel& channel, const std::vector<std::string>& paths,
                    AnimationCurve& curve, std::string& error) {
    if (channel.target_node < 0 || channel.target_node >= static_cast<int>(gltf.nodes.size())) {
        error = "a channel targets no node";
        return false;
    }
    if (channel.sampler < 0 || channel.sampler >= static_cast<int>(animation.samplers.size())) {
        error = "a channel names no sampler";
        return false;
    }
    const tinygltf::AnimationSampler& sampler = animation.samplers[channel.sampler];
    const std::string& target = channel.target_path;
    // Translations and scales have three components. Morph weights, which have another layout,
    // were already skipped by Convert.
    const int width = target == "rotation" ? 4 : 3;
    std::vector<float> times, values;
    if (!GltfAccessor::ReadFloats(gltf, sampler.input, 1, times, error) ||
        !GltfAccessor::ReadFloats(gltf, sampler.output, width, values, error))
        return false;
    for (size_t i = 0; i < times.size(); ++i) {
        // Equal neighbouring times pass; only a step backwards is refused. The finite test is
        // needed because comparisons with NaN are false and would let it through.
        if (!std::isfinite(times[i]) || times[i] < 0 || (i > 0 && times[i] < times[i - 1])) {
            error = "key times must rise from 0";
            return false;
        }
    }
    // Linear is glTF's default, so it stands unless the sampler names one of the other two modes.
    AnimationCurve::Interpolation mode = AnimationCurve::Interpolation::Linear;
    if (sampler.interpolation == "STEP") mode = AnimationCurve::Interpolation::Step;
    if (sampler.interpolation == "CUBICSPLINE") mode = AnimationCurve::Interpolation::Smooth;
    // A cubic spline stores an in-tangent, the value and an out-tangent for each key.
    const size_t perKey = mode == AnimationCurve::Interpolation::Smooth ? 3 : 1;
    // Ten rotation keys need 10 * 4 * 1 = 40 floats when linear or stepped, and 10 * 4 * 3 = 120
    // when cubic.
    if (times.empty() || values.size() != times.size() * width * perKey) {
        error = "a sampler's output does not match its key times";
        return false;
    }
    ToEngineFrame(target, values, width);
    curve.path = paths[channel.target_node];
    curve.property = target == "translation" ? "localPosition"
                     : target == "rotation"  ? "localRotation"
                                             : "localScale";
    curve.SetKeys(std::move(times), values, width, mode);
    return true;
}

}  // namespace

bool GltfClipLoader::ReadFile(const std::string& file, tinygltf::Model& gltf, std::string& error) {
    const auto resolved = AssetDatabase::Resolve(file);
    if (!resolved) {
        error = "no file '" + file + "'";
        return false;
    }
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    std::string err, warn;
    const std::string full = resolved->string();
    // Only an ending of exactly .glb, in lower case, selects the binary reader; other names are
    // parsed as JSON text.
    const bool binary = full.size() > 4 && full.compare(full.size() - 4, 4, ".glb") == 0;
    const bool loaded = binary ? loader.LoadBinaryFromFile(&gltf, &err, &warn, full)
                               : loader.LoadASCIIFromFile(&gltf, &err, &warn, full);
    if (!loaded) error = file + ": " + (err.empty() ? "not a glTF 2.0 file" : err);
    return loaded;
}

std::vector<std::string> GltfClipLoader::NodePaths(const tinygltf::Model& gltf) {
    std::vector<std::string> paths(gltf.nodes.size());
    // A file without a default scene uses its first one. If there is no scene at all, every path
    // stays empty.
    const int sceneIndex = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
    if (sceneIndex >= static_cast<int>(gltf.scenes.size())) return paths;
    std::vector<bool> seen(gltf.nodes.size(), false);
    // Same naming and depth limit as Model, so paths match the instantiated objects.
    std::function<void(int, const std::string&, int)> walk = [&](int index, const std::string& parent,
                                                                 int depth) {
        // A node is visited once, so a cycle in the children ends, and a node listed under two
        // parents keeps the path of the first one reached.
        if (index < 0 || index >= static_cast<int>(gltf.nodes.size()) || depth > 64 || seen[index]) return;
        seen[index] = true;
        const tinygltf::Node& node = gltf.nodes[index];
        const std::string name = node.name.empty() ? "node" + std::to_string(index) : node.name;
        paths[index] = parent.empty() ? name : parent + "/" + name;
        // The child receives a reference into `paths`. It stays valid because the vector got its
        // full size up front and never grows.
        for (int child : node.children) walk(child, paths[index], depth + 1);
    };
    for (int root : gltf.scenes[sceneIndex].nodes) walk(root, "", 0);
    return paths;
}

// `index` must be a valid animation index; Load checks it before the call. One bad channel rejects
// the whole clip, so a partly converted one is never returned.
std::shared_ptr<AnimationClip> GltfClipLoader::Convert(const tinygltf::Model& gltf, int index,
                                                       std::string& error) {
    const tinygltf::Animation& animation = gltf.animations[index];
    auto clip = std::make_shared<AnimationClip>();
    clip->name = animation.name.empty() ? "animation" + std::to_string(index) : animation.name;
    const std::vector<std::string> paths = NodePaths(gltf);
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        if (channel.target_path == "weights") continue;  // morph targets are not drawn
        AnimationCurve curve;
        if (!ConvertChannel(gltf, animation, channel, paths, curve, error)) {
            error = "animation '" + clip->name + "': " + error;
            return nullptr;
        }
        clip->curves.push_back(std::move(curve));
    }
    if (!clip->Prepare(error)) return nullptr;
    return clip;
}

std::shared_ptr<AnimationClip> GltfClipLoader::Load(const std::string& file, const std::string& animation,
                                                    std::string& error) {
    tinygltf::Model gltf;
    if (!ReadFile(file, gltf, error)) return nullptr;
    int index = -1;
    // Fewer than six digits keeps std::stoi within int, at most 99999. Such text is taken as an
    // index even if an animation has that name; longer digit strings are looked up as names.
    if (AllDigits(animation) && animation.size() < 6) index = std::stoi(animation);
    // Runs only while no index is set, so the first of several animations with the same name wins.
    for (size_t i = 0; i < gltf.animations.size() && index < 0; ++i)
        if (gltf.animations[i].name == animation) index = static_cast<int>(i);
    if (index < 0 || index >= static_cast<int>(gltf.animations.size())) {
        error = file + " has no animation '" + animation + "'";
        return nullptr;
    }
    auto clip = Convert(gltf, index, error);
    if (!clip) error = file + ": " + error;
    return clip;
}

}  // namespace platform
