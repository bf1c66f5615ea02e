/*
 * Gives variables and temporaries their homes in a routine's stack frame or in the data section,
 * and corrects those homes once the outgoing argument area is known. Load_Seg_Descriptors turns
 * the rows kept by Set_Target_Segments into descriptors, and each allocation then moves the
 * running size its descriptor points to. Local_Var_Offset_Adj later changes to the frame pointer
 * if needed, shifts homes past the arguments and may open a gap for late temporaries. The item
 * routines list the homes, drop unreferenced ones and pack the others. Routine state lives in
 * PU(), while target rows and data section sizes outlast a routine.
 */
#include "com/ir/frame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "com/ir/be_types.h"
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/driver/opt_gate.h"
#include "com/ir/pu_ir.h"
#include "com/ir/sections.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/driver/trace.h"
#include "com/ir/tree.h"

bool Stack_Realloc = true;
const char *Radical_Prefix = "";

namespace {

void site(int line) { SET_ERROR_SITE("frame", line); }

bool realign_allowed = true;
bool no_reserved_stack = true;
// Counts on across routines, so the names built by Gen_Switch_Table_ST do not repeat within a
// unit.
int32_t switch_table_counter;

Seg_Row primary_rows[SEG_COUNT];
Seg_Row alternate_rows[SEG_COUNT];
Target_Frame_Facts facts{1, 32767, 48, true};

// Size slots from this one on hold the sizes of the data sections, which
// grow through the whole unit; the lower ones restart with every routine.
constexpr int FIRST_UNIT_SLOT = 8;
int32_t unit_sizes[SEG_SIZE_SLOTS];

// The address of a lower slot comes from whatever PU() returns at the time of the call. A slot
// number out of range gives null.
int32_t *slot_ptr(int slot) {
  if (slot < 0 || slot >= SEG_SIZE_SLOTS) return nullptr;
  return slot >= FIRST_UNIT_SLOT ? &unit_sizes[slot] : &PU().seg_size[slot];
}

// Slot 0 in a row means that the segment has no running size or counter, and the pointer is then
// null, which is why users of d->size test it first. Rows that name the same slot share one
// running size, so growing one segment moves the other.
void resolve(Seg_Descriptor &d, const Seg_Row &r) {
  d.base_sym = r.base_sym;
  d.base = Seg_Base_ST(r.base_sym);
  d.start_value = r.start_value;
  d.size = r.size_slot > 0 ? slot_ptr(r.size_slot) : nullptr;
  d.start = r.start;
  d.counter = r.counter;
  d.counter_ptr = r.counter_slot > 0 ? &PU().seg_counter[r.counter_slot] : nullptr;
  d.flags = r.flags;
  d.init_size = r.init_size;
}

// A null descriptor counts as growing down, so callers that go on without one take their downward
// branch.
bool is_up(const Seg_Descriptor *d) { return d && (d->flags & SEGF_UP); }

// C++ remainders take the sign of x, so a negative one is lifted into 0..b-1 before it is
// subtracted. For x = -5 and b = 8, m goes from -5 to 3 and the result is -8, not 0.
int32_t floor_to(int64_t x, int64_t b) {
  int64_t m = x % b;
  if (m < 0) m += b;
  return (int32_t)(x - m);
}

// Clamps a 64-bit size computation into the 32-bit running size the way
// the target's arithmetic wraps, and tells whether it left the range.
int32_t wrap32(int64_t v, bool *overflow) {
  // The flag is set here but not cleared, so one flag can collect the outcome of several sums.
  // 2147483647 + 1 sets it and comes back as -2147483648.
  if (v > INT32_MAX || v < INT32_MIN) *overflow = true;
  return (int32_t)(uint32_t)(uint64_t)v;
}

const char *routine_name() {
  ST *pu = Cur_PU ? Cur_PU->pu_st : nullptr;
  if (!pu) return nullptr;
  if (Source_Language_Code == 2 && pu->username) return pu->username;
  return pu->name;
}

// Reports once per routine: frame_error stays set after the first message, so later variables that
// do not fit add no further errors.
void frame_too_large() {
  PU_IR &p = PU();
  if (p.frame_error) return;
  p.frame_error = true;
  const char *name = routine_name();
  if (name)
    Error_At_Current_Pos("Stack-Frame for '%s' too large (Local Variables cannot fit in Stack-Frame)", name);
  else
    Error_At_Current_Pos("Stack-Frame too large (Local Variables cannot fit in Stack-Frame)");
}

// The type a local is aligned like: char arrays below word alignment are
// aligned like a word (or a doubleword where 32-bit values live in 64-bit
// registers and the optimiser asks for it).
const TY *local_align_ty(ST *st, int64_t &size) {
  const TY *ty = st->ty;
  if (ty && Is_Char_Array(ty) && ty->align < 4) {
    // The step gate comes last in the chain, so it is asked only when the optimisation level and
    // the target already allow doubleword alignment.
    bool wide = ctrl_num(CTRL_xopt) > 4 && facts.regs_64_for_32 &&
                Opt_Step_Allowed("xopt\t( Allocate_As_Stack_Var:1625 )");
    const TY *a = BETYPE_TY(wide ? BETYPE_I8 : BETYPE_I4);
    // A size of 7 is placed as 8, which fills the last word. Only the caller's size grows; the
    // type keeps its own, and C_PADDED records that the home has a spare byte.
    if (size % 4 == 3) {
      size += 1;
      st->flags_c |= C_PADDED;
    }
    return a ? a : ty;
  }
  return ty;
}

int32_t ty_align(const TY *ty) { return ty ? ty->align : 1; }

// Places a local in segment 1 (steps shared by the first allocation and the
// commit of a deferred one); answers the offset.
int32_t place_local(ST *st, int32_t extra, bool allow_defer, bool check) {
  PU_IR &p = PU();
  Seg_Descriptor *d = Seg_Desc(SEG_LOCAL_VAR);
  int64_t size = (int64_t)extra + (st->ty ? st->ty->size : 0);
  const TY *aty = local_align_ty(st, size);
  int32_t align = ty_align(aty);
  // max_align is what tells Local_Var_Offset_Adj to realign the frame, and a nonzero value also
  // turns off repacking.
  if (align > 16) {
    if (align > p.max_align) p.max_align = align;
    // Without realignment the home is only on a 16-byte boundary, so the size is padded until an
    // aligned object fits somewhere inside it. Size 40 with alignment 32 gives 71 rounded down to
    // 64, leaving 24 spare bytes where at most 16 are needed.
    if (!realign_allowed) size = floor_to(size + align - 1, 16);
  }
  st->base = d ? d->base : nullptr;
  int32_t cur = d && d->size ? *d->size : 0;
  bool overflow = false;
  int32_t ofst;
  if (is_up(d)) {
    // A home is final unless the caller accepts deferral and the routine is in deferred mode.
    // Commit_Allocate_As_Stack_Var passes false for allow_defer, so it gets a final home even
    // while that mode is still on.
    if (!allow_defer || !p.deferred_mode || (align > 16 && Query_Trace_Flag(-6, 209))) {
      ofst = (realign_allowed || align <= 16) ? Data_Alignment(SEG_LOCAL_VAR, aty, cur, true)
                                              : floor_to((int64_t)cur + 15, 16);
      if (d && d->size) *d->size = wrap32((int64_t)ofst + size, &overflow);
      // A sum that wrapped past the top of the range shows up as a negative running size.
      if (check && d && d->size && *d->size < 0) overflow = true;
    } else {
      // The offset is provisional: it counts from dfrd_ofst and leaves the running size alone.
      // Overflow is therefore forgotten here, since the final home is computed again at commit
      // time.
      ofst = Data_Alignment(SEG_LOCAL_VAR, aty, p.dfrd_ofst, true);
      st->flags_c |= C_DEFERRED;
      if (Cur_PU && Cur_PU->pu_st) Cur_PU->pu_st->flags_a |= A_DEFERRED_LOCALS;
      p.dfrd_ofst = wrap32((int64_t)ofst + size, &overflow);
      overflow = false;
    }
  } else {
    // Growing down, the size is taken off first and the result rounded down, so the object ends at
    // or below the old edge. From -20, a 6-byte object aligned to 4 gives -26 and then -28, which
    // also becomes the new running size.
    ofst = Data_Alignment(SEG_LOCAL_VAR, aty, wrap32((int64_t)cur - size, &overflow), false);
    if (d && d->size) *d->size = ofst;
    if (check && ofst > 0) overflow = true;
  }
  st->ofst = ofst;
  if (check && overflow && !(st->flags_c & C_DEFERRED)) frame_too_large();
  return ofst;
}

}  // namespace

