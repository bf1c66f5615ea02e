/* The run-time routine that main calls before it returns when compiled
   with -Xcheck=profile: the counters stay in the program's ".profile"
   section, where a test reads them itself. Weak, so that a test program
   may define its own. */
__attribute__((weak)) void vexa_dump_pgo_data(void) {}
