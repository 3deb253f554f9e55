/*
 * Runs a loop of rest, random wait and blink on one or two animators. OnShow finds them and starts
 * BlinkWait, which ends once it has asked for the blink; the next round begins only when
 * EyeCloseEnd is called.
 */
#include "story/eye_close_anim.h"

#include "engine/engine.h"

namespace Match3 {

namespace {
constexpr const char* kRestState = "ClosedEyeState";
constexpr const char* kBlinkState = "ClosedEye1";
}  // namespace

void EyeCloseAnim::OnShow() {
  if (!forOne) return;
  animator1 = Object().GetBehaviour<engine::Animator>();
  animator2 = nullptr;
  if (animator2obj) animator2 = animator2obj->GetBehaviour<engine::Animator>();
  Rest();
  StartBlinkWait();
}

void EyeCloseAnim::EyeCloseEnd() {
  if (!forOne || Object().IsDestroyed()) return;
  // The rest state has to be recorded here: with the blink still recorded, changeAnimation1 would
  // ignore the next blink.
  Rest();
  StartBlinkWait();
}

void EyeCloseAnim::Rest() {
  changeAnimation1(kRestState);
  changeAnimation2(kRestState);
}

void EyeCloseAnim::StartBlinkWait() { StartRoutine(BlinkWait(), "BlinkWait"); }

engine::Routine EyeCloseAnim::BlinkWait() {
  if (!forOne) co_return;
  timeDelay = Rng().Range(timeDelay1, timeDelay2);
  co_await engine::Seconds{timeDelay};
  if (!Object().IsDestroyed()) changeAnimation1(kBlinkState);
}

// Plays on both animators and records both states, so changeAnimation2 with the same name then
// does nothing.
void EyeCloseAnim::changeAnimation1(const std::string& name) {
  if (name == currentAnimation1) return;
  if (animator1) animator1->Play(name);
  if (animator2) animator2->Play(name);
  currentAnimation1 = name;
  currentAnimation2 = name;
}

void EyeCloseAnim::changeAnimation2(const std::string& name) {
  if (name == currentAnimation2) return;
  if (animator2) animator2->Play(name);
  currentAnimation2 = name;
}

}  // namespace Match3
