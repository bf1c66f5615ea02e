#include "cfe/translate/tran_switch.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_stmt.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

struct switch_kind {
  bool wide;
  bool is_unsigned;
  int betype() const { return wide ? (is_unsigned ? BETYPE_U8 : BETYPE_I8) : (is_unsigned ? BETYPE_U4 : BETYPE_I4); }
  int64_t lowest() const { return is_unsigned ? 0 : wide ? INT64_MIN : INT32_MIN; }
  int64_t highest() const {
    return wide ? (is_unsigned ? static_cast<int64_t>(UINT64_MAX) : INT64_MAX) : (is_unsigned ? UINT32_MAX : INT32_MAX);
  }
  // Values compare signed or unsigned by the kind.
  bool less(int64_t a, int64_t b) const {
    return is_unsigned ? static_cast<uint64_t>(a) < static_cast<uint64_t>(b) : a < b;
  }
};

ND* constant(int64_t v, int betype) {
  const auto bits = static_cast<uint64_t>(v);
  if (betype == BETYPE_I8 || betype == BETYPE_U8)
    return Make_Int64_Const_Node(static_cast<uint32_t>(bits), static_cast<uint32_t>(bits >> 32), betype);
  return Make_Int_Const_Node(v, betype);
}

ND* go_to(ST* label) {
  label->flags_a |= A_JUMP_TARGET;
  return Make_Node_1(TO_GOTO, Make_Label_Node(label), Cur_Src_Line);
}

ND* block(ND* a, ND* b) { return Make_Node_2(TO_BLOCK, a, b, Cur_Src_Line); }

ND* test_le(ND* t, int64_t high, bool is_unsigned, int betype) {
  return Fold_Node_2(is_unsigned ? OP_ULE : OP_ILE, Copy_Tree(t), constant(high, betype), Cur_Src_Line);
}

bool single(const switch_range& r) { return r.low == r.high; }

// Neighbouring values, wrapping as the target does (no signed overflow).
int64_t after(int64_t v) { return static_cast<int64_t>(static_cast<uint64_t>(v) + 1); }
int64_t before(int64_t v) { return static_cast<int64_t>(static_cast<uint64_t>(v) - 1); }

struct tree_builder {
  const std::vector<switch_range>& r;
  ST* dflt;
  ND* t;
  bool is_unsigned;
  int betype;
  int chain;

  // A split point is sandwiched when it would part a one-value range from
  // the two ranges around it that share a label.
  bool sandwiched(size_t lo, size_t c, size_t k) const {
    if (k >= 2 && single(r[lo + k - 1]) && r[lo + k - 2].label == r[lo + k].label) return true;
    if (k + 1 < c && single(r[lo + k]) && r[lo + k - 1].label == r[lo + k + 1].label) return true;
    return false;
  }

