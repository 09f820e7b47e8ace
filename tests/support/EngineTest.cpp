/*
 * Runs engine frames for the tests, builds their scenes from JSON, and turns logged exceptions
 * into test failures.
 */
#include "support/EngineTest.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Templates.h"
#include "engine/scene/Frame.h"

#include <nlohmann/json.hpp>

EngineTest::EngineTest()
    : subscription(Log::Subscribe([this](LogType type, std::string_view message, std::string_view) {
          if (type == LogType::Exception)
              exceptions.emplace_back(message);
      }))
{}

EngineTest::~EngineTest()
{
    // Cleared while still subscribed, so that exceptions logged during the teardown are caught
    // too.
    Frame::Clear();
    Log::Unsubscribe(subscription);
    for (const std::string& message : exceptions)
        ADD_FAILURE() << "Logged exception: " << message;
}

void EngineTest::RunFrames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame::Step();
}

void EngineTest::RunSeconds(float seconds)
{
    // The slack keeps rounding in the summed frame times from adding one frame too many.
    const double end = Time::UnscaledNow() + seconds - Time::kSlack;
    while (Time::UnscaledNow() < end)
        Frame::Step();
}

Ref<GameObject> EngineTest::Build(std::string_view json)
{
    return Templates::Build(nlohmann::json::parse(json), "Test");
}
