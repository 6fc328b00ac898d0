#include "apps/sim/HeapInUse.h"

#if defined(__SANITIZE_ADDRESS__)
#define TIDY_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIDY_ASAN_HEAP 1
#endif
#endif

#ifdef TIDY_ASAN_HEAP
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

std::size_t HeapInUse::Bytes() {
#ifdef TIDY_ASAN_HEAP
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}
