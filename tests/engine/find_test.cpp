/*
 * Pins down which objects each kind of lookup can see in the "Finding" scene. Searches by name and
 * tag pass over hidden objects and everything under them, while paths and child lookups reach
 * them, so the tests use paths to get hold of hidden objects. Destroyed objects drop out of all
 * these lookups at once, without a frame having to pass. The last test covers renewal, which
 * reuses an object's memory but gives it a new identity.
 */
#include <gtest/gtest.h>

#include "engine/testing.h"
#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

class FindTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine_ = MakeEngine();
    ASSERT_TRUE(engine_->LoadSceneNow(engine_->SceneIndex("Finding")));
  }
  engine::SceneObject* Path(const std::string& p) { return engine_->FindByPath(p); }
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(FindTest, ByNameAndByTagSkipHiddenObjectsAndWhatIsUnderThem) {
  engine::SceneObject* shownTwin = engine_->Roots()[1];
  EXPECT_EQ(engine_->Find("Twin"), shownTwin);
  EXPECT_EQ(engine_->FindTagged("pair"), shownTwin);
  EXPECT_EQ(engine_->Find("Kid"), nullptr);
  EXPECT_EQ(engine_->Find("Secret"), nullptr);
  EXPECT_EQ(engine_->FindAllTagged("pair"),
            (std::vector<engine::SceneObject*>{shownTwin, Path("Holder/Open")}));

  shownTwin->SetActive(false);
  EXPECT_EQ(engine_->Find("Twin"), nullptr);
  EXPECT_EQ(engine_->FindTagged("second"), nullptr);
  // The path lookup reaches Parent while it is still hidden. Once it is shown, its Kid becomes the
  // first "pair" in scene order, ahead of Holder/Open.
  Path("Parent")->SetActive(true);
  EXPECT_EQ(engine_->Find("Kid"), Path("Parent/Kid"));
  EXPECT_EQ(engine_->FindTagged("pair"), Path("Parent/Kid"));
}

TEST_F(FindTest, ChildByNameAndByIndexIncludeHiddenChildren) {
  engine::SceneObject* holder = Path("Holder");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->ChildCount(), 2);
  ASSERT_NE(holder->FindChild("Secret"), nullptr);
  EXPECT_FALSE(holder->FindChild("Secret")->ActiveFlag());
  EXPECT_EQ(holder->Child(0), holder->FindChild("Secret"));
  EXPECT_EQ(holder->Child(1), holder->FindChild("Open"));
  // Valid indices are 0 and 1 here; one past the end and a negative index both give null.
  EXPECT_EQ(holder->Child(2), nullptr);
  EXPECT_EQ(holder->Child(-1), nullptr);
  EXPECT_EQ(holder->FindChild("Nobody"), nullptr);
  EXPECT_NE(Path("Parent/Kid"), nullptr);
}

TEST_F(FindTest, DestroyedObjectsAreFoundByNoLookup) {
  engine::SceneObject* open = Path("Holder/Open");
  engine_->Destroy(Path("Holder"));
  EXPECT_EQ(engine_->Find("Holder"), nullptr);
  EXPECT_EQ(engine_->Find("Open"), nullptr);
  EXPECT_EQ(Path("Holder/Open"), nullptr);
  // Destroying Holder marks its child as well. The pointer taken earlier is still readable here
  // because no frame has been stepped since.
  EXPECT_TRUE(open->IsDestroyed());
  // There were two shown objects with this tag; only the twin is left.
  EXPECT_EQ(engine_->FindAllTagged("pair").size(), 1u);
}

// A placeholder moved on the board is renewed rather than copied again: to
// everything else it is a new object, made just now.
TEST_F(FindTest, ARenewedObjectIsANewOneLastAmongItsSiblings) {
  engine::SceneObject* board = engine::testing::CreateObject(*engine_, "Board");
  engine::SceneObject* first = engine::testing::CreateObject(*engine_, "Cell", board);
  engine::SceneObject* second = engine::testing::CreateObject(*engine_, "Cell", board);
  const engine::Ref<engine::SceneObject> before(first);
  const std::size_t live = engine_->LiveObjectCount();
  ASSERT_TRUE(engine_->Renew(first));
  // The address stays the same, but a Ref made before the renewal now reads as empty, while one
  // made from the same pointer afterwards works. Holders of old Refs thus see the object as gone.
  EXPECT_EQ(before.Get(), nullptr);
  EXPECT_FALSE(first->IsDestroyed());
  EXPECT_EQ(engine::Ref<engine::SceneObject>(first).Get(), first);
  // The order was first, second; the renewed object moves to the end, so a search for "Cell" now
  // finds the other one.
  EXPECT_EQ(board->Child(0), second);
  EXPECT_EQ(board->Child(1), first);
  EXPECT_EQ(engine_->LiveObjectCount(), live);
  EXPECT_EQ(engine_->Find("Cell"), second);

  // Whatever a renewal could not make look new is left alone.
  EXPECT_FALSE(engine_->Renew(nullptr));
  EXPECT_FALSE(engine_->Renew(board));  // has children
  second->SetActive(false);
  EXPECT_FALSE(engine_->Renew(second));  // hidden
  engine_->Destroy(second);
  EXPECT_FALSE(engine_->Renew(second));
  // Only the renewed cell remains: the refused renewals added nothing, and the destroyed one no
  // longer counts as a child.
  EXPECT_EQ(board->ChildCount(), 1);
}

}  // namespace
}  // namespace engine_test