// Must run before Load_Seg_Descriptors, which reads these rows. Without an alternate table the
// alternate rows are made empty rather than left over from an earlier call.
void Set_Target_Segments(const Seg_Row primary[SEG_COUNT], const Seg_Row alternate[SEG_COUNT],
                         const Target_Frame_Facts &f) {
  for (int i = 0; i < SEG_COUNT; ++i) {
    primary_rows[i] = primary[i];
    alternate_rows[i] = alternate ? alternate[i] : Seg_Row{};
  }
  facts = f;
}

const Target_Frame_Facts &Target_Facts() { return facts; }
const Seg_Row *Target_Seg_Rows(bool alternate) { return alternate ? alternate_rows : primary_rows; }

// Loading a routine leaves these sizes alone, so the data sections go back to zero only through
// this call.
void Clear_Data_Sizes() {
  for (int32_t &s : unit_sizes) s = 0;
}

void Set_Realign_Allowed(bool on) { realign_allowed = on; }
void Set_No_Reserved_Stack(bool on) { no_reserved_stack = on; }

// Answers null for a segment number out of range and also for a descriptor with no flags, base or
// size, so one null test covers both cases in the callers.
Seg_Descriptor *Seg_Desc(int segment) {
  if (segment < 1 || segment >= SEG_COUNT) return nullptr;
  Seg_Descriptor *d = &PU().seg[segment];
  return d->flags || d->base || d->size ? d : nullptr;
}

// Unlike Seg_Desc, this checks only the range, so the descriptor it returns may be empty.
Seg_Descriptor *Alt_Seg_Desc(int segment) {
  if (segment < 1 || segment >= SEG_COUNT) return nullptr;
  return &PU().alt_seg[segment];
}

// Sets the routine's running sizes to zero, binds both descriptor sets and then gives each frame
// segment its start. The zeroing has to come first, or it would wipe out the starts.
void Load_Seg_Descriptors() {
  PU_IR &p = PU();
  for (int i = 0; i < FIRST_UNIT_SLOT; ++i) p.seg_size[i] = 0;
  for (int i = 1; i < SEG_COUNT; ++i) {
    resolve(p.seg[i], primary_rows[i]);
    resolve(p.alt_seg[i], alternate_rows[i]);
    // Only slots below FIRST_UNIT_SLOT restart; resetting a higher one would place this routine's
    // data over that of earlier routines.
    if (primary_rows[i].size_slot > 0 && primary_rows[i].size_slot < FIRST_UNIT_SLOT && p.seg[i].size)
      *p.seg[i].size = primary_rows[i].start;
    // The frame-pointer descriptors start past the linkage area like the
    // stack-pointer ones: homes rebased on the frame pointer must not land
    // in the outgoing argument area.
    if (alternate_rows[i].size_slot > 0 && alternate_rows[i].size_slot < FIRST_UNIT_SLOT && p.alt_seg[i].size)
      *p.alt_seg[i].size = alternate_rows[i].start;
  }
  p.alt_swapped = false;
}

// Exchanges the two descriptors of each segment that has an alternate, so code calling Seg_Desc
// works on the other base without change. A second call restores the first state.
void Swap_Alt_Seg_Descriptors() {
  PU_IR &p = PU();
  for (int i = 1; i < SEG_COUNT; ++i)
    if ((p.alt_swapped ? p.alt_seg[i].flags : p.seg[i].flags) & SEGF_HAS_ALT) std::swap(p.seg[i], p.alt_seg[i]);
  p.alt_swapped = !p.alt_swapped;
}

// Rounds an offset to the alignment of ty, upward or downward to suit the growth of the segment.
// Alignment is measured from the bias: with a bias of 4 and alignment 8, offset 5 goes up to 12,
// because 12 - 4 is a multiple of 8.
int32_t Data_Alignment(int segment, const TY *ty, int32_t offset, bool up) {
  int32_t b = ty ? ty->align : 1;
  const bool r8 = ty && Contains_R8(ty);
  // Under this trace flag or control the alignment is picked from the size instead, when the
  // type's own alignment is smaller. A 12-byte type aligned to 4 is then placed like one aligned
  // to 8.
  if (Query_Trace_Flag(-6, 118) || ctrl_num(CTRL_overalign) == 1) {
    int32_t s = ty ? ty->size : 0;
    if (b < s) b = s >= 16 ? 16 : s >= 8 ? 8 : s >= 4 ? 4 : s >= 2 ? 2 : 1;
  }
  // A type containing an R8 is placed on 8 bytes even if its own alignment is lower.
  if (b < 8 && r8) b = 8;
  const Seg_Descriptor *d = Seg_Desc(segment);
  int32_t bias = (d && (d->flags & SEGF_BIASED) && d->base && (d->base->flags_a & A_BIAS4)) ? 4 : 0;
  if (b < 2) return offset;
  int64_t o = (int64_t)offset - bias;
  int32_t r = up ? floor_to(o + b - 1, b) : floor_to(o, b);
  return r + bias;
}

// Rounds like Data_Alignment but ignores the overalign settings. It also hands back the negated
// alignment, which for a power of two works as a mask that clears the low bits.
int32_t Align_In_Segment(int32_t offset, const TY *ty, int segment, bool up, int32_t *neg_align) {
  int32_t b = ty ? ty->align : 1;
  if (b < 8 && ty && Contains_R8(ty)) b = 8;
  if (neg_align) *neg_align = -b;
  const Seg_Descriptor *d = Seg_Desc(segment);
  int32_t bias = (d && (d->flags & SEGF_BIASED) && d->base && (d->base->flags_a & A_BIAS4)) ? 4 : 0;
  if (b < 2) return offset;
  int64_t o = (int64_t)offset - bias;
  return (up ? floor_to(o + b - 1, b) : floor_to(o, b)) + bias;
}

