/*
 * Checks the notice that tells the player progress can't be saved. One test gives the engine a
 * store whose reported trouble it can set, loads scenes and steps frames, then reads what the
 * StoreNotice objects show after each change. The other asks for the texts directly, without a
 * scene.
 */
#include "menus/store_notice.h"

#include <set>

#include "engine/components.h"
#include "tests/menus/menu_fixture.h"

namespace menus_test {
namespace {

using engine::StoreProblem;

// A store in memory whose trouble the test sets, as a full disk or a second
// window would for the file store.
class TroubledStore final : public engine::KeyValueStore {
public:
  StoreProblem problem = StoreProblem::None;

  std::string GetString(const std::string& key) override { return values_->GetString(key); }
  void SetString(const std::string& key, const std::string& value) override {
    values_->SetString(key, value);
  }
  int GetInt(const std::string& key, int defaultValue) override {
    return values_->GetInt(key, defaultValue);
  }
  void SetInt(const std::string& key, int value) override { values_->SetInt(key, value); }
  bool HasKey(const std::string& key) override { return values_->HasKey(key); }
  void DeleteKey(const std::string& key) override { values_->DeleteKey(key); }
  void DeleteAll() override { values_->DeleteAll(); }
  std::vector<std::string> Keys() override { return values_->Keys(); }
  StoreProblem Problem() const override { return problem; }

private:
  // Saved values go to a real memory store, so scenes read and write as usual; only Problem()
  // answers from the test's own field.
  std::unique_ptr<engine::KeyValueStore> values_ = engine::MakeMemoryStore();
};

TroubledStore& InstallTroubledStore(World& w, const char* lang) {
  auto store = std::make_unique<TroubledStore>();
  // Taken before the move below: the engine owns the store afterwards, so this reference is good
  // only while w lives and keeps this store.
  TroubledStore& troubled = *store;
  store->SetString("lang", lang);
  w.E().SetStore(std::move(store));
  return troubled;
}

// Null means the notice is hidden. A missing label gives null too, but fails the test here, so it
// can't pass for a notice that is merely not shown.
const engine::TextLabel* NoticeText(World& w) {
  const engine::TextLabel* label = w.Get<engine::TextLabel>("StoreNotice/Text");
  EXPECT_NE(label, nullptr);
  return label && label->visible ? label : nullptr;
}

TEST(StoreNotice, TellsEachProblemOnceOnTheMapAndInALevel) {
  World w(engine::SystemLanguage::Other, {540, 960}, PRICKLE_CONTENT_DIR);
  TroubledStore& store = InstallTroubledStore(w, "En");
  ASSERT_TRUE(w.Load("Menu"));
  w.Frame();
  EXPECT_EQ(NoticeText(w), nullptr) << "nothing to tell";

  store.problem = StoreProblem::DiskFull;
  w.Frame();
  ASSERT_NE(NoticeText(w), nullptr);
  EXPECT_EQ(NoticeText(w)->text, "Progress can't be saved right now: the disk is full");
  EXPECT_TRUE(w.Get<engine::Sprite>("StoreNotice/Panel")->visible);
  // At the top of the view, wherever the map's camera stands.
  const engine::Camera* camera = w.E().ActiveCamera();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(w.At("StoreNotice")->Position().y,
                  camera->Object().Position().y + camera->halfHeight - 1.1f);
  // The scale follows the camera: a half height of 8 gives 1 and 12 gives 1.5, so the notice keeps
  // its share of the view.
  EXPECT_FLOAT_EQ(w.At("StoreNotice")->LocalScale().x, camera->halfHeight / 8);

  // The problem stays set through these 360 frames, so the notice goes by itself and not because
  // the trouble ended.
  for (int i = 0; i < 6 * 60; ++i) w.Frame();
  EXPECT_EQ(NoticeText(w), nullptr) << "gone after a few seconds";

  // The same problem is not told again, in this scene or the next.
  ASSERT_TRUE(w.Load("Level01"));
  w.Frame();
  EXPECT_EQ(NoticeText(w), nullptr);

  // Saved again, then a new problem: told once more.
  store.problem = StoreProblem::None;
  // This frame lets the notice see None. Without it the store would pass straight from DiskFull to
  // Locked, which is a different case.
  w.Frame();
  store.problem = StoreProblem::Locked;
  w.Frame();
  ASSERT_NE(NoticeText(w), nullptr);
  EXPECT_EQ(NoticeText(w)->text,
            "Progress can't be saved right now: another window is using the save file");
}

TEST(StoreNotice, EveryProblemHasItsOwnTextInEachLanguage) {
  std::set<std::string> texts;
  for (const char* lang : {"En", "Ru", "Uk", "Ger", "Kor"}) {
    for (StoreProblem problem : {StoreProblem::Locked, StoreProblem::DiskFull,
                                 StoreProblem::ReadOnly, StoreProblem::Unreachable}) {
      texts.insert(Match3::StoreNotice::Text(problem, lang));
    }
  }
  // Five languages times four problems make 20. The set drops duplicates, so one text shared by
  // two pairs would leave 19.
  EXPECT_EQ(texts.size(), 20u);
  EXPECT_EQ(Match3::StoreNotice::Text(StoreProblem::ReadOnly, "Xx"),
            Match3::StoreNotice::Text(StoreProblem::ReadOnly, "En"));
}

}  // namespace
}  // namespace menus_test
