/*
 * Builds the two message texts from lists of lines, which one helper joins into a single string.
 * Each call makes a new string, so nothing is shared between calls.
 */
#include "meter/message_box_texts.h"

#include "base/maker.h"

#include <initializer_list>
#include <string_view>

namespace skein::meter {

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string JoinLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    bool first = true;
    for (const std::string_view line : lines) {
        // The break goes in front of a line, so an empty list gives an empty text.
        if (!first)
            text += kCrLf;
        text += line;
        first = false;
    }
    return text;
}

} // namespace

// Worded as the program has always shown them; the spelling is part of the text.
std::string FirstRunMessage() {
    // A comma ends a line; literals with no comma between them are one line, wrapped only in the
    // source.
    return JoinLines({
        "Thanks for downloading this program.",
        "This is a simple bandwidth monitor, build to monitor download and upload data volume "
        "and connection speed.",
        "It is a light program that will only take max 4 mb ram. Unless like other "
        "ratewatcher's that takes 20-30 mb ram.",
        "The main window shows a line graph, download and upload speed and graph's maximum "
        "value. You can easily drag move or resize the widnow from bottom right corner. Right "
        "clicking will show a menu with basic commands like always on top and options, Exit "
        "etc. You can all colors and transparency there. Also you can set to start with "
        "widnows.",
        "",
        "Thanks for reading, this message was built to show for the first time only.",
    });
}

std::string AboutText() {
    const std::string email = "Email: " + std::string(kMakerEmail);
    // The list holds views, not strings: email outlives the call, and the temporary for the first
    // line lasts until JoinLines has copied it.
    return JoinLines({
        "Created by " + std::string(kMakerName),
        "Author: Orin Vasko",
        email,
        kMakerSite,
        "",
        "Thanks for using.",
    });
}

} // namespace skein::meter
