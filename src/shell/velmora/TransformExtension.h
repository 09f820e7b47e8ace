/*
 * Builds a family of setter and adder shortcuts from four small templates. A Property pairs the
 * function that reads a transform's value with the one that writes it, and the templates take that
 * pair, and where needed an axis, as compile-time arguments. The named constants at the end only
 * bind these arguments, so a change in a template reaches every shortcut made from it.
 */
#pragma once

#include "engine/scene/Transform.h"

// Shortcuts that set, or add to, all or one of the components of a transform's properties:
//     velmora::TransformExtension::SetPositionX(GetTransform(), 40.f);
// The scene is flat, so of the three Euler angles only z has an effect.
namespace velmora::TransformExtension {

// Both functions must work on the same value in the same space, because the adders and the
// single-axis setters write back what they have just read. The lambdas below capture nothing,
// which is what lets them convert to these plain function pointers.
struct Property {
    Vector3 (*read)(const Transform&);
    void (*write)(Transform&, Vector3);
};

// These objects are inline constants at namespace scope, so they have a fixed address and can
// serve as reference template arguments in every source file that includes the header.
inline constexpr Property kPosition{[](const Transform& t) { return t.Position(); },
                                    [](Transform& t, Vector3 v) { t.SetPosition(v); }};
inline constexpr Property kLocalPosition{[](const Transform& t) { return t.LocalPosition(); },
                                         [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }};
inline constexpr Property kLocalScale{[](const Transform& t) { return t.LocalScale(); },
                                      [](Transform& t, Vector3 v) { t.SetLocalScale(v); }};
// A rotation is a single angle here. Reading fills x and y with 0, and writing passes on z and
// drops the other two.
inline constexpr Property kEulerAngles{[](const Transform& t) { return Vector3{0.f, 0.f, t.Rotation()}; },
                                       [](Transform& t, Vector3 v) { t.SetRotation(v.z); }};
inline constexpr Property kLocalEulerAngles{[](const Transform& t) { return Vector3{0.f, 0.f, t.LocalRotation()}; },
                                            [](Transform& t, Vector3 v) { t.SetLocalRotation(v.z); }};

template <const Property& property>
void SetAll(Transform& transform, float x, float y, float z)
{
    property.write(transform, {x, y, z});
}

// Adds by component, with no multiplication even for scale: adding 0.5 to a scale of 1.5 gives 2.
template <const Property& property>
void AddAll(Transform& transform, float x, float y, float z)
{
    property.write(transform, property.read(transform) + Vector3{x, y, z});
}

// Reads the whole vector, replaces one component and writes it all back, so the other two keep
// their values. Setting x to 40 on (10, 20, 0) writes (40, 20, 0). The axis is a pointer to a
// member of Vector3.
template <const Property& property, float Vector3::* axis>
void SetOne(Transform& transform, float value)
{
    Vector3 pos = property.read(transform);
    pos.*axis = value;
    property.write(transform, pos);
}

template <const Property& property, float Vector3::* axis>
void AddOne(Transform& transform, float amount)
{
    // The property is read here for the sum and again inside SetOne for the other components.
    // Adding 5 to a y of 20 calls SetOne with 25.
    SetOne<property, axis>(transform, property.read(transform).*axis + amount);
}

// Each shortcut is a constant function pointer to one instantiation, so it is called like a
// function, with the transform first. This group works on the position as Position and SetPosition
// define it, the next one on the local position.
inline constexpr auto SetPosition = SetAll<kPosition>;
inline constexpr auto SetPositionX = SetOne<kPosition, &Vector3::x>;
inline constexpr auto SetPositionY = SetOne<kPosition, &Vector3::y>;
inline constexpr auto SetPositionZ = SetOne<kPosition, &Vector3::z>;
inline constexpr auto AddPosition = AddAll<kPosition>;
inline constexpr auto AddPositionX = AddOne<kPosition, &Vector3::x>;
inline constexpr auto AddPositionY = AddOne<kPosition, &Vector3::y>;
inline constexpr auto AddPositionZ = AddOne<kPosition, &Vector3::z>;

inline constexpr auto SetLocalPosition = SetAll<kLocalPosition>;
inline constexpr auto SetLocalPositionX = SetOne<kLocalPosition, &Vector3::x>;
inline constexpr auto SetLocalPositionY = SetOne<kLocalPosition, &Vector3::y>;
inline constexpr auto SetLocalPositionZ = SetOne<kLocalPosition, &Vector3::z>;
inline constexpr auto AddLocalPosition = AddAll<kLocalPosition>;
inline constexpr auto AddLocalPositionX = AddOne<kLocalPosition, &Vector3::x>;
inline constexpr auto AddLocalPositionY = AddOne<kLocalPosition, &Vector3::y>;
inline constexpr auto AddLocalPositionZ = AddOne<kLocalPosition, &Vector3::z>;

// Scale comes in the local form only. The adders take a difference, not a factor, so adding 1
// doubles a scale of 1 but not one of 2.
inline constexpr auto SetLocalScale = SetAll<kLocalScale>;
inline constexpr auto SetLocalScaleX = SetOne<kLocalScale, &Vector3::x>;
inline constexpr auto SetLocalScaleY = SetOne<kLocalScale, &Vector3::y>;
inline constexpr auto SetLocalScaleZ = SetOne<kLocalScale, &Vector3::z>;
inline constexpr auto AddLocalScale = AddAll<kLocalScale>;
inline constexpr auto AddLocalScaleX = AddOne<kLocalScale, &Vector3::x>;
inline constexpr auto AddLocalScaleY = AddOne<kLocalScale, &Vector3::y>;
inline constexpr auto AddLocalScaleZ = AddOne<kLocalScale, &Vector3::z>;

inline constexpr auto SetEulerAngles = SetAll<kEulerAngles>;
// The x and y forms end by writing back the angle just read, so they leave the rotation as it was.
inline constexpr auto SetEulerAnglesX = SetOne<kEulerAngles, &Vector3::x>;
inline constexpr auto SetEulerAnglesY = SetOne<kEulerAngles, &Vector3::y>;
inline constexpr auto SetEulerAnglesZ = SetOne<kEulerAngles, &Vector3::z>;
inline constexpr auto AddEulerAngles = AddAll<kEulerAngles>;
inline constexpr auto AddEulerAnglesX = AddOne<kEulerAngles, &Vector3::x>;
inline constexpr auto AddEulerAnglesY = AddOne<kEulerAngles, &Vector3::y>;
// No wrapping happens here: adding 20 to 350 hands 370 to SetRotation.
inline constexpr auto AddEulerAnglesZ = AddOne<kEulerAngles, &Vector3::z>;

// The same set for the rotation relative to the parent, read with LocalRotation and written with
// SetLocalRotation. SetLocalEulerAngles uses its z argument alone; the other two are accepted so
// that the call has the same shape as for position and scale.
inline constexpr auto SetLocalEulerAngles = SetAll<kLocalEulerAngles>;
inline constexpr auto SetLocalEulerAnglesX = SetOne<kLocalEulerAngles, &Vector3::x>;
inline constexpr auto SetLocalEulerAnglesY = SetOne<kLocalEulerAngles, &Vector3::y>;
inline constexpr auto SetLocalEulerAnglesZ = SetOne<kLocalEulerAngles, &Vector3::z>;
inline constexpr auto AddLocalEulerAngles = AddAll<kLocalEulerAngles>;
inline constexpr auto AddLocalEulerAnglesX = AddOne<kLocalEulerAngles, &Vector3::x>;
inline constexpr auto AddLocalEulerAnglesY = AddOne<kLocalEulerAngles, &Vector3::y>;
inline constexpr auto AddLocalEulerAnglesZ = AddOne<kLocalEulerAngles, &Vector3::z>;

} // namespace velmora::TransformExtension
