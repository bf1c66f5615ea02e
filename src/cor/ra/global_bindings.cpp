/*
 * Keeps two linked lists per block, register records and stack-slot records, that tell where a TN
 * lives at the block's entry and exit. Build_GRB and Build_GSB add flags to a fitting record or
 * put a new one at the head; the lookups scan from the head and return the first match.
 * Remove_Binding and Copy_Exit_Bindings clear flags and unlink records that no longer count.
 * Records are carved from chunks through two cursors shared by all blocks, and the space of an
 * unlinked record is not handed out again.
 */
#include "cor/ra/global_bindings.h"

#include <cstdio>

#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/pu_ir.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/ra/ra_util.h"
#include "pwr/cor/md/md.h"

namespace {

constexpr size_t CHUNK_BYTES = 0x3ff0;

// One chunk cursor per record kind.  Each chunk is on the routine's mark
// list, which frees it; its release routine only makes a cursor that still
// points into it start a fresh chunk for the next routine.
struct Chunk_Cursor {
  char *next = nullptr;
  size_t left = 0;
};
Chunk_Cursor grb_chunks, gsb_chunks;

void forget_chunk(void *block) {
  const char *chunk = static_cast<const char *>(block);
  for (Chunk_Cursor *c : {&grb_chunks, &gsb_chunks}) {
    // The upper bound is inclusive because a cursor whose chunk is used up to the last byte points
    // just past it.
    if (c->next && c->next >= chunk && c->next <= chunk + CHUNK_BYTES) {
      c->next = nullptr;
      c->left = 0;
    }
  }
}

// A cursor must serve a single record type, since addresses are not rounded up for alignment here.
// The memory is not cleared either, so the builders set every field themselves.
void *carve(Chunk_Cursor &c, size_t size, const char *fatal_text) {
  // A tail too short for one more record is given up: with 32-byte records, a chunk of 16368 bytes
  // yields 511 and leaves 16 bytes.
  if (c.left < size) {
    char *chunk = static_cast<char *>(mem_heap_alloc(CHUNK_BYTES));
    if (!chunk) Fatal_Error("%s", fatal_text);
    mem_mark_pu(chunk, forget_chunk);
    c.next = chunk;
    c.left = CHUNK_BYTES;
  }
  void *p = c.next;
  c.next += size;
  c.left -= size;
  return p;
}

// Returns a reference to the head field, so the same accessor serves lookups and relinking, even
// through a const block.
GRB *&grb_head(const BB *bb) { return *reinterpret_cast<GRB **>(&const_cast<BB *>(bb)->reg_homes); }
GSB *&gsb_head(const BB *bb) { return *reinterpret_cast<GSB **>(&const_cast<BB *>(bb)->spilled); }

uint16_t binding_flags(bool on_entry, bool on_exit) {
  return (uint16_t)((on_entry ? GRB_LIVE_IN : 0) | (on_exit ? GRB_LIVE_OUT : 0));
}

// One common bit between the mask and the record's flags is enough for a match.
GRB *grb_with(const BB *bb, const TN *tn, uint16_t flag) {
  for (GRB *g = grb_head(bb); g; g = g->next)
    if (g->tn == tn && (g->flags & flag)) return g;
  return nullptr;
}

GRB *grb_overlapping(const BB *bb, int reg, uint16_t flag) {
  for (GRB *g = grb_head(bb); g; g = g->next)
    if ((g->flags & flag) && Regs_Overlap(g->reg, reg)) return g;
  return nullptr;
}

void print_debug_values(const ND *values) {
  if (!values) return;
  std::fputs(" <", trace_file);
  Print_Tree_Parens(trace_file, values);
  std::fputs(" >", trace_file);
}

}  // namespace

GRB *BB_GRB_List(const BB *bb) { return grb_head(bb); }
GSB *BB_GSB_List(const BB *bb) { return gsb_head(bb); }