  ND* build(size_t lo, size_t c) const {
    const switch_range* p = &r[lo];
    if (c == 1) return go_to(p[0].label);
    if (c == 2)
      return block(Make_Node_2(TO_LOGIF, test_le(t, p[0].high, is_unsigned, betype), go_to(p[0].label), Cur_Src_Line),
                   go_to(p[1].label));
    if (c == 3) {
      if (single(p[1]) && p[0].label == p[2].label) {
        ND* eq = Fold_Node_2(OP_IEQ, Copy_Tree(t), constant(p[1].high, betype), Cur_Src_Line);
        return block(Make_Node_2(TO_LOGIF, eq, go_to(p[1].label), Cur_Src_Line), go_to(p[0].label));
      }
      ND* parts[3] = {
          Make_Node_2(TO_LOGIF, test_le(t, p[0].high, is_unsigned, betype), go_to(p[0].label), Cur_Src_Line),
          Make_Node_2(TO_LOGIF, test_le(t, p[1].high, is_unsigned, betype), go_to(p[1].label), Cur_Src_Line),
          go_to(p[2].label)};
      return Make_Node_N(TO_BLOCK, 3, parts, Cur_Src_Line);
    }
    if (c >= 7 && c < static_cast<size_t>(2 * chain)) {
      int tested = 0;
      bool linear = true;
      for (size_t i = 0; i < c && linear; ++i) {
        if (p[i].label == dflt) continue;
        linear = single(p[i]) && ++tested <= chain;
      }
      if (linear) {
        const int eq_type = betype == BETYPE_I8 || betype == BETYPE_U8 ? BETYPE_I8 : BETYPE_I4;
        ND* tree = go_to(dflt);
        for (size_t i = 0; i < c; ++i) {
          if (p[i].label == dflt) continue;
          ND* eq = Fold_Node_2(OP_IEQ, Copy_Tree(t), constant(p[i].low, eq_type), Cur_Src_Line);
          tree = block(Make_Node_2(TO_LOGIF, eq, go_to(p[i].label), Cur_Src_Line), tree);
        }
        return tree;
      }
    }
    size_t e = c / 2;
    if (sandwiched(lo, c, e)) {
      // The nearest split that keeps such a triple together.
      for (size_t d = 1; d < c; ++d) {
        if (e + d < c && !sandwiched(lo, c, e + d)) { e += d; break; }
        if (e > d && !sandwiched(lo, c, e - d)) { e -= d; break; }
      }
    }
    ND* below = build(lo, e);
    ND* above = build(lo + e, c - e);
    return block(Make_Node_2(TO_LOGIF, test_le(t, p[e - 1].high, is_unsigned, betype), below, Cur_Src_Line), above);
  }
};

int64_t value_of(const il_constant* c) { return static_cast<int64_t>(c->integer_value.bits); }

// A case whose label falls straight through other case labels into the
// default label goes to the default code anyway.
bool falls_to_default(const il_switch_case_entry* e, const il_switch_case_entry* dflt) {
  for (const il_statement* t = e->statement; t && t->kind == stmk_switch_case; t = t->next)
    if (t->case_part.entry == dflt) return true;
  return false;
}

ND* lower_switch(ND* v, ST* dflt, ST* exit_label, il_switch_supplement* sup) {
  if (!sup || !sup->cases) return go_to(exit_label);
  TY* ty = Tree_TY(v);
  const int32_t size = ty ? ty->size : 4;
  if (size > 8) Internal_Error("Invalid switch expr size %d", static_cast<int>(size));
  switch_kind k{size > 4, size > 4 ? TY_BETYPE(ty) == BETYPE_U8 : ty && TY_BETYPE(ty) == BETYPE_U4};
  const int betype = k.betype();

  std::vector<switch_range> values;
  int64_t n_case_labels = 0;
  int n_clauses = 0;
  for (il_switch_case_entry* e = sup->cases; e; e = e->next) {
    if (!e->case_value || e == sup->default_case) continue;
    if (sup->default_case && falls_to_default(e, sup->default_case)) continue;
    const int64_t low = value_of(e->case_value);
    const int64_t high = e->range_end ? value_of(e->range_end) : low;
    if (k.less(high, low)) continue;
    const uint64_t count = static_cast<uint64_t>(high) - static_cast<uint64_t>(low) + 1;
    n_case_labels += count ? static_cast<int64_t>(count) : INT64_MAX;
    if (!(e->statement && e->statement->next && e->statement->next->kind == stmk_switch_case)) ++n_clauses;
    values.push_back({low, high, case_label_slot(e), e->statement});
  }
  if (Query_Trace_Flag(-2, 0x400) && !values.empty())
    std::printf("n_clauses=%1d n_case_labels=%1lld range %lld..%lld\n", n_clauses,
                static_cast<long long>(n_case_labels), static_cast<long long>(values.front().low),
                static_cast<long long>(values.back().high));
  if (values.empty() || n_clauses == 0)
    return block(Make_Node_1(TO_JUST_EXPR, Promote_Type(v, BETYPE_TY(BETYPE_I4)), Cur_Src_Line), go_to(dflt));
  if (!ctrl_num(CTRL_swbr)) subsystem_not_available("switch jump tables");

  ST* var = v->opcode == TK_ID ? v->st : nullptr;
  ND* t = Gen_Radical_For(BETYPE_TY(betype), var);
  ND* let = Make_Node_2(TO_LET, t, Promote_Type(v, BETYPE_TY(betype)), Cur_Src_Line);

  std::stable_sort(values.begin(), values.end(),
                   [&](const switch_range& a, const switch_range& b) { return k.less(a.low, b.low); });
  std::vector<switch_range> r;
  if (k.less(k.lowest(), values.front().low)) r.push_back({k.lowest(), before(values.front().low), dflt, nullptr});
  for (const switch_range& x : values) {
    if (r.empty()) {
      r.push_back(x);
      continue;
    }
    switch_range& p = r.back();
    if (!k.less(p.high, x.low)) continue;  // a value given twice: the front end reported it
    if (x.low != after(p.high)) r.push_back({after(p.high), before(x.low), dflt, nullptr});
    switch_range& q = r.back();
    if (q.label == x.label || (q.cases && q.cases->next == x.cases)) q.high = x.high;
    else r.push_back(x);
  }
  if (k.less(r.back().high, k.highest())) r.push_back({after(r.back().high), k.highest(), dflt, nullptr});
  ND* tree = switch_decision_tree(r, dflt, t, k.wide, k.is_unsigned, ctrl_num(CTRL_swmaxchain));
  return block(let, tree);
}

}  // namespace

