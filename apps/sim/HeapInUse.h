#pragma once
// Bytes the program has allocated and not yet freed, as the allocator in use
// counts them: the C library's by default, the address sanitiser's own in a
// sanitised build (which bypasses the C library's books).
#include <cstddef>

class HeapInUse {
 public:
  static std::size_t Bytes();
};
