/*
 * Ties a component to the World and to the scheduler of owned routines. CallAfter looks up an
 * operation by name and runs it through StartRoutine, so it obeys the same rules as the
 * component's other routines.
 */
#include "engine/scene/Component.h"

#include "engine/routine/Scheduler.h"
#include "engine/scene/World.h"

#include <fmt/core.h>

namespace {

Routine WaitAndCall(float seconds, Component* target, const FieldList::Operation* operation)
{
    co_await Seconds{seconds};
    operation->call(dynamic_cast<void*>(target), operation->parameter);
}

} // namespace

void Component::SetEnabled(bool value)
{
    enabled = value;
    World::Get().Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    // The empty handle counts as not running, so awaiting it does not suspend.
    if (dying || !object->IsActiveInHierarchy())
        return {};
    return Scheduler::Owned().Start(std::move(routine), this);
}

void Component::StopAllRoutines()
{
    if (routineCount > 0)
        Scheduler::Owned().StopAllOf(this);
}

RoutineHandle Component::CallAfter(float seconds, std::string_view operation)
{
    const FieldList::Operation* const found = type->GetFields().FindOperation(operation);
    // A wrong name fails here, at the call, and not after the wait.
    if (!found)
        throw std::logic_error(
            fmt::format("{} has no operation \"{}\"; list it with Fields::Operation", type->name, operation));
    return StartRoutine(WaitAndCall(seconds, this, found));
}
