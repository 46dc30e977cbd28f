/*
 * Marks each time given to set() or the constructor as universal, the kind Clock requires of
 * universalNow().
 */
#include "engine/device/ManualClock.h"

namespace engine {

DateTime ManualClock::defaultStart() {
    return *DateTime::fromParts(2026, 1, 1, 12, 0, 0, DateKind::Universal);
}

ManualClock::ManualClock(DateTime universalStart) {
    set(universalStart);
}

void ManualClock::set(DateTime universal) {
    now_ = universal.withKind(DateKind::Universal);
}

}  // namespace engine
