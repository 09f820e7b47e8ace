/*
 * Each frame derives an orientation from the window's shape and passes it with the main camera to
 * Apply, which writes a size only when a change is due.
 */
#include "shell/widgets/RotationCheckGameCamera.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"

REGISTER_COMPONENT(RotationCheckGameCamera);

DeviceOrientation RotationCheckGameCamera::CurrentOrientation()
{
    // A square window counts as landscape, because the height must exceed the width.
    return Screen::Height() > Screen::Width() ? DeviceOrientation::Portrait : DeviceOrientation::LandscapeLeft;
}

void RotationCheckGameCamera::Apply(Camera& camera, DeviceOrientation orientation)
{
    const bool upright = orientation == DeviceOrientation::Portrait ||
                         orientation == DeviceOrientation::PortraitUpsideDown ||
                         orientation == DeviceOrientation::FaceUp;
    const bool onItsSide =
        orientation == DeviceOrientation::LandscapeLeft || orientation == DeviceOrientation::LandscapeRight;
    const float size = camera.OrthographicSize();
    // Upright, any size other than 5.7 becomes 5.7. On its side only exactly 5.7 becomes 3.4, so a
    // different size stays.
    if (size != kPortraitSize && upright)
        camera.SetOrthographicSize(kPortraitSize);
    else if (size == kPortraitSize && onItsSide)
        camera.SetOrthographicSize(kLandscapeSize);
}

void RotationCheckGameCamera::OnFrame()
{
    if (Camera* const camera = Camera::Main())
        Apply(*camera, CurrentOrientation());
}
