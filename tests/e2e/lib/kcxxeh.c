/* C++ exception handling for the end-to-end tests: what throwing code
   calls (__cxa_allocate_exception, __cxa_throw, __cxa_begin_catch,
   __cxa_end_catch, __cxa_rethrow, __cxa_get_exception_ptr,
   __cxa_call_terminate, __cxa_call_unexpected, std::terminate and
   std::unexpected with their handlers (std::set_terminate ...),
   _Unwind_Resume), the counts of the exception pointers that hold an
   exception (std::current_exception, std::rethrow_exception and
   __cxa_init_primary_exception of std::make_exception_ptr), the personality routine named by every CIE, and an
   unwinder that reads the tables korvoyorcf writes. Handlers match the
   thrown type itself, a public unambiguous base class of a thrown class
   (a virtual one found through the object's tables), and for a thrown
   pointer a pointer to a base class, to void or to a more qualified type
   (the value converted); "..." matches anything.

   Tables. Each routine with calls that may throw has a frame description
   entry (FDE) in .eh_frame and a language-specific data area (LSDA) in
   .gcc_except_table. The linker (--eh-frame-hdr) adds .eh_frame_hdr with a
   sorted table of the FDEs, found through the PT_GNU_EH_FRAME program
   header (the start file keeps the program headers in __k_phdr and
   __k_phnum).
   - CIE: length (4 bytes), id 0 (4), version 1, augmentation "zPLR", code
     alignment factor 1 (ULEB128), data alignment factor -8 (SLEB128),
     return-address column 65 (the link register, one byte), augmentation
     length 7, the personality routine's encoding (3: an absolute 4-byte
     address) and address, the LSDA encoding (3), the FDE encoding (3),
     then the initial instructions (DW_CFA_def_cfa r1, 0).
   - FDE: length, the offset back to its CIE, the routine's start and
     length (4 bytes each), augmentation length 4, the LSDA address (4),
     then the call-frame instructions: DW_CFA_advance_loc(4) over the stack
     allocation, DW_CFA_def_cfa_offset with the frame size, an advance over
     the register saves, DW_CFA_offset for each saved general and floating
     register, DW_CFA_offset_extended for vector registers and
     DW_CFA_offset_extended_sf for the link register, then for a frame that
     grows at run time DW_CFA_def_cfa_register r31, or when that frame is
     realigned DW_CFA_def_cfa_expression {DW_OP_breg1 0, DW_OP_deref} (the
     back chain). Every offset is relative to the canonical frame address
     (the caller's stack pointer).
   - LSDA: the landing-pad base encoding (0xff: the routine's start), the
     type-table encoding (0: absolute 4-byte entries, or 0xff without a
     table) and the offset to the type table's end (ULEB128), the call-site
     encoding (1: ULEB128) and the call-site table's length, the call sites
     {start, length, landing pad (0: none), action (0: cleanup only, else 1 +
     offset of the first action record)}, the action records {type filter,
     displacement of the next record} (SLEB128), the type table (4-byte
     addresses of type_info objects, 0 for "catch (...)", the entry of filter
     n at 4 x n bytes before the table's end).
   A landing pad is entered with the exception (the address of its header)
   in r3 and the matched filter (0 for a cleanup) in r4.

   The run: __cxa_throw, __cxa_rethrow and _Unwind_Resume are assembly
   entries that save the registers a call preserves (r14-r31, f14-f31), the
   stack pointer, r2 and the return address into a context and call the C
   part. The search phase walks the frames until a call site's action
   matches the exception's type (none: terminate, as nothing is destroyed)
   or a call site says the program ends (a routine that nothing may leave);
   the second phase walks them again and enters each landing pad on the way
   (cleanups run and call _Unwind_Resume, which goes on from the frame
   above), up to the handler's frame or the one that ends the program. A routine with an exception
   specification that lists types has a handler for each and a catch-all:
   for an allowed type its landing pad calls _Unwind_Resume in the
   handler's own frame, and the search starts again from its caller; any
   other calls __cxa_call_unexpected, inside a region of the same list.
   Vector registers and the condition register are not restored. */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kcxxtypes.h"

/* The 64-bit core only (the library check builds the library for the
   32-bit reference, whose C++ programs use their own run-time). */
#if defined(__PPC64__)

typedef unsigned long long u64;
typedef unsigned int u32;

struct __kcxx_context {
  u64 gpr[32];
  double fpr[32];
  u64 pc;
};

/* The header in front of every exception object. */
struct __kcxx_exception {
  const struct __k_type_info *type;
  void (*destructor)(void *);
  int handlers;                   /* catches that began and did not end */
  int rethrown;
  struct __kcxx_exception *next;  /* the caught exceptions, newest first */
  u64 handler_cfa;                /* the frame of the handler found */
  int handler_filter;
  void *adjusted;                 /* what the handler's parameter is made from */
  int holders;                    /* the throw that is not over and each exception pointer */
  struct __kcxx_exception *primary; /* a throw by std::rethrow_exception: the object's own header */
};