// The entry point for a new local: it settles the storage class and segment, then either marks the
// variable for a register or gives it a frame home.
int32_t Allocate_As_Stack_Var(ST *st, int32_t extra) {
  Set_ST_sclass(st, SCLASS_LOCAL);
  Set_ST_seg(st, SEG_LOCAL_VAR);
  PU_IR &p = PU();
  const TY *ty = st->ty;
  // Only a nonvolatile pointer or scalar whose address is not taken may live without memory, and
  // R16 is excluded. C_ADDR_TAKEN must therefore be set before this call, as Gen_Stack_Temp does.
  // ST_UNALLOCATED tells later passes that there is no home to move.
  if (p.reg != 0 && ty && !TY_is_volatile(ty) && !(st->flags_c & C_ADDR_TAKEN) &&
      (ty->kind == KIND_POINTER || (ty->kind == KIND_SCALAR && TY_BETYPE(ty) != BETYPE_R16))) {
    st->base = BOUR_ST();
    st->ofst = ST_UNALLOCATED;
    return st->ofst;
  }
  return place_local(st, extra, true, true);
}

// Replaces the provisional offset by a final one taken from the running size. It passes check as
// false, so this path does not raise the frame size error.
void Commit_Allocate_As_Stack_Var(ST *st) {
  place_local(st, 0, false, false);
  st->flags_c &= ~C_DEFERRED;
}

// Gives a temporary its home, first from the gap reserved by Local_Var_Offset_Adj and otherwise by
// growing the running size of SEG_TEMP_VAR. The alignment type is separate from st->ty, so a
// temporary can be aligned more strictly than its own type asks.
void Temp_Home(TY *align_ty, ST *st) {
  PU_IR &p = PU();
  Seg_Descriptor *d5 = Seg_Desc(SEG_TEMP_VAR);
  Seg_Descriptor *d1 = Seg_Desc(SEG_LOCAL_VAR);
  if (!d5) return;
  // A symbol already in SEG_LOCAL_VAR may stay there only while both segments use the same base;
  // otherwise its segment would disagree with the base set below.
  if (!d1 || d5->base != d1->base || ST_seg(st) != SEG_LOCAL_VAR) Set_ST_seg(st, SEG_TEMP_VAR);
  const int32_t size = st->ty ? st->ty->size : 0;
  const bool up = is_up(d5);
  st->base = d5->base;
  if (p.res_sp > 0) {
    if (up) {
      int32_t o = Data_Alignment(SEG_TEMP_VAR, align_ty, p.res_base, true);
      // The gap must cover the alignment padding as well as the object. With res_base 100 and
      // res_sp 32, an 8-byte temporary aligned to 8 lands at 104 and uses 12 bytes, leaving res_sp
      // 20 and res_base 112.
      if ((int64_t)p.res_sp >= (int64_t)size + o - p.res_base) {
        p.res_sp -= size + o - p.res_base;
        p.res_base = o + size;
        st->ofst = o;
        return;
      }
    } else {
      // The downward gap is used from its upper edge: the new offset becomes res_base, and the
      // distance moved is what the gap loses.
      int32_t o = Data_Alignment(SEG_TEMP_VAR, align_ty, p.res_base - size, false);
      if ((int64_t)p.res_sp >= (int64_t)p.res_base - o) {
        p.res_sp -= p.res_base - o;
        p.res_base = o;
        st->ofst = o;
        return;
      }
    }
  }
  int32_t cur = d5->size ? *d5->size : 0;
  int32_t align = ty_align(align_ty);
  bool overflow = false;
  int32_t o;
  if (align <= 16) {
    if (up) {
      o = Data_Alignment(SEG_TEMP_VAR, align_ty, cur, true);
      if (d5->size) *d5->size = wrap32((int64_t)o + size, &overflow);
    } else {
      o = Data_Alignment(SEG_TEMP_VAR, align_ty, wrap32((int64_t)cur - size, &overflow), false);
      if (d5->size) *d5->size = o;
    }
  } else {
    // Alignment above 16 is handled only for a frame that grows up.
    if (!up) {
      site(__LINE__);
      Internal_Error("Align code not implemented for stack mode");
    }
    if (align > p.max_align) p.max_align = align;
    int64_t padded = size;
    if (realign_allowed) {
      o = Data_Alignment(SEG_TEMP_VAR, align_ty, cur, true);
    } else {
      // The same padding as in place_local: the home sits on 16 bytes, with enough spare room to
      // reach the stricter boundary inside it.
      o = floor_to((int64_t)cur + 15, 16);
      padded = floor_to((int64_t)size + align - 1, 16);
    }
    if (d5->size) *d5->size = wrap32((int64_t)o + padded, &overflow);
  }
  st->ofst = o;
  // An upward home must end within the range 0..INT32_MAX, and a downward one must not lie above
  // 0.
  if (overflow || (up ? (int64_t)o + size < 0 || (int64_t)o + size > INT32_MAX : o > 0)) frame_too_large();
}

// ---- temporaries ---------------------------------------------------------------

namespace {

// Makes a numbered local symbol without a home; the caller must place it. The name is copied out
// of buf because the symbol keeps the pointer after this function returns.
ST *new_temp_st(const char *fmt, TY *ty) {
  PU_IR &p = PU();
  char buf[48];
  std::snprintf(buf, sizeof buf, fmt, ++p.temp_counter);
  ST *st = New_ST(Cur_Src_Line, 0);
  char *name = (char *)mem_alloc_local(std::strlen(buf) + 1);
  std::strcpy(name, buf);
  st->name = name;
  st->ty = ty;
  Set_ST_sclass(st, SCLASS_LOCAL);
  return st;
}

ND *id_leaf(ST *st) {
  ND *nd = Make_ID_Node(st);
  nd->line = Cur_Src_Line;
  return nd;
}

// Makes a symbol that stands for a register value: it takes no frame space, as its base is
// BOUR_ST() and its offset ST_UNALLOCATED.
ST *new_radical(TY *ty) {
  PU_IR &p = PU();
  // A radical holds a value in a register: a volatile type would make it a
  // memory object without a home.
  if (ty && TY_is_volatile(ty) && ty->unq && !TY_is_volatile(Unq_TY_Root(ty))) ty = Unq_TY_Root(ty);
  ST *st = New_ST(Cur_Src_Line, 0);
  // Counted even when the plain name is used, so the numbers of later temporaries do not depend on
  // the trace flag.
  ++p.temp_counter;
  if (Query_Trace_Flag(-6, 189)) {
    char buf[48];
    std::snprintf(buf, sizeof buf, ".%srad%04d", Radical_Prefix, p.temp_counter);
    char *name = (char *)mem_alloc_local(std::strlen(buf) + 1);
    std::strcpy(name, buf);
    st->name = name;
  } else {
    st->name = ".rad";
  }
  st->ty = ty;
  st->base = BOUR_ST();
  st->ofst = ST_UNALLOCATED;
  Set_ST_sclass(st, SCLASS_LOCAL);
  Set_ST_seg(st, SEG_TEMP_VAR);
  return st;
}

}  // namespace

