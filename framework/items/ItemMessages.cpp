/*
 * Passes pickup messages to listeners and remembers the latest text and a running count. All of it
 * sits in one static record shared by the whole program. A message pushed before a listener is
 * added is counted but not replayed to it.
 */
#include "framework/items/ItemMessages.h"

#include "platform/core/Log.h"

namespace Varnholt::Items {

namespace {

struct History {
    Message<std::string, platform::Color, int> pushed;
    int listeners = 0;
    std::string last;
    int count = 0;
    bool toldUnheard = false;
};

// Created on first use, so listeners may be added from static initialisers.
History& history() {
    static History kept;
    return kept;
}

}  // namespace

void ItemMessages::AddListener(const Listener& listener) {
    history().pushed.AddListener(listener);
    ++history().listeners;
}

void ItemMessages::RemoveListener(const Listener& listener) {
    history().pushed.RemoveListener(listener);
    if (history().listeners > 0) --history().listeners;
}

void ItemMessages::Push(const std::string& text, const platform::Color& color, int lineHeight) {
    History& kept = history();
    // Recorded before sending, so a listener that asks for LastMessage or MessageCount while
    // handling the message already sees this one.
    kept.last = text;
    ++kept.count;
    if (kept.listeners == 0 && !kept.toldUnheard) {
        kept.toldUnheard = true;
        platform::Log::Warning("items: no message displayer listens; pickup messages are not shown");
    }
    kept.pushed.Send(text, color, lineHeight);
}

const std::string& ItemMessages::LastMessage() {
    return history().last;
}

int ItemMessages::MessageCount() {
    return history().count;
}

}  // namespace Varnholt::Items
