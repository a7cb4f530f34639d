// Defaults of the game's sanitizer build; options in the environment still win.
// The leaks that app/lsan.supp names are found only by the full unwinder.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)  // clang says so here, g++ below
#define WG_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(WG_ADDRESS_SANITIZER)
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_options() { return "suppressions=" WG_SOURCE_DIR "/app/lsan.supp"; }
#endif
