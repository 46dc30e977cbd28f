#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace dailyrewards {

struct Reward {
    std::string unit;  // "coins"
    int reward = 0;
};

// A ready-made reward calendar: one claim per local calendar day; claiming on the next day
// moves on to the next day's reward, missing a day starts over at day 1. It keeps its own two
// keys in the settings store and raises a claim event with the day claimed (1-based).
class DailyRewards : public engine::Component {
public:
    using ClaimHandler = std::function<void(int day)>;
    static DailyRewards* instance;

    std::vector<Reward> rewards{{"coins", 100}, {"coins", 150}, {"coins", 200}, {"coins", 250},
                                {"coins", 300}, {"coins", 400}, {"coins", 500}};

    int subscribe(ClaimHandler h);
    void unsubscribe(int id);

    // The reward of a 1-based day; days past the calendar wrap around; day 0 or less reads day 1.
    // None when the calendar holds no rewards.
    std::optional<Reward> GetReward(int day) const;
    bool canClaim() const;
    // The day the next claim would take.
    int nextDay() const;
    // False when today's reward was already taken.
    bool claim();

    ~DailyRewards() override;

    void awake() override;
    void onDestroy() override;

    static constexpr const char* LastClaimKey = "DailyRewardsPackage_LastClaim";
    static constexpr const char* DayKey = "DailyRewardsPackage_Day";

private:
    struct Sub {
        int id;
        ClaimHandler fn;
    };
    std::vector<Sub> subs_;
    int nextId_ = 1;
};

}  // namespace dailyrewards
