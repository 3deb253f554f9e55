/*
 * Turns each C++ member into type-erased functions over a void pointer, chosen at compile time by
 * the member's type. Field registration wraps the matching Codec in a FieldInfo: read takes JSON
 * into the member, dump gives JSON back, and remap redirects references in a copy. Vectors recurse
 * into the codec of their element, while enums and records go by type identity to the detail
 * functions. References are the one kind that finishes in a callback, which writes through a kept
 * pointer to the member, so members must stay in place until it has run. Bad input goes to
 * LoadContext::Error.
 */
#pragma once

// The field readers, writers and copy remappers of every field type a scene
// file can set, and the registration of fields. Only files that register
// fields (or read JSON values) include this; it brings the JSON library.

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/registry.h"

namespace engine {

// ---- field codecs -------------------------------------------------------

template <class T, class Enable = void>
struct Codec;

namespace detail {
const char* JsonKind(const Json& j);
void ReadRecord(std::type_index type, void* value, const Json& j, LoadContext& c);
void RemapRecord(int staticTypeId, void* value, const RemapContext& r);
Json DumpRecord(std::type_index type, const void* value);
bool ReadEnum(std::type_index type, int& out, const Json& j, LoadContext& c);
Json DumpEnum(std::type_index type, int v);
}  // namespace detail

// The scalar codecs share one rule: a value of the wrong JSON kind is reported and the member
// keeps what it had, so defaults survive a bad file. JSON 2.0 counts as a float, so an int field
// refuses it.
template <>
struct Codec<int> {
  static constexpr bool kHasRefs = false;
  static void Read(int& v, const Json& j, LoadContext& c) {
    if (j.is_number_integer())
      v = j.get<int>();
    else
      c.Error(std::string("expected an integer, found ") + detail::JsonKind(j));
  }
  static Json Dump(const int& v) { return v; }
};
template <>
struct Codec<float> {
  static constexpr bool kHasRefs = false;
  static void Read(float& v, const Json& j, LoadContext& c) {
    // Integers pass too, so a file may write 3 for 3.0.
    if (j.is_number())
      v = j.get<float>();
    else
      c.Error(std::string("expected a number, found ") + detail::JsonKind(j));
  }
  static Json Dump(const float& v) { return v; }
};
template <>
struct Codec<bool> {
  static constexpr bool kHasRefs = false;
  static void Read(bool& v, const Json& j, LoadContext& c) {
    if (j.is_boolean())
      v = j.get<bool>();
    else
      c.Error(std::string("expected true or false, found ") + detail::JsonKind(j));
  }
  static Json Dump(const bool& v) { return v; }
};
template <>
struct Codec<std::string> {
  static constexpr bool kHasRefs = false;
  static void Read(std::string& v, const Json& j, LoadContext& c) {
    if (j.is_string())
      v = j.get<std::string>();
    else
      c.Error(std::string("expected a text, found ") + detail::JsonKind(j));
  }
  static Json Dump(const std::string& v) { return v; }
};
template <>
struct Codec<Vec2> {
  static constexpr bool kHasRefs = false;
  static void Read(Vec2& v, const Json& j, LoadContext& c);
  static Json Dump(const Vec2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct Codec<Vec3> {
  static constexpr bool kHasRefs = false;
  static void Read(Vec3& v, const Json& j, LoadContext& c);
  static Json Dump(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct Codec<Color> {
  static constexpr bool kHasRefs = false;
  static void Read(Color& v, const Json& j, LoadContext& c);
  static Json Dump(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};
template <>
struct Codec<Image> {
  static constexpr bool kHasRefs = false;
  static void Read(Image& v, const Json& j, LoadContext& c);
  static Json Dump(const Image& v) { return v.IsSet() ? Json(v.Path()) : Json(nullptr); }
};
template <>
struct Codec<SoundFile> {
  static constexpr bool kHasRefs = false;
  static void Read(SoundFile& v, const Json& j, LoadContext& c);
  static Json Dump(const SoundFile& v) { return v.IsSet() ? Json(v.Path()) : Json(nullptr); }
};
template <>
struct Codec<Clip> {
  static constexpr bool kHasRefs = false;
  static void Read(Clip& v, const Json& j, LoadContext& c);
  static Json Dump(const Clip& v) { return v.IsSet() ? Json(v.asset->path) : Json(nullptr); }
};
template <>
struct Codec<Template> {
  static constexpr bool kHasRefs = false;
  static void Read(Template& v, const Json& j, LoadContext& c);
  // IsSet also needs a prototype root, so a template whose asset has none is dumped as null.
  static Json Dump(const Template& v) { return v.IsSet() ? Json(v.Path()) : Json(nullptr); }
};

// A reference to a scene object or to a behaviour on one, written in a file as
// the object's path ("Screen/Hud/Score") or null.
template <class T>
struct Codec<Ref<T>> {
  static constexpr bool kHasRefs = true;
  static void Read(Ref<T>& v, const Json& j, LoadContext& c) {
    // Cleared first, so a null, a wrong kind or a failed lookup all leave the reference empty and
    // not at its old target.
    v = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) {
      c.Error(std::string("expected an object path or null, found ") + detail::JsonKind(j));
      return;
    }
    // The callback keeps this address, so the member must not move or die before it runs.
    Ref<T>* slot = &v;
    // The callback answers with an error text, where an empty one means the reference was set.
    c.ResolveObjectLater(j.get<std::string>(), [slot](SceneObject* o) -> std::string {
      if constexpr (std::is_same_v<T, SceneObject>) {
        *slot = o;
        return "";
      } else {
        T* b = o->GetBehaviour<T>();
        if (!b) return "object '" + o->Name() + "' has no behaviour of the referenced type";
        *slot = b;
        return "";
      }
    });
  }
  // Redirects a reference in a copied object. When the target belongs to the copied tree, Map
  // gives its counterpart; a behaviour is reached through its owner, since Map takes objects.
  static void Remap(Ref<T>& v, const RemapContext& r) {
    T* raw = v.Raw();
    if (!raw) return;
    if constexpr (std::is_same_v<T, SceneObject>) {
      v = r.Map(raw);
    } else {
      SceneObject* owner = &raw->Object();
      SceneObject* mapped = r.Map(owner);
      // An owner that maps to itself has no separate copy, so the reference already points at the
      // right behaviour.
      if (mapped == owner) return;
      // The copy holds the behaviours in the same order as the prototype.
      auto& from = owner->Behaviours();
      auto& to = mapped->Behaviours();
      // Matches by position: a target at index 2 on the prototype becomes index 2 on the copy. If
      // no position fits, the reference is left as it was.
      for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == static_cast<Behaviour*>(raw)) {
          v = static_cast<T*>(to[i].get());
          return;
        }
    }
  }
  static Json Dump(const Ref<T>& v) {
    if (!v) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>)
      return ObjectPathOf(v.Get());
    else
      return ObjectPathOf(&v->Object());
  }
};

template <class T>
struct Codec<std::vector<T>> {
  // A vector needs remapping exactly when its elements do, at any depth of nesting.
  static constexpr bool kHasRefs = Codec<T>::kHasRefs;
  static void Read(std::vector<T>& v, const Json& j, LoadContext& c) {
    if (!j.is_array()) {
      c.Error(std::string("expected an array, found ") + detail::JsonKind(j));
      return;
    }
    // Emptying before the resize gives every element a fresh default, so nothing of the old list
    // shows through where the file leaves something out.
    v.clear();
    // Sized once before any element is read: growing during the loop would move the elements and
    // leave pointers kept by reference reads dangling.
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Built up step by step: g++ 12 at -O2 warns falsely (-Wrestrict) on
      // "[" + std::to_string(i) here.
      std::string segment = "[";
      segment += std::to_string(i);
      segment += ']';
      PathScope s(c, segment);
      Codec<T>::Read(v[i], j[i], c);
    }
  }
  static void Remap(std::vector<T>& v, const RemapContext& r) {
    // Codecs without references have no Remap, so the call must not even be compiled for them.
    if constexpr (Codec<T>::kHasRefs)
      for (auto& e : v) Codec<T>::Remap(e, r);
  }
  static Json Dump(const std::vector<T>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Codec<T>::Dump(e));
    return a;
  }
};

// Enumerations registered by name; a file may give the name or the number.
template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr bool kHasRefs = false;
  static void Read(T& v, const Json& j, LoadContext& c) {
    int x = static_cast<int>(v);
    // The number starts as the current value and is stored only on success, so a refused name or
    // number leaves the enum unchanged.
    if (detail::ReadEnum(typeid(T), x, j, c)) v = static_cast<T>(x);
  }
  static Json Dump(const T& v) { return detail::DumpEnum(typeid(T), static_cast<int>(v)); }
};

