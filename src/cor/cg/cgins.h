// Machine-level instructions of the code generator (CGINS), their per-block
// lists and the dependence arcs that join the instructions of one block.
#pragma once

#include <cstdint>

struct BB;
struct DEPLST;
struct INS;
struct INSCH;
struct ND;
struct TN;

struct CGINS {
  // Pointers first, then the words, then the bytes: no padding between
  // them (a huge routine holds millions of these, 64 bytes each). What
  // few instructions have, or have only while their block is scheduled,
  // is kept aside (CGINS_Old_Result, the dependence arcs).
  CGINS *next, *prev;
  void *position;             // the lexical scope (Scope_Rec) of the instruction
  INS *ins;
  void *origin;              // the INSCH or CGINS this one came from
  int32_t line;
  int32_t seq;
  int32_t cycle;
  uint32_t part_flags;
  // Register rows of operands 0..4 and, in [5], the result: every row is
  // below 256 (MD_REG_COUNT), and halves made the record 72 bytes.
  uint8_t regs[6];
  uint8_t cluster;
  int8_t count;
};
static_assert(sizeof(CGINS) <= 64, "CGINS grew: a huge routine holds millions");

// part_flags bits.
enum : uint32_t {
  CGP_CALL_SITE = 0x20,
  CGP_PLAIN_COPY = 0x40,
  CGP_NOOP_MARK = 0x80,
  CGP_PAIR_FIRST = 0x1000,
  CGP_UNALIGNED = 0x8000,      // split into byte accesses after binding
  CGP_PAIR_SECOND = 0x2000,
  CGP_HIGH_OPND = 0x10000,     // << operand index
  CGP_HIGH_RESULT = 0x100000,
  CGP_LOW_OPND = 0x200000,     // << operand index
  CGP_LOW_RESULT = 0x2000000,
  CGP_BY_ALLOCATOR = 0x10000000,
};

struct DEPLST {
  uint8_t kind;
  uint8_t flag;
  int32_t latency;
  CGINS *from;
  DEPLST *next_in;
  CGINS *to;
  DEPLST *next_out;
};

// The CGINS lists of the blocks, by block.
CGINS *&BB_First_CGINS(BB *bb);
CGINS *&BB_Last_CGINS(BB *bb);

CGINS *CGINS_Alloc();
// A copy's destination whose value this instruction now writes (the copy
// was removed by renaming its definition), or null. Held beside the
// records until the routine's pool goes.
TN *CGINS_Old_Result(const CGINS *cg);
void Set_CGINS_Old_Result(CGINS *cg, TN *tn);
// A CGINS around a new INS; null after an internal error for more than 8
// operands. With no result TN a new one of the size is made.
CGINS *New_CGINS(int opcode, ND *node, TN *result, int size, bool mark, int n, ...);
CGINS *New_CGINS_Ops(int opcode, ND *node, TN *result, int size, bool mark, int n, TN *const *ops);
// A machine instruction on registers bound already (prologue, epilogue,
// frame): 8-byte operation, a new dummy result when none is given.
CGINS *New_Fixed_CGINS(int op, TN *result, int n, TN *a = nullptr, TN *b = nullptr, TN *c = nullptr);
CGINS *New_CGINS_For_INS(const INS *ins);
// `cg`, a wrapper New_CGINS_For_INS made for `capacity` operands that
// nothing holds any more, made again for `ins` (at most as many operands)
// exactly as New_CGINS_For_INS would.
CGINS *Renew_CGINS_For_INS(CGINS *cg, int capacity, const INS *ins);
CGINS *Dup_CGINS_INS(const CGINS *cg);
CGINS *Copy_CGINS(const CGINS *cg);
CGINS *Dup_CGINS_Replacing_Operand(const CGINS *cg, const TN *old_tn, TN *new_tn);
void Replace_CGINS_Operand(CGINS *cg, const TN *old_tn, TN *new_tn);
void Insert_CGINS(CGINS *cg, BB *bb, CGINS *anchor, bool before);
void Remove_CGINS(BB *bb, CGINS *cg, bool drop_arcs);
int BB_CGINS_Count(BB *bb);
int BBs_CGINS_Count(BB *bb);
void Set_CGINS_Origin(CGINS *cg, INSCH *link);
TN *Dup_TN(const TN *tn);

// The arc of that kind between the two, made unless there is one.
DEPLST *Add_DEPLST(CGINS *from, int kind, int latency, CGINS *to);
// A new arc, for a caller that knows there is none of that kind yet.
DEPLST *Add_New_DEPLST(CGINS *from, int kind, int latency, CGINS *to);
// Gives the arcs leaving the instruction back for later graphs and forgets
// both its arc lists. Only for a graph whose arcs all start at instructions
// released with it (no copy of an instruction shares its lists).
void Release_Arcs_Of(CGINS *cg);
void Bridge_Arcs_From_Preds(CGINS *cg, CGINS *to);
void Bridge_Arcs_To_Succs(CGINS *cg, CGINS *from);
// The first arc into and the first arc out of the instruction (chained
// through next_in and next_out), null when it has none. Only the
// instructions of a block being scheduled have arcs: the lists are held
// beside the records, not in each of them, found by the instruction's seq
// (which stays as the graph numbered it until the graph is released).
DEPLST *CGINS_Preds(const CGINS *cg);
DEPLST *CGINS_Succs(const CGINS *cg);
// Drops both lists of the instructions of a block (without giving their
// arcs back), as a new graph starts.
void Forget_CGINS_Arcs(CGINS *cg);
inline bool CGINS_Has_Preds(const CGINS *cg) { return CGINS_Preds(cg) != nullptr; }
inline bool CGINS_Has_Succs(const CGINS *cg) { return CGINS_Succs(cg) != nullptr; }
const char *Dep_Kind_Text(int kind);
