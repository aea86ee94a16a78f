// Minimizes or restores the window titled "Tarvenil", as the taskbar would,
// for the Wine tests: show_window minimize|restore. Asynchronously, so that
// it returns even while the program's thread is held in a frame.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool minimize = argc == 2 && std::strcmp(argv[1], "minimize") == 0;
    if (argc != 2 || (!minimize && std::strcmp(argv[1], "restore") != 0)) {
        std::fprintf(stderr, "usage: show_window minimize|restore\n");
        return 2;
    }
    const HWND window = FindWindowA(nullptr, "Tarvenil");
    if (window == nullptr) {
        std::fprintf(stderr, "show_window: no window titled Tarvenil\n");
        return 1;
    }
    return ShowWindowAsync(window, minimize ? SW_MINIMIZE : SW_RESTORE) ? 0 : 1;
}
