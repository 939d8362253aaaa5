// Move-only owners for every Win32 handle the program creates, and scope objects for
// SelectObject and BeginPaint. Copying is deleted on purpose: a copied owner would
// close its handle twice.
#pragma once

#include <windows.h>

#include <memory>
#include <utility>

namespace skein {

// What a handle type holds when it holds nothing: null for most, INVALID_HANDLE_VALUE for
// the kernel handles of CreateFile and its kind.
template <typename T> constexpr T NullHandle() noexcept {
    return nullptr;
}
inline HANDLE InvalidHandleValue() noexcept {
    return INVALID_HANDLE_VALUE;
}

template <typename T, auto Close, T (*None)() = NullHandle<T>> class unique_handle {
  public:
    using pointer = T;

    unique_handle() noexcept = default;
    explicit unique_handle(pointer h) noexcept : h_(h) {}
    ~unique_handle() { reset(); }

    unique_handle(const unique_handle&) = delete;
    unique_handle& operator=(const unique_handle&) = delete;
    unique_handle(unique_handle&& other) noexcept : h_(other.release()) {}
    unique_handle& operator=(unique_handle&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    pointer get() const noexcept { return h_; }
    explicit operator bool() const noexcept { return h_ != None(); }

    pointer release() noexcept { return std::exchange(h_, None()); }
    void reset(pointer h = None()) noexcept {
        if (pointer old = std::exchange(h_, h); old != None())
            Close(old);
    }
    // For out-parameters of the Create* functions: frees what was held first.
    pointer* put() noexcept {
        reset();
        return &h_;
    }

  private:
    pointer h_ = None();
};

using unique_hbitmap = unique_handle<HBITMAP, DeleteObject>;
using unique_hbrush = unique_handle<HBRUSH, DeleteObject>;
using unique_hfont = unique_handle<HFONT, DeleteObject>;
using unique_hdc = unique_handle<HDC, DeleteDC>; // CreateCompatibleDC / CreateDC
using unique_hkey = unique_handle<HKEY, RegCloseKey>;
// Kernel handles that are null when there is none: mutexes, events, processes, threads.
using unique_kernel_handle = unique_handle<HANDLE, CloseHandle>;
// Kernel handles that are INVALID_HANDLE_VALUE when there is none: files (CreateFileW),
// snapshots (CreateToolhelp32Snapshot). Their null is a handle value like any other.
using unique_hfile = unique_handle<HANDLE, CloseHandle, InvalidHandleValue>;
using unique_hmenu = unique_handle<HMENU, DestroyMenu>;
using unique_hwnd = unique_handle<HWND, DestroyWindow>;     // the tests' bare windows
using unique_hmodule = unique_handle<HMODULE, FreeLibrary>; // LoadLibrary

// A table IP Helper allocated (GetIfTable2), freed by the FreeMibTable of the library that
// made it, which is found at run time and so travels with the pointer.
using FreeMibTableFunction = void(WINAPI*)(PVOID);
template <typename Table> using unique_mib_table = std::unique_ptr<Table, FreeMibTableFunction>;

// A DC from GetDC, given back with ReleaseDC to the window it came from.
class window_dc {
  public:
    explicit window_dc(HWND hwnd) noexcept : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
    ~window_dc() {
        if (dc_)
            ReleaseDC(hwnd_, dc_);
    }
    window_dc(const window_dc&) = delete;
    window_dc& operator=(const window_dc&) = delete;

    HDC get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

  private:
    HWND hwnd_;
    HDC dc_;
};

// BeginPaint/EndPaint for one WM_PAINT.
class paint_scope {
  public:
    explicit paint_scope(HWND hwnd) noexcept : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
    ~paint_scope() { EndPaint(hwnd_, &ps_); }
    paint_scope(const paint_scope&) = delete;
    paint_scope& operator=(const paint_scope&) = delete;

    HDC dc() const noexcept { return dc_; }
    const RECT& area() const noexcept { return ps_.rcPaint; }

  private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_ = nullptr;
};

// Selects the previous object back when the scope ends, so an owned object is never
// deleted while it is still selected. Movable: the moved-from scope restores nothing, the
// selection is the new owner's to end.
class select_scope {
  public:
    select_scope(HDC dc, HGDIOBJ obj) noexcept : dc_(dc), old_(SelectObject(dc, obj)) {}
    ~select_scope() { reset(); }
    select_scope(const select_scope&) = delete;
    select_scope& operator=(const select_scope&) = delete;
    select_scope(select_scope&& other) noexcept
        : dc_(other.dc_), old_(std::exchange(other.old_, nullptr)) {}
    // Ends this scope's own selection first, then takes over `other`'s. To select anew into
    // the same DC, reset() before making the new scope: made first, it would remember this
    // scope's object as the one to put back.
    select_scope& operator=(select_scope&& other) noexcept {
        if (this != &other) {
            reset();
            dc_ = other.dc_;
            old_ = std::exchange(other.old_, nullptr);
        }
        return *this;
    }

    // Selects the previous object back now; the end of the scope then does nothing.
    void reset() noexcept {
        if (old_ && old_ != HGDI_ERROR)
            SelectObject(dc_, old_);
        old_ = nullptr;
    }

  private:
    HDC dc_;
    HGDIOBJ old_;
};

} // namespace skein
