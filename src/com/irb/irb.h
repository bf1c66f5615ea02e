// The IR builder: turns one routine's trees into ACIR instructions on TNs in
// basic blocks.  The translator calls Irb_Init_PU when it starts a routine
// and Irb once its tree is final; the other entry points serve the builder's
// own modules, the tree-level transformations and later phases.
#pragma once

#include <cstdint>

#include "com/irb/irb_entry.h"

struct BB;
struct INS;
struct ND;
struct ST;
struct TN;
struct TY;

// ---------------------------------------------------------------------------
// Driver.

// The condition code of the compare being built (its immediate rule).
extern int Irb_Compare_Cond;

// The routine's dedicated TNs: the machine's special registers and bases.
struct Irb_PU_TNs {
  TN *zero_lit;      // literal 0 of 4 bytes
  TN *frame;         // r31 as frame pointer, on ".FRAME."
  TN *base_frame;
  TN *r11;
  TN *stack;         // sp, on ".STACK."
  TN *ret_addr;      // the link register, on "R%ADDR"
  TN *ret_addr2;
  TN *cldata, *clrdata;
  TN *count;         // the count register, 8 bytes
  TN *r13;           // the thread pointer, radical of r13_st
  ST *r13_st;
  TN *sdata, *sdata2;
  TN *toc;           // the TOC register when bound
  ST *ret_addr_st;   // "R%ADDR"
  int32_t first_user_tn;
};
Irb_PU_TNs &Irb_TNs();

// Irb_Init_PU and Irb_Routine (the routine's `Irb`) are in irb_entry.h.
// Builds the routine's blocks: everything Irb_Routine does before the
// hand-over, the statistics and dumps included.
void Irb_Build_Blocks(ND *tree, ND *entry);
void Irb_Init_State();
void Rebind_Special_STs();
bool INS_Is_Abstract_Use(const INS *ins);
void Make_Return_Address_ST();
// The root statement line kept for the entry builder.
int32_t Irb_Root_Line();

// ---------------------------------------------------------------------------
// Statements.

void Irb_Stmt(ND *node);
// A `goto label` statement.
bool Is_Plain_Goto(const ND *node);
// The goto statement as the end of the current block, which stays current
// (the caller makes the next block current).
void Irb_Goto_Ending_Block(ND *node);
void Irb_Stmt_Reset();
void Irb_Label(ST *label);
void Note_Stmt_Line(int32_t line);
int32_t Get_ND_Line(const ND *node, const struct INSCH *link);
void Flatten_Commas(ND *node);
void Irb_Pragma(ND *node);
void Irb_Table_Jump(ND *node);
// The block word of a successor: the label's block, or a pending
// reference filled when the label is placed.
void Irb_Target_From_Label(BB **word, ST *label);
// Reports every label that some jump names and that was never placed.
void Check_Unplaced_Labels();
// The reuse epoch: each statement starts a new one when something was
// appended.
void Irb_Advance_Epoch();

// ---------------------------------------------------------------------------
// Loops and conditionals.

void Irb_Branch(ND *cond);
int Prefer_Short_Circuit(ND *node, int preference);
// `__builtin_expect(x, c) != 0` (or `== 0`, with *negated set): *cond becomes x.
bool Match_Builtin_Expect(ND **cond, int *expected, bool *negated);
void Irb_Logif(ND *node);
void Irb_Blockif(ND *cond);
void Irb_Endif();
void Irb_While(ND *node);
void Irb_Repeat(ND *node);
void Irb_End_Loop();
// Ends every open loop whose terminal label is the label, innermost first.
void Irb_End_Loops_At(ST *label);
BB *Current_Loop_Landing();
int Loop_Cond_Cost(const ND *tree);
void Irb_Loop_Reset();
// Block stacks of the conditional builder.
void Push_Then(BB *bb);
void Push_Else(BB *bb);
void Push_Join(BB *bb);
BB *Pop_Then();
BB *Pop_Else();
BB *Pop_Join();
BB *Top_Then();
BB *Top_Else();
// Makes a block pushed earlier (unnumbered) the current one.
void Make_Current(BB *bb);

