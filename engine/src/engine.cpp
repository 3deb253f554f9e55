#include "engine/engine.h"

#include <algorithm>
#include <fstream>

#include "engine/src/content_cache.h"
#include "engine/src/scheduler.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : contentDir_(std::move(config.contentDir)),
      extraContentDirs_(std::move(config.extraContentDirs)),
      store_(config.store ? std::move(config.store) : MakeMemoryStore()),
      random_(config.seed),
      language_(config.language),
      screenSize_(config.screenSize) {
  log_.SetEcho(config.echoLog);
  log_.SetKeep(config.keepLog);
  if (!GlobalRegistry().IsFinalized()) GlobalRegistry().Finalize();
  content_ = std::make_unique<ContentCache>(*this);
  scheduler_ = std::make_unique<Scheduler>();
}

Engine::~Engine() {
  UnloadScene();
  scheduler_->StopEverything();
  content_.reset();
}

// ---------------------------------------------------------------- scenes

bool Engine::LoadSceneList(std::string* error) {
  scenes_.clear();
  std::string problem;
  auto list = content_->ReadSceneList(&problem);
  if (!problem.empty()) {
    if (error) *error = problem;
    log_.Write(problem);
    return false;
  }
  scenes_ = std::move(list);
  return true;
}

std::string Engine::SceneFile(int index) const {
  if (index < 0 || index >= SceneCount()) return "";
  return scenes_[static_cast<size_t>(index)].file;
}

