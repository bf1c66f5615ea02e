/*
 * Holds the back end's symbols: unit-wide variables and routines on two lists, the current
 * routine's locals and labels on lists in PU(), and shared constants in a hash table. Init_Stab
 * starts a unit, Init_PU_Frame_Syms then sets up a routine, and Dealloc_Local_Mem drops that
 * routine's symbols. Name look-ups test a bit filter before they walk a list and create the symbol
 * when it is missing, marked CLASS_NEW for the caller to fill in. First_ST and Next_ST string
 * globals, locals and routines into one walk, which Dump_ST and Adjust_Based_Offsets use.
 */
#include "com/ir/symtab.h"

#include "com/ir/print/frame_print.h"
#include "com/ir/print/ins_print.h"
#include "com/ir/print/ty_print.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/debug/debug_info.h"
#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/ir/frame.h"
#include "com/ir/sections.h"
#include "com/driver/memmgt.h"
#include "com/driver/pages_vector.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/driver/trace.h"
#include "com/ir/tree.h"

namespace {

void site(int line) { SET_ERROR_SITE("symtab", line); }

constexpr uint32_t FILTER_BITS = 7789;
// Rounds up to whole words: (7789 + 31) / 32 = 244 words, which hold 7808 bits.
constexpr uint32_t FILTER_WORDS = (FILTER_BITS + 31) / 32;

// Unit-wide state.
ST *global_head, *global_tail, *global_hint;
ST *routine_head, *routine_tail, *routine_hint;
int64_t const_lookups, const_made;
// The constants by bytes and TY: a routine with a hundred thousand
// distinct constants (a big switch) walked chains of a hundred on every
// look-up. Open addressing over the STs themselves, which
// hold the bytes and the TY: a map node per constant cost more than the
// constant's own record.
struct Const_Slot {
  size_t hash;
  ST *st;  // null: empty
};
// A power of two, at most three quarters full: the probes compare the
// stored hashes first and a run of slots shares a cache line, while half
// full took twice the memory for a unit of many distinct constants.
mem_pages_vector<Const_Slot> const_slots;
size_t const_count;

// The TY's address is part of the hash and of the match, so equal bytes of two types stay two
// constants.
size_t const_hash(std::string_view bytes, const TY *ty) {
  return std::hash<std::string_view>()(bytes) ^ (std::hash<const void *>()(ty) * 31);
}

std::string_view const_bytes(const ST *st) { return std::string_view(st->name, st->csz > 0 ? (size_t)st->csz : 0); }

// Linear probing stops at the first empty slot. That needs a table that is never full and from
// which no single entry is removed, and a power-of-two size for the mask.
ST *find_const(std::string_view bytes, const TY *ty, size_t hash) {
  if (const_slots.empty()) return nullptr;
  const size_t mask = const_slots.size() - 1;
  for (size_t i = hash & mask; const_slots[i].st; i = (i + 1) & mask) {
    const Const_Slot &c = const_slots[i];
    if (c.hash == hash && c.st->ty == ty && const_bytes(c.st) == bytes) return c.st;
  }
  return nullptr;
}

void place_const(size_t hash, ST *st) {
  const size_t mask = const_slots.size() - 1;
  size_t i = hash & mask;
  while (const_slots[i].st) i = (i + 1) & mask;
  const_slots[i] = Const_Slot{hash, st};
}

// Grows before the insertion that would pass three quarters. With 1024 slots the 768th constant
// still fits (768 * 4 = 1024 * 3), and the 769th doubles the table to 2048. An empty table also
// meets the test and starts at 1024.
void enter_const(size_t hash, ST *st) {
  if ((const_count + 1) * 4 > const_slots.size() * 3) {
    mem_pages_vector<Const_Slot> old(const_slots.empty() ? 1024 : const_slots.size() * 2, Const_Slot{0, nullptr});
    old.swap(const_slots);
    for (const Const_Slot &c : old)
      if (c.st) place_const(c.hash, c.st);
  }
  place_const(hash, st);
  ++const_count;
}

uint32_t *global_filter, *local_filter;
int32_t serial_counter;
int32_t label_counter;
bool sort_by_line;
int walk_state;

ST *data_bases[7];
ST *literal_data;
ST bour_st, bois_st, bofpv_st;

const char *const data_base_names[7] = {"CLDATA.", "SDATA.", "SDATA2.", "BSS.",
                                        "CLRDATA.", "STRINGDATA.", "CONSTDATA."};

// Bit 0 is the top bit of word 0. Position 37 falls in word 37 / 32 = 1 with the mask 0x80000000
// >> 5 = 0x04000000. filter_bit must compute the same place.
void set_filter_bit(uint32_t *filter, const char *name) {
  uint32_t bit = Hash_String(name) % FILTER_BITS;
  filter[bit / 32] |= 0x80000000u >> (bit % 32);
}

bool filter_bit(const uint32_t *filter, const char *name) {
  uint32_t bit = Hash_String(name) % FILTER_BITS;
  return filter[bit / 32] & (0x80000000u >> (bit % 32));
}

void make_filters() {
  if (!global_filter) global_filter = (uint32_t *)mem_heap_calloc(FILTER_WORDS, sizeof(uint32_t));
  if (!local_filter) local_filter = (uint32_t *)mem_heap_calloc(FILTER_WORDS, sizeof(uint32_t));
}

// Links `st` into a list kept in order of its key (the declaration line
// while sorting is on, else 0 so that every ST is appended).
ST *insert_sorted(ST *st, ST *&head, ST *&tail, int32_t key, ST *hint) {
  st->line = key;
  st->next = nullptr;
  if (!head) {
    head = tail = st;
  } else if (key < 1 || (tail->line > 0 && tail->line < key)) {
    tail->next = st;
    tail = st;
  } else if (key < head->line) {
    st->next = head;
    head = st;
  } else {
    // The hint saves walking from the head but is used only when it lies strictly before the key.
    // Equal keys are passed over, so symbols of one line keep their creation order: 5 put into 3,
    // 7, 7 lands after 3, and another 7 lands last.
    ST *prev = (hint && hint->line < key) ? hint : head;
    while (prev->next && prev->next->line <= key) prev = prev->next;
    st->next = prev->next;
    prev->next = st;
    if (!st->next) tail = st;
  }
  return key > 0 ? st : hint;
}

ST *alloc_st(bool global) {
  if (global) return (ST *)mem_alloc_file(sizeof(ST));
  ST *st = (ST *)mem_alloc_local(sizeof(ST));
  st->home = ST_HOME_LOCAL;
  return st;
}

ST *make_pseudo(const char *name) {
  ST *st = New_ST(0, 1);
  st->name = name;
  Set_ST_sclass(st, SCLASS_STATIC);
  st->ty = BETYPE_TY(BETYPE_I4);
  st->base = st;
  return st;
}

ST *frame_sym(const char *name, int betype) {
  ST *st = Find_Local_Named_ST(name);
  Set_ST_class(st, CLASS_VAR);
  st->ty = BETYPE_TY(betype);
  st->base = st;
  st->ofst = 0;
  return st;
}

}  // namespace

