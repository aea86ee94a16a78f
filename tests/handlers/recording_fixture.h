// Each handler test starts from the initial scene and an empty recording.
#pragma once

#include <gtest/gtest.h>

#include "app/scene_state.h"
#include "gl_recorder.h"

class RecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = SceneState{};
        standIn::reset();
    }
};