// R16 values get a memory temporary instead, in line with Allocate_As_Stack_Var, which also keeps
// them out of registers.
ND *Gen_Radical_Var(TY *ty) {
  if (ty && ty->kind == KIND_SCALAR && TY_BETYPE(ty) == BETYPE_R16) return Gen_Temp_Var(ty, ty);
  return id_leaf(new_radical(ty));
}

ND *Gen_Temp_Var(TY *align_ty, TY *ty) {
  ST *st = new_temp_st(".temp%d", ty);
  Temp_Home(align_ty, st);
  return id_leaf(st);
}

// The flag has to be set before allocation, since Allocate_As_Stack_Var would otherwise be free to
// turn a scalar into a register value.
ND *Gen_Stack_Temp(TY *ty, bool addr_taken) {
  ST *st = new_temp_st(".temp%d", ty);
  if (addr_taken) st->flags_c |= C_ADDR_TAKEN;
  Allocate_As_Stack_Var(st, 0);
  return id_leaf(st);
}

// Scalars and pointers go to a radical; other kinds, and a null type, go through the stack
// allocator.
ND *Gen_Temp_For_TY(TY *ty) {
  if (ty && (ty->kind == KIND_SCALAR || ty->kind == KIND_POINTER)) return Gen_Radical_Var(ty);
  return Gen_Stack_Temp(ty, false);
}

// Ties the new radical to var, so the variable it stands for can be found again from the symbol.
ND *Gen_Radical_For(TY *ty, ST *var) {
  ND *nd = Gen_Radical_Var(ty);
  nd->st->flags_b |= B_RADICAL_FOR;
  Set_ST_radical_of(nd->st, var);
  return nd;
}

// The prefix is changed only while the symbol is made and then put back; it shows in the name only
// under the trace flag that numbers radicals. The formal kind bits are cleared before
// FORMAL_RADICAL is put in, so no old kind mixes with it.
ND *Gen_Radical_Var_Marked(TY *ty) {
  const char *saved = Radical_Prefix;
  Radical_Prefix = "1";
  ST *st = new_radical(ty);
  Radical_Prefix = saved;
  st->flags_c = (st->flags_c & ~FORMAL_MASK) | FORMAL_RADICAL | C_RADICAL_MARKED;
  return id_leaf(st);
}

// The array bound is inclusive, hence n - 1: a table of 5 entries has bound 4. The first table of
// a unit is named .CSW_1, and its name goes into global storage.
ND *Gen_Switch_Table_ST(int32_t n) {
  TY *ty = Make_Array_TY_Incl(BETYPE_TY(BETYPE_U4), n - 1);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%cSW_%1d", '.', 'C', ++switch_table_counter);
  ST *st = New_ST(Cur_Src_Line, 1);
  st->name = Copy_Str_Global(buf);
  st->ty = ty;
  Set_ST_sclass(st, SCLASS_EXTERN);
  // The table is its own base at offset 0, so it is addressed by its own name and not through a
  // segment.
  st->base = st;
  st->ofst = 0;
  st->flags_a |= A_ARTIFICIAL;
  return id_leaf(st);
}

// ---- static data -------------------------------------------------------------------

void Place_In_Data(ST *st) {
  Seg_Descriptor *d = Seg_Desc(SEG_DATA);
  if (!d) return;
  st->base = d->base;
  int32_t size = st->ty ? st->ty->size : 0;
  int32_t cur = d->size ? *d->size : 0;
  bool overflow = false;
  // The same two directions as for locals: upward the object starts at the rounded old size,
  // downward the rounded offset is itself the new size.
  if (is_up(d)) {
    st->ofst = Data_Alignment(SEG_DATA, st->ty, cur, true);
    if (d->size) *d->size = wrap32((int64_t)st->ofst + size, &overflow);
  } else {
    st->ofst = Data_Alignment(SEG_DATA, st->ty, wrap32((int64_t)cur - size, &overflow), false);
    if (d->size) *d->size = st->ofst;
  }
  Set_ST_seg(st, SEG_DATA);
}

namespace {
// Writes the section and a .space directive for the bytes the running size has moved, not for the
// size of the object. This keeps the assembler's position in step when padding is added: from 5, a
// 4-byte object aligned to 4 goes to 8 and .space gets 7.
void place_with_space(ST *st) {
  Seg_Descriptor *d = Seg_Desc(SEG_DATA);
  int32_t before = d && d->size ? *d->size : 0;
  Place_In_Data(st);
  int32_t after = d && d->size ? *d->size : 0;
  std::FILE *f = Asm_Data_Stream();
  std::fprintf(f, "\t%s\n", Seg_Section_Name(SEG_DATA, st));
  std::fprintf(f, "\t%s\t%d\n", ".space", after > before ? after - before : before - after);
}
}  // namespace

// A symbol of local class is given a frame home like a temporary; other classes get their space in
// the data section at once and are marked as emitted.
void Place_Static_Var(ST *st) {
  if (ST_sclass(st) == SCLASS_LOCAL) {
    Temp_Home(st->ty, st);
    return;
  }
  st->flags_a |= A_EMITTED;
  place_with_space(st);
}

// The class, storage class and type must be set before place_with_space, which reads the type to
// find the size and alignment.
ND *New_Data_Label_ST(TY *ty) {
  PU_IR &p = PU();
  char buf[32];
  std::snprintf(buf, sizeof buf, ".data%04d", ++p.temp_counter);
  ST *st = New_ST(Cur_Src_Line, 0);
  char *name = (char *)mem_alloc_local(std::strlen(buf) + 1);
  std::strcpy(name, buf);
  st->name = name;
  Set_ST_class(st, CLASS_VAR);
  Set_ST_sclass(st, SCLASS_SAVED);
  st->ty = ty;
  place_with_space(st);
  return id_leaf(st);
}

// ---- the frame pass ---------------------------------------------------------------

bool SSP_Decision() {
  // Every routine starts with protector mode 0 and nothing raises it, so
  // no routine gets a protector and the frame keeps its homes.
  return false;
}

// Chooses how much room to keep near the base for late temporaries, so that in a large frame they
// can still be reached with a 16-bit offset. It answers 0 when reservation is off, in deferred
// mode, or when there is nothing in the frame.
int32_t Reserved_Stack_Size() {
  PU_IR &p = PU();
  const Seg_Descriptor *d5 = Seg_Desc(SEG_TEMP_VAR);
  if (no_reserved_stack || p.deferred_mode || !d5 || !d5->size) return 0;
  int64_t r = *d5->size;
  if (d5->flags & SEGF_NEGATED) r = -r;
  if (r == 0) return 0;
  const int64_t L = facts.imm16_max;
  // Only a frame whose size plus a fifth exceeds the limit gets a gap, and the gap is a fifth of
  // the frame. With a limit of 32767, a frame of 30000 counts as 36000 and gets 6000, while one of
  // 20000 counts as 24000 and gets none.
  r = (L < r || L < r * 12 / 10) ? r / 5 : 0;
  if (r > L / 4) r = L / 4;
  // With p.reg at 0 a quarter is enough: the 6000 above becomes 1500, which the last line rounds
  // up to 1504.
  if (p.reg == 0) r /= 4;
  if (r <= 0) return (int32_t)r;
  if (r > 8192) r = 8192;
  return (int32_t)((r + 7) / 8 * 8);
}

