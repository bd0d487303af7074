/*
 * Finds one field of a component from a textual path and lets a visitor act on it. Parse splits
 * the path into name and index tokens; the Navigator then walks the component's Reflect, using
 * position_ to follow the tokens down through lists and records. When the last token matches, the
 * field goes to the target visitor. Reflect cannot be stopped midway, so done_ makes the Navigator
 * ignore whatever follows. Run-time fields can be reached too, since the Navigator keeps the
 * default VisitsRunTime.
 */
#include "platform/data/FieldPath.h"

#include <charconv>
#include <vector>

#include "platform/data/FieldVisitor.h"

namespace platform {

namespace {

// One step of a path: "Levels[0].Complete" becomes "Levels", index 0, "Complete".
struct Token {
    std::string name;  // empty for an index
    size_t index = 0;
};

bool Parse(std::string_view text, std::vector<Token>& tokens, std::string& error) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '[') {
            const size_t close = text.find(']', i);
            size_t index = 0;
            const char* first = text.data() + i + 1;
            const char* last = close == std::string_view::npos ? nullptr : text.data() + close;
            // The digits must fill the brackets exactly: "[2x]" stops at the x and is refused, as
            // is "[-1]", because size_t takes no sign. "[]" needs its own test, since there
            // from_chars stops at `first`, which equals `last`.
            if (!last || std::from_chars(first, last, index).ptr != last || first == last) {
                error = "bad index in field path '" + std::string(text) + "'";
                return false;
            }
            tokens.push_back({"", index});
            i = close + 1;
            // The dot after an index is skipped here; left in place, it would make the next name
            // come out empty and fail the path.
            if (i < text.size() && text[i] == '.') ++i;
            continue;
        }
        const size_t end = text.find_first_of(".[", i);
        const std::string_view name = text.substr(i, end == std::string_view::npos ? end : end - i);
        // Catches a leading dot and doubled ones, as in "a..b".
        if (name.empty()) {
            error = "bad field path '" + std::string(text) + "'";
            return false;
        }
        tokens.push_back({std::string(name), 0});
        // A dot is consumed, but a '[' is left for the index branch on the next round.
        i = end == std::string_view::npos ? text.size() : end + (text[end] == '.' ? 1 : 0);
    }
    // Refuses an empty path and one that starts with an index, because a component's own fields
    // are reached by name.
    if (tokens.empty() || tokens.front().name.empty()) {
        error = "bad field path '" + std::string(text) + "'";
        return false;
    }
    return true;
}

// Walks the declaration and hands the one field the tokens name to the target visitor.
class Navigator final : public FieldVisitor {
public:
    Navigator(const std::vector<Token>& tokens, FieldVisitor& target) : tokens_(tokens), target_(target) {}
    bool found() const { return found_; }
    const std::string& problem() const { return problem_; }

    void Visit(std::string_view n, bool& v) override {
        Leaf(n, [&] { target_.Visit("", v); });
    }
    void Visit(std::string_view n, int& v) override {
        Leaf(n, [&] { target_.Visit("", v); });
    }
    void Visit(std::string_view n, float& v) override {
        Leaf(n, [&] { target_.Visit("", v); });
    }
    void Visit(std::string_view n, std::string& v) override {
        Leaf(n, [&] { target_.Visit("", v); });
    }
    void Visit(std::string_view n, Vector2& v) override {
        Leaf(n, [&] { target_.Visit("", v); });
    }
    void Visit(std::string_view n, Vector3& v) override {
        Leaf(n, [&] { target_.Visit("", v); });
    }
    void Visit(std::string_view n, Vector4& v) override {
        Leaf(n, [&] { target_.Visit("", v); });
    }
    void Visit(std::string_view n, Quaternion& v) override {
        Leaf(n, [&] { target_.Visit("", v); });
    }
    void Visit(std::string_view n, Color& v) override {
        Leaf(n, [&] { target_.Visit("", v); });
    }
    void VisitEnum(std::string_view n, int& v, EnumNames names) override {
        Leaf(n, [&] { target_.VisitEnum("", v, names); });
    }
    void VisitObject(std::string_view n, Ref<GameObject>& v) override {
        Leaf(n, [&] { target_.VisitObject("", v); });
    }
    void VisitComponent(std::string_view n, ComponentRefAccess& v) override {
        Leaf(n, [&] { target_.VisitComponent("", v); });
    }
    void VisitAsset(std::string_view n, AssetRefBase& v) override {
        Leaf(n, [&] { target_.VisitAsset("", v); });
    }
    void VisitEvent(std::string_view n, EventBinding& v) override {
        Leaf(n, [&] { target_.VisitEvent("", v); });
    }

