/*
 * Folds a node as it is built, or again after its kids have changed. Make_Folded_Node can first
 * lift the leading parts of comma operands out; make_folded_node_internal then tries the structure
 * rules, orders commutative operands, evaluates constants and finally asks the algebraic rules of
 * the opcode. A null result tells the caller to build the node as asked. The refolding functions
 * run the same path over finished trees and overwrite nodes in place. The switches and the depth
 * counter are globals shared by all these calls.
 */
#include "com/ir/fold.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/driver/trace.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/ir/fold/fold_rules.h"
#include "com/ir/print/tree_print.h"

Fold_Switches Fold_Controls;
uint32_t Fold_Flag_Word;
int64_t Fold_Depth_Overflows;

namespace {

// Counts the calls of make_folded_node_internal now active, so that folds started from inside a
// fold are bounded.
int depth;

bool in(int op, int lo, int hi) { return op >= lo && op <= hi; }

// Opcodes that are never folded.
bool never_folds(int op) {
  switch (op) {
    case TO_CALL: case TO_VAL: case TO_REF: case FN_ENTRY: case TO_TEMP_DECL: case TO_INLINE_CALL:
    case OP_ROTINS: case 250: case 251: case 256: case 257: case 274: case 275: case 280: case 281:
    case OP_SPLIT: case OP_MACHINE: case OP_VMACHINE: case OP_RANGECHK: case OP_CLOAD:
    case TO_VIRTCALL: case TO_MARKER: case TO_TAS_CHAR1:
      return true;
    default:
      break;
  }
  return in(op, 69, 73) || in(op, 224, 227) || in(op, 229, 232) || in(op, 300, 311) ||
         in(op, 557, 560) || in(op, 566, 572) || in(op, 574, 591) || in(op, 593, 603) ||
         in(op, 612, 616) || in(op, 618, 665) || in(op, 1295, 1305) || in(op, 1324, 1331) ||
         op == 1336 || in(op, 1338, 1347) || in(op, 1362, 1367);
}

bool is_const(const ND *nd) { return nd && Is_Const_Node(nd) != 0; }

// The caller must have checked that nd is a constant. Only the low 32 bits are returned.
int32_t const_value32(const ND *nd) {
  TCON t;
  Is_Const_Node(nd, &t);
  return (int32_t)t.value[0];
}

bool const_nonzero(const ND *nd) {
  TCON t;
  Is_Const_Node(nd, &t);
  return !Targ_Is_Zero(t);
}

std::FILE *trace_out() { return trace_file ? trace_file : stdout; }

void trace_fold(int code, int op, const ND *k0, const ND *k1, const ND *k2, const ND *r) {
  if (!Fold_Controls.rule_trace) return;
  std::FILE *f = trace_out();
  std::fprintf(f, "Make_Folded_Node %d (%s, ", code, Op_Name(op));
  const ND *kids[] = {k0, k1, k2};
  bool first = true;
  for (const ND *k : kids) {
    if (!k) continue;
    if (!first) std::fputc(',', f);
    Print_Expr_C(f, k, 0);
    first = false;
  }
  std::fputs(") =", f);
  if (r) Print_Expr_C(f, r, 0);
  std::fputc('\n', f);
}

// The first name sorts before the second: compared two characters at a time.
int compare_names(const char *a, const char *b) {
  if (!a || !b) return 0;
  return std::strcmp(a, b);
}

bool is_invertible_compare(const ND *nd) { return nd && Negate_Compare(nd->opcode, false) != 0; }

// Negative: keep the operands, positive: exchange them, 0: equal.
int Operand_Order(int op, const ND *a, const ND *b) {
  if (is_const(a)) return -1;
  if (is_const(b)) return 1;
  if (a->opcode != b->opcode) {
    if (is_invertible_compare(a) || a->opcode == TO_SELECT) return -1;
    if (is_invertible_compare(b) || b->opcode == TO_SELECT) return 1;
    if (b->opcode == op) return -1;
    if (a->opcode == op) return 1;
    if (Fold_Controls.opcode_order) return a->opcode < b->opcode ? -1 : 1;
  }
  if (Fold_Controls.name_order && a->opcode == TK_ID && b->opcode == TK_ID && a->st && b->st) {
    int c = compare_names(a->st->name, b->st->name);
    // The name that sorts first goes to the right.
    if (c < 0) return 1;
    if (c > 0) return -1;
  }
  return 0;
}

bool targ_op_defined(int op) {
  // Operations whose compile-time value is not defined are left in the code.
  if (in(op, OP_INTSS, OP_NINTDQ) || in(op, OP_INTUSS, OP_NINTUDQ)) return false;
  return Targ_Op_Handles(op);
}

bool is_conversion(int op) {
  return in(op, TO_TAS_INT, TO_TAS_R8) || op == TO_TAS_I1 || op == TO_TAS || in(op, OP_FSTOD, OP_FSTOHP) ||
         op == OP_INTSD || op == OP_NINTSD || op == OP_TRUNCSD || in(op, OP_SEXT12, OP_ZEXT48) ||
         op == OP_COPY4S || op == OP_COPY4Z;
}

// The algebraic rules of an opcode.
ND *opcode_rules(fold::Node &n) {
  const int op = n.op;
  // The conversion test comes first, and whatever no test claims goes to Arith_Rules, which
  // answers null for an opcode it does not know.
  if (is_conversion(op)) return fold::Conversion_Rules(n);
  if (in(op, OP_BNOT, OP_BXOR)) return fold::Bitwise_Rules(n);
  if (in(op, OP_LSHL, OP_ASHR)) return fold::Shift_Rules(n);
  if (op == TO_SELECT || op == TO_CFAND || op == TO_CFOR || op == TO_CFNOT || in(op, OP_ILT, OP_FNEDD))
    return fold::Compare_Rules(n);
  return fold::Arith_Rules(n);
}

// The value of a constant operand, and whether it is a whole number.
bool whole_value(const ND *constant, TCON *t, int64_t *v) {
  // t is filled for fractional constants too; the floating rules read it even when the
  // whole-number answer is false.
  Is_Const_Node(constant, t);
  return Targ_Is_Full_Number_64(*t, v) != 0;
}

}  // namespace

