// Behaviour lookups by C++ type agree with dynamic_cast for every shape of
// inheritance a game may use: a declared base, an undeclared one, a base the
// registry never saw, and a behaviour that is not the first base of its class.
#include <gtest/gtest.h>

#include "engine/engine.h"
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

  for (engine::SceneObject* o : {leafHolder, mixedHolder, empty}) {
    SCOPED_TRACE(o->Name());
    EXPECT_EQ(o->GetBehaviour<Base>(), ByCast<Base>(*o));
    EXPECT_EQ(o->GetBehaviour<Unlisted>(), ByCast<Unlisted>(*o));
    EXPECT_EQ(o->GetBehaviour<Leaf>(), ByCast<Leaf>(*o));
    EXPECT_EQ(o->GetBehaviour<Other>(), ByCast<Other>(*o));
    EXPECT_EQ(o->GetBehaviour<Mixed>(), ByCast<Mixed>(*o));
    EXPECT_EQ(o->GetBehaviour<Mixin>(), ByCast<Mixin>(*o));
  }
  EXPECT_NE(mixedHolder->GetBehaviour<Base>(), nullptr);
  EXPECT_NE(leafHolder->GetBehaviour<Unlisted>(), nullptr);
}

}  // namespace
}  // namespace engine_test
