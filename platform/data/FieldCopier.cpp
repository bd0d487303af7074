/*
 * Copies a component's authored fields in two walks over Reflect. The Collector walks the source
 * and appends one entry per value, list or record to entries_; the Applier then walks the
 * destination and consumes the entries in the same order, checking each kind. Field names are
 * ignored, so order and kind alone pair the fields. Most entries point into the source, which must
 * therefore stay unchanged until the second walk ends. Object and component references pass
 * through the caller's Remap on the way.
 */
#include "platform/data/FieldCopier.h"

#include "platform/core/Log.h"

namespace platform {

namespace {

using Kind = FieldCopier::Kind;
using Entry = FieldCopier::Entry;

// Walks the source declaration and notes where every value is.
class Collector final : public FieldVisitor {
public:
    explicit Collector(std::vector<Entry>& entries) : entries_(entries) {}
    // Must give the same answer as the Applier's: if one walk saw run-time fields and the other
    // did not, the entries would no longer line up.
    bool VisitsRunTime() const override { return false; }
    void Visit(std::string_view, bool& v) override { Note(Kind::Bool, &v); }
    void Visit(std::string_view, int& v) override { Note(Kind::Int, &v); }
    void Visit(std::string_view, float& v) override { Note(Kind::Float, &v); }
    void Visit(std::string_view, std::string& v) override { Note(Kind::String, &v); }
    void Visit(std::string_view, Vector2& v) override { Note(Kind::Vector2, &v); }
    void Visit(std::string_view, Vector3& v) override { Note(Kind::Vector3, &v); }
    void Visit(std::string_view, Vector4& v) override { Note(Kind::Vector4, &v); }
    void Visit(std::string_view, Quaternion& v) override { Note(Kind::Quaternion, &v); }
    void Visit(std::string_view, Color& v) override { Note(Kind::Color, &v); }
    // Enums are visited through a temporary int, so the value itself is kept.
    void VisitEnum(std::string_view, int& v, EnumNames) override {
        // Going through uint32_t keeps negative values intact: -1 is stored as 4294967295 and
        // turns back into -1 in the Applier.
        entries_.push_back({Kind::Enum, nullptr, static_cast<size_t>(static_cast<uint32_t>(v))});
    }
    void VisitObject(std::string_view, Ref<GameObject>& v) override { Note(Kind::Object, &v); }
    // The access object is a temporary made by Field, so its address would dangle by the second
    // walk; the component it refers to is noted instead, null for an empty reference.
    void VisitComponent(std::string_view, ComponentRefAccess& v) override { Note(Kind::Component, v.get()); }
    void VisitAsset(std::string_view, AssetRefBase& v) override { Note(Kind::Asset, &v); }
    void VisitEvent(std::string_view, EventBinding& v) override { Note(Kind::Event, &v); }
    void VisitList(std::string_view, ListAccess& list) override {
        // The length goes in ahead of the elements, so the Applier can resize its list before it
        // visits them. A list of two ints gives three entries: List with count 2, Int, Int.
        entries_.push_back({Kind::List, nullptr, list.size()});
        for (size_t i = 0; i < list.size(); ++i) list.VisitElement(*this, i);
    }
    void VisitRecord(std::string_view, RecordAccess& record) override {
        // A marker without a value: it makes the Applier enter a record at the same point in the
        // sequence.
        Note(Kind::Record, nullptr);
        record.VisitFields(*this);
    }

private:
    void Note(Kind kind, void* source) { entries_.push_back({kind, source, 0}); }
    std::vector<Entry>& entries_;
};

// Walks the destination declaration in the same order and takes the noted values.
class Applier final : public FieldVisitor {
public:
    Applier(const std::vector<Entry>& entries, const FieldCopier::Remap& remap)
        : entries_(entries), remap_(remap) {}
    bool VisitsRunTime() const override { return false; }
    // Both tests are needed. A wrong kind or too few entries clears ok_, but a destination that
    // declares fewer fields would merely leave entries over.
    bool ok() const { return ok_ && next_ == entries_.size(); }

