/*
 * Ties an animation curve to what it drives, then copies floats between that target and the
 * animator's value arrays. Bind resolves the property name once: transform properties and the
 * active flag become a kind, while other names are split into component, field and optional
 * channel and end as a float pointer with a width. Read and Write switch on that kind and rely on
 * what Bind left behind, so they need a successful Bind first. Object and owner are asked for
 * again on each call, which lets a target disappear between frames.
 */
#include "platform/anim/AnimatedProperty.h"

#include <cstring>
#include <string_view>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldVisitor.h"
#include "platform/data/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

namespace {

// Walks a component's declared fields and remembers where the one named lives. Only plain
// numbers are animated; a transform's fields go through its own setters instead.
class FieldLocator final : public FieldVisitor {
public:
    explicit FieldLocator(std::string_view wanted) : wanted_(wanted) {}
    float* found = nullptr;
    int width = 0;

    // A vector or colour is taken as the address of its first float plus a count, so its
    // components must lie next to each other in channel order.
    void Visit(std::string_view n, float& v) override { Take(n, &v, 1); }
    void Visit(std::string_view n, Vector2& v) override { Take(n, &v.x, 2); }
    void Visit(std::string_view n, Vector3& v) override { Take(n, &v.x, 3); }
    void Visit(std::string_view n, Vector4& v) override { Take(n, &v.x, 4); }
    void Visit(std::string_view n, Color& v) override { Take(n, &v.r, 4); }
    // The remaining kinds are passed over, so naming one of them ends like naming a missing field:
    // found stays null and Bind reports that there is no such number field.
    void Visit(std::string_view, bool&) override {}
    void Visit(std::string_view, int&) override {}
    void Visit(std::string_view, std::string&) override {}
    void Visit(std::string_view, Quaternion&) override {}
    void VisitEnum(std::string_view, int&, EnumNames) override {}
    void VisitObject(std::string_view, Ref<GameObject>&) override {}
    void VisitComponent(std::string_view, ComponentRefAccess&) override {}
    void VisitAsset(std::string_view, AssetRefBase&) override {}
    void VisitEvent(std::string_view, EventBinding&) override {}
    void VisitList(std::string_view, ListAccess&) override {}
    void VisitRecord(std::string_view, RecordAccess&) override {}

private:
    void Take(std::string_view name, float* at, int size) {
        // The first field with the wanted name wins; a later one of the same name is ignored.
        if (found || name != wanted_) return;
        found = at;
        width = size;
    }
    std::string_view wanted_;
};

// Both spellings give the same index, so "color.x" and "color.r" mean the same float. An unknown
// suffix gives -1.
int Channel(std::string_view suffix) {
    if (suffix == "x" || suffix == "r") return 0;
    if (suffix == "y" || suffix == "g") return 1;
    if (suffix == "z" || suffix == "b") return 2;
    if (suffix == "w" || suffix == "a") return 3;
    return -1;
}

// "color.a" -> field "color", channel 3; "intensity" -> "intensity", -1 (all of it).
bool SplitChannel(std::string_view text, std::string_view& field, int& channel) {
    // Cutting at the last dot leaves earlier dots in the field name. A suffix that is no channel,
    // as in "tint.q", fails instead of being read as part of the name.
    const size_t dot = text.rfind('.');
    channel = -1;
    field = text;
    if (dot == std::string_view::npos) return true;
    field = text.substr(0, dot);
    channel = Channel(text.substr(dot + 1));
    return channel >= 0;
}

// Reduces a whole field to one of its floats. A colour starts at r with width 4, so channel 3
// moves the pointer to a and sets width 1; channel 2 of a two-float vector is refused. A negative
// channel keeps the field whole.
bool Narrow(float*& at, int& width, int channel, std::string& error) {
    if (channel < 0) return true;
    if (channel >= width) {
        error = "the field has no such channel";
        return false;
    }
    at += channel;
    width = 1;
    return true;
}

}  // namespace

