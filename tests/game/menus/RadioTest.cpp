/*
 * Presses the buttons of a radio panel by calling its component's methods and compares what the
 * panel shows with an expected look. The Radio fixture assembles a small scene in build(), and
 * shown() turns the active flags of the stations and marks into one Shown value. With three
 * stations the counter runs from 0 to 3, and 3 is the off position. The last test leaves the
 * fixture aside and pairs a station's loop with the sound manager's music, stepping frames so that
 * one can give way to the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/SoundManager.h"
#include "game/menus/RadioStation.h"
#include "game/menus/RadioWorking.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using game::RadioWorking;

// What the panel shows: the chosen station (-1 none) and the four marks.
struct Shown {
    int station;
    bool offText, redRadio, redLeft, redRight;
    bool operator==(const Shown&) const = default;
};
// GoogleTest uses this operator when a comparison of two Shown values fails; without it the
// message would hold raw bytes instead of named marks.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "station " << s.station << " off " << s.offText << " radio " << s.redRadio
              << " left " << s.redLeft << " right " << s.redRight;
}

// The left mark is lit at station 0 alone, where there is nothing before it to go back to:
// AtStation(0) has redLeft true, AtStation(2) has all four marks false.
constexpr Shown AtStation(int i) {
    return {i, false, false, i == 0, false};
}
// The mirror of station 0: next does nothing here, so the right mark is lit, together with the off
// text and the radio mark.
constexpr Shown AtOff{-1, true, true, false, true};

class Radio : public ::testing::Test {
protected:
    // Builds a closed radio whose counter starts at the given value, in range or not. The
    // reference stays good until the radio's object is destroyed, and panel and tracks then point
    // at the newest scene.
    RadioWorking& build(int counter, int stations = 3) {
        w.engine().beginConstruction();
        GameObject& root = w.object("Radio");
        panel = &w.object("RadioBG", &root);
        auto mark = [&](const char* name) {
            GameObject& o = w.object(name, panel);
            // Stations and marks start hidden, so one found active later was switched on by the
            // component.
            o.setActive(false);
            return &o;
        };
        // The table test builds several radios on one fixture. Without the clear, shown() would go
        // through pointers to the stations of a destroyed radio.
        tracks.clear();
        for (int i = 0; i < stations; ++i) tracks.push_back(mark("Track"));
        RadioWorking& r = root.addComponent<RadioWorking>();
        r.RadioBG = panel;
        for (GameObject* t : tracks) r.Tracks.emplace_back(t);
        r.OffText = mark("OffText");
        r.RedRadio = mark("RedRadio");
        r.RedLeft = mark("RedLeft");
        r.RedRight = mark("RedRight");
        r.RadioCounter = counter;
        panel->setActive(false);
        w.engine().endConstruction();
        return r;
    }
    Shown shown(const RadioWorking& r) const {
        int station = -1;
        for (std::size_t i = 0; i < tracks.size(); ++i)
            if (tracks[i]->activeSelf()) {
                // This check doesn't stop the test, so with two stations active the loop goes on
                // and the later index is the one returned.
                EXPECT_EQ(station, -1) << "two stations on at once";
                station = static_cast<int>(i);
            }
        return {station, r.OffText->activeSelf(), r.RedRadio->activeSelf(), r.RedLeft->activeSelf(),
                r.RedRight->activeSelf()};
    }

    testing_support::TestWorld w;
    GameObject* panel = nullptr;
    std::vector<GameObject*> tracks;
};

TEST_F(Radio, StepsThroughTheStationsAndTheOffPosition) {
    enum Op { On, Next, Prev };
    struct Case {
        const char* what;
        int start;
        std::vector<Op> ops;
        int counter;
        Shown shows;
    };
    // A row holds its name, the starting counter, the presses in order, then the expected counter
    // and look. In the last row a start of 9 is held to 3 by On, and Prev takes it to 2.
    const Case cases[] = {
        {"on shows the scene's station", 1, {On}, 1, AtStation(1)},
        {"on at station 0 lights the left arrow", 0, {On}, 0, AtStation(0)},
        {"next from the off position changes nothing", 3, {On, Next}, 3, AtOff},
        {"prev from the off position returns to station 2", 3, {On, Prev}, 2, AtStation(2)},
        {"prev at station 0 changes nothing", 0, {On, Prev}, 0, AtStation(0)},
        {"three nexts reach the off position", 0, {On, Next, Next, Next}, 3, AtOff},
        {"a start past the off position is held to it", 9, {On}, 3, AtOff},
        {"a negative start is held to station 0", -2, {On}, 0, AtStation(0)},
        {"held start then prev", 9, {On, Prev}, 2, AtStation(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RadioWorking& r = build(c.start);
        for (Op op : c.ops) {
            if (op == On) r.RadioOn();
            if (op == Next) r.NextSong();
            if (op == Prev) r.PrevSong();
        }
        EXPECT_EQ(r.RadioCounter, c.counter);
        EXPECT_EQ(shown(r), c.shows);
        // Reaching the off position isn't closing: the panel itself stays open at counter 3 as
        // well.
        EXPECT_TRUE(panel->activeSelf());
        // The finished radio goes, and a frame passes, before the next case builds its own in the
        // same world.
        w.engine().destroy(r.gameObject());
        w.frame();
    }
}

TEST_F(Radio, OffThenOnShowsTheSamePositionAgain) {
    RadioWorking& r = build(0);
    r.RadioOn();
    r.NextSong();
    r.RadioOff();
    EXPECT_FALSE(panel->activeSelf());
    // activeSelf() reads an object's own flag, so station 1 still counts as on while its parent
    // panel is hidden.
    EXPECT_TRUE(tracks[1]->activeSelf()) << "off leaves the stations as they are";
    r.RadioOn();
    EXPECT_EQ(shown(r), AtStation(1));
}

TEST_F(Radio, TheButtonOpensAndClosesThePanel) {
    RadioWorking& r = build(2);
    r.Toggle();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(shown(r), AtStation(2));
    r.Toggle();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(Radio, FewerStationsThanPositionsShowTheOffLookPastThem) {
    // Two stations cover positions 0 and 1. Two nexts bring the counter to 2, where three stations
    // would still show one, so the off look depends on the number of stations and not on the
    // counter being 3.
    RadioWorking& r = build(0, 2);
    r.RadioOn();
    r.NextSong();
    r.NextSong();
    EXPECT_EQ(r.RadioCounter, 2);
    EXPECT_EQ(shown(r), AtOff);
}

// A station's sound and the game's music never play together.
TEST(RadioStationTest, TheGamesMusicWaitsWhileAStationPlays) {
    testing_support::TestWorld w;
    GameObject& root = w.object("SoundManager");
    engine::AudioSource& music = w.object("Music", &root).addComponent<engine::AudioSource>();
    music.setLoop(true);
    auto& sound = root.addComponent<game::SoundManager>();
    sound.musicSource = &music;
    sound.mainMenuMusic = engine::AudioClip::silent("menu", 30);
    sound.carDriving = engine::AudioClip::silent("driving", 30);
    w.frame();
    ASSERT_TRUE(music.isPlaying());

    // The loop setting and the station number are filled in before construction ends, so the
    // station is complete when it first plays.
    w.engine().beginConstruction();
    GameObject& station = w.object("Track");
    engine::AudioSource& loop = station.addComponent<engine::AudioSource>();
    loop.setLoop(true);
    station.addComponent<game::RadioStation>().station = 2;
    w.engine().endConstruction();
    EXPECT_TRUE(loop.isPlaying("Radio_NightDrive")) << "shown, the station plays its loop";
    // The music gives way by the end of a frame, so its silence is checked after one.
    w.frame();
    EXPECT_FALSE(music.isPlaying());
    sound.SetDrivingMusic();  // getting into a car while the station plays
    w.frame();
    EXPECT_FALSE(music.isPlaying());
    // The change of music still takes effect while silent: the clip is swapped to the driving one,
    // and that is what goes on when the station leaves.
    EXPECT_EQ(music.clip()->name(), "driving");

    station.setActive(false);
    EXPECT_TRUE(music.isPlaying()) << "the music goes on once the station goes";
    EXPECT_FALSE(loop.isPlaying());
    const auto made = loop.clip();
    station.setActive(true);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_EQ(loop.clip(), made) << "the loop is made once";
}

}  // namespace
