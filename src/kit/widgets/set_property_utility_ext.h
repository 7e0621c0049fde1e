// SetPropertyUtilityExt: assign-if-changed helpers for UI setters; each returns whether it
// assigned, so the caller rebuilds only on a real change.
#pragma once

#include "engine/render/color32.h"

namespace flail {

class SetPropertyUtilityExt {
  public:
    /// False (and no change) when all four channels are equal; otherwise assigns and returns true.
    static bool SetColor(Color32& currentValue, Color32 newValue) {
        if (currentValue.r == newValue.r && currentValue.g == newValue.g && currentValue.b == newValue.b &&
            currentValue.a == newValue.a)
            return false;
        currentValue = newValue;
        return true;
    }

    /// For references (shared or raw pointers): false when both are absent, or when the current
    /// one is present and is the new one; otherwise assigns and returns true.
    template <class T> static bool SetClass(T& currentValue, const T& newValue) {
        if ((!currentValue && !newValue) || (currentValue && currentValue == newValue)) return false;
        currentValue = newValue;
        return true;
    }

    /// For values: false when equal; otherwise assigns and returns true.
    template <class T> static bool SetStruct(T& currentValue, const T& newValue) {
        if (currentValue == newValue) return false;
        currentValue = newValue;
        return true;
    }
};

} // namespace flail
