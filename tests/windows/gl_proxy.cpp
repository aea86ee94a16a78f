// A stand-in opengl32.dll for the Windows program's tests under Wine. Put
// beside the program and preferred with WINEDLLOVERRIDES=opengl32=n,b, it
// forwards every call to the system's own opengl32.dll through a thunk, and
// watches a few calls only when asked, so the program runs at full speed
// otherwise:
//   TARVENIL_PROBE_FRAMES: file that receives the number of frames swapped,
//     rewritten every 16 frames and at exit
//   TARVENIL_PROBE_VERTICES: file that receives one line per frame, the
//     shared vertex-digest format (see frame_probe.h)
//   TARVENIL_PROBE_HOLD: file whose appearance the first frame's swap waits
//     for, so a test can queue input at a known tick
//   TARVENIL_PROBE_DPI_CHANGE: file whose appearance, holding a DPI, has the
//     window told that it moved to a screen of that density, as Windows
//     tells it; Wine carries no such message across processes
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame_probe.h"
#include "gl_proxy.h"

namespace {

using SwapBuffersFunction = BOOL(WINAPI*)(HDC);
using VertexFunction = void(WINAPI*)(float, float, float);
using ScaleFunction = void(WINAPI*)(float, float, float);
using RotateFunction = void(WINAPI*)(float, float, float, float);

SwapBuffersFunction realSwapBuffers;
VertexFunction realVertex3f;
ScaleFunction realScalef;
RotateFunction realRotatef;

unsigned long framesSwapped = 0;
const char* framesPath = nullptr;
FrameProbe frameProbe;
const char* dpiChangePath = nullptr;

void writeFrameCount() {
    if (std::FILE* file = std::fopen(framesPath, "wb")) {
        std::fprintf(file, "%lu\n", framesSwapped);
        std::fclose(file);
    }
}

// Once the file names a DPI, posts WM_DPICHANGED to the window of `dc` with
// the rectangle Windows would suggest: the same place, the client area
// scaled from the system DPI to the new one.
void postDpiChangeWhenAsked(HDC dc) {
    std::FILE* file = std::fopen(dpiChangePath, "rb");
    if (!file) {
        return;
    }
    int dpi = 0;
    const bool read = std::fscanf(file, "%d", &dpi) == 1;
    std::fclose(file);
    if (!read) {
        return;
    }
    dpiChangePath = nullptr;
    static RECT suggested;  // read by the window when the message arrives
    RECT client;
    const HWND window = WindowFromDC(dc);
    GetWindowRect(window, &suggested);
    GetClientRect(window, &client);
    const HDC screen = GetDC(nullptr);
    const int systemDpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    suggested.right += MulDiv(client.right, dpi, systemDpi) - client.right;
    suggested.bottom += MulDiv(client.bottom, dpi, systemDpi) - client.bottom;
    PostMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

BOOL WINAPI swapBuffers(HDC dc) {
    const BOOL swapped = realSwapBuffers(dc);
    if (framesPath && ++framesSwapped % 16 == 0) {
        writeFrameCount();
    }
    frameProbe.endFrame();
    if (dpiChangePath) {
        postDpiChangeWhenAsked(dc);
    }
    return swapped;
}

void WINAPI vertex3f(float x, float y, float z) {
    frameProbe.vertex(x, y, z);
    realVertex3f(x, y, z);
}

void WINAPI scalef(float x, float y, float z) {
    frameProbe.scale(x, y, z);
    realScalef(x, y, z);
}

void WINAPI rotatef(float degrees, float x, float y, float z) {
    frameProbe.rotate(degrees, x, y, z);
    realRotatef(degrees, x, y, z);
}

void** slotOf(const char* name) {
    for (int i = 0; i < kProxySlotCount; ++i) {
        if (std::strcmp(kProxySlots[i].name, name) == 0) {
            return kProxySlots[i].slot;
        }
    }
    return nullptr;
}

// Puts `hook` in the slot of `name`, keeping what was there in `real`.
template <typename Function>
void hook(const char* name, Function hookFunction, Function& real) {
    void** slot = slotOf(name);
    real = reinterpret_cast<Function>(*slot);
    *slot = reinterpret_cast<void*>(hookFunction);
}

bool loadRealOpenGL() {
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length + 16 >= MAX_PATH) {
        return false;
    }
    std::wcscpy(path + length, L"\\opengl32.dll");
    const HMODULE real = LoadLibraryW(path);
    if (!real) {
        return false;
    }
    for (int i = 0; i < kProxySlotCount; ++i) {
        *kProxySlots[i].slot = reinterpret_cast<void*>(GetProcAddress(real, kProxySlots[i].name));
    }
    return true;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        if (!loadRealOpenGL()) {
            return FALSE;
        }
        framesPath = std::getenv("TARVENIL_PROBE_FRAMES");
        frameProbe.open(std::getenv("TARVENIL_PROBE_VERTICES"), std::getenv("TARVENIL_PROBE_HOLD"));
        dpiChangePath = std::getenv("TARVENIL_PROBE_DPI_CHANGE");
        if (framesPath || frameProbe.active() || dpiChangePath) {
            hook("wglSwapBuffers", swapBuffers, realSwapBuffers);
        }
        if (frameProbe.active()) {
            hook("glVertex3f", vertex3f, realVertex3f);
            hook("glScalef", scalef, realScalef);
            hook("glRotatef", rotatef, realRotatef);
        }
    } else if (reason == DLL_PROCESS_DETACH && framesPath) {
        writeFrameCount();
    }
    return TRUE;
}
