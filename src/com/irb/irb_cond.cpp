// Loops and conditionals: LOGIF blocks with the short-circuit operators,
// if statements and WHILE / REPEAT loops.
#include <cstdint>
#include <utility>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "pwr/com/irb/targ_hooks.h"

namespace {

std::vector<BB *> then_stack, else_stack, join_stack;

struct Loop_Entry {
  ST *label;
  BB *test;
  BB *landing;
  ND *bottom;
  int32_t unroll;
};
constexpr int MAX_LOOPS = 300;
std::vector<Loop_Entry> loops;
// A jump block `if (c) goto L;` made and did not need: the next one takes it.
BB *spare_then;

bool is_compare(int opcode) { return Compare_Cond_Code(opcode) != 0; }

int kid_class(const ND *k) {
  int op = k->opcode;
  if (op == TO_CFAND || op == TO_CFOR || op == TO_CFNOT) return -1;
  bool prefers_branches = !Query_Trace_Flag(TRACE_DEBUG, 50);
  if (is_compare(op)) return prefers_branches ? -1 : 1;
  if (op == OP_BAND || op == OP_BOR) return prefers_branches && Is_Bool_Or_Compare(k) ? -1 : 0;
  return 1;
}

BB *new_unnumbered() {
  BB *bb = Alloc_BB();
  return bb;
}

}  // namespace

void Push_Then(BB *bb) { then_stack.push_back(bb); }
void Push_Else(BB *bb) { else_stack.push_back(bb); }
void Push_Join(BB *bb) { join_stack.push_back(bb); }
BB *Pop_Then() { BB *b = then_stack.back(); then_stack.pop_back(); return b; }
BB *Pop_Else() { BB *b = else_stack.back(); else_stack.pop_back(); return b; }
BB *Pop_Join() { BB *b = join_stack.back(); join_stack.pop_back(); return b; }
BB *Top_Then() { return then_stack.back(); }
BB *Top_Else() { return else_stack.back(); }

void Make_Current(BB *bb) {
  if (!bb->number) New_BB_Number(bb);
  else {
    Irb.cur_bb = bb;
    Irb.cur_insch = bb->last;
  }
}

void Irb_Loop_Reset() {
  then_stack.clear();
  else_stack.clear();
  join_stack.clear();
  then_stack.reserve(400);
  else_stack.reserve(400);
  join_stack.reserve(400);
  loops.clear();
  Irb.loop_head = nullptr;
  spare_then = nullptr;
}

BB *Current_Loop_Landing() { return loops.empty() ? nullptr : loops.back().landing; }

int Prefer_Short_Circuit(ND *node, int p) {
  if (node->nkids < 2 || !Safe_To_Reevaluate(Kid(node, 1))) return 1;
  int a = kid_class(Kid(node, 0)), b = kid_class(Kid(node, 1));
  // S short circuit, B bitwise, U undecided; rows a, columns (p, b).
  static const char table[3][9] = {
      {'S', 'S', 'S', 'S', 'U', 'U', 'S', 'U', 'B'},
      {'S', 'U', 'U', 'U', 'U', 'U', 'U', 'U', 'B'},
      {'S', 'U', 'B', 'U', 'U', 'B', 'B', 'B', 'B'},
  };
  char d = table[a + 1][(p + 1) * 3 + (b + 1)];
  if (d == 'U') {
    if (a == 0) a = Prefer_Short_Circuit(Kid(node, 0), p);
    if (b == 0) b = Prefer_Short_Circuit(Kid(node, 1), p);
    d = a + b + p < 0 ? 'S' : 'B';
  }
  if (d == 'B') return 1;
  if (node->opcode == OP_BOR) {
    node->opcode = TO_CFOR;
  } else {
    node->opcode = TO_CFAND;
    bool b0 = Is_Bool_Valued(Kid(node, 0)), b1 = Is_Bool_Valued(Kid(node, 1));
    if (b0 != b1) {
      ND *other = b0 ? Kid(node, 1) : Kid(node, 0);
      *other = *Make_Node_2(OP_BAND, Copy_Node(other), Make_Int_Const_Node(1, BETYPE_I4), other->line);
    }
  }
  return -1;
}

