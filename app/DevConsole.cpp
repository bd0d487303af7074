/*
 * Runs typed console commands and shows them together with the engine's log. Enter in the input
 * line passes the text to Submit, which records it in the history and queues it; RunPending later
 * hands each queued line to Run. Run executes it on an inner Console that writes into output_, and
 * FlushOutput moves that text into log_, which DrawScrollBack shows. The arrow keys reach Recall
 * through HistoryCallback, with historyIndex_ marking the place in the history.
 */
#include "app/DevConsole.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/data/ConsoleCommands.h"

namespace app {

using platform::ConsoleCommands;

namespace {

ImVec4 ColourOf(DevLog::Kind kind) {
    switch (kind) {
        case DevLog::Kind::Command:
            return {0.55f, 0.8f, 1.f, 1.f};
        case DevLog::Kind::Output:
            return {0.95f, 0.95f, 0.95f, 1.f};
        case DevLog::Kind::Error:
        case DevLog::Kind::LogError:
            return {1.f, 0.4f, 0.4f, 1.f};
        case DevLog::Kind::LogWarning:
            return {1.f, 0.8f, 0.3f, 1.f};
        case DevLog::Kind::LogInfo:
            break;
    }
    return {0.65f, 0.65f, 0.65f, 1.f};
}

bool IsLogLine(DevLog::Kind kind) {
    return kind == DevLog::Kind::LogInfo || kind == DevLog::Kind::LogWarning ||
           kind == DevLog::Kind::LogError;
}

// Called by ImGui while the input line is being edited; UserData is the DevConsole that
// DrawInputLine passes along.
int HistoryCallback(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag != ImGuiInputTextFlags_CallbackHistory) return 0;
    auto* console = static_cast<DevConsole*>(data->UserData);
    const int direction = data->EventKey == ImGuiKey_UpArrow ? -1 : 1;
    const std::optional<std::string> text =
        console->Recall(direction, std::string_view(data->Buf, static_cast<size_t>(data->BufTextLen)));
    if (!text) return 0;
    // The text is replaced through ImGui's own calls, which keep its length and cursor in step
    // with the buffer.
    data->DeleteChars(0, data->BufTextLen);
    data->InsertChars(0, text->c_str());
    return 0;
}

}  // namespace

// The inner Console keeps a reference to output_, which is declared before it and so is built
// earlier and destroyed later.
DevConsole::DevConsole(platform::Engine& engine, platform::SceneManager& scenes, float frameSeconds)
    : engine_(engine),
      scenes_(scenes),
      frameSeconds_(frameSeconds),
      console_(std::make_unique<Console>(engine, scenes, frameSeconds, output_)),
      log_("console: ") {}

// Leading blanks are dropped, so "  frames 1" and "frames 1" count as the same line in the
// history.
void DevConsole::Submit(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return;
    AddHistory(line.substr(first));
    pending_.emplace_back(line.substr(first));
}

void DevConsole::RunPending() {
    // A command may submit nothing, but keep the loop safe against it anyway.
    std::vector<std::string> lines;
    // The swap leaves pending_ empty before anything runs, so a line queued meanwhile waits for
    // the next call.
    lines.swap(pending_);
    for (const std::string& line : lines) Run(line);
}

void DevConsole::Run(std::string_view line) {
    log_.Add(DevLog::Kind::Command, "> " + std::string(line));
    // Commands are passed on one at a time, so that each one's output enters the log before the
    // next begins and the command that stopped the console is known.
    for (const std::string& command : ConsoleCommands::SplitCommands(line)) {
        console_->RunLine(command);
        FlushOutput();
        if (!console_->stopped()) continue;
        const std::vector<std::string> words = ConsoleCommands::SplitWords(command);
        // A quit with a bad code never gets here, since it does not stop the console. Any other
        // command that stops it leaves the game running.
        if (!words.empty() && words.front() == "quit") engine_.RequestQuit(console_->exitCode());
        // A failed expect ends a script; here it ends the line, and the next line runs afresh.
        console_ = std::make_unique<Console>(engine_, scenes_, frameSeconds_, output_);
        break;
    }
}

