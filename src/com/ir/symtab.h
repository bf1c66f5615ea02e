// Back-end symbol-table entries (ST): variables, formals, temporaries,
// routines, labels, read-only constants and the pseudo-symbols that stand
// for storage segments and frame bases; the lists that hold them, the table
// that shares constant STs, and what is released after each routine.
#pragma once

#include <cstdint>

#include "com/ir/tcon.h"

struct ND;
struct PARAM;
struct ST;
struct TN;
struct TY;

// What few symbols have, kept aside from the symbol itself: a unit with
// many distinct constants holds a symbol for each, and none of these.
struct ST_Aside {
  ND *const_val;          // known value (valid with B_HAS_CONST_VAL)
  PARAM *params;          // routine: first parameter record
  TN *reg_tn;             // a Reg_Formal's TN
  ST *cform;              // a CFORM formal's local copy
  const char *label_text; // label: text printed after the label
  TY *fty;                // routine: its FUNCTION TY
  void *debug;            // debug information: the declared TY (a typedef) when it is not ty
  ST *radical_of;         // a radical that stands for this variable
  const char *global_reg; // a global register variable: the register it lives in ("r14", "f15")
  ST *origin;             // a local or formal of an inlined body: the kept routine's stand-in it copies
};

// The pool a symbol came from; its aside record comes from the same one.
enum : uint8_t { ST_HOME_FILE = 0, ST_HOME_LOCAL = 1 };

struct ST {
  // Pointers first, then the words: no padding between them (a routine
  // with many distinct constants holds a constant ST for each).
  const char *name;       // assembly name; constant: its value bytes; label: see label_no
  const char *username;   // source name, or null
  TY *ty;                 // object TY; routine: return TY; constant: TY of the value
  ST *base;               // home base (B.O.U.R while none)
  TN *tn;                 // TN carrying the variable in registers
  ST *next;
  ST_Aside *aside;        // null while none of its fields was set
  int32_t serial;         // "ST%-5ld"; 0 for constant STs
  int32_t scope;
  uint32_t flags_a, flags_b, flags_c;
  int32_t ofst;           // home offset; ST_UNALLOCATED while none
  int32_t csz;            // constant: length of the value bytes
  int32_t line;
  int32_t label_no;       // label: its number (name points here)
  int32_t use_count;      // label: references counted by Refold_Tree
  uint8_t home;           // ST_HOME_*
};

// The symbol's aside record, made (cleared) on first need.
ST_Aside *ST_Aside_Of(ST *st);
// Gives the copy `to` of `from` an aside record of its own, in to's pool.
void Copy_ST_Aside(ST *to, const ST *from);

inline ND *ST_const_val(const ST *st) { return st->aside ? st->aside->const_val : nullptr; }
inline PARAM *ST_params(const ST *st) { return st->aside ? st->aside->params : nullptr; }
inline TN *ST_reg_tn(const ST *st) { return st->aside ? st->aside->reg_tn : nullptr; }
inline ST *ST_cform(const ST *st) { return st->aside ? st->aside->cform : nullptr; }
inline const char *ST_label_text(const ST *st) { return st->aside ? st->aside->label_text : nullptr; }
inline TY *ST_fty(const ST *st) { return st->aside ? st->aside->fty : nullptr; }
inline void *ST_debug(const ST *st) { return st->aside ? st->aside->debug : nullptr; }
inline ST *ST_radical_of(const ST *st) { return st->aside ? st->aside->radical_of : nullptr; }
inline const char *ST_global_reg(const ST *st) { return st->aside ? st->aside->global_reg : nullptr; }
inline ST *ST_origin(const ST *st) { return st->aside ? st->aside->origin : nullptr; }

// Setting a field to null makes no aside record.
template <class T>
inline void Set_ST_Aside_Field(ST *st, T ST_Aside::*field, T value) {
  if (st->aside || value) ST_Aside_Of(st)->*field = value;
}
inline void Set_ST_const_val(ST *st, ND *v) { Set_ST_Aside_Field(st, &ST_Aside::const_val, v); }
inline void Set_ST_params(ST *st, PARAM *v) { Set_ST_Aside_Field(st, &ST_Aside::params, v); }
inline void Set_ST_reg_tn(ST *st, TN *v) { Set_ST_Aside_Field(st, &ST_Aside::reg_tn, v); }
inline void Set_ST_cform(ST *st, ST *v) { Set_ST_Aside_Field(st, &ST_Aside::cform, v); }
inline void Set_ST_label_text(ST *st, const char *v) { Set_ST_Aside_Field(st, &ST_Aside::label_text, v); }
inline void Set_ST_fty(ST *st, TY *v) { Set_ST_Aside_Field(st, &ST_Aside::fty, v); }
inline void Set_ST_debug(ST *st, void *v) { Set_ST_Aside_Field(st, &ST_Aside::debug, v); }
inline void Set_ST_radical_of(ST *st, ST *v) { Set_ST_Aside_Field(st, &ST_Aside::radical_of, v); }
inline void Set_ST_global_reg(ST *st, const char *v) { Set_ST_Aside_Field(st, &ST_Aside::global_reg, v); }
inline void Set_ST_origin(ST *st, ST *v) { Set_ST_Aside_Field(st, &ST_Aside::origin, v); }