Stab_Debug_Flags Stab_Debug_Switches;

// Bytes are sign-extended before they are added: 0xE9 counts as -23, modulo 2^32. The
// multiplications are shift-and-add steps, 1025 being 1 + 2^10, 9 being 1 + 2^3 and 32769 being 1
// + 2^15.
uint32_t Hash_String(const char *text) {
  if (!text) return 0;
  uint32_t h = 0;
  for (const unsigned char *p = (const unsigned char *)text; *p; ++p) {
    h += (uint32_t)(int32_t)(int8_t)*p;
    h *= 1025;
    h ^= h >> 6;
  }
  h *= 9;
  h ^= h >> 11;
  h *= 32769;
  return h;
}

bool Stab_Sort_By_Line() { return sort_by_line; }
int32_t ST_Serial_Count() { return serial_counter; }

ST *New_ST(int32_t line, int global) {
  ST *st = alloc_st(global);
  st->flags_a = st->flags_b = st->flags_c = 0;
  int32_t key = sort_by_line ? line : 0;
  if (global) {
    global_hint = insert_sorted(st, global_head, global_tail, key, global_hint);
    st->flags_c |= C_GLOBAL;
  } else {
    PU_IR &p = PU();
    p.local_hint = insert_sorted(st, p.local_head, p.local_tail, key, p.local_hint);
  }
  st->serial = ++serial_counter;
  // Stored after the insertion, which left the sort key in this field; with sorting off that key
  // is 0 and the real line would be lost.
  st->line = line;
  Set_ST_class(st, CLASS_VAR);
  return st;
}

