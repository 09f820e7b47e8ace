/*
 * Resolves a call bound in content to a component, an operation and perhaps a fixed argument, and
 * later performs it. Read does the search by name and checks the argument's type once; Invoke then
 * only tests that the target is still there and picks the fixed argument over the event's own.
 */
#include "engine/scene/Event.h"

#include <fmt/core.h>

namespace {

// `argument` arrives holding a default value of the wanted type, which selects the ReadField
// overload and is then overwritten.
OperationArgument ReadArgument(const ContentNode& node, OperationArgument argument)
{
    const auto read = [&]<class Value>(Value& value) {
        if constexpr (std::same_as<Value, std::monostate>)
            node.Fail("this operation takes no argument");
        else
            ReadField(node, value);
    };
    std::visit(read, argument);
    return argument;
}

} // namespace

BoundCall BoundCall::Read(const ContentNode& node, const OperationArgument& given)
{
    for (const std::string& key : node.Keys())
        if (key != "target" && key != "call" && key != "argument")
            node[key].Fail("unknown field");

    const GameObject& object = node.Has("target") ? node["target"].AsObject() : node.Self();
    const std::string& fullName = node["call"].AsString();
    // Without a dot, npos + 1 wraps to 0 and the whole string is the name, so "Popup.OnEventOK"
    // and "OnEventOK" both give "OnEventOK".
    const std::string_view name = std::string_view{fullName}.substr(fullName.find('.') + 1);

    BoundCall call;
    for (const auto& component : object.Components()) {
        const FieldList::Operation* const operation = component->Type().GetFields().FindOperation(name);
        const bool named = fullName == fmt::format("{}.{}", component->Type().name, name);
        // The first component with the operation is taken, but one whose class name matches as
        // well replaces it.
        if (operation && (!call.operation || named))
            call = {component.get(), operation};
    }
    if (!call.operation)
        node["call"].Fail(fmt::format("no component of \"{}\" has the operation \"{}\"", object.Name(), fullName));

    const OperationArgument& parameter = call.operation->parameter;
    // The operation unpacks its argument with std::get, which throws on another type. An operation
    // without a parameter accepts whatever the event hands over.
    if (node.Has("argument"))
        call.argument = ReadArgument(node["argument"], parameter);
    else if (!std::holds_alternative<std::monostate>(parameter) && parameter.index() != given.index())
        node.Fail(fmt::format("\"{}\" needs an argument", fullName));
    return call;
}

void BoundCall::Invoke(const OperationArgument& given) const
{
    // The cast to void* gives the address of the most derived object, which is the `self` that the
    // type-erased operation casts back from.
    if (Component* const component = target.Get())
        Log::Guard(component->Type().name,
                   [&] { operation->call(dynamic_cast<void*>(component), argument ? *argument : given); });
}
