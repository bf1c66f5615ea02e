/*
 * Lowers a switch to jumps over values held as 64-bit patterns. tran_switch gives each case entry
 * a label, has lower_switch build the dispatch, and places the translated body after it, so the
 * dispatch and the body meet only through those labels. lower_switch collects the case values,
 * then picks a full jump table for a dense 32-bit switch or a decision tree over sorted ranges
 * without gaps, in which make_windows may first replace dense stretches by table jumps of their
 * own. The value is computed once, into a temporary when the tree has to test it.
 */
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
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

// The largest value span a full jump table covers.
constexpr uint64_t max_table_span = 20000000;

// Describes the type the switch is done in: 4 or 8 bytes, signed or unsigned. Bounds and values
// all travel as int64_t, so the highest unsigned 8-byte value is held as -1; order must therefore
// be tested with less(), not with a plain <.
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

// Copies t, since the same temporary is tested in many places of the tree. Unsigned kinds need the
// unsigned comparison, or a value such as 0x80000000 would sort below 0.
ND* test_le(ND* t, int64_t high, bool is_unsigned, int betype) {
  return Fold_Node_2(is_unsigned ? OP_ULE : OP_ILE, Copy_Tree(t), constant(high, betype), Cur_Src_Line);
}

bool single(const switch_range& r) { return r.low == r.high; }

// Neighbouring values, wrapping as the target does (no signed overflow).
int64_t after(int64_t v) { return static_cast<int64_t>(static_cast<uint64_t>(v) + 1); }
int64_t before(int64_t v) { return static_cast<int64_t>(static_cast<uint64_t>(v) - 1); }

// Builds the comparisons for r[lo] to r[lo + c - 1]. The ranges are sorted and leave no gaps, and
// the tests above have already ruled out everything outside the part, so a test against a range's
// high alone is enough and the last range needs none.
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
    // k counts the ranges that go to the lower half. With ranges default, 5, default and k = 2,
    // the value 5 ends the lower half between two equal labels, and the three could no longer
    // share one equality test.
    if (k >= 2 && single(r[lo + k - 1]) && r[lo + k - 2].label == r[lo + k].label) return true;
    if (k + 1 < c && single(r[lo + k]) && r[lo + k - 1].label == r[lo + k + 1].label) return true;
    return false;
  }

  // Where a list of c ranges (c of 4 or more) is halved: the middle, or a
  // point near it that keeps a one-value range with the two ranges around it
  // that share a label, searched over a range the next power of two sets.
  size_t split_point(size_t lo, size_t c) const {
    const size_t e = c / 2;
    if (!sandwiched(lo, c, e)) return e;
    if (c % 2 == 1 && !sandwiched(lo, c, e + 1)) return e + 1;
    if (c == 4) return 2;
    size_t f = 3;
    while ((size_t{1} << f) < c) ++f;
    const size_t i = (size_t{1} << f) / 4;
    size_t first, last;
    if (c < 3 * i) first = i - 1, last = c - i + 1;
    else if (c == 3 * i) first = i, last = 2 * i;
    else first = i + 1, last = c - i + 1;
    // k stays between 1 and c - 1, so that both halves get at least one range and build() comes to
    // an end.
    for (size_t k = first < 1 ? 1 : first; k <= last && k < c; ++k)
      if (!sandwiched(lo, c, k)) return k;
    return e;
  }

  // The tree it returns ends in a jump on every path, so code placed after it is reached only by a
  // failed test or through a label. c must be at least 1; an empty list would never stop
  // splitting.
  ND* build(size_t lo, size_t c) const {
    const switch_range* p = &r[lo];
    if (c == 1) return go_to(p[0].label);
    if (c == 2)
      return block(Make_Node_2(TO_LOGIF, test_le(t, p[0].high, is_unsigned, betype), go_to(p[0].label), Cur_Src_Line),
                   go_to(p[1].label));
    if (c == 3) {
      // One value between two ranges of the same label takes a single test: default, 5, default
      // becomes a jump on t == 5 followed by a jump to the default.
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
    // A short list of single values amid default ranges is tested one by one instead of halved. c
    // counts the default ranges too: with chain 4 only c = 7 qualifies, for example three values
    // and four gaps. With chain 3 the bound is 6 and this does not apply.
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
    const size_t e = split_point(lo, c);
    ND* below = build(lo, e);
    ND* above = build(lo + e, c - e);
    return block(Make_Node_2(TO_LOGIF, test_le(t, p[e - 1].high, is_unsigned, betype), below, Cur_Src_Line), above);
  }
};