ST *New_Func_ST(int32_t line) {
  ST *st = alloc_st(true);
  routine_hint = insert_sorted(st, routine_head, routine_tail, sort_by_line ? line : 0, routine_hint);
  st->flags_c |= C_GLOBAL;
  st->serial = ++serial_counter;
  st->line = line;
  Set_ST_class(st, CLASS_FUNC);
  return st;
}

// Labels go to the front of their own list, newest first, and stay outside the First_ST walk.
ST *New_Label_ST_Raw() {
  ST *st = alloc_st(false);
  PU_IR &p = PU();
  st->next = p.label_head;
  p.label_head = st;
  st->serial = ++serial_counter;
  Set_ST_class(st, CLASS_LABEL);
  return st;
}

ST *New_Label_ST() {
  ST *st = New_Label_ST_Raw();
  st->label_no = ++label_counter;
  // The name points at the bytes of the label number, not at text, so code that treats names as
  // strings must test for CLASS_LABEL first, as Print_ST does.
  st->name = reinterpret_cast<const char *>(&st->label_no);
  return st;
}

ST *First_Label_ST() { return PU().label_head; }

// Made on first request and from the pool that holds the symbol, so that both have the same
// lifetime.
ST_Aside *ST_Aside_Of(ST *st) {
  if (!st->aside)
    st->aside = (ST_Aside *)(st->home == ST_HOME_LOCAL ? mem_alloc_local(sizeof(ST_Aside))
                                                       : mem_alloc_file(sizeof(ST_Aside)));
  return st->aside;
}

void Copy_ST_Aside(ST *to, const ST *from) {
  // If to began as a plain copy of from, it still shares from's aside; without this reset the copy
  // below would write into that shared record.
  to->aside = nullptr;
  if (from->aside) *ST_Aside_Of(to) = *from->aside;
}

// Copies what describes the symbol but gives dst a serial of its own. The list link, base, offset
// and aside of dst stay as they were, so dst keeps its place in its list.
void Copy_ST(ST *dst, const ST *src) {
  dst->serial = ++serial_counter;
  dst->flags_a = src->flags_a;
  dst->flags_b = src->flags_b;
  dst->flags_c = src->flags_c;
  dst->scope = src->scope;
  dst->line = src->line;
  dst->name = src->name;
  dst->username = src->username;
  dst->ty = src->ty;
}

// Returns the existing symbol or makes one of CLASS_NEW, which is how callers tell the two apart.
// The name pointer is stored without a copy and has to outlive the symbol. Filter bits are set
// here and nowhere else.
ST *Find_Named_ST(const char *name, int global) {
  make_filters();
  if (global) {
    // A clear bit means no look-up has entered this name, and both walks are skipped; a set bit
    // may come from another name with the same hash position, so strcmp decides.
    if (filter_bit(global_filter, name)) {
      for (ST *st = global_head; st; st = st->next)
        if (st->name && std::strcmp(st->name, name) == 0) return st;
      for (ST *st = routine_head; st; st = st->next)
        if (st->name && std::strcmp(st->name, name) == 0) return st;
    }
  } else if (filter_bit(local_filter, name)) {
    for (ST *st = PU().local_head; st; st = st->next)
      if (st->name && std::strcmp(st->name, name) == 0) return st;
  }
  ST *st = New_ST(0, global);
  Set_ST_class(st, CLASS_NEW);
  st->name = name;
  set_filter_bit(global ? global_filter : local_filter, name);
  return st;
}

ST *Find_Global_Named_ST(const char *name) { return Find_Named_ST(name, 1); }
ST *Find_Local_Named_ST(const char *name) { return Find_Named_ST(name, 0); }

// Copies the name first because a new symbol keeps the pointer. A symbol that already has a class
// comes back unchanged; a new one becomes an extern function but stays on the global list, not the
// routine list.
ST *Extern_Routine_ST(const char *name) {
  ST *st = Find_Global_Named_ST(Copy_Str_Global(name));
  if (ST_class(st) == CLASS_NEW) {
    Set_ST_class(st, CLASS_FUNC);
    Set_ST_sclass(st, SCLASS_EXTERN);
    st->flags_c |= C_GLOBAL;
    st->ty = nullptr;
  }
  return st;
}

ST *Enter_Const_ST(const void *bytes, int32_t length, TY *ty) {
  ++const_lookups;
  const std::string_view key((const char *)bytes, length > 0 ? (size_t)length : 0);
  const size_t hash = const_hash(key, ty);
  if (ST *found = find_const(key, ty, hash)) return found;
  ST *st = New_Const_ST(length, bytes, ty);
  enter_const(hash, st);
  return st;
}

