/*
 * Feeds each generated vertex straight to OpenGL.
 */
#include "render/galaxy.h"

#include "app/gl_api.h"
#include "app/scene_state.h"
#include "render/galaxy_geometry.h"

void drawGalaxy() {
    glBegin(GL_LINES);
    // Vertices arrive two per segment, as GL_LINES needs.
    generateGalaxy(scene.starCount, scene.orbitSpeed, scene.tick, [](float x, float y) { glVertex3f(x, y, 0.0f); });
    glEnd();
}