int Engine::SceneIndex(const std::string& name) const {
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Engine::LoadScene(int index) {
  if (index < 0 || index >= SceneCount()) {
    log_.Write("Scene position " + std::to_string(index) +
               " is not in the scene list; nothing loaded");
    return;
  }
  pendingScene_ = index;
  if (!inFrame_ && !loading_) {
    const int target = pendingScene_;
    pendingScene_ = -1;
    LoadSceneNow(target);
  }
}

void Engine::LoadScene(const std::string& name) {
  const int index = SceneIndex(name);
  if (index < 0) {
    log_.Write("Scene '" + name + "' is not in the scene list; nothing loaded");
    return;
  }
  LoadScene(index);
}

bool Engine::LoadSceneNow(int index, std::string* error) {
  if (index < 0 || index >= SceneCount()) {
    const std::string problem =
        "Scene position " + std::to_string(index) + " is not in the scene list; nothing loaded";
    log_.Write(problem);
    if (error) *error = problem;
    return false;
  }
  bool ok = BuildScene(index, error);
  // Loads asked for while the scene was starting take effect now, in turn.
  int guard = 0;
  while (ok && pendingScene_ >= 0 && guard++ < 16) {
    const int next = pendingScene_;
    pendingScene_ = -1;
    ok = BuildScene(next, error);
  }
  return ok;
}

bool Engine::BuildScene(int index, std::string* error) {
  const SceneEntry& entry = scenes_[static_cast<size_t>(index)];
  std::vector<std::string> problems;
  const CompiledScene* compiled = content_->CompileScene(entry.file, &problems);
  if (!compiled) {
    for (auto& p : problems) log_.Write(p);
    if (error) {
      error->clear();
      for (auto& p : problems) *error += p + "\n";
    }
    return false;
  }
  loading_ = true;
  UnloadScene();
  activeName_ = entry.name;
  activeIndex_ = index;
  const std::vector<SceneObject*> newRoots = CloneForest(compiled->roots);
  // Creation phase for every active object, then the start phase, each in
  // execution order and then scene order.
  std::vector<Behaviour*> created;
  std::vector<SceneObject*> stack(newRoots.rbegin(), newRoots.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    const bool parentActive = o->parent_ ? o->parent_->shown_ : true;
    o->shown_ = o->activeFlag_ && parentActive;
    if (!o->shown_) continue;
    for (auto& b : o->behaviours_) created.push_back(b.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  std::stable_sort(created.begin(), created.end(), [](Behaviour* a, Behaviour* b) {
    return a->info_->executionOrder < b->info_->executionOrder;
  });
  for (Behaviour* b : created)
    if (!b->Object().IsDestroyed() && b->Object().shown_) ActivateBehaviour(*b);
  RunPendingStarts();
  loading_ = false;
  return true;
}

void Engine::UnloadScene() {
  pressTarget_ = nullptr;
  hoverTarget_ = nullptr;
  const std::vector<SceneObject*> roots = roots_;
  for (SceneObject* r : roots) Destroy(r);
  ReclaimDestroyed();
  pendingStarts_.clear();
  activeName_.clear();
  activeIndex_ = -1;
}

std::vector<std::string> Engine::ValidateFile(const std::string& relativePath, bool isTemplate) {
  std::vector<std::string> problems;
  if (isTemplate)
    content_->CompileTemplateFile(relativePath, &problems);
  else
    content_->CompileScene(relativePath, &problems);
  return problems;
}

// ---------------------------------------------------------------- frame

void Engine::Step(const FrameInput& input) {
  inFrame_ = true;
  ++frame_;
  deltaTime_ = (input.dt < 0 ? 0 : input.dt) * timeScale_;
  gameTime_ += deltaTime_;
  pointerWentDown_ = false;
  for (const PointerEvent& e : input.pointer) DispatchPointer(e);
  std::vector<std::function<void()>> calls;
  calls.swap(inputCalls_);
  for (const auto& call : calls)
    if (call) call();
  RunPendingStarts();
  RunFrameCalls();
  scheduler_->Resume(frame_, gameTime_);
  ReclaimDestroyed();
  inFrame_ = false;
  if (pendingScene_ >= 0) {
    const int target = pendingScene_;
    pendingScene_ = -1;
    LoadSceneNow(target);
  }
}

void Engine::RunPendingStarts() {
  int rounds = 0;
  while (!pendingStarts_.empty() && rounds++ < 64) {
    std::vector<Behaviour*> batch;
    batch.swap(pendingStarts_);
    std::stable_sort(batch.begin(), batch.end(), [](Behaviour* a, Behaviour* b) {
      if (a->info_->executionOrder != b->info_->executionOrder)
        return a->info_->executionOrder < b->info_->executionOrder;
      return a->Object().Sequence() < b->Object().Sequence();
    });
    for (Behaviour* b : batch) {
      b->startQueued_ = false;
      if (b->Object().IsDestroyed() || b->started_) continue;
      // A hidden object keeps its start step for when it is shown again.
      if (!b->Object().shown_) continue;
      b->started_ = true;
      b->OnSceneReady();
    }
  }
}

void Engine::AddFrameCaller(Behaviour* b) {
  if (b->frameCalled_ || !b->info_ || !b->info_->hasFrameCall) return;
  b->frameCalled_ = true;
  frameCallers_.push_back(b);
  frameCallersDirty_ = true;
}

void Engine::RunFrameCalls() {
  if (frameCallersDirty_) {
    std::stable_sort(frameCallers_.begin(), frameCallers_.end(), [](Behaviour* a, Behaviour* b) {
      if (a->info_->executionOrder != b->info_->executionOrder)
        return a->info_->executionOrder < b->info_->executionOrder;
      return a->Object().Sequence() < b->Object().Sequence();
    });
    frameCallersDirty_ = false;
  }
  const size_t count = frameCallers_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = frameCallers_[i];
    SceneObject& o = b->Object();
    if (o.IsDestroyed() || !o.shown_ || !b->started_) continue;
    b->OnFrame();
  }
}

void Engine::ReclaimDestroyed() {
  if (destroyed_.empty()) return;
  frameCallers_.erase(std::remove_if(frameCallers_.begin(), frameCallers_.end(),
                                     [](Behaviour* b) { return b->Object().IsDestroyed(); }),
                      frameCallers_.end());
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(),
                                      [](Behaviour* b) { return b->Object().IsDestroyed(); }),
                       pendingStarts_.end());
  std::vector<SceneObject*> doomed;
  doomed.swap(destroyed_);
  for (SceneObject* root : doomed) {
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      for (auto* c : o->children_) stack.push_back(c);
      delete o;
    }
  }
}