// Makes a constant without entering it in the table or on a list, so a direct call yields an ST
// that later look-ups do not share. The bytes are copied into the file pool, and csz, not a
// terminator, gives their length.
ST *New_Const_ST(int32_t length, const void *bytes, TY *ty) {
  ST *st = (ST *)mem_alloc_file(sizeof(ST));
  char *copy = (char *)mem_alloc_file((size_t)length + 1);
  if (length > 0) std::memcpy(copy, bytes, (size_t)length);
  st->name = copy;
  st->flags_c = C_GLOBAL;
  Set_ST_class(st, CLASS_CONST);
  st->csz = length;
  st->ty = ty;
  ++const_made;
  return st;
}

ST *Const_String_ST(int32_t length, const void *bytes) {
  TY *ty = Find_Derived_TY(BETYPE_TY(BETYPE_I1), length);
  ST *st = Enter_Const_ST(bytes, length, ty);
  // The ST may be one found in the table; if it already has a base, its data is not allocated a
  // second time.
  if (!st->base) Allocate_Const_Data(st);
  return st;
}

// Gives 1 with *out filled, or 0 with *out untouched. A symbol flagged as having a constant value
// is judged by that value alone; otherwise a constant qualifies when its size is that of a TCON,
// whose bytes are then copied out.
int Const_ST_Value(const ST *st, TCON *out) {
  if (st->flags_b & B_HAS_CONST_VAL) {
    if (!ST_const_val(st)) return 0;
    Const_Node_Tcon(out, ST_const_val(st));
    return 1;
  }
  if (ST_class(st) == CLASS_CONST && st->csz == (int32_t)sizeof(TCON)) {
    std::memcpy(out, st->name, sizeof(TCON));
    return 1;
  }
  return 0;
}

// Unlinks the symbol without freeing it and returns the tail from before the removal: taking C out
// of A, B, C makes B the tail and returns C. A symbol that is not on the list ends in an internal
// error.
ST *Remove_Global_ST(ST *st) {
  ST *old_tail = global_tail;
  ST *prev = nullptr;
  ST *cur = global_head;
  while (cur != st) {
    if (cur == global_tail) {
      site(__LINE__);
      Internal_Error("Didn't find required variable in list");
    }
    prev = cur;
    cur = cur->next;
    if (!cur) {
      site(__LINE__);
      Internal_Error("Corrupted list, NULL terminator found before tail");
    }
  }
  if (prev) prev->next = st->next;
  else global_head = st->next;
  if (global_tail == st) global_tail = prev;
  // A hint left on the removed symbol could make a later sorted insertion link into a node that is
  // off the list.
  if (global_hint == st) global_hint = prev;
  st->next = nullptr;
  return old_tail;
}

void Adjust_Based_Offsets(ST *base, int32_t delta) {
  auto adjust = [&](ST *st) {
    if (st->base == base && st != base && ST_class(st) != CLASS_FUNC &&
        ST_sclass(st) != SCLASS_FORMAL)
      st->ofst += delta;
  };
  // Symbols based on the local segment's base are looked for on the local list alone; for another
  // base the globals, locals and routines are walked.
  const Seg_Descriptor *locals = Seg_Desc(SEG_LOCAL_VAR);
  if (locals && base == locals->base) {
    for (ST *st = PU().local_head; st; st = st->next) adjust(st);
    return;
  }
  int state;
  for (ST *st = First_ST(&state); st; st = Next_ST(st, &state)) adjust(st);
}

void Mark_ST(ST *st) { st->flags_a |= A_MARK; }

// The phase is 0 for globals, 1 for locals, 2 for routines and 3 for the end, and empty lists are
// skipped. It is kept in walk_state, and Next_ST does not read *state, so two walks cannot be
// interleaved.
ST *First_ST(int *state) {
  walk_state = 0;
  ST *st = global_head;
  if (!st) {
    walk_state = 1;
    st = PU().local_head;
  }
  if (!st) {
    walk_state = 2;
    st = routine_head;
  }
  if (!st) walk_state = 3;
  *state = walk_state;
  return st;
}

