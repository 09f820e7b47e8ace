#pragma once

#include "engine/scene/GameObject.h"

#include <gtest/gtest.h>

// A test that runs frames on the virtual clock. It fails on any logged exception that it did not take.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    static void RunFrames(int count = 1);
    static void RunSeconds(float seconds);
    // A live tree from JSON text in the form of a scene.
    static Ref<GameObject> Build(std::string_view json);

    template <class T>
    static Ref<T> Make()
    {
        return GameObject::Create()->AddComponent<T>();
    }

    std::vector<std::string> TakeExceptions() { return std::exchange(exceptions, {}); }

private:
    std::vector<std::string> exceptions;
    int subscription;
};
