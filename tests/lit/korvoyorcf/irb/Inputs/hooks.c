// The profiling hooks of -Xhooktrace, compiled without it: they record the
// last routine and return address of each kind of call.
void *last_fn[2], *last_site[2];
int entries, exits;
void __cyg_profile_func_enter(void *fn, void *site) { last_fn[0] = fn; last_site[0] = site; ++entries; }
void __cyg_profile_func_exit(void *fn, void *site) { last_fn[1] = fn; last_site[1] = site; ++exits; }
