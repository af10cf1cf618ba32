#pragma once
// The one place that picks the coroutine header: the phone toolchain's libc++ 14 has only the
// experimental one.
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace Platform::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Platform::co
#else
#include <experimental/coroutine>
namespace Platform::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Platform::co
#endif