ST *Next_ST(ST *st, int *state) {
  // The link is read from st itself, so a caller that unlinks st has to step forward first.
  ST *n = st ? st->next : nullptr;
  while (!n && walk_state < 3) {
    ++walk_state;
    if (walk_state == 1) n = PU().local_head;
    else if (walk_state == 2) n = routine_head;
  }
  *state = walk_state;
  return n;
}

const char *Class_Name(uint32_t cls) {
  static const char *const names[] = {"CLASS_0",     "CLASS_NEW",   "CLASS_UNK",  "CLASS_VAR",
                                      "CLASS_FUNC",  "CLASS_CONST", "CLASS_LABEL"};
  if (cls < 7) return names[cls];
  // Four buffers in rotation let up to four unknown classes appear in one print call before a text
  // is overwritten.
  static char bufs[4][80];
  static unsigned next;
  char *b = bufs[next++ & 3];
  std::snprintf(b, sizeof bufs[0], "%x", cls);
  return b;
}

const char *Storage_Name(uint32_t flags_c) {
  static const char *const names[] = {"",       "LOCAL",  "FORMAL", "SAVED",
                                      "COMMON", "EXTERN", "STATIC", "DEFINED"};
  return names[(flags_c & SCLASS_MASK) >> 4];
}

const char *Formal_Kind_Name(uint32_t flags_c) {
  switch (flags_c & FORMAL_MASK) {
    case 0: return "";
    case FORMAL_CFORM: return "CFORM";
    case FORMAL_RADICAL: return "RADICAL";
    default: return "??";
  }
}

Link *Append_Link(Link *chain, void *value) {
  Link *l = (Link *)mem_alloc_local(sizeof(Link));
  l->value = value;
  if (!chain) return l;
  Link *p = chain;
  while (p->next) p = p->next;
  p->next = l;
  return chain;
}

bool Chain_Has(const Link *chain, const void *value) {
  for (; chain; chain = chain->next)
    if (chain->value == value) return true;
  return false;
}

// Relinks the nodes in place; the old head becomes the last node, so callers must go on with the
// returned pointer.
Link *Reverse_Chain(Link *chain) {
  Link *r = nullptr;
  while (chain) {
    Link *n = chain->next;
    chain->next = r;
    r = chain;
    chain = n;
  }
  return r;
}

// Hangs b itself on the end of a without copying, so later changes to b's nodes show in both. The
// two must be separate chains, or the links form a loop.
Link *Concat_Chains(Link *a, Link *b) {
  if (!a) return b;
  Link *p = a;
  while (p->next) p = p->next;
  p->next = b;
  return a;
}

const char *Copy_Str_Global(const char *text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text) + 1;
  char *c = (char *)mem_alloc_file(n);
  std::memcpy(c, text, n);
  return c;
}

ST *Data_Seg_Base(int i) { return i >= 0 && i < 7 ? data_bases[i] : nullptr; }
ST *Literal_Data_ST() { return literal_data; }
ST *BOUR_ST() { return &bour_st; }
ST *BOIS_ST() { return &bois_st; }
ST *BOFPV_ST() { return &bofpv_st; }

// The data indices follow the order of data_base_names. The frame symbols come from PU() and are
// null after Dealloc_Local_Mem has cleared them.
ST *Seg_Base_ST(int base_sym) {
  PU_IR &p = PU();
  switch (base_sym) {
    case SB_STACK: return p.stack_st;
    case SB_FRAME: return p.frame_st;
    case SB_BASE_FRAME: return p.base_frame_st;
    case SB_FORMAL: return p.formal_st;
    case SB_FRAME_LEN: return p.frame_len_st;
    case SB_DFRD: return p.dfrd_st;
    case SB_CLDATA: return data_bases[0];
    case SB_SDATA: return data_bases[1];
    case SB_SDATA2: return data_bases[2];
    case SB_BSS: return data_bases[3];
    case SB_CLRDATA: return data_bases[4];
    case SB_STRINGDATA: return data_bases[5];
    case SB_CONSTDATA: return data_bases[6];
    case SB_LITERALDATA: return literal_data;
    default: return nullptr;
  }
}

bool Is_Frame_Or_Data_Base(const ST *st) {
  if (!st || !st->name) return false;
  static const char *const names[] = {".STACK.", ".FRAME.", ".BASE.FRAME.", "CLDATA.",
                                      "CLRDATA.", "CONSTDATA.", "STRINGDATA.", "LITERALDATA."};
  for (const char *n : names)
    if (std::strcmp(st->name, n) == 0) return true;
  return false;
}

