/*
 * Turns a city plan into scene objects under one root: ground, walls, road lines, a group for each
 * block, lamps, harbour and ramps. A small builder class makes the basic pieces, and the functions
 * for the kinds of block combine them. Objects that the caller needs later come back as pointers
 * in CityObjects. The prop groups are made before the blocks, because the park and the plaza add
 * to them.
 */
#include "scenes/city/CityBuilder.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Shape.h"
#include "game/gameplay/EnvBrakeAble.h"
#include "scenes/city/CityPlan.h"
#include "scenes/content/PhysicsLayers.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::ShapeKind;
using engine::Vec3;

constexpr Color Asphalt{0.22f, 0.22f, 0.24f};
constexpr Color Pavement{0.62f, 0.62f, 0.60f};
constexpr Color Grass{0.30f, 0.55f, 0.25f};
constexpr Color Dirt{0.55f, 0.42f, 0.27f};
constexpr Color Concrete{0.70f, 0.70f, 0.68f};
constexpr Color LotPaint{0.30f, 0.30f, 0.33f};
constexpr Color LineYellow{0.95f, 0.80f, 0.15f};
constexpr Color LineWhite{0.92f, 0.92f, 0.92f};
constexpr Color RampPaint{0.85f, 0.45f, 0.10f};
constexpr Color Wood{0.48f, 0.34f, 0.20f};
constexpr Color Stone{0.45f, 0.44f, 0.42f};
constexpr Color Sand{0.76f, 0.70f, 0.50f};
// The fourth value is the alpha: the water is slightly see-through.
constexpr Color WaterBlue{0.10f, 0.35f, 0.60f, 0.85f};
constexpr Color Trunk{0.35f, 0.25f, 0.15f};
constexpr Color Leaves{0.18f, 0.45f, 0.20f};
constexpr Color Metal{0.30f, 0.32f, 0.35f};
constexpr Color ConeOrange{0.98f, 0.45f, 0.05f};
constexpr Color RoofTile{0.55f, 0.22f, 0.15f};

// Towers pick from this list by hash, wrapping at its size. The three boats take entries 4 to 6
// directly, so it must keep at least seven.
constexpr std::array<Color, 8> Facades{{
    {0.80f, 0.76f, 0.68f},
    {0.60f, 0.66f, 0.72f},
    {0.72f, 0.55f, 0.45f},
    {0.52f, 0.56f, 0.52f},
    {0.85f, 0.82f, 0.75f},
    {0.45f, 0.50f, 0.60f},
    {0.68f, 0.62f, 0.50f},
    {0.40f, 0.45f, 0.50f},
}};
constexpr std::array<Color, 4> Walls{{
    {0.92f, 0.88f, 0.78f},
    {0.75f, 0.82f, 0.85f},
    {0.88f, 0.78f, 0.70f},
    {0.80f, 0.85f, 0.72f},
}};

// A fixed scatter: the same city on every run.
float hash01(int a, int b, int c) {
    // Unsigned arithmetic, so a product too large for 32 bits wraps in a defined way.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^
                      static_cast<std::uint32_t>(b) * 19349663u ^
                      static_cast<std::uint32_t>(c) * 83492791u;
    // Folds the high bits down into the low ones. The remainder taken below leans on the low bits,
    // so without this step nearby inputs would give more closely related results.
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // There are 10000 possible steps from 0 to 0.9999. As 1 is never reached, a size such as 18 +
    // 6 * hash01(...) stays below 24.
    return static_cast<float>(h % 10000u) / 10000.0f;
}

// Makes the basic pieces through an engine it only refers to, so a Builder must not outlive that
// engine. Centres are given in world coordinates and sizes as full extents, not halves.
class Builder {
public:
    explicit Builder(engine::Engine& e) : e_(e) {}

    GameObject& group(GameObject* parent, std::string name, Vec3 at = {}) {
        GameObject& o = e_.createObject(std::move(name), parent);
        // Sets the world position, whatever the parent. Callers pass a child's place as the
        // parent's centre plus an offset; read as a local position, that would count the parent's
        // centre twice.
        o.transform().setPosition(at);
        return o;
    }

    // Looks only.
    GameObject& decal(GameObject* parent, std::string name, Vec3 center, Vec3 size, Color c,
                      ShapeKind kind = ShapeKind::Box, Quat rotation = Quat::identity()) {
        GameObject& o = group(parent, std::move(name), center);
        o.transform().setRotation(rotation);
        o.addComponent<engine::Shape>(kind, size, c);
        return o;
    }

