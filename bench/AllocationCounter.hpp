#pragma once
// Counts every global allocation of the benchmark program that includes this header (include it
// in exactly one source file of the program). Out of line, so the compiler does not pair an
// inlined malloc/free with new/delete expressions.
// With BENCH_ALLOC_TRACE=1 in the environment, every allocation made while `tracing` is on (the
// measured engine frames) prints its call stack on stderr, to find what still allocates.
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> allocations{0};
inline std::atomic<bool> tracing{false};
inline void traceAllocation() {
  static const bool wanted = std::getenv("BENCH_ALLOC_TRACE") != nullptr;
  static thread_local bool inside = false;
  if (!wanted || inside || !tracing.load(std::memory_order_relaxed)) return;
  inside = true;
  void* frames[24];
  int n = backtrace(frames, 24);
  static const char line[] = "-- allocation\n";
  (void)!write(2, line, sizeof line - 1);
  backtrace_symbols_fd(frames, n, 2);
  inside = false;
}
}  // namespace bench

[[gnu::noinline]] void* operator new(std::size_t n) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  bench::traceAllocation();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n) { return operator new(n); }
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