constexpr int32_t ST_UNALLOCATED = 0xFFFFFFF;

// Classes (bits 0-3 of flag word A).
enum : uint32_t {
  CLASS_0 = 0, CLASS_NEW = 1, CLASS_UNK = 2, CLASS_VAR = 3,
  CLASS_FUNC = 4, CLASS_CONST = 5, CLASS_LABEL = 6,
  CLASS_MASK = 0xf,
};

// Storage classes (bits 4-6 of flag word C, kept as the value times 16).
enum : uint32_t {
  SCLASS_LOCAL = 0x10, SCLASS_FORMAL = 0x20, SCLASS_SAVED = 0x30, SCLASS_COMMON = 0x40,
  SCLASS_EXTERN = 0x50, SCLASS_STATIC = 0x60, SCLASS_DEFINED = 0x70,
  SCLASS_MASK = 0x70,
};

// Formal kinds (bits 8-9 of flag word C).
enum : uint32_t {
  FORMAL_CFORM = 0x100, FORMAL_REG = 0x200, FORMAL_RADICAL = 0x300, FORMAL_MASK = 0x300,
};

// Flag word A.
enum : uint32_t {
  A_EMITTED = 0x40,
  A_ARTIFICIAL = 0x80,
  A_FIXED_FRAME = 0x100,
  A_BIAS4 = 0x2000,
  A_VAGUE_LINKAGE = 0x8000,
  A_PREFERS_COMDAT = 0x10000,  // a comdat (linkonce) definition
  A_TLS = 0x80000,
  A_NO_DEBUG = 0x100000,
  A_NEAR = 0x800000,          // printed "near" by the dump
  A_MARK = 0x400000,          // also the jump-target mark of a label
  A_NEEDED = 0x8000000,
  A_NO_FRAME = 0x40000000,
  A_DEFERRED_LOCALS = 0x80000000,  // routine: locals have provisional homes
};
constexpr uint32_t A_JUMP_TARGET = A_MARK;

// Flag word B.
enum : uint32_t {
  B_RADICAL_FOR = 0x1,        // a radical that stands for a variable
  B_NO_DEFER = 0x200,
  B_ALTCC = 0x400,
  B_HAS_CONST_VAL = 0x10000,
  B_USERNAME_PARAM = 0x40000, // a formal named by its user name in its PARAM
  B_DEBUG = 0x200000,
  B_BYREF_ADDR = 0x4000000,   // a local whose address was taken before a by-reference pass
  B_DEBUG_USERNAME = 0x8000000,
  B_DEBUG_LISTED = 0x80000000,
};

// Flag word C.
enum : uint32_t {
  C_ADDR_TAKEN = 0x80,        // also: a label whose address is taken
  C_PADDED = 0x400,
  C_DEFERRED = 0x800,         // also: a label kept on the removed-block list
  C_LAYOUT_MARK = 0x1000,
  C_FORMAL_BIAS = 0x2000,
  C_RADICAL_MARKED = 0x4000,
  C_THUNK_TARGET = 0x10000,     // a routine a thunk branches to
  C_GLOBAL = 0x40000,
  C_DEBUG_QUEUED = 0x200000,
  C_PASSED_BY_REF = 0x400000,  // a local passed by reference
  C_CALLED_IN_FILE = 0x400000, // a routine a routine of the file may inline
  C_USE_USERNAME = 0x800000,
  C_OBJECT_AT_ADDRESS = 0x1000000,  // a formal holding the address of the object its parameter names
  C_SEG_SHIFT = 28,
  C_SEG_MASK = 0xf0000000u,
};

// Routine and variable marks read by the tree predicates and the folder.
enum : uint32_t {
  B_PURE_CALL = 0x1000,         // flag word B: the routine has no side effects ("pure"): a call
                                // reads memory but writes none, and may be refolded
  B_BOOL_RESULT = 0x2000000,    // flag word B: the routine answers 0 or 1
  A_DLLIMPORT = 0x20000,        // flag word A: reached through its import pointer
  B_WEAK_ROUTINE = 0x80,        // flag word B of a routine: a weak symbol
  B_WEAK_VARIABLE = 0x20000,    // flag word B of a variable: a weak symbol
  C_CONST_FUNC = 0x800,         // flag word C of a routine: calls of it are constant
  C_TEMP_TWIN = 0x4000,         // temporaries copied by their twin constructor
};