    // Looks and a static box collider of the same size.
    GameObject& solid(GameObject* parent, std::string name, Vec3 center, Vec3 size, Color c,
                      int layer = PhysicsLayers::Default, ShapeKind kind = ShapeKind::Box) {
        // No rotation is passed on, so solid pieces stay aligned with the axes. The collider added
        // below is a box even when a cylinder is drawn, so a lamp pole collides as a square post.
        GameObject& o = decal(parent, std::move(name), center, size, c, kind);
        o.setLayer(layer);
        o.addComponent<engine::BoxCollider>().setSize(size);
        return o;
    }

    // A thick slab to stand on, drawn as its top surface only: the window draws flat ground
    // first and sorts it by height, so a road never covers what stands on it.
    GameObject& slab(GameObject* parent, std::string name, Vec3 center, Vec3 size, Color c,
                     int layer) {
        GameObject& o = group(parent, std::move(name), center);
        o.setLayer(layer);
        o.addComponent<engine::BoxCollider>().setSize(size);
        GameObject& top = e_.createObject("Surface", &o);
        // Lifted by half the thickness to the top of the collider: a slab 1 thick centred at -0.5
        // shows its surface at 0.
        top.transform().setLocalPosition({0, size.y / 2, 0});
        top.addComponent<engine::Shape>(ShapeKind::Plane, Vec3{size.x, 0, size.z}, c);
        return o;
    }

    // The object's origin lies at the ramp's base, turned so that its local z runs along the ramp.
    // The drawn wedge is centred on its own middle and therefore raised by half the height, while
    // the collider's wedge is given no offset.
    GameObject& ramp(GameObject& parent, const CityRamp& r, Color c) {
        GameObject& o = group(&parent, r.name, r.center());
        o.transform().setRotation(Quat::lookRotation(r.forward));
        o.setLayer(PhysicsLayers::Ground);
        o.addComponent<engine::ConvexCollider>().setWedge(r.length, r.width, r.height);
        GameObject& mesh = e_.createObject("Mesh", &o);
        mesh.transform().setLocalPosition({0, r.height / 2, 0});
        mesh.addComponent<engine::Shape>(ShapeKind::Wedge, Vec3{r.width, r.height, r.length}, c);
        // Kerb-like rails so the ramp reads from a distance.
        for (int side = -1; side <= 1; side += 2) {
            // A rail is 0.1 thick and centred 0.05 outside the ramp, so its inner face meets the
            // ramp's edge. It is 0.05 taller at the same centre height, so it stands 0.025 proud.
            // Rails have no collider.
            GameObject& rail = e_.createObject(side < 0 ? "RailLeft" : "RailRight", &o);
            rail.transform().setLocalPosition({side * (r.width / 2 + 0.05f), r.height / 2, 0});
            rail.addComponent<engine::Shape>(ShapeKind::Wedge,
                                             Vec3{0.1f, r.height + 0.05f, r.length}, LineWhite);
        }
        return o;
    }

private:
    engine::Engine& e_;
};

std::string blockName(const CityBlock& b) {
    return "Block_" + std::to_string(b.column) + "_" + std::to_string(b.row);
}

