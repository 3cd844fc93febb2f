#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"

namespace engine::testing {

/// A fresh world per test, stepped with fixed frame times so every run gives the same result.
class WorldFixture : public ::testing::Test {
protected:
    void StepFrames(int frames, float deltaTime = 0.02f) {
        for (int i = 0; i < frames; ++i) {
            world->Step(deltaTime);
        }
    }

    std::unique_ptr<World> world = std::make_unique<World>();
};

}  // namespace engine::testing
