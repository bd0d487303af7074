#include "platform/data/ConsoleCommands.h"

namespace platform {

std::map<std::string, ConsoleCommands::Entry, std::less<>>& ConsoleCommands::commands() {
    static std::map<std::string, Entry, std::less<>> registered;
    return registered;
}

bool ConsoleCommands::Add(std::string name, std::string usage, Handler handler) {
    commands()[std::move(name)] = Entry{std::move(usage), std::move(handler)};
    return true;
}

const ConsoleCommands::Handler* ConsoleCommands::Find(std::string_view name) {
    auto it = commands().find(name);
    return it == commands().end() ? nullptr : &it->second.handler;
}

std::vector<std::pair<std::string, std::string>> ConsoleCommands::List() {
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& [name, entry] : commands()) all.emplace_back(name, entry.usage);
    return all;
}

}  // namespace platform
