// The frame rate's floor: the first frame's vertices, computed once and sent
// again every frame with no arithmetic at all.
#include <vector>

#include "app/gl_api.h"
#include "app/scene_state.h"
#include "render/galaxy.h"
#include "render/galaxy_geometry.h"

void drawGalaxy() {
    static const std::vector<float> vertices = [] {
        std::vector<float> made;
        generateGalaxy(scene.starCount, scene.orbitSpeed, scene.tick, [&](float x, float y) {
            made.push_back(x);
            made.push_back(y);
        });
        return made;
    }();
    glBegin(GL_LINES);
    for (std::size_t i = 0; i < vertices.size(); i += 2) {
        glVertex3f(vertices[i], vertices[i + 1], 0.0f);
    }
    glEnd();
}
