/*
 * Checks the arithmetic that turns road speed into gear, engine speed, torque and driving force,
 * without any world or physics. A drivetrain is built from a handling and the engine speed of peak
 * torque, and the tests compare its results at chosen speeds, between different peaks and for
 * unusable input.
 */
#include "packages/vehicle/Drivetrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "packages/vehicle/VehicleCar.h"

using vehicle::Drivetrain;
using vehicle::Handling;

TEST(Drivetrain, GearsFollowSpeedBandsUpToTopGear) {
    // The rev limit lies a tenth above the peak, so 220 km/h at 6600 rpm means 200 at 6000, and
    // five gears share that in steps of 40.
    Handling h;  // 220 km/h, five gears: bands of 40 km/h at the peak
    const Drivetrain d(h, 6000);
    EXPECT_FLOAT_EQ(d.topSpeed(), 220);
    struct Case {
        float kmh;
        int gear;
    };
    for (const Case c : {Case{0, 1}, Case{39.9f, 1}, Case{40.1f, 2}, Case{79, 2}, Case{119, 3},
                         Case{159, 4}, Case{199, 5}, Case{215, 5}, Case{400, 5}, Case{-30, 1}}) {
        SCOPED_TRACE(c.kmh);
        EXPECT_EQ(d.gearFor(c.kmh), c.gear);
    }
}

TEST(Drivetrain, EngineSpeedClimbsThroughEachGearAndDropsOnTheShift) {
    const Drivetrain d(Handling{}, 6000);
    EXPECT_FLOAT_EQ(d.rpmAt(0), Drivetrain::IdleRpm);
    EXPECT_NEAR(d.rpmAt(39.9f), 6000, 20);
    // Second gear reaches the peak at 80 km/h, so 40.1 / 80 * 6000 is about 3000.
    EXPECT_NEAR(d.rpmAt(40.1f), 3000, 20);  // second gear, half way up its band
    EXPECT_NEAR(d.rpmAt(220), 6600, 1);     // top gear at the rev limit
}

TEST(Drivetrain, TorqueIsFlatToThePeakAndGoneAtTheRevLimit) {
    Handling h;
    h.maxEngineTorque = 400;
    const Drivetrain d(h, 6000);
    EXPECT_FLOAT_EQ(d.torqueAt(1000), 400);
    EXPECT_FLOAT_EQ(d.torqueAt(6000), 400);
    // Half way between the peak at 6000 and the limit at 6600, so half of 400 is left.
    EXPECT_NEAR(d.torqueAt(6300), 200, 1e-3);
    EXPECT_FLOAT_EQ(d.torqueAt(6600), 0);
    EXPECT_FLOAT_EQ(d.torqueAt(9000), 0);
    // Nothing pulls past the top speed.
    EXPECT_FLOAT_EQ(d.driveForce(220), 0);
    EXPECT_GT(d.driveForce(219), 0);
}

TEST(Drivetrain, AHigherPeakGivesMoreForceAtEverySpeedAndMoreTopSpeed) {
    const Handling h;
    const float peaks[] = {3000, 6000, 8000, 12000, 20000};
    for (int i = 0; i + 1 < 5; ++i) {
        const Drivetrain lo(h, peaks[i]);
        const Drivetrain hi(h, peaks[i + 1]);
        SCOPED_TRACE(peaks[i + 1]);
        EXPECT_GT(hi.topSpeed(), lo.topSpeed());
        for (float rpm = 500; rpm < 30000; rpm += 250)
            EXPECT_GE(hi.torqueAt(rpm), lo.torqueAt(rpm));
        for (float kmh = 0; kmh < 450; kmh += 2.5f) {
            SCOPED_TRACE(kmh);
            // Strictly more force is asked only where the lower peak still pulls. Beyond its top
            // speed it gives none, and the higher one may have run out as well.
            if (lo.driveForce(kmh) > 0)
                EXPECT_GT(hi.driveForce(kmh), lo.driveForce(kmh));
            else
                EXPECT_GE(hi.driveForce(kmh), 0);
        }
    }
    // The boost of the game is a strong one.
    EXPECT_GT(Drivetrain(h, 20000).driveForce(100), 1.5f * Drivetrain(h, 6000).driveForce(100));
}

TEST(Drivetrain, ReversePullsUpToItsOwnTopSpeed) {
    const Drivetrain d(Handling{}, 6000);
    EXPECT_GT(d.reverseForce(0), 0);
    EXPECT_LT(d.reverseForce(0), d.driveForce(0));
    EXPECT_FLOAT_EQ(d.reverseForce(Drivetrain::ReverseTopSpeed), 0);
}

TEST(Drivetrain, OutOfRangeValuesGiveFiniteResults) {
    Handling h;
    h.gears = 0;
    h.maxSpeed = -5;
    h.maxEngineTorque = std::numeric_limits<float>::quiet_NaN();
    // Each peak meets a handling that is already unusable. Gears fall back to one and the top
    // speed stays above zero, so no division spreads a NaN or an infinity.
    for (float peak : {0.0f, -100.0f, std::numeric_limits<float>::quiet_NaN(), 1e9f}) {
        SCOPED_TRACE(peak);
        const Drivetrain d(h, peak);
        EXPECT_TRUE(std::isfinite(d.peakRpm()));
        EXPECT_GT(d.topSpeed(), 0);
        EXPECT_EQ(d.gears(), 1);
        EXPECT_EQ(d.gearFor(std::numeric_limits<float>::quiet_NaN()), 1);
        EXPECT_TRUE(std::isfinite(d.driveForce(50)));
        EXPECT_TRUE(std::isfinite(d.rpmAt(50)));
    }
}