// Opens a gap of amount bytes at the start of the area and lays out the homes behind it again,
// small objects first, so that as many as possible stay close to the base. Temp_Home later fills
// the gap from res_base.
void Layout_Temps(int32_t amount) {
  PU_IR &p = PU();
  Seg_Descriptor *d5 = Seg_Desc(SEG_TEMP_VAR);
  if (!d5) return;
  const bool up = is_up(d5);
  ST *base = d5->base;
  // Each home on this base is shifted first. The ones marked below then get new offsets, so the
  // shift lasts only for those left out of the new layout, such as formals.
  for (ST *st = p.local_head; st; st = st->next)
    if (st->base == base && st != base) st->ofst += up ? amount : -amount;
  // The gap begins behind the outgoing arguments when those lie in the same area, or a late
  // temporary would overwrite them.
  p.res_base = d5->start;
  if (d5->flags & SEGF_ARGS_BELOW) p.res_base += up ? p.actual_arg_size : -p.actual_arg_size;
  std::vector<ST *> marked;
  for (ST *st = p.local_head; st; st = st->next) {
    uint32_t c = ST_class(st);
    if (st->base != base || st == base || c == CLASS_FUNC || c == CLASS_LABEL ||
        (st->flags_c & C_DEFERRED) || ST_sclass(st) == SCLASS_FORMAL)
      continue;
    // The mark means still to be placed. Each pass clears it for what it places, so no symbol is
    // placed twice.
    st->flags_c |= C_LAYOUT_MARK;
    st->ofst = 0;
    marked.push_back(st);
  }
  int32_t pos = up ? p.res_base + amount : p.res_base - amount;
  auto size_of = [](const ST *st) { return st->ty ? st->ty->size : 0; };
  auto place = [&](ST *st) {
    int32_t s = size_of(st);
    if (up) {
      st->ofst = Data_Alignment(SEG_TEMP_VAR, st->ty, pos, true);
      pos = st->ofst + s;
    } else {
      st->ofst = Data_Alignment(SEG_TEMP_VAR, st->ty, pos - s, false);
      pos = st->ofst;
    }
    st->flags_c &= ~C_LAYOUT_MARK;
  };
  // Single bytes need no alignment and go first. With res_base 112 and a gap of 1504, a byte lands
  // at 1616 and an 8-byte object aligned to 8 follows at 1624.
  for (ST *st : marked)
    if (size_of(st) == 1) {
      if (up) st->ofst = pos++;
      else st->ofst = --pos;
      st->flags_c &= ~C_LAYOUT_MARK;
    }
  bool any2 = false;
  for (ST *st : marked)
    if ((st->flags_c & C_LAYOUT_MARK) && size_of(st) == 2) any2 = true;
  if (any2) {
    // One step to an even offset is enough for the whole group of 2-byte objects, which then
    // follow each other without holes.
    if (pos & 1) pos += up ? 1 : -1;
    for (ST *st : marked)
      if ((st->flags_c & C_LAYOUT_MARK) && size_of(st) == 2) {
        if (up) {
          st->ofst = pos;
          pos += 2;
        } else {
          pos -= 2;
          st->ofst = pos;
        }
        st->flags_c &= ~C_LAYOUT_MARK;
      }
  }
  // Each limit takes what is still marked below that size, so the groups are up to 4, 8, 32, 128
  // and 1024 bytes, and the last round takes the rest whatever its size.
  for (int32_t limit : {5, 9, 33, 129, 1025, INT32_MAX})
    for (ST *st : marked)
      if ((st->flags_c & C_LAYOUT_MARK) && (limit == INT32_MAX || size_of(st) < limit)) place(st);
  // The new edge replaces the old running size, so later homes that do not fit in the gap go
  // behind the repacked ones.
  if (d5->size) *d5->size = pos;
}

namespace {

// Whether segment j has an alternate descriptor (the flag is on the
// primary row, which sits in the alternate slot once swapped).
bool has_alt(int j) {
  PU_IR &p = PU();
  return ((p.alt_swapped ? p.alt_seg[j].flags : p.seg[j].flags) & SEGF_HAS_ALT) != 0;
}

// Moves the homes of the frame's segments to the frame-pointer based
// descriptors that were just swapped in.
void rebase_for_frame_pointer() {
  PU_IR &p = PU();
  p.scratch_st = nullptr;
  // After the swap d5 is the frame-pointer descriptor. If segment 4 stays on the old base, the
  // shift at the end of Local_Var_Offset_Adj, which picks symbols by that base, will not reach the
  // moved homes. add_args makes this function move them past the arguments itself.
  Seg_Descriptor *d4 = Seg_Desc(SEG_ACTUAL_ARG), *d5 = Seg_Desc(SEG_TEMP_VAR);
  bool add_args = false;
  if (d5 && d4 && has_alt(SEG_TEMP_VAR) &&
      (d5->flags & (SEGF_ARGS_BELOW | SEGF_BIASED)) == (SEGF_ARGS_BELOW | SEGF_BIASED) &&
      (d4->flags & SEGF_BIASED) && !has_alt(SEG_ACTUAL_ARG) && d4->base != d5->base) {
    const Seg_Descriptor *a5 = Alt_Seg_Desc(SEG_TEMP_VAR);
    add_args = a5 && (a5->flags & SEGF_ARGS_BELOW) && a5->base == d4->base;
  }
  // Running sizes go back to their initial value before any home is placed again, because the loop
  // below allocates from the start. Segments 3 and 6 keep theirs.
  for (int j = 1; j < SEG_COUNT; ++j) {
    Seg_Descriptor *d = Seg_Desc(j);
    if (!d || !has_alt(j) || j == 3 || j == 6) continue;
    if (d->init_size && d->size) *d->size = d->init_size;
  }
  bool first_shape = true;
  std::vector<const int32_t *> grown;  // running sizes already moved past the arguments
  for (int j = 1; j < SEG_COUNT; ++j) {
    Seg_Descriptor *d = Seg_Desc(j);
    if (!d || !has_alt(j)) continue;
    // Symbols in segments above 7 are all matched under number 8.
    const int b = j <= 7 ? j : 8;
    const bool based_like_5 = d5 && d->base == d5->base;
    const int32_t args = add_args && based_like_5 ? p.actual_arg_size : 0;
    if (j == SEG_FORMAL) {
      // Formals keep their order and spacing: all move by the same difference between the two
      // starts and change to formal_st as base. Formals held in registers or without a home are
      // passed over.
      const int32_t delta = d->start - facts.alt_formal_start;
      for (ST *st = p.local_head; st; st = st->next) {
        uint32_t c = ST_class(st);
        if (ST_sclass(st) != SCLASS_FORMAL || c == CLASS_FUNC || c == CLASS_LABEL ||
            ST_formal_kind(st) == FORMAL_REG || ST_formal_kind(st) == FORMAL_CFORM || st->ofst == ST_UNALLOCATED ||
            st == p.formal_st)
          continue;
        st->ofst += delta;
        st->base = p.formal_st;
        st->flags_c &= ~C_DEFERRED;
      }
      continue;
    }
    const Seg_Descriptor *alt = Alt_Seg_Desc(j);
    // True when the two descriptors differ only in base and start value. The old offsets then stay
    // good on the new base, and homes need only the argument shift, not a new allocation.
    bool same_shape = facts.object_model == 3 && alt && d5 && Seg_Desc(1) &&
                      Seg_Desc(1)->base == d5->base && d->base == d5->base && alt->base &&
                      alt->base != d->base && alt->start_value && alt->start_value != d->start_value &&
                      alt->start == d->start && alt->counter == d->counter &&
                      alt->counter_ptr == d->counter_ptr && alt->flags == d->flags;
    if (same_shape && first_shape && d->size && alt->size) {
      first_shape = false;
      *d->size = *alt->size + args;
    } else if (d->size && args && std::find(grown.begin(), grown.end(), d->size) == grown.end()) {
      // Segments that share one running size move it once.
      grown.push_back(d->size);
      *d->size += is_up(d) ? args : -args;
    }
    for (ST *st = p.local_head; st; st = st->next) {
      // A symbol already on the new base has been handled, or was placed there to begin with, so
      // it is not moved a second time.
      if (ST_sclass(st) != SCLASS_LOCAL || ST_seg(st) != b || st->ofst == ST_UNALLOCATED ||
          st->base == d->base)
        continue;
      ST *old_base = st->base;
      int32_t old_ofst = st->ofst;
      st->base = d->base;
      if (same_shape) {
        st->ofst += args;
        continue;
      }
      // A deferred local changes its base now, but its offset is left for Commit_Deferred_Locals
      // to settle.
      if (st->flags_c & C_DEFERRED) continue;
      const int32_t size = st->ty ? st->ty->size : 0;
      const TY *aty = st->ty;
      int32_t cur = d->size ? *d->size : 0;
      int32_t ofst;
      if (is_up(d)) {
        int32_t align = ty_align(aty);
        int32_t psize = size;
        if (align > 16 && !realign_allowed) {
          ofst = floor_to((int64_t)cur + 15, 16);
          psize = floor_to((int64_t)size + align - 1, 16);
        } else {
          ofst = Data_Alignment(j, aty, cur, true);
        }
        // Keeps the alignment that the old home happened to have, since code may rely on more than
        // the type promises. An old offset of 12 on a base with bias 4 counts as 8, so a 16-byte
        // object is aligned like an R8 again; a remainder of 2 or 6 asks only for that of an I2.
        if (size > 1) {
          int32_t old = old_ofst - (old_base && (old_base->flags_a & A_BIAS4) ? 4 : 0);
          if ((old & 1) == 0) {
            int32_t res = ((old % 8) + 8) % 8;
            const TY *like = (res == 0 || res == 4) ? BETYPE_TY(size > 4 ? BETYPE_R8 : BETYPE_I4)
                                                    : BETYPE_TY(BETYPE_I2);
            ofst = Data_Alignment(j, like, ofst, true);
          }
        }
        if (d->size) *d->size = ofst + psize;
      } else {
        ofst = Data_Alignment(j, aty, cur - size, false);
        if (d->size) *d->size = ofst;
      }
      st->ofst = ofst;
    }
  }
}

}  // namespace

