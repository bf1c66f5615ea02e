// ACIR instructions (INS), the chain links that thread them into basic
// blocks (INSCH) and the blocks (BB): allocation, building with reuse of an
// identical instruction, threading, and making, numbering and ending blocks.
#pragma once

#include <cstdint>

struct ND;
struct Scope_Rec;
struct ST;
struct TN;
struct TCON;

struct INS {
  // The halves and the number fill one word ahead of the pointers: a big
  // routine makes an INS per instruction in each of two forms, and the
  // padding around a 32-bit opcode was a fifth of each.
  int16_t opcode;  // every opcode is below MD_LAST_OPCODE
  int16_t count;
  int32_t number;
  ND *source;
  TN *result;
  TN *ops[1];  // `count` operand slots (at least one)
};

struct INSCH {
  INSCH *next;
  INSCH *prev;
  Scope_Rec *scope;
  INS *ins;
  ND *target;
  int32_t line;        // beside stamp: no padding in a record made per instruction
  uint32_t stamp;
};

// Block kinds.
enum : uint16_t {
  BB_XX = 0, BB_GOTO = 1, BB_LOGIF = 2, BB_VARGOTO = 3, BB_RETURN = 4, BB_DOHEAD = 5, BB_DOTAIL = 6,
};

// Block flags.
enum : uint32_t {
  BBF_ENTRY = 0x1,
  BBF_REMOVED_EDGES = 0x2,   // removed by Build_CFG_Edges
  BBF_I = 0x4,
  BBF_LANDING = 0x10,        // also: no source lines on appended links
  BBF_UNLIKELY = 0x20,       // holds a call: an unlikely target
  BBF_RETURN_ONLY = 0x40,    // leads only to RETURN blocks (block reordering)
  BBF_REMOVED = 0x400,       // an empty GOTO going nowhere
  BBF_LOOP_CLOSING = 0x800000,  // a LOGIF that closes a loop
};
enum : uint32_t {
  BBF2_ON_REMOVED_LIST = 0x800,
  BBF2_MERGE_KEEP = 0x1f000,
  BBF2_LINKS_GIVEN_BACK = 0x40000000,  // had links, given back after expansion (first and last are null)
};
// Branch flags.
enum : uint32_t {
  BB_PREDICT_TRUE = 0x100,
  BB_PREDICT_FALSE = 0x1000,
  BB_OUT_OF_LINE = 0x2000,
};

struct Entry_Rec {
  ST *st;
  int32_t first_line, last_line;
};

struct CGINS;

struct BB {
  ST *label;
  Entry_Rec *entry;
  BB *next;
  int32_t number;
  int32_t order;
  INSCH *first;
  INSCH *last;
  uint32_t flags;
  uint32_t flags2;
  uint32_t branch_flags;
  uint16_t nest;
  uint16_t kind;
  int32_t first_pos, last_pos;
  int32_t first_line, last_line;
  uint32_t tb;
  // The block's id for profile counts: its number when the IR builder made
  // it, so an instrumented run and a later compile of the same source agree;
  // 0 for blocks made after (they share the routine's last counter).
  int32_t pgo_index;
  BB *loop;
  void *spilled;
  void *reg_homes;           // per-block register-home records of the allocators
  void *region[2];
  uint32_t freq[2];
  // Exit fields by kind (the words beside each other: a big switch makes a
  // block or two per case).
  int32_t cond;              // LOGIF condition code
  int32_t ntargets;          // VARGOTO
  BB *target;                // GOTO, DOHEAD, DOTAIL; LOGIF: true target
  BB *false_target;          // LOGIF
  BB *second;                // DOHEAD: loop tail block
  TN *left, *right;          // LOGIF
  ND *cmp_tree;              // LOGIF compare tree
  TN *selector;              // VARGOTO index TN
  BB **targets;              // VARGOTO
  ST *list_var;              // VARGOTO list variable
  TN *ret[3];                // RETURN: two value TNs and the return-address TN
  TN *doivar;                // DOTAIL induction variable
  CGINS *cg_first, *cg_last; // machine instructions (code generator)
};

// Condition codes of LOGIF blocks.
const char *Cond_Name(int cond);
// The condition code of a LOGIF block that branches on the comparison
// `opcode` (0 for none), and the comparison of a code (0 for none).
int Compare_Cond_Code(int opcode);
int Cond_Compare_Opcode(int cond);
const char *BB_Kind_Name(int kind);

