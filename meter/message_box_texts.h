// The meter window's two message box texts. Lines are separated by CRLF, as the message
// box expects, with no line break after the last.
#pragma once

#include <string>

namespace skein::meter {

// Shown once, on the first run on an account.
std::string FirstRunMessage();

// The About box: maker, author, contact address, web site, an empty line, thanks.
std::string AboutText();

} // namespace skein::meter