/* The object an exception header throws: its own, or for a throw by
   std::rethrow_exception the primary one's. */
static void *__kcxx_object(struct __kcxx_exception *e) { return e->primary ? e->primary + 1 : e + 1; }

extern u64 __k_phdr, __k_phnum;
void __kcxx_resume(struct __kcxx_context *c);

/* What each thread knows of its exceptions, laid out as the C++ ABI's
   __cxa_eh_globals: the caught ones (newest first) and how many were thrown
   and not yet caught (std::uncaught_exceptions). A throw or rethrow counts
   one up, the start of a catch one down. The test programs run one thread,
   so one record serves. */
struct __kcxx_eh_globals {
  struct __kcxx_exception *caught;
  unsigned int uncaught;
};
static struct __kcxx_eh_globals __kcxx_globals;
#define __kcxx_caught (__kcxx_globals.caught)

struct __kcxx_eh_globals *__cxa_get_globals(void) { return &__kcxx_globals; }
struct __kcxx_eh_globals *__cxa_get_globals_fast(void) { return &__kcxx_globals; }
int _ZSt19uncaught_exceptionsv(void) { return (int)__kcxx_globals.uncaught; }
_Bool _ZSt18uncaught_exceptionv(void) { return __kcxx_globals.uncaught != 0; }

typedef void (*__kcxx_handler)(void);
void *__cxa_begin_catch(void *exception);
void __cxa_end_catch(void);

/* The terminate handler (none set: the verbose one) and the unexpected
   handler (none set: std::terminate), as std::set_terminate and
   std::set_unexpected install them; a null one puts the default back. */
static __kcxx_handler __kcxx_terminate_handler;
static __kcxx_handler __kcxx_unexpected_handler;
static int __kcxx_terminating;

void _ZSt9terminatev(void);

/* The default terminate handler: what was thrown, if anything is being
   handled, then abort. */
void _ZN9__gnu_cxx27__verbose_terminate_handlerEv(void) {
  const struct __kcxx_exception *e = __kcxx_caught;
  fputs("terminate called ", stderr);
  if (e && e->type) {
    fputs("after throwing an instance of '", stderr);
    fputs(e->type->name[0] == '*' ? e->type->name + 1 : e->type->name, stderr);
    fputs("'\n", stderr);
  } else {
    fputs("without an active exception\n", stderr);
  }
  abort();
}

__kcxx_handler _ZSt13get_terminatev(void) {
  return __kcxx_terminate_handler ? __kcxx_terminate_handler : _ZN9__gnu_cxx27__verbose_terminate_handlerEv;
}
__kcxx_handler _ZSt13set_terminatePFvvE(__kcxx_handler h) {
  __kcxx_handler old = _ZSt13get_terminatev();
  __kcxx_terminate_handler = h;
  return old;
}

/* std::terminate: the handler runs; a handler that returns, or that ends
   in terminate again (it threw: this library's frames have no unwind
   information, so its exception cannot leave it), aborts the program. */
void _ZSt9terminatev(void) {
  __kcxx_handler h = _ZSt13get_terminatev();
  if (__kcxx_terminating) {
    fputs("terminate called recursively\n", stderr);
    abort();
  }
  __kcxx_terminating = 1;
  h();
  abort();
}

/* The program ends for an exception that nothing may catch: the handler
   sees it as the one being handled (std::current_exception, "throw;"). */
static void __kcxx_terminate(const struct __kcxx_exception *e) {
  if (e && !__kcxx_terminating) __cxa_begin_catch((void *)e);
  _ZSt9terminatev();
}

void __cxa_call_terminate(void *e) { __kcxx_terminate((struct __kcxx_exception *)e); }

/* An exception that a routine's throw() list does not allow:
   the unexpected handler runs with it caught. When the handler returns, the
   program ends; an exception it throws goes back to the routine, whose list
   lets an allowed one go on; one it does not allow comes back here and is
   replaced by a std::bad_exception, which the list may allow; when it does
   not either, the program ends. */
__kcxx_handler _ZSt14get_unexpectedv(void) {
  return __kcxx_unexpected_handler ? __kcxx_unexpected_handler : _ZSt9terminatev;
}
__kcxx_handler _ZSt14set_unexpectedPFvvE(__kcxx_handler h) {
  __kcxx_handler old = _ZSt14get_unexpectedv();
  __kcxx_unexpected_handler = h;
  return old;
}
/* The C++ part (kcxxmemory.cpp), whose frames the unwinder can walk: the
   handler run, then std::terminate; the throw of std::bad_exception. The
   entries below jump to them in place of a call, so that an exception they
   throw unwinds straight into the routine that called the entry: this
   library's C frames have no unwind information. */
void __kcxx_run_unexpected(void);
void __kcxx_throw_bad_exception(void);
/* std::unexpected called by the program: the handler, as if its caller
   had called it (an exception it throws leaves to that caller). */
__kcxx_handler __kcxx_direct_unexpected(void) { return __kcxx_run_unexpected; }