// Gives a TN at most one record per block end: either one live at both ends, or an entry and an
// exit record in different registers.
GRB *Build_GRB(TN *tn, int reg, BB *bb, bool on_entry, bool on_exit) {
  GRB *entry = nullptr, *exit = nullptr;
  for (GRB *g = grb_head(bb); g; g = g->next) {
    if (g->tn != tn) continue;
    // Such a record is returned as it is, even when its register differs from the one asked for.
    if ((g->flags & (GRB_LIVE_IN | GRB_LIVE_OUT)) == (GRB_LIVE_IN | GRB_LIVE_OUT)) return g;
    if (!entry && (g->flags & GRB_LIVE_IN)) entry = g;
    if (!exit && (g->flags & GRB_LIVE_OUT)) exit = g;
  }
  if (entry && exit) return on_entry ? entry : exit;
  // Widening needs the same register. If a TN enters in register 3 and is asked for in register 5
  // on exit, control falls through and a second, exit-only record is made.
  if (entry && entry->reg == reg) {
    if (on_exit) entry->flags |= GRB_LIVE_OUT;
    return entry;
  }
  if (!entry && exit && exit->reg == reg) {
    if (on_entry) exit->flags |= GRB_LIVE_IN;
    return exit;
  }
  GRB *g = static_cast<GRB *>(carve(grb_chunks, sizeof(GRB), "Out of space in Build_GRB"));
  g->tn = tn;
  g->reg = (int16_t)reg;
  g->flags = binding_flags(on_entry, on_exit);
  g->debug_values = nullptr;
  g->next = grb_head(bb);
  grb_head(bb) = g;
  return g;
}

// A TN has a single slot record per block; a repeated call only adds flags, and the first offset
// stays.
GSB *Build_GSB(TN *tn, bool on_entry, int32_t offset, BB *bb, bool on_exit) {
  if (GSB *s = GSB_Find(bb, tn)) {
    s->flags |= binding_flags(on_entry, on_exit);
    return s;
  }
  GSB *s = static_cast<GSB *>(carve(gsb_chunks, sizeof(GSB), "Out of space in Build_GSB"));
  s->tn = tn;
  s->offset = offset;
  s->flags = binding_flags(on_entry, on_exit);
  s->debug_values = nullptr;
  s->next = gsb_head(bb);
  gsb_head(bb) = s;
  return s;
}

GRB *GRB_Find(const BB *bb, const TN *tn) { return grb_with(bb, tn, GRB_LIVE_IN | GRB_LIVE_OUT | GRB_MEM_VALID); }
GSB *GSB_Find(const BB *bb, const TN *tn) {
  for (GSB *s = gsb_head(bb); s; s = s->next)
    if (s->tn == tn) return s;
  return nullptr;
}
GRB *GRB_Entry_Record(const BB *bb, const TN *tn) { return grb_with(bb, tn, GRB_LIVE_IN); }
GRB *GRB_Exit_Record(const BB *bb, const TN *tn) { return grb_with(bb, tn, GRB_LIVE_OUT); }
// Zero means no binding here and in the two lookups below, which the TN_Live_In_Reg tests rely on.
int GRB_Reg_Of_TN(const BB *bb, const TN *tn) {
  GRB *g = GRB_Find(bb, tn);
  return g ? g->reg : 0;
}
int GRB_Reg_On_Entry(const BB *bb, const TN *tn) {
  GRB *g = GRB_Entry_Record(bb, tn);
  return g ? g->reg : 0;
}
int GRB_Reg_On_Exit(const BB *bb, const TN *tn) {
  GRB *g = GRB_Exit_Record(bb, tn);
  return g ? g->reg : 0;
}
GRB *GRB_Entry_Record_Overlapping(const BB *bb, int reg) { return grb_overlapping(bb, reg, GRB_LIVE_IN); }
GRB *GRB_Exit_Record_Overlapping(const BB *bb, int reg) { return grb_overlapping(bb, reg, GRB_LIVE_OUT); }
TN *GRB_TN_In_Reg_On_Exit(const BB *bb, int reg) {
  GRB *g = GRB_Exit_Record_Overlapping(bb, reg);
  return g ? g->tn : nullptr;
}

