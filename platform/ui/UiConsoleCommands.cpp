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

ConsoleResult PressAt(GameObject& object, const std::string& path) {
    Button* button = object.GetComponent<Button>();
    if (!button) return {false, "click: '" + path + "' has no Button"};
    if (!object.activeInHierarchy() || !button->enabled()) return {false, "click: '" + path + "' is not active"};
    if (!button->IsInteractable()) return {false, "click: '" + path + "' is not interactable"};
    button->Press();
    return {};
}

bool Pressable(const Button& button) {
    return button.isActiveAndEnabled() && button.IsInteractable();
}

// A button's label is a text inside it; its rich-text tags do not count ("Sell" matches "<b>Sell</b>").
bool LabelledSo(const Button& button, const std::string& label) {
    std::vector<Text*> texts;
    button.gameObject().GetComponentsInChildren<Text>(texts);
    std::vector<TextSpan> spans;
    for (const Text* text : texts) {
        if (!text->isActiveAndEnabled()) continue;
        if (text->text == label) return true;
        spans.clear();
        RichText::Parse(text->text, false, spans);
        std::string plain;
        for (const TextSpan& span : spans) plain.append(text->text, span.begin, span.end - span.begin);
        if (plain == label) return true;
    }
    return false;
}

ConsoleResult PressLabelled(const std::string& label) {
    std::vector<Button*> buttons;
    Engine::current().FindObjectsOfType<Button>(buttons, false);
    std::vector<Button*> matches;
    for (Button* button : buttons)
        if (Pressable(*button) && LabelledSo(*button, label)) matches.push_back(button);
    if (matches.empty()) return {false, "click: no active, interactable button labelled \"" + label + "\""};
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
    if (args.size() != 1) return {false, "usage: click PATH|\"Label\""};
    const std::string& word = args[0];
    if (word.starts_with('#')) {
        std::string error;
        GameObject* object = ObjectQuery::Resolve(word, error);
        if (!object) return {false, "click: " + error};
        return PressAt(*object, word);
    }
    if (GameObject* object = ObjectPath::Find(word)) return PressAt(*object, word);
    return PressLabelled(word);
}

const bool registered = UiConsoleCommands::Register();

}  // namespace

bool UiConsoleCommands::Register() {
    return ConsoleCommands::Add("click",
                                "click PATH|\"Label\"  press the button at the path, or the one active, "
                                "interactable button with that label",
                                Click);
}

}  // namespace platform
