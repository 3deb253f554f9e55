/*
 * Holds the tables of behaviour types, records and enumerations, and reads, dumps and remaps
 * values with their help. Registration fills the tables first; Finalize then derives what depends
 * on the whole set, namely which fields hold references and where each type's part lies inside a
 * behaviour. Adding a behaviour type marks the registry as not finalized again. On loading, JSON
 * passes through the record and enumeration readers and the codecs, which report bad input to the
 * LoadContext.
 */
#include "engine/registry.h"

#include <algorithm>
#include <atomic>

#include "engine/scene_object.h"
#include "engine/src/registry_internal.h"

namespace engine {

// Built at the first call, so static initialisers may register types in whatever order they run.
Registry& GlobalRegistry() {
  static Registry registry;
  return registry;
}

// Hands out 0, 1, 2 and so on; the atomic counter keeps two threads from getting the same number.
int NextStaticTypeId() {
  static std::atomic<int> next{0};
  return next++;
}

// Fields of the base types come first, the type's own last. The pointers lead into the types' own
// field lists, so the result is no copy of the fields.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> all;
  if (base) all = base->AllFields();
  for (auto& f : fields) all.push_back(&f);
  return all;
}

// The type's own fields are searched before those of its base, so a field declared again under the
// same name hides the inherited one.
const FieldInfo* TypeInfo::FindField(const std::string& field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return base ? base->FindField(field) : nullptr;
}

const OpInfo* TypeInfo::FindOp(const std::string& op) const {
  for (auto& o : ops)
    if (o.name == op) return &o;
  return base ? base->FindOp(op) : nullptr;
}

// Types are compared by address, and a type counts as being itself.
bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

// The cast holds because AddType creates every TypeInfo as a RegisteredType.
void TypeBuilding::SetOrder(int order) {
  static_cast<RegisteredType*>(info_)->executionOrder = order;
}

void TypeBuilding::SetFrameCallOnlyShows() {
  static_cast<RegisteredType*>(info_)->frameCallOnlyShows = true;
}

void TypeBuilding::SetLayoutStep(std::function<void(Behaviour&, Vec2 screen)> step) {
  static_cast<RegisteredType*>(info_)->layoutStep = std::move(step);
}

const RegisteredType* RegistryTables::InfoOf(std::type_index type) const {
  auto it = byType.find(type);
  return it == byType.end() ? nullptr : it->second;
}

const RecordInfo* RegistryTables::FindRecord(std::type_index type) const {
  auto it = records.find(type);
  return it == records.end() ? nullptr : &it->second;
}

const EnumInfo* RegistryTables::FindEnum(std::type_index type) const {
  auto it = enums.find(type);
  return it == enums.end() ? nullptr : &it->second;
}

const RegistryTables& TablesOf(const Registry& registry) { return *registry.tables_; }

Registry::Registry() : tables_(std::make_unique<RegistryTables>()) {}
Registry::~Registry() = default;

// A base has to be registered before the types derived from it: the base is looked up here once,
// and one that is not found leaves the new type unlinked.
TypeInfo* Registry::AddType(NewType t) {
  auto info = std::make_unique<RegisteredType>();
  info->name = t.name;
  info->type = t.type;
  info->staticId = t.staticId;
  info->castFrom = t.castFrom;
  // A base of void stands for having none.
  if (t.base != typeid(void)) {
    info->base = tables_->InfoOf(t.base);
    // The order is copied, not looked up later, so a SetOrder on the base reaches only types
    // registered after it.
    if (info->base) info->executionOrder = Inside(*info->base).executionOrder;
  }
  info->hasFrameCall = t.hasFrameCall;
  info->create = std::move(t.create);
  info->clone = std::move(t.clone);
  // Taken before the move below; the object stays at this address however much the list of types
  // grows.
  RegisteredType* raw = info.get();
  // The cast offsets and remap fields do not cover the new type until Finalize runs again.
  tables_->finalized = false;
  tables_->byName[t.name] = raw;
  tables_->byType[raw->type] = raw;
  tables_->types.push_back(std::move(info));
  return raw;
}

RecordInfo* Registry::AddRecord(std::type_index type, int staticId, const std::string& name) {
  auto& r = tables_->records[type];
  const auto id = static_cast<std::size_t>(staticId);
  // Ids may arrive in any order and gaps stay null: id 5 on an empty table makes six entries, with
  // 0 to 4 null.
  if (tables_->recordsById.size() <= id) tables_->recordsById.resize(id + 1, nullptr);
  tables_->recordsById[id] = &r;
  r.name = name;
  // Registering the same record again starts its field list afresh instead of doubling it.
  r.fields.clear();
  return &r;
}

void Registry::AddEnum(std::type_index type, const std::string& name,
                       std::vector<std::pair<std::string, int>> values) {
  auto& e = tables_->enums[type];
  e.name = name;
  e.values = std::move(values);
}