/* The handler runs begun by __cxa_call_unexpected, innermost last: the
   stack pointer of the routine whose list failed (it calls the entry from
   the same frame when an exception the handler threw comes back), and
   whether that exception was replaced by a std::bad_exception. The run
   holds the exceptions it caught: the one that failed the list and the
   handler's one it replaced. */
struct __kcxx_unexpected_run {
  u64 sp;
  int replaced;
};
enum { K_MAX_UNEXPECTED_RUNS = 64 };
static struct __kcxx_unexpected_run __kcxx_runs[K_MAX_UNEXPECTED_RUNS];
static int __kcxx_run_count;

/* The routine at stack pointer sp is left by an exception (it, or a frame
   below it, lets the exception go on): the runs of its frame and of those
   below it are over, and the exceptions they caught are done with. */
static void __kcxx_end_unexpected_runs(u64 sp) {
  while (__kcxx_run_count > 0 && __kcxx_runs[__kcxx_run_count - 1].sp <= sp) {
    --__kcxx_run_count;
    if (__kcxx_runs[__kcxx_run_count].replaced) __cxa_end_catch();
    __cxa_end_catch();
  }
}

/* What the entry __cxa_call_unexpected (below) jumps to for the exception
   that left the routine at stack pointer sp against its list. */
__kcxx_handler __kcxx_unexpected(void *exception, u64 sp) {
  struct __kcxx_unexpected_run *run = __kcxx_run_count > 0 ? &__kcxx_runs[__kcxx_run_count - 1] : 0;
  if (run && run->sp == sp) {
    if (run->replaced) {
      /* std::bad_exception is not allowed either: the program ends with
         the handler's exception as the one handled. */
      __cxa_begin_catch(exception);
      __cxa_end_catch();
      _ZSt9terminatev();
    }
    /* The handler's exception, not allowed. */
    __cxa_begin_catch(exception);
    run->replaced = 1;
    return __kcxx_throw_bad_exception;
  }
  if (__kcxx_run_count == K_MAX_UNEXPECTED_RUNS) {
    fputs("unexpected handlers nested too deeply\n", stderr);
    abort();
  }
  __kcxx_runs[__kcxx_run_count].sp = sp;
  __kcxx_runs[__kcxx_run_count].replaced = 0;
  ++__kcxx_run_count;
  __cxa_begin_catch(exception);
  return __kcxx_run_unexpected;
}

/* An exception is destroyed when its last holder lets it go: its throw,
   once the last handler that caught it ends, and each exception pointer. */
void __kcxx_exception_release(void *object) {
  struct __kcxx_exception *e = (struct __kcxx_exception *)object - 1;
  if (--e->holders > 0) return;
  if (e->primary) {
    /* A throw by std::rethrow_exception is over: its header lets the
       object go. */
    struct __kcxx_exception *primary = e->primary;
    free(e);
    __kcxx_exception_release(primary + 1);
    return;
  }
  if (e->destructor) e->destructor(object);
  free(e);
}

void __kcxx_exception_addref(void *object) { ++((struct __kcxx_exception *)object - 1)->holders; }

/* The exception being handled, or none. */
void *__kcxx_current_exception(void) { return __kcxx_caught ? __kcxx_object(__kcxx_caught) : 0; }

/* std::make_exception_ptr: an exception made without a throw, held by the
   exception pointer made next. */
void *__cxa_init_primary_exception(void *object, const struct __k_type_info *type,
                                   void (*destructor)(void *)) {
  struct __kcxx_exception *e = (struct __kcxx_exception *)object - 1;
  e->type = type;
  e->destructor = destructor;
  e->holders = 0;
  return e;
}

/* The type of a forced unwinding (a thread's cancel or exit), which the C++
   library headers' handlers name; this unwinder never makes one. */
const struct __k_type_info _ZTIN10__cxxabiv115__forced_unwindE = {&_ZTVN10__cxxabiv117__class_type_infoE[2],
                                                                  "N10__cxxabiv115__forced_unwindE"};

void *__cxa_allocate_exception(u32 size) {
  struct __kcxx_exception *e = (struct __kcxx_exception *)malloc(sizeof(struct __kcxx_exception) + size);
  if (!e) __kcxx_terminate(0);
  memset(e, 0, sizeof *e);
  return e + 1;
}

void __cxa_free_exception(void *object) { free((struct __kcxx_exception *)object - 1); }

/* --- Reading the tables ------------------------------------------------------------- */

static u64 __kcxx_uleb(const unsigned char **p) {
  u64 v = 0;
  int shift = 0;
  unsigned char b;
  do {
    b = *(*p)++;
    v |= (u64)(b & 0x7f) << shift;
    shift += 7;
  } while (b & 0x80);
  return v;
}

static long long __kcxx_sleb(const unsigned char **p) {
  long long v = 0;
  int shift = 0;
  unsigned char b;
  do {
    b = *(*p)++;
    v |= (long long)(b & 0x7f) << shift;
    shift += 7;
  } while (b & 0x80);
  if (shift < 64 && (b & 0x40)) v |= -((long long)1 << shift);
  return v;
}

