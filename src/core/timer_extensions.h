// TimerExtensions: the shortcut for a registered timer owned by a component, which ends with it.
#pragma once

#include "core/timer.h"

namespace flail {

struct TimerExtensions {
    /// Timer::Register(duration, onComplete, onUpdate, isLooped, useRealTime, behaviour). Main thread.
    static std::shared_ptr<Timer> AttachTimer(Component* behaviour, float duration,
                                              Timer::CompleteCallback onComplete,
                                              Timer::UpdateCallback onUpdate = nullptr, bool isLooped = false,
                                              bool useRealTime = false) {
        return Timer::Register(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime,
                               behaviour);
    }
};

} // namespace flail
