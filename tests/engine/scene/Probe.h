/*
 * Provides a component that records its own life, and a fixture for tests that read the record.
 * The hooks go through Hook, which adds an entry to a journal shared by all probes and then runs
 * the action stored in "on" under that hook's name. Since the journal is static, ProbeTest empties
 * it before a test begins, and Take empties it between the steps of a test.
 */
#pragma once

#include "engine/scene/Event.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

// Writes each of its hooks into one journal as "<object>.<hook>", and runs what a test has put on that hook.
class Probe : public Component {
public:
    static void Describe(Fields<Probe>& fields)
    {
        fields.Field("number", &Probe::number);
        fields.Field("label", &Probe::label);
        fields.Field("other", &Probe::other);
        fields.Field("objects", &Probe::objects);
        fields.Field("onUse", &Probe::onUse);
        // Content can bind an event to this operation as "Probe.Add".
        fields.Operation("Add", &Probe::Add);
    }

    // Gives the journal and empties it.
    static std::string Take() { return std::exchange(journal, {}); }
    // Entries are parted by one space, with none in front of the first, so a test can compare the
    // whole journal with one string.
    static void Note(std::string_view entry) { journal.append(journal.empty() ? "" : " ").append(entry); }

    void Add(int amount) { number += amount; }

    void OnCreate() override { Hook("create"); }
    void OnEnable() override { Hook("enable"); }
    void OnDisable() override { Hook("disable"); }
    void OnStart() override { Hook("start"); }
    void OnFrame() override { Hook("frame"); }
    void OnDestroy() override { Hook("destroy"); }
    void OnTakenFromPool() override { Hook("taken"); }
    void OnReturnedToPool() override { Hook("returned"); }

    int number = 0;
    std::string label;
    Ref<Probe> other;
    std::vector<Ref<GameObject>> objects;
    Event<int> onUse;
    std::map<std::string, std::function<void()>> on;

protected:
    void Hook(const std::string& name)
    {
        // The entry is written before the action runs, so whatever the action notes comes after
        // it, even if the action destroys this object.
        Note(GetObject().Name() + "." + name);
        // The lookup comes first because operator[] would add an empty function for a missing
        // name, and calling that throws.
        if (on.contains(name))
            on[name]();
    }

private:
    static inline std::string journal;
};

class ProbeTest : public EngineTest {
protected:
    ProbeTest() { Probe::Take(); }

    // The create and enable hooks run inside this call, so a test that wants to see later hooks
    // alone calls Take afterwards.
    static Ref<Probe> MakeProbe(std::string name, Ref<Transform> parent = {})
    {
        return GameObject::Create(std::move(name), parent)->AddComponent<Probe>();
    }
};
