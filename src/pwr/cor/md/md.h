// The PowerPC machine description: the descriptors of ACIR operators and
// machine operations, the register rows, the register classes and the
// register-parameter classes of the current routine, with their lookups.
#pragma once

#include <cstdint>
#include <cstdio>

struct INS;
struct TN;

constexpr int MD_LAST_OPCODE = 1640;
constexpr int MD_REG_COUNT = 123;     // register rows 1..123; row 0 is "no register"
constexpr int MD_RCLASS_COUNT = 13;

// Flag word of a descriptor.
enum : uint32_t {
  MDF_KIND_MASK = 0x7,        // 1 machine operation, 2 macro, 4 generic
  MDF_SPECIAL = 0x8,
  MDF_MARKER = 0x10,
  MDF_LOAD = 0x20,
  MDF_STORE = 0x40,
  MDF_BRANCH = 0x100,
  MDF_CALL = 0x200,
  MDF_COMMUTATIVE = 0x2000,
};
// Variant and effect word.
enum : uint32_t {
  MDV_VARIANTS = 0xf00,
  MDV_FLOAT_RESULT = 0x40,
  MDV_VECTOR_RESULT = 0x80,
  MDV_UPDATE_FORM = 0x1000,
};

struct Op_Desc {
  int32_t opcode;
  uint8_t nopnds, nresults;
  uint32_t flags;
  uint32_t variant;
  const char *name;
  const char *mnemonic;       // machine operations only
  uint8_t access_bits;        // width of an ACIR load or store, 0 otherwise
};

// The processor-variant mask (0x100 until the target is configured).
extern uint32_t MD_Processor_Mask;

// Builds the tables once per compilation and installs the readers of the
// IR core (opcode names, operation attributes, register names).
void Init_Machine_Description();
// Installs the storage segments of the frame and the data sections
// (segments.def) for the frame layout.
void Install_Segment_Rows();
// The descriptor of an opcode, or null; `Op_Desc_Valid` also asks that it
// exists for the current processor variant.
const Op_Desc *Op_Desc_Of(int opcode);
bool Op_Desc_Valid(int opcode);
// The base TN an address-updating access (lwzu, stwux ...) writes back,
// or null for any other instruction.
TN *Updated_Base_TN(const INS *ins);
inline bool Op_Is_Load(int op) { const Op_Desc *d = Op_Desc_Of(op); return d && Op_Desc_Valid(op) && (d->flags & MDF_LOAD); }
inline bool Op_Is_Store(int op) { const Op_Desc *d = Op_Desc_Of(op); return d && Op_Desc_Valid(op) && (d->flags & MDF_STORE); }
// The VMX loads and stores a program names (not the spill and reload
// pseudo forms the register binder makes).
bool Op_Is_VMX_Load(int op);
bool Op_Is_VMX_Store(int op);
// The name of a machine-description opcode: its name when valid,
// "NULL:<name>" when the variant lacks it, "OP_<n>" without a descriptor.
const char *MD_Op_Name(int opcode);

// ---------------------------------------------------------------------------
// Registers.

// A set of the 124 register rows, most significant bit first.
struct Reg_Set {
  uint32_t w[4];
  bool has(int r) const { return (w[r >> 5] >> (31 - (r & 31))) & 1; }
  void add(int r) { w[r >> 5] |= 0x80000000u >> (r & 31); }
  void remove(int r) { w[r >> 5] &= ~(0x80000000u >> (r & 31)); }
};

// Usage flags of a register row.
enum : uint32_t {
  RU_SINGLE = 0x1, RU_RESERVED = 0x2, RU_ALLOC_A = 0x4, RU_ALLOC_B = 0x8,
  RU_FORMAL_PARM = 0x10, RU_ACTUAL_PARM = 0x20, RU_FORMAL_RESULT = 0x40, RU_ACTUAL_RESULT = 0x80,
  RU_LINK = 0x100, RU_PRESERVED = 0x400, RU_DESTROYED = 0x800, RU_GPR = 0x2000,
  RU_VECTOR = 0x80000, RU_USER_RESERVED = 0x200000,
};

struct Reg_Desc {
  Reg_Set disjoint;          // registers sharing no storage with this one
  Reg_Set components;        // itself, or the two registers of a pair
  int32_t number;            // hardware number
  int32_t index;
  const char *name;
  uint32_t value_types;      // bit set over BETYPE codes
  int32_t width;             // bits
  int32_t ncomponents;
  uint16_t comp[2];          // low half first; 0xffff none
  uint16_t half[2];
  uint32_t usage;
  uint32_t class_bits;
  TN *bound_tn;              // bound per routine by MDT_Setup
};