// A leaf keeps its exact size, since it makes no calls. Other routines get at least 64 bytes,
// rounded up to 8: 20 becomes 64 and 70 becomes 72.
int32_t Outgoing_Arg_Area_Size() {
  const PU_IR &p = PU();
  if (p.leaf) return p.actual_arg_size;
  return (std::max(p.actual_arg_size, int32_t(64)) + 7) / 8 * 8;
}

// Runs once the locals are allocated and the argument area is known. The order matters: the
// argument size is fixed first, the base is chosen next, homes are shifted after that, and the gap
// is measured last from the final sizes.
void Local_Var_Offset_Adj() {
  PU_IR &p = PU();
  p.actual_arg_size = Outgoing_Arg_Area_Size();
  // A realigned stack pointer no longer has a fixed distance to the incoming frame, so the frame
  // pointer becomes necessary. The stack is already aligned to 16, so a max_align of 64 needs at
  // most 48 extra bytes.
  if (realign_allowed && p.max_align) {
    p.uses_fp = true;
    p.realign_amount = p.max_align - 16;
    p.realign_alloca = p.alloca_used;
  }
  if (p.uses_fp) {
    Swap_Alt_Seg_Descriptors();
    const Seg_Descriptor *d5 = Seg_Desc(SEG_TEMP_VAR);
    // Confirms that the swap really put the frame-pointer descriptors in place before homes are
    // moved to them.
    if (!d5 || !d5->base || !d5->base->name || std::strcmp(d5->base->name, ".FRAME.") != 0) {
      site(__LINE__);
      Internal_Error("Seg vs Alt descriptors mismatch");
    }
    rebase_for_frame_pointer();
  }
  if (p.actual_arg_size != 0) {
    Seg_Descriptor *d4 = Seg_Desc(SEG_ACTUAL_ARG);
    if (d4) {
      if (d4->base && !(d4->base->flags_c & C_GLOBAL)) {
        // A base of the routine's own frame: what sits on it is one of its
        // locals (a global or a routine outlives the frame). Walking every
        // global and routine of the unit here, once per routine, made a
        // unit with thousands of library routines quadratic.
        for (ST *st = p.local_head; st; st = st->next)
          if (st->base == d4->base && st != d4->base) st->ofst += p.actual_arg_size;
      } else {
        // A global base may carry symbols that are not on this routine's local list, so the whole
        // symbol table is walked.
        int state;
        for (ST *st = First_ST(&state); st; st = Next_ST(st, &state))
          if (st->base == d4->base && st != d4->base) st->ofst += p.actual_arg_size;
      }
      if (d4->size) *d4->size += p.actual_arg_size;
      // Homes made after this pass (the back end's temporaries) take the
      // shared running size of the locals on the same base: move it past
      // the shifted homes too, or a later temporary lands on a local.
      const Seg_Descriptor *d1 = Seg_Desc(SEG_LOCAL_VAR);
      if (d1 && d1->base == d4->base && d1->size && d1->size != d4->size) *d1->size += p.actual_arg_size;
    }
    // The shift may have carried the scratch home out of reach of its limit. It is then given up,
    // which is possible only if a scratch register was set aside earlier.
    if (p.scratch_st && p.scratch_st->ofst > p.scratch_limit) {
      p.scratch_st = nullptr;
      if (p.scratch_reserved < 1) {
        site(__LINE__);
        Internal_Error("did not reserve last-minute scratch reg");
      }
    }
  }
  if (!p.deferred_mode) SSP_Decision();
  // Comes last because it reads the running size after all shifts, and Layout_Temps rewrites that
  // size and the offsets.
  p.res_sp = Reserved_Stack_Size();
  if (p.res_sp > 0) Layout_Temps(p.res_sp);
}

// The lowest offset that belongs to locals or temporaries. Repacking leaves items below it alone,
// as that part of the frame holds the linkage and outgoing arguments.
int32_t Min_Non_Arg_Ofst() {
  PU_IR &p = PU();
  const Seg_Descriptor *d1 = Seg_Desc(SEG_LOCAL_VAR), *d5 = Seg_Desc(SEG_TEMP_VAR);
  int32_t m = is_up(d1) ? d1->start : 0;
  if (is_up(d5) && d5->start > m) m = d5->start;
  if ((d1 && (d1->flags & SEGF_ARGS_BELOW)) || (d5 && (d5->flags & SEGF_ARGS_BELOW))) m += p.actual_arg_size;
  return m;
}