void DevConsole::FlushOutput() {
    // The text is copied before the stream is emptied, because the views below point into it;
    // without the emptying, old output would be logged again after the next command.
    const std::string text = output_.str();
    output_.str({});
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        if (!line.empty())
            log_.Add(line.starts_with("{\"error\"") ? DevLog::Kind::Error : DevLog::Kind::Output, line);
        start = end + 1;
    }
}

void DevConsole::AddHistory(std::string_view line) {
    // Reset even when the line is not stored, so a submitted line always ends a walk through the
    // history.
    historyIndex_ = -1;
    if (!history_.empty() && history_.back() == line) return;
    // Dropping the oldest entry first keeps the size at kHistorySize or below.
    if (history_.size() >= kHistorySize) history_.erase(history_.begin());
    history_.emplace_back(line);
}

// With history a, b and "c" being typed, up gives b, then a, then nothing; down gives b, then c
// again, which ends the walk. The typed text is saved only on the first step up, so edits made to
// a recalled line are not kept.
std::optional<std::string> DevConsole::Recall(int direction, std::string_view typing) {
    const int newest = static_cast<int>(history_.size()) - 1;
    if (direction < 0) {
        if (newest < 0 || historyIndex_ == 0) return std::nullopt;
        if (historyIndex_ < 0) {
            typingBeforeRecall_ = typing;
            historyIndex_ = newest;
        } else {
            --historyIndex_;
        }
        return history_[historyIndex_];
    }
    if (historyIndex_ < 0) return std::nullopt;
    if (historyIndex_ < newest) return history_[++historyIndex_];
    historyIndex_ = -1;
    return typingBeforeRecall_;
}

// ---- Drawing -------------------------------------------------------------------------------------

void DevConsole::Draw(bool focusInput) {
    ImGui::Checkbox("log", &showLog_);
    ImGui::SameLine();
    if (ImGui::Button("clear")) log_.Clear();
    ImGui::SameLine();
    if (ImGui::Button("copy")) {
        std::string all;
        // Uses the same filter as the scroll-back, so hidden log lines are not copied.
        log_.ForEach([&](const DevLog::Line& line) {
            if (showLog_ || !IsLogLine(line.kind)) all.append(line.text).push_back('\n');
        });
        ImGui::SetClipboardText(all.c_str());
    }
    DrawScrollBack();
    DrawInputLine(focusInput);
}

void DevConsole::DrawScrollBack() {
    // Height kept free for the separator and the input line; a negative child height tells ImGui
    // to leave that much space below.
    const float footer = ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeightWithSpacing();
    ImGui::BeginChild("scrollback", ImVec2(0, -footer), false, ImGuiWindowFlags_HorizontalScrollbar);
    // Whether the view is at the bottom, with a pixel of slack for rounding. A reader who has
    // scrolled up is not pulled down by new lines.
    const bool atEnd = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.f;
    log_.ForEach([this](const DevLog::Line& line) {
        if (!showLog_ && IsLogLine(line.kind)) return;
        ImGui::PushStyleColor(ImGuiCol_Text, ColourOf(line.kind));
        ImGui::TextUnformatted(line.text.data(), line.text.data() + line.text.size());
        ImGui::PopStyleColor();
    });
    const uint64_t added = log_.added();
    // refocus_ is still set from an Enter in an earlier frame, because DrawInputLine clears it
    // only after this has run. The output of a line just typed is therefore scrolled to even from
    // further up.
    if (added != seenLines_ && (atEnd || refocus_)) ImGui::SetScrollHereY(1.f);
    seenLines_ = added;
    ImGui::EndChild();
}

void DevConsole::DrawInputLine(bool focusInput) {
    ImGui::Separator();
    ImGui::SetNextItemWidth(-1.f);
    // The focus request applies to the next widget, so it has to come before the input field.
    if (focusInput || refocus_) ImGui::SetKeyboardFocusHere();
    refocus_ = false;
    const ImGuiInputTextFlags flags =
        ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory;
    if (ImGui::InputTextWithHint("##command", "command (help lists them)", &input_, flags, HistoryCallback,
                                 this)) {
        Submit(input_);
        input_.clear();
        refocus_ = true;  // Enter leaves the field; typing the next line should not need a click
    }
}

}  // namespace app