bool Match_Builtin_Expect(ND **condp, int *expected, bool *negated) {
  ND *cond = *condp;
  if (cond->opcode != OP_INE && cond->opcode != OP_IEQ) return false;
  if (cond->nkids < 2 || Kid(cond, 0)->opcode != OP_MACHINE) return false;
  ND *m = Kid(cond, 0);
  TCON c;
  if (m->nkids < 2 || !Is_Const_Node(Kid(m, 0), &c)) return false;
  int32_t which = Targ_To_Host(c);
  TCON zero;  // only `__builtin_expect(x, c) != 0` (or `== 0`) is a test of x
  const int zb = Is_Const_Node(Kid(cond, 1), &zero);
  if (!zb || BETYPE_Is_Float(zb) || Targ_To_Host_64(zero) != 0) return false;
  if (which == 1029 && m->nkids == 3) {
    // The branch tests the argument itself: a comparison or && || ! in it
    // becomes the branch, anything else is tested against a zero of its type.
    *condp = Kid(Kid(m, 1), 0);
    *negated = cond->opcode == OP_IEQ;
    TCON e;
    ND *second = Kid(m, 2)->opcode == TO_VAL ? Kid(Kid(m, 2), 0) : Kid(m, 2);
    if (Is_Const_Node(second, &e)) *expected = Targ_To_Host(e) != 0;
    else {
      Error_At_Current_Pos("__builtin_expect needs integer constant for second argument");
      *expected = 1;
    }
    return true;
  }
  return false;
}

