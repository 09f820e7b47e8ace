#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

class Text;

// The hearts of the top bar: the count, the time to the next heart (or "FULL"), the time left of unlimited hearts,
// and the plus button that shows only when no heart is left. It reads the player's state after every frame.
class UpdateHeart final : public Component {
public:
    static void Describe(Fields<UpdateHeart>& f);
    static inline const std::string Full = "FULL";

    void OnStart() override;
    void OnAfterFrame() override;

    // Shakes the icon until ShakeStopIcon, which puts it back where it rests.
    void ShakeStartIcon();
    void ShakeStopIcon();

    Ref<GameObject> ObjHeartPlusButton;
    Ref<GameObject> ObjUnlimitHeart;
    Ref<Text> TextHeartCount;
    Ref<Text> TextHeartRefillTime;
    Ref<GameObject> TweenHeartImage;
    Tween tweenerHeart;
    Vector3 baseHeartImageLocalPosition;

private:
    void ShowUnlimited(bool unlimited);
};