// ---------------------------------------------------------------- activation

void Engine::ActivateBehaviour(Behaviour& b) {
  SceneObject& o = b.Object();
  if (!b.created_) {
    b.created_ = true;
    b.OnCreate();
  }
  if (o.IsDestroyed() || !o.shown_) return;
  b.OnShow();
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    pendingStarts_.push_back(&b);
  }
  AddFrameCaller(&b);
}

void Engine::OnActivated(SceneObject& root) {
  // Most objects made during play are single objects with a few behaviours
  // (the board's pieces): no lists to build for them.
  if (root.children_.empty() && root.behaviours_.size() <= 8) {
    const bool parentActive = root.parent_ ? root.parent_->shown_ : true;
    if (!root.activeFlag_ || !parentActive || root.shown_) return;
    root.shown_ = true;
    Behaviour* order[8];
    size_t n = 0;
    for (auto& b : root.behaviours_) {
      size_t i = n++;
      // Insertion keeps equal orders in their place, as the stable sort below.
      while (i > 0 && order[i - 1]->info_->executionOrder > b->info_->executionOrder) {
        order[i] = order[i - 1];
        --i;
      }
      order[i] = b.get();
    }
    for (size_t i = 0; i < n; ++i)
      if (!root.IsDestroyed() && root.shown_) ActivateBehaviour(*order[i]);
    return;
  }
  std::vector<Behaviour*> list;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    const bool parentActive = o->parent_ ? o->parent_->shown_ : true;
    if (!o->activeFlag_ || !parentActive || o->shown_) continue;
    o->shown_ = true;
    for (auto& b : o->behaviours_) list.push_back(b.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  // The creation step keeps execution order here too, as at a scene load.
  std::stable_sort(list.begin(), list.end(), [](Behaviour* a, Behaviour* b) {
    return a->info_->executionOrder < b->info_->executionOrder;
  });
  for (Behaviour* b : list)
    if (!b->Object().IsDestroyed() && b->Object().shown_) ActivateBehaviour(*b);
}

void Engine::OnDeactivated(SceneObject& root) {
  std::vector<SceneObject*> changed;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->shown_) continue;
    o->shown_ = false;
    changed.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (SceneObject* o : changed) {
    scheduler_->StopAllOf(*o);
    for (auto& b : o->behaviours_)
      if (b->created_) b->OnHide();
  }
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::NewObject(bool prototype) {
  auto* o = new SceneObject(this);
  o->prototype_ = prototype;
  o->inScene_ = !prototype;
  o->sequence_ = nextSequence_++;
  if (!prototype) ++liveObjects_;
  return o;
}

namespace {
void CloneRec(Engine& engine, const SceneObject& proto, SceneObject* parent, bool asPrototype,
              RemapContext& rc, std::vector<SceneObject*>& made);
}

namespace {
void RemapAll(const std::vector<SceneObject*>& made, const RemapContext& rc) {
  for (SceneObject* o : made)
    for (auto& b : o->Behaviours())
      for (const FieldInfo* f : b->Info()->remapFields) f->remap(b.get(), rc);
}
}  // namespace

SceneObject* Engine::CloneTree(const SceneObject& prototype, SceneObject* parent,
                               bool asPrototype) {
  // Copying calls no behaviour code, so one set of work lists serves every copy.
  cloneRemap_.Clear();
  cloneMade_.clear();
  CloneRec(*this, prototype, parent, asPrototype, cloneRemap_, cloneMade_);
  RemapAll(cloneMade_, cloneRemap_);
  return cloneMade_.front();
}

std::vector<SceneObject*> Engine::CloneForest(const std::vector<SceneObject*>& prototypes) {
  RemapContext rc;
  std::vector<SceneObject*> made, roots;
  for (SceneObject* proto : prototypes) {
    const size_t first = made.size();
    CloneRec(*this, *proto, nullptr, false, rc, made);
    roots.push_back(made[first]);
  }
  RemapAll(made, rc);
  return roots;
}

namespace {
void CloneRec(Engine& engine, const SceneObject& proto, SceneObject* parent, bool asPrototype,
              RemapContext& rc, std::vector<SceneObject*>& made) {
  SceneObject* o = engine.NewObject(asPrototype);
  made.push_back(o);
  o->SetName(proto.Name());
  for (auto& t : proto.Tags()) o->AddTag(t);
  o->SetLocalPosition(proto.LocalPosition());
  o->SetLocalRotation(proto.LocalRotation());
  o->SetLocalScale(proto.LocalScale());
  engine.AdoptClone(o, parent, proto.ActiveFlag());
  for (auto& b : proto.Behaviours()) engine.AdoptBehaviourClone(o, b->Info()->clone(*b), b->Info());
  rc.Add(&proto, o);
  for (SceneObject* c : proto.Children()) CloneRec(engine, *c, o, asPrototype, rc, made);
}
}  // namespace

void Engine::AdoptClone(SceneObject* o, SceneObject* parent, bool activeFlag) {
  o->activeFlag_ = activeFlag;
  o->parent_ = parent;
  if (parent)
    parent->children_.push_back(o);
  else if (o->inScene_)
    roots_.push_back(o);
}

void Engine::AdoptBehaviourClone(SceneObject* o, std::unique_ptr<Behaviour> b,
                                 const TypeInfo* info) {
  b->info_ = info;
  b->object_ = o;
  b->created_ = b->started_ = b->startQueued_ = b->frameCalled_ = false;
  o->behaviours_.push_back(std::move(b));
}

void Engine::DeletePrototypeTree(SceneObject* root) {
  if (!root) return;
  for (SceneObject* c : root->children_) DeletePrototypeTree(c);
  root->children_.clear();
  delete root;
}

void Engine::AttachRoot(SceneObject* object) { roots_.push_back(object); }

void Engine::DetachFromScene(SceneObject* object) {
  auto& list = object->parent_ ? object->parent_->children_ : roots_;
  // From the back: the objects made during play (pieces, particles) are the
  // newest children and the ones most often destroyed.
  auto it = std::find(list.rbegin(), list.rend(), object);
  if (it != list.rend()) list.erase(std::next(it).base());
}

SceneObject* Engine::MakeFromTemplate(const Template& t, Vec3 worldPosition, float rotation,
                                      SceneObject* parent) {
  if (!t.IsSet()) return nullptr;
  if (parent && (parent->IsDestroyed() || parent->IsPrototype())) return nullptr;
  SceneObject* o = CloneTree(*t.Prototype(), parent, false);
  o->SetPosition(worldPosition);
  o->SetRotation(rotation);
  if (o->activeFlag_ && (!parent || parent->shown_)) OnActivated(*o);
  return o;
}

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
  SceneObject* o = NewObject(false);
  o->SetName(name);
  AdoptClone(o, parent, true);
  if (!parent || parent->shown_) OnActivated(*o);
  return o;
}