inline uint32_t ST_class(const ST *st) { return st->flags_a & CLASS_MASK; }
// A weak symbol: another unit's definition may replace it, and an
// undefined one has the address null.
inline bool ST_is_weak(const ST *st) {
  return (st->flags_b & ((st->flags_a & CLASS_MASK) == CLASS_FUNC ? B_WEAK_ROUTINE : B_WEAK_VARIABLE)) != 0;
}
inline void Set_ST_class(ST *st, uint32_t c) { st->flags_a = (st->flags_a & ~CLASS_MASK) | c; }
inline uint32_t ST_sclass(const ST *st) { return st->flags_c & SCLASS_MASK; }
inline void Set_ST_sclass(ST *st, uint32_t s) { st->flags_c = (st->flags_c & ~SCLASS_MASK) | s; }
inline uint32_t ST_formal_kind(const ST *st) { return st->flags_c & FORMAL_MASK; }
inline int ST_seg(const ST *st) { return (int)(st->flags_c >> C_SEG_SHIFT); }
inline void Set_ST_seg(ST *st, int seg) {
  st->flags_c = (st->flags_c & ~C_SEG_MASK) | ((uint32_t)seg << C_SEG_SHIFT);
}

// Constructors and lookups.
ST *New_ST(int32_t line, int global);
ST *New_Func_ST(int32_t line);
ST *New_Label_ST();
ST *New_Label_ST_Raw();
void Copy_ST(ST *dst, const ST *src);
ST *Find_Named_ST(const char *name, int global);
ST *Find_Global_Named_ST(const char *name);
ST *Find_Local_Named_ST(const char *name);
// The unit's symbol of an external routine the back end calls by name (a
// run-time hook): made on first use, then the same symbol.
ST *Extern_Routine_ST(const char *name);
ST *Enter_Const_ST(const void *bytes, int32_t length, TY *ty);
ST *New_Const_ST(int32_t length, const void *bytes, TY *ty);
ST *Const_String_ST(int32_t length, const void *bytes);
int Const_ST_Value(const ST *st, TCON *out);
ST *Remove_Global_ST(ST *st);
void Adjust_Based_Offsets(ST *base, int32_t delta);
void Mark_ST(ST *st);

// Iteration over the global list, the routine's local list, then the
// routine list.  One walk at a time.
ST *First_ST(int *state);
ST *Next_ST(ST *st, int *state);
ST *First_Label_ST();  // newest first

// Names for dumps.
const char *Class_Name(uint32_t cls);
const char *Storage_Name(uint32_t flags_c);
const char *Formal_Kind_Name(uint32_t flags_c);

// Small chains of {value, next} links used with STs and parameter records.
struct Link {
  void *value;
  Link *next;
};
Link *Append_Link(Link *chain, void *value);
bool Chain_Has(const Link *chain, const void *value);
Link *Reverse_Chain(Link *chain);
Link *Concat_Chains(Link *a, Link *b);
const char *Copy_Str_Global(const char *text);

// A string's hash: one-at-a-time over signed bytes.
uint32_t Hash_String(const char *text);

// Per unit and per routine.
void Init_Stab();
void Init_PU_Frame_Syms();
void Dealloc_Local_Mem();
// Set while routines deferred to the end of the file still hold local STs:
// Dealloc_Local_Mem then keeps the local and phase pools.
extern bool Keep_Local_Pools;
void Add_Entry_Point(ST *st);
void Add_Debug_Formal(ST *st);

// The pseudo-symbols.
ST *Data_Seg_Base(int i);      // 0..6: CLDATA., SDATA., SDATA2., BSS., CLRDATA., STRINGDATA., CONSTDATA.
ST *Literal_Data_ST();         // "LITERALDATA."
ST *BOUR_ST();                 // base of every variable without a home
ST *BOIS_ST();
ST *BOFPV_ST();
ST *Seg_Base_ST(int base_sym); // the pseudo-symbol of a Seg_Base_Sym
bool Is_Frame_Or_Data_Base(const ST *st);
bool Stab_Sort_By_Line();

// Debug-output switches read once per unit (trace flags (-6, 171), (-6, 174)
// and (-6, 175)), for the debug-information support.
struct Stab_Debug_Flags {
  bool no_debug_lines, switch174, switch175;
};
extern Stab_Debug_Flags Stab_Debug_Switches;

// Counters that run for the unit.
int32_t ST_Serial_Count();

// The dump of the routine's symbols to the trace file.
void Dump_ST(int n);
void Print_ST(const ST *st);