void officeBlock(Builder& B, GameObject& block, const CityBlock& b, const CityPlan& p,
                 bool downtown) {
    // The distance from the block's centre to the inner edge of its pavement. Towers stand in the
    // middle of the four quarters, so neighbours are `lot` apart. As they are less than 24 wide, a
    // lot of 24 or more keeps them from overlapping each other or the pavement.
    const float lot = p.pitch / 2 - p.roadHalfWidth - p.pavement;
    int i = 0;
    for (int qz = -1; qz <= 1; qz += 2)
        for (int qx = -1; qx <= 1; qx += 2, ++i) {
            // One value sets both height and facade. With 0.5, a downtown tower is 30 + 20 = 50
            // high, another one 9 + 7.5 = 16.5, and the facade is entry 50 % 8 = 2.
            const float h = hash01(b.column, b.row, i);
            // The offsets 10 and 20 keep these inputs apart from the plain index 0 to 3, so width
            // and depth vary independently of height.
            const float sx = 18 + 6 * hash01(b.column, b.row, i + 10);
            const float sz = 18 + 6 * hash01(b.column, b.row, i + 20);
            const float height = downtown ? 30 + 40 * h : 9 + 15 * h;
            const Vec3 at =
                b.center + Vec3{qx * (lot / 2), p.kerbHeight + height / 2, qz * (lot / 2)};
            const Color facade = Facades[static_cast<std::size_t>(h * 100) % Facades.size()];
            GameObject& tower =
                B.solid(&block, "Building_" + std::to_string(i), at, {sx, height, sz}, facade,
                        PhysicsLayers::Buildings);
            // The roof is 0.6 thick, so raising it by 0.3 rests it on the tower's top. It is set
            // in by 0.75 on each side.
            B.decal(&tower, "Roof", at + Vec3{0, height / 2 + 0.3f, 0},
                    {sx - 1.5f, 0.6f, sz - 1.5f}, Stone);
            // A band every 8 from the foot, stopping more than 4 below the top: a tower 50 high
            // gets five, at 8 to 40. Bands are 0.1 wider than the tower, so they stand 0.05 proud
            // and don't share a plane with the facade.
            if (downtown)
                for (int band = 1; band * 8.0f < height - 4; ++band)
                    B.decal(&tower, "Windows_" + std::to_string(band),
                            at + Vec3{0, -height / 2 + band * 8.0f, 0},
                            {sx + 0.1f, 2.2f, sz + 0.1f}, Color(0.20f, 0.28f, 0.38f));
        }
}

void houses(Builder& B, GameObject& block, const CityBlock& b, const CityPlan& p) {
    // At 0.02 thick and centred 0.01 above the kerb, the grass lies on top of the pavement.
    B.decal(&block, "Gardens", b.center + Vec3{0, p.kerbHeight + 0.01f, 0},
            {p.pitch - 2 * (p.roadHalfWidth + p.pavement), 0.02f,
             p.pitch - 2 * (p.roadHalfWidth + p.pavement)},
            Grass);
    int i = 0;
    for (int row = -1; row <= 1; row += 2)
        for (int col = -1; col <= 1; ++col, ++i) {
            // Houses stand 19 apart and are 11 wide, which leaves 8 between neighbours. Only the
            // height varies, from 5.5 to just under 7.5. The six houses run through the four wall
            // colours in turn and then start again.
            const float w = 11, h = 5.5f + 2 * hash01(b.column, b.row, i), d = 9, roof = 2.6f;
            const Vec3 base = b.center + Vec3{col * 19.0f, p.kerbHeight, row * 14.0f};
            GameObject& house =
                B.solid(&block, "House_" + std::to_string(i), base + Vec3{0, h / 2, 0}, {w, h, d},
                        Walls[static_cast<std::size_t>(i) % Walls.size()], PhysicsLayers::Buildings);
            // The roof is two wedges, each over half the depth. Each is 4.8 deep and centred 2.25
            // from the middle, so it passes the wall by 0.15 and overlaps the other by as much at
            // the ridge.
            B.decal(&house, "RoofSouth", base + Vec3{0, h + roof / 2, -d / 4},
                    {w + 0.6f, roof, d / 2 + 0.3f}, RoofTile, ShapeKind::Wedge);
            // The half turn brings this wedge's high edge to the middle, against the south one's.
            B.decal(&house, "RoofNorth", base + Vec3{0, h + roof / 2, d / 4},
                    {w + 0.6f, roof, d / 2 + 0.3f}, RoofTile, ShapeKind::Wedge,
                    Quat::euler(0, 180, 0));
        }
}

// `foot` is the point on the ground. Scale multiplies the lift as well as the size, so the trunk's
// lower end stays at the foot: at 1.2 it is 4.8 high and centred at 2.4. Only the trunk has a
// collider; the leaves are a decal.
void tree(Builder& B, GameObject& parent, std::string name, Vec3 foot, float scale) {
    GameObject& t = B.solid(&parent, std::move(name), foot + Vec3{0, 2.0f * scale, 0},
                            {0.45f * scale, 4.0f * scale, 0.45f * scale}, Trunk,
                            PhysicsLayers::Default, ShapeKind::Cylinder);
    B.decal(&t, "Leaves", foot + Vec3{0, 4.6f * scale, 0}, Vec3{3.4f, 3.0f, 3.4f} * scale, Leaves,
            ShapeKind::Sphere);
}

