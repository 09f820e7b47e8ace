#pragma once

#include "engine/scene/Ref.h"

// The enabled components of one class, oldest first. The class joins in OnEnable and leaves in OnDisable.
template <class T>
class ActiveList final {
public:
    static void Join(T& component) { members.emplace_back(component); }
    static void Leave(T& component)
    {
        std::erase_if(members, [&](const Ref<T>& member) { return !member || member.Get() == &component; });
    }

    template <class Visit>
    static void ForEach(Visit&& visit)
    {
        // By index, because a visit may enable more.
        for (std::size_t i = 0; i < members.size(); ++i)
            if (T* const member = members[i].Get())
                visit(*member);
    }

private:
    static inline std::vector<Ref<T>> members;
};
