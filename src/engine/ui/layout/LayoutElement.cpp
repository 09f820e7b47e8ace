/*
 * Only names the fields for Describe; a preferred size left unset keeps the one already found.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/scene/Fields.h"

REGISTER_COMPONENT(LayoutElement);

void LayoutElement::Describe(Fields<LayoutElement>& f)
{
    f.Field("preferredWidth", &LayoutElement::preferredWidth);
    f.Field("preferredHeight", &LayoutElement::preferredHeight);
    f.Field("ignoreLayout", &LayoutElement::ignoreLayout);
}
