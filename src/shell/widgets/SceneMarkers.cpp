/*
 * Registers the marker components and exposes the button's press operation, whose body is empty,
 * to scene events.
 */
#include "shell/widgets/SceneMarkers.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(ButtonLinkToCSUrl);
REGISTER_COMPONENT(CheckPoolData);
REGISTER_COMPONENT(SaveLocalTable);
REGISTER_COMPONENT(CroppedSprite);

void ButtonLinkToCSUrl::Describe(Fields<ButtonLinkToCSUrl>& f)
{
    f.Operation("OnPressButton", &ButtonLinkToCSUrl::OnPressButton);
}
