/* The run-time support that compiled C++ calls, for the end-to-end tests:
   the global allocation and deallocation functions, registration of
   destructors at exit, guards of local statics, the array routines of the
   common C++ ABI, the handlers of pure and deleted virtual functions, the
   tables of the type information classes with the objects of the
   fundamental types, and __dynamic_cast.
   Written in C under the mangled names the compilers call (size_t is
   unsigned int: "j").  The start file runs the constructor sections; the
   exit path runs what __cxa_atexit and atexit registered, newest first,
   and then the destructor sections. */
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kcxxtypes.h"

void __krun_fini_array(void);

/* ---- allocation -------------------------------------------------------- */

/* A program may replace any of these: each is weak, and the forms a
   program does not replace go through the ones it does (operator new[]
   through operator new, the deletes through operator delete), as the
   standard library's defaults do. operator new and new[] are in
   kcxxnew.cpp: an exception leaves them. */
__attribute__((weak)) void _ZdlPv(void *p) { free(p); }
__attribute__((weak)) void _ZdaPv(void *p) { _ZdlPv(p); }
/* The sized forms. */
__attribute__((weak)) void _ZdlPvj(void *p, size_t n) { (void)n; _ZdlPv(p); }
__attribute__((weak)) void _ZdaPvj(void *p, size_t n) { (void)n; _ZdaPv(p); }
/* The forms that take std::nothrow (their second parameter is ignored). */
__attribute__((weak)) void *_ZnwjRKSt9nothrow_t(size_t n, const void *t) { (void)t; return malloc(n ? n : 1); }
__attribute__((weak)) void *_ZnajRKSt9nothrow_t(size_t n, const void *t) { (void)t; return malloc(n ? n : 1); }
__attribute__((weak)) void _ZdlPvRKSt9nothrow_t(void *p, const void *t) { (void)t; _ZdlPv(p); }
__attribute__((weak)) void _ZdaPvRKSt9nothrow_t(void *p, const void *t) { (void)t; _ZdaPv(p); }
/* std::nothrow itself (weak_ptr::lock passes it). */
const struct { char empty; } _ZSt7nothrow;

/* ---- termination ------------------------------------------------------- */

void *__dso_handle = &__dso_handle;

struct __k_exit_entry {
  void (*function)(void *);
  void *argument;
};

enum { K_EXIT_ENTRIES = 4096 };
static struct __k_exit_entry __k_exit_list[K_EXIT_ENTRIES];
static int __k_exit_count;

static int __k_register(struct __k_exit_entry *list, int *count, void (*function)(void *), void *argument) {
  if (*count == K_EXIT_ENTRIES) {
    fputs("too many destructors registered at exit\n", stderr);
    abort();
  }
  list[*count].function = function;
  list[*count].argument = argument;
  ++*count;
  return 0;
}

int __cxa_atexit(void (*function)(void *), void *argument, void *dso) {
  (void)dso;
  return __k_register(__k_exit_list, &__k_exit_count, function, argument);
}

/* atexit's functions take their turn among the destructors: one list. */
static void __k_call_at_exit(void *function) { ((void (*)(void))function)(); }

int atexit(void (*function)(void)) { return __cxa_atexit(__k_call_at_exit, (void *)function, 0); }

/* One thread: its thread-local objects are destroyed when it exits, that
   is first thing in exit(), before the objects registered with
   __cxa_atexit (as the GNU C library does). */
static struct __k_exit_entry __k_thread_exit_list[K_EXIT_ENTRIES];
static int __k_thread_exit_count;

int __cxa_thread_atexit(void (*function)(void *), void *argument, void *dso) {
  (void)dso;
  return __k_register(__k_thread_exit_list, &__k_thread_exit_count, function, argument);
}

/* A thread std::thread runs to its end at once (kcxxthread.cpp): what it
   registered runs when it ends, the latest first. */
int __k_thread_exit_mark(void) { return __k_thread_exit_count; }

void __k_run_thread_exit_handlers(int mark) {
  while (__k_thread_exit_count > mark) {
    --__k_thread_exit_count;
    __k_thread_exit_list[__k_thread_exit_count].function(__k_thread_exit_list[__k_thread_exit_count].argument);
  }
}

/* Called first by exit(): a handler that calls exit() again does not run
   the earlier ones twice. */