// A segment marked SEGF_NEGATED keeps its size as a negative number, so the sign is turned to give
// a length. A missing segment or size counts as 0.
int32_t Seg_Frame_Len(bool locals_only) {
  auto len = [](const Seg_Descriptor *d) -> int32_t {
    if (!d || !d->size) return 0;
    return (d->flags & SEGF_NEGATED) ? -*d->size : *d->size;
  };
  int32_t l = len(Seg_Desc(SEG_LOCAL_VAR));
  if (!locals_only) l += len(Seg_Desc(SEG_TEMP_VAR));
  return l;
}

// Rounds up to max_align, or to 16 when no stricter alignment was asked for. A length of 100
// becomes 112, or 128 with a max_align of 32.
int32_t Rounded_Frame_Len(bool locals_only) {
  int32_t a = PU().max_align ? PU().max_align : 16;
  int64_t l = Seg_Frame_Len(locals_only);
  return (int32_t)((l + a - 1) / a * a);
}

void Clear_Frame_Sizes() {
  PU_IR &p = PU();
  p.frame_len = p.stack2 = p.res_stack = 0;
  p.actual_arg_size = 0;
  // These are just the routine's own slots; the data section sizes from slot 8 on are not touched.
  for (int i = 0; i < 8; ++i) p.seg_size[i] = 0;
}

// The size fields are compared as pointers: what counts is that both segments use the same
// counter, not that two counters are equal at the moment.
bool Same_Frame_Layout() {
  const Seg_Descriptor *d1 = Seg_Desc(SEG_LOCAL_VAR), *d5 = Seg_Desc(SEG_TEMP_VAR);
  return d1 && d5 && d1->base == d5->base && d1->flags == d5->flags &&
         d1->start_value == d5->start_value && d1->size == d5->size && d1->start == d5->start;
}

// Decides whether offsets alone describe the frame well enough to reason about it. Routines with
// several entry points or a reserved gap are refused, as are bases other than .STACK. and .FRAME.
bool Is_Frame_Analysable(bool same_layout) {
  PU_IR &p = PU();
  ST *pu = Cur_PU ? Cur_PU->pu_st : nullptr;
  if (pu && (pu->flags_a & (A_FIXED_FRAME | A_NO_FRAME))) return false;
  int entries = 0;
  for (ST_Chain *c = p.entry_points; c; c = c->next) ++entries;
  if (entries > 1 || p.res_sp > 0) return false;
  auto seg_ok = [](const Seg_Descriptor *d) {
    if (!d || !(d->flags & SEGF_BIASED) || !d->base || !d->base->name) return false;
    if (std::strcmp(d->base->name, ".STACK.") != 0 && std::strcmp(d->base->name, ".FRAME.") != 0) return false;
    if ((d->flags & SEGF_UP) && (d->flags & SEGF_NEGATED)) return false;
    int32_t s = d->size ? *d->size : 0;
    // The running size must have the sign that fits the direction of growth; the opposite sign
    // means it wrapped or was never set up for that direction.
    if ((d->flags & SEGF_UP) ? s < 0 : s > 0) return false;
    return true;
  };
  const Seg_Descriptor *d1 = Seg_Desc(SEG_LOCAL_VAR), *d5 = Seg_Desc(SEG_TEMP_VAR);
  if (!seg_ok(d1) || !seg_ok(d5)) return false;
  // Two segments on one base could overlap unless they also share their layout, which the caller
  // reports through same_layout.
  if (d1->base == d5->base && !same_layout) return false;
  return true;
}

// ---- frame items and re-packing -------------------------------------------------------

namespace {

// Deferred and settled symbols form two separate lists, because the offsets of the first are still
// provisional. A settled symbol counts if it sits on the base of the locals or temporaries, and
// the base symbol itself does not.
bool item_member(const ST *st, bool deferred) {
  uint32_t c = ST_class(st);
  if (c == CLASS_FUNC || c == CLASS_LABEL) return false;
  if (deferred) return (st->flags_c & C_DEFERRED) != 0;
  if (st->flags_c & C_DEFERRED) return false;
  if (st->base == st) return false;
  const Seg_Descriptor *d1 = Seg_Desc(SEG_LOCAL_VAR), *d5 = Seg_Desc(SEG_TEMP_VAR);
  return (d1 && st->base == d1->base) || (d5 && st->base == d5->base);
}

bool item_order(const Stack_Item &a, const Stack_Item &b) {
  if (a.ofst != b.ofst) return a.ofst < b.ofst;
  return a.size < b.size;
}

int32_t item_align(const Stack_Item &i) { return i.st && i.st->ty ? i.st->ty->align : 1; }

// Set by the public routines before they sort or pack; it is a file variable because the
// comparison function takes no further argument.
int32_t g_min_ofst;

// Among movable items, those that stay come before removed ones, then address-taken ones, then
// those flagged ITEM_EXPR. After that come items that are loaded before those only stored, and
// stricter alignment before looser. Offset and size settle the rest.
bool repack_order(const Stack_Item &a, const Stack_Item &b) {
  if (a.ofst >= g_min_ofst && b.ofst >= g_min_ofst &&
      !((a.flags & ITEM_REMOVED) && (b.flags & ITEM_REMOVED))) {
    bool ra = a.flags & ITEM_REMOVED, rb = b.flags & ITEM_REMOVED;
    if (ra != rb) return !ra;
    bool ta = a.flags & ITEM_ADDR_TAKEN, tb = b.flags & ITEM_ADDR_TAKEN;
    if (ta != tb) return ta;
    bool ea = a.flags & ITEM_EXPR, eb = b.flags & ITEM_EXPR;
    if (ea != eb) return ea;
    if (!ea && !eb) {
      bool sa = (a.flags & ITEM_STORE) && !(a.flags & ITEM_LOAD);
      bool sb = (b.flags & ITEM_STORE) && !(b.flags & ITEM_LOAD);
      if (sa != sb) return !sa;
    }
    if (item_align(a) != item_align(b)) return item_align(a) > item_align(b);
  }
  return item_order(a, b);
}

// The packed length of the items that stay; places them when `assign`.
int64_t pack(Stack_Item *items, int n, bool assign, bool *changed) {
  PU_IR &p = PU();
  int64_t pos = g_min_ofst;
  for (int i = 0; i < n; ++i) {
    Stack_Item &it = items[i];
    if ((it.flags & ITEM_REMOVED) || it.ofst < g_min_ofst) continue;
    int32_t a = item_align(it);
    int64_t size = it.size;
    // Offsets are counted from a 16-byte aligned base, so a stricter alignment could not be kept
    // by moving items.
    if (a > 16) {
      site(__LINE__);
      Internal_Error("stack-alignment:%d, vbl alignment:%d, MaxAlign:%d, Stack Reallocation should have been disabled",
                     16, a, p.max_align);
    }
    // With pos at 68, an item aligned to 8 and 8 bytes long goes to 72 and leaves pos at 80.
    if (a > 1) pos = floor_to(pos + a - 1, a);
    if (assign) {
      if (it.ofst != (int32_t)pos) *changed = true;
      it.ofst = (int32_t)pos;
      it.st->ofst = (int32_t)pos;
    }
    pos += size;
  }
  return pos;
}

}  // namespace