static u32 __kcxx_u32(const unsigned char *p) {
  return ((u32)p[0] << 24) | ((u32)p[1] << 16) | ((u32)p[2] << 8) | p[3];
}

/* An encoded pointer of .eh_frame_hdr (absolute, pc-relative or relative
   to the header's start; 4-byte forms only). */
static u32 __kcxx_encoded(const unsigned char **p, int enc, const unsigned char *base) {
  const unsigned char *at = *p;
  u32 v;
  if (enc == 0xff) return 0;
  v = __kcxx_u32(at);
  *p = at + 4;
  switch (enc & 0x70) {
    case 0x10: v += (u32)at; break;
    case 0x30: v += (u32)base; break;
  }
  return v;
}

static const unsigned char *__kcxx_frame_hdr(void) {
  static const unsigned char *hdr;
  const unsigned char *ph;
  u64 i;
  if (hdr) return hdr;
  ph = (const unsigned char *)(u32)__k_phdr;
  for (i = 0; ph && i < __k_phnum; ++i, ph += 56)
    if (__kcxx_u32(ph) == 0x6474e550) {
      hdr = (const unsigned char *)(u32)((u64)__kcxx_u32(ph + 20) | ((u64)__kcxx_u32(ph + 16) << 32));
      break;
    }
  return hdr;
}

/* The FDE whose range holds pc, or null. */
static const unsigned char *__kcxx_find_fde(u32 pc) {
  const unsigned char *hdr = __kcxx_frame_hdr(), *p, *table;
  u32 count, lo, hi;
  int table_enc;
  if (!hdr || hdr[0] != 1) return 0;
  p = hdr + 4;
  __kcxx_encoded(&p, hdr[1], hdr);
  count = __kcxx_encoded(&p, hdr[2], hdr);
  table_enc = hdr[3];
  if ((table_enc & 0x0f) != 0x0b && (table_enc & 0x0f) != 0x03) return 0;
  table = p;
  lo = 0;
  hi = count;
  while (lo < hi) {
    u32 mid = (lo + hi) / 2;
    const unsigned char *e = table + 8 * mid;
    u32 start = __kcxx_encoded(&e, table_enc, hdr);
    if (pc < start) {
      hi = mid;
    } else {
      u32 fde = __kcxx_encoded(&e, table_enc, hdr);
      const unsigned char *f = (const unsigned char *)fde;
      u32 range = __kcxx_u32(f + 12);
      if (pc < start + range) return f;
      lo = mid + 1;
    }
  }
  return 0;
}

/* A frame: its routine's start, its LSDA and the rules of its saved
   registers at pc. */
struct __kcxx_frame {
  u32 start;
  const unsigned char *lsda;
  long long cfa_offset;
  int cfa_register;
  long long saved[98]; /* offsets from the CFA, or 1 when not saved */
};

static int __kcxx_read_frame(u32 pc, struct __kcxx_frame *f) {
  const unsigned char *fde = __kcxx_find_fde(pc), *cie, *p, *end;
  long long data_align;
  u64 code_align, aug;
  u32 loc;
  int i, pass;
  if (!fde) return 0;
  cie = fde + 4 - __kcxx_u32(fde + 4);
  for (i = 0; i < 98; ++i) f->saved[i] = 1;
  f->cfa_register = 1;
  f->cfa_offset = 0;
  f->start = __kcxx_u32(fde + 8);
  /* The CIE: "zPLR" with 4-byte pointers is all this compiler writes. */
  p = cie + 9;
  if (strcmp((const char *)p, "zPLR") != 0) return 0;
  p += 5;
  code_align = __kcxx_uleb(&p);
  data_align = __kcxx_sleb(&p);
  ++p; /* return-address column */
  aug = __kcxx_uleb(&p);
  p += aug;
  end = cie + 4 + __kcxx_u32(cie);
  /* The initial instructions, then the FDE's. */
  for (pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      p = fde + 16;
      aug = __kcxx_uleb(&p);
      f->lsda = aug >= 4 ? (const unsigned char *)__kcxx_u32(p) : 0;
      p += aug;
      end = fde + 4 + __kcxx_u32(fde);
    }
    loc = f->start;
    while (p < end) {
      unsigned char op = *p++;
      u64 reg;
      if ((op & 0xc0) == 0x40) {
        loc += (op & 0x3f) * (u32)code_align;
        if (loc > pc) break;
      } else if ((op & 0xc0) == 0x80) {
        f->saved[op & 0x3f] = (long long)__kcxx_uleb(&p) * data_align;
      } else if ((op & 0xc0) == 0xc0) {
        f->saved[op & 0x3f] = 1;
      } else {
        switch (op) {
          case 0x00: break;
          case 0x02: loc += *p++ * (u32)code_align; break;
          case 0x03: loc += (((u32)p[0] << 8) | p[1]) * (u32)code_align; p += 2; break;
          case 0x04: loc += __kcxx_u32(p) * (u32)code_align; p += 4; break;
          case 0x05: reg = __kcxx_uleb(&p); if (reg < 98) f->saved[reg] = (long long)__kcxx_uleb(&p) * data_align; else __kcxx_uleb(&p); break;
          case 0x0c: f->cfa_register = (int)__kcxx_uleb(&p); f->cfa_offset = (long long)__kcxx_uleb(&p); break;
          case 0x0d: f->cfa_register = (int)__kcxx_uleb(&p); break;
          case 0x0e: f->cfa_offset = (long long)__kcxx_uleb(&p); break;
          case 0x0f: { /* only {DW_OP_breg1 0, DW_OP_deref}: the back chain */
            u64 n = __kcxx_uleb(&p);
            if (n != 3 || p[0] != 0x71 || p[1] != 0 || p[2] != 0x06) return 0;
            p += 3;
            f->cfa_register = -1;
            f->cfa_offset = 0;
            break;
          }
          case 0x11: reg = __kcxx_uleb(&p); if (reg < 98) f->saved[reg] = __kcxx_sleb(&p) * data_align; else __kcxx_sleb(&p); break;
          default: return 0;
        }
      }
      if (loc > pc) break;
    }
  }
  return 1;
}

