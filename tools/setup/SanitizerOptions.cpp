// GCC 12's sanitizer guesses the bounds of a loaded library's thread-local block from its address.
// Now and then it guesses wrong, and the leak check crashes at exit reading memory that isn't there.
// NOLINTNEXTLINE(bugprone-reserved-identifier, readability-identifier-naming)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
