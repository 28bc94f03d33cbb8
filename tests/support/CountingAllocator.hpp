#pragma once
// Counts the plain operator new calls of the test program that includes this header (in exactly
// one source file) while `allocationCounting` is set: the steady-frame tests use it to show that a
// frame does not touch the heap. Out of line, so an optimised build does not pair an inlined
// malloc/free with new/delete expressions.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<bool> allocationCounting{false};
inline std::atomic<long> allocationCount{0};

[[gnu::noinline]] void* operator new(std::size_t size) {
  if (allocationCounting.load(std::memory_order_relaxed)) allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The no-throw form too (std::stable_sort's buffer takes it), so that whatever this delete frees
// came from malloc: under the address sanitizer the two forms would otherwise not match.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (allocationCounting.load(std::memory_order_relaxed)) allocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
