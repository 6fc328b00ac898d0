#include "apps/sim/HeapInUse.h"

#if defined(__SANITIZE_ADDRESS__)
#define TIDY_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIDY_ASAN_HEAP 1
#endif
#endif

#ifdef TIDY_ASAN_HEAP
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// The sanitiser's runtime has it even where the compiler ships no header for it (GCC on Debian).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif
#else
#include <malloc.h>
#endif

std::size_t HeapInUse::Bytes() {
#ifdef TIDY_ASAN_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  // Large blocks are mapped on their own and counted apart from the arena's.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}
