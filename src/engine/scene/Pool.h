#pragma once

#include "engine/scene/GameObject.h"

// A named stock of objects that are handed out and taken back in place of being made and destroyed. It is found by
// its name from its creation until it is destroyed. Resting objects lie inactive under the pool's own object.
class Pool final : public Component {
public:
    static void Describe(Fields<Pool>& fields);

    // Empty when there is no such pool.
    static Ref<Pool> Named(std::string_view name);
    static int Count();

    // Teaches the pool a template under the template's name, and makes instances until it has `prewarm` of them.
    void AddTemplate(Ref<GameObject> source, int prewarm = 0);
    bool HasTemplate(std::string_view name) const;

    // Under the pool's object, placed as its template is. An unknown name gives nothing.
    Ref<GameObject> Spawn(std::string_view name);
    Ref<GameObject> Spawn(std::string_view name, Vector3 position);
    // Learns the template first when it is new to the pool.
    Ref<GameObject> Spawn(Ref<GameObject> source);

    // Both do nothing for an object that is not out of this pool.
    void Despawn(Ref<GameObject> instance);
    void Despawn(Ref<GameObject> instance, float delaySeconds);
    void DespawnAll();
    bool IsSpawned(Ref<GameObject> instance) const;
    int SpawnedCount() const;

    void OnCreate() override;
    void OnFrame() override;

private:
    struct Entry {
        static void Describe(Fields<Entry>& fields);

        Ref<GameObject> source;
        int prewarm = 0;
    };

    struct Kind {
        std::string name;
        Ref<GameObject> source;
        std::vector<Ref<GameObject>> resting;
        int made = 0;
    };

    struct Loan {
        Ref<GameObject> instance;
        std::size_t kind = 0;
        double returnAt = 0.;
    };

    std::size_t KindIndex(std::string_view name) const;
    Ref<GameObject> MakeInstance(Kind& kind);
    Ref<GameObject> Lend(std::string_view name, const Vector3* position);

    std::string poolName;
    std::vector<Entry> templates;
    std::vector<Kind> kinds;
    std::vector<Loan> loans;
};