// The curve must have its width already, from Prepare or SetKeys, or the width check at the end
// rejects it. A failed call may leave some members filled in, so the caller has to discard the
// object, as Animator::BindCurves does.
bool AnimatedProperty::Bind(GameObject& root, const AnimationCurve& curve, std::string& error) {
    GameObject* target = curve.path.empty() ? &root : root.Find(curve.path);
    if (!target) {
        error = "no object '" + curve.path + "' below '" + root.name() + "'";
        return false;
    }
    object = target;
    const std::string& property = curve.property;
    if (property == "localPosition" || property == "localScale") {
        kind = property == "localPosition" ? Kind::Position : Kind::Scale;
        width = 3;
    } else if (property == "localRotation" || property == "localEulerAngles") {
        // Both names end as one quaternion of width 4, so an Euler curve and a quaternion curve on
        // the same object can share a property. The flag records that this curve's keys still need
        // converting.
        kind = Kind::Rotation;
        width = 4;
        euler = property == "localEulerAngles";
    } else if (property == "active") {
        kind = Kind::Active;
        width = 1;
    } else {
        // The first dot ends the component type: "MeshRenderer.material.color.a" gives the type
        // "MeshRenderer" and the member "material.color.a".
        const size_t dot = property.find('.');
        if (dot == std::string::npos) {
            error = "unknown property '" + property + "'";
            return false;
        }
        const std::string type = property.substr(0, dot);
        Component* component = TypeRegistry::FindComponent(*target, type);
        if (!component || dynamic_cast<Transform*>(component)) {
            error = "'" + target->Path() + "' has no " + type + " whose fields can be animated";
            return false;
        }
        // The view is made over the curve's own string; property.substr would return a temporary
        // and leave member and name dangling.
        std::string_view member = std::string_view(property).substr(dot + 1), name;
        int channel = -1;
        kind = Kind::Floats;
        owner = component;
        if (member.starts_with("material.")) {
            auto* renderer = dynamic_cast<MeshRenderer*>(component);
            // Nine characters are the length of "material.", so SplitChannel sees "color.a" and
            // yields "color" with channel 3.
            if (!renderer || !SplitChannel(member.substr(9), name, channel) ||
                (name != "color" && name != "emission")) {
                error = "'" + property + "': a renderer's material.color or material.emission is animated";
                return false;
            }
            Material& own = renderer->material(0);
            // Held, so the field stays valid even if the renderer is given another material.
            material = renderer->materials.front().shared();
            field = name == "color" ? &own.color.r : &own.emission.r;
            width = 4;
        } else {
            if (!SplitChannel(member, name, channel)) {
                error = "'" + property + "': a channel is x, y, z, w or r, g, b, a";
                return false;
            }
            FieldLocator locator(name);
            // Reflect hands the component's fields to the locator by reference, so the address it
            // keeps points into the component itself and stays good only while that component
            // lives.
            component->Reflect(locator);
            if (!locator.found) {
                error = "'" + property + "': " + type + " has no number field '" + std::string(name) + "'";
                return false;
            }
            field = locator.found;
            width = locator.width;
        }
        if (!Narrow(field, width, channel, error)) {
            error = "'" + property + "': " + error;
            return false;
        }
    }
    // Euler keys have three numbers although the property holds a four-float quaternion; for the
    // other kinds the two widths agree.
    const int keyWidth = euler ? 3 : width;
    if (curve.width() != keyWidth) {
        error = "'" + property + "' takes " + std::to_string(keyWidth) + " numbers a key, not " +
                std::to_string(curve.width());
        return false;
    }
    // Has to come last, because Read depends on the kind, field and width settled above. Entries
    // of rest beyond the width stay zero.
    Read(rest);
    return true;
}

// Float fields match by address and width, so "color" and "color.r" start at the same float but
// remain two properties.
bool AnimatedProperty::SameTarget(const AnimatedProperty& other) const {
    if (object.get() != other.object.get() || kind != other.kind) return false;
    return kind != Kind::Floats || (field == other.field && width == other.width);
}

// Leaves out untouched when the object or the owning component is gone, so callers should fill it
// beforehand.
void AnimatedProperty::Read(float* out) const {
    GameObject* target = object.get();
    if (!target) return;
    const Transform& t = target->transform();
    switch (kind) {
        case Kind::Position:
            std::memcpy(out, &t.localPosition().x, 3 * sizeof(float));
            break;
        case Kind::Scale:
            std::memcpy(out, &t.localScale().x, 3 * sizeof(float));
            break;
        case Kind::Rotation: {
            const Quaternion& q = t.localRotation();
            // The order w, x, y, z is the one curves use and the one Write passes back to the
            // Quaternion constructor.
            out[0] = q.w, out[1] = q.x, out[2] = q.y, out[3] = q.z;
            break;
        }
        case Kind::Active:
            out[0] = target->activeSelf() ? 1.f : 0.f;
            break;
        case Kind::Floats:
            // The raw pointer is followed only after the owner is found alive, since the field may
            // lie inside that component.
            if (owner.get()) std::memcpy(out, field, width * sizeof(float));
            break;
    }
}

// Expects as many floats as the property's width. A vanished target makes the call do nothing.
void AnimatedProperty::Write(const float* value) const {
    GameObject* target = object.get();
    if (!target) return;
    Transform& t = target->transform();
    switch (kind) {
        case Kind::Position:
        case Kind::Scale: {
            const Vector3 v(value[0], value[1], value[2]);
            // Transform setters are skipped when the value is unchanged, so a pose that holds
            // still makes no setter calls.
            if (kind == Kind::Position && v != t.localPosition()) t.SetLocalPosition(v);
            if (kind == Kind::Scale && v != t.localScale()) t.SetLocalScale(v);
            break;
        }
        case Kind::Rotation: {
            const Quaternion q(value[0], value[1], value[2], value[3]);
            if (q != t.localRotation()) t.SetLocalRotation(q);
            break;
        }
        case Kind::Active: {
            // Blended or interpolated values fall between 0 and 1, so the flag switches past the
            // middle: 0.6 is on, while exactly 0.5 is off.
            const bool active = value[0] > 0.5f;
            if (active != target->activeSelf()) target->SetActive(active);
            break;
        }
        case Kind::Floats:
            if (owner.get()) std::memcpy(field, value, width * sizeof(float));
            break;
    }
}

}  // namespace platform
