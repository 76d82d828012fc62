// The hooks by which tests reach into the program: they stop it dead after
// a step of its start or its save, or change a file while it is read. Only
// a build with the CMake option ZEM_TEST_HOOKS, which the test command turns
// on, has them, the switches that set them from the environment and what
// else only tests call (the game stand-ins, app/games.h). In any other
// build each hook is a null pointer known to the compiler, so that a call
// site written as `if (gHook) gHook(step);` compiles to nothing and no
// trace of the tests is left in the program.
#pragma once

#ifdef ZEM_TEST_HOOKS
#define ZEM_TEST_HOOK inline
#else
#define ZEM_TEST_HOOK inline constexpr
#endif
