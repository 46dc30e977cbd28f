/*
 * Keeps dates in the settings store as text and answers calendar questions from the device's
 * clock. Writing and reading both use the device's current region, and both the stored moment and
 * the day comparison use local time. Only the time left to a moment goes through universal time.
 */
#include "game/rewards/RewardDates.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/store/SettingsStore.h"

namespace game::RewardDates {

std::optional<engine::DateTime> readStored(engine::Engine& e, std::string_view key,
                                           std::string_view warning) {
    engine::SettingsStore& store = e.store();
    if (!store.hasKey(key)) return std::nullopt;
    const std::string text = store.getString(key);
    std::optional<engine::DateTime> d = engine::DateTime::parse(text, e.device().region());
    if (!d && !warning.empty())
        e.log().warning(warning);
    else if (!d)
        e.log().warning(std::string(key) + " holds \"" + text +
                        "\", not a date of this device's region: counted as no date");
    return d;
}

void storeNow(engine::Engine& e, std::string_view key) {
    e.store().setString(key, e.device().localNow().format(e.device().region()));
}

bool isNewDay(engine::Engine& e, const engine::DateTime& stored) {
    // Both sides lose their time of day: 23:59 yesterday against 00:01 today is a new day, 00:01
    // against 23:59 of one date is not.
    return e.device().localNow().date() > stored.date();
}

engine::DateTime midnightAfter(engine::Engine& e, int days) {
    // Calendar days, not 24-hour spans: the wall clock's midnight whatever the zone's rules.
    return e.device().localNow().date().addDays(days);
}

engine::TimeSpan until(engine::Engine& e, const engine::DateTime& localTarget) {
    const engine::Device& d = e.device();
    return d.timeZone().toUniversal(localTarget) - d.universalNow();
}

std::string hoursMinutesSeconds(const engine::TimeSpan& span) {
    if (span <= engine::TimeSpan()) return "00:00:00";
    // Whole hours: the day a clock is set back holds 25 of them.
    const long long hours = span.totalMicroseconds() / 3'600'000'000LL;
    // Hours may pass 24 and no part is padded: 90,061 seconds read "25 H: 1 M:1S".
    return std::to_string(hours) + " H: " + std::to_string(span.minutes()) +
           " M:" + std::to_string(span.seconds()) + "S";
}

}  // namespace game::RewardDates
