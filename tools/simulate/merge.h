#pragma once

#include <iosfwd>

#include "tools/simulate/options.h"

namespace simulate {

// `merge REPORT.json...`: joins the JSON reports of a run's shards (made
// with --shard I/N) into the report one run over all plays gives. Every
// play of every level and bot must be there exactly once; the wall-clock
// figures are the shards' added up.
int Merge(const Options& o, std::ostream& out, std::ostream& err);

}  // namespace simulate