namespace {
// What the driver and the trace module read of symbols and blocks.
void install_readers() {
  pu_st_readers st{};
  st.name = [](const ST *st) -> const char * { return st ? st->name : nullptr; };
  install_pu_st_readers(st);
  trace_ir_readers ir{};
  ir.bb_creation_number = [](const BB *bb) { return bb->number; };
  // The readers call PU() when they run, so they follow the current routine without being
  // installed again.
  ir.first_bb = []() -> const BB * { return PU().first_bb; };
  ir.first_aux_bb = []() -> const BB * { return PU().aux_bb; };
  ir.next_bb = [](const BB *bb) -> const BB * { return bb->next; };
  ir.dump_st = Dump_ST;
  ir.dump_tys = Dump_TYs;
  ir.dump_bb = Dump_BB;
  install_trace_ir_readers(ir);
}
}  // namespace

void Init_Stab() {
  install_readers();
  // A new unit: the previous unit's symbols went with the file pool.
  global_head = global_tail = global_hint = nullptr;
  routine_head = routine_tail = routine_hint = nullptr;
  // The slots point to STs of the previous unit, so the table is emptied; enter_const then begins
  // again with 1024 slots.
  const_slots.clear();
  const_slots.shrink_to_fit();
  const_count = 0;
  if (global_filter) std::memset(global_filter, 0, FILTER_WORDS * sizeof(uint32_t));
  if (local_filter) std::memset(local_filter, 0, FILTER_WORDS * sizeof(uint32_t));
  Reset_Type_Tables();
  Clear_Data_Sizes();
  Stab_Debug_Switches.no_debug_lines = Query_Trace_Flag(-6, 171) != 0;
  Stab_Debug_Switches.switch174 = Query_Trace_Flag(-6, 174) != 0;
  Stab_Debug_Switches.switch175 = Query_Trace_Flag(-6, 175) != 0;
  Set_No_Reserved_Stack(Query_Trace_Flag(-6, 79) == 0);
  make_filters();
  Make_Scalar_TYs();
  for (int i = 0; i < 7; ++i) data_bases[i] = make_pseudo(data_base_names[i]);
  literal_data = make_pseudo("LITERALDATA.");
  Load_Seg_Descriptors();
  sort_by_line = Query_Trace_Flag(-6, 69) != 0;
  Set_Realign_Allowed(Query_Trace_Flag(-6, 226) == 0);
}

void Init_PU_Frame_Syms() {
  Reset_PU_IR();
  PU_IR &p = PU();
  p.frame_len = p.res_stack = p.stack2 = 0;
  p.res_sp = p.res_base = 0;
  p.ssp_mode = p.ssp_needed = 0;
  p.reg = Cur_PU ? Cur_PU->ra_level : 0;
  p.uses_fp = Cur_PU && Cur_PU->fp_used;

  bour_st.name = "B.O.U.R";
  bois_st.name = "B.O.I.S";
  bofpv_st.name = "B.O.F.P.V";
  // These three are static objects, not pool symbols, and are their own bases. They are put on no
  // list here, so walks and name look-ups do not meet them.
  for (ST *s : {&bour_st, &bois_st, &bofpv_st}) {
    Set_ST_class(s, CLASS_VAR);
    s->base = s;
  }

  p.stack_st = frame_sym(".STACK.", BETYPE_U4);
  p.frame_st = frame_sym(".FRAME.", BETYPE_U4);
  p.base_frame_st = frame_sym(".BASE.FRAME.", BETYPE_U4);
  p.formal_st = frame_sym(".FORMAL.", BETYPE_U4);
  Set_ST_sclass(p.formal_st, SCLASS_FORMAL);
  Set_ST_seg(p.formal_st, SEG_FORMAL);
  p.frame_len_st = frame_sym(".FRAME.LEN.", BETYPE_I4);
  p.dfrd_st = frame_sym(".DFRD.", BETYPE_I4);
  for (int i = 0; i < 5; ++i)
    if (data_bases[i]) data_bases[i]->base = data_bases[i];

  // Loaded again now that the routine has its own frame symbols, and before the local segment's
  // start is read below.
  Load_Seg_Descriptors();

  ST *pu_st = Cur_PU ? Cur_PU->pu_st : nullptr;
  // Deferred mode needs a non-zero ra_level, a routine symbol, trace flag 77 unset and none of the
  // three symbol flags that forbid it.
  p.deferred_mode = p.reg != 0 && pu_st && !Query_Trace_Flag(-6, 77) &&
                    !(pu_st->flags_a & (A_FIXED_FRAME | A_NO_FRAME)) &&
                    !(pu_st->flags_b & B_NO_DEFER);
  if (p.deferred_mode) {
    const Seg_Descriptor *s1 = Seg_Desc(SEG_LOCAL_VAR);
    p.dfrd_ofst = s1 ? s1->start : 0;
  }
  p.scratch_st = nullptr;
  p.data_place_counter = 0;
}

