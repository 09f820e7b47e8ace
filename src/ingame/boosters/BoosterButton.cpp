/*
 * Turns a click into one of two actions, chosen by the type: a page to show, or an operation to
 * call on the button's own object. The value names whichever of the two it is.
 */
#include "ingame/boosters/BoosterButton.h"

#include "engine/scene/FieldList.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "shell/widgets/UIServer.h"

#include <variant>

REGISTER_COMPONENT(BoosterButton);

void BoosterButton::Describe(Fields<BoosterButton>& f)
{
    f.Field("button", &BoosterButton::button);
    f.Field("type", &BoosterButton::type);
    f.Field("value", &BoosterButton::value);
}

void BoosterButton::OnCreate()
{
    if (!button)
        button = GetComponent<Button>();
    if (button)
        button->onClick.AddListener(Ref<Entity>{*this}, [this] { OnClick(); });
}

void BoosterButton::OnClick()
{
    if (type == BoosterButtonType::Page) {
        if (UIServer::main)
            UIServer::main->ShowPage(value);
        return;
    }
    // Only an operation that takes nothing can answer a message, which carries nothing.
    for (const auto& component : GetObject().Components()) {
        // The first match ends the search. An operation of that name that takes a parameter is
        // passed over, and later components still get their turn.
        const FieldList::Operation* const operation = component->Type().GetFields().FindOperation(value);
        if (operation && std::holds_alternative<std::monostate>(operation->parameter)) {
            // Casting to void pointer gives the address of the whole object, whichever base the
            // component is held by.
            operation->call(dynamic_cast<void*>(component.get()), OperationArgument{});
            return;
        }
    }
}
