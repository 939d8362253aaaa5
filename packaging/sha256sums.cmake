# cmake -DOUTPUT=<file> -P sha256sums.cmake <file>...
# Writes <file> in the format of sha256sum (and `sha256sum -c`): the hash, two spaces and
# the file's name without its folder, one line each.
set(lines "")
set(after_script FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_script)
        file(SHA256 "${CMAKE_ARGV${i}}" hash)
        get_filename_component(name "${CMAKE_ARGV${i}}" NAME)
        string(APPEND lines "${hash}  ${name}\n")
    elseif(CMAKE_ARGV${i} STREQUAL CMAKE_SCRIPT_MODE_FILE)
        set(after_script TRUE)
    endif()
endforeach()
file(WRITE "${OUTPUT}" "${lines}")
