// A file's full name taken apart and put together as Windows reads it: `\` and `/` both
// end a folder.
#pragma once

#include <string>
#include <string_view>

namespace skein {

struct FileNameParts {
    std::string folder; // up to the last separator, which it leaves out; empty without one
    std::string stem;   // the name after the separator without its last extension
};

// The module file name the system reports holds backslashes only, so either rule gives the
// same folder for it, and the autostart entries earlier versions wrote still match.
FileNameParts SplitFileName(std::string_view path);

// `folder`, a backslash unless the folder already ends in a separator (a drive's root,
// "C:\"), then `name`. An empty folder gives the name alone.
std::string JoinFileName(std::string_view folder, std::string_view name);
std::wstring JoinFileName(std::wstring_view folder, std::wstring_view name);

} // namespace skein
