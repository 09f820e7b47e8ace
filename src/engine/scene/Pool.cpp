/*
 * Lends copies of templates by name and takes them back for reuse. Each template makes a kind with
 * a stack of resting instances: Spawn pops one or copies a new one and records a loan, and Despawn
 * drops the loan, deactivates the instance and stacks it again. Loans name their kind by index, so
 * kinds may be added but not removed or reordered. Hooks run in the middle of both paths and may
 * destroy the instance, which is why its Ref is tested again after them.
 */
#include "engine/scene/Pool.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <limits>

REGISTER_COMPONENT(Pool);

namespace {

// Marks a loan without a deadline: the clock never reaches it, and std::min lets any finite one
// replace it.
constexpr double kNever = std::numeric_limits<double>::infinity();

std::map<std::string, Ref<Pool>, std::less<>> pools;

} // namespace

void Pool::Entry::Describe(Fields<Entry>& fields)
{
    fields.Field("template", &Entry::source);
    fields.Field("prewarm", &Entry::prewarm);
}

void Pool::Describe(Fields<Pool>& fields)
{
    fields.Field("name", &Pool::poolName);
    fields.Field("templates", &Pool::templates);
}

Ref<Pool> Pool::Named(std::string_view name)
{
    const auto found = pools.find(name);
    return found == pools.end() ? Ref<Pool>{} : found->second;
}

int Pool::Count()
{
    // A name may still hold a Ref whose pool is gone, so only those that resolve are counted.
    return static_cast<int>(std::ranges::count_if(pools, [](const auto& entry) { return entry.second.Get(); }));
}

void Pool::OnCreate()
{
    // A later pool of the same name takes over the entry.
    pools[poolName.empty() ? GetObject().Name() : poolName] = this;
    for (const Entry& entry : templates)
        AddTemplate(entry.source, entry.prewarm);
}

void Pool::AddTemplate(Ref<GameObject> source, int prewarm)
{
    const std::size_t index = KindIndex(source->Name());
    if (index == kinds.size())
        kinds.push_back({source->Name(), source});
    // `made` counts the lent instances too, so prewarm is a total and not an addition: with 3
    // made, a prewarm of 5 adds two, and repeating the call adds none. MakeInstance advances the
    // count that ends the loop.
    for (Kind& kind = kinds[index]; kind.made < prewarm;)
        kind.resting.push_back(MakeInstance(kind));
}

bool Pool::HasTemplate(std::string_view name) const
{
    return KindIndex(name) < kinds.size();
}

Ref<GameObject> Pool::Spawn(std::string_view name)
{
    return Lend(name, nullptr);
}

Ref<GameObject> Pool::Spawn(std::string_view name, Vector3 position)
{
    return Lend(name, &position);
}

Ref<GameObject> Pool::Spawn(Ref<GameObject> source)
{
    AddTemplate(source);
    return Spawn(source->Name());
}

void Pool::Despawn(Ref<GameObject> instance)
{
    const auto loan = std::ranges::find(loans, instance, &Loan::instance);
    if (!instance || loan == loans.end())
        return;
    // The index is saved because erasing invalidates `loan`. The loan goes before the hook runs,
    // so a nested Despawn of the same instance finds nothing and cannot stack it twice.
    const std::size_t kind = loan->kind;
    loans.erase(loan);

    World::Get().Notify(*instance, &Component::OnReturnedToPool);
    if (instance)
        instance->SetActive(false);
    if (instance) {
        instance->GetTransform().SetParent(GetTransform());
        kinds[kind].resting.push_back(instance);
    }
}

void Pool::Despawn(Ref<GameObject> instance, float delaySeconds)
{
    // The earliest deadline stands. Leaving kSlack aside, delays of 5, 2 and 8 asked for at time
    // 10 give 15, then 12, and then still 12.
    if (const auto loan = std::ranges::find(loans, instance, &Loan::instance); loan != loans.end())
        loan->returnAt = std::min(loan->returnAt, Time::Now() + delaySeconds - Time::kSlack);
}

void Pool::DespawnAll()
{
    // A copy: a returned object's hook may return or spawn others.
    for (const Loan& loan : std::vector{loans})
        Despawn(loan.instance);
}

bool Pool::IsSpawned(Ref<GameObject> instance) const
{
    return instance && std::ranges::find(loans, instance, &Loan::instance) != loans.end();
}

int Pool::SpawnedCount() const
{
    return static_cast<int>(std::ranges::count_if(loans, [](const Loan& loan) { return loan.instance.Get(); }));
}

void Pool::OnFrame()
{
    const auto isDue = [](const Loan& loan) { return loan.instance && loan.returnAt <= Time::Now(); };
    // The search starts over after each return, because Despawn and its hooks change `loans` and
    // invalidate iterators. Dead instances must not count as due: Despawn leaves their loans in
    // place, and the loop would never end. They are swept out afterwards.
    for (auto due = std::ranges::find_if(loans, isDue); due != loans.end(); due = std::ranges::find_if(loans, isDue))
        Despawn(due->instance);
    std::erase_if(loans, [](const Loan& loan) { return !loan.instance; });
}

std::size_t Pool::KindIndex(std::string_view name) const
{
    // An unknown name gives kinds.size(), which callers test for.
    return std::ranges::find(kinds, name, &Kind::name) - kinds.begin();
}

// No hook runs until the instance is first lent.
Ref<GameObject> Pool::MakeInstance(Kind& kind)
{
    GameObject& instance = World::Get().Copy(*kind.source, &GetTransform());
    // The flag is set directly, since SetActive would also refresh the world.
    instance.activeSelf = false;
    instance.pooled = true;
    ++kind.made;
    return instance;
}

Ref<GameObject> Pool::Lend(std::string_view name, const Vector3* position)
{
    const std::size_t index = KindIndex(name);
    if (index == kinds.size())
        return {};
    Kind& kind = kinds[index];
    Ref<GameObject> instance;
    // Instances destroyed while resting give empty Refs and are dropped until a live one turns up.
    // The pop follows the assignment, so the chosen one leaves the stack too.
    for (; !instance && !kind.resting.empty(); kind.resting.pop_back())
        instance = kind.resting.back();
    if (!instance)
        instance = MakeInstance(kind);
    loans.push_back({instance, index, kNever});

    Transform& placed = instance->GetTransform();
    const Transform& model = kind.source->GetTransform();
    // A returned instance may have been moved, scaled or turned by its last borrower, so it gets
    // the template's placement again. A given position comes last and overrides the template's.
    placed.SetParent(GetTransform());
    placed.SetLocalPosition(model.LocalPosition());
    placed.SetLocalScale(model.LocalScale());
    placed.SetLocalRotation(model.LocalRotation());
    if (position)
        placed.SetPosition(*position);

    instance->activeSelf = true;
    // `kind` is not used from here on, because a hook may add a template and move the vector's
    // elements.
    World::Get().Awaken(*instance);
    if (instance)
        World::Get().Notify(*instance, &Component::OnTakenFromPool);
    return instance;
}
