// PropertyValue: filling a row of images.
#include "kit/widgets/property_value.h"

#include "engine/ui/image.h"

#include <algorithm>

namespace flail {

// Repaints the whole row each time; with three images, 5 fills three and -1 none. A null entry is
// skipped but keeps its place in the count.
void PropertyValue::setValue(int value) {
    const int count = static_cast<int>(values.size());
    const int filled = std::min(count, std::max(value, 0));
    for (int i = 0; i < count; ++i)
        if (Image* img = values[static_cast<size_t>(i)]) img->setSprite(i < filled ? valueSp : bgSp);
}

} // namespace flail