namespace {

// One side of a range test: x compared with an integer constant, read as
// a bound lo <= x or x <= hi (a strict bound moves by one).
struct Range_Bound {
  const ND *x = nullptr;
  bool is_unsigned = false, lower = false;
  int64_t v = 0;
};

int negated_compare(int op) {
  switch (op) {
    case OP_ILT: return OP_IGE;
    case OP_IGE: return OP_ILT;
    case OP_IGT: return OP_ILE;
    case OP_ILE: return OP_IGT;
    case OP_ULT: return OP_UGE;
    case OP_UGE: return OP_ULT;
    case OP_UGT: return OP_ULE;
    case OP_ULE: return OP_UGT;
    default: return 0;
  }
}

// The bound c gives, or (with `negate`) the bound !c gives.
bool range_bound(const ND *c, bool negate, Range_Bound *b) {
  if (c->nkids != 2) return false;
  int op = negate ? negated_compare(c->opcode) : c->opcode;
  const ND *x = Kid(c, 0), *k = Kid(c, 1);
  TCON t;
  if (!Is_Const_Node(k, &t)) {
    // The constant on the left: the comparison read the other way round.
    std::swap(x, k);
    if (!Is_Const_Node(k, &t)) return false;
    switch (op) {
      case OP_ILT: op = OP_IGT; break;
      case OP_IGT: op = OP_ILT; break;
      case OP_ILE: op = OP_IGE; break;
      case OP_IGE: op = OP_ILE; break;
      case OP_ULT: op = OP_UGT; break;
      case OP_UGT: op = OP_ULT; break;
      case OP_ULE: op = OP_UGE; break;
      case OP_UGE: op = OP_ULE; break;
      default: return false;
    }
  }
  TY *ty = Tree_TY(x);
  const int bt = ty ? TY_BETYPE(ty) : 0;
  const int kt = Is_Const_Node(k);
  if ((bt != BETYPE_I4 && bt != BETYPE_U4) || (kt != BETYPE_I4 && kt != BETYPE_U4)) return false;
  const bool u = op == OP_ULT || op == OP_UGT || op == OP_ULE || op == OP_UGE;
  const bool s = op == OP_ILT || op == OP_IGT || op == OP_ILE || op == OP_IGE;
  if (!u && !s) return false;
  const int32_t word = Targ_To_Host(t);
  int64_t v = u ? (int64_t)(uint32_t)word : (int64_t)word;
  const int64_t lowest = u ? 0 : INT32_MIN, highest = u ? (int64_t)UINT32_MAX : INT32_MAX;
  switch (op) {
    case OP_IGT: case OP_UGT:
      if (v == highest) return false;
      ++v;
      [[fallthrough]];
    case OP_IGE: case OP_UGE:
      b->lower = true;
      break;
    case OP_ILT: case OP_ULT:
      if (v == lowest) return false;
      --v;
      [[fallthrough]];
    default:
      b->lower = false;
      break;
  }
  b->x = x;
  b->is_unsigned = u;
  b->v = v;
  return true;
}

// `lo <= x && x <= hi` of a 32-bit x and constants tests x once:
// (x - lo) as unsigned <= hi - lo (the range check of a table jump), one
// comparison and branch in place of two. With `outside` the condition is
// `x < lo || x > hi`, the negation of such a pair, and the test is the
// other way. Answers null when the two legs are no such pair.
ND *range_test(const ND *cond, bool outside) {
  if (ctrl_num(CTRL_xopt) < 1) return nullptr;  // unoptimised code tests as written
  Range_Bound a, b;
  if (!range_bound(Kid(cond, 0), outside, &a) || !range_bound(Kid(cond, 1), outside, &b) ||
      a.is_unsigned != b.is_unsigned || a.lower == b.lower)
    return nullptr;
  if (!Safe_To_Reevaluate(a.x) || Has_Side_Effects(a.x) || !Same_No_Side_Effect_Trees(a.x, b.x)) return nullptr;
  const Range_Bound &lo = a.lower ? a : b, &hi = a.lower ? b : a;
  if (hi.v < lo.v) return nullptr;  // an empty range: left as written
  const int32_t line = cond->line;
  ND *diff = Fold_Node_2(OP_ISUB, Copy_Tree(lo.x), Make_Int_Const_Node((int32_t)(uint32_t)lo.v, BETYPE_I4), line);
  ND *width = Make_Int_Const_Node((int32_t)(uint32_t)(hi.v - lo.v), BETYPE_I4);
  return Make_Node_2(outside ? OP_UGT : OP_ULE, diff, width, line);
}

// Branches on `cond`; `expected` is its predicted truth (1, 0) or -1.
void branch_on(ND *cond, int expected) {
  bool negated = false;
  if (Match_Builtin_Expect(&cond, &expected, &negated) && negated) {
    // `!__builtin_expect(x, c)`: branch on x itself with the targets swapped.
    std::swap(then_stack.back(), else_stack.back());
    branch_on(cond, expected);
    std::swap(then_stack.back(), else_stack.back());
    return;
  }
  if (cond->opcode == OP_BAND || cond->opcode == OP_BOR) Prefer_Short_Circuit(cond, -1);
  for (int guard = 0;; ++guard) {
    switch (cond->opcode) {
      case TO_COMMA:
        for (uint32_t i = 0; i + 1 < cond->nkids; ++i) Irb_Stmt(Kid(cond, i));
        cond = Kid(cond, cond->nkids - 1);
        continue;
      case TO_PAREN: case TO_TEMP_DECL:
        cond = Kid(cond, 0);
        continue;
      case TO_CFNOT:
        std::swap(then_stack.back(), else_stack.back());
        branch_on(Kid(cond, 0), expected < 0 ? -1 : !expected);
        std::swap(then_stack.back(), else_stack.back());
        return;
      case TO_CFAND: {
        if (ND *one = cond->nkids == 2 ? range_test(cond, false) : nullptr) {
          cond = one;
          break;
        }
        // Expected true means each leg is; expected false says nothing of either.
        const int leg = expected == 1 ? 1 : -1;
        Push_Then(new_unnumbered());
        branch_on(Kid(cond, 0), leg);
        Make_Current(Pop_Then());
        branch_on(Kid(cond, 1), leg);
        return;
      }
      case TO_CFOR: {
        if (ND *one = cond->nkids == 2 ? range_test(cond, true) : nullptr) {
          cond = one;
          break;
        }
        const int leg = expected == 0 ? 0 : -1;
        Push_Else(new_unnumbered());
        branch_on(Kid(cond, 0), leg);
        Make_Current(Pop_Else());
        branch_on(Kid(cond, 1), leg);
        return;
      }
      default:
        break;
    }
    break;
  }
  int code = Compare_Cond_Code(cond->opcode);
  if (!code) {
    ND *copy = Copy_Node(cond);
    TY *ty = Tree_TY(copy);
    int bt = ty && TY_BETYPE(ty) ? TY_BETYPE(ty) : BETYPE_I4;
    if (bt != BETYPE_I8 && bt != BETYPE_U8 && !BETYPE_Is_Float(bt)) bt = BETYPE_I4;
    *cond = *Make_Node_2(OP_INE, copy, Make_Zero_Const_Node(bt), copy->line);
    code = 2;
  }
  Irb_Compare_Cond = code;
  Set_BB_Logif(cond, code, Top_Then(), Top_Else());
  Irb_Compare_Cond = 1;
  BB *closed = Irb.cur_bb;
  if (expected == 1) closed->branch_flags |= BB_PREDICT_TRUE;
  else if (expected == 0) closed->branch_flags |= BB_PREDICT_FALSE;
  Irb_Advance_Epoch();
}

}  // namespace