void park(Builder& B, GameObject& block, const CityBlock& b, const CityPlan& p,
          GameObject& staticProps) {
    const float inner = p.pitch - 2 * (p.roadHalfWidth + p.pavement);
    // The paths are centred 0.01 higher than the lawn at the same thickness, so they show above
    // it. Where they cross, both have the same height and colour.
    const float top = p.kerbHeight + 0.01f;
    B.decal(&block, "Lawn", b.center + Vec3{0, top, 0}, {inner, 0.02f, inner}, Grass);
    B.decal(&block, "PathEastWest", b.center + Vec3{0, top + 0.01f, 0}, {inner, 0.02f, 3}, Sand);
    B.decal(&block, "PathNorthSouth", b.center + Vec3{0, top + 0.01f, 0}, {3, 0.02f, inner}, Sand);
    // Offsets from the block's centre. Each tree keeps at least 9 from both centre lines, well
    // clear of the paths, which reach 1.5 to either side.
    const std::array<Vec3, 10> spots{{{-20, 0, -20},
                                      {-12, 0, -22},
                                      {-22, 0, -9},
                                      {20, 0, -18},
                                      {12, 0, -23},
                                      {-19, 0, 15},
                                      {-10, 0, 22},
                                      {18, 0, 20},
                                      {22, 0, 9},
                                      {9, 0, 14}}};
    for (std::size_t i = 0; i < spots.size(); ++i)
        tree(B, block, "Tree_" + std::to_string(i), b.center + spots[i] + Vec3{0, p.kerbHeight, 0},
             0.9f + 0.4f * hash01(b.column, b.row, static_cast<int>(i)));
    // The benches hang under staticProps and not under the block, so whatever is done to that
    // group reaches them too.
    for (int side = -1; side <= 1; side += 2)
        B.solid(&staticProps, side < 0 ? "ParkBenchWest" : "ParkBenchEast",
                b.center + Vec3{side * 4.0f, p.kerbHeight + 0.25f, 3.2f}, {1.8f, 0.5f, 0.6f}, Wood);
}

void field(Builder& B, GameObject& block, const CityBlock& b, const CityPlan& p) {
    const float inner = p.pitch - 2 * (p.roadHalfWidth + p.pavement);
    B.decal(&block, "Dirt", b.center + Vec3{0, p.kerbHeight + 0.01f, 0}, {inner, 0.02f, inner},
            Dirt);
    // Four bales in a row, at -18, -6, 6 and 18 from the centre. The lift of 0.6 is half their
    // height, which stands them on the kerbed ground.
    for (int i = 0; i < 4; ++i)
        B.solid(&block, "HayBale_" + std::to_string(i),
                b.center + Vec3{-18.0f + 12.0f * i, p.kerbHeight + 0.6f, 14}, {1.2f, 1.2f, 1.2f},
                Color(0.85f, 0.75f, 0.40f), PhysicsLayers::Default, ShapeKind::Cylinder);
}

void carPark(Builder& B, GameObject& block, const CityBlock& b, const CityPlan& p) {
    // The pavement isn't subtracted here, because this kind of block gets none and its paint runs
    // right up to the road.
    const float inner = p.pitch - 2 * p.roadHalfWidth;
    // The paint ends at 0.01 and the bay lines at 0.017, so the lines show on top. Nine lines from
    // -30 to 30 in steps of 7.5 mark eight bays to a row, with the rows centred at -20 and 0.
    B.decal(&block, "Lot", b.center + Vec3{0, 0.005f, 0}, {inner, 0.01f, inner}, LotPaint);
    // Bay lines across the two rows of the lot.
    for (int i = 0; i <= 8; ++i)
        for (int row = -1; row <= 1; row += 2)
            B.decal(&block, "BayLine_" + std::to_string(i) + (row < 0 ? "S" : "N"),
                    b.center + Vec3{-30.0f + 7.5f * i, 0.012f, row * 10.0f - 10.0f},
                    {0.12f, 0.01f, 5.5f}, LineWhite);
}

