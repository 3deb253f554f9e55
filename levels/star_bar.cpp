/*
 * Places the star marks once along the bar, then restretches the fill and swaps the marks' images
 * whenever the score changes. Both are measured against score3Star, so the bar is switched off
 * when that is not positive.
 */
#include "levels/star_bar.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "levels/level.h"
#include "levels/level_standing.h"

namespace Match3 {

Level* StarBar::TheLevel() { return SceneLevel(*this, level_); }

void StarBar::OnSceneReady() {
  const Level* level = TheLevel();
  if (!level || level->score3Star <= 0) {
    Object().SetActive(false);  // no stars to fill toward
    return;
  }
  const int thresholds[] = {level->score1Star, level->score2Star, level->score3Star};
  for (std::size_t i = 0; i < marks.size() && i < 3; ++i)
    if (engine::ImageElement* mark = marks[i].Get()) {
      const float at =
          std::clamp(static_cast<float>(thresholds[i]) / level->score3Star, 0.0f, 1.0f);
      engine::Vec3 p = mark->Object().LocalPosition();
      // Positions run from the bar's centre: width 7 with thresholds 1000, 2000 and 4000 gives
      // -1.75, 0 and 3.5.
      p.x = -width / 2 + width * at;
      mark->Object().SetLocalPosition(p);
    }
  OnFrame();
}

void StarBar::OnFrame() {
  const Level* level = TheLevel();
  if (!level || level->score3Star <= 0) return;
  const int score = level->CurrentScore();
  // shownScore_ starts at -1, so a score of 0 is still drawn the first time.
  if (score == shownScore_) return;
  shownScore_ = score;
  const float share = std::clamp(static_cast<float>(score) / level->score3Star, 0.0f, 1.0f);
  if (engine::SceneObject* bar = fill.Get()) {
    bar->SetActive(share > 0);
    bar->SetLocalScale({share, 1, 1});
    // At half full the centre moves to -1.75, keeping the left end of a fill 7 wide at -3.5.
    bar->SetLocalPosition({-width / 2 + width * share / 2, bar->LocalPosition().y, 0});
  }
  const int thresholds[] = {level->score1Star, level->score2Star, level->score3Star};
  for (std::size_t i = 0; i < marks.size() && i < 3; ++i)
    if (engine::ImageElement* mark = marks[i].Get()) {
      const engine::Image& look = score >= thresholds[i] ? litImage : unlitImage;
      if (look.IsSet() && !(mark->image == look)) mark->image = look;
    }
}

}  // namespace Match3
