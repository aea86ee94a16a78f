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

void writeFrameCount() {
    if (std::FILE* file = std::fopen(framesPath, "wb")) {
        std::fprintf(file, "%lu\n", framesSwapped);
        std::fclose(file);
    }
}

BOOL WINAPI swapBuffers(HDC dc) {
    const BOOL swapped = realSwapBuffers(dc);
    if (framesPath && ++framesSwapped % 16 == 0) {
        writeFrameCount();
    }
    frameProbe.endFrame();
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
        if (framesPath || frameProbe.active()) {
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