void Init_Fold_Controls() {
  Fold_Controls.rule_trace = Query_Trace_Flag(4, 64) != 0;
  // This flag works the other way round: name ordering is on unless the flag is set.
  Fold_Controls.name_order = Query_Trace_Flag(-6, 4) == 0;
  Fold_Controls.opcode_order = Query_Trace_Flag(-6, 45) != 0;
  Fold_Controls.comma_look_through = Query_Trace_Flag(-6, 126) != 0;
  Fold_Controls.folding_off = Query_Trace_Flag(-6, 36) != 0;
}

ND *make_folded_node_internal(const ND *k1, int op, const ND *k0, const ND *k2) {
  struct Depth {
    Depth() { ++depth; }
    ~Depth() { --depth; }
  } guard;
  // The 129th nested call gives up, and its node is built unfolded. The guard lowers the count
  // again on every return path.
  if (depth > 128) {
    ++Fold_Depth_Overflows;
    Msg_At_Current_Line(1823);
    return nullptr;
  }
  if (Fold_Controls.folding_off || !k0) return nullptr;
  if (tp_filters_active && tp_position_selected(__FILE__, __LINE__, 1)) {
    XPRINT(k0, "From Make_Folded_Node(%s,) t0", Op_Name(op));
    XPRINT(k1, ".. and t1");
    XPRINT(k2, ".. and t2");
  }
  if (never_folds(op)) return nullptr;

  int code = 0;
  // Structure rules see the operands as given, before any exchange.
  if (ND *r = fold::Structure_Rules(op, k0, k1, k2, &code)) {
    trace_fold(code, op, k0, k1, k2, r);
    return r;
  }

  // An exchange may change the opcode as well as the operand order. Constant evaluation and the
  // trace use the given form, so the originals are kept.
  const int given_op = op;
  const ND *g0 = k0, *g1 = k1;
  // Whether each given operand is a constant: asked once, the tests below
  // and the rules' node want it of both.
  const bool g0_const = is_const(g0), g1_const = is_const(g1);
  bool c0 = g0_const, c1 = g1_const;  // of k0 and k1
  bool exchanged = false;
  if (k1 && !k2 && Commute_Op(op)) {
    // A constant on the left always moves right, which lets later rules look for constants in the
    // second operand only. An AND or OR whose left operand already has the same opcode is not
    // exchanged for ordering reasons.
    if (c0 || (Operand_Order(op, k1, k0) > 0 &&
               ((op != OP_BAND && op != OP_BOR) || k0->opcode != op))) {
      std::swap(k0, k1);
      std::swap(c0, c1);
      op = Commute_Op(op);
      exchanged = true;
    }
  }

  if (!k2 && g0_const && (!g1 || g1_const)) {
    if (in(given_op, 133, 333) && Float_Fold_Level() <= 0) return nullptr;
    if (!targ_op_defined(given_op)) return nullptr;
    // A unary operation still needs a second argument for Targ_Op, and the zero fills that place.
    TCON a, b = Zero_I4_Tcon;
    Is_Const_Node(g0, &a);
    if (g1) Is_Const_Node(g1, &b);
    int ok = 0;
    TCON r = Targ_Op(given_op, a, b, &ok);
    // When the target arithmetic declines, the fold ends here; the algebraic rules are not tried
    // on operands that are all constant.
    if (!ok) return nullptr;
    ND *leaf = Make_Const_Node(r);
    if (!leaf) return nullptr;
    trace_fold(3627007, given_op, g0, g1, nullptr, leaf);
    return leaf;
  }

  fold::Node n{};
  n.op = op;
  n.a = k0;
  n.b = k1;
  n.c = k2;
  // Widths matter to operators only; structure nodes may hold operands
  // (calls, statements) whose types are not asked for.
  const bool is_operator = op >= OP_IADD || op == TO_SELECT || op == TO_CFAND || op == TO_CFOR || op == TO_CFNOT;
  // True when neither operand is 64 bits wide. Rules that are valid only in 32-bit arithmetic test
  // it.
  n.w32 = !is_operator || (!BETYPE_Is_64(fold::Betype_A(n)) && !BETYPE_Is_64(fold::Betype_B(n)));
  n.a_const = c0;
  n.b_const = c1;
  n.a_whole = c0 && whole_value(k0, &n.at, &n.av);
  n.b_whole = c1 && whole_value(k1, &n.bt, &n.bv);
  if (ND *r = opcode_rules(n)) {
    trace_fold(n.code, given_op, g0, g1, k2, r);
    return r;
  }

  // No rule matched, but the operands were exchanged. Returning null would make the caller build
  // the old order, so the reordered node is built here.
  if (exchanged) {
    ND *r = Make_Node_2(op, k0, k1, Cur_Src_Line);
    trace_fold(6689261, given_op, g0, g1, nullptr, r);
    return r;
  }
  return nullptr;
}

