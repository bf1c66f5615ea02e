// Constant leaves of trees (their payload is the shared constant ST of a
// TCON) and read-only constants written as data under their own local
// labels.
#pragma once

#include <cstdint>

#include "com/ir/tcon.h"

struct ND;
struct ST;

// The leaf opcode of a BETYPE (0 for none) and the BETYPE of a leaf opcode.
int Const_Leaf_Opcode(int betype);
int Const_Leaf_BETYPE(int opcode);

ND *Make_Const_Node(TCON t);
ND *Make_Int_Const_Node(int64_t value, int betype);
ND *Make_Int64_Const_Node(uint32_t low, uint32_t high, int betype);
ND *Make_Zero_Const_Node(int betype);
ND *Make_V16_Zero_Node();

// The BETYPE of a constant tree (looking through TO_TAS), 0 for others;
// `out` (when given) receives the TCON.
int Is_Const_Node(const ND *tree, TCON *out = nullptr);
void Const_Node_Tcon(TCON *out, const ND *tree);
int Eval_Const_Condition(int cond, const ND *a, const ND *b);
int Is_Const_Expr_Tree(const ND *tree);

// Read-only data for a constant that must live in memory.
ST *Gen_Read_Only_Constant(ST *c);
void Gen_Pool_Constant(ST *c);
// The routine's constants placed in its constant pool by the code generator.
struct ST_Chain;
ST_Chain *Const_Pool_Symbols();
