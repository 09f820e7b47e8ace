#pragma once

#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "match/GameMain.h"
#include "shell/GlobalSetting.h"

// The game's routines lower the frame rate whenever the board comes to rest.
inline void SetLowFrameRate()
{
    Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
}

// Waits, polling every `interval` seconds, until the given gate of the living game opens.
inline Routine WaitUntil(bool (GameMain::*gate)() const, float interval)
{
    while (GameMain::main && !(GameMain::main.Get()->*gate)())
        co_await Seconds{interval};
}
