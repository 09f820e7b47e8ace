/*
 * Show copies the model row once for each option, activates the list and fits it to its rows; Hide
 * deactivates it and destroys them. The rows double as the open flag, so the list counts as open
 * exactly while there are some. Both ways of setting the value go through SetValueWithoutNotify,
 * which keeps the index in range and the caption in step.
 */
#include "engine/ui/widgets/Dropdown.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Toggle.h"

#include <utility>

REGISTER_COMPONENT(Dropdown);

void Dropdown::Describe(Fields<Dropdown>& f)
{
    f.Base<Selectable>();
    f.Field("options", &Dropdown::options);
    f.Field("value", &Dropdown::value);
    f.Field("captionText", &Dropdown::captionText);
    f.Field("list", &Dropdown::list);
    f.Field("item", &Dropdown::item);
    f.Field("maxListHeight", &Dropdown::maxListHeight);
    f.Field("onValueChanged", &Dropdown::onValueChanged);
    f.Operation("SetValue", &Dropdown::SetValue);
    f.Operation("Hide", &Dropdown::Hide);
}

void Dropdown::SetValue(int index)
{
    const int before = value;
    SetValueWithoutNotify(index);
    // Compared after clamping, so asking for an index past the end while the last option is chosen
    // fires nothing.
    if (value != before)
        onValueChanged.Invoke(value);
}

void Dropdown::SetValueWithoutNotify(int index)
{
    // With 3 options, 7 becomes 2. With none the upper bound is -1, and the outer max brings that
    // back to 0.
    value = std::max(0, std::min(index, static_cast<int>(options.size()) - 1));
    if (captionText)
        captionText->SetText(options.empty() ? std::string{} : options[value]);
}

void Dropdown::SetOptions(std::vector<std::string> texts)
{
    // Open rows carry indices into the old options, so they go first.
    Hide();
    options = std::move(texts);
    SetValueWithoutNotify(value);
}

void Dropdown::AddOption(std::string text)
{
    options.push_back(std::move(text));
    SetValueWithoutNotify(value);
}

bool Dropdown::IsOpen() const
{
    return !rows.empty();
}

void Dropdown::Show()
{
    if (IsOpen() || options.empty() || !IsActiveAndEnabled())
        return;
    for (int index = 0; index < std::ssize(options); ++index)
        AddRow(index);
    list->GetObject().SetActive(true);
    PlaceList();
}

void Dropdown::Hide()
{
    if (list)
        list->GetObject().SetActive(false);
    // The member is emptied before the rows are destroyed, so IsOpen is already false by then.
    for (const Ref<GameObject>& row : std::exchange(rows, {}))
        DestroyNow(row);
}

void Dropdown::OnPointerClick(const PointerEvent&)
{
    // An open list can be closed even when the widget no longer takes input.
    if (IsOpen())
        Hide();
    else if (IsInteractable())
        Show();
}

void Dropdown::OnDisable()
{
    Selectable::OnDisable();
    Hide();
}

void Dropdown::AddRow(int index)
{
    const Ref<Toggle> row = Instantiate(item, item->GetTransform().Parent());
    row->GetObject().SetName("Item " + std::to_string(index));
    row->GetObject().SetActive(true);
    row->GetComponentInChildren<Text>()->SetText(options[index]);
    row->SetIsOnWithoutNotify(index == value);
    row->onValueChanged.AddListener(this, [this, index](bool) {
        Hide();
        SetValue(index);
    });
    rows.emplace_back(row->GetObject());
}

void Dropdown::PlaceList()
{
    const Ref<ScrollRect> scroll = list->GetComponentInChildren<ScrollRect>();
    const Ref<RectTransform> content = scroll->Content();
    // The new rows have to be laid out now, because the content's size is read just below.
    content->GetComponent<LayoutGroup>()->Rebuild();
    // The height that the list needs around the viewport. If the list is 200 and the viewport 180,
    // that is 20, so content of 150 gives 170, and content of 400 is cut to maxListHeight.
    const float frame = list->Size().y - content->GetTransform().Parent()->GetComponent<RectTransform>()->Size().y;
    list->SetSize({list->Size().x, std::min(content->Size().y + frame, maxListHeight)});

    // Below the box, or above it where the screen ends too soon.
    const auto hangFrom = [&](float edge) {
        list->SetAnchors({0.f, edge}, {1.f, edge});
        list->SetPivot({0.5f, 1.f - edge});
    };
    // Edge 0 pins the list's top to the bottom of its parent, and edge 1 its bottom to the top.
    // The lower place has to be tried first, as the test reads where the list then lies.
    hangFrom(0.f);
    if (Canvas::WorldToScreenOf(GetObject()).Point(list->WorldRect().Min()).y < 0.f)
        hangFrom(1.f);
    scroll->CenterOn(rows[value]->GetTransform());
}
