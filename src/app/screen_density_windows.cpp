// The screen's density on Windows. The program's manifest declares it
// per-monitor DPI aware, so Windows does not stretch its window: the program
// asks for the window in screen pixels and, moved to a screen of another
// density, takes the rectangle Windows suggests (WM_DPICHANGED). Whatever is
// newer than Windows 7 is looked up at run time, the system DPI its fallback.
#include "app/screen_density.h"

#include <windows.h>

#include "app/application.h"
#include "app/screen_scale.h"

namespace {

using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI: the density the user chose

// freeglut's own procedure for the window, which every message but one goes on to.
WNDPROC glutWindowProcedure = nullptr;

// The user's density for the primary monitor, where the window opens:
// GetDpiForMonitor from Windows 8.1 on, taken from System32 alone.
bool primaryMonitorDpi(UINT& dpi) {
    const HMODULE shcore = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (shcore == nullptr) {
        return false;
    }
    const auto getDpiForMonitor = reinterpret_cast<GetDpiForMonitorFunction>(
        reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
    UINT dpiY = 0;
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    const bool found = getDpiForMonitor && getDpiForMonitor(primary, kEffectiveDpi, &dpi, &dpiY) == S_OK;
    FreeLibrary(shcore);
    return found;
}

// The system DPI, which every Windows since XP reports.
UINT systemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

// Takes the window to a screen of another density: the scale first, so the
// reshape that the new size brings finds it.
LRESULT CALLBACK followDpiChanges(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DPICHANGED) {
        changeDisplayScale(scaleForDpi(LOWORD(wParam)));
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    return CallWindowProcA(glutWindowProcedure, window, message, wParam, lParam);
}

}  // namespace

float screenScale(const char*) {
    UINT dpi = 0;
    if (!primaryMonitorDpi(dpi)) {
        dpi = systemDpi();
    }
    return scaleForDpi(dpi);
}

// freeglut's window is an ANSI window whose device context is the current
// one; its procedure is wrapped for the one message freeglut does not know.
void followScreenDensity() {
    const HWND window = WindowFromDC(wglGetCurrentDC());
    if (window == nullptr) {
        return;
    }
    glutWindowProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(followDpiChanges)));
}
