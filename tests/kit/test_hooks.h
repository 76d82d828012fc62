// The program's test hooks (app/test_hooks.h) as tests set them. A test
// that needs them skips where the program is built without them, saying so.
#pragma once

#include <type_traits>

#include "app/test_hooks.h"

#ifdef ZEM_TEST_HOOKS
inline constexpr bool kTestHooks = true;
#else
inline constexpr bool kTestHooks = false;
#endif
inline constexpr char kWithoutTestHooks[] =
    "the program is built without its test hooks (cmake -DZEM_TEST_HOOKS=ON has them)";

// Sets `hook` to `fn`, a function or nullptr. Without the test hooks each
// is a constant, set by nothing: the test skips before it would need it.
template <typename Hook, typename Fn>
void SetHook(Hook& hook, Fn fn) {
  if constexpr (!std::is_const_v<Hook>) hook = fn;
}