// Keeps Ref and vector out of the record codec below. Both are class types, so without this their
// own specializations and the record one would match equally well and the choice would be
// ambiguous.
template <class T>
struct IsRefOrVector : std::false_type {};
template <class T>
struct IsRefOrVector<Ref<T>> : std::true_type {};
template <class T, class A>
struct IsRefOrVector<std::vector<T, A>> : std::true_type {};

// Records (plain structs) registered with their fields.
template <class T>
struct Codec<T, std::enable_if_t<std::is_class_v<T> && !IsRefOrVector<T>::value>> {
  // True for every record, because its fields are registered at run time and the compiler cannot
  // tell whether one holds a reference.
  static constexpr bool kHasRefs = true;
  static void Read(T& v, const Json& j, LoadContext& c) { detail::ReadRecord(typeid(T), &v, j, c); }
  static void Remap(T& v, const RemapContext& r) { detail::RemapRecord(StaticTypeId<T>(), &v, r); }
  static Json Dump(const T& v) { return detail::DumpRecord(typeid(T), &v); }
};

// The void pointer given to these functions must be the address of an Owner itself; a base or
// derived address needs converting first, as TypeBuilder::Field does.
template <class Owner, class T>
FieldInfo MakeField(const std::string& name, T Owner::*member) {
  FieldInfo f;
  f.name = name;
  f.read = [member](void* o, const Json& j, LoadContext& c) {
    Codec<T>::Read(static_cast<Owner*>(o)->*member, j, c);
  };
  // Without references remap stays an empty function, which callers must test before calling.
  if constexpr (Codec<T>::kHasRefs)
    f.remap = [member](void* o, const RemapContext& r) {
      Codec<T>::Remap(static_cast<Owner*>(o)->*member, r);
    };
  f.dump = [member](const void* o) {
    return Codec<T>::Dump(static_cast<const Owner*>(o)->*member);
  };
  return f;
}