/* The frame above: the caller's registers and its return address. */
static int __kcxx_step(struct __kcxx_context *c, const struct __kcxx_frame *f) {
  u64 cfa = f->cfa_register < 0 ? *(u64 *)(u32)c->gpr[1] : c->gpr[f->cfa_register] + (u64)f->cfa_offset;
  int r;
  for (r = 0; r < 32; ++r)
    if (f->saved[r] != 1) c->gpr[r] = *(u64 *)(u32)(cfa + (u64)f->saved[r]);
  for (r = 0; r < 32; ++r)
    if (f->saved[32 + r] != 1) c->fpr[r] = *(double *)(u32)(cfa + (u64)f->saved[32 + r]);
  if (f->saved[65] == 1) return 0; /* a routine with calls saves its link register */
  c->pc = *(u64 *)(u32)(cfa + (u64)f->saved[65]);
  c->gpr[1] = cfa;
  return 1;
}

/* --- The personality routine -------------------------------------------------------- */

/* Whether class base is a public, unambiguous base of class thrown, for
   a null pointer (no object to find virtual bases through): its offset
   along non-virtual paths, K_VIRTUALLY when found through virtual bases
   only (one subobject however many paths lead there), or -1. */
enum { K_VIRTUALLY = -2 };

static long __kcxx_base_offset(const struct __k_type_info *thrown, const struct __k_type_info *base,
                               int depth) {
  unsigned int i;
  long found = -1, at;
  if (__k_same_type(thrown, base)) return 0;
  if (depth > 64) return -1;
  if (thrown->table == &_ZTVN10__cxxabiv120__si_class_type_infoE[2])
    return __kcxx_base_offset(((const struct __k_si_class_type_info *)thrown)->base, base, depth + 1);
  if (thrown->table != &_ZTVN10__cxxabiv121__vmi_class_type_infoE[2]) return -1;
  {
    const struct __k_vmi_class_type_info *vmi = (const struct __k_vmi_class_type_info *)thrown;
    for (i = 0; i < vmi->base_count; ++i) {
      long flags = vmi->bases[i].offset_flags;
      if (!(flags & 2)) continue; /* not public */
      at = __kcxx_base_offset(vmi->bases[i].type, base, depth + 1);
      if (at == -1) continue;
      if ((flags & 1) || at == K_VIRTUALLY) {
        if (found >= 0) return -1;
        found = K_VIRTUALLY;
        continue;
      }
      if (found != -1) return -1;
      found = (flags >> 8) + at;
    }
  }
  return found;
}

static int __kcxx_is_pointer(const struct __k_type_info *t) {
  return t->table == &_ZTVN10__cxxabiv119__pointer_type_infoE[2];
}

/* A thrown pointer caught by a handler of another pointer type: the
   handler's pointed-to type takes at least the thrown one's qualifiers
   (const, volatile) and is the same type, void (for an object type), or a
   public unambiguous base class, to which the (non-null) value is
   converted. Pointers to pointers are matched by their exact types only. */
static int __kcxx_catches_pointer(const struct __k_pointer_type_info *handler,
                                  const struct __k_pointer_type_info *thrown, struct __kcxx_exception *e) {
  char *value = *(char **)__kcxx_object(e);
  long offset = 0;
  if (thrown->flags & ~handler->flags & 3) return 0;
  if (!__k_same_type(handler->pointee, thrown->pointee)) {
    if (strcmp(handler->pointee->name, "v") == 0) {
      if (thrown->pointee->name[0] == 'F') return 0; /* a function is no object */
    } else {
      if (value) {
        offset = __k_public_base_offset(value, thrown->pointee, handler->pointee);
        if (offset < 0) return 0;
      } else if (__kcxx_base_offset(thrown->pointee, handler->pointee, 0) == -1) {
        return 0;
      }
    }
  }
  e->adjusted = value ? value + offset : 0;
  return 1;
}

/* Whether a handler of type catch takes an exception of type thrown, and
   what its parameter is made from. */
