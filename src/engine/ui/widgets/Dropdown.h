#pragma once

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

class RectTransform;
class Text;
class Toggle;

// One choice out of a list that opens on a click. It fires only when its value changes, by a pick or from code.
class Dropdown final : public Selectable {
public:
    static void Describe(Fields<Dropdown>& f);

    Dropdown() { transition = Transition::Tint; }

    int Value() const { return value; }
    // An index outside the options is taken to the nearest one.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    const std::vector<std::string>& Options() const { return options; }
    // None of these fires, even if the value has to move to stay among the options.
    void SetOptions(std::vector<std::string> texts);
    void AddOption(std::string text);
    void ClearOptions() { SetOptions({}); }

    bool IsOpen() const;
    void Show();
    void Hide();

    void OnPointerClick(const PointerEvent&) override;
    void OnCreate() override { SetValueWithoutNotify(value); }
    void OnDisable() override;

    Event<int> onValueChanged;

private:
    void AddRow(int index);
    void PlaceList();

    std::vector<std::string> options;
    int value = 0;
    Ref<Text> captionText;
    // Inactive until shown. It holds a scroll view, in whose content `item` is the inactive model of a row.
    Ref<RectTransform> list;
    Ref<Toggle> item;
    float maxListHeight = 280.f;
    std::vector<Ref<GameObject>> rows;
};