// Dense windows of the range list, each made a table jump (searched only
// when jump tables are allowed, for 32-bit switches).
struct window_search {
  std::vector<switch_range>& r;
  std::vector<std::pair<size_t, size_t>> found;  // first and last range

  struct limits {
    size_t min_count;
    double min_span, f, q, g;
  };
  static constexpr limits rows[5] = {
      {6, 40, 3.0, 200, 0.08}, {5, 35, 2.7, 175, 0.07}, {5, 30, 2.4, 150, 0.06},
      {4, 25, 2.1, 125, 0.05}, {4, 20, 1.8, 100, 0.04},
  };

  static double span_of(const switch_range& a, const switch_range& b) {
    return static_cast<double>(static_cast<uint64_t>(b.high) - static_cast<uint64_t>(a.low));
  }

  void search(size_t i, size_t n, int d) {
    if (d > 4 || n == 0) return;  // no windows below the deepest row
    const limits& l = rows[d];
    const bool trace = (tran.trace_mask & 0x400);
    const double span = span_of(r[i], r[i + n - 1]);
    if (trace)
      std::printf("%*cMAKE_R_WIN(%1d..%1d, %1d)TO_CL(start+n_cl-1)=%llx FR_CL(start)=%llx diff = %e\n", 4 * d, ' ',
                  static_cast<int>(i), static_cast<int>(i + n - 1), d, static_cast<unsigned long long>(r[i + n - 1].high),
                  static_cast<unsigned long long>(r[i].low), span);
    if (n < l.min_count) {
      if (trace) std::printf(" TREE\n");
      return;
    }
    // Compares the average number of values per range with a bound that grows with the span. At
    // depth 0 with span 99 the bound is 99 / 200 + 3, about 3.5: 30 ranges average 3.3 and pass,
    // 10 ranges average 10 and do not.
    const bool dense = span + 1 <= 8192 && span / l.q + l.f > (span + 1) / static_cast<double>(n);
    if (span < l.min_span || dense) {
      if (trace) std::printf("%*cNOTE_DENSE_RANGE %1d .. %1d\n", 4 * d, ' ', static_cast<int>(i), static_cast<int>(i + n - 1));
      found.push_back({i, i + n - 1});
      return;
    }
    if (trace) std::printf("| loop over vals\n");
    const auto limit = static_cast<int64_t>(span * l.g);
    size_t start = 0, len = 0;
    for (size_t k = i; k < i + n; ++k) {
      const uint64_t width = static_cast<uint64_t>(r[k].high) - static_cast<uint64_t>(r[k].low);
      if (trace)
        std::printf("%*c%1d: %1lld..%1lld %1lld\n", 4 * d, ' ', static_cast<int>(k), static_cast<long long>(r[k].low),
                    static_cast<long long>(r[k].high), static_cast<long long>(width + 1));
      if (width <= static_cast<uint64_t>(limit)) {
        if (len++ == 0) start = k;
        continue;
      }
      if (len) search(start, len, d + 1);
      len = 0;
    }
    if (!len) return;
    if (start == i && len == n) {
      if (trace) std::printf("%*cNOT_DENSE BUT NO GAPS\n", 4 * d, ' ');
      return;
    }
    search(start, len, d + 1);
  }
};

ND* label_leaf(ST* label) {
  label->flags_a |= A_JUMP_TARGET;
  return Make_Label_Node(label);
}