void Irb_Branch(ND *cond) { branch_on(cond, -1); }

void Irb_Logif(ND *node) {
  if (node->nkids == 2 && Is_Plain_Goto(Kid(node, 1))) {
    // `if (c) goto L;`: the false side goes on in the block after the jump
    // (a join, an empty else block and a dead block after the goto would
    // only be removed again; a switch makes one such test per case). A
    // single comparison branches to the label itself.
    BB *then = spare_then ? spare_then : new_unnumbered();
    spare_then = nullptr;
    Push_Then(then);
    Push_Else(new_unnumbered());
    Irb_Branch(Kid(node, 0));
    Pop_Then();
    BB *closed = Irb.cur_bb;
    if (is_compare(Kid(node, 0)->opcode) && closed->kind == BB_LOGIF && closed->target == then) {
      Irb_Target_From_Label(&closed->target, Kid(Kid(node, 1), 0)->st);
      spare_then = then;
    } else {
      Make_Current(then);
      Irb_Goto_Ending_Block(Kid(node, 1));
    }
    Make_Current(Pop_Else());
    return;
  }
  Push_Then(new_unnumbered());
  Push_Else(new_unnumbered());
  Push_Join(new_unnumbered());
  Irb_Branch(Kid(node, 0));
  Make_Current(Pop_Then());
  if (node->nkids > 1) Irb_Stmt(Kid(node, 1));
  Set_BB_Goto(join_stack.back());
  Make_Current(Pop_Else());
  if (node->nkids > 2) Irb_Stmt(Kid(node, 2));
  Set_BB_Goto(join_stack.back());
  Make_Current(Pop_Join());
}

void Irb_Blockif(ND *cond) {
  Push_Then(new_unnumbered());
  Push_Else(new_unnumbered());
  Push_Join(new_unnumbered());
  Irb_Branch(cond);
  Make_Current(Pop_Then());
}

void Irb_Endif() {
  Set_BB_Goto(else_stack.back());
  Make_Current(Pop_Else());
  Set_BB_Goto(join_stack.back());
  Make_Current(Pop_Join());
}

// The short-circuit connectives count as operators: a loop on a && b is
// guarded by both tests and tests both at its bottom, so that its body runs
// on every pass and what it loads from invariant places can move before it.
int Loop_Cond_Cost(const ND *t) {
  if (Query_Trace_Flag(TRACE_DEBUG, 52)) return 101;
  switch (t->opcode) {
    case TK_LABEL: case TO_CALL: case TO_VIRTCALL: case TO_SELECT: case TO_TABLE_JUMP:
    case TO_REPEAT: case TO_WHILE: case TO_CG_WHILE: case TO_COMPGOTO: case TO_RETURN: case TO_LOGIF: case TO_GOTO:
      return 101;
    default:
      break;
  }
  int cost = 1;
  for (uint32_t i = t->nkids; i-- > 0;) {
    int k = Loop_Cond_Cost(Kid(t, i));
    if (k > 100) return 101;
    if (cost <= 100) cost += k;
  }
  return cost;
}

