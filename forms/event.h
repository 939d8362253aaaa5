// How the forms layer tells the program what happened: each form and control has typed
// events, public members named On<Event>, which the form's design wires to the handler
// named after the control and the event (Picture2.OnMouseDown -> Picture2_MouseDown). The
// window procedures inside forms/ turn messages into these events; nothing above forms/
// reads a window message.
#pragma once

#include <functional>
#include <utility>

namespace skein::forms {

template <typename... Args> using Event = std::function<void(Args...)>;

// An event nobody wired does nothing.
template <typename... Args, typename... Given>
void Raise(const Event<Args...>& event, Given&&... args) {
    if (event)
        event(std::forward<Given>(args)...);
}

} // namespace skein::forms
