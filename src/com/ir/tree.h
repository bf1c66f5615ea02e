// Tree nodes (ND): the per-routine node pool, builders (plain, folding and
// typed), leaf builders, copying, structural equality and substitution.
//
// Kids are stored by value: a node with kids points at one contiguous array
// of whole kid nodes.  Building a node copies each given kid record into
// the new array, so the caller's record stays untouched.
#pragma once

#include <cstdint>

#include "com/ir/opcodes.h"

struct FLD;
struct INSCH;
struct ST;
struct TCON;
struct TN;
struct TY;

// A lexical scope of a routine: {outer scope, scope number}; the scopes of
// one routine are chained for the debug information.
// A class, enumeration or typedef declared in a lexical scope: the debug
// information describes it there.
struct Scope_Type {
  TY *ty;
  Scope_Type *next;
};

// A using-directive (alias null) or a namespace alias declared in a
// lexical scope: the namespace it names (target); or a using-declaration:
// the variable or routine (st) or the type (type) it brings in.
struct Scope_Import {
  const char *alias;
  TY *target;
  int32_t pos;
  Scope_Import *next;
  ST *st;
  TY *type;
};

struct Scope_Rec {
  Scope_Rec *outer;
  int32_t number;
  Scope_Rec *next_in_routine;
  Scope_Type *types;      // in declaration order
  Scope_Import *imports;  // in declaration order
  // The body of an inlined call: the routine inlined and the position of
  // the call (null and 0 for a scope of the routine's own).
  ST *inlined;
  int32_t call_line;
};

struct ND {
  // The halves and the kid count fill one word ahead of the pointers: a
  // long expression holds a record per node and one per kid copy, and the
  // padding around a 32-bit opcode and flags word was a fifth of each.
  uint16_t flags;   // ND_*
  int16_t opcode;   // every opcode is below MD_LAST_OPCODE
  uint32_t nkids;
  union {
    ND *kids;
    void *payload;
    ST *st;
    TY *ty;
    FLD *fld;
    TN *tn;
    INSCH *insch;
    const char *text;
    TCON *tcon;
    int32_t *label_word;
  };
  Scope_Rec *scope;
  int32_t line;          // a TK_ARG leaf keeps its argument number here
  int32_t inline_line;   // valid with ND_INLINED
};
static_assert(sizeof(ND) <= 32, "ND grew: a long expression holds millions");

// The operand record of a TO_ASMOP leaf.
struct Asm_Operand {
  int32_t kind;  // 0 none, 1 CONST32, 2 CONST64, 3 CONSTFP, 5 REG, 6 VAR, 8 REGIDX,
                 // 9 INDIRECT, 10 POSTINC, 11 PREDEC
  int32_t reg, sub;
  uint64_t value;
  double fvalue;
  const char *name;
};

enum : uint32_t {
  ND_PIC = 0x1,
  ND_INLINED = 0x4,
};

inline ND *Kid(ND *nd, uint32_t i) { return &nd->kids[i]; }
inline const ND *Kid(const ND *nd, uint32_t i) { return &nd->kids[i]; }
inline bool Is_Leaf(const ND *nd) { return nd->nkids == 0; }
// The symbol a call names directly (its callee, or the address of it), or
// null for a call through a computed address or a node that is no call.
const ST *Direct_Callee_ST(const ND *call);

// The scope stamped on new nodes and the translator's current source line.
extern Scope_Rec *Cur_Node_Scope;
extern int32_t Cur_Src_Line;

// The five shared static nodes.
ND *Static_Endloop();
ND *Static_Nil();
ND *Static_Noop();
ND *Static_Else();
ND *Static_Endif();

void Init_Trees();

// Allocation from the routine's node pool.
ND *Alloc_ND_Slots(uint32_t n);
ND *Alloc_Node(int32_t line, uint32_t n, int opcode);
// A builder copies its kids into a kid array of the new node, and the
// records they were handed in are left behind. A caller that alone holds
// such a record (made by a builder or Copy_Node in the current pool) and
// is done with it gives it back here: the next one-slot allocation takes
// it. A deep expression left one dead record per node otherwise.
void Recycle_Node_Record(ND *nd);
// How many records builders and Copy_Node made so far, and the last one:
// a record is its maker's own when it is the last one made and the count
// moved while it was made.
uint64_t Node_Records_Made();
const ND *Last_Node_Record();

