// The program has no console, so libstdc++'s verbose terminate handler, which prints the
// demangled type of an uncaught exception to stderr, would print to nowhere while linking
// in the whole demangler (about 46 KB). Exceptions are caught and reported at every
// window procedure and in WinMain; if one still escapes, end as std::terminate would.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