// ---------------------------------------------------------------------------
// Expressions.

TN *Irb_Expr(ND *node);
TN *Irb_Expr_To(ND *node, TN *target);
TN *Irb_Select(ND *node, TN *target);
TN *Irb_Expr_Or_Add_Imm(ND *node);
bool Eval_Second_First(const ND *first, const ND *second);
bool Tree_Refers_To_ST(const ND *tree, const ST *st);
void Make_Base_Addressable(ND *node);
// The literal TN of an integer constant that fits the operator's immediate,
// or null.
TN *Imm_Literal(const ND *node, int opcode);

// ---------------------------------------------------------------------------
// Assignments.

constexpr intptr_t IRB_NO_VALUE = 0x0FFFFFFF;
TN *Irb_Let(ND *node, TN *target);
void Irb_Let_Stmt(ND *node);
void Irb_Aggregate_Let(ND *node);
bool Small_Struct_Copy_OK(TY *ty);
void Copy_Struct_By_Fields(TY *ty, ND *d, ND *s, ND *node);

// ---------------------------------------------------------------------------
// Memory address descriptors, loads and stores.

struct Base_Addr {
  int32_t offset;
  const char *sym_text;
  ND *base;
  ND *vary;
  ST *dfrd_st;
};
Base_Addr Gen_Base_Addr(ND *tree);
bool Is_Memory_Ref(const ND *tree);

struct Mem_Ops {
  int load, store, load_x, store_x;
  bool is_float;
  int size;
};
Mem_Ops Mem_Opcodes(ND *tree);
// The base TN (or null) and the offset or index TN of an access.
void Mem_Operands(ND *tree, int opcode, TN **base, TN **offset, int *scale);
TN *Irb_Store(ND *tree, TN *target, bool allow_radical);
TN *load_from_memory(ND *tree, TN *target);
TN *Irb_Assign(ND *source, ND *target, TN *value);
TN *Load_Sym_Addr(TN *target, TN *literal, ND *node);
void Irb_Init_Mem();
// The address of the incoming argument area (the caller's stack pointer),
// loaded in the current block.
TN *Formal_Area_Base(ND *node);
// The outgoing argument area a call needs (at least 64 bytes).
int32_t Call_Arg_Area(ND *call);

// ---------------------------------------------------------------------------
// Radicals and extensions.

bool ID_Can_Be_Radical(const ND *tree);
TN *Radical_TN_Of_Tree(const ND *tree);
TN *Radical_TN_Of_ST(ST *st);
int Sext_Opcode_For_TY(const TY *ty);
int Ext_Opcode_For_Use(TN *tn, TY *ty);
int Ext_Opcode_If_Needed(TY *ty, TN *tn);
TN *Assign_To_Radical(ND *target, TN *value);
// Suspends radical assignment (stores go to memory) while set.
extern bool Irb_No_Radical_Assign;

// ---------------------------------------------------------------------------
// Calls, entries and returns.

TN *Irb_Call(ND *call, bool value_wanted, TN *target);
// The result TN of a call returning a char, short, bool or int: the
// callee leaves the whole register holding the value's extension from
// `bits` (8, 16 or 32), signed or not. 0 for any other TN, and for a TN
// of another routine (the result otherwise reads as a word).
int Call_Result_Extension(const TN *result, bool *is_signed);
// A call of the asm pseudo routine (com/ir/inline_asm.h).
void Irb_Inline_Asm(ND *call, const struct Inline_Asm *a);
TN *Irb_Find_Call(ND *tree);
void Irb_Entry(ND *node, int32_t number);
void Irb_Return(ND *node);
void Define_Register_Formals(ST *routine);

// ---------------------------------------------------------------------------
// Pre-optimisation of the blocks (opt-in).

void Pre_Opt();
