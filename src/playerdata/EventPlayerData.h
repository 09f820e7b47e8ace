#pragma once

#include "engine/core/Callback.h"

#include <utility>
#include <vector>

// A list of listeners that take nothing and give nothing back. An owner adds its listener and removes it again by the
// number that adding gave; a listener whose owner has died is skipped.
class EventPlayerData final {
public:
    int AddListener(Callback<> listener)
    {
        listeners.emplace_back(++lastId, std::move(listener));
        return lastId;
    }
    int AddListener(Ref<Entity> owner, Callback<>::Function body)
    {
        return AddListener(Callback<>{owner, std::move(body)});
    }
    void RemoveListener(int id)
    {
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    }
    bool HasListeners() const { return !listeners.empty(); }

    void Invoke() const
    {
        // A copy, because a listener may remove itself.
        const auto heard = listeners;
        for (const auto& [id, listener] : heard)
            listener();
    }

private:
    std::vector<std::pair<int, Callback<>>> listeners;
    int lastId = 0;
};
