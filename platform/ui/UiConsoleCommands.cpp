#include "platform/ui/UiConsoleCommands.h"

#include "platform/core/GameObject.h"
#include "platform/data/ConsoleCommands.h"
#include "platform/data/ObjectPath.h"
#include "platform/ui/Button.h"

namespace platform {
namespace {

ConsoleResult Click(const std::vector<std::string>& args, std::vector<std::string>&) {
    if (args.size() != 1) return {false, "usage: click PATH"};
    GameObject* object = ObjectPath::Find(args[0]);
    if (!object) return {false, "click: no object at '" + args[0] + "'"};
    Button* button = object->GetComponent<Button>();
    if (!button) return {false, "click: '" + args[0] + "' has no Button"};
    if (!object->activeInHierarchy() || !button->enabled())
        return {false, "click: '" + args[0] + "' is not active"};
    if (!button->IsInteractable()) return {false, "click: '" + args[0] + "' is not interactable"};
    button->Press();
    return {};
}

const bool registered = UiConsoleCommands::Register();

}  // namespace

bool UiConsoleCommands::Register() {
    return ConsoleCommands::Add("click", "click PATH  press the button at the object path", Click);
}

}  // namespace platform
