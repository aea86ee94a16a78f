// The window's class and icon on X11, neither of which freeglut sets. The
// class matches the desktop entry's StartupWMClass, so docks and task bars
// put the window under the program's launcher; the icon comes from the
// program itself, so it shows wherever the program runs from.
#include "app/window_identity.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <iterator>

// The packaged icon at the sizes desktops show, made at build time.
#include "window_icon_pixels.h"

namespace {
char instanceName[] = "tarvenil";
char className[] = "Tarvenil";
}  // namespace

void setWindowIdentity() {
    // freeglut's connection to the X server it was given, and its window,
    // which is the current context's drawable.
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == None) {
        return;
    }
    XClassHint classHint{instanceName, className};
    XSetClassHint(display, window, &classHint);

    // Xlib hands on 32-bit property items from an array of longs.
    static unsigned long icon[std::size(kWindowIcon)];
    std::copy(std::begin(kWindowIcon), std::end(kWindowIcon), icon);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(icon), static_cast<int>(std::size(icon)));
    XFlush(display);
}
