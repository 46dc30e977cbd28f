#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/DateTime.h"
#include "engine/text/TimeSpan.h"

namespace engine {
class Engine;
}

namespace game {

// The calendar arithmetic the daily reward and the spin wheel share: local wall-clock days on
// the device's clock, dates kept as text in the device's regional general form.
namespace RewardDates {

// The stored date under `key`; none when absent. A text that does not read in the device's
// regional form (another region's, or damaged) also gives none, with one warning: `warning`, or
// one naming the key and its text.
std::optional<engine::DateTime> readStored(engine::Engine& e, std::string_view key,
                                           std::string_view warning = {});
void storeNow(engine::Engine& e, std::string_view key);

// A later local calendar date than `stored`'s; a clock set back never is.
bool isNewDay(engine::Engine& e, const engine::DateTime& stored);

// Local midnight `days` days after today's.
engine::DateTime midnightAfter(engine::Engine& e, int days);
// Real time left until a local wall-clock moment: across a daylight-saving change the day is
// 23 or 25 hours long, so the difference is taken in universal time.
engine::TimeSpan until(engine::Engine& e, const engine::DateTime& localTarget);

// "{0} H: {1} M:{2}S" with the whole hours, minutes and seconds; a span at or below zero is
// "00:00:00".
std::string hoursMinutesSeconds(const engine::TimeSpan& span);

}  // namespace RewardDates

}  // namespace game
