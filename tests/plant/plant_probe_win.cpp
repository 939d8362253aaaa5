// Started by the planted-DLL test from the folder that holds the planted DLLs: loads each
// library named on its command line by its bare name, as a program's import table does,
// and exits with the number it could not load. It shows that the folder and Wine's
// preference for DLLs beside the program work in that run, so that a marker the meter
// did not write means something.
#include <windows.h>
#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args)
        return 100;
    int missing = 0;
    for (int i = 1; i < count; ++i)
        if (!LoadLibraryW(args[i]))
            ++missing;
    LocalFree(args);
    return missing;
}