// Puts the new entry in front, so the chain runs from the latest entry point to the first;
// Add_Debug_Formal does the same.
void Add_Entry_Point(ST *st) {
  ST_Chain *c = (ST_Chain *)mem_alloc_local(sizeof(ST_Chain));
  c->st = st;
  c->next = PU().entry_points;
  PU().entry_points = c;
}

void Add_Debug_Formal(ST *st) {
  ST_Chain *c = (ST_Chain *)mem_alloc_local(sizeof(ST_Chain));
  c->st = st;
  c->next = PU().debug_formals;
  PU().debug_formals = c;
}

void Dealloc_Local_Mem() {
  PU_IR &p = PU();
  p.local_hint = nullptr;
  p.label_head = nullptr;
  if (local_filter) std::memset(local_filter, 0, FILTER_WORDS * sizeof(uint32_t));
  if (Cur_PU && Cur_PU->pu_st) {
    for (PARAM *pr = ST_params(Cur_PU->pu_st); pr; pr = pr->next)
      if (PARAM_kind(pr) == PARAMINFO) {
        pr->entity = nullptr;
        pr->st2 = nullptr;
      }
  }
  p.entry_points = nullptr;
  p.debug_formals = nullptr;
  p.debug_scopes = nullptr;
  // With this trace flag set the local list, the frame symbols and the pools stay, so the
  // routine's locals can still be walked; labels and filter bits are gone either way.
  if (!Query_Trace_Flag(2, 4096)) {
    // The local STs go with the pool that holds them.
    p.local_head = p.local_tail = nullptr;
    p.stack_st = p.frame_st = p.base_frame_st = p.formal_st = p.frame_len_st = p.dfrd_st = nullptr;
    if (!Keep_Local_Pools) {
      Forget_Local_ST_Debug();
      mem_release_local();
      mem_release_phase();
    }
  }
}

// While true, Dealloc_Local_Mem empties the lists but leaves the pools allocated, so local STs
// still pointed to from elsewhere outlive the routine's lists.
bool Keep_Local_Pools;

// ---- dump ---------------------------------------------------------------------

namespace {

const char *list_tag(const ST *st, char *buf) {
  if (ST_class(st) == CLASS_LABEL) {
    std::snprintf(buf, 16, "%4d", st->label_no);
    return buf;
  }
  if (ST_class(st) == CLASS_FUNC) return "F";
  return (st->flags_c & C_GLOBAL) ? "G" : "L";
}

}  // namespace

