#pragma once

#include "engine/scene/Component.h"

class Animator;
template <class T>
class Fields;

// The pooled removal effect of a crushed chip: a plain burst, or the burst of a chip that flies to its goal. A goal
// flight whose object carries one starts late, so that the burst is seen first.
class SimpleRemove final : public Component {
public:
    static void Describe(Fields<SimpleRemove>& fields);

    void OnTakenFromPool() override;
    void SetCollect(bool isCollect);

    Ref<Animator> aniController;
};