// Builders without folding.
ND *Make_Node_1(int opcode, const ND *k0, int32_t line);
ND *Make_Node_2(int opcode, const ND *k0, const ND *k1, int32_t line);
ND *Make_Node_3(int opcode, const ND *k0, const ND *k1, const ND *k2, int32_t line);
ND *Make_Node_4(int opcode, const ND *k0, const ND *k1, const ND *k2, const ND *k3);
ND *Make_Node_5(int opcode, const ND *k0, const ND *k1, const ND *k2, const ND *k3, const ND *k4);
ND *Make_Node_6(int opcode, const ND *k0, const ND *k1, const ND *k2, const ND *k3, const ND *k4,
                const ND *k5);
ND *Make_Node_7(int opcode, const ND *k0, const ND *k1, const ND *k2, const ND *k3, const ND *k4,
                const ND *k5, const ND *k6);
ND *Make_Node_N(int opcode, uint32_t n, const ND *const *kids, int32_t line);
ND *Make_Node_N_Compact(int opcode, uint32_t n, const ND *const *kids);
ND *Make_Node_Varargs(int opcode, uint32_t n, int32_t line, const ND *kid, ...);

// Builders that offer the node to the folder first.
ND *Fold_Node_1(int opcode, const ND *k0, int32_t line);
ND *Fold_Node_2(int opcode, const ND *k0, const ND *k1, int32_t line);
ND *Fold_Node_3(int opcode, const ND *k0, const ND *k1, const ND *k2, int32_t line);
ND *Make_Refolded_Node_4(int opcode, const ND *k0, const ND *k1, const ND *k2, const ND *k3);
// Five to seven kids at a given line, built plainly and refolded in place.
ND *Make_Refolded_Node_N(int opcode, uint32_t n, const ND *const *kids, int32_t line);

// Typed builders.
ND *Make_Promoted_Binary_Node(int opcode, const ND *a, const ND *b);
ND *Make_Promoted_Unary_Node(int opcode, const ND *a);
ND *Make_Convert_Node(TY *ty, const ND *kid);
// The one-kid conversion to a scalar BETYPE (TO_TAS_INT, TO_TAS_REAL, ...), or 0.
int Reinterpret_Opcode(int betype);
ND *Make_Zero_Node_For_TN(const TN *tn);

// Leaf builders.
ND *Make_ID_Node(ST *st);
ND *Make_Label_Node(ST *st);
ND *Make_TY_Node(TY *ty);
ND *Make_FLD_Node(FLD *fld);
ND *Make_TN_Node(TN *tn);
ND *Make_INSCH_Node(INSCH *insch);
ND *Make_ASMOP_Node(void *op);
ND *Make_SLabel_Node(int32_t number);
ND *Make_Arg_Node(int32_t argno);

// Copying.
ND *Copy_Node(const ND *nd);
ND *Copy_Tree(const ND *nd);
ND *Copy_Node_Shallow(const ND *nd);
ND *Copy_Tree_File(const ND *nd);
ND *Copy_Tree_Fresh_Temps(const ND *nd);
int32_t Copy_Node_Pos(ND *dst, const ND *src);
void Set_Tree_Scope(ND *nd, Scope_Rec *scope);
void Replace_ID_ST(ND *nd, ST *old_st, ST *new_st);
void Inherit_Kid_Positions(ND *nd);

// Comparison and substitution.
int Trees_Equal(const ND *a, const ND *b);
// Equal trees (as Trees_Equal finds them) have equal hashes.
uint64_t Tree_Hash(const ND *tree);
ND *Substitute_Throughout_Tree(const ND *t, const ND *new_tree, const ND *old);

// Statistics of the node pool.
struct ND_Stats {
  int64_t slots_file, slots_pu, biggest_pu;
  int64_t by_kids[5];
  int64_t over4, over4_kids, max_kids;
};
const ND_Stats &Node_Stats();

// Dump switches of trace group 1, read by Init_Trees.
extern bool Tree_Dump_No_Lines, Tree_Dump_Decode_Pos, Tree_Dump_Verbose;