ND *Make_Folded_Node(int op, const ND *k0, const ND *k1, const ND *k2) {
  bool any_comma = (k0 && k0->opcode == TO_COMMA) || (k1 && k1->opcode == TO_COMMA) ||
                   (k2 && k2->opcode == TO_COMMA);
  if (!Fold_Controls.comma_look_through || !any_comma) return make_folded_node_internal(k1, op, k0, k2);
  // Lifting the leading parts out of a later operand makes them run before the first operand, and
  // unconditionally. In x && (s, y) that would run s even when x is false, so such opcodes keep
  // their commas.
  bool later_comma = (k1 && k1->opcode == TO_COMMA) || (k2 && k2->opcode == TO_COMMA);
  bool keeps_order = op == TO_CALL || op == TO_PAREN || op == TO_SELECT || op == TO_CFAND ||
                     op == TO_CFOR || op == TO_LOGIF || op == TO_LET || in(op, 300, 333) ||
                     in(op, 448, 477) || in(op, 481, 483);
  if (later_comma && keeps_order) return make_folded_node_internal(k1, op, k0, k2);
  // (s, x) + y puts s in leading, folds x + y and returns (s, x + y).
  std::vector<const ND *> leading;
  auto split = [&](const ND *k) -> const ND * {
    if (!k || k->opcode != TO_COMMA || k->nkids == 0) return k;
    for (uint32_t i = 0; i + 1 < k->nkids; ++i) leading.push_back(&k->kids[i]);
    return &k->kids[k->nkids - 1];
  };
  const ND *l0 = split(k0);
  const ND *l1 = split(k1);
  const ND *l2 = split(k2);
  ND *r = make_folded_node_internal(l1, op, l0, l2);
  // The operands were not changed, so the caller can still build the node with its commas in
  // place.
  if (!r) return nullptr;
  leading.push_back(r);
  return Make_Node_N(TO_COMMA, (uint32_t)leading.size(), leading.data(), Cur_Src_Line);
}

