// The screen's density on X11: the desktop's Xft.dpi, from the screen's
// RESOURCE_MANAGER resources, as the toolkits read it. freeglut reads none,
// so the program asks the display GLUT was given, on a connection of its own.
#include "app/screen_density.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstring>

#include "app/screen_scale.h"

float screenScale(const char* displayName) {
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr) {
        return 1.0f;
    }
    float scale = 1.0f;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && type &&
                std::strcmp(type, "String") == 0) {
                scale = scaleForDpiText(value.addr);
            }
            XrmDestroyDatabase(database);
        }
    }
    XCloseDisplay(display);
    return scale;
}

// An X window keeps the size it was made with on any monitor: nothing to follow.
void followScreenDensity() {}