void __krun_exit_handlers(void) {
  static int done;
  while (__k_thread_exit_count > 0) {
    --__k_thread_exit_count;
    __k_thread_exit_list[__k_thread_exit_count].function(__k_thread_exit_list[__k_thread_exit_count].argument);
  }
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

/* Construction and destruction (which an exception may interrupt) are in
   kcxxvec.cpp. */

/* ---- run-time type information ----------------------------------------- */

/* The records are in kcxxtypes.h.  Nothing in this library calls the
   virtual functions of these classes: their table entries are zero. */
const long _ZTVSt9type_info[8];
const long _ZTVN10__cxxabiv117__class_type_infoE[16];
const long _ZTVN10__cxxabiv120__si_class_type_infoE[16];
const long _ZTVN10__cxxabiv121__vmi_class_type_infoE[16];
const long _ZTVN10__cxxabiv123__fundamental_type_infoE[8];

/* The library has the objects of the fundamental types and of pointers
   to them (plain and const); compiled code makes the others. */
const long _ZTVN10__cxxabiv119__pointer_type_infoE[8];
const long _ZTVN10__cxxabiv116__enum_type_infoE[8];
const long _ZTVN10__cxxabiv117__array_type_infoE[8];
const long _ZTVN10__cxxabiv120__function_type_infoE[8];
const long _ZTVN10__cxxabiv129__pointer_to_member_type_infoE[8];

#define K_FUNDAMENTAL(code)                                                                     \
  const char _ZTS##code[] = #code;                                                              \
  const struct __k_type_info _ZTI##code = {&_ZTVN10__cxxabiv123__fundamental_type_infoE[2],   \
                                           _ZTS##code};                                         \
  const char _ZTSP##code[] = "P" #code;                                                         \
  const struct __k_pointer_type_info _ZTIP##code = {                                            \
      {&_ZTVN10__cxxabiv119__pointer_type_infoE[2], _ZTSP##code}, 0, &_ZTI##code};             \
  const char _ZTSPK##code[] = "PK" #code;                                                       \
  const struct __k_pointer_type_info _ZTIPK##code = {                                           \
      {&_ZTVN10__cxxabiv119__pointer_type_infoE[2], _ZTSPK##code}, 1, &_ZTI##code};
K_FUNDAMENTAL(v)
K_FUNDAMENTAL(b)
K_FUNDAMENTAL(w)
K_FUNDAMENTAL(c)
K_FUNDAMENTAL(a)
K_FUNDAMENTAL(h)
K_FUNDAMENTAL(s)
K_FUNDAMENTAL(t)
K_FUNDAMENTAL(i)
K_FUNDAMENTAL(j)
K_FUNDAMENTAL(l)
K_FUNDAMENTAL(m)
K_FUNDAMENTAL(x)
K_FUNDAMENTAL(y)
K_FUNDAMENTAL(f)
K_FUNDAMENTAL(d)
K_FUNDAMENTAL(e)
K_FUNDAMENTAL(Ds)
K_FUNDAMENTAL(Di)
K_FUNDAMENTAL(Dn)

int __k_same_type(const struct __k_type_info *a, const struct __k_type_info *b) {
  const char *x = a->name, *y = b->name;
  if (a == b) return 1;
  if (*x == '*' || *y == '*') return 0;
  return strcmp(x, y) == 0;
}

/* Calls visit for every subobject of the class at offset in the complete
   object whole (the class itself first), with whether the path to it from
   the first class is public.  A virtual base is found through the table of
   the subobject that has it; it is visited once for each path to it. */
typedef void (*__k_visit)(void *context, const struct __k_type_info *type, long offset, int is_public);

static void __k_walk(const char *whole, const struct __k_type_info *type, long offset, int is_public,
                     __k_visit visit, void *context) {
  unsigned int i;
  visit(context, type, offset, is_public);
  if (type->table == &_ZTVN10__cxxabiv120__si_class_type_infoE[2]) {
    __k_walk(whole, ((const struct __k_si_class_type_info *)type)->base, offset, is_public, visit, context);
  } else if (type->table == &_ZTVN10__cxxabiv121__vmi_class_type_infoE[2]) {
    const struct __k_vmi_class_type_info *vmi = (const struct __k_vmi_class_type_info *)type;
    for (i = 0; i < vmi->base_count; ++i) {
      long flags = vmi->bases[i].offset_flags;
      long at = offset + (flags >> K_OFFSET_SHIFT);
      if (flags & K_BASE_VIRTUAL) {
        const char *table = *(const char *const *)(whole + offset);
        at = offset + *(const long *)(table + (flags >> K_OFFSET_SHIFT));
      }
      __k_walk(whole, vmi->bases[i].type, at, is_public && (flags & K_BASE_PUBLIC), visit, context);
    }
  }
}

/* What one walk looks for: subobjects of a class, and whether one of
   them sits at a given offset. */
struct __k_search {
  const struct __k_type_info *type;
  long at;           /* an offset the caller asks about, or -1 */
  int found;         /* subobjects of the type */
  int found_public;  /* of them, reached by a public path */
  long offset;       /* the first public one's (else the first one's) */
  int at_public;     /* one sits at the offset, reached publicly */
  long first;        /* the first one's offset, and whether it is public */
  int first_public;
};

/* Two subobjects of one type at one offset are one (a virtual base met
   along several paths): counted once, public when one path is. */
static void __k_find(void *context, const struct __k_type_info *type, long offset, int is_public) {
  struct __k_search *s = (struct __k_search *)context;
  if (!__k_same_type(type, s->type)) return;
  if (s->found > 0 && offset == s->first) {
    if (is_public && !s->first_public) {
      s->first_public = 1;
      ++s->found_public;
      if (s->found_public == 1) s->offset = offset;
      if (offset == s->at) s->at_public = 1;
    }
    return;
  }
  if (s->found == 0) {
    s->first = offset;
    s->first_public = is_public;
  }
  if (s->found == 0 || (is_public && s->found_public == 0)) s->offset = offset;
  ++s->found;
  if (is_public) ++s->found_public;
  if (offset == s->at && is_public) s->at_public = 1;
}

static struct __k_search __k_search_in(const char *whole, const struct __k_type_info *in, long in_offset,
                                       const struct __k_type_info *type, long at) {
  struct __k_search s;
  s.type = type;
  s.at = at;
  s.found = s.found_public = s.at_public = 0;
  s.offset = 0;
  s.first = 0;
  s.first_public = 0;
  __k_walk(whole, in, in_offset, 1, __k_find, &s);
  return s;
}

long __k_public_base_offset(const void *whole, const struct __k_type_info *type,
                            const struct __k_type_info *base) {
  struct __k_search s = __k_search_in((const char *)whole, type, 0, base, -1);
  return s.found_public == 1 ? s.offset : -1;
}

/* The downcast candidates: subobjects of the target class that hold the
   source subobject as a public base. */
struct __k_down {
  const struct __k_type_info *source;
  const struct __k_type_info *target;
  const char *whole;
  long source_offset;
  int count;
  long offset;
};

static void __k_find_down(void *context, const struct __k_type_info *type, long offset, int is_public) {
  struct __k_down *d = (struct __k_down *)context;
  struct __k_search inner;
  (void)is_public;
  if (!__k_same_type(type, d->target)) return;
  if (d->count > 0 && offset == d->offset) return;
  inner = __k_search_in(d->whole, type, offset, d->source, d->source_offset);
  if (!inner.at_public) return;
  if (d->count == 0) d->offset = offset;
  ++d->count;
}

/* The common C++ ABI's dynamic cast: source points to a subobject of
   class source_type of a complete object whose table it points to. */
void *__dynamic_cast(const void *source, const struct __k_type_info *source_type,
                     const struct __k_type_info *target_type, long hint) {
  const long *table = *(const long *const *)source;
  long to_top = table[-2];
  const struct __k_type_info *whole_type = (const struct __k_type_info *)table[-1];
  const char *whole = (const char *)source + to_top;
  long source_offset = -to_top;
  struct __k_search from_whole;
  struct __k_down down;
  (void)hint;
  /* The source must be a public base of the complete object for a cross
     cast, or of the target object for a downcast. */
  down.source = source_type;
  down.target = target_type;
  down.whole = whole;
  down.source_offset = source_offset;
  down.count = 0;
  down.offset = 0;
  __k_walk(whole, whole_type, 0, 1, __k_find_down, &down);
  if (down.count == 1) return (void *)(whole + down.offset);
  if (down.count > 1) return 0;
  from_whole = __k_search_in(whole, whole_type, 0, source_type, source_offset);
  if (!from_whole.at_public) return 0;
  from_whole = __k_search_in(whole, whole_type, 0, target_type, -1);
  if (from_whole.found_public != 1) return 0;
  return (void *)(whole + from_whole.offset);
}

/* __cxa_bad_cast and __cxa_bad_typeid throw std::bad_cast and
   std::bad_typeid: they are in lib/kcxxmemory.cpp, beside those classes. */
