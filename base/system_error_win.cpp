/*
 * Turns a Win32 error code into one readable sentence and throws it as std::runtime_error:
 * ThrowLastError passes the thread's code to ThrowSystemError, which appends the source place to
 * DescribeSystemError's text.
 */
#include "base/system_error_win.h"

#include "base/wide_text_win.h"

#include <stdexcept>
#include <string_view>

namespace skein {

std::string DescribeSystemError(const char* what, DWORD error) {
    std::string text = std::string(what) + ": error " + std::to_string(error);
    wchar_t message[512];
    // No arguments are passed, so inserts such as %1 must be left unexpanded; length is 0 when the
    // code has no text or it overflows the buffer.
    DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, message, static_cast<DWORD>(std::size(message)), nullptr);
    // The system ends its texts with a line break.
    while (length > 0 && (message[length - 1] == L'\n' || message[length - 1] == L'\r' ||
                          message[length - 1] == L' '))
        --length;
    // With no system text the sentence ends at the number, without empty parentheses.
    if (length > 0)
        text += " (" + Narrow(std::wstring_view(message, length)) + ")";
    return text;
}

void ThrowSystemError(const char* what, DWORD error, std::source_location where) {
    throw std::runtime_error(DescribeSystemError(what, error) + " at " + where.file_name() + ":" +
                             std::to_string(where.line()));
}

void ThrowLastError(const char* what, std::source_location where) {
    const DWORD error = GetLastError();
    ThrowSystemError(what, error, where);
}

} // namespace skein
