// The window's icons on Windows. freeglut's window class asks for an icon
// resource of its own name and falls back to the system's; the program's icon
// is resource 1, which Explorer shows, so the window is given it at the sizes
// the title bar, the taskbar and Alt+Tab ask for.
#include "app/window_identity.h"

#include <windows.h>

namespace {
constexpr WORD kProgramIcon = 1;  // as in tarvenil.rc

// The program's icon at the size the metrics name; shared, so it lives as
// long as the program and is never destroyed.
LPARAM programIcon(int widthMetric, int heightMetric) {
    return reinterpret_cast<LPARAM>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIcon),
                                               IMAGE_ICON, GetSystemMetrics(widthMetric),
                                               GetSystemMetrics(heightMetric), LR_SHARED));
}
}  // namespace

void setWindowIdentity() {
    const HWND window = WindowFromDC(wglGetCurrentDC());
    if (window == nullptr) {
        return;
    }
    SendMessageW(window, WM_SETICON, ICON_BIG, programIcon(SM_CXICON, SM_CYICON));
    SendMessageW(window, WM_SETICON, ICON_SMALL, programIcon(SM_CXSMICON, SM_CYSMICON));
}