const TypeInfo* Registry::FindType(const std::string& name) const {
  auto it = tables_->byName.find(name);
  return it == tables_->byName.end() ? nullptr : it->second;
}

bool Registry::IsFinalized() const { return tables_->finalized; }

namespace {

// Where, inside a behaviour of each registered type, the part of every other
// registered type lies: found once on a sample of each concrete type.
void FillCastOffsets(RegistryTables& tables) {
  int maxId = -1;
  for (auto& t : tables.types) maxId = std::max(maxId, t->staticId);
  for (auto& source : tables.types) {
    // The table is indexed by static id, hence one entry more than the highest id.
    source->castOffsets.assign(static_cast<std::size_t>(maxId + 1), RegisteredType::kUnknown);
    // An abstract type has no behaviours of its own: only its concrete types
    // are ever looked into.
    if (!source->create) continue;
    // The sample lives for this turn of the loop only, so finalizing runs the constructor and
    // destructor of each concrete type once.
    const std::unique_ptr<Behaviour> sample = source->create();
    const char* const base = reinterpret_cast<const char*>(sample.get());
    for (auto& wanted : tables.types) {
      const void* part = wanted->castFrom(sample.get());
      // Offsets count from the Behaviour part of the object: a part starting 16 bytes after it is
      // stored as 16, and a type the sample does not have is stored as kNotA.
      source->castOffsets[static_cast<std::size_t>(wanted->staticId)] =
          part ? static_cast<const char*>(part) - base : RegisteredType::kNotA;
    }
  }
}

}  // namespace

// Every derived value is reset before it is filled, so this can run again after more types are
// added.
void Registry::Finalize() {
  // A record holds references when one of its fields does; a nested record
  // without any is skipped when objects are copied.
  for (auto& [type, rec] : tables_->records) {
    rec.hasRefs = false;
    for (auto& f : rec.fields)
      if (f.remap) rec.hasRefs = true;
  }
  for (auto& t : tables_->types) {
    // Collected once here, inherited fields included, so the chain of base types need not be
    // walked for each copy.
    t->remapFields.clear();
    for (const FieldInfo* f : t->AllFields())
      if (f->remap) t->remapFields.push_back(f);
  }
  FillCastOffsets(*tables_);
  tables_->finalized = true;
}

namespace detail {

void AddRecordField(RecordInfo* record, FieldInfo field) {
  record->fields.push_back(std::move(field));
}

// Wording for error messages, which is why signed and unsigned integers read the same.
const char* JsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "true/false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a text";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

// Fields the JSON leaves out keep the value they had. A bad key is reported and the rest are still
// read, so one load can show several mistakes.
void ReadRecord(std::type_index type, void* value, const Json& j, LoadContext& c) {
  const RecordInfo* rec = TablesOf(c.Types()).FindRecord(type);
  if (!rec) {
    c.Error("internal: record type is not registered");
    return;
  }
  if (!j.is_object()) {
    c.Error(std::string("expected an object (") + rec->name + "), found " + JsonKind(j));
    return;
  }
  for (auto& [key, v] : j.items()) {
    // Lets content files carry notes inside any record.
    if (key == "comment") continue;
    PathScope s(c, key);
    const FieldInfo* field = nullptr;
    for (auto& f : rec->fields)
      if (f.name == key) field = &f;
    if (!field) {
      c.Error("unknown field '" + key + "' of " + rec->name);
      continue;
    }
    field->read(value, v, c);
  }
}

// Found by static id instead of by type. Relies on hasRefs, which Finalize works out, to leave
// early when nothing in the record needs remapping.
void RemapRecord(int staticTypeId, void* value, const RemapContext& r) {
  const RecordInfo* rec = TablesOf(*r.types).FindRecord(staticTypeId);
  if (!rec || !rec->hasRefs) return;
  for (auto& f : rec->fields)
    if (f.remap) f.remap(value, r);
}

Json DumpRecord(std::type_index type, const void* value) {
  const RecordInfo* rec = TablesOf(GlobalRegistry()).FindRecord(type);
  Json o = Json::object();
  // An unregistered record dumps as an empty object.
  if (!rec) return o;
  for (auto& f : rec->fields) o[f.name] = f.dump(value);
  return o;
}

// On failure `out` is left as it was.
bool ReadEnum(std::type_index type, int& out, const Json& j, LoadContext& c) {
  const EnumInfo* e = TablesOf(c.Types()).FindEnum(type);
  if (!e) {
    c.Error("internal: enumeration is not registered");
    return false;
  }
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    for (auto& [n, v] : e->values)
      if (n == name) {
        out = v;
        return true;
      }
    // The message lists the accepted names, joined as in "Low, High".
    std::string known;
    for (auto& [n, v] : e->values) known += (known.empty() ? "" : ", ") + n;
    c.Error("'" + name + "' is not a " + e->name + " (one of: " + known + ")");
    return false;
  }
  // Numbers are taken as they are, without a look at the listed values.
  if (j.is_number_integer()) {
    out = j.get<int>();
    return true;
  }
  c.Error(std::string("expected a ") + e->name + " name, found " + JsonKind(j));
  return false;
}

