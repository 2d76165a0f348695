// Preloaded into the game by the sanitized build's tests of the real program: every library the
// game loads stays loaded until the process ends. A library that keeps a block in a global and is
// unloaded at exit, before the leak check runs, takes with it the only pointer to that block, and
// the block would be reported as the game's leak: Mesa's software driver, unloaded by the EGL
// library's teardown under Wayland, does so on some processors. The game's own blocks are
// checked as before.
extern "C" int dlclose(void*) {
    return 0;
}
