#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Work lists kept from one call to the next, so that walking a tree or a
// batch of behaviours allocates nothing once the lists have grown. Behaviour
// code run from inside a walk may start another walk: each depth of such
// calls has its own list.
template <class T>
class ScratchLists {
public:
  class Lease {
  public:
    explicit Lease(ScratchLists& owner) : owner_(owner), list_(owner.Take()) {}
    ~Lease() { --owner_.depth_; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& operator*() const { return list_; }
    std::vector<T>* operator->() const { return &list_; }

  private:
    ScratchLists& owner_;
    std::vector<T>& list_;
  };

private:
  std::vector<T>& Take() {
    if (depth_ == lists_.size()) lists_.push_back(std::make_unique<std::vector<T>>());
    std::vector<T>& list = *lists_[depth_++];
    list.clear();
    return list;
  }
  std::vector<std::unique_ptr<std::vector<T>>> lists_;
  std::size_t depth_ = 0;
};

}  // namespace engine
