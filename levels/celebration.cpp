/*
 * Turns win and star events into short animations, each run as a routine that waits between its
 * steps. A win starts the bursts and, where moves left earn a bonus, the pops beside the moves
 * counter. Star events then send one star each to the next slot, counted by starsFlown_, which a
 * win sets back to zero.
 */
#include "levels/celebration.h"

#include <algorithm>
#include <string>

#include "engine/components.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "levels/hud.h"
#include "levels/level.h"
#include "levels/level_standing.h"

namespace Match3 {

namespace {
void WriteLabels(engine::SceneObject* o, const std::string& text) {
  if (!o) return;
  if (auto* label = o->GetBehaviour<engine::TextLabel>()) label->text = text;
  for (engine::SceneObject* child : o->Children()) WriteLabels(child, text);
}
}  // namespace

void Celebration::OnFeedback(FeedbackEvent event, int) {
  if (!GetEngine().Drawn()) return;
  if (event == FeedbackEvent::Win) {
    starsFlown_ = 0;
    StartRoutine(Bursts(), "Bursts");
    const std::optional<LevelStanding> s = StandingOfScene(*this);
    engine::Ref<Level> found;
    const Level* level = SceneLevel(*this, found);
    const Hud* hud = level ? level->hud.Get() : nullptr;
    const engine::TextLabel* counter = hud ? hud->remainingText.Get() : nullptr;
    if (s && s->moveBonusPerMove > 0 && s->movesLeft > 0 && counter && bonusPop.IsSet())
      StartRoutine(Pops(s->movesLeft, s->moveBonusPerMove, counter->Object().Position()), "Pops");
  } else if (event == FeedbackEvent::Star) {
    // The number is used up even when no star can be made, so later stars still match their own
    // slots.
    const std::size_t slot = static_cast<std::size_t>(starsFlown_++);
    if (slot >= starSlots.size() || !flyingStar.IsSet()) return;
    engine::SceneObject* star = MakeFromTemplate(flyingStar, {starFrom.x, starFrom.y, 0}, 0);
    if (star) StartRoutine(Fly(star, {starSlots[slot].x, starSlots[slot].y, 0}), "Fly");
  }
}

engine::Routine Celebration::Bursts() {
  for (std::size_t i = 0; i < burstPoints.size() && !bursts.empty(); ++i) {
    // The templates repeat when there are more points than bursts: two templates over five points
    // go 0, 1, 0, 1, 0.
    MakeFromTemplate(bursts[i % bursts.size()], {burstPoints[i].x, burstPoints[i].y, 0}, 0);
    co_await engine::Seconds{burstGap};
  }
}

engine::Routine Celebration::Pops(int movesLeft, int perMove, engine::Vec3 from) {
  // One pop a move, the last one taking the moves past the longest row.
  const int pops = std::min(movesLeft, mostPops);
  for (int i = 0; i < pops; ++i) {
    // With 25 moves left and mostPops 20, nineteen pops pay one move each and the last pays 25 -
    // 19 = 6, so the sums shown add up to the whole bonus.
    const int moves = i == pops - 1 ? movesLeft - i : 1;
    // Two places side by side, so the pops do not pile up.
    const engine::Vec3 at{from.x + popSpread * static_cast<float>(i % 2), from.y, 0};
    WriteLabels(MakeFromTemplate(bonusPop, at, 0), "+" + std::to_string(moves * perMove));
    // Steps start at 2 and grow with each pop, which picks the later cascade sounds. The event
    // also comes back to OnFeedback here, which ignores clears.
    RaiseFeedback(*this, FeedbackEvent::Clear, 2 + i);
    co_await engine::Seconds{popGap};
  }
}

engine::Routine Celebration::Fly(engine::Ref<engine::SceneObject> star, engine::Vec3 to) {
  const engine::Vec3 from = star->Position();
  // The star is tested again after each wait, as it may be gone by then.
  for (float t = 0; star && t < flySeconds; t += DeltaTime()) {
    const float k = t / flySeconds;
    // Fast at first, slow at the end: halfway in time, k = 0.5 gives ease 0.75, lift 0.3 and scale
    // 1.125.
    const float ease = 1 - (1 - k) * (1 - k);
    // A little arc upward on the way, then it settles at its size.
    const float lift = 1.2f * k * (1 - k);
    star->SetLocalPosition(
        {from.x + (to.x - from.x) * ease, from.y + (to.y - from.y) * ease + lift, 0});
    const float scale = 1.5f - 0.5f * ease;
    star->SetLocalScale({scale, scale, 1});
    co_await engine::NextFrame();
  }
  if (star) Destroy(star.Get());
}

}  // namespace Match3
