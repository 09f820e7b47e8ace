/*
 * Keeps an unordered list of the enabled renderers in which each one remembers its own place, so
 * that leaving the list needs no search.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/scene/Fields.h"

namespace {

// Never destroyed, so that renderers may die at any point of the program's exit.
std::vector<Renderer*>& EnabledList()
{
    static auto* const list = new std::vector<Renderer*>;
    return *list;
}

std::uint64_t createdCount = 0;

} // namespace

void Renderer::Describe(Fields<Renderer>& f)
{
    f.Field("sortingLayer", &Renderer::sortingLayer);
    f.Field("sortingOrder", &Renderer::sortingOrder);
    f.Field("mask", &Renderer::mask);
}

Renderer::Renderer() : creationOrder(createdCount++) {}

Renderer::~Renderer()
{
    // A renderer that dies while still listed would leave a dangling pointer in Enabled().
    Delist();
}

bool Renderer::IsSeenBy(const Camera& camera) const
{
    return camera.Sees(GetObject());
}

std::span<Renderer* const> Renderer::Enabled()
{
    return EnabledList();
}

void Renderer::OnEnable()
{
    if (listIndex >= 0)
        return;
    listIndex = static_cast<int>(EnabledList().size());
    EnabledList().push_back(this);
}

void Renderer::OnDisable()
{
    Delist();
}

void Renderer::Delist()
{
    if (listIndex < 0)
        return;
    std::vector<Renderer*>& list = EnabledList();
    // The last entry fills the gap: with A, B, C, delisting A leaves C, B, and C's index becomes
    // 0. When this is itself the last entry, the next line writes its own index again, so -1 must
    // be set after it.
    list[listIndex] = list.back();
    list[listIndex]->listIndex = listIndex;
    list.pop_back();
    listIndex = -1;
}