void plaza(Builder& B, GameObject& block, const CityBlock& b, const CityPlan& p,
           GameObject& breakables, CityObjects& out) {
    const float inner = p.pitch - 2 * p.roadHalfWidth;
    B.decal(&block, "StuntPad", b.center + Vec3{0, 0.005f, 0}, {inner, 0.01f, inner}, Concrete);
    // Cone slaloms either side of the jump; cars knock them over.
    int n = 0;
    // The counter runs on across both lanes, giving Cone_0 to Cone_11. In each lane the cones
    // stand 5 apart, from -4 to 21 along z.
    for (int lane = -1; lane <= 1; lane += 2)
        for (int i = 0; i < 6; ++i, ++n) {
            const Vec3 foot = b.center + Vec3{lane * 15.0f, 0, -4.0f + 5.0f * i};
            GameObject& cone = B.group(&breakables, "Cone_" + std::to_string(n), foot);
            auto& body = cone.addComponent<engine::Rigidbody>();
            body.setMass(4);
            auto& box = cone.addComponent<engine::BoxCollider>();
            box.setSize({0.45f, 0.8f, 0.45f});
            // The cone's origin is at its foot, so the box is raised by half its height. Centred
            // on the origin, it would start half sunk in the ground.
            box.setCenter({0, 0.4f, 0});
            cone.addComponent<game::EnvBrakeAble>();
            // Children of the body, so both shapes tip and slide with it. They carry no colliders,
            // which leaves the box as the cone's only one.
            B.decal(&cone, "Shape", foot + Vec3{0, 0.4f, 0}, {0.4f, 0.8f, 0.4f}, ConeOrange,
                    ShapeKind::Cylinder);
            B.decal(&cone, "Band", foot + Vec3{0, 0.5f, 0}, {0.42f, 0.12f, 0.42f}, LineWhite,
                    ShapeKind::Cylinder);
            out.breakables.push_back(&cone);
        }
}

// There is one more street than there are blocks in each direction, hence `k` running up to and
// including Blocks. The same two loops serve both directions.
void streets(Builder& B, GameObject& root, const CityPlan& p) {
    GameObject& lines = B.group(&root, "RoadMarkings");
    // As long as the stretch between two crossings, so the crossings themselves stay unmarked.
    const float span = p.pitch - 2 * p.roadHalfWidth;
    for (int k = 0; k <= CityPlan::Blocks; ++k)
        for (int s = 0; s < CityPlan::Blocks; ++s) {
            const float along = (s + 0.5f) * p.pitch;
            const float across = p.streetLine(k);
            B.decal(&lines, "CentreLineX_" + std::to_string(k) + "_" + std::to_string(s),
                    {along, 0.006f, across}, {span, 0.01f, 0.15f}, LineYellow);
            B.decal(&lines, "CentreLineZ_" + std::to_string(k) + "_" + std::to_string(s),
                    {across, 0.006f, along}, {0.15f, 0.01f, span}, LineYellow);
        }
}

void lamps(Builder& B, GameObject& props, const CityPlan& p) {
    // Lamps stand 1 inside the kerb. With a pitch of 60 and a road half-width of 6 this is 23,
    // which puts the first block's lamps at 7 and 53 on both axes.
    const float corner = p.pitch / 2 - p.roadHalfWidth - 1.0f;
    int n = 0;
    for (int row = 0; row < CityPlan::Blocks; ++row)
        for (int col = 0; col < CityPlan::Blocks; ++col)
            for (int c = -1; c <= 1; c += 2, ++n) {
                // The same sign is used for x and z, so a block gets two lamps, on opposite
                // corners.
                const Vec3 foot{(col + 0.5f) * p.pitch + c * corner, p.kerbHeight,
                                (row + 0.5f) * p.pitch + c * corner};
                GameObject& pole =
                    B.solid(&props, "StreetLamp_" + std::to_string(n), foot + Vec3{0, 3, 0},
                            {0.25f, 6, 0.25f}, Metal, PhysicsLayers::Default, ShapeKind::Cylinder);
                // The head leans outwards, towards the crossing, and rests on the pole's top: 6.1
                // less half its thickness is 6.
                B.decal(&pole, "Head", foot + Vec3{c * 0.6f, 6.1f, c * 0.6f}, {0.7f, 0.2f, 0.7f},
                        Color(1.0f, 0.95f, 0.75f));
            }
}

