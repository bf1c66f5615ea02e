// Loop unrolling before the IR builder. A while loop qualifies when its body
// is a block ending in a simple increment of an index variable v, and its
// condition compares v with a bound no statement of the body changes. The
// trip count is worked out where the start value and the bound allow; the
// loop is then removed, replaced by its body, unrolled fully, unrolled by a
// factor with a remainder loop (guarded against wrap-around of the adjusted
// limit), or, when too big, turned into a count-down loop.
#include "com/xform/loop_unroll.h"

#include <cstdio>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/opcodes.h"
#include "com/ir/frame.h"
#include "com/ir/ir_services.h"
#include "com/ir/src_pos.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "com/irb/scalar_cleanup.h"
#include "com/xform/loop_combine.h"
#include "com/xform/search_loops.h"

namespace {

int32_t loop_line;   // the source line of the loop being unrolled, for the messages
int32_t budget;      // the unroll budget of the current loop
int32_t repeat_limit = -1;  // compiler parameter 9, read on the first repeat loop

// At most this many copies of a body, whatever the budget (compiler
// parameter 10 can raise it without bound).
constexpr int64_t max_copies = 4096;

constexpr int32_t default_budget = 46;
constexpr int32_t float_budget = 250;

bool is_relation(int op) { return op >= OP_ILT && op <= OP_UGE; }
bool unsigned_relation(int op) { return op >= OP_ULT && op <= OP_UGE; }
bool counts_up(int op) { return op == OP_ILT || op == OP_ILE || op == OP_ULT || op == OP_ULE; }

const ND *through_type_asserts(const ND *n) {
  for (;;) {
    if ((n->opcode == TO_TAS_INT || n->opcode == TO_TAS_LOG) && n->nkids >= 1) n = Kid(n, 0);
    else if (n->opcode == TO_TAS && n->nkids >= 2) n = Kid(n, 1);
    else return n;
  }
}

// An integer constant leaf of at most 32 bits, as a signed value.
bool int_const(const ND *n, int64_t *value) {
  TCON c;
  if ((n->opcode != TK_INT_CONST && n->opcode != TK_LOG_CONST) || !Is_Const_Node(n, &c)) return false;
  if (BETYPE_Info(c.betype).size_bits > 32) return false;
  *value = BETYPE_Is_Signed(c.betype) ? static_cast<int64_t>(Targ_To_Host(c))
                                      : static_cast<int64_t>(static_cast<uint32_t>(Targ_To_Host(c)));
  return true;
}

// A tree as base + constant (the constant 0 when it has none).
const ND *split_constant(const ND *n, int64_t *c) {
  int64_t k;
  if ((n->opcode == OP_IADD || n->opcode == OP_UADD) && n->nkids == 2 && int_const(Kid(n, 1), &k)) {
    *c = k;
    return Kid(n, 0);
  }
  if ((n->opcode == OP_ISUB || n->opcode == OP_USUB) && n->nkids == 2 && int_const(Kid(n, 1), &k)) {
    *c = -k;
    return Kid(n, 0);
  }
  *c = 0;
  return n;
}

bool is_id_of(const ND *n, const ST *v) { return n->opcode == TK_ID && n->st == v; }

void report_failure(const char *reason) {
  if (progress_bits & PROGRESS_FAILURES)
    std::printf("-Failed to unroll loop at line %1d because %s\n", Src_Pos_Line(loop_line), reason);
}

void report_too_big(int weight, int64_t factor, int32_t limit) {
  char reason[96];
  std::snprintf(reason, sizeof reason, "it is too big to unroll(%1d*%1d>%1d)", weight, static_cast<int>(factor), limit);
  report_failure(reason);
}

// The size a body times its factor may reach.
int32_t size_limit() { return ctrl_num(CTRL_unroll) == 1 ? budget : 920; }

bool has_float_operation(const ND *tree) {
  std::vector<const ND *> work{tree};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    if (n->opcode >= OP_FLTSS && n->opcode <= OP_FMOVQQ_NE0) return true;
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return false;
}

struct Weight {
  int value;
  bool ends_in_jump;
};

Weight weigh(const ND *n) {
  switch (n->opcode) {
    case TK_LABEL: case TO_TABLE_JUMP: case TO_ENDLOOP: case TO_WHILE: case TO_COMPGOTO: case FN_DO_LOOP:
    case FN_DO_UNROLLED: case FN_DO_UNROLLED4: case TO_CG_WHILE:
      return {-1, false};
    case TO_TAS_INT: case TO_TAS_LOG: return n->nkids ? weigh(Kid(n, 0)) : Weight{0, false};
    case TO_TAS: return n->nkids >= 2 ? weigh(Kid(n, 1)) : Weight{0, false};
    case TO_NIL: case TO_NOOP: return {0, false};
    case TO_GOTO: return {0, true};
    case TO_RETURN: case TO_COND_STRUCT_RETURN:
      if (n->nkids && weigh(Kid(n, 0)).value < 0) return {-1, false};
      return {0, true};
    case TO_BLOCK: {
      Weight w{0, false};
      for (uint32_t i = 0; i < n->nkids; ++i) {
        Weight k = weigh(Kid(n, i));
        if (k.value < 0) return {-1, false};
        w.value += k.value;
        if (i + 1 == n->nkids) w.ends_in_jump = k.value == 0 && k.ends_in_jump;
      }
      return w;
    }
    case TO_LOGIF: {
      if (n->nkids < 2) return {-1, false};
      Weight c = weigh(Kid(n, 0)), t = weigh(Kid(n, 1));
      if (c.value < 0 || t.value < 0) return {-1, false};
      if (n->nkids < 3) return {c.value + t.value, false};
      Weight e = weigh(Kid(n, 2));
      if (e.value < 0) return {-1, false};
      if (t.value == 0 && e.value == 0 && t.ends_in_jump && e.ends_in_jump) return {0, true};
      int then_part = t.value == 0 && !t.ends_in_jump ? 1 : t.value;
      return {c.value + then_part + e.value, false};
    }
    default: {
      int base = 0;
      if (n->opcode == TO_CALL || n->opcode == TO_INLINE_CALL) base = 5;
      else if (n->opcode == TO_VIRTCALL) base = 8;
      else if (n->opcode == TO_MOS || n->opcode == TO_FLD || n->opcode == TO_TY) return {-1, false};
      int sum = 1 + base;
      for (uint32_t i = 0; i < n->nkids; ++i) {
        Weight k = weigh(Kid(n, i));
        if (k.value < 0) return {-1, false};
        sum += k.value;
      }
      return {sum, false};
    }
  }
}

// The weight the size rules use: an empty weight that does not jump counts 1.
int effective_weight(const ND *tree) {
  Weight w = weigh(tree);
  if (w.value == 0 && !w.ends_in_jump) return 1;
  return w.value;
}

bool is_power_of_two(int64_t x) { return x > 0 && (x & (x - 1)) == 0; }

// Whether v appears in the tree other than inside the base of an array
// element (the count-down forms keep the index only for such addresses).
bool refers_outside_array_bases(const ND *n, const ST *v) {
  if (is_id_of(n, v)) return true;
  for (uint32_t i = n->opcode == TO_ARRAYELT ? 1 : 0; i < n->nkids; ++i)
    if (refers_outside_array_bases(Kid(n, i), v)) return true;
  return false;
}

TY *i4_ty() { return BETYPE_TY(BETYPE_I4); }

ND *i4(int64_t value) { return Make_Int_Const_Node(static_cast<int32_t>(value), BETYPE_I4); }

ND *block2(ND *a, ND *b, int32_t line) { return Make_Node_2(TO_BLOCK, a, b, line); }

ND *assign(ND *target, ND *value, int32_t line) { return Make_Node_2(TO_LET, target, value, line); }

// A value as I4: the limits are computed in 32-bit two's complement.
ND *as_i4(ND *n) { return Tree_TY(n) == i4_ty() ? n : Make_Convert_Node(i4_ty(), n); }

// v add amount, converted back to v's type.
ND *index_plus(const ST *v, int add_op, int64_t amount, int32_t line) {
  const int betype = add_op == OP_UADD ? BETYPE_U4 : BETYPE_I4;
  ND *sum = Fold_Node_2(add_op, Make_ID_Node(const_cast<ST *>(v)), Make_Int_Const_Node(amount, betype), line);
  if (Tree_TY(sum) != v->ty) sum = Make_Convert_Node(v->ty, sum);
  return sum;
}

struct Loop_Shape {
  ND *loop;
  ND *body;
  ST *v;
  int64_t step;
  int add_op;
  bool has_init;
  int64_t init;
  ND *lower;         // the start value: the constant, or v itself
  int relation;      // after turning v to the left
  ND *bound;
  bool bound_const;
  int64_t bound_value;
  bool exits;  // the body leaves the loop by a search loop's exit test
};

struct Body_Plan {
  int64_t factor;
  ND *main_cond;
  bool full;
  bool remainder;
  ND *remainder_cond;
  ND *guard;
  ND *pre;
  int64_t trips;
};

// The replacement of an unrolled loop: the copies of the body with the
// index advanced in each, the loop around them (unless full), its guard, the
// count-down counter and the remainder loop.
// if (c) goto out; with a condition that changes neither the bound nor
// the index.
bool exit_test_only(const Var_Set &set, const ND *stmt) {
  if (stmt->opcode != TO_LOGIF || stmt->nkids < 2 || (stmt->nkids == 3 && Kid(stmt, 2)->opcode != TO_NOOP)) return false;
  const ND *then = Kid(stmt, 1);
  while (then->opcode == TO_BLOCK && then->nkids == 1) then = Kid(then, 0);
  return then->opcode == TO_GOTO && !Statement_Interferes(set, set.flags, Kid(stmt, 0));
}

ND *Unroll_Loop_Body(const Loop_Shape &shape, const Body_Plan &plan) {
  Loop_Shape s = shape;
  Body_Plan p = plan;
  const int32_t line = s.loop->line;
  // A search loop runs its rewritten body in the remainder loop, behind a
  // word loop over its element compares when one fits.
  ND *extracted = nullptr, *combining = nullptr;
  const int level = Query_Trace_Flag(-6, 58) ? 0 : 3;
  if (!p.full && level) {
    Push_Phase(1);
    if (ND *body = Rewrite_Search_Loop(s.loop, s.body, &extracted)) {
      ND *wrap_guard = p.guard;
      s.body = body;
      p.remainder = true;
      p.guard = i4(0);
      s.exits = false;
      const ND *exit_cond = Search_Loop_Exit_Condition(body);
      if (level > 1 && exit_cond) {
        // The body's advances (its exit test left out) and the index's.
        std::vector<const ND *> flat;
        for (uint32_t k = 0; k < body->nkids; ++k)
          if (Kid(body, k)->opcode != TO_LOGIF) flat.push_back(Kid(body, k));
        flat.push_back(assign(Make_ID_Node(s.v), index_plus(s.v, s.add_op, s.step, line), line));
        ND *increments = Make_Node_N(TO_BLOCK, static_cast<uint32_t>(flat.size()), flat.data(), line);
        combining = Try_Combining(p.main_cond, level, p.factor, exit_cond, increments, wrap_guard);
      }
    }
    Pop_Phase();
  }
  if (s.exits) {
    // Copies with an exit would leave the index behind: only the remainder
    // loop runs.
    p.remainder = true;
    p.guard = i4(0);
  }
  std::vector<const ND *> stmts;
  ND id{};
  id.opcode = TK_ID;
  id.st = s.v;
  for (int64_t j = 0; j < p.factor; ++j) {
    if (j == 0) stmts.push_back(Copy_Tree(s.body));
    else stmts.push_back(Substitute_Throughout_Tree(s.body, index_plus(s.v, s.add_op, j * s.step, line), &id));
  }
  stmts.push_back(assign(Make_ID_Node(s.v), index_plus(s.v, s.add_op, p.factor * s.step, line), line));
  ND *main_cond = p.main_cond;
  ND *counter = nullptr;
  if (!p.full && !p.remainder && !p.guard && p.trips >= 2 && p.factor >= 1 && !Query_Trace_Flag(-6, 114) &&
      !refers_outside_array_bases(s.body, s.v)) {
    if (progress_bits & PROGRESS_ACTIONS)
      std::printf("Loop at line %1d converted to count-down loop\n", Src_Pos_Line(loop_line));
    counter = Gen_Radical_Var(i4_ty());
    main_cond = Make_Node_2(OP_INE, Copy_Node(counter), i4(0), line);
    stmts.push_back(assign(Copy_Node(counter), Fold_Node_2(OP_ISUB, Copy_Node(counter), i4(1), line), line));
  }
  ND *unrolled = Make_Node_N(TO_BLOCK, static_cast<uint32_t>(stmts.size()), stmts.data(), line);
  if (!p.full) {
    // The fourth kid is the unroll hint the IR builder reads.
    unrolled = Make_Node_4(TO_CG_WHILE, main_cond, unrolled, Static_Nil(), i4(p.factor));
    unrolled->line = line;
  }
  if (p.guard) unrolled = Make_Node_2(TO_LOGIF, p.guard, unrolled, line);
  std::vector<const ND *> result;
  if (p.pre) result.push_back(p.pre);
  if (combining) result.push_back(combining);
  if (counter) result.push_back(assign(Copy_Node(counter), i4(p.trips / p.factor), line));
  result.push_back(unrolled);
  if (p.remainder) {
    ND *rest = block2(s.body, assign(Make_ID_Node(s.v), index_plus(s.v, s.add_op, s.step, line), line), line);
    result.push_back(Make_Node_2(TO_CG_WHILE, p.remainder_cond, rest, line));
  }
  // Reached only through its label.
  if (extracted) result.push_back(Make_Node_2(TO_LOGIF, i4(0), extracted, line));
  return Make_Node_N(TO_BLOCK, static_cast<uint32_t>(result.size()), result.data(), line);
}

// The count-down conversion of a loop too big to unroll: a counter set to
// the number of trips runs the loop; the index is still advanced.
int count_down(Loop_Shape &s, int64_t trips, ND *increment_place, int w) {
  if (s.step != 1 && s.step != -1) return UNROLL_UNCHANGED;
  if (w >= size_limit()) return UNROLL_UNCHANGED;
  if (s.bound_const && s.bound_value == 0) return UNROLL_UNCHANGED;
  if (Query_Trace_Flag(-6, 114)) return UNROLL_UNCHANGED;
  // The body without its increment.
  ND saved = *increment_place;
  *increment_place = *Static_Noop();
  const bool index_used = refers_outside_array_bases(s.body, s.v);
  *increment_place = saved;
  if (index_used) return UNROLL_UNCHANGED;
  const int32_t line = s.loop->line;
  ND *start = nullptr;
  int test = 0;
  if (trips > 2) {
    start = i4(trips);
    test = OP_INE;
  } else {
    if (s.step == 1 && s.has_init)
      start = Fold_Node_2(OP_ISUB, as_i4(Copy_Tree(s.bound)), as_i4(Copy_Tree(s.lower)), line);
    else if (s.step == -1 && s.bound_const)
      start = Fold_Node_2(OP_ISUB, as_i4(Copy_Tree(s.lower)), as_i4(Copy_Tree(s.bound)), line);
    else
      return UNROLL_UNCHANGED;
    switch (s.relation) {
      case OP_ILT: case OP_IGT: case OP_ULT: case OP_UGT: test = OP_IGT; break;
      case OP_ILE: case OP_IGE: case OP_ULE: case OP_UGE: test = OP_IGE; break;
      default: test = OP_INE; break;
    }
  }
  if (progress_bits & PROGRESS_ACTIONS)
    std::printf("Loop at line %1d converted to count-down loop\n", Src_Pos_Line(loop_line));
  ND *c = Gen_Radical_Var(i4_ty());
  ND *decrement = assign(Copy_Node(c), Fold_Node_2(OP_ISUB, Copy_Node(c), i4(1), line), line);
  ND *loop = Make_Node_2(TO_WHILE, Make_Node_2(test, Copy_Node(c), i4(0), line), block2(s.body, decrement, line), line);
  *s.loop = *block2(assign(Copy_Node(c), start, line), loop, line);
  return UNROLL_COUNT_DOWN;
}

// Loop versioning on a selected value: v = c ? a : b before a loop that
// reads v and never assigns it becomes two loops, one per value.
bool version_on_select(ND *prev, ND *loop) {
  if (ctrl_num(CTRL_xopt) < 3 || !prev || prev->opcode != TO_LET || prev->nkids != 2) return false;
  const ND *target = Kid(prev, 0), *value = Kid(prev, 1);
  if (target->opcode != TK_ID || value->opcode != TO_SELECT || value->nkids != 3) return false;
  if (!ID_Can_Be_Radical(target)) return false;
  for (uint32_t i = 1; i < 3; ++i) {
    const ND *k = Kid(value, i);
    const bool leaf_const = Is_Leaf(k) && Is_Const_Node(k);
    const bool addr_of_id = k->opcode == TO_ADDR && k->nkids == 1 && Kid(k, 0)->opcode == TK_ID;
    if (!leaf_const && !addr_of_id) return false;
  }
  if (Tree_Has_Label(loop)) return false;
  ST *v = target->st;
  if (!Variable_Unchanged_By(v, loop)) return false;
  // Pays when size * size <= 1024 * uses, uses inside inner loops weighted by 100 per level.
  int64_t size = 0, uses = 0;
  struct Item {
    const ND *n;
    int64_t weight;
  };
  std::vector<Item> work{{loop, 1}};
  while (!work.empty()) {
    Item it = work.back();
    work.pop_back();
    if (it.n != loop) ++size;
    if (is_id_of(it.n, v)) uses += it.weight;
    const int64_t w = it.n != loop && (it.n->opcode == TO_WHILE || it.n->opcode == TO_CG_WHILE) ? it.weight * 100
                                                                                                  : it.weight;
    for (uint32_t i = 0; i < it.n->nkids; ++i) work.push_back({Kid(it.n, i), w});
  }
  if (uses == 0 || size * size > 1024 * uses) return false;
  if (!Opt_Step_Allowed("xopt\t( s_Unroll_While_Loop:1905 )")) return false;
  if (progress_bits & PROGRESS_ACTIONS) std::printf("Loop at line %1d being duplicated\n", Src_Pos_Line(loop_line));
  const int32_t line = loop->line;
  ND *arms[2];
  for (uint32_t i = 0; i < 2; ++i) {
    const ND *a = Kid(value, i + 1);
    ND *copy = Substitute_Throughout_Tree(loop, a, target);
    arms[i] = block2(assign(Copy_Node(target), Copy_Tree(a), line), copy, line);
  }
  *loop = *Make_Node_3(TO_LOGIF, Copy_Tree(Kid(value, 0)), arms[0], arms[1], line);
  *prev = *Static_Noop();
  return true;
}

int s_Unroll_While_Loop(ND *loop, ND *prev) {
  loop_line = loop->line;
  if (loop->nkids < 2) return UNROLL_UNCHANGED;
  if (version_on_select(prev, loop)) return UNROLL_DUPLICATED;
  Loop_Shape s{};
  s.loop = loop;
  s.body = Kid(loop, 1);
  if (s.body->opcode != TO_BLOCK || s.body->nkids == 0) {
    report_failure("loop_body is not a block");
    return UNROLL_UNCHANGED;
  }
  ND *increment = Kid(s.body, s.body->nkids - 1);
  s.add_op = Is_Simple_Increment(increment, &s.v, &s.step);
  if (!s.add_op) {
    report_failure("last statement is not simple increment");
    return UNROLL_UNCHANGED;
  }
  // The index is rewritten as v + j in the copies: only a scalar of 32 bits
  // whose address nobody holds and that nothing else can change qualifies.
  const int vtype = s.v->ty ? Tree_BETYPE(increment->kids) : BETYPE_BAD;
  if ((vtype != BETYPE_I4 && vtype != BETYPE_U4) || (s.v->flags_c & C_ADDR_TAKEN) || TY_is_volatile(s.v->ty) ||
      (ST_sclass(s.v) != SCLASS_LOCAL && ST_sclass(s.v) != SCLASS_FORMAL))
    return UNROLL_UNCHANGED;
  const ND *prev_value = nullptr;
  if (prev && prev->opcode == TO_LET && prev->nkids == 2 && is_id_of(Kid(prev, 0), s.v)) {
    if (int_const(Kid(prev, 1), &s.init)) {
      s.has_init = true;
      s.lower = Kid(prev, 1);
    } else {
      prev_value = Kid(prev, 1);
    }
  }
  if (!s.has_init) s.lower = Make_ID_Node(s.v);
  ND *cond = Kid(loop, 0);
  const int32_t limit = size_limit();
  const int64_t fmin = ctrl_num(CTRL_unroll) > 2 ? ctrl_num(CTRL_unroll) : 2;
  if (cond->nkids != 2) {
    int64_t c;
    TCON tc;
    if (!Is_Const_Node(cond, &tc) || (tc.betype != BETYPE_I4 && tc.betype != BETYPE_U4) || !int_const(cond, &c)) {
      report_failure("of bad form of loop-condition");
      return UNROLL_UNCHANGED;
    }
    if (c == 0) {
      report_failure("of 0 trip count");
      return UNROLL_UNCHANGED;
    }
    const int w = effective_weight(s.body);
    if (w < 0) return UNROLL_UNCHANGED;
    if (w * fmin > limit) {
      report_too_big(w, fmin, limit);
      return UNROLL_UNCHANGED;
    }
    int64_t factor = ctrl_num(CTRL_unroll) == 1 ? budget / w : fmin;
    if (factor == 1) factor = 2;
    if (factor > max_copies) {
      report_failure("it needs more copies of its body than the unroller makes");
      return UNROLL_UNCHANGED;
    }
    Var_Set set{};
    set.vars.push_back(s.v);
    for (uint32_t i = 0; i + 1 < s.body->nkids; ++i)
      if (Statement_Interferes(set, set.flags, Kid(s.body, i))) {
        report_failure("its ending value or loop index can potentially change");
        return UNROLL_UNCHANGED;
      }
    *increment = *Static_Noop();
    if (progress_bits & PROGRESS_ACTIONS)
      std::printf("Infinite loop at line %1ld being unrolled %1ld times\n", static_cast<long>(Src_Pos_Line(loop_line)),
                  static_cast<long>(factor));
    Body_Plan p{factor, Copy_Tree(cond), false, false, nullptr, nullptr, nullptr, -1};
    *loop = *Unroll_Loop_Body(s, p);
    return UNROLL_UNROLLED;
  }
  // Two-sided condition: v REL bound.
  const ND *left = Strip_Type_Asserts(Kid(cond, 0)), *right = Strip_Type_Asserts(Kid(cond, 1));
  int relation = 0;
  if (is_id_of(left, s.v)) {
    relation = cond->opcode;
    s.bound = const_cast<ND *>(right);
  } else if (is_id_of(right, s.v)) {
    relation = Commute_Op(cond->opcode);  // v on the left
    s.bound = const_cast<ND *>(left);
  }
  if (!is_relation(relation) || relation == OP_IEQ) {
    report_failure("of unexpected form of loop-condition");
    return UNROLL_UNCHANGED;
  }
  s.relation = relation;
  s.bound_const = int_const(s.bound, &s.bound_value);
  const bool is_unsigned = unsigned_relation(relation);
  const int64_t range_min = is_unsigned ? 0 : INT32_MIN, range_max = is_unsigned ? UINT32_MAX : INT32_MAX;
  auto norm = [&](int64_t x) {
    return is_unsigned ? static_cast<int64_t>(static_cast<uint32_t>(x)) : static_cast<int64_t>(static_cast<int32_t>(x));
  };
  bool span_known = false, up = false;
  int64_t span = 0;
  if (s.has_init) s.init = norm(s.init);
  if (s.bound_const) s.bound_value = norm(s.bound_value);
  if (s.has_init && s.bound_const) {
    const int64_t a = s.init, b = s.bound_value;
    up = b > a;
    span = up ? b - a : a - b;
    span_known = true;
  } else if (ctrl_num(CTRL_intedge) > 0) {
    // v = e + c1 before a loop on v < e + c2: the span is c2 - c1.
    int64_t c1, c2;
    const ND *b1 = split_constant(prev_value ? prev_value : s.lower, &c1), *b2 = split_constant(s.bound, &c2);
    if (c1 != c2 && Trees_Equal(b1, b2) && !Has_Side_Effects(b1)) {
      up = c2 > c1;
      span = up ? c2 - c1 : c1 - c2;
      span_known = true;
    }
  }
  if ((counts_up(relation) && s.step < 0) || (!counts_up(relation) && relation != OP_INE && s.step > 0)) {
    report_failure("of wrong sign of loop-increment");
    return UNROLL_UNCHANGED;
  }
  // Size and safety.
  const int w = effective_weight(s.body);
  if (w < 0) return UNROLL_UNCHANGED;
  const bool too_big = fmin * w > limit;
  if (Value_Variables(cond).flags & VV_UNSAFE) {
    report_failure("of potential side effects of loop condition");
    return UNROLL_UNCHANGED;
  }
  Var_Set set = Value_Variables(s.bound);
  if (!set.has(s.v)) set.vars.push_back(s.v);
  // A search loop's exit test leaves the loop: its copies never run (the
  // rewrite runs the body in the remainder loop), so the exit does not stop
  // unrolling by a factor.
  const bool search = !Query_Trace_Flag(-6, 58) && Search_Loop_Fits(loop, s.body);
  bool search_exit = false;
  for (uint32_t i = 0; i + 1 < s.body->nkids; ++i)
    if (Statement_Interferes(set, set.flags, Kid(s.body, i))) {
      if (search && exit_test_only(set, Kid(s.body, i))) {
        search_exit = s.exits = true;
        continue;
      }
      report_failure("its ending value or loop index can potentially change");
      return UNROLL_UNCHANGED;
    }
  // The factor.
  const int64_t astep = s.step < 0 ? -s.step : s.step;
  bool remainder = true, full = false, counted = false;
  int64_t trips = -1, factor = 0;
  int rule = 0;
  if (ctrl_num(CTRL_unroll) == 1 && span_known) {
    bool zero = false, uncounted = false;
    int64_t n = span;
    // The wrap-around guard needs the first index value and a constant bound.
    const bool check_wrap = s.has_init && s.bound_const;
    switch (relation) {
      case OP_ILE: case OP_ULE:
        zero = !up && span != 0;
        n = span + 1;
        uncounted = check_wrap && s.init + (span / astep) * astep > range_max - astep;
        break;
      case OP_ILT: case OP_ULT:
        zero = !up || span == 0;
        uncounted = !zero && check_wrap && s.init + ((span - 1) / astep) * astep > range_max - astep;
        break;
      case OP_IGE: case OP_UGE:
        zero = up && span != 0;
        n = span + 1;
        uncounted = check_wrap && s.init - (span / astep) * astep < range_min + astep;
        break;
      case OP_IGT: case OP_UGT:
        zero = up || span == 0;
        uncounted = !zero && check_wrap && s.init - ((span - 1) / astep) * astep < range_min + astep;
        break;
      default:  // OP_INE
        zero = span == 0;
        uncounted = !zero && ((up != (s.step > 0)) || span % astep != 0);
        break;
    }
    if (zero) {
      factor = 0;
      counted = true;
    } else if (!uncounted) {
      int64_t e = budget / w;
      if (astep != 1) n = (n - 1) / astep + 1;
      trips = n;
      if (n <= e + e / 8 + 2) {
        factor = n;
        full = true;
        counted = true;
      } else {
        if (e < 2) e = 2;
        for (int64_t i = 0; i < 4 && !counted; ++i) {
          if (n % (e + i) == 0) factor = e + i, counted = true;
          else if (n > 1 && e - i > 1 && n % (e - i) == 0) factor = e - i, counted = true;
        }
        full = counted && factor == n;
      }
    }
    if (counted) {
      if (factor == 0) {
        if (progress_bits & PROGRESS_ACTIONS)
          std::printf("Loop at line %1ld removed because of 0 trip count.\n", static_cast<long>(Src_Pos_Line(loop_line)));
        *loop = *Static_Noop();
        return UNROLL_REMOVED;
      }
      if (factor == 1) {
        if (progress_bits & PROGRESS_ACTIONS)
          std::printf("Loop at line %1ld simplified because of 1 trip count.\n",
                      static_cast<long>(Src_Pos_Line(loop_line)));
        *loop = *s.body;
        return UNROLL_ONE_TRIP;
      }
      rule = 2262;
      remainder = false;
    }
  }
  if (!counted) {
    if (ctrl_num(CTRL_unroll) == 1) {
      const int64_t q = budget / w;
      if (is_power_of_two(astep)) factor = q <= 2 ? 2 : q <= 6 ? 4 : 8, rule = 2270;
      else factor = q < 2 ? 2 : q, rule = 2276;
    } else {
      factor = ctrl_num(CTRL_unroll);
      rule = 2280;
    }
  }
  if (too_big) {
    const int increment_weight = effective_weight(increment);
    const int64_t f2 = factor < 2 ? 2 : factor;
    if (full && factor > 0 && f2 * (w - increment_weight) <= limit) {
      if (factor == 1) factor = 2;
    } else {
      report_too_big(w, f2, limit);
      if (full) return UNROLL_UNCHANGED;
      return count_down(s, trips, increment, w);
    }
  }
  if (factor > max_copies) {
    report_failure("it needs more copies of its body than the unroller makes");
    return UNROLL_UNCHANGED;
  }
  if (search_exit && full) {
    report_failure("its ending value or loop index can potentially change");
    return UNROLL_UNCHANGED;
  }
  if (progress_bits & PROGRESS_ACTIONS)
    std::printf("Loop at line %1ld being %sunrolled %1ld times by rule %1d\n", static_cast<long>(Src_Pos_Line(loop_line)),
                full ? "fully " : "", static_cast<long>(factor), rule);
  const int32_t line = loop->line;
  Body_Plan p{factor, nullptr, full, remainder, nullptr, nullptr, nullptr, trips};
  p.remainder_cond = Make_Node_2(relation, Make_ID_Node(s.v), Copy_Tree(s.bound), line);
  if (rule == 2262) {
    p.main_cond = Copy_Tree(p.remainder_cond);
  } else if (!full) {
    // The last index value of a pass must still satisfy the condition: the
    // main loop runs to an adjusted limit, the remainder loop the rest.
    const bool up_rel = counts_up(relation) || (relation == OP_INE && s.step > 0);
    int rel = relation == OP_INE ? (s.step > 0 ? OP_ILT : OP_IGT) : relation;
    const int64_t k = factor * s.step;
    const int64_t m = -k;
    ND *adj = nullptr;
    ND *bound = as_i4(Copy_Tree(s.bound));
    if (up_rel && is_power_of_two(k)) {
      const bool aligned = s.has_init && (s.init & (k - 1)) == 0;
      if (aligned) {
        adj = Fold_Node_2(OP_BAND, bound, i4(~(k - 1)), line);
        if (rel == OP_ILE) rel = OP_ILT;
        if (rel == OP_ULE) rel = OP_ULT;
      } else {
        ND *diff = Fold_Node_2(OP_ISUB, as_i4(Copy_Tree(s.bound)), as_i4(Copy_Tree(s.lower)), line);
        if (rel == OP_ILE || rel == OP_ULE) diff = Fold_Node_2(OP_IADD, diff, i4(1), line);
        adj = Fold_Node_2(OP_ISUB, bound, Fold_Node_2(OP_BAND, diff, i4(k - 1), line), line);
      }
    } else if (!up_rel && is_power_of_two(m)) {
      const bool aligned = s.has_init && (s.init | k) == -1;
      if (aligned) {
        adj = Fold_Node_2(OP_BOR, bound, i4(m - 1), line);
        if (rel == OP_IGE) rel = OP_IGT;
        if (rel == OP_UGE) rel = OP_UGT;
      } else {
        ND *diff = Fold_Node_2(OP_ISUB, as_i4(Copy_Tree(s.lower)), as_i4(Copy_Tree(s.bound)), line);
        if (rel == OP_IGE || rel == OP_UGE) diff = Fold_Node_2(OP_IADD, diff, i4(1), line);
        adj = Fold_Node_2(OP_IADD, bound, Fold_Node_2(OP_BAND, diff, i4(m - 1), line), line);
      }
    } else {
      adj = Fold_Node_2(OP_ISUB, bound, i4((factor - 1) * s.step), line);
    }
    if (Tree_TY(adj) != Tree_TY(s.bound) && Tree_TY(s.bound)) adj = Make_Convert_Node(Tree_TY(s.bound), adj);
    const bool adj_simple = Is_Const_Node(adj) || (adj->opcode == TK_ID && ST_sclass(adj->st) == SCLASS_LOCAL);
    if (!adj_simple) {
      ND *t = Gen_Radical_Var(Tree_TY(adj) ? Tree_TY(adj) : i4_ty());
      p.pre = assign(Copy_Node(t), adj, line);
      adj = Copy_Node(t);
    }
    const bool unsigned_rel = unsigned_relation(rel);
    bool guard_needed = true;
    if (s.bound_const) {
      const int64_t b = s.bound_value;
      if (up_rel) guard_needed = !(b >= range_min + k - 1);
      else guard_needed = !(b <= range_max + k + 1);
    }
    if (guard_needed)
      p.guard = Make_Node_2(up_rel ? (unsigned_rel ? OP_ULE : OP_ILE) : (unsigned_rel ? OP_UGE : OP_IGE), Copy_Tree(adj),
                            Copy_Tree(s.bound), line);
    p.main_cond = Make_Node_2(rel, Make_ID_Node(s.v), Copy_Tree(adj), line);
    if (s.bound_const && s.bound_value == 0) p.trips = -1;
  }
  *increment = *Static_Noop();
  *loop = *Unroll_Loop_Body(s, p);
  return UNROLL_UNROLLED;
}

}  // namespace

