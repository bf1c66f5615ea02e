// TNs (temporaries: virtual registers, literal values, symbol addresses
// used as literals and memory references with alias records) and the
// per-routine tables that own them: the TN and redefinition-stamp tables,
// the literal list with its two hash tables, and the instruction table
// through which an identical instruction is reused.
#pragma once

#include <cstdint>

struct INS;
struct ND;
struct PU_IR;

struct TN {
  uint32_t flags;
  int32_t number;    // 0 none, 1 every literal TN, 2 and up ordinary TNs
  int16_t size;
  int16_t reg;       // machine register row when TN_PARM is set
  uint8_t param_kind;  // 1 + the register-parameter kind it was made for, else 0
  union {
    int32_t value;        // value literals
    const char *sym;      // symbol literals
    struct XTN *xtn;      // with TN_XTN
  };
  INS *definer;
};

enum : uint32_t {
  TN_LIT = 0x1,
  TN_HAS_VALUE = 0x2,
  TN_DUMMY = 0x4,
  TN_LOAD = 0x8,
  TN_STORE = 0x10,
  TN_VOLATILE = 0x20,
  TN_INVARIANT = 0x40,
  TN_IS_FIXED_LOC = 0x80,
  TN_ARG = 0x100,
  TN_CALL = 0x200,
  TN_RADICAL = 0x400,
  TN_PARM = 0x800,
  TN_XTN = 0x1000,
  TN_FLOAT = 0x2000,
  TN_SWITCHVAR = 0x4000,
  TN_VECTOR = 0x8000,
  TN_FIXED_REG = 0x10000,
  TN_PARTIAL_WRITE = 0x20000,
  TN_WRITE_HAZARD = 0x40000,
  // A word the code generator reads as zero-extended (an extension of it
  // was dropped): a reload must clear its upper half.
  TN_UPPER_CLEAR = 0x80000,
  // A word the code generator reads as sign-extended (an extension of it
  // was dropped): a reload must extend it.
  TN_UPPER_SIGNED = 0x100000,
  TN_LIVE = 0x400000,
  TN_DESTROYED = 0x800000,
  TN_VOLATILE_MEM = 0x1000000,
  TN_UNALIGNED = 0x2000000,
  TN_PURIFYSW = 0x4000000,
  TN_SYM_WORD_ALIGNED = 0x8000000,  // symbol literal: its address is a multiple of 4
  TN_LIT_WILL_RESOLVE = 0x10000000,
  // Bits 29-31: log2 of the known alignment of a memory access (0 one
  // byte .. 4 sixteen bytes).
  TN_ALIGN_SHIFT = 29,
  TN_ALIGN_MASK = 0xe0000000u,
};

// The call record of a call TN's alias record.
struct XTN_Call {
  int32_t label;  // label number of the call, 0 when none
  int32_t count;
};

// The alias record of a memory TN: the object (its memory TN) first; the
// rest belongs to alias analysis.
struct XTN {
  void *object;
  uint32_t flags;         // 0x200 a virtual call, 0x800 a pointer dereference
  XTN_Call *call;
  struct BV *aliases;     // numbers of the TNs that may alias it; a call's MOD vector
  struct BV *refs;        // a call's REF vector (may be the MOD vector)
  void *words[3];
};
// XTN flags of alias analysis.
enum : uint32_t { XTN_CALL = 0x8, XTN_VDNE = 0x10, XTN_TDNE = 0x20, XTN_PTRREF = 0x40, XTN_VOL = 0x80 };

inline int TN_Number_Of(const TN *tn) { return tn->number; }
inline int TN_Size_Of(const TN *tn) { return tn->size; }
inline bool TN_Is_Float(const TN *tn) { return tn->flags & TN_FLOAT; }
inline int TN_Align_Code(const TN *tn) { return (int)((tn->flags & TN_ALIGN_MASK) >> TN_ALIGN_SHIFT); }
void Set_TN_Align_Code(TN *tn, int code);

// The IR-building stage: on from start-up, off while a routine's back-end
// pipeline runs (the pipeline driver switches it).
extern bool IR_Building_Stage;
// The IR builder's current definition stamp.
extern uint32_t Cur_Def_Stamp;

void Init_TN_Tables();
// Frees the heap tables a routine state keeps from routine to routine; for
// a state whose program-unit context is being released.
void Release_TN_Tables(PU_IR &ir);
TN *New_TN(int size, bool is_float, bool is_vector);
TN *Gen_Lit_TN(int32_t value, int size);
TN *Gen_Sym_Lit_TN(const char *name, bool always_new);
void Lit_TN_Rehash(TN *tn);
XTN *Attach_XTN(TN *tn, void *object);
TN *TN_By_Number(int32_t number);
uint32_t &TN_Stamp(int32_t number);
int32_t Next_TN_Number();
int32_t Literal_Count();
TN *Literal_TN(int32_t i);
uint32_t Sym_Lit_Hash(const char *name);

// The instruction table.
uint32_t INS_Hash(const INS *ins);
bool INS_Equal(const INS *table_ins, const INS *probe, bool compare_trees);
INS *Find_Or_Enter_INS(INS *probe, int size, int *new_flag, bool compare_trees);
INS *Copy_INS_Into_Table(const INS *probe, int size);
// Frees the current routine's table of entered instructions. Code
// generation makes its instructions new and looks nothing up; a look-up
// after this starts an empty table (no reuse, the same values).
void Release_INS_Table();

TN *New_INS_Result_TN(int size, INS *ins);
bool Op_Result_Is_Float(const ND *source, int opcode);
bool Op_Result_Is_Vector(int opcode);
// Both answers, the operation's descriptor read once.
void Op_Result_Kind(const ND *source, int opcode, bool *is_float, bool *is_vector);
int tree_is_unaligned(const ND *tree);

// What the instruction tables read of the machine description's operation
// descriptors; the code generator installs it.  Without it no opcode is a
// memory operation and result attributes follow the source tree.
struct Op_Desc_View {
  bool active;          // the descriptor's mask shares a bit of 0xf00 with the machine's
  bool memory;          // descriptor class bits 0x60
  bool load_class;      // class 0x20: a load
  int access_bits;      // access width in bits
  bool has_float_class; // its float-class bits share a machine bit
  bool is_float;
  bool is_vector;
};
void Install_Op_Desc_Reader(bool (*reader)(int opcode, Op_Desc_View *out));
// The target offers the operation: its descriptor is active.  False
// while no machine description is installed.
bool Target_Offers_Op(int opcode);

// Statistics of the tables.
struct TN_Stats {
  int64_t tns_run, lookups, reuses, literals, sym_literals, sym_buckets_used;
  int32_t max_bucket_percent, max_chain_avg;
};
const TN_Stats &TN_Statistics();