void Engine::Destroy(SceneObject* object) {
  if (!object || object->IsDestroyed() || object->IsPrototype() || !object->inScene_) return;
  if (object->shown_) OnDeactivated(*object);
  std::vector<SceneObject*> stack{object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    scheduler_->StopAllOf(*o);
    o->token_->alive = false;
    for (const std::string& t : o->tags_) CountTag(t, -1);
    --liveObjects_;
    for (auto* c : o->children_) stack.push_back(c);
  }
  DetachFromScene(object);
  object->parent_ = nullptr;
  destroyed_.push_back(object);
}

namespace {
template <class Visit>
bool WalkActive(const std::vector<SceneObject*>& list, Visit&& visit) {
  for (SceneObject* o : list) {
    if (!o->IsShown()) continue;
    if (visit(o)) return true;
    if (WalkActive(o->Children(), visit)) return true;
  }
  return false;
}
template <class Visit>
bool WalkAll(const std::vector<SceneObject*>& list, Visit&& visit) {
  for (SceneObject* o : list) {
    if (visit(o)) return true;
    if (WalkAll(o->Children(), visit)) return true;
  }
  return false;
}
}  // namespace

SceneObject* Engine::Find(const std::string& name) const {
  SceneObject* found = nullptr;
  WalkActive(roots_, [&](SceneObject* o) {
    if (o->Name() != name) return false;
    found = o;
    return true;
  });
  return found;
}

