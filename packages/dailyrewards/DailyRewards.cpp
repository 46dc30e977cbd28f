#include "packages/dailyrewards/DailyRewards.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/DateTime.h"

namespace dailyrewards {

DailyRewards* DailyRewards::instance = nullptr;

// Also here: an engine torn down without destroy hooks must not leave a dangling instance.
DailyRewards::~DailyRewards() {
    if (instance == this) instance = nullptr;
}

void DailyRewards::awake() {
    instance = this;
}

void DailyRewards::onDestroy() {
    if (instance == this) instance = nullptr;
}

int DailyRewards::subscribe(ClaimHandler h) {
    subs_.push_back({nextId_, std::move(h)});
    return nextId_++;
}

void DailyRewards::unsubscribe(int id) {
    std::erase_if(subs_, [id](const Sub& s) { return s.id == id; });
}

std::optional<Reward> DailyRewards::GetReward(int day) const {
    if (rewards.empty()) return std::nullopt;
    const int n = static_cast<int>(rewards.size());
    const int i = (std::max(day, 1) - 1) % n;
    return rewards[static_cast<std::size_t>(i)];
}

namespace {
// Days since the epoch of a local date, or none for a missing or unreadable stored value.
std::optional<long long> dayNumber(const std::string& iso) {
    int y, m, d;
    if (std::sscanf(iso.c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3) return std::nullopt;
    auto dt = engine::DateTime::fromParts(y, m, d);
    if (!dt) return std::nullopt;
    return dt->unixMicroseconds() / (86400LL * 1000000LL);
}
std::string isoDate(const engine::DateTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year(), t.month(), t.day());
    return buf;
}
}  // namespace

bool DailyRewards::canClaim() const {
    auto& e = engine();
    const auto last = dayNumber(e.store().getString(LastClaimKey));
    const auto today = dayNumber(isoDate(e.device().localNow()));
    return !last || !today || *today > *last;
}

int DailyRewards::nextDay() const {
    auto& e = engine();
    const auto last = dayNumber(e.store().getString(LastClaimKey));
    const auto today = dayNumber(isoDate(e.device().localNow()));
    // A stored day out of range (negative, or at the top of int) must not wrap round.
    const int day = std::clamp(e.store().getInt(DayKey, 0), 0, std::numeric_limits<int>::max() - 1);
    if (!last || !today) return 1;
    if (*today == *last) return std::max(day, 1);
    if (*today == *last + 1) return day + 1;
    return 1;  // a day was missed (or the clock went back)
}

bool DailyRewards::claim() {
    if (!canClaim()) return false;
    const int day = nextDay();
    auto& store = engine().store();
    store.setString(LastClaimKey, isoDate(engine().device().localNow()));
    store.setInt(DayKey, day);
    // Copy: a handler may unsubscribe.
    const std::vector<Sub> subs = subs_;
    for (const auto& s : subs) s.fn(day);
    return true;
}

}  // namespace dailyrewards
