// The application title: the settings store's application name, the title of message
// boxes that have none of their own, and App.Title.
#pragma once

namespace skein {

inline constexpr char kAppTitle[] = "SkeinLight";

} // namespace skein
