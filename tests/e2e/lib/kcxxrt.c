/* The run-time support that compiled C++ calls, for the end-to-end tests:
   the global allocation and deallocation functions, registration of
   destructors at exit, guards of local statics, the array routines of the
   common C++ ABI and the handlers of pure and deleted virtual functions.
   Written in C under the mangled names the compilers call (size_t is
   unsigned int: "j").  The start file runs the constructor sections; the
   exit path runs what __cxa_atexit registered, newest first, and then the
   destructor sections. */
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

void __krun_fini_array(void);

/* ---- allocation -------------------------------------------------------- */

static void __k_out_of_memory(void) {
  fputs("out of memory in operator new\n", stderr);
  abort();
}

void *_Znwj(size_t n) {
  void *p = malloc(n ? n : 1);
  if (!p) __k_out_of_memory();
  return p;
}

void *_Znaj(size_t n) { return _Znwj(n); }

void _ZdlPv(void *p) { free(p); }
void _ZdaPv(void *p) { free(p); }
/* The sized forms. */
void _ZdlPvj(void *p, size_t n) { (void)n; free(p); }
void _ZdaPvj(void *p, size_t n) { (void)n; free(p); }
/* The forms that take std::nothrow (their second parameter is ignored). */
void *_ZnwjRKSt9nothrow_t(size_t n, const void *t) { (void)t; return malloc(n ? n : 1); }
void *_ZnajRKSt9nothrow_t(size_t n, const void *t) { (void)t; return malloc(n ? n : 1); }
void _ZdlPvRKSt9nothrow_t(void *p, const void *t) { (void)t; free(p); }
void _ZdaPvRKSt9nothrow_t(void *p, const void *t) { (void)t; free(p); }

/* ---- termination ------------------------------------------------------- */

void *__dso_handle = &__dso_handle;

struct __k_exit_entry {
  void (*function)(void *);
  void *argument;
};

enum { K_EXIT_ENTRIES = 4096 };
static struct __k_exit_entry __k_exit_list[K_EXIT_ENTRIES];
static int __k_exit_count;

int __cxa_atexit(void (*function)(void *), void *argument, void *dso) {
  (void)dso;
  if (__k_exit_count == K_EXIT_ENTRIES) {
    fputs("too many destructors registered at exit\n", stderr);
    abort();
  }
  __k_exit_list[__k_exit_count].function = function;
  __k_exit_list[__k_exit_count].argument = argument;
  ++__k_exit_count;
  return 0;
}

/* One thread: thread-local objects are destroyed with the others. */
int __cxa_thread_atexit(void (*function)(void *), void *argument, void *dso) {
  return __cxa_atexit(function, argument, dso);
}

/* Called first by exit(): a handler that calls exit() again does not run
   the earlier ones twice. */
void __krun_exit_handlers(void) {
  static int done;
  while (__k_exit_count > 0) {
    --__k_exit_count;
    __k_exit_list[__k_exit_count].function(__k_exit_list[__k_exit_count].argument);
  }
  if (done) return;
  done = 1;
  __krun_fini_array();
}

/* ---- guards of local statics -------------------------------------------- */

/* The guard's first byte is set once the object is initialised; the second
   marks an initialisation in progress. */
int __cxa_guard_acquire(long long *guard) {
  char *g = (char *)guard;
  if (g[0]) return 0;
  if (g[1]) {
    fputs("recursive initialization of a local static\n", stderr);
    abort();
  }
  g[1] = 1;
  return 1;
}

void __cxa_guard_release(long long *guard) {
  char *g = (char *)guard;
  g[1] = 0;
  g[0] = 1;
}

void __cxa_guard_abort(long long *guard) { ((char *)guard)[1] = 0; }

/* ---- virtual functions ------------------------------------------------- */

void __cxa_pure_virtual(void) {
  fputs("pure virtual method called\n", stderr);
  abort();
}

void __cxa_deleted_virtual(void) {
  fputs("deleted virtual method called\n", stderr);
  abort();
}

/* ---- arrays of objects --------------------------------------------------- */

typedef void (*__k_ctor)(void *);
typedef void (*__k_cctor)(void *, void *);

void __cxa_vec_ctor(void *array, size_t count, size_t size, __k_ctor constructor, __k_ctor destructor) {
  char *p = (char *)array;
  size_t i;
  (void)destructor;
  if (constructor)
    for (i = 0; i < count; ++i) constructor(p + i * size);
}

void __cxa_vec_cctor(void *to, void *from, size_t count, size_t size, __k_cctor constructor,
                     __k_ctor destructor) {
  char *d = (char *)to;
  char *s = (char *)from;
  size_t i;
  (void)destructor;
  for (i = 0; i < count; ++i) constructor(d + i * size, s + i * size);
}

void __cxa_vec_dtor(void *array, size_t count, size_t size, __k_ctor destructor) {
  char *p = (char *)array;
  if (destructor)
    while (count-- > 0) destructor(p + count * size);
}

static size_t __k_vec_bytes(size_t count, size_t size, size_t padding) {
  if (size && count > ((size_t)-1 - padding) / size) {
    fputs("array new: the size of the array is too large\n", stderr);
    abort();
  }
  return count * size + padding;
}

void *__cxa_vec_new2(size_t count, size_t size, size_t padding, __k_ctor constructor, __k_ctor destructor,
                     void *(*allocate)(size_t), void (*deallocate)(void *)) {
  char *block = (char *)allocate(__k_vec_bytes(count, size, padding));
  (void)deallocate;
  if (!block) return 0;
  if (padding) {
    block += padding;
    ((size_t *)block)[-1] = count;
  }
  __cxa_vec_ctor(block, count, size, constructor, destructor);
  return block;
}

void *__cxa_vec_new3(size_t count, size_t size, size_t padding, __k_ctor constructor, __k_ctor destructor,
                     void *(*allocate)(size_t), void (*deallocate)(void *, size_t)) {
  char *block = (char *)allocate(__k_vec_bytes(count, size, padding));
  (void)deallocate;
  if (!block) return 0;
  if (padding) {
    block += padding;
    ((size_t *)block)[-1] = count;
  }
  __cxa_vec_ctor(block, count, size, constructor, destructor);
  return block;
}

void *__cxa_vec_new(size_t count, size_t size, size_t padding, __k_ctor constructor, __k_ctor destructor) {
  return __cxa_vec_new2(count, size, padding, constructor, destructor, _Znaj, _ZdaPv);
}

void __cxa_vec_delete2(void *array, size_t size, size_t padding, __k_ctor destructor,
                       void (*deallocate)(void *)) {
  char *p = (char *)array;
  if (!p) return;
  if (padding) {
    __cxa_vec_dtor(p, ((size_t *)p)[-1], size, destructor);
    p -= padding;
  }
  deallocate(p);
}

void __cxa_vec_delete3(void *array, size_t size, size_t padding, __k_ctor destructor,
                       void (*deallocate)(void *, size_t)) {
  char *p = (char *)array;
  size_t count = 0;
  if (!p) return;
  if (padding) {
    count = ((size_t *)p)[-1];
    __cxa_vec_dtor(p, count, size, destructor);
    p -= padding;
  }
  deallocate(p, count * size + padding);
}

void __cxa_vec_delete(void *array, size_t size, size_t padding, __k_ctor destructor) {
  __cxa_vec_delete2(array, size, padding, destructor, _ZdaPv);
}