void Irb_While(ND *node) {
  uint32_t k = 0;
  ST *label = nullptr;
  if (node->nkids && Kid(node, 0)->opcode == TK_LABEL) label = Kid(node, k++)->st;
  ND *cond = Kid(node, k);
  ND *body = node->nkids > k + 1 ? Kid(node, k + 1) : nullptr;
  if (body && body->opcode == TO_NIL) body = nullptr;
  if (!label && node->nkids >= 2 && Loop_Cond_Cost(cond) > 100) {
    ST *l = New_Label_ST();
    ND *lab = Make_Label_Node(l);
    ND *again = Make_Node_1(TO_GOTO, Make_Label_Node(l), node->line);
    ND *inner = body ? Make_Node_2(TO_BLOCK, body, again, node->line) : Make_Node_1(TO_BLOCK, again, node->line);
    ND *rewritten = Make_Node_2(TO_BLOCK, lab, Make_Node_2(TO_LOGIF, cond, inner, node->line), node->line);
    Irb_Stmt(rewritten);
    return;
  }
  int32_t unroll = 0;
  TCON c;
  if (node->nkids >= k + 4 && Is_Const_Node(Kid(node, k + 3), &c)) unroll = Targ_To_Host(c);
  const bool noop_body = body && body->opcode == TO_NOOP;
  ND *bottom = noop_body ? cond : Copy_Tree(cond);
  BB *body_bb = new_unnumbered(), *exit_bb = new_unnumbered();
  Push_Then(body_bb);
  Push_Else(exit_bb);
  BB *test = Irb.cur_bb;
  TCON cc;
  if (noop_body) Set_BB_Goto(body_bb);
  else if (Is_Const_Node(cond, &cc)) Set_BB_Goto(Targ_To_Host(cc) ? body_bb : exit_bb);
  else Irb_Branch(cond);
  // The top test is one block, or a chain of them for && and ||: every
  // edge of the chain into the body enters through the landing block.
  std::vector<BB *> tests;
  for (BB *b = test; b; b = b->next) {
    tests.push_back(b);
    if (b == Irb.cur_bb) break;
  }
  BB *landing = New_BB();
  landing->kind = BB_GOTO;
  landing->target = body_bb;
  if (unroll) landing->flags |= 0x80;
  if (unroll == 4) landing->flags |= 0x100;
  for (BB *b : tests) {
    if ((b->kind == BB_GOTO || b->kind == BB_LOGIF) && b->target == body_bb) b->target = landing;
    if (b->kind == BB_LOGIF && b->false_target == body_bb) b->false_target = landing;
  }
  if ((int)loops.size() + 1 >= MAX_LOOPS) {
    SET_ERROR_SITE("irb_cond", 1);
    Fatal_Error("DO loops are nested too deeply.");
  }
  loops.push_back(Loop_Entry{label, test, landing, bottom, unroll});
  Irb.loop_head = landing;
  Make_Current(body_bb);
  if (body) {
    Irb_Stmt(body);
    Irb_End_Loop();
  }
}

void Irb_End_Loop() {
  if (loops.empty()) return;
  Loop_Entry e = loops.back();
  Note_Stmt_Line(e.test->last_line);
  Irb_Branch(e.bottom);
  Pop_Then();
  loops.pop_back();
  Irb.loop_head = loops.empty() ? nullptr : loops.back().landing;
  Make_Current(Pop_Else());
}

void Irb_End_Loops_At(ST *label) {
  while (!loops.empty() && loops.back().label == label) Irb_End_Loop();
}

void Irb_Repeat(ND *node) {
  ST *l = New_Label_ST();
  ND *again = Make_Node_2(TO_LOGIF, Kid(node, 1), Make_Node_1(TO_GOTO, Make_Label_Node(l), node->line), node->line);
  *node = *Make_Node_3(TO_BLOCK, Make_Label_Node(l), Kid(node, 0), again, node->line);
  Irb_Stmt(node);
}