static int __kcxx_catches(const struct __k_type_info *catch_type, struct __kcxx_exception *e) {
  void *object = __kcxx_object(e);
  if (!catch_type) {
    e->adjusted = object;
    return 1;
  }
  /* A thrown std::nullptr_t is caught by any pointer handler as null, and
     by a member pointer handler as its null value. */
  if (strcmp(e->type->name, "Dn") == 0 && catch_type->table == &_ZTVN10__cxxabiv119__pointer_type_infoE[2]) {
    e->adjusted = 0;
    return 1;
  }
  if (strcmp(e->type->name, "Dn") == 0 &&
      catch_type->table == &_ZTVN10__cxxabiv129__pointer_to_member_type_infoE[2]) {
    static const long null_data_member = -1;
    static const long null_member_function[2] = {0, 0};
    const struct __k_pointer_type_info *handler = (const struct __k_pointer_type_info *)catch_type;
    e->adjusted = handler->pointee->name[0] == 'F' ? (void *)null_member_function : (void *)&null_data_member;
    return 1;
  }
  if (__kcxx_is_pointer(catch_type) && __kcxx_is_pointer(e->type) && !__k_same_type(catch_type, e->type))
    return __kcxx_catches_pointer((const struct __k_pointer_type_info *)catch_type,
                                  (const struct __k_pointer_type_info *)e->type, e);
  if (!__k_same_type(catch_type, e->type)) {
    /* A class is caught by its public, unambiguous bases. */
    long offset = __k_public_base_offset(object, e->type, catch_type);
    if (offset < 0) return 0;
    e->adjusted = (char *)object + offset;
    return 1;
  }
  /* A pointer is handed over as its value. */
  e->adjusted = e->type->name[0] == 'P' ? *(void **)object : object;
  return 1;
}

enum { K_CONTINUE = 0, K_CLEANUP = 1, K_HANDLER = 2, K_TERMINATE = 3 };

/* The landing pad of pc in the routine and what it does for the exception:
   K_HANDLER with the filter, K_CLEANUP, K_CONTINUE (no pad), or
   K_TERMINATE (pc is in no call site). */
int __gxx_personality_v0(const struct __kcxx_frame *f, u32 pc, struct __kcxx_exception *e, u32 *pad,
                         int *filter) {
  const unsigned char *p = f->lsda, *types = 0, *sites_end, *actions;
  u32 ip = pc - 1 - f->start;
  u64 length;
  int type_enc;
  *pad = 0;
  *filter = 0;
  if (!p) return K_CONTINUE;
  if (*p++ != 0xff) return K_TERMINATE; /* landing pads are relative to the routine */
  type_enc = *p++;
  if (type_enc != 0xff) {
    u64 off = __kcxx_uleb(&p);
    types = p + off;
  }
  if (*p++ != 1) return K_TERMINATE;
  length = __kcxx_uleb(&p);
  sites_end = p + length;
  actions = sites_end;
  while (p < sites_end) {
    u64 start = __kcxx_uleb(&p), len = __kcxx_uleb(&p), lp = __kcxx_uleb(&p), action = __kcxx_uleb(&p);
    if (ip < start) return K_TERMINATE;
    if (ip >= start + len) continue;
    if (!lp) return K_CONTINUE;
    *pad = f->start + (u32)lp;
    if (!action) return K_CLEANUP;
    p = actions + action - 1;
    for (;;) {
      const unsigned char *at;
      long long type_filter = __kcxx_sleb(&p), next;
      at = p;
      next = __kcxx_sleb(&p);
      if (type_filter > 0) {
        const struct __k_type_info *t = (const struct __k_type_info *)__kcxx_u32(types - 4 * type_filter);
        if (__kcxx_catches(t, e)) {
          *filter = (int)type_filter;
          return K_HANDLER;
        }
      }
      if (!next) return K_CLEANUP;
      p = at + next;
    }
  }
  return K_TERMINATE;
}

/* --- Raising ------------------------------------------------------------------------ */

/* The landing pad is entered with the registers of its frame. */
static void __kcxx_land(struct __kcxx_context *c, struct __kcxx_exception *e, u32 pad, int filter) {
  c->gpr[3] = (u32)e;
  c->gpr[4] = (u64)(long long)filter;
  c->pc = pad;
  __kcxx_resume(c);
}

/* The second phase from the frame of c: every landing pad up to the
   handler's frame is entered (the first frame is skipped when it was
   already cleaned up). */
static void __kcxx_unwind(struct __kcxx_context *c, struct __kcxx_exception *e, int skip_first) {
  struct __kcxx_frame f;
  u32 pad;
  int filter, what;
  for (;;) {
    if (!__kcxx_read_frame((u32)c->pc - 1, &f)) __kcxx_terminate(e);
    if (!skip_first) {
      what = __gxx_personality_v0(&f, (u32)c->pc, e, &pad, &filter);
      if (what == K_TERMINATE) __kcxx_terminate(e);
      if (pad && c->gpr[1] == e->handler_cfa) __kcxx_land(c, e, pad, e->handler_filter);
      if (pad) __kcxx_land(c, e, pad, 0);
    }
    skip_first = 0;
    if (!__kcxx_step(c, &f)) __kcxx_terminate(e);
  }
}

