/*
 * Implements the click command. Click resolves its one argument as a '#' query, then as an object
 * path, then as a button label. The first two end in PressAt, which reports why a button cannot be
 * pressed; labels go to PressLabelled, which presses only a single match. Both the typed label and
 * the widgets' texts pass through AsRead, so markup and spacing do not affect the comparison.
 */
#include "platform/ui/UiConsoleCommands.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/data/ObjectPath.h"
#include "platform/data/ObjectQuery.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// The checks run from missing to inactive to not interactable, so the message names the first
// obstacle.
ConsoleResult PressAt(GameObject& object, const std::string& path) {
    Button* button = object.GetComponent<Button>();
    if (!button) return {false, "click: '" + path + "' has no Button"};
    if (!object.activeInHierarchy() || !button->enabled()) return {false, "click: '" + path + "' is not active"};
    if (!button->IsInteractable()) return {false, "click: '" + path + "' is not interactable"};
    button->Press();
    return {};
}

// Filters the label search: buttons that fail are passed over silently, where PressAt would report
// them.
bool Pressable(const Button& button) {
    return button.isActiveAndEnabled() && button.IsInteractable();
}

// The text as a reader sees it: rich-text tags left out, runs of blanks as one space, no blanks
// at the ends.
std::string AsRead(const std::string& text, std::vector<TextSpan>& spans) {
    spans.clear();
    // The spans leave out the tags. The bold argument does not matter here, as only the byte
    // ranges are used.
    RichText::Parse(text, false, spans);
    std::string read;
    bool blank = false;
    for (const TextSpan& span : spans) {
        for (size_t i = span.begin; i < span.end; ++i) {
            const char c = text[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                // A blank is only remembered here and written before the next visible character,
                // so those at either end vanish: " Buy \n now " reads "Buy now". The flag outlives
                // a span, so blanks on both sides of a tag also merge.
                blank = !read.empty();
                continue;
            }
            if (blank) read += ' ';
            blank = false;
            read += c;
        }
    }
    return read;
}

// A button's label is any shown text inside it, as read ("Sell $5" matches "<b>Sell</b>   $5").
bool LabelledSo(const Button& button, const std::string& label, std::vector<TextSpan>& spans) {
    // Each text is compared alone; a label split over two Text widgets does not match as a whole.
    std::vector<Text*> texts;
    button.gameObject().GetComponentsInChildren<Text>(texts);
    for (const Text* text : texts)
        if (text->isActiveAndEnabled() && AsRead(text->text, spans) == label) return true;
    return false;
}

ConsoleResult PressLabelled(const std::string& label) {
    std::vector<Button*> buttons;
    Engine::current().FindObjectsOfType<Button>(buttons, false);
    // One buffer serves every AsRead call below, which clears it first.
    std::vector<TextSpan> spans;
    const std::string wanted = AsRead(label, spans);
    std::vector<Button*> matches;
    for (Button* button : buttons)
        if (Pressable(*button) && LabelledSo(*button, wanted, spans)) matches.push_back(button);
    if (matches.empty()) return {false, "click: no active, interactable button labelled \"" + label + "\""};
    // An ambiguous label presses nothing and lists the paths, one of which can be given instead.
    if (matches.size() > 1) {
        std::string paths;
        for (const Button* button : matches) paths += (paths.empty() ? "" : ", ") + button->gameObject().Path();
        return {false, "click: " + std::to_string(matches.size()) + " buttons labelled \"" + label + "\": " + paths};
    }
    matches.front()->Press();
    return {};
}

// A path (or #Type) when it names an object, else the label of a button.
ConsoleResult Click(const std::vector<std::string>& args, std::vector<std::string>&) {
    // Exactly one argument, so a label with spaces has to be quoted.
    if (args.size() != 1) return {false, "usage: click PATH|\"Label\""};
    const std::string& word = args[0];
    // A '#' word never falls back to a label, even when the query finds nothing.
    if (word.starts_with('#')) {
        std::string error;
        GameObject* object = ObjectQuery::Resolve(word, error);
        if (!object) return {false, "click: " + error};
        return PressAt(*object, word);
    }
    // A path wins over a label: if the object found has no usable button, the command fails
    // without trying labels.
    if (GameObject* object = ObjectPath::Find(word)) return PressAt(*object, word);
    return PressLabelled(word);
}

// Runs during static initialisation, so ConsoleCommands::Add has to work before main.
const bool registered = UiConsoleCommands::Register();

}  // namespace

bool UiConsoleCommands::Register() {
    return ConsoleCommands::Add("click",
                                "click PATH|\"Label\"  press the button at the path, or the one active, "
                                "interactable button with that label",
                                Click);
}

}  // namespace platform
