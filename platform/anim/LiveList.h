#pragma once
// The components of one kind that are active and enabled, in the order they
// became so. Visiting is safe while the visited code enables, disables or
// removes members: a member removed meanwhile is skipped, one added meanwhile
// waits for the next visit.
#include <algorithm>
#include <cstddef>
#include <vector>

template <class T>
class LiveList {
 public:
  void Add(T* member) { members_.push_back(member); }

  void Remove(T* member) {
    auto it = std::find(members_.begin(), members_.end(), member);
    if (it == members_.end()) return;
    if (visiting_ > 0)
      *it = nullptr;
    else
      members_.erase(it);
  }

  template <class Visit>
  void ForEach(Visit visit) {
    ++visiting_;
    const std::size_t count = members_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (T* member = members_[i]) visit(*member);
    if (--visiting_ == 0) std::erase(members_, nullptr);
  }

  std::size_t size() const { return members_.size(); }
  void Clear() { members_.clear(); }

 private:
  std::vector<T*> members_;
  int visiting_ = 0;
};
