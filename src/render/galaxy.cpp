/*
 * Streams generated star vertices straight into GL_LINES pairs, starting a new pair at a vertex
 * limit.
 */
#include "render/galaxy.h"

#include "app/gl_api.h"
#include "app/scene_state.h"
#include "render/galaxy_geometry.h"
#include "render/vertices_per_pair.h"

void drawGalaxy() { drawGalaxyInPairs(kMaxVerticesPerPair); }

void drawGalaxyInPairs(int maxVertices) {
    int inPair = 0;
    glBegin(GL_LINES);
    generateGalaxy(scene.starCount, scene.orbitSpeed, scene.tick, [&inPair, maxVertices](float x, float y) {
        // Tested before the vertex goes out, so a new pair is never empty; an even limit keeps a
        // segment's two ends together.
        if (maxVertices > 0 && inPair == maxVertices) {
            glEnd();
            glBegin(GL_LINES);
            inPair = 0;
        }
        ++inPair;
        glVertex3f(x, y, 0.0f);
    });
    glEnd();
}
