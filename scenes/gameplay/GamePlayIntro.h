#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace scenes {

struct CityPlan;

// The city's opening shot: while the objective card is up at the first entry into the city, a
// camera turns slowly round the start point; the card's cutscene hooks switch it on as the card
// shows and back to the player's view as it goes.
void buildCityIntro(engine::Engine& engine, const CityPlan& plan, engine::GameObject& objectivePanel);

}  // namespace scenes