static void __kcxx_raise(struct __kcxx_exception *e, struct __kcxx_context *start) {
  struct __kcxx_context c = *start;
  struct __kcxx_frame f;
  u32 pad;
  int filter, what;
  /* The search. */
  for (;;) {
    if (!__kcxx_read_frame((u32)c.pc - 1, &f)) __kcxx_terminate(e);
    what = __gxx_personality_v0(&f, (u32)c.pc, e, &pad, &filter);
    if (what == K_TERMINATE) {
      /* A routine that nothing may leave (noexcept, or a destructor run
         by a cleanup): the frames below it are unwound, their objects
         destroyed, and the program ends there. */
      e->handler_cfa = 0;
      break;
    }
    if (what == K_HANDLER) {
      e->handler_cfa = c.gpr[1];
      e->handler_filter = filter;
      break;
    }
    if (!__kcxx_step(&c, &f)) __kcxx_terminate(e);
  }
  c = *start;
  __kcxx_unwind(&c, e, 0);
}

void __kcxx_throw(void *object, const struct __k_type_info *type, void (*destructor)(void *),
                  struct __kcxx_context *c) {
  struct __kcxx_exception *e = (struct __kcxx_exception *)object - 1;
  e->type = type;
  e->destructor = destructor;
  e->holders = 1;
  ++__kcxx_globals.uncaught;
  __kcxx_raise(e, c);
}

/* std::rethrow_exception: the held exception is thrown again, the same
   object, through a header of its own that holds the object once more:
   the object's own header may still be caught by a handler (under a newer
   one too) or on its way to one, and its state of that throw stays. */
void __kcxx_rethrow_held(void *object, struct __kcxx_context *c) {
  struct __kcxx_exception *primary = (struct __kcxx_exception *)object - 1;
  struct __kcxx_exception *e = (struct __kcxx_exception *)malloc(sizeof *e);
  if (!e) __kcxx_terminate(0);
  memset(e, 0, sizeof *e);
  e->type = primary->type;
  e->holders = 1;
  e->primary = primary;
  ++primary->holders;
  ++__kcxx_globals.uncaught;
  __kcxx_raise(e, c);
}

void __kcxx_rethrow(struct __kcxx_context *c) {
  struct __kcxx_exception *e = __kcxx_caught;
  if (!e) __kcxx_terminate(0);
  e->rethrown = 1;
  ++__kcxx_globals.uncaught;
  __kcxx_raise(e, c);
}

void __kcxx_unwind_resume(void *exception, struct __kcxx_context *c) {
  struct __kcxx_exception *e = (struct __kcxx_exception *)exception;
  __kcxx_end_unexpected_runs(c->gpr[1]);
  if (c->gpr[1] == e->handler_cfa) {
    /* The handler the search found lets the exception go on (an exception
       specification that allows it): search again from its caller. */
    struct __kcxx_frame f;
    if (!__kcxx_read_frame((u32)c->pc - 1, &f) || !__kcxx_step(c, &f)) __kcxx_terminate(e);
    e->handler_cfa = 0;
    __kcxx_raise(e, c);
  }
  __kcxx_unwind(c, e, 1);
}

void *__cxa_begin_catch(void *exception) {
  struct __kcxx_exception *e = (struct __kcxx_exception *)exception;
  if (e->rethrown || !e->handlers) {
    if (e != __kcxx_caught) {
      e->next = __kcxx_caught;
      __kcxx_caught = e;
    }
  }
  e->rethrown = 0;
  ++e->handlers;
  --__kcxx_globals.uncaught;
  return e->adjusted;
}

void __cxa_end_catch(void) {
  struct __kcxx_exception *e = __kcxx_caught;
  if (!e) return;
  if (--e->handlers > 0) return;
  __kcxx_caught = e->next;
  if (e->rethrown) return; /* on its way to the next handler */
  __kcxx_exception_release(e + 1);
}

void *__cxa_get_exception_ptr(void *exception) { return ((struct __kcxx_exception *)exception)->adjusted; }

/* --- The entries in assembly -------------------------------------------------------- */

/* Each entry saves the registers a call preserves into a context on its
   own frame (112 bytes of linkage and argument area, then the context),
   with the caller's stack pointer as r1 and the return address as pc, and
   calls the C part with the context as its last argument. */
