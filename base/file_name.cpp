/*
 * Splits a path at its last separator and last dot, and joins folder and name through one template
 * for narrow and wide text.
 */
#include "base/file_name.h"

namespace skein {

namespace {

template <typename Char>
std::basic_string<Char> Joined(std::basic_string_view<Char> folder,
                               std::basic_string_view<Char> name) {
    std::basic_string<Char> path(folder);
    if (!path.empty() && path.back() != Char('\\') && path.back() != Char('/'))
        path += Char('\\');
    path += name;
    return path;
}

} // namespace

FileNameParts SplitFileName(std::string_view path) {
    FileNameParts parts;
    if (const std::size_t slash = path.find_last_of("\\/"); slash != std::string_view::npos) {
        parts.folder.assign(path.data(), slash);
        // The folder goes first, so a dot in its name is not taken for an extension:
        // "C:\a.b\read.me.txt" gives "C:\a.b" and "read.me", and "C:\a.b\readme" keeps "readme"
        // whole.
        path.remove_prefix(slash + 1);
    }
    const std::size_t dot = path.find_last_of('.');
    parts.stem.assign(path.data(), dot == std::string_view::npos ? path.size() : dot);
    return parts;
}

std::string JoinFileName(std::string_view folder, std::string_view name) {
    return Joined(folder, name);
}

std::wstring JoinFileName(std::wstring_view folder, std::wstring_view name) {
    return Joined(folder, name);
}

} // namespace skein