void Print_ST(const ST *st) {
  std::FILE *f = trace_file ? trace_file : stdout;
  char tag[16], label[24];
  const char *name;
  // A constant's name is raw bytes with no promised terminator, so a fixed text is printed
  // instead.
  if (ST_class(st) == CLASS_CONST) {
    name = "<const>";
  } else if (ST_class(st) == CLASS_LABEL) {
    std::snprintf(label, sizeof label, "L%d", st->label_no);
    name = label;
  } else {
    name = st->name ? st->name : "<NULL>";
  }
  std::fprintf(f, "0x%1p ST%-5ld %s SCP%1ld.%1ld  \"%s%s%s\", %s, %s, %sTY%1ld F0x%08lx-%08lx-%08lx",
               (const void *)st, (long)st->serial, list_tag(st, tag), (long)st->scope,
               (long)st->line, name, st->username ? "/" : "", st->username ? st->username : "",
               Class_Name(ST_class(st)), Storage_Name(st->flags_c),
               st->ty && (st->ty->flags & TYF_INCOMPLETE) ? "I" : "",
               (long)(st->ty ? st->ty->id : -2), (unsigned long)st->flags_c,
               (unsigned long)st->flags_a, (unsigned long)st->flags_b);
  switch (ST_class(st)) {
    case CLASS_VAR:
      // Register and CFORM formals are shown by their TN or CFORM symbol; the remaining variables
      // have a base and offset printed, with the deferred symbol's name added in deferred form.
      if (ST_formal_kind(st) == FORMAL_REG) {
        std::fprintf(f, ": <Reg_Formal in TN%1ld> ", (long)(ST_reg_tn(st) ? TN_Number_Of(ST_reg_tn(st)) : 0));
      } else if (ST_formal_kind(st) == FORMAL_CFORM) {
        std::fprintf(f, "<CF: %p/%s> ", (const void *)ST_cform(st),
                     ST_cform(st) && ST_cform(st)->name ? ST_cform(st)->name : "");
      } else if (st->flags_c & C_DEFERRED) {
        const ST *d = PU().dfrd_st;
        std::fprintf(f, ": %s<%s,%s+%ld> %ld bytes (algn=%ld) ",
                     (st->flags_a & A_NEAR) ? "near" : "", st->base && st->base->name ? st->base->name : "NIL",
                     d && d->name ? d->name : ".DFRD.", (long)st->ofst,
                     (long)(st->ty ? st->ty->size : 0), (long)(st->ty ? st->ty->align : 0));
      } else {
        std::fprintf(f, ": %s<%s,%1ld> %ld bytes (align=%ld) ", (st->flags_a & A_NEAR) ? "near" : "",
                     st->base && st->base->name ? st->base->name : "NIL", (long)st->ofst,
                     (long)(st->ty ? st->ty->size : 0), (long)(st->ty ? st->ty->align : 0));
      }
      if (st->tn) std::fprintf(f, " TN%1ld", (long)TN_Number_Of(st->tn));
      break;
    case CLASS_FUNC:
      if (st->flags_b & B_ALTCC) std::fputs(" altcc", f);
      std::fprintf(f, " FTY%1ld ", (long)(ST_fty(st) ? ST_fty(st)->id : 0));
      for (const PARAM *pr = ST_params(st); pr; pr = pr->next) std::fprintf(f, " PARAM%1ld", (long)pr->id);
      break;
    case CLASS_CONST:
      std::fprintf(f, " csz=%1ld", (long)st->csz);
      std::fprintf(f, ": <%s,%1ld> ", st->base && st->base->name ? st->base->name : "NIL", (long)st->ofst);
      break;
    case CLASS_LABEL:
      if (ST_label_text(st)) std::fputs(ST_label_text(st), f);
      break;
    default:
      break;
  }
  std::fputc('\n', f);
}

void Dump_ST(int n) {
  std::FILE *f = trace_file ? trace_file : stdout;
  const char *pu_name = Cur_PU_Name();
  std::fprintf(f, "------- DUMP ST %d (%s) ---------\n", n, pu_name ? pu_name : "(null)");
  int state;
  for (ST *st = First_ST(&state); st; st = Next_ST(st, &state)) Print_ST(st);
  std::fprintf(f, "------- DUMP LABELS (%s) ---------\n", pu_name ? pu_name : "(null)");
  // Labels need their own loop because First_ST does not visit their list.
  for (ST *st = PU().label_head; st; st = st->next) Print_ST(st);
  PU_IR &p = PU();
  // The descriptor's size is a pointer, so a segment without a descriptor or without a size counts
  // as 0.
  auto seg_size = [](int seg) -> long {
    const Seg_Descriptor *d = Seg_Desc(seg);
    return d && d->size ? (long)*d->size : 0L;
  };
  std::fprintf(f,
               "PU_ST = %s. SIZE: Data=%1ld Rdata=%1ld Stack=%1ld Stack2=%1ld Frame=%1ld "
               "Res_sp=%1ld Cur_Pu_Scope=%ld\n",
               pu_name ? pu_name : "(null)", seg_size(SEG_DATA), seg_size(SEG_RODATA),
               seg_size(SEG_LOCAL_VAR), (long)p.stack2, (long)p.frame_len, (long)p.res_sp,
               (long)(Cur_Node_Scope ? Cur_Node_Scope->number : 0));
  for (ST_Chain *c = p.entry_points; c; c = c->next)
    std::fprintf(f, "  Entry point: %s\n", c->st && c->st->name ? c->st->name : "");
  for (ST_Chain *c = p.debug_formals; c; c = c->next)
    std::fprintf(f, "  Debug Formal: %s\n", c->st && c->st->name ? c->st->name : "");
  if (Cur_PU && Cur_PU->pu_st) Dump_Local_Stack();
}
