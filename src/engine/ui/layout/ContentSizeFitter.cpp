/*
 * Fit measures what is on the object, lets a LayoutElement override the result and writes back
 * only the chosen axes. Enabled fitters keep themselves in a shared active list.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/scene/Fields.h"
#include "engine/ui/ActiveList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"

REGISTER_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Describe(Fields<ContentSizeFitter>& f)
{
    f.Field("horizontal", &ContentSizeFitter::horizontal);
    f.Field("vertical", &ContentSizeFitter::vertical);
}

void ContentSizeFitter::Fit()
{
    RectTransform& rect = RectTransform::Of(GetObject());
    const Vector2 size = rect.Size();
    Vector2 wanted = size;
    // An enabled layout group takes precedence over a graphic. The graphic is measured at the
    // present width unless that is being fitted too, so that its height suits the lines it will
    // have.
    if (const Ref<LayoutGroup> group = GetComponent<LayoutGroup>(); group && group->IsEnabled())
        wanted = group->PreferredSize();
    else if (const Ref<Graphic> graphic = GetComponent<Graphic>())
        wanted = graphic->PreferredSize(horizontal ? 0.f : size.x);
    if (const Ref<LayoutElement> element = GetComponent<LayoutElement>())
        wanted = {element->preferredWidth.value_or(wanted.x), element->preferredHeight.value_or(wanted.y)};
    rect.SetSize({horizontal ? wanted.x : size.x, vertical ? wanted.y : size.y});
}

void ContentSizeFitter::OnEnable()
{
    ActiveList<ContentSizeFitter>::Join(*this);
}

void ContentSizeFitter::OnDisable()
{
    ActiveList<ContentSizeFitter>::Leave(*this);
}
