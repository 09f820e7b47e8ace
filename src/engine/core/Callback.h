#pragma once

#include "engine/core/Log.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <memory>

// A function bound to the object or component that it uses, as in `Callback<int>{this, [this](int n) { ... }}`.
// Calling it does nothing when it is empty or its owner is dead; an exception from it is logged and goes no further.
template <class... Args>
class Callback final {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;
    Callback(std::nullptr_t) {}
    Callback(Ref<Entity> owner, Function body) : owner(owner), body(Share(std::move(body))), owned(true) {}

    // For a function that touches nothing that can die.
    static Callback Unowned(Function body)
    {
        Callback callback;
        callback.body = Share(std::move(body));
        return callback;
    }

    explicit operator bool() const { return body && (!owned || owner); }

    void operator()(Args... args) const
    {
        if (!*this)
            return;
        // Held, because the function may replace the callback that it runs from.
        const auto held = body;
        Log::Guard("a callback", [&] { (*held)(std::forward<Args>(args)...); });
    }

private:
    static std::shared_ptr<Function> Share(Function body)
    {
        return body ? std::make_shared<Function>(std::move(body)) : nullptr;
    }

    Ref<Entity> owner;
    std::shared_ptr<Function> body;
    bool owned = false;
};