void harbour(Builder& B, GameObject& root, const CityPlan& p, GameObject& staticProps,
             GameObject& unstaticProps, CityObjects& out) {
    GameObject& h = B.group(&root, "Harbour");
    out.harbour = &h;
    const float west = p.ground.center.x - p.ground.size.x / 2;
    const float east = p.ground.center.x + p.ground.size.x / 2;
    // The sea lies towards negative z, so the quay's depth, `kerb - p.quayZ`, is positive only
    // while quayZ is below this value.
    const float kerb = -p.roadHalfWidth;
    // The promenade: a kerbed quay from the first street down to the water's edge.
    B.solid(&h, "Quay", {(west + east) / 2, p.kerbHeight / 2, (kerb + p.quayZ) / 2},
            {east - west, p.kerbHeight, kerb - p.quayZ}, Pavement, PhysicsLayers::Ground);
    const float bottom = p.water.center.y - p.water.size.y / 2;
    // The quay wall: solid all the way down, but drawn as its seaward face alone; seen from the
    // city it would show through the ground.
    GameObject& wall = B.group(&h, "QuayWall", {(west + east) / 2, bottom / 2, p.quayZ - 0.5f});
    wall.setLayer(PhysicsLayers::Buildings);
    // The wall reaches from height 0 down to the sea floor, so `bottom` has to be negative. With a
    // bottom of -5 it is 5 high and centred at -2.5.
    wall.addComponent<engine::BoxCollider>().setSize({east - west, -bottom, 1});
    // A plane lies flat, with its extents in x and z. The quarter turn stands it upright, so the
    // depth passed as z becomes its height. It sits on the seaward side of the wall, which is 1
    // thick.
    B.decal(&wall, "Face", {(west + east) / 2, bottom / 2, p.quayZ - 1.0f},
            {east - west, 0, -bottom}, Stone, ShapeKind::Plane, Quat::euler(90, 0, 0));
    // A surface to look at, with no collider: what falls in passes through it.
    GameObject& water = B.decal(&h, "Water", {p.water.center.x, p.waterSurface, p.water.center.z},
                                {p.water.size.x, 0, p.water.size.z}, WaterBlue, ShapeKind::Plane);
    out.water = &water;
    // A material of its own, whose texture the gameplay scrolls: the ripples drift.
    water.getComponent<engine::Shape>()->setMaterial(0, engine::Material::create("water"));
    // Centred half its thickness below the water's floor, so its top is exactly there.
    B.slab(&h, "Seabed", {p.water.center.x, bottom - 0.5f, p.water.center.z},
           {p.water.size.x, 1, p.water.size.z}, Sand, PhysicsLayers::Ground);
    for (std::size_t i = 0; i < p.piers.size(); ++i) {
        const CityBox& pier = p.piers[i];
        GameObject& deck = B.slab(&h, "Pier_" + std::to_string(i), pier.center, pier.size, Wood,
                                  PhysicsLayers::Ground);
        // The pier's seaward end. Posts stand 2 in from both ends and midway: on a pier 24 long,
        // at 2, 12 and 22 from here.
        const float far = pier.center.z - pier.size.z / 2;
        for (int side = -1; side <= 1; side += 2)
            for (int post = 0; post < 3; ++post)
                // Only above the water: the window would show the rest through it.
                B.decal(&deck, "Post_" + std::to_string(post) + (side < 0 ? "W" : "E"),
                        {pier.center.x + side * (pier.size.x / 2 - 0.3f), p.waterSurface / 2 - 0.3f,
                         far + 2 + post * (pier.size.z - 4) / 2},
                        {0.5f, -p.waterSurface, 0.5f}, Trunk, ShapeKind::Cylinder);
    }
    // Benches and bins along the promenade; boats, crates and palms only on bigger devices.
    for (int i = 0; i < 6; ++i) {
        const float x = 30.0f + 55.0f * i;
        B.solid(&staticProps, "QuayBench_" + std::to_string(i), {x, p.kerbHeight + 0.25f, -14},
                {1.8f, 0.5f, 0.6f}, Wood);
        B.solid(&staticProps, "QuayBin_" + std::to_string(i), {x + 3, p.kerbHeight + 0.45f, -14},
                {0.5f, 0.9f, 0.5f}, Metal, PhysicsLayers::Default, ShapeKind::Cylinder);
        tree(B, unstaticProps, "Palm_" + std::to_string(i), {x + 25, p.kerbHeight, -20}, 1.2f);
    }
    for (int i = 0; i < 3; ++i) {
        // Each boat lies 70 further east and 12 further out than the last. The hull is 1.2 high
        // and raised 0.4, so it dips 0.2 below the surface. Boats are decals and stop nothing.
        const Vec3 at{100.0f + 70.0f * i, p.waterSurface + 0.4f, p.quayZ - 30.0f - 12.0f * i};
        GameObject& boat = B.decal(&unstaticProps, "Boat_" + std::to_string(i), at, {3, 1.2f, 9},
                                   Facades[static_cast<std::size_t>(i) + 4]);
        B.decal(&boat, "Cabin", at + Vec3{0, 1.1f, -1}, {2.2f, 1.2f, 3}, LineWhite);
    }
    // Three crates stand at the bottom, 1.3 apart, and the whole-number division puts the last two
    // 1.2 higher, on the first two.
    for (int i = 0; i < 5; ++i)
        B.solid(&unstaticProps, "Crate_" + std::to_string(i),
                {48.0f + (i % 3) * 1.3f, p.kerbHeight + 0.6f + (i / 3) * 1.2f, -32},
                {1.2f, 1.2f, 1.2f}, Wood);
}

}  // namespace

