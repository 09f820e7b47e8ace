#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <vector>

class Text;
class Toggle;

namespace KXBuildUp {

// The menu of a decoration object's three variants, which slides up from the bottom. Each toggle previews its variant
// in the room; apply keeps it (charging a first build), cancel puts back what was there before.
class UIEpisodeSelectObjectMenu final : public Component {
public:
    static void Describe(Fields<UIEpisodeSelectObjectMenu>& f);

    static constexpr float kSlideSeconds = 0.26f;
    static constexpr float kPanSeconds = 1.f;

    // Makes the three toggles once; the menu starts closed.
    void InitMenu();
    // Opens on object `objectIndex` with variant `toggleOnIndex` chosen; `defaultValue` for a first build.
    void ShowMenu(int objectIndex, int toggleOnIndex, bool defaultValue);
    void HideMenu();
    void OnToggleObject(bool changed);
    void OnPressApply();
    void OnPressCancel();
    bool IsShow() const { return isShow; }

    Ref<Toggle> BaseObjectButton;
    Ref<Text> TextObjectName;
    Ref<GameObject> ObjBlocker;
    Ref<GameObject> ObjViewMenu;
    std::vector<Ref<Toggle>> listToggleObject;
    bool init = false;
    int currentMenuObjectIndex = -1;
    int lastSelectIndex = 0;
    int firstSelectIndex = 0;
    bool isInit = false;
    Tween mainCameraTween;
    bool isShow = false;

private:
    void PanCamera(float y);
    Tween slide;
};

} // namespace KXBuildUp
