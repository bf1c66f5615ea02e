/*
 * Rewrites calls to a few known routines, and some floating-point expressions, as cheaper trees.
 * Nodes are mostly overwritten in place, so links from their parents stay valid. A call is
 * recognised by the callee's name and then by the types of its result and argument; if these do
 * not fit, it is left as a call. Form_Fused_Multiply_Add looks at one node and its kids, so kids
 * should be formed before their parents. Expand_Alloca_Calls walks a whole tree the same way, kids
 * first, and has Expand_Alloca build the stack adjustment for each call.
 */
#include "com/irb/lib_calls.h"

#include <cstring>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "pwr/com/configur.h"
#include "pwr/cor/md/md.h"

namespace {

// The routine a call names directly, or null.
const ST *callee_routine(const ND *call) {
  const ST *st = Direct_Callee_ST(call);
  return st && ST_class(st) == CLASS_FUNC ? st : nullptr;
}

bool named(const ST *routine, const char *name) {
  return routine && routine->name && std::strcmp(routine->name, name) == 0;
}

// The library routine of that name: external, not a static of the unit.
bool library_routine(const ST *routine, const char *name) {
  return named(routine, name) && ST_sclass(routine) != SCLASS_STATIC;
}

// The value of the call's only argument, or null.
ND *only_argument(ND *call) {
  // Kid 0 is the callee, so a call with one argument has two kids. A TO_VAL wrapper is looked
  // through to reach the value.
  if (call->nkids != 2) return nullptr;
  ND *a = Kid(call, 1);
  if (a->opcode == TO_VAL && a->nkids == 1) a = Kid(a, 0);
  return a;
}

// Gives 0 for pointers and other types that are not scalar, which matches none of the types asked
// for.
int betype_of(const ND *tree) {
  const TY *ty = Tree_TY(tree);
  return ty && ty->kind == KIND_SCALAR ? TY_BETYPE(ty) : 0;
}

// fabs(x) -> |x| and the like, when both the result and the argument have
// the operator's floating type.
bool to_operator(ND *call, int betype, int opcode) {
  ND *a = only_argument(call);
  if (!a || betype_of(call) != betype || betype_of(a) != betype) return false;
  *call = *Fold_Node_1(opcode, a, call->line);
  return true;
}

bool is_product(const ND *n, int mpy) { return n->opcode == mpy && n->nkids == 2; }

}  // namespace

bool Is_Alloca_Call(const ND *node) {
  const ST *r = callee_routine(node);
  return node->nkids == 2 && (named(r, "alloca") || named(r, "__builtin_alloca"));
}

// Replaces strlen of a string constant by its length. Returns false and leaves the call untouched
// unless the argument is, under its conversions, the address of a constant's first byte.
bool Fold_Strlen_Of_Literal(ND *call) {
  const int rb = betype_of(call);
  const ND *a = only_argument(call);
  if ((rb != BETYPE_I4 && rb != BETYPE_U4) || !a) return false;
  const TY *aty = Tree_TY(a);
  if (!aty || !(aty->kind == KIND_POINTER || (aty->kind == KIND_SCALAR && (TY_BETYPE(aty) == BETYPE_I4 ||
                                                                          TY_BETYPE(aty) == BETYPE_U4))))
    return false;
  for (;;) {
    // Conversions do not change the address, so they are peeled off. TO_TAS keeps its operand in
    // kid 1 when it has two kids, else in kid 0.
    if ((a->opcode == TO_TAS_INT || a->opcode == TO_TAS_LOG) && a->nkids) a = Kid(a, 0);
    else if (a->opcode == TO_TAS && a->nkids) a = Kid(a, a->nkids > 1 ? 1 : 0);
    else break;
  }
  if (a->opcode != TO_ADDR || a->nkids != 1) return false;
  const ND *lit = Kid(a, 0);
  TCON index;
  // Only element 0 is looked through; with any other index lit stays an array element and fails
  // the TK_ID test below.
  if (lit->opcode == TO_ARRAYELT && lit->nkids == 2 && Is_Const_Node(Kid(lit, 1), &index) &&
      Targ_To_Host_64(index) == 0)
    lit = Kid(lit, 0);
  if (lit->opcode != TK_ID || !lit->st || ST_class(lit->st) != CLASS_CONST || !lit->st->name) return false;
  const ST *s = lit->st;
  // The count stops at the first zero byte, as strlen would, and never runs past csz: the bytes of
  // "ab\0cd" give 2.
  const int32_t length = static_cast<int32_t>(strnlen(s->name, s->csz > 0 ? static_cast<size_t>(s->csz) : 0));
  *call = *Promote_Type(Make_Int_Const_Node(length, BETYPE_I4), Tree_TY(call));
  return true;
}