Json DumpEnum(std::type_index type, int v) {
  const EnumInfo* e = TablesOf(GlobalRegistry()).FindEnum(type);
  if (e)
    if (const std::string* n = e->NameOf(v)) return *n;
  // A value without a name is written as its number, which ReadEnum takes back.
  return v;
}

}  // namespace detail

namespace {
// `out` must have room for maxCount numbers. Entries past the end of a shorter array keep what the
// caller put there, which is how the codecs supply defaults. A failure midway may leave `out` half
// filled, so callers use it only after true.
bool ReadFloats(const Json& j, LoadContext& c, size_t minCount, size_t maxCount, float* out) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    c.Error("expected an array of " + std::to_string(minCount) +
            (maxCount > minCount ? " to " + std::to_string(maxCount) : "") + " numbers, found " +
            detail::JsonKind(j));
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      c.Error("expected numbers only");
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}
}  // namespace

void Codec<Vec2>::Read(Vec2& v, const Json& j, LoadContext& c) {
  float f[2] = {0, 0};
  if (ReadFloats(j, c, 2, 2, f)) v = {f[0], f[1]};
}

void Codec<Vec3>::Read(Vec3& v, const Json& j, LoadContext& c) {
  float f[3] = {0, 0, 0};
  // Two numbers are enough; z is then 0.
  if (ReadFloats(j, c, 2, 3, f)) v = {f[0], f[1], f[2]};
}

void Codec<Color>::Read(Color& v, const Json& j, LoadContext& c) {
  if (j.is_string()) {  // "#rrggbb" or "#rrggbbaa"
    const std::string s = j.get<std::string>();
    auto hex = [](char ch) -> int {
      if (ch >= '0' && ch <= '9') return ch - '0';
      if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
      if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
      return -1;
    };
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha stays 1 when the text has only six digits.
      float comp[4] = {1, 1, 1, 1};
      bool ok = true;
      // Seven characters give three turns and nine give four, one for each pair of digits.
      for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = hex(s[1 + i * 2]), lo = hex(s[2 + i * 2]);
        if (hi < 0 || lo < 0) ok = false;
        // In "#ff8000" the second pair gives 8 * 16 + 0 = 128, so about 0.502. A pair with a bad
        // digit gives a meaningless number here, which `ok` keeps from being used.
        comp[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        v = {comp[0], comp[1], comp[2], comp[3]};
        return;
      }
    }
    c.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found '" + s + "'");
    return;
  }
  // Numbers in an array are taken unscaled, so full strength is 1 and not 255; a missing fourth
  // one means opaque.
  float f[4] = {1, 1, 1, 1};
  if (ReadFloats(j, c, 3, 4, f)) v = {f[0], f[1], f[2], f[3]};
}

void Codec<Image>::Read(Image& v, const Json& j, LoadContext& c) {
  // Cleared first, so null, or a value of the wrong kind, leaves no image instead of an earlier
  // one.
  v = {};
  if (j.is_null()) return;
  if (!j.is_string()) {
    c.Error(std::string("expected an image file name, found ") + detail::JsonKind(j));
    return;
  }
  v.asset = c.LoadImage(j.get<std::string>());
}

void Codec<SoundFile>::Read(SoundFile& v, const Json& j, LoadContext& c) {
  // As with images, null is a valid way to say there is no sound and reports no error.
  v = {};
  if (j.is_null()) return;
  if (!j.is_string()) {
    c.Error(std::string("expected a sound file name, found ") + detail::JsonKind(j));
    return;
  }
  v.asset = c.LoadAudio(j.get<std::string>());
}

void Codec<Clip>::Read(Clip& v, const Json& j, LoadContext& c) {
  v = {};
  if (j.is_null()) return;
  if (!j.is_string()) {
    c.Error(std::string("expected an animation clip file name, found ") + detail::JsonKind(j));
    return;
  }
  // Only the name comes from the JSON; the context turns it into the asset.
  v.asset = c.LoadAnimation(j.get<std::string>());
}

void Codec<Template>::Read(Template& v, const Json& j, LoadContext& c) {
  // A template set earlier is dropped even when the new value turns out to be an error.
  v = {};
  if (j.is_null()) return;
  if (!j.is_string()) {
    c.Error(std::string("expected a template file name, found ") + detail::JsonKind(j));
    return;
  }
  v.asset = c.LoadTemplate(j.get<std::string>());
}

}  // namespace engine