// What the instruction builders read of the IR builder's state; the IR
// builder keeps it current.
struct IRB_State {
  BB *cur_bb;
  INSCH *cur_insch;
  INSCH *aux_insch;
  int32_t cur_line;
  Scope_Rec *cur_scope;
  bool record_positions;
  bool record_scopes;        // links take their scope (debug information, -Xdebuglocals)
  uint32_t trace_mask;       // trace group 6; bit 0x400 traces instruction edits
  int32_t pending_marker;
  int32_t last_appended_marker;
  BB *loop_head;             // head of the innermost DO loop
  ND *placeholder;           // placeholder tree for machine operations
  bool new_ins;              // set by Gen_Op_INS: the instruction is new
  bool bb64_compares;        // 64-bit compares may take immediates
};
extern IRB_State Irb;

// Services of the IR builder that these builders call; it installs them.
struct IRB_Hooks {
  int (*record_ins)(INS *ins);                  // Irb_Record_INS
  TN *(*expr)(ND *tree);                        // Irb_Expr
  bool (*imm_fits_compare)(const TCON *c, int betype);
  int (*id_can_be_radical)(const ND *id);       // ID_Can_Be_Radical
};
void Install_IRB_Hooks(const IRB_Hooks &hooks);
int Irb_Record_INS(INS *ins);
// Whether a comparison takes the constant as an immediate; without the IR
// builder, the signed 16-bit field of the compare instructions.
bool Irb_Imm_Fits_Compare(const TCON *c, int betype);
// Whether the variable may be kept in a radical TN; without the IR
// builder every variable may.
bool Irb_ID_Can_Be_Radical(const ND *id);

INS *Gen_INS(int count);
// Clears an instruction Gen_INS made for `count` operands so that it is
// made again as new (and counted so).
void Renew_INS(INS *ins, int count);
INSCH *gen_insch(ND *target, INS *ins, int32_t line, uint32_t stamp);
void Free_INSCH(INSCH *link);
// Once a block is expanded into machine instructions its links are read
// no more where the simple allocator binds the registers: they become
// room for the instructions made after (Gen_INS) and the block keeps none
// (BBF2_LINKS_GIVEN_BACK says it had some). A huge routine's links were a
// tenth of its memory.
void Give_Back_Block_Links(BB *bb);
INS *Gen_Op_INS(ND *source, int opcode, TN *result, int size, bool force_new, bool compare_trees,
                int count, ...);
INS *Dup_INS(const INS *ins);
INS *Dup_INS_Extra_Operand(const INS *ins);
INS *Append_INS(INS *ins);
INS *Append_Aux_INS(INS *ins);
INSCH *Insert_INS(INS *ins, INSCH *at, BB *bb, bool before, ND *target);
INSCH *Add_INS_To_BB(bool at_head, BB *bb, INS *ins);
void Delete_INS(BB *bb, INSCH *link);
void Delete_Current_INS();

BB *Alloc_BB();
void New_BB_Number(BB *bb);
BB *New_BB();
void Fall_Into_New_BB();
void Set_BB_Goto(BB *target);
void Set_BB_Logif(ND *tree, int cond, BB *t, BB *f);

ND *TN_Value_Node(const TN *tn);
const char *TN_Var_Name(const TN *tn);
bool TN_Is_Ptr_Deref(const TN *tn);
const char *Sym_Ref_Str(TN *tn, int32_t offset);
int TY_Reg_Size(const struct TY *ty);
bool MINS_Loads(const INS *ins);
bool MINS_Stores(const INS *ins);
bool MINS_Has_Side_Effect(const INS *ins);
// A floating-point operation (arithmetic, compare, conversion) of a routine
// under "#pragma STDC FENV_ACCESS ON": it rounds in the mode of the moment
// and raises flags the routine may read, so no step merges it with another,
// moves it, vectorises it or drops it for an unused result.
bool Opcode_Keeps_Fenv_Order(int opcode);
bool INS_Keeps_Fenv_Order(const INS *ins);
bool INSCH_Source_Is_Const(const INSCH *link);
void Set_Outer_Scope(ND *tree, Scope_Rec *scope);

// What the block and machine-instruction queries read of the machine
// description's machine operations; the code generator installs it.
struct MOP_View {
  uint32_t flags;   // 0x20 load, 0x40 store, 0x300 side effects
  uint32_t flags2;  // low two bits: side effects
};
void Install_MOP_Reader(bool (*reader)(int mop, MOP_View *out));

int64_t INS_Made_Count();