// Returns true only if the call node was overwritten. A static routine that shares a library name
// is left alone.
bool Rewrite_Library_Call(ND *call) {
  const ST *r = callee_routine(call);
  if (!r) return false;
  if (library_routine(r, "fabs")) return to_operator(call, BETYPE_R8, OP_FABSDD);
  if (library_routine(r, "fabsf")) return to_operator(call, BETYPE_R4, OP_FABSSS);
  // The library's sqrt may set errno for a negative argument and the operator does not, so the
  // swap waits for fastmath. The single form also needs the target to have the instruction.
  if (ctrl_num(CTRL_fastmath) > 0) {
    if (library_routine(r, "sqrt")) return to_operator(call, BETYPE_R8, OP_FSQRTDD);
    if (library_routine(r, "sqrtf") && Op_Desc_Valid(OP_FSQRTSS)) return to_operator(call, BETYPE_R4, OP_FSQRTSS);
  }
  if (library_routine(r, "strlen")) return Fold_Strlen_Of_Literal(call);
  return false;
}

void Form_Fused_Multiply_Add(ND *node) {
  if (!ctrl_num(CTRL_maf) || !Targ_HW_Float || node->nkids == 0) return;
  // A fused operation rounds once instead of twice and can change the result, so all of these must
  // agree. The negations further down do not depend on it.
  const bool fused = ctrl_num(CTRL_fusedmadd) == 2 && ctrl_num(CTRL_fastmath) != 0 && !Cur_PU_Fp_Contract_Off();
  const int32_t line = node->line;
  switch (node->opcode) {
    case OP_FADDDDD: case OP_FADDSSS: {
      if (!fused) return;
      const bool dbl = node->opcode == OP_FADDDDD;
      const int mpy = dbl ? OP_FMPYDDD : OP_FMPYSSS;
      // Either operand may be the product and the left one wins: in a*b + c*d, a*b is fused and
      // c*d stays a separate multiply used as the addend.
      for (int k = 0; k < 2; ++k) {
        ND *p = Kid(node, k);
        if (!is_product(p, mpy)) continue;
        *node = *Make_Node_3(dbl ? OP_FMPY_ADDDDD : OP_FMPY_ADDSSS, Kid(p, 0), Kid(p, 1), Kid(node, 1 - k), line);
        return;
      }
      return;
    }
    case OP_FSUBDDD: case OP_FSUBSSS: {
      if (!fused) return;
      const bool dbl = node->opcode == OP_FSUBDDD;
      const int mpy = dbl ? OP_FMPYDDD : OP_FMPYSSS;
      ND *a = Kid(node, 0), *b = Kid(node, 1);
      // a*b - c, and c - a*b as -(a*b - c).
      if (is_product(a, mpy))
        *node = *Make_Node_3(dbl ? OP_FMPY_SUBDDD : OP_FMPY_SUBSSS, Kid(a, 0), Kid(a, 1), b, line);
      else if (is_product(b, mpy))
        *node = *Make_Node_3(dbl ? OP_FNEGMPY_SUBDDD : OP_FNEGMPY_SUBSSS, Kid(b, 0), Kid(b, 1), a, line);
      return;
    }
    case OP_FNEGATESS: case OP_FNEGATEDD: {
      // Folds the negation into the kid's opcode. It finds fused forms only if the kid was itself
      // rewritten earlier.
      ND *k = Kid(node, 0);
      int to = 0;
      switch (k->opcode) {
        case OP_FABSSS: to = OP_FNEG_ABSSS; break;
        case OP_FMPY_ADDSSS: to = OP_FNEGMPY_ADDSSS; break;
        case OP_FMPY_SUBSSS: to = OP_FNEGMPY_SUBSSS; break;
        case OP_FABSDD: to = OP_FNEG_ABSDD; break;
        case OP_FMPY_ADDDDD: to = OP_FNEGMPY_ADDDDD; break;
        case OP_FMPY_SUBDDD: to = OP_FNEGMPY_SUBDDD; break;
        default: return;
      }
      // Works on a copy, so the kid keeps its own opcode should another tree still refer to it.
      ND copy = *k;
      copy.opcode = to;
      *node = copy;
      return;
    }
    default:
      return;
  }
}

// ---- alloca ----------------------------------------------------------------

