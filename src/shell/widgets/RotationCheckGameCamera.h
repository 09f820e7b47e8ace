#pragma once

#include "engine/scene/Component.h"

class Camera;

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

// Sets the main camera's size for the way the device is held: the portrait size when it is turned upright, the
// landscape size when it is laid on its side. A size that is neither is left alone.
class RotationCheckGameCamera final : public Component {
public:
    static constexpr float kPortraitSize = 5.7f;
    static constexpr float kLandscapeSize = 3.4f;

    // A desktop window is held as it is shaped: upright when it is taller than wide.
    static DeviceOrientation CurrentOrientation();
    static void Apply(Camera& camera, DeviceOrientation orientation);

    void OnFrame() override;
};