// Wraps the functions of MakeField for callers that pass a Behaviour pointer as void. The casts go
// from Behaviour down to B and then up to Owner, the base that declares the member, because with
// several bases these parts can lie at different addresses.
template <class B>
template <class T, class Owner>
TypeBuilder<B>& TypeBuilder<B>::Field(const std::string& name, T Owner::*member) {
  static_assert(std::is_base_of_v<Owner, B>);
  FieldInfo f = MakeField<Owner, T>(name, member);
  auto read = f.read;
  f.read = [read](void* o, const Json& j, LoadContext& c) {
    read(static_cast<Owner*>(static_cast<B*>(static_cast<Behaviour*>(o))), j, c);
  };
  if (f.remap) {
    auto remap = f.remap;
    f.remap = [remap](void* o, const RemapContext& r) {
      remap(static_cast<Owner*>(static_cast<B*>(static_cast<Behaviour*>(o))), r);
    };
  }
  auto dump = f.dump;
  f.dump = [dump](const void* o) {
    return dump(static_cast<const Owner*>(static_cast<const B*>(static_cast<const Behaviour*>(o))));
  };
  info_->fields.push_back(std::move(f));
  return *this;
}

// Applies to the field added last, so it must follow a Field call. The new read wraps the old one,
// so several checks on one field all run, in the order they were added.
template <class B>
TypeBuilder<B>& TypeBuilder<B>::Check(std::function<std::string(const Json&)> check) {
  FieldInfo& f = info_->fields.back();
  f.read = [read = f.read, dump = f.dump, check = std::move(check)](void* o, const Json& j,
                                                                    LoadContext& c) {
    read(o, j, c);
    // Checks the member's dumped value and not the file's JSON, so after a failed read it judges
    // the value the member kept. A failed check reports but does not undo the read.
    if (std::string why = check(dump(o)); !why.empty()) c.Error(why);
  };
  return *this;
}

// A check for Check(): a whole number from `min` to `max`.
inline std::function<std::string(const Json&)> WholeNumberFrom(int min, int max) {
  // Both ends are allowed: with 1 and 8, 8 passes and 9 gives "must be from 1 to 8, not 9".
  return [min, max](const Json& v) -> std::string {
    if (!v.is_number_integer()) return "";  // the field's reader has said so already
    const long long n = v.get<long long>();
    if (n >= min && n <= max) return "";
    return "must be from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
           std::to_string(n);
  };
}

template <class R>
template <class T>
RecordBuilder<R>& RecordBuilder<R>::Field(const std::string& name, T R::*member) {
  // No casts are needed here, since the record codec passes the address of the R itself.
  info_->fields.push_back(MakeField<R, T>(name, member));
  return *this;
}

}  // namespace engine