void Copy_Exit_Bindings(BB *dst, const BB *src) {
  for (GRB **link = &grb_head(dst); *link;) {
    GRB *g = *link;
    // Only a record with no other flag goes: flags 2 unlinks it, while 3 becomes 1 and 6 becomes
    // 4. The link stays put after an unlink so that the next record is not skipped.
    if (g->flags == GRB_LIVE_OUT) {
      *link = g->next;
      continue;
    }
    g->flags &= (uint16_t)~GRB_LIVE_OUT;
    link = &g->next;
  }
  for (GRB *g = grb_head(src); g; g = g->next) {
    if (!(g->flags & GRB_LIVE_OUT)) continue;
    // The search ignores flags, so it also finds a record left with just GRB_MEM_VALID, which
    // Build_GRB would not reuse.
    GRB *mine = nullptr;
    for (GRB *d = grb_head(dst); d && !mine; d = d->next)
      if (d->tn == g->tn && d->reg == g->reg) mine = d;
    if (mine) mine->flags |= GRB_LIVE_OUT;
    else Build_GRB(g->tn, g->reg, dst, false, true);
  }
  for (GSB **link = &gsb_head(dst); *link;) {
    GSB *s = *link;
    if (s->flags == GRB_LIVE_OUT) {
      *link = s->next;
      continue;
    }
    s->flags &= (uint16_t)~GRB_LIVE_OUT;
    link = &s->next;
  }
  for (GSB *s = gsb_head(src); s; s = s->next) {
    if (!(s->flags & GRB_LIVE_OUT)) continue;
    Build_GSB(s->tn, false, s->offset, dst, true);
  }
}

static const char *live_text(uint16_t flags, const char *where) {
  // The buffer is shared between calls, so the text must be printed before the next call
  // overwrites it.
  static char buf[64];
  const char *which = (flags & GRB_LIVE_IN) && (flags & GRB_LIVE_OUT) ? "live on entry and exit"
                      : (flags & GRB_LIVE_IN)                         ? "live on entry"
                                                                      : "live on exit";
  std::snprintf(buf, sizeof buf, "%s %s", which, where);
  return buf;
}

void Print_Global_TNs(const BB *bb) {
  std::fputs("Global TNs:\n", trace_file);
  for (GRB *g = grb_head(bb); g; g = g->next) {
    std::fprintf(trace_file, "TN%ld is %s", (long)g->tn->number, live_text(g->flags, "in "));
    Fprint_Reg_Name(g->reg, trace_file);
    print_debug_values(g->debug_values);
    std::fputs("\n", trace_file);
  }
}

void Print_Global_Spilled_TNs(const BB *bb) {
  if (!gsb_head(bb)) return;
  const TN *base = Frame_Base_TN();
  const Irb_PU_TNs &pu = Irb_TNs();
  const char *name = base && base == pu.stack ? "SP" : base && base == pu.frame ? "FP" : "<unknown>";
  std::fprintf(trace_file, "Global Spilled TNs (base is %s):\n", name);
  for (GSB *s = gsb_head(bb); s; s = s->next) {
    std::fprintf(trace_file, "TN%ld is %s%ld", (long)s->tn->number, live_text(s->flags, "on Stack at offset "),
                 (long)s->offset);
    print_debug_values(s->debug_values);
    std::fputs("\n", trace_file);
  }
}

void Remove_Binding(BB *bb, const TN *tn, uint16_t flag) {
  for (GRB **link = &grb_head(bb); *link; link = &(*link)->next) {
    GRB *g = *link;
    if (g->tn != tn || !(g->flags & flag)) continue;
    g->flags &= (uint16_t)~flag;
    // GRB_MEM_VALID alone does not keep a record in the list.
    if (!(g->flags & (GRB_LIVE_IN | GRB_LIVE_OUT))) *link = g->next;
    return;
  }
}
