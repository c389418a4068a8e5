/* Linked into sanitizer builds only: point LeakSanitizer at the project's
 * suppressions without relying on the environment of whoever runs a test. */
const char *__lsan_default_options(void) { return "suppressions=" TESSAROK_LSAN_SUPPRESSIONS; }
