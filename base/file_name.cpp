#include "base/file_name.h"

namespace skein {

FileNameParts SplitFileName(std::string_view path) {
    FileNameParts parts;
    if (const std::size_t slash = path.find_last_of("\\/"); slash != std::string_view::npos) {
        parts.folder.assign(path.data(), slash);
        path.remove_prefix(slash + 1);
    }
    const std::size_t dot = path.find_last_of('.');
    parts.stem.assign(path.data(), dot == std::string_view::npos ? path.size() : dot);
    return parts;
}

} // namespace skein