// Gives the array length needed by Fill_Frame_Items when called with the same deferred flag, as
// both use item_member.
int Count_Frame_Items(bool deferred) {
  int n = 0;
  for (ST *st = PU().local_head; st; st = st->next)
    if (item_member(st, deferred)) ++n;
  return n;
}

// Fills at most n items from the local list, sorts them and tells whether the frame can be
// analysed. The answer is false if a size is negative or if two neighbours in the sorted list
// overlap.
bool Fill_Frame_Items(Stack_Item *items, int n, int32_t arg_base, bool deferred) {
  int k = 0;
  bool analysable = true;
  for (ST *st = PU().local_head; st && k < n; st = st->next) {
    if (!item_member(st, deferred)) continue;
    Stack_Item &it = items[k++];
    it = Stack_Item{};
    it.st = st;
    // Negative offsets are lifted by arg_base so that items compare on one scale; the raw offset
    // is kept beside it.
    it.ofst = st->ofst < 0 ? st->ofst + arg_base : st->ofst;
    it.ofst_before_deferral = st->ofst;
    it.size = st->ty ? st->ty->size : 0;
    if (it.size < 0) {
      it.size = 0;
      analysable = false;
    }
    if (deferred) it.flags |= ITEM_DEFERRED;
    if (st->flags_c & C_ADDR_TAKEN) it.flags |= ITEM_ADDR_TAKEN;
  }
  if (deferred) {
    // Deferred items are sorted by alignment and size, as their offsets are not final, and the
    // serial number makes the order the same on each run.
    std::stable_sort(items, items + k, [](const Stack_Item &a, const Stack_Item &b) {
      if (item_align(a) != item_align(b)) return item_align(a) < item_align(b);
      if (a.size != b.size) return a.size < b.size;
      return a.st->serial < b.st->serial;
    });
  } else {
    std::stable_sort(items, items + k, item_order);
  }
  g_min_ofst = Min_Non_Arg_Ofst();
  // An item at 64 with 12 bytes ends at 76, so a neighbour at 72 overlaps it and neither can be
  // treated as separate storage.
  for (int i = 0; i + 1 < k; ++i)
    if (items[i].ofst >= g_min_ofst && items[i + 1].ofst >= g_min_ofst &&
        items[i].ofst + items[i].size > items[i + 1].ofst)
      analysable = false;
  return analysable;
}

// Moves the remaining locals together to shorten the frame, and answers 1 if something changed.
// Frames with an alignment above 16 are left alone, which keeps pack from raising its internal
// error.
int Repack_Locals(Stack_Item *items, int n) {
  if (!Stack_Realloc || PU().max_align != 0) return 0;
  g_min_ofst = Min_Non_Arg_Ofst();
  std::stable_sort(items, items + n, repack_order);
  Seg_Descriptor *d1 = Seg_Desc(SEG_LOCAL_VAR);
  int32_t old_size = d1 && d1->size ? *d1->size : 0;
  bool changed = false;
  // The first call only measures. Padding in the new order can make the frame longer, and in that
  // case nothing has been written yet and the old layout stands.
  int64_t len = pack(items, n, false, &changed);
  if (len > old_size) return 0;
  len = pack(items, n, true, &changed);
  if (d1 && d1->size) *d1->size = (int32_t)len;
  if (!changed && n > 0) {
    const Stack_Item &last = items[n - 1];
    if (last.ofst < g_min_ofst && last.ofst < old_size) changed = true;
  }
  return changed ? 1 : 0;
}

// Takes the homes away from items that nothing refers to, and first cuts the frame back to the end
// of the last item still in use. Callers must have set ITEM_REFERENCED beforehand, or live
// variables would lose their homes.
int Drop_Unreferenced(int n, Stack_Item *items) {
  PU_IR &p = PU();
  if (!Stack_Realloc || p.max_align != 0 || n <= 0) return 0;
  g_min_ofst = Min_Non_Arg_Ofst();
  int64_t e = g_min_ofst;
  for (int i = 0; i < n; ++i) {
    const Stack_Item &it = items[i];
    if (!(it.flags & ITEM_REFERENCED) || (it.flags & ITEM_REMOVED)) continue;
    int32_t a = item_align(it);
    int64_t size = it.size;
    if (a > 16) {
      site(__LINE__);
      Internal_Error("stack-alignment:%d, vbl alignment:%d, MaxAlign:%d, Stack Reallocation should have been disabled",
                     16, a, p.max_align);
    }
    // Tracks the highest end among items in use. With a minimum of 64, items at 64 with 8 bytes
    // and at 96 with 4 bytes give 100.
    if (it.ofst + size > e) e = it.ofst + size;
  }
  Seg_Descriptor *d1 = Seg_Desc(SEG_LOCAL_VAR);
  // The size is cut only when locals and temporaries share one layout, and only downward.
  // Otherwise e, which covers both kinds, would not describe the local segment by itself.
  if (Same_Frame_Layout() && e < Seg_Frame_Len(true) && d1 && d1->size) *d1->size = (int32_t)e;
  bool any = false;
  for (int i = 0; i < n; ++i)
    if (!(items[i].flags & (ITEM_REFERENCED | ITEM_REMOVED))) any = true;
  if (!any) return 0;
  // Static, so the names stay distinct from one routine to the next.
  static int32_t unref_counter;
  char buf[48];
  std::snprintf(buf, sizeof buf, IR_Building_Stage ? ".fe.unref.local.%d" : ".be.unref.local.%d",
                ++unref_counter);
  ND *rad = Gen_Radical_Var(BETYPE_TY(BETYPE_I4));
  char *name = (char *)mem_alloc_local(std::strlen(buf) + 1);
  std::strcpy(name, buf);
  rad->st->name = name;
  for (int i = 0; i < n; ++i) {
    Stack_Item &it = items[i];
    if (it.flags & (ITEM_REFERENCED | ITEM_REMOVED)) continue;
    it.flags |= ITEM_REMOVED;
    // All dropped symbols share the base and unallocated offset of the one radical, so no frame
    // space is tied to them. ITEM_REMOVED keeps pack and a later call from treating them as live.
    it.st->base = rad->st->base;
    it.st->ofst = rad->st->ofst;
    it.st->flags_c &= ~(C_ADDR_TAKEN | C_DEFERRED);
  }
  return 1;
}

// Gives each deferred local its final home, in the order of the local list, so that order decides
// the offsets.
void Commit_Deferred_Locals() {
  PU_IR &p = PU();
  for (ST *st = p.local_head; st; st = st->next)
    if (st->flags_c & C_DEFERRED) Commit_Allocate_As_Stack_Var(st);
  if (Cur_PU && Cur_PU->pu_st) Cur_PU->pu_st->flags_a &= ~A_DEFERRED_LOCALS;
  // Cleared after the walk, so locals made from now on get final homes at once.
  p.deferred_mode = false;
}