// Register-class flags.
enum : uint32_t {
  RC_USABLE = 0x10000000, RC_ATTR_A = 0x20000000, RC_ATTR_B = 0x40000000, RC_ABSTRACT = 0x80000000,
};
struct Rclass_Desc {
  uint32_t bit;
  uint32_t value_types;
  Reg_Set members;
  int32_t number;
  uint32_t flags;
  int32_t first_reg[2];
  int32_t dedicated;
};

// Register classes by number.
enum : int {
  RC_GPR = 1, RC_DREG = 2, RC_FPR = 3, RC_REG64 = 4, RC_REG0 = 5, RC_VREG = 6, RC_VRSAVE = 7,
  RC_IREG = 8, RC_CR = 9, RC_CRF = 10, RC_LR = 11, RC_CTR = 12, RC_FPSCR = 13,
};

Reg_Desc &Reg_Row(int reg);            // rows 0..123
Rclass_Desc &Rclass_Row(int rclass);   // rows 0..13
// Allocatable registers (two sets) and the registers a call leaves intact.
Reg_Set &Allocatable_Regs(int which);
Reg_Set &Regs_Surviving_Calls();

// The first register row with the name (singles before pairs), or 0.
int Reg_By_Name(const char *name);
const char *Reg_Name(int reg);
void Fprint_Reg_Name(int reg, std::FILE *f);
void Print_Reg_Name(int reg);
int Reg_Rclass(int reg);
int Reg_Of_Class_By_Number(int rclass, int number);
// The concrete class for a value type (a BETYPE code) of an abstract class.
int Usable_Rclass(int value_type, int rclass);
// The BETYPE code of a TN's value for class choice: V16, R4/R8, I4 or I8.
int TN_Value_Type(const TN *tn);
// The predefined TY (as a BETYPE code) of the widest value the register holds.
int Widest_BETYPE_Of_Reg(int reg);
// The registers that overlap some parameter or result register of the
// routine's register-parameter classes.
Reg_Set Build_Allocatable_Reg_Mask();

// ---------------------------------------------------------------------------
// Register-parameter classes of the current routine: 1 single register,
// 2 register pair, 3 float, 4 double, 5 vector.
enum : int { RPC_SINGLE = 1, RPC_PAIR = 2, RPC_FLOAT = 3, RPC_DOUBLE = 4, RPC_VECTOR = 5 };
constexpr int RPC_SLOTS = 13;

struct Reg_Param_Slot {
  int32_t ordinal;
  TN *formal;
  TN *actual;
};
struct Reg_Param_Set {
  int32_t nparams;
  int32_t nresults;
  Reg_Param_Slot slot[RPC_SLOTS];
  TN *formal_result[RPC_SLOTS];
  TN *actual_result[RPC_SLOTS];
};
Reg_Param_Set &Reg_Param_Row(int rclass);  // rows 0..6

// Makes the routine's parameter and result TNs (per routine, from the IR
// builder's set-up); prints them under trace flag (-1, 24).
void Init_Reg_Param_Sets();
void Print_Reg_Param_Sets(std::FILE *f);
// Kinds of Param_Reg_Assign.
enum : int { PRK_FORMAL_PARM = 0, PRK_ACTUAL_PARM = 1, PRK_FORMAL_RESULT = 2, PRK_ACTUAL_RESULT = 3 };
void Param_Reg_Assign(TN *tn, int rclass, int slot, int kind);

int Reg_Param_Class(int size, bool is_parameter, bool is_float);
int Formal_Param_Index(int rclass, const TN *tn);
int Actual_Param_Index(int rclass, const TN *tn);
TN *First_Formal_Param_TN(int rclass);
TN *First_Actual_Param_TN(int rclass);
TN *Formal_Result_TN(const TN *tn, bool is_float, int n);
TN *Actual_Result_TN(const TN *tn, bool is_float, int n);
TN *Formal_Result_TN_By_Size(bool is_float, int size, int n);
TN *Actual_Result_TN_By_Size(bool is_float, int size, int n);
TN *First_Formal_Reg_TN();
bool Is_Formal_Param_Reg_TN(const TN *tn);
bool Is_Actual_Param_Reg_TN(const TN *tn);
bool Is_Actual_Result_Reg_TN(const TN *tn);