ND *Expand_Alloca(ND *sp, ND *size, int32_t extra, TY *result_ty, int32_t line) {
  // Builds a chain of commas that lowers the stack pointer and yields the address of the new
  // block. The area of extra bytes stays between the new top and the block.
  TY *u4 = BETYPE_TY(BETYPE_U4), *i4 = BETYPE_TY(BETYPE_I4), *u8 = BETYPE_TY(BETYPE_U8);
  // The decrement: the size and the area kept below the block, rounded to
  // the stack's 16 bytes.
  ND *set_dec = nullptr;
  ND *dec = nullptr;
  TCON c;
  if (Is_Const_Node(size, &c)) {
    const int64_t n = (int64_t)(uint32_t)Targ_To_Host(c);
    // With a size of 20 and extra of 100, 135 rounds down to 128, so d is -128.
    const int64_t d = -((n + extra + 15) & ~int64_t(15));
    // A decrement that fits a signed 16-bit immediate stays a constant; a larger one is computed
    // into a register below.
    if (d >= -32768) dec = Make_Int_Const_Node((int32_t)d, BETYPE_I4);
  }
  if (!dec) {
    // The same rounding at run time: adding extra + 15 and masking with -16 rounds up to a
    // multiple of 16, and the negated sum is kept in a variable that is set first.
    ND *t2 = Gen_Radical_Var(i4);
    ND *sum = Fold_Node_2(OP_IADD, Promote_Type(Copy_Tree(size), i4), Make_Int_Const_Node(extra + 15, BETYPE_I4), line);
    ND *rounded = Fold_Node_2(OP_BAND, sum, Make_Int_Const_Node(-16, BETYPE_I4), line);
    set_dec = Make_Node_2(TO_LET, Copy_Node(t2), Fold_Node_1(OP_INEGATE, rounded, line), line);
    dec = Copy_Node(t2);
  }
  TY *chain_ptr = Make_Ptr_TY(u8);
  // The back chain is read at the old top, the stack pointer moves, and only
  // then is the chain written at the new top: a store below the stack
  // pointer could be overwritten by a signal handler's frame (the ABI keeps
  // only 288 bytes there, and a block is often larger).
  ND *t1 = Gen_Radical_Var(u8);
  ND *load_chain = Make_Node_2(TO_LET, Copy_Node(t1),
                               Make_Node_1(TO_DEREF, Promote_Type(Copy_Tree(sp), chain_ptr), line), line);
  ND *move_sp = Make_Node_2(TO_LET, Copy_Tree(sp),
                            Promote_Type(Fold_Node_2(OP_IADD, Promote_Type(Copy_Tree(sp), i4), dec, line), u4), line);
  ND *store_chain = Make_Node_2(TO_LET, Make_Node_1(TO_DEREF, Promote_Type(Copy_Tree(sp), chain_ptr), line),
                                Copy_Node(t1), line);
  // This reads the stack pointer after it has moved, so it must remain the last operand of the
  // chain.
  ND *block = Promote_Type(Fold_Node_2(OP_IADD, Promote_Type(Copy_Tree(sp), i4),
                                       Make_Int_Const_Node(extra, BETYPE_I4), line),
                           result_ty ? result_ty : u4);
  // The chain is built from the inside out, so it runs in the opposite order: decrement, load of
  // the chain, move, store, address.
  ND *r = Make_Node_2(TO_COMMA, store_chain, block, line);
  r = Make_Node_2(TO_COMMA, move_sp, r, line);
  r = Make_Node_2(TO_COMMA, load_chain, r, line);
  if (set_dec) r = Make_Node_2(TO_COMMA, set_dec, r, line);
  return r;
}

// Expands every alloca call under root and returns how many were handled, including those whose
// result is unused. It uses its own stack rather than recursion, so deep trees do not exhaust the
// native one.
int Expand_Alloca_Calls(ND *root, int32_t extra) {
  struct Visit {
    ND *node, *parent;
    uint32_t index;
    // False on the first visit, which queues the kids; true on the second, when they are done and
    // the node itself may be rewritten.
    bool kids_done;
  };
  int expanded = 0;
  std::vector<Visit> work{{root, nullptr, 0, false}};
  while (!work.empty()) {
    Visit v = work.back();
    work.pop_back();
    ND *n = v.node;
    if (!v.kids_done) {
      work.push_back({n, v.parent, v.index, true});
      // Pushed in reverse, so that kid 0 is taken off first and kids are handled from left to
      // right.
      for (uint32_t i = n->nkids; i-- > 0;) work.push_back({Kid(n, i), n, i, false});
      continue;
    }
    if (!Is_Alloca_Call(n)) continue;
    // Whether the value matters depends on the parent and the position in it: the last operand of
    // a comma is used, the earlier ones are not, and for TO_WHILE or TO_LOGIF only kid 0 is. Under
    // any other parent, or none, it counts as used.
    bool used = true;
    if (const ND *p = v.parent) {
      switch (p->opcode) {
        case TO_BLOCK: case TO_EXEC_STMT: used = false; break;
        case TO_REPEAT: used = v.index == 1; break;
        case TO_WHILE: case TO_LOGIF: case TO_CG_WHILE: used = v.index == 0; break;
        case TO_COMMA: used = v.index + 1 == p->nkids; break;
        default: break;
      }
    }
    // Kids first: an alloca in the size is expanded before the size is copied.
    ND *size = Kid(n, 1);
    if (size->opcode == TO_VAL && size->nkids) size = Kid(size, 0);
    // A block whose address nobody takes up needs no stack space, so a no-op replaces the call.
    if (!used) {
      *n = *Static_Noop();
    } else {
      ND *sp = Promote_Type(Make_ID_Node(PU().stack_st), BETYPE_TY(BETYPE_U4));
      *n = *Expand_Alloca(sp, size, extra, Tree_TY(n), n->line);
    }
    ++expanded;
  }
  return expanded;
}
