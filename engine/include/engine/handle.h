#pragma once

// Ref<T>: a reference to a scene object or a behaviour that reads as null once
// its target is destroyed.

#include <cstddef>
#include <type_traits>

#include "engine/pooled.h"

namespace engine {

class SceneObject;
class Behaviour;

// Shared between an object and every reference to it. Each engine instance
// lives on one thread, so the count needs no atomics.
struct LifeToken : Pooled {
  bool alive = true;
  int refs = 1;  // the object's own reference
  void Retain() { ++refs; }
  // Out of line: inlined, g++ 12 mistakes the pattern for a use after free.
  void Release();
};

LifeToken* TokenOf(const SceneObject* object);
LifeToken* TokenOf(const Behaviour* behaviour);

// A reference to a scene object or to a behaviour on one. It reads as absent
// (null) as soon as its target is destroyed, so behaviours can keep references
// to each other without ever dangling.
template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(const Ref& o) : ptr_(o.ptr_), token_(o.token_) {
    if (token_) token_->Retain();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Reset(o.Get());
  }
  Ref(Ref&& o) noexcept : ptr_(o.ptr_), token_(o.token_) {
    o.ptr_ = nullptr;
    o.token_ = nullptr;
  }
  Ref& operator=(const Ref& o) {
    if (this != &o) {
      if (o.token_) o.token_->Retain();
      Drop();
      ptr_ = o.ptr_;
      token_ = o.token_;
    }
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      Drop();
      ptr_ = o.ptr_;
      token_ = o.token_;
      o.ptr_ = nullptr;
      o.token_ = nullptr;
    }
    return *this;
  }
  Ref& operator=(T* target) {
    Reset(target);
    return *this;
  }
  ~Ref() { Drop(); }

  T* Get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // The raw target even when destroyed; only for identity during cloning.
  T* Raw() const { return ptr_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  void Reset(T* target) {
    LifeToken* t = target ? TokenOf(target) : nullptr;
    if (t) t->Retain();
    Drop();
    ptr_ = target;
    token_ = t;
  }

private:
  void Drop() {
    if (token_) token_->Release();
    ptr_ = nullptr;
    token_ = nullptr;
  }
  T* ptr_ = nullptr;
  LifeToken* token_ = nullptr;
};

}  // namespace engine
