/* Linked into sanitizer builds only. Mesa unloads its driver at exit, and a
 * leak reported from an unloaded library has no module name for the
 * suppressions to match; keeping every library loaded keeps the names. */
int dlclose(void *handle) {
  (void)handle;
  return 0;
}
