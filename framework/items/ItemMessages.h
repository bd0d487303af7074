#pragma once
#include <string>

#include "framework/actor/Message.h"
#include "platform/core/Math.h"

namespace Varnholt::Items {

// The short messages of pickups ("Picked up ...", "Inventory Full"), for the HUD's message
// displayer to show: text, colour and line height. Until a displayer listens, the first message
// says so in the log.
class ItemMessages {
public:
    using Listener = Message<std::string, platform::Color, int>::Callback;

    static void AddListener(const Listener& listener);
    static void RemoveListener(const Listener& listener);
    static void Push(const std::string& text, const platform::Color& color, int lineHeight);
    // The last message pushed (console and tests).
    static const std::string& LastMessage();
    static int MessageCount();
};

}  // namespace Varnholt::Items