int Is_Simple_Increment(const ND *stmt, ST **var, int64_t *step) {
  if (stmt->opcode != TO_LET || stmt->nkids != 2 || Kid(stmt, 0)->opcode != TK_ID) return 0;
  ST *v = Kid(stmt, 0)->st;
  const ND *value = through_type_asserts(Kid(stmt, 1));
  int sign = 0;
  switch (value->opcode) {
    case OP_IADD: case OP_UADD: sign = 1; break;
    case OP_ISUB: case OP_USUB: sign = -1; break;
    default: return 0;
  }
  if (value->nkids != 2) return 0;
  int64_t c;
  if (!int_const(Kid(value, 1), &c)) return 0;
  const ND *base = Kid(value, 0);
  while ((base->opcode == TO_TAS_INT || base->opcode == TO_TAS_LOG) && base->nkids) base = Kid(base, 0);
  if (!is_id_of(base, v)) return 0;
  *var = v;
  *step = c * sign;
  return value->opcode == OP_UADD || value->opcode == OP_USUB ? OP_UADD : OP_IADD;
}

int Loop_Weight(const ND *tree) { return weigh(tree).value; }

int Unroll_While_Loop(ND *prev, ND *loop) {
  const int32_t param = compiler_params[10].given ? compiler_params[10].value : 0;
  budget = compiler_params[10].given ? param : has_float_operation(loop) ? float_budget : default_budget;
  if (budget <= 0) budget = 1;
  ND *cond = Kid(loop, 0);
  ST *v;
  int64_t step;
  if (cond->nkids == 2 && Is_Simple_Increment(Kid(cond, 0), &v, &step)) {
    // A pre-increment in the condition: i = i + c; while (i REL n) { body; i = i + c; }
    const int32_t line = loop->line;
    ND *incr = Copy_Tree(Kid(cond, 0));
    ND *new_cond = Copy_Node_Shallow(cond);
    *Kid(new_cond, 0) = *Make_ID_Node(v);
    ND *inner = Make_Node_2(TO_WHILE, new_cond, block2(Copy_Tree(Kid(loop, 1)), Copy_Tree(incr), line), line);
    int r = s_Unroll_While_Loop(inner, Static_Noop());
    if (r == UNROLL_UNCHANGED) return r;
    *loop = *block2(incr, inner, line);
    return r;
  }
  return s_Unroll_While_Loop(loop, prev);
}

