// The galaxy drawn with the straightforward geometry: the program as first
// written, for the frame-rate comparison.
#include "app/gl_api.h"
#include "app/scene_state.h"
#include "render/galaxy.h"
#include "straightforward_galaxy.h"

void drawGalaxy() {
    glBegin(GL_LINES);
    straightforwardGalaxy(scene.starCount, scene.orbitSpeed, scene.tick,
                          [](float x, float y) { glVertex3f(x, y, 0.0f); });
    glEnd();
}
