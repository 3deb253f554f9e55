// Behaviour lookups by C++ type agree with dynamic_cast for every shape of
// inheritance a game may use: a declared base, an undeclared one, a base the
// registry never saw, and a behaviour that is not the first base of its class;
// asked again, and after a behaviour joins.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/testing.h"
#include "tests/engine/engine_fixture.h"

namespace engine_test {
namespace {

class Base : public engine::Behaviour {};
class Unlisted : public Base {};  // never registered
class Leaf : public Unlisted {};  // registered without naming its base
class Other : public engine::Behaviour {};
class Mixin {
public:
  virtual ~Mixin() = default;
  int weight = 0;
};
class Mixed : public Mixin, public Base {};  // its Base part is not at its start

template <class T>
T* ByCast(const engine::SceneObject& o) {
  for (auto& b : o.Behaviours())
    if (auto* t = dynamic_cast<T*>(b.get())) return t;
  return nullptr;
}

TEST(BehaviourLookup, FindsWhatADynamicCastFinds) {
  engine::Registry types;
  engine::RegisterEngineTypes(types);
  types.Type<Base>("Lookup.Base");
  types.Type<Leaf>("Lookup.Leaf");
  types.Type<Other>("Lookup.Other");
  types.Type<Mixed>("Lookup.Mixed");
  types.Finalize();
  auto engine = MakeEngineWith(types);
  engine::Engine& e = *engine;

  engine::SceneObject* leafHolder = engine::testing::CreateObject(e, "LeafHolder");
  leafHolder->AddBehaviour<Other>();
  leafHolder->AddBehaviour<Leaf>();
  engine::SceneObject* mixedHolder = engine::testing::CreateObject(e, "MixedHolder");
  mixedHolder->AddBehaviour<Mixed>();
  engine::SceneObject* empty = engine::testing::CreateObject(e, "Empty");

  // Asked twice: the second answer is the one the object remembers.
  auto expectAgreement = [](engine::SceneObject* o) {
    SCOPED_TRACE(o->Name());
    for (int ask = 0; ask < 2; ++ask) {
      EXPECT_EQ(o->GetBehaviour<Base>(), ByCast<Base>(*o));
      EXPECT_EQ(o->GetBehaviour<Unlisted>(), ByCast<Unlisted>(*o));
      EXPECT_EQ(o->GetBehaviour<Leaf>(), ByCast<Leaf>(*o));
      EXPECT_EQ(o->GetBehaviour<Other>(), ByCast<Other>(*o));
      EXPECT_EQ(o->GetBehaviour<Mixed>(), ByCast<Mixed>(*o));
      EXPECT_EQ(o->GetBehaviour<Mixin>(), ByCast<Mixin>(*o));
    }
  };
  for (engine::SceneObject* o : {leafHolder, mixedHolder, empty}) expectAgreement(o);
  EXPECT_NE(mixedHolder->GetBehaviour<Base>(), nullptr);
  EXPECT_NE(leafHolder->GetBehaviour<Unlisted>(), nullptr);

  // A behaviour joining an object is found, where nothing was just before.
  ASSERT_EQ(empty->GetBehaviour<Mixed>(), nullptr);
  empty->AddBehaviour<Mixed>();
  EXPECT_NE(empty->GetBehaviour<Mixed>(), nullptr);
  leafHolder->AddBehaviour<Mixed>();
  for (engine::SceneObject* o : {leafHolder, empty}) expectAgreement(o);
}

}  // namespace
}  // namespace engine_test
