#pragma once

// Counts every allocation of a benchmark program, to show that steady frames allocate nothing.
// It replaces the global operator new, so include it from the program's one source file.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocations{0};

// GCC mistakes the malloc/free pairing below for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

// Allocations made since `before` (a reading of g_allocations), per benchmark iteration.
inline double AllocationsPerIteration(long before, const benchmark::State& state) {
  return static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}