    void VisitList(std::string_view name, ListAccess& list) override {
        const Step step = Match(name);
        if (step == Step::Skip) return;
        if (step == Step::Target) return target_.VisitList("", list);
        // Match has moved past the list's own name, so this token should be the index.
        const Token& token = tokens_[position_];
        if (!token.name.empty() || token.index >= list.size()) {
            problem_ = token.name.empty() ? "index " + std::to_string(token.index) +
                                                " is past the end of a list of " + std::to_string(list.size())
                                          : "a list is reached by index, [0]";
            return;
        }
        if (position_ + 1 == tokens_.size()) {
            // Set by hand because the element goes straight to the target, without passing through
            // Match.
            found_ = true;
            list.VisitElement(target_, token.index);
        } else {
            // position_ still points at the index token. The element is visited under the name "",
            // which Match pairs with that token before moving on to the next.
            list.VisitElement(*this, token.index);
        }
        done_ = true;  // the named field was this one, found or not below it
    }

    void VisitRecord(std::string_view name, RecordAccess& record) override {
        const Step step = Match(name);
        if (step == Step::Skip) return;
        if (step == Step::Target) return target_.VisitRecord("", record);
        // An element that is a record arrives here with its index already consumed, so a further
        // index, as in "Levels[0][1]", is an error.
        if (!tokens_[position_].name.empty())
            record.VisitFields(*this);
        else
            problem_ = "a record has no index";
        done_ = true;
    }

private:
    enum class Step { Skip, Target, Descend };

    // Compares a field with the current token. An index token matches only a field named "", which
    // is how list elements are visited. On a match it either reports the target, if this was the
    // last token, or advances position_ for the caller to descend. position_ is not wound back, so
    // a caller that descends must set done_ afterwards.
    Step Match(std::string_view name) {
        if (done_ || position_ >= tokens_.size()) return Step::Skip;
        const Token& token = tokens_[position_];
        if (token.name.empty() ? !name.empty() : name != token.name) return Step::Skip;
        if (position_ + 1 == tokens_.size()) {
            found_ = done_ = true;
            return Step::Target;
        }
        ++position_;
        return Step::Descend;
    }

    template <class F>
    void Leaf(std::string_view name, F&& forward) {
        // A plain value must be the end of the path: "GameCash.x" matches GameCash with a token
        // left over and is reported as having no members.
        const Step step = Match(name);
        if (step == Step::Target)
            forward();
        else if (step == Step::Descend) {
            problem_ = "field '" + std::string(name) + "' has no members";
            done_ = true;
        }
    }

    const std::vector<Token>& tokens_;
    FieldVisitor& target_;
    size_t position_ = 0;
    bool found_ = false;
    bool done_ = false;
    std::string problem_;
};

}  // namespace

bool FieldPath::Apply(Component& component, std::string_view path, FieldVisitor& visitor,
                      std::string& error) {
    std::vector<Token> tokens;
    if (!Parse(path, tokens, error)) return false;
    Navigator navigator(tokens, visitor);
    component.Reflect(navigator);
    // True means the field was reached and visited; whether the visitor could use it is for the
    // visitor to tell.
    if (navigator.found()) return true;
    // A specific problem, such as an index past the end, is preferred; without one, no declared
    // name matched and the whole path is quoted.
    error = !navigator.problem().empty()
                ? navigator.problem()
                : std::string(component.TypeName()) + " has no field '" + std::string(path) + "'";
    return false;
}

}  // namespace platform