#define K_SAVE_CONTEXT                                                                    \
  "\tmflr 0\n\tstd 0,16(1)\n\tstdu 1,-640(1)\n"                                           \
  "\tstd 14,224(1)\n\tstd 15,232(1)\n\tstd 16,240(1)\n\tstd 17,248(1)\n"                  \
  "\tstd 18,256(1)\n\tstd 19,264(1)\n\tstd 20,272(1)\n\tstd 21,280(1)\n"                  \
  "\tstd 22,288(1)\n\tstd 23,296(1)\n\tstd 24,304(1)\n\tstd 25,312(1)\n"                  \
  "\tstd 26,320(1)\n\tstd 27,328(1)\n\tstd 28,336(1)\n\tstd 29,344(1)\n"                  \
  "\tstd 30,352(1)\n\tstd 31,360(1)\n"                                                    \
  "\tstfd 14,480(1)\n\tstfd 15,488(1)\n\tstfd 16,496(1)\n\tstfd 17,504(1)\n"              \
  "\tstfd 18,512(1)\n\tstfd 19,520(1)\n\tstfd 20,528(1)\n\tstfd 21,536(1)\n"              \
  "\tstfd 22,544(1)\n\tstfd 23,552(1)\n\tstfd 24,560(1)\n\tstfd 25,568(1)\n"              \
  "\tstfd 26,576(1)\n\tstfd 27,584(1)\n\tstfd 28,592(1)\n\tstfd 29,600(1)\n"              \
  "\tstfd 30,608(1)\n\tstfd 31,616(1)\n"                                                  \
  "\tstd 0,624(1)\n\taddi 12,1,640\n\tstd 12,120(1)\n\tstd 2,128(1)\n"

#define K_ENTRY(name)                                                                     \
  "\t.section\t\".opd\",\"aw\"\n\t.align 3\n\t.globl " name "\n" name ":\n"               \
  "\t.long ." name ",.TOC.@tocbase32\n\t.text\n\t.globl ." name "\n." name ":\n"

__asm__(K_ENTRY("__cxa_throw") K_SAVE_CONTEXT
        "\taddi 6,1,112\n\tbl .__kcxx_throw\n\tnop\n\ttrap\n"
        K_ENTRY("__cxa_rethrow") K_SAVE_CONTEXT
        "\taddi 3,1,112\n\tbl .__kcxx_rethrow\n\tnop\n\ttrap\n"
        K_ENTRY("__kcxx_rethrow_exception") K_SAVE_CONTEXT
        "\taddi 4,1,112\n\tbl .__kcxx_rethrow_held\n\tnop\n\ttrap\n"
        K_ENTRY("_Unwind_Resume") K_SAVE_CONTEXT
        "\taddi 4,1,112\n\tbl .__kcxx_unwind_resume\n\tnop\n\ttrap\n"
        /* __cxa_call_unexpected(exception): what __kcxx_unexpected
           answers runs as if the caller had called it (same stack pointer
           and return address); std::unexpected the same way. */
        K_ENTRY("__cxa_call_unexpected")
        "\tmflr 0\n\tstd 0,16(1)\n\tstdu 1,-112(1)\n"
        "\taddi 4,1,112\n\tbl .__kcxx_unexpected\n\tnop\n"
        "\taddi 1,1,112\n\tld 0,16(1)\n\tmtlr 0\n"
        "\tclrldi 12,3,32\n\tlwz 0,0(12)\n\tlwz 2,4(12)\n\tmtctr 0\n\tbctr\n"
        K_ENTRY("_ZSt10unexpectedv")
        "\tmflr 0\n\tstd 0,16(1)\n\tstdu 1,-112(1)\n"
        "\tbl .__kcxx_direct_unexpected\n\tnop\n"
        "\taddi 1,1,112\n\tld 0,16(1)\n\tmtlr 0\n"
        "\tclrldi 12,3,32\n\tlwz 0,0(12)\n\tlwz 2,4(12)\n\tmtctr 0\n\tbctr\n"
        /* __kcxx_resume(context): the registers of the context, then pc. */
        K_ENTRY("__kcxx_resume")
        "\tclrldi 12,3,32\n"
        "\tld 14,112(12)\n\tld 15,120(12)\n\tld 16,128(12)\n\tld 17,136(12)\n"
        "\tld 18,144(12)\n\tld 19,152(12)\n\tld 20,160(12)\n\tld 21,168(12)\n"
        "\tld 22,176(12)\n\tld 23,184(12)\n\tld 24,192(12)\n\tld 25,200(12)\n"
        "\tld 26,208(12)\n\tld 27,216(12)\n\tld 28,224(12)\n\tld 29,232(12)\n"
        "\tld 30,240(12)\n\tld 31,248(12)\n"
        "\tlfd 14,368(12)\n\tlfd 15,376(12)\n\tlfd 16,384(12)\n\tlfd 17,392(12)\n"
        "\tlfd 18,400(12)\n\tlfd 19,408(12)\n\tlfd 20,416(12)\n\tlfd 21,424(12)\n"
        "\tlfd 22,432(12)\n\tlfd 23,440(12)\n\tlfd 24,448(12)\n\tlfd 25,456(12)\n"
        "\tlfd 26,464(12)\n\tlfd 27,472(12)\n\tlfd 28,480(12)\n\tlfd 29,488(12)\n"
        "\tlfd 30,496(12)\n\tlfd 31,504(12)\n"
        "\tld 0,512(12)\n\tmtctr 0\n"
        "\tld 2,16(12)\n\tld 3,24(12)\n\tld 4,32(12)\n\tld 1,8(12)\n"
        "\tbctr\n");

#endif /* __PPC64__ */
