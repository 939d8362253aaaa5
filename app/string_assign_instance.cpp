// libstdc++'s exception classes (cow-stdexcept.o, which any use of a standard container
// links in) call std::string::_M_assign. Unless the program holds a copy of its own, the
// linker takes the whole of libstdc++'s string-inst.o to supply that one function: 18 KB of
// the exe. With C++20 every use of it in our code is inlined, so one copy is made here.
#include <string>

template void std::string::_M_assign(const std::string&);