ND* switch_decision_tree(const std::vector<switch_range>& r, ST* default_label, ND* value, bool wide,
                         bool is_unsigned, int chain) {
  const int betype = wide ? (is_unsigned ? BETYPE_U8 : BETYPE_I8) : (is_unsigned ? BETYPE_U4 : BETYPE_I4);
  tree_builder b{r, default_label, value, is_unsigned, betype, chain};
  return b.build(0, r.size());
}

ND* tran_switch(il_statement* s) {
  il_statement* body = s->loop_part.body;
  if (!body) return statement_of_tree(tran_expr(s->expression, 0));
  auto* sup = static_cast<il_switch_supplement*>(s->loop_part.supplement);
  if (!sup || !sup->cases) {
    ND* b = tran_stmt(body, false);
    ND* skipped = Make_Node_2(TO_LOGIF, Make_Int_Const_Node(0, BETYPE_I4), b ? b : Static_Noop(), Cur_Src_Line);
    return block(statement_of_tree(tran_expr(s->expression, TE_VALUE)), skipped);
  }
  ST* exit_label = nullptr;
  const bool exit_follows = s->next && s->next->kind == stmk_label && s->next->label_part.label;
  if (exit_follows) exit_label = label_leaf_of(s->next->label_part.label)->st;
  else exit_label = New_Label_ST();
  for (il_switch_case_entry* e = sup->cases; e; e = e->next) {
    ST*& slot = case_label_slot(e);
    if (!slot) slot = New_Label_ST();
  }
  ST* dflt = sup->default_case ? case_label_slot(sup->default_case) : exit_label;
  const int32_t line = Cur_Src_Line;
  ND* dispatch = lower_switch(tran_expr(s->expression, TE_VALUE), dflt, exit_label, sup);
  Cur_Src_Line = line;
  ND* code = tran_stmt(body, false);
  std::vector<const ND*> kids{dispatch};
  if (code && code->opcode != TO_NOOP) kids.push_back(code);
  if (kids.size() == 1 && dispatch->opcode == TO_GOTO && Kid(dispatch, 0)->st == exit_label) return Static_Noop();
  if (!exit_follows) kids.push_back(Make_Label_Node(exit_label));
  return Make_Node_N(TO_BLOCK, static_cast<uint32_t>(kids.size()), kids.data(), line);
}
