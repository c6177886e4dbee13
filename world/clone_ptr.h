// An owning pointer whose copy is a deep copy: copying the holder clones the object. The
// world's parts that live behind a pointer (the miner, the objects, the widgets, the custom
// state) use it, so a copy of the whole world is one defaulted member-wise copy and never
// shares mutable state with the world it came from.
#pragma once
#include <cstddef>
#include <memory>
#include <utility>

template <class T>
class ClonePtr {
 public:
  ClonePtr() = default;
  ClonePtr(std::nullptr_t) {}
  ClonePtr(std::unique_ptr<T> p) : p_(std::move(p)) {}
  ClonePtr(const ClonePtr& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
  ClonePtr(ClonePtr&&) noexcept = default;
  ClonePtr& operator=(const ClonePtr& o) {
    if (this == &o) return *this;
    if (p_ && o.p_) *p_ = *o.p_;  // keeps the allocation
    else p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
    return *this;
  }
  ClonePtr& operator=(ClonePtr&&) noexcept = default;
  ClonePtr& operator=(std::unique_ptr<T> p) {
    p_ = std::move(p);
    return *this;
  }
  ClonePtr& operator=(std::nullptr_t) {
    p_.reset();
    return *this;
  }

  T* get() const { return p_.get(); }
  T& operator*() const { return *p_; }
  T* operator->() const { return p_.get(); }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { p_.reset(); }

  friend bool operator==(const ClonePtr& a, std::nullptr_t) { return a.p_ == nullptr; }

 private:
  std::unique_ptr<T> p_;
};
