// A DLL planted beside a program under the name of a system library (iphlpapi.dll,
// msimg32.dll...): when any process loads it, it leaves a file "<its own path>.loaded"
// naming that process, and does nothing else. Built once per name by the tests that plant
// it (tests/CMakeLists.txt, base/tests/CMakeLists.txt).
#include "base/handles_win.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason != DLL_PROCESS_ATTACH)
        return TRUE;
    wchar_t marker[MAX_PATH + 8];
    const DWORD length = GetModuleFileNameW(instance, marker, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return TRUE;
    lstrcpyW(marker + length, L".loaded");
    const skein::unique_hfile file(CreateFileW(marker, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return TRUE;
    wchar_t program[MAX_PATH];
    const DWORD programLength = GetModuleFileNameW(nullptr, program, MAX_PATH);
    DWORD written = 0;
    WriteFile(file.get(), program, programLength * sizeof(wchar_t), &written, nullptr);
    return TRUE;
}
