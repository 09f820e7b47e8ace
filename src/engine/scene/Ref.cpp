/*
 * Constructing an entity takes a slot and Retire gives it back with its generation raised. The
 * most recently freed slot is reused first, so the generation is what tells an old handle from the
 * slot's next holder: a handle {5, 1} fails its lookup once slot 5 stands at 2. Generations start
 * at 1, which leaves 0 to mark an empty Ref.
 */
#include "engine/scene/Ref.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

std::vector<std::uint32_t>& FreeSlots()
{
    static auto* const free = new std::vector<std::uint32_t>;
    return *free;
}

} // namespace

Entity::Entity()
{
    // Never freed, so that a static Ref can still be tested while the process ends.
    static auto* const table = new std::vector<HandleEntry>;
    if (FreeSlots().empty()) {
        FreeSlots().push_back(static_cast<std::uint32_t>(table->size()));
        table->push_back({nullptr, 1});
        // Growing the table may move it, so the pointer that Lookup reads is taken anew.
        slots = table->data();
    }
    const std::uint32_t slot = FreeSlots().back();
    FreeSlots().pop_back();
    slots[slot].entity = this;
    id = {slot, slots[slot].generation};
}

void Entity::Retire()
{
    if (!IsAlive())
        return;
    slots[id.slot].entity = nullptr;
    ++slots[id.slot].generation;
    FreeSlots().push_back(id.slot);
}

void Entity::ThrowDead(Id id, const std::type_info& type)
{
    const std::unique_ptr<char, decltype(&std::free)> name{abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free};
    throw std::logic_error(fmt::format("A Ref<{}> was used {}; test it with `if (ref)` first",
                                       name ? name.get() : type.name(),
                                       id.generation == 0 ? "while empty" : "after its target was destroyed"));
}