// ---- refolding ----------------------------------------------------------------------

namespace {

uint32_t rlinm_mask(unsigned mb, unsigned me) {
  // Bits mb..me counted from the most significant bit, wrapping when mb > me.
  uint32_t from_mb = 0xffffffffu >> mb;
  uint32_t to_me = 0xffffffffu << (31 - me);
  return mb <= me ? (from_mb & to_me) : (from_mb | to_me);
}

}  // namespace

void Refold_Node_In_Place(ND *nd) {
  if (nd->nkids == 4) {
    // Four-operand nodes do not go through Make_Folded_Node; only a rotate-and-mask of four
    // constants is evaluated. Rotating 0x12345678 left by 8 under the mask 24..31 gives 0x12.
    if (nd->opcode != OP_RLINM) return;
    for (uint32_t i = 0; i < 4; ++i)
      if (!is_const(&nd->kids[i])) return;
    uint32_t v = (uint32_t)const_value32(&nd->kids[0]);
    unsigned sh = (unsigned)const_value32(&nd->kids[1]) & 31;
    unsigned mb = (unsigned)const_value32(&nd->kids[2]) & 31;
    unsigned me = (unsigned)const_value32(&nd->kids[3]) & 31;
    uint32_t r = std::rotl(v, (int)sh) & rlinm_mask(mb, me);
    ND *c = Make_Int_Const_Node((int32_t)r, BETYPE_I4);
    // The assignment replaces the whole node, its line included, so the original line is saved and
    // put back.
    int32_t line = nd->line;
    *nd = *c;
    nd->line = line;
    return;
  }
  if (nd->nkids == 0 || nd->nkids > 3) return;
  ND *r = Make_Folded_Node(nd->opcode, &nd->kids[0], nd->nkids > 1 ? &nd->kids[1] : nullptr,
                           nd->nkids > 2 ? &nd->kids[2] : nullptr);
  // Without a folded form nd stays as it is.
  if (r && r != nd) *nd = *r;
}

void Refold_Tree_Node(ND *nd) {
  if (nd->nkids == 0) return;
  int op = nd->opcode;
  switch (op) {
    case TK_PRAGMA: case TO_MOS: case TO_BLOCK: case TO_CFNOT: case TO_NOOP: case TO_GOTO:
    case FN_DO_LOOP: case OP_SCOPE: case TO_CG_WHILE: case TO_ASMOP: case TO_ASMOPVAR:
    case 80:
      return;
    default:
      break;
  }
  if (in(op, 74, 78) || in(op, 82, 88) || in(op, 90, 93)) return;
  if (op == TO_LOGIF) {
    const ND *c = &nd->kids[0];
    if (!is_const(c)) return;
    const ND *then_part = nd->nkids > 1 ? &nd->kids[1] : nullptr;
    const ND *else_part = nd->nkids > 2 ? &nd->kids[2] : nullptr;
    // The chosen arm replaces the statement only if the other arm holds no label, since a goto
    // elsewhere may still enter the dropped code. A false condition without an else part leaves a
    // no-op.
    if (const_nonzero(c)) {
      if (then_part && (!else_part || !Tree_Has_Label(else_part))) *nd = *then_part;
    } else if (!then_part || !Tree_Has_Label(then_part)) {
      *nd = else_part ? *else_part : *Static_Noop();
    }
    return;
  }
  Refold_Node_In_Place(nd);
}

