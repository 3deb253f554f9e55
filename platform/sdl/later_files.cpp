#include "platform/sdl/later_files.h"

namespace sdl::later_files {

namespace {

struct Entry {
  FileState state;
  int seen = 0;
};

struct Book {
  std::vector<Entry> files;
  std::uint64_t arrivals = 0;
};

Book& TheBook() {
  static Book book;
  return book;
}

// The pointer goes into the vector, so a later Expect or Reset can leave it dangling.
Entry* Find(const std::string& file) {
  for (Entry& e : TheBook().files)
    if (e.state.file == file) return &e;
  return nullptr;
}

}  // namespace

void Expect(const std::string& file) {
  if (!Find(file)) TheBook().files.push_back({FileState{file}});
}

void MarkArrived(const std::string& file) {
  Entry* e = Find(file);
  // A repeated arrival is not counted, so caches watching Arrivals do not look again for nothing.
  if (!e || e->state.arrived) return;
  e->state.arrived = true;
  ++TheBook().arrivals;
}

bool StillToCome(const std::string& file) {
  // Most lookups are the desktop's, which expects nothing.
  if (TheBook().files.empty()) return false;
  const Entry* e = Find(file);
  return e && !e->state.arrived;
}

bool Named(const std::string& file) { return !TheBook().files.empty() && Find(file); }

std::uint64_t Arrivals() { return TheBook().arrivals; }

void StandInBegins(const std::string& file, bool seen) {
  Entry* e = Find(file);
  if (!e) return;
  ++e->state.standIns;
  if (seen) ++e->seen;
}

void StandInEnds(const std::string& file, bool seen, bool served) {
  Entry* e = Find(file);
  // An end without a begin is dropped whole, so the counts stay at 0 or above. Two seen begins and
  // one served end leave standIns 1, seen 1, served 1.
  if (!e || e->state.standIns == 0) return;
  --e->state.standIns;
  if (served) ++e->state.served;
  if (seen && e->seen > 0) --e->seen;
}

void NoteUse(const std::string& file) {
  if (Entry* e = Find(file)) ++e->state.uses;
}

int SeenStandInsWaiting() {
  int seen = 0;
  for (const Entry& e : TheBook().files)
    if (!e.state.arrived) seen += e.seen;
  return seen;
}

std::vector<FileState> States() {
  std::vector<FileState> out;
  for (const Entry& e : TheBook().files) out.push_back(e.state);
  return out;
}

void Reset() { TheBook() = Book(); }

}  // namespace sdl::later_files
