/*
 * Registers the hint helpers' settings and methods; RegisterBoardTypes calls it last.
 */
#include "board/clue.h"
#include "board/game_grid.h"
#include "board/meta_corutene.h"
#include "engine/registry.h"

namespace Match3 {

// The board's hint helpers: the watchdog, its marker and the tile lister.
void RegisterBoardHintTypes(engine::Registry& r) {
  // MetaCor is a method here, while the grid's field of that name refers to this watchdog. The
  // running state, isWork and _armed, is not registered.
  r.Type<MetaCorutene>("Match3.MetaCorutene")
      .Field("time", &MetaCorutene::time)
      .Field("timeControl", &MetaCorutene::timeControl)
      .Field("gameGrid", &MetaCorutene::gameGrid)
      .Op("IsMatching", &MetaCorutene::IsMatching)
      .Op("MetaCor", &MetaCorutene::MetaCor)
      .Op("IsFilling0", &MetaCorutene::IsFilling0)
      .Op("InstanceMetaCorObj", &MetaCorutene::InstanceMetaCorObj);
  // Only the wait before the hint can be set.
  r.Type<MetaCoruteneObj>("Match3.MetaCoruteneObj").Field("time", &MetaCoruteneObj::time);
  r.Type<Clue>("Match3.Clue").Field("gameGreed", &Clue::gameGreed);
}

}  // namespace Match3
