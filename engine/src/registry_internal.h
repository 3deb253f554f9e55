#pragma once

// The registry's insides: what the engine keeps of each registered type
// beyond what tools read (how to make and copy its behaviours, when they run,
// where each registered type's part lies inside them), and the tables of
// types, records and enumerations.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/registry.h"

namespace engine {

// Every TypeInfo the registry hands out is one of these.
struct RegisteredType : TypeInfo {
  std::type_index type = typeid(void);
  int executionOrder = 0;  // lower runs earlier within a phase
  bool hasFrameCall = false;
  // Its frame call only keeps up what is seen or heard (a label's text, a
  // blink, music): an engine that nothing draws leaves it out.
  bool frameCallOnlyShows = false;
  // Places objects for a screen of this size (a level laid out for the
  // phone's shape), from where the scene puts them. A preview of a scene not
  // loaded yet runs it on copies of the compiled objects, so the art made
  // ready for it is drawn at the sizes its play draws. Empty: none.
  std::function<void(Behaviour&, Vec2 screen)> layoutStep;
  std::function<std::unique_ptr<Behaviour>()> create;  // empty for abstract types
  std::function<std::unique_ptr<Behaviour>(const Behaviour&)> clone;
  // Filled by Registry::Finalize: every field (base first) that holds references.
  std::vector<const FieldInfo*> remapFields;
  // Behaviour lookups by C++ type without a dynamic_cast: where, inside a
  // behaviour of this type, the part of each registered type lies (by
  // StaticTypeId), kNotA when it has none, kUnknown for types registered
  // after Finalize or never.
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MAX;
  int staticId = -1;
  BehaviourCast castFrom = nullptr;         // dynamic_cast to this type
  std::vector<std::ptrdiff_t> castOffsets;  // filled by Registry::Finalize
  std::ptrdiff_t CastOffset(int wantedStaticId) const {
    const auto i = static_cast<std::size_t>(wantedStaticId);
    return i < castOffsets.size() ? castOffsets[i] : kUnknown;
  }
};

// What the engine keeps of a behaviour's type.
inline const RegisteredType& Inside(const TypeInfo& info) {
  return static_cast<const RegisteredType&>(info);
}

struct RecordInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  bool hasRefs = true;  // settled by Registry::Finalize
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  const std::string* NameOf(int v) const {
    for (auto& [n, x] : values)
      if (x == v) return &n;
    return nullptr;
  }
};

struct RegistryTables {
  std::vector<std::unique_ptr<RegisteredType>> types;
  std::unordered_map<std::string, RegisteredType*> byName;
  std::unordered_map<std::type_index, RegisteredType*> byType;
  std::unordered_map<std::type_index, RecordInfo> records;  // nodes: the addresses stay
  std::vector<const RecordInfo*> recordsById;
  std::unordered_map<std::type_index, EnumInfo> enums;
  bool finalized = false;

  const RegisteredType* InfoOf(std::type_index type) const;
  const RecordInfo* FindRecord(std::type_index type) const;
  const RecordInfo* FindRecord(int staticTypeId) const {
    const auto id = static_cast<std::size_t>(staticTypeId);
    return id < recordsById.size() ? recordsById[id] : nullptr;
  }
  const EnumInfo* FindEnum(std::type_index type) const;
};

// The tables behind a registry, for the engine's own files.
const RegistryTables& TablesOf(const Registry& registry);

}  // namespace engine
