/*
 * Keeps the table of console commands and cuts typed lines into pieces for it. A line goes through
 * SplitCommands first, which leaves quotes and escapes untouched, and each resulting command then
 * goes through SplitWords, which removes them. The first word is the name to look up with Find,
 * and the others are the handler's arguments.
 */
#include "platform/data/ConsoleCommands.h"

namespace platform {

// Built on first use, so modules can register during static initialisation in whatever order their
// files run. std::less<> lets Find search by string_view without making a string.
std::map<std::string, ConsoleCommands::Entry, std::less<>>& ConsoleCommands::commands() {
    static std::map<std::string, Entry, std::less<>> registered;
    return registered;
}

// A name added twice keeps the later entry. The result is always true, so that a call can
// initialise a static variable and be chained with &&.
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

namespace platform {

std::vector<std::string> ConsoleCommands::SplitCommands(std::string_view line) {
    std::vector<std::string> commands;
    std::string current;
    bool quoted = false;
    int depth = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            current += c;
            // The escaped character is taken along with its backslash, so \" does not end the
            // quoted part.
            if (c == '\\' && i + 1 < line.size())
                current += line[++i];
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"')
            quoted = true;
        else if (c == '[' || c == '{')
            ++depth;
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
        // In `set A B.c [1;2]; dump A` the first ';' is at depth 1 and is kept; the second is at
        // depth 0 and splits.
        if (c == ';' && depth == 0) {
            commands.push_back(std::move(current));
            current.clear();
            continue;
        }
        current += c;
    }
    commands.push_back(std::move(current));
    // Blank commands (a trailing ';') are dropped; the rest lose their outer blanks.
    std::vector<std::string> trimmed;
    for (std::string& command : commands) {
        const size_t first = command.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) continue;
        const size_t last = command.find_last_not_of(" \t\r\n");
        trimmed.push_back(command.substr(first, last - first + 1));
    }
    return trimmed;
}

std::vector<std::string> ConsoleCommands::SplitWords(std::string_view command) {
    std::vector<std::string> words;
    size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < command.size()) {
        while (i < command.size() && blank(command[i])) ++i;
        if (i >= command.size()) break;
        const char c = command[i];
        if (c == '[' || c == '{') {
            // `[1, 2]  ` becomes the single word `[1, 2]`: inner blanks stay, trailing ones go.
            std::string_view rest = command.substr(i);
            while (!rest.empty() && blank(rest.back())) rest.remove_suffix(1);
            words.emplace_back(rest);
            break;
        }
        std::string word;
        if (c == '"') {
            ++i;
            while (i < command.size() && command[i] != '"') {
                if (command[i] == '\\' && i + 1 < command.size()) {
                    const char e = command[++i];
                    word += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    word += command[i];
                }
                ++i;
            }
            // With no closing quote this steps one past the end, which the loop conditions
            // tolerate; the word is then everything after the opening quote.
            ++i;  // the closing quote
        } else {
            while (i < command.size() && !blank(command[i])) word += command[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace platform
