/*
 * Gives the shared scene its storage, starting from the member defaults.
 */
#include "app/scene_state.h"

SceneState scene;