ND *Flatten_Block(ND *nd) {
  if (nd->opcode != TO_COMMA && nd->opcode != TO_BLOCK) return nd;
  bool needs = false;
  for (uint32_t i = 0; i < nd->nkids; ++i) {
    int k = nd->kids[i].opcode;
    if (k == TO_COMMA || k == TO_BLOCK || k == TO_NOOP) needs = true;
  }
  if (!needs) return nd;
  std::vector<const ND *> flat;
  std::vector<const ND *> work;
  // Kids are pushed last to first so that they pop in source order. A block of a, a no-op and the
  // comma (b, c) becomes the block a, b, c.
  for (uint32_t i = nd->nkids; i-- > 0;) work.push_back(&nd->kids[i]);
  while (!work.empty()) {
    const ND *k = work.back();
    work.pop_back();
    if (k->opcode == TO_NOOP) continue;
    if ((k->opcode == TO_COMMA || k->opcode == TO_BLOCK) && k->nkids > 0) {
      for (uint32_t i = k->nkids; i-- > 0;) work.push_back(&k->kids[i]);
      continue;
    }
    flat.push_back(k);
  }
  // Only no-ops were found, so the node itself turns into one instead of an empty block.
  if (flat.empty()) {
    *nd = *Static_Noop();
    return nd;
  }
  ND *r = Make_Node_N(nd->opcode, (uint32_t)flat.size(), flat.data(), nd->line);
  *nd = *r;
  return nd;
}

int Refold_Tree(ND *tree, uint32_t flags) {
  // Kids are visited before their parent, on an explicit stack so that deep trees do not use up
  // the call stack. The result is 1 unless a TO_LET is met, or a call whose callee is not a symbol
  // marked B_PURE_CALL.
  int pure = 1;
  struct Frame {
    ND *nd;
    uint32_t next_kid;
  };
  constexpr size_t STACK_BOUND = 1 << 20;
  std::vector<Frame> stack;
  stack.push_back({tree, 0});
  while (!stack.empty()) {
    // f refers into the vector and is invalid after a push or pop. The kid index is advanced
    // before the push, and nd is copied out for use after the pop.
    Frame &f = stack.back();
    ND *nd = f.nd;
    if (f.next_kid < nd->nkids) {
      ND *kid = &nd->kids[f.next_kid++];
      if (flags & 1) {
        // The kid is flattened before its frame is pushed, because flattening replaces the kids
        // that the frame will walk.
        if (kid->opcode == TO_COMMA || kid->opcode == TO_BLOCK) Flatten_Block(kid);
        // The loop also removes repeated pairs, so *&*&x becomes x.
        while (kid->opcode == TO_DEREF && kid->nkids == 1 && kid->kids[0].opcode == TO_ADDR &&
               kid->kids[0].nkids == 1)
          *kid = kid->kids[0].kids[0];
      }
      if (stack.size() < STACK_BOUND) stack.push_back({kid, 0});
      continue;
    }
    stack.pop_back();
    // Purity and label uses are read before refolding, which may overwrite nd with a different
    // node.
    if (nd->opcode == TO_LET) pure = 0;
    if (nd->opcode == TO_CALL) {
      const ND *callee = nd->nkids ? &nd->kids[0] : nullptr;
      if (!(callee && callee->opcode == TK_ID && callee->st && (callee->st->flags_b & B_PURE_CALL))) pure = 0;
    }
    if ((flags & 1) && nd->opcode == TK_LABEL && nd->st) ++nd->st->use_count;
    Refold_Tree_Node(nd);
  }
  return pure;
}