void Engine::CountTag(const std::string& tag, int delta) { tagCounts_[tag] += delta; }

SceneObject* Engine::FindTagged(const std::string& tag) const {
  if (auto it = tagCounts_.find(tag); it == tagCounts_.end() || it->second <= 0) return nullptr;
  SceneObject* found = nullptr;
  WalkActive(roots_, [&](SceneObject* o) {
    if (!o->HasTag(tag)) return false;
    found = o;
    return true;
  });
  return found;
}

std::vector<SceneObject*> Engine::FindAllTagged(const std::string& tag) const {
  if (auto it = tagCounts_.find(tag); it == tagCounts_.end() || it->second <= 0) return {};
  std::vector<SceneObject*> found;
  WalkActive(roots_, [&](SceneObject* o) {
    if (o->HasTag(tag)) found.push_back(o);
    return false;
  });
  return found;
}

SceneObject* Engine::FindByPath(const std::string& path) const {
  return FindPathAmong(roots_, path);
}

// ---------------------------------------------------------------- input

Camera* Engine::ActiveCamera() const {
  Camera* cam = nullptr;
  WalkActive(roots_, [&](SceneObject* o) {
    cam = o->GetBehaviour<Camera>();
    return cam != nullptr;
  });
  return cam;
}

Vec3 Engine::ScreenToWorld(Vec2 screen) const {
  if (Camera* cam = ActiveCamera()) return cam->ScreenToWorld(screen);
  const float h = screenSize_.y > 0 ? screenSize_.y : 1;
  const float upp = 16.0f / h;  // no camera: 16 world units tall, centred on the origin
  return {(screen.x - screenSize_.x / 2) * upp, -(screen.y - screenSize_.y / 2) * upp, 0};
}

Vec2 Engine::WorldToScreen(Vec3 world) const {
  if (Camera* cam = ActiveCamera()) return cam->WorldToScreen(world);
  const float h = screenSize_.y > 0 ? screenSize_.y : 1;
  const float ppu = h / 16.0f;  // the inverse of ScreenToWorld without a camera
  return {screenSize_.x / 2 + world.x * ppu, screenSize_.y / 2 - world.y * ppu};
}

namespace {
int LayerOf(const SceneObject& o) {
  int layer = 0;
  if (auto* s = o.GetBehaviour<Sprite>()) layer = std::max(layer, s->sortOrder);
  if (auto* i = o.GetBehaviour<ImageElement>()) layer = std::max(layer, i->sortOrder);
  if (auto* t = o.GetBehaviour<TextLabel>()) layer = std::max(layer, t->sortOrder);
  return layer;
}
}  // namespace

SceneObject* Engine::HitTest(Vec3 world) const {
  SceneObject* best = nullptr;
  int bestLayer = 0;
  WalkActive(roots_, [&](SceneObject* o) {
    auto* area = o->GetBehaviour<TouchArea>();
    if (!area || !area->Contains(world)) return false;
    const int layer = LayerOf(*o);
    if (!best || layer >= bestLayer) {
      best = o;
      bestLayer = layer;
    }
    return false;
  });
  return best;
}