void Unroll_Repeat_Loop(ND *loop) {
  if (!ctrl_num(CTRL_unroll) || !ctrl_num(CTRL_xopt)) return;
  if (!Opt_Step_Allowed("unroll/xopt\t( Unroll_Repeat_Loop:2588 )")) return;
  if (repeat_limit < 0) repeat_limit = compiler_params[9].given ? compiler_params[9].value : 0;
  if (loop->nkids < 2) return;
  const int w = Loop_Weight(Kid(loop, 0));
  if (w < 0 || w >= repeat_limit) return;
  ND *as_while = Make_Node_2(TO_WHILE, Copy_Tree(Kid(loop, 1)), Copy_Tree(Kid(loop, 0)), loop->line);
  if (Unroll_While_Loop(Static_Noop(), as_while) == UNROLL_UNCHANGED) return;
  *loop = *block2(Kid(loop, 0), as_while, loop->line);
}

void Unroll_Loops(ND *root) {
  Search_Loops_Set_Routine(root);
  if (!ctrl_num(CTRL_unroll)) return;
  // Post-order: a loop is offered after the loops inside it.
  struct Frame {
    ND *n;
    uint32_t next;
  };
  std::vector<Frame> work{{root, 0}};
  while (!work.empty()) {
    Frame &f = work.back();
    ND *n = f.n;
    const int op = n->opcode;
    if (op == TO_FUNC_HEADER || op == TO_DECLARATION || op == TO_FUNCTION || op == TO_VOID_FUNCTION) {
      work.pop_back();
      continue;
    }
    if (f.next < n->nkids) {
      work.push_back({Kid(n, f.next++), 0});
      continue;
    }
    work.pop_back();
    if (work.empty()) break;
    // The node is kid (next - 1) of the frame below.
    Frame &parent = work.back();
    const uint32_t index = parent.next - 1;
    // Only a statement of a block has a statement before it.
    ND *prev = parent.n->opcode == TO_BLOCK && index ? Kid(parent.n, index - 1) : nullptr;
    // A combined loop is not unrolled.
    if (op == TO_WHILE) {
      if (!Combine_Loop(root, n)) Unroll_While_Loop(prev, n);
    }
    else if (op == TO_REPEAT) Unroll_Repeat_Loop(n);
  }
}