// Replaces each window by one range that jumps to a table; answers the
// windows' code (label, table jump), latest window first.
ND* make_windows(std::vector<switch_range>& r, ND* t) {
  window_search w{r, {}};
  if (r.size() >= 3) w.search(1, r.size() - 2, 0);
  if (w.found.empty()) return nullptr;
  std::sort(w.found.begin(), w.found.end());
  std::vector<const ND*> code;
  std::vector<switch_range> out;
  size_t next = 0;
  for (const auto& [a, b] : w.found) {
    while (next < a) out.push_back(r[next++]);
    std::vector<const ND*> kids;
    // One leaf per value, running by wrap-around: -3..2 gives six leaves. The test for the end
    // comes after the push because, as unsigned numbers, -3 is above 2 and a plain v <= high would
    // stop at once.
    for (size_t k = a; k <= b; ++k)
      for (uint64_t v = static_cast<uint64_t>(r[k].low);; ++v) {
        kids.push_back(label_leaf(r[k].label));
        if (v == static_cast<uint64_t>(r[k].high)) break;
      }
    kids.push_back(Copy_Tree(t));
    kids.push_back(Make_Int_Const_Node(r[a].low, BETYPE_I4));
    ST* l = New_Label_ST();
    ND* table = Make_Node_N(TO_TABLE_JUMP, static_cast<uint32_t>(kids.size()), kids.data(), Cur_Src_Line);
    code.insert(code.begin(), table);
    code.insert(code.begin(), Make_Label_Node(l));
    out.push_back({r[a].low, r[b].high, l, nullptr});
    next = b + 1;
  }
  while (next < r.size()) out.push_back(r[next++]);
  r = std::move(out);
  return Make_Node_N(TO_BLOCK, static_cast<uint32_t>(code.size()), code.data(), Cur_Src_Line);
}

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
    // count wraps to 0 only for a range over all 64-bit values and is then taken as INT64_MAX.
    n_case_labels += count ? static_cast<int64_t>(count) : INT64_MAX;
    if (!(e->statement && e->statement->next && e->statement->next->kind == stmk_switch_case)) ++n_clauses;
    values.push_back({low, high, case_label_slot(e), e->statement});
  }
  int64_t min = values.empty() ? 0 : values.front().low;
  int64_t max = values.empty() ? 0 : values.front().high;
  for (const switch_range& x : values) {
    if (k.less(x.low, min)) min = x.low;
    if (k.less(max, x.high)) max = x.high;
  }
  if ((tran.trace_mask & 0x400) && !values.empty())
    std::printf("n_clauses=%1d n_case_labels=%1lld range %lld..%lld\n", n_clauses,
                static_cast<long long>(n_case_labels), static_cast<long long>(min), static_cast<long long>(max));
  // The value is still evaluated for its side effects. This exit also keeps n_clauses above 0 for
  // the division below.
  if (values.empty() || n_clauses == 0)
    return block(Make_Node_1(TO_JUST_EXPR, Promote_Type(v, BETYPE_TY(BETYPE_I4)), Cur_Src_Line), go_to(dflt));
  const bool tables = ctrl_num(CTRL_swbr) == 0;
  if (tables && !k.wide) {
    // A full jump table for a dense 32-bit switch.
    const uint64_t span = static_cast<uint64_t>(max) - static_cast<uint64_t>(min);
    // Cases 0, 10, 20, 30 and 40 have span 40 and five labels and get a table of 41 entries. Above
    // span 49 the clauses must be close enough: with 100 clauses, 499 / 100 is 4 and passes, 500 /
    // 100 is 5 and does not.
    if (span < (uint64_t{1} << 32) && span <= max_table_span && n_case_labels >= 5 &&
        (span <= 49 || span / static_cast<uint64_t>(n_clauses) <= 4)) {
      // The node holds span + 1 labels, then the value, then the lowest case. All labels start as
      // the default and the cases overwrite theirs; values outside the table go on to the jump to
      // dflt that follows.
      std::vector<const ND*> kids(span + 3, nullptr);
      for (uint64_t i = 0; i <= span; ++i) kids[i] = label_leaf(dflt);
      for (const switch_range& x : values)
        for (uint64_t at = static_cast<uint64_t>(x.low) - static_cast<uint64_t>(min);; ++at) {
          kids[at] = label_leaf(x.label);
          if (at == static_cast<uint64_t>(x.high) - static_cast<uint64_t>(min)) break;
        }
      const int bt = k.is_unsigned ? BETYPE_U4 : BETYPE_I4;
      kids[span + 1] = Promote_Type(v, BETYPE_TY(bt));
      kids[span + 2] = constant(min, bt);
      ND* table = Make_Node_N(TO_COMPGOTO, static_cast<uint32_t>(kids.size()), kids.data(), Cur_Src_Line);
      return block(table, go_to(dflt));
    }
  }

  ST* var = v->opcode == TK_ID ? v->st : nullptr;
  ND* t = Gen_Radical_For(BETYPE_TY(betype), var);
  ND* let = Make_Node_2(TO_LET, t, Promote_Type(v, BETYPE_TY(betype)), Cur_Src_Line);

  std::stable_sort(values.begin(), values.end(),
                   [&](const switch_range& a, const switch_range& b) { return k.less(a.low, b.low); });
  std::vector<switch_range> r;
  // For a signed 4-byte switch with cases 1 and 5 the list becomes INT32_MIN..0 default, 1, 2..4
  // default, 5, 6..INT32_MAX default. The less() tests make sure that before() and after() are not
  // applied at the ends of the type, where they would wrap.
  if (k.less(k.lowest(), values.front().low)) r.push_back({k.lowest(), before(values.front().low), dflt, nullptr});
  for (const switch_range& x : values) {
    if (r.empty()) {
      r.push_back(x);
      continue;
    }
    switch_range& p = r.back();
    if (!k.less(p.high, x.low)) continue;  // a value given twice: the front end reported it
    if (x.low != after(p.high)) r.push_back({after(p.high), before(x.low), dflt, nullptr});
    // Fetched again, since the push_back above may have moved the vector's storage and left p
    // dangling.
    switch_range& q = r.back();
    // Two adjacent values also join when the label of the second follows directly on the first, as
    // control falls through. cases stays that of the first, so of case 1: case 2: case 3: only 1
    // and 2 join and 3 gets its own range.
    if (q.label == x.label || (q.cases && q.cases->next == x.cases)) q.high = x.high;
    else r.push_back(x);
  }
  if (k.less(r.back().high, k.highest())) r.push_back({after(r.back().high), k.highest(), dflt, nullptr});
  // Must come before the tree is built, because it replaces ranges in r. Its code stands after the
  // tree, where control arrives only through the windows' labels.
  ND* windows = tables && !k.wide ? make_windows(r, t) : nullptr;
  ND* tree = switch_decision_tree(r, dflt, t, k.wide, k.is_unsigned, ctrl_num(CTRL_swmaxchain));
  return block(let, windows ? block(tree, windows) : tree);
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
    // Without cases no value enters the body, but a goto may still jump to a label inside it, so
    // it is kept under a condition that is 0.
    ND* b = tran_stmt(body, false);
    ND* skipped = Make_Node_2(TO_LOGIF, Make_Int_Const_Node(0, BETYPE_I4), b ? b : Static_Noop(), Cur_Src_Line);
    return block(statement_of_tree(tran_expr(s->expression, TE_VALUE)), skipped);
  }
  ST* exit_label = nullptr;
  const bool exit_follows = s->next && s->next->kind == stmk_label && s->next->label_part.label;
  if (exit_follows) exit_label = label_leaf_of(s->next->label_part.label)->st;
  else exit_label = New_Label_ST();
  // All labels must exist before the dispatch is built, and the body is translated after that;
  // only empty slots are filled, so a label made earlier stays in use.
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