namespace {
template <class Call>
void SendToObject(SceneObject* o, Call&& call) {
  if (!o) return;
  std::vector<Behaviour*> list;
  for (auto& b : o->Behaviours()) list.push_back(b.get());
  for (Behaviour* b : list) {
    if (o->IsDestroyed() || !o->IsShown()) return;
    if (b->IsCreated()) call(*b);
  }
}
}  // namespace

void Engine::DispatchPointer(const PointerEvent& e) {
  pointerScreen_ = e.screen;
  const Vec3 world = ScreenToWorld(e.screen);
  switch (e.kind) {
    case PointerEvent::Kind::Down: {
      pointerWentDown_ = true;
      pointerHeld_ = true;
      SceneObject* hit = HitTest(world);
      if (hit != hoverTarget_.Get()) {
        hoverTarget_ = hit;
        SendToObject(hit, [](Behaviour& b) { b.OnPointerEnter(); });
      }
      pressTarget_ = hit;
      SendToObject(hit, [](Behaviour& b) { b.OnPointerDown(); });
      break;
    }
    case PointerEvent::Kind::Move: {
      SceneObject* hit = HitTest(world);
      if (hit != hoverTarget_.Get()) {
        hoverTarget_ = hit;
        SendToObject(hit, [](Behaviour& b) { b.OnPointerEnter(); });
      }
      break;
    }
    case PointerEvent::Kind::Up: {
      pointerHeld_ = false;
      hoverTarget_ = HitTest(world);
      SceneObject* target = pressTarget_.Get();
      pressTarget_ = nullptr;
      SendToObject(target, [](Behaviour& b) { b.OnPointerUp(); });
      hoverTarget_ = nullptr;  // a lifted finger hovers over nothing
      break;
    }
  }
}

SceneObject* Engine::HoverTarget() const { return hoverTarget_.Get(); }

// ---------------------------------------------------------------- audio

void Engine::SetAudioPaused(bool paused) {
  audioPaused_ = paused;
  if (audio_) audio_->SetPaused(paused);
}

int Engine::PlaySound(const SoundAsset& sound, bool loop, float volume) {
  if (played_.size() < 10000) played_.push_back(sound.path);
  return audio_ ? audio_->Play(sound, loop, volume) : -1;
}

void Engine::StopVoice(int voice) {
  if (audio_ && voice >= 0) audio_->Stop(voice);
}

// ---------------------------------------------------------------- routines

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine, const char* name) {
  SceneObject& o = owner.Object();
  // A hidden or destroyed object runs no routines.
  if (o.IsDestroyed() || !o.IsShown()) return {};
  return scheduler_->Launch(owner, std::move(routine), name, frame_, gameTime_);
}
void Engine::StopRoutine(RoutineHandle handle) { scheduler_->Stop(handle); }
void Engine::StopRoutine(Behaviour& owner, const std::string& name) {
  scheduler_->Stop(owner, name);
}
void Engine::StopAllRoutines(Behaviour& owner) { scheduler_->StopAll(owner); }
void Engine::StopRoutinesOfObject(SceneObject& object) { scheduler_->StopAllOf(object); }
std::size_t Engine::RoutineCount() const { return scheduler_->Count(); }
bool Engine::IsRoutineRunning(const Behaviour& owner, const std::string& name) const {
  return scheduler_->IsRunning(owner, name);
}

void Engine::DrawLayoutAids(LayoutAidDraw& draw) {
  WalkActive(roots_, [&](SceneObject* o) {
    for (auto& b : o->Behaviours())
      if (b->IsCreated()) b->OnDrawLayoutAid(draw);
    return false;
  });
}

}  // namespace engine