    void Visit(std::string_view, bool& v) override { Assign(Kind::Bool, v); }
    void Visit(std::string_view, int& v) override { Assign(Kind::Int, v); }
    void Visit(std::string_view, float& v) override { Assign(Kind::Float, v); }
    void Visit(std::string_view, std::string& v) override { Assign(Kind::String, v); }
    void Visit(std::string_view, Vector2& v) override { Assign(Kind::Vector2, v); }
    void Visit(std::string_view, Vector3& v) override { Assign(Kind::Vector3, v); }
    void Visit(std::string_view, Vector4& v) override { Assign(Kind::Vector4, v); }
    void Visit(std::string_view, Quaternion& v) override { Assign(Kind::Quaternion, v); }
    void Visit(std::string_view, Color& v) override { Assign(Kind::Color, v); }
    void VisitEnum(std::string_view, int& v, EnumNames) override {
        // Sets Field's temporary, which Field casts back into the enum afterwards. When no entry
        // is taken the old value is written back.
        if (const Entry* e = Take(Kind::Enum)) v = static_cast<int>(static_cast<uint32_t>(e->count));
    }
    void VisitObject(std::string_view, Ref<GameObject>& v) override {
        if (const Entry* e = Take(Kind::Object))
            v = remap_.Object(static_cast<Ref<GameObject>*>(e->source)->get());
    }
    void VisitComponent(std::string_view, ComponentRefAccess& v) override {
        if (const Entry* e = Take(Kind::Component))
            v.Set(remap_.ComponentOf(static_cast<Component*>(e->source)));
    }
    void VisitAsset(std::string_view, AssetRefBase& v) override {
        if (const Entry* e = Take(Kind::Asset)) v.CopyFrom(*static_cast<AssetRefBase*>(e->source));
    }
    void VisitEvent(std::string_view, EventBinding& v) override {
        const Entry* e = Take(Kind::Event);
        if (!e) return;
        const auto& calls = static_cast<EventBinding*>(e->source)->calls();
        // Replaces the destination's authored calls and leaves its run-time listeners alone. The
        // copied calls still name the source's objects until the loop below remaps them.
        v.calls() = calls;
        for (EventBinding::Call& call : v.calls()) {
            call.target = remap_.Object(call.target.get());
            if (call.argument.kind == CallArgument::Kind::Object)
                call.argument.objectValue = remap_.Object(call.argument.objectValue.get());
        }
    }
    void VisitList(std::string_view, ListAccess& list) override {
        const Entry* e = Take(Kind::List);
        if (!e) return;
        // Elements are created or dropped first, so that each index visited below exists.
        list.Resize(e->count);
        for (size_t i = 0; i < e->count && ok_; ++i) list.VisitElement(*this, i);
    }
    void VisitRecord(std::string_view, RecordAccess& record) override {
        if (Take(Kind::Record)) record.VisitFields(*this);
    }

private:
    // Hands out the next entry if it has the expected kind. The first mismatch clears ok_ for
    // good, so later fields are left as they are instead of taking values meant for others.
    const Entry* Take(Kind kind) {
        if (!ok_ || next_ >= entries_.size() || entries_[next_].kind != kind) {
            ok_ = false;
            return nullptr;
        }
        return &entries_[next_++];
    }
    template <class T>
    void Assign(Kind kind, T& value) {
        // The kind check in Take is what makes this cast from void* valid: each kind must be noted
        // and assigned with the same C++ type.
        if (const Entry* e = Take(kind)) value = *static_cast<const T*>(e->source);
    }

    const std::vector<Entry>& entries_;
    const FieldCopier::Remap& remap_;
    size_t next_ = 0;
    bool ok_ = true;
};

}  // namespace

// Both components must declare the same fields in the same order. After a mismatch, the fields
// assigned before it keep their new values; nothing is rolled back.
bool FieldCopier::Copy(Component& from, Component& to, const Remap& remap) {
    // Entries from the previous copy point into another component, so they go before the new walk.
    entries_.clear();
    Collector collector(entries_);
    from.Reflect(collector);
    if (entries_.empty()) return true;
    Applier applier(entries_, remap);
    to.Reflect(applier);
    if (applier.ok()) return true;
    Log::Warning(std::string("The fields of ") + from.TypeName() + " on " + from.gameObject().Path() +
                 " could not be copied: its declaration walks differently on the copy.");
    return false;
}

}  // namespace platform
