#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A small family: a base, two classes from it, one from those, a final one, and an interface
// that is no component.
struct Pressable {
    virtual ~Pressable() = default;
    virtual int press() const = 0;
};
class Part : public Component {};
class Wheel : public Part {};
class SteeredWheel : public Wheel, public Pressable {
public:
    int press() const override { return 7; }
};
class Door : public Part {};
class Badge final : public Component {};

}  // namespace

// Lookups by a component's own class, by any class above it and by an interface answer as RTTI
// does, the first in order of arrival, however often the same pair of classes is asked.
TEST(ComponentLookup, OwnClassBaseClassesAndInterfacesFindTheFirstInOrder) {
    TestWorld w;
    GameObject& o = w.object("car");
    Door& door = o.addComponent<Door>();
    SteeredWheel& steered = o.addComponent<SteeredWheel>();
    Wheel& wheel = o.addComponent<Wheel>();
    Badge& badge = o.addComponent<Badge>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(o.getComponent<Door>(), &door);
        EXPECT_EQ(o.getComponent<Part>(), &door);
        EXPECT_EQ(o.getComponent<Component>(), &door);
        EXPECT_EQ(o.getComponent<Wheel>(), &steered);  // derived, arrived before the plain one
        EXPECT_EQ(o.getComponent<SteeredWheel>(), &steered);
        EXPECT_EQ(o.getComponent<const Wheel>(), &steered);
        ASSERT_NE(o.getComponent<Pressable>(), nullptr);
        EXPECT_EQ(o.getComponent<Pressable>()->press(), 7);
        EXPECT_EQ(o.getComponent<Badge>(), &badge);
        std::vector<Part*> parts;
        o.getComponentsInChildren(parts);
        EXPECT_EQ(parts, (std::vector<Part*>{&door, &steered, &wheel}));
    }
    GameObject& bare = w.object("bare");
    bare.addComponent<Wheel>();
    EXPECT_EQ(bare.getComponent<Door>(), nullptr);
    EXPECT_EQ(bare.getComponent<SteeredWheel>(), nullptr);
    EXPECT_EQ(bare.getComponent<Pressable>(), nullptr);
    EXPECT_EQ(bare.getComponent<Badge>(), nullptr);
}

// Many classes asked against many: the remembered answers never mix pairs up.
TEST(ComponentLookup, ManyPairsOfClassesKeepTheirOwnAnswers) {
    TestWorld w;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i) {
        GameObject& o = w.object("o");
        if (i % 2) o.addComponent<Door>();
        if (i % 3) o.addComponent<Wheel>();
        if (i % 5) o.addComponent<Badge>();
        objects.push_back(&o);
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& o = *objects[static_cast<std::size_t>(i)];
        EXPECT_EQ(o.getComponent<Door>() != nullptr, i % 2 != 0) << i;
        EXPECT_EQ(o.getComponent<Wheel>() != nullptr, i % 3 != 0) << i;
        EXPECT_EQ(o.getComponent<Part>() != nullptr, i % 2 != 0 || i % 3 != 0) << i;
        EXPECT_EQ(o.getComponent<SteeredWheel>(), nullptr) << i;
        EXPECT_EQ(o.getComponent<Badge>() != nullptr, i % 5 != 0) << i;
    }
}
