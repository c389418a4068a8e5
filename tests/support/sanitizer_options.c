/* Linked into sanitizer builds only: point LeakSanitizer at the project's
 * suppressions without relying on the environment of whoever runs a test. */
const char *__lsan_default_options(void) { return "suppressions=" TESSAROK_LSAN_SUPPRESSIONS; }

/* The runtime's record of dynamic TLS goes wrong once the font libraries
 * are opened late in a process that already runs the GL driver's threads
 * (glibc 2.36, GCC 12's runtime): the leak check at exit then reads a bogus
 * block and its tracer dies. Not following __tls_get_addr keeps the check;
 * it only stops scanning dynamic TLS blocks, which hold no pointer of ours. */
const char *__asan_default_options(void) { return "intercept_tls_get_addr=0"; }