CityObjects CityBuilder::build(engine::Engine& engine, const CityPlan& p) {
    Builder B(engine);
    CityObjects out;
    // Has no parent, so the city is a tree of its own with this object at the top.
    GameObject& root = B.group(nullptr, "Environment");
    out.root = &root;
    GameObject& staticProps = B.group(&root, "staticProps");
    GameObject& unstaticProps = B.group(&root, "unstaticProps");
    GameObject& breakables = B.group(&root, "Breakables");
    out.staticProps = &staticProps;
    out.unstaticProps = &unstaticProps;

    B.slab(&root, "Ground", p.ground.center, p.ground.size, Asphalt, PhysicsLayers::Ground);
    for (std::size_t i = 0; i < p.boundary.size(); ++i)
        B.solid(&root, "BoundaryWall_" + std::to_string(i), p.boundary[i].center,
                p.boundary[i].size, Concrete, PhysicsLayers::Buildings);
    streets(B, root, p);

    const float kerbed = p.pitch - 2 * p.roadHalfWidth;
    for (const CityBlock& b : p.blocks) {
        GameObject& block = B.group(&root, blockName(b), b.center);
        // These two kinds lie level with the road. A raised pavement would cover their ground
        // paint, which is just 0.01 high, and put a kerb in the way of cars.
        const bool flush = b.kind == BlockKind::Plaza || b.kind == BlockKind::CarPark;
        if (!flush)
            B.solid(&block, "Pavement", b.center + Vec3{0, p.kerbHeight / 2, 0},
                    {kerbed, p.kerbHeight, kerbed}, Pavement, PhysicsLayers::Ground);
        // A kind without a case here would get its pavement and nothing more.
        switch (b.kind) {
            case BlockKind::Buildings:
                officeBlock(B, block, b, p, false);
                break;
            case BlockKind::Downtown:
                officeBlock(B, block, b, p, true);
                break;
            case BlockKind::Houses:
                houses(B, block, b, p);
                break;
            case BlockKind::Park:
                park(B, block, b, p, staticProps);
                break;
            case BlockKind::Field:
                field(B, block, b, p);
                break;
            case BlockKind::Plaza:
                plaza(B, block, b, p, breakables, out);
                break;
            case BlockKind::CarPark:
                carPark(B, block, b, p);
                break;
        }
    }
    lamps(B, staticProps, p);
    harbour(B, root, p, staticProps, unstaticProps, out);

    GameObject& ramps = B.group(&root, "Ramps");
    out.ramps = &ramps;
    for (const CityRamp& r : p.ramps) B.ramp(ramps, r, RampPaint);
    // The plan keeps the two halves of the jump apart from its list of ramps, so they are added by
    // hand to the same group.
    B.ramp(ramps, p.jumpTakeoff, RampPaint);
    B.ramp(ramps, p.jumpLanding, RampPaint);
    // Wrecks in the gap, so a short jump ends in them rather than on open ground.
    const Vec3 gap = engine::lerp(p.jumpTakeoff.lip(), p.jumpLanding.lip(), 0.5f);
    // The wrecks stand 3.4 apart across the gap and are 1.9 wide, leaving 1.5 between them, and
    // are staggered by 4 along z. The height of 0.7 is half their own and stands them on ground at
    // 0, whatever the height of the lips.
    for (int i = -1; i <= 1; i += 2)
        B.solid(&ramps, i < 0 ? "JumpWreckWest" : "JumpWreckEast",
                {gap.x + i * 1.7f, 0.7f, gap.z + i * 2.0f}, {1.9f, 1.4f, 4.4f},
                Color(0.35f, 0.22f, 0.15f));
    // Returned by value, but its pointers refer to objects made through the engine and hold good
    // only while those exist.
    return out;
}

}  // namespace scenes
