// A file's full name taken apart as Windows reads it: `\` and `/` both end a folder.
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

} // namespace skein
