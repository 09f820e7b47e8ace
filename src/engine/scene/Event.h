#pragma once

#include "engine/core/Callback.h"
#include "engine/scene/Fields.h"

// An operation that content has bound: {"target": "/", "call": "Popup.OnEventOK", "argument": 2}. The target is the
// object itself when absent. The class before the dot is for the reader; any component with that operation answers.
struct BoundCall {
    // `given` is a value of the type that the event hands over.
    static BoundCall Read(const ContentNode& node, const OperationArgument& given);
    void Invoke(const OperationArgument& given) const;

    Ref<Component> target;
    const FieldList::Operation* operation = nullptr;
    std::optional<OperationArgument> argument;
};

// What a widget fires: the calls bound in content, then the listeners added by code. As a field it is copied with its
// bound calls and without its listeners.
template <class... Args>
class Event final {
public:
    void AddListener(Callback<Args...> listener)
    {
        std::erase_if(listeners, [](const auto& earlier) { return !earlier; });
        listeners.push_back(std::move(listener));
    }
    void AddListener(Ref<Entity> owner, typename Callback<Args...>::Function body)
    {
        AddListener(Callback<Args...>{owner, std::move(body)});
    }
    void RemoveAllListeners() { listeners.clear(); }

    void Invoke(Args... args) const
    {
        // A copy, because a listener may change the list.
        const auto heard = listeners;
        for (const BoundCall& call : calls)
            call.Invoke(ToArgument(args...));
        for (const auto& listener : heard)
            listener(args...);
    }

    friend void ReadField(const ContentNode& node, Event& event)
    {
        event.calls.clear();
        for (std::size_t i = 0; i < node.Size(); ++i)
            event.calls.push_back(BoundCall::Read(node.At(i), ToArgument(std::remove_cvref_t<Args>{}...)));
    }

    friend void RemapField(Event& event, const CopyMap& map)
    {
        event.listeners.clear();
        for (BoundCall& call : event.calls)
            RemapField(call.target, map);
    }

private:
    template <class... Values>
    static OperationArgument ToArgument(const Values&... values)
    {
        if constexpr (std::is_constructible_v<OperationArgument, Values...>)
            return OperationArgument(values...);
        else
            return {};
    }

    std::vector<BoundCall> calls;
    std::vector<Callback<Args...>> listeners;
};
