// Search loops and the combining of their element compares, tried by the
// unroller on a loop it unrolls by a factor.
//
//   t = a[i]; u = b[i]; if (f(t) != f(u)) goto found; i = i + 1;
//
// becomes
//
//   if (a[i] != b[i] && f(a[i]) != f(b[i])) goto L; i = i + 1;
//   ... L: t = a[i]; u = b[i]; goto found;
//
// The values computed in the body are only needed on the way out, so they
// must be read nowhere outside the loop, and no statement of the body may
// read one before the body assigns it (that would read the previous pass's
// value). A floating compare is left alone: +0 and -0 compare equal while
// f may tell them apart.
#include "com/xform/search_loops.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/opcodes.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "com/xform/loop_unroll.h"

namespace {

const ND *routine_root;
constexpr int min_saving = 5;  // nodes the guard must be smaller than the compare

bool tracing() { return Query_Trace_Flag(4, 0x20) != 0; }

// A variable the rewrite may move assignments of: a local that can live in
// a register, or a scalar parameter nobody takes the address of.
bool simple_variable(const ND *n) {
  if (n->opcode != TK_ID || !n->st) return false;
  if (ID_Can_Be_Radical(n)) return true;
  const ST *s = n->st;
  return ST_sclass(s) == SCLASS_FORMAL && s->ty && (s->ty->kind == KIND_SCALAR || s->ty->kind == KIND_POINTER) &&
         !(s->flags_c & C_ADDR_TAKEN) && !TY_is_volatile(s->ty);
}

bool is_access(int op) {
  switch (op) {
    case TK_ID: case TO_ARRAYELT: case TO_DEREF: case TO_MOS: case TO_STRUCT: case TO_BYTE1: case TO_BYTE2:
    case TO_BYTE4: case TO_BYTE4F: case TO_RAD_STRUCT: case TO_BYTE8: case TO_JAVA_ARRAYELT: case TO_BYTE8F:
    case TO_BYTE16:
      return true;
    default:
      return false;
  }
}

// Reading it again would change what a volatile object sees.
bool reads_volatile(const ND *t) {
  if (t->opcode == TK_ID) return t->st && t->st->ty && TY_is_volatile(t->st->ty);
  if (t->opcode == TO_FLD || t->opcode == TO_TY || t->opcode == TK_LABEL) return false;
  if (is_access(t->opcode)) {
    TY *ty = Tree_TY(t);
    if (ty && TY_is_volatile(ty)) return true;
  }
  for (uint32_t k = 0; k < t->nkids; ++k)
    if (reads_volatile(Kid(t, k))) return true;
  return false;
}

void variables_read(const ND *t, std::vector<const ST *> *out) {
  if (t->opcode == TK_ID) {
    if (t->st) out->push_back(t->st);
    return;
  }
  if (t->opcode == TK_LABEL || t->opcode == TO_FLD || t->opcode == TO_TY) return;
  for (uint32_t k = 0; k < t->nkids; ++k) variables_read(Kid(t, k), out);
}

const ND *first_statement(const ND *s) {
  while (s->opcode == TO_BLOCK && s->nkids > 0) s = Kid(s, 0);
  return s;
}

// Nested blocks opened, no-ops dropped, and if (c) x = v; as x = c ? v : x.
void collect(const ND *s, std::vector<const ND *> *out) {
  if (s->opcode == TO_BLOCK) {
    for (uint32_t k = 0; k < s->nkids; ++k) collect(Kid(s, k), out);
    return;
  }
  if (s->opcode == TO_NOOP) return;
  const ND *c, *then;
  if (One_Armed_If(s, &c, &then)) {
    while (then->opcode == TO_BLOCK && then->nkids == 1) then = Kid(then, 0);
    if (then->opcode == TO_LET && then->nkids == 2 && ID_Can_Be_Radical(Kid(then, 0))) {
      const ND *x = Kid(then, 0);
      out->push_back(Make_Node_2(TO_LET, Copy_Tree(x),
                                 Make_Node_3(TO_SELECT, Copy_Tree(c), Copy_Tree(Kid(then, 1)), Copy_Tree(x), s->line),
                                 s->line));
      return;
    }
  }
  out->push_back(s);
}

ND *flatten(const ND *body) {
  std::vector<const ND *> stmts;
  collect(body, &stmts);
  std::vector<const ND *> copies;
  for (const ND *s : stmts) copies.push_back(Copy_Tree(s));
  return Make_Node_N(TO_BLOCK, static_cast<uint32_t>(copies.size()), copies.data(), body->line);
}

using Substitutions = std::unordered_map<const ST *, const ND *>;

// Every variable with a substitution replaced by a copy of it.
void substitute(ND *t, const Substitutions &subst) {
  if (t->opcode == TK_ID) {
    auto found = t->st && ST_class(t->st) == CLASS_VAR ? subst.find(t->st) : subst.end();
    if (found != subst.end()) *t = *Copy_Tree(found->second);
    return;
  }
  if (t->opcode == TK_LABEL || t->opcode == TO_FLD || t->opcode == TO_TY) return;
  for (uint32_t k = 0; k < t->nkids; ++k) substitute(Kid(t, k), subst);
}

// Walks the two sides of the compare together: the parts where they differ
// must all be one pair (a, b).
bool differing_pair(const ND *x, const ND *y, const ND **a, const ND **b) {
  if (x->opcode != y->opcode || x->nkids != y->nkids || is_access(x->opcode)) {
    if (!*a) {
      *a = x;
      *b = y;
      return true;
    }
    return Trees_Equal(x, *a) && Trees_Equal(y, *b);
  }
  if (x->nkids == 0) return Trees_Equal(x, y);
  if (x->opcode == TO_FLD || x->opcode == TO_TY) return Trees_Equal(x, y);
  for (uint32_t k = 0; k < x->nkids; ++k)
    if (!differing_pair(Kid(x, k), Kid(y, k), a, b)) return false;
  return true;
}

bool int_const(const ND *n, int64_t *v) {
  TCON c;
  if (!Is_Const_Node(n, &c)) return false;
  *v = Targ_To_Host(c);
  return true;
}

// x == K ? V : x, or x != K ? x : V, on an element: (x, K, V).
bool selection(const ND *n, const ND **x, int64_t *k, int64_t *v) {
  if (n->opcode != TO_SELECT || n->nkids != 3) return false;
  const ND *c = Kid(n, 0);
  if ((c->opcode != OP_IEQ && c->opcode != OP_INE) || c->nkids != 2 || !int_const(Kid(c, 1), k)) return false;
  *x = Kid(c, 0);
  const ND *same = c->opcode == OP_IEQ ? Kid(n, 2) : Kid(n, 1);
  const ND *value = c->opcode == OP_IEQ ? Kid(n, 1) : Kid(n, 2);
  return Trees_Equal(same, *x) && int_const(value, v);
}

ND *i4(int64_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }

// The value through the 4-byte copies that promotion wraps around an
// extension.
const ND *through_copies(const ND *n) {
  while ((n->opcode == OP_COPY4S || n->opcode == OP_COPY4Z) && n->nkids == 1) n = Kid(n, 0);
  return n;
}

// v + amount in v's type, the add done in 4 bytes.
ND *advanced(ST *v, int64_t amount, int32_t line) {
  ND *sum = Fold_Node_2(OP_IADD, Make_ID_Node(v), i4(amount), line);
  return Tree_TY(sum) != v->ty ? Make_Convert_Node(v->ty, sum) : sum;
}

}  // namespace

bool One_Armed_If(const ND *s, const ND **cond, const ND **then) {
  if (s->opcode != TO_LOGIF || s->nkids < 2 || s->nkids > 3) return false;
  if (s->nkids == 3 && Kid(s, 2)->opcode != TO_NOOP) return false;
  *cond = Kid(s, 0);
  *then = Kid(s, 1);
  return true;
}

int Count_Mentions(const ND *t, const ST *v) {
  if (t->opcode == TK_ID) return t->st == v;
  if (t->opcode == TK_LABEL || t->opcode == TO_FLD || t->opcode == TO_TY) return 0;
  int n = 0;
  for (uint32_t k = 0; k < t->nkids; ++k) n += Count_Mentions(Kid(t, k), v);
  return n;
}

void Search_Loops_Set_Routine(const ND *root) { routine_root = root; }

const ND *Search_Loop_Exit_Condition(const ND *body) {
  for (uint32_t k = 0; k < body->nkids; ++k) {
    const ND *s = Kid(body, k), *c, *then;
    if (One_Armed_If(s, &c, &then) && first_statement(then)->opcode == TO_GOTO) return c;
  }
  return nullptr;
}

namespace {

// What the rewrite found in a body: its statements flattened, the number k
// of local computations in front of the exit test, the exit jump, the
// substituted compare and the pair in which its sides differ.
struct Search_Shape {
  ND *flat;
  uint32_t k;
  const ND *test, *jump;
  ND *f;
  const ND *a, *b;
};

bool analyse(const ND *loop, const ND *body, Search_Shape *out) {
  if (body->opcode != TO_BLOCK) return false;
  ND *flat = flatten(body);
  const uint32_t n = flat->nkids;
  if (n == 0) return false;

  // Local computations, then the exit test, then advances.
  std::unordered_set<const ST *> assigned;  // by the local computations so far
  std::unordered_set<const ST *> computed;  // every local computation's variable
  uint32_t k = 0;
  for (; k < n; ++k) {
    const ND *s = Kid(flat, k);
    if (s->opcode != TO_LET || s->nkids != 2 || !simple_variable(Kid(s, 0)) || !Safe_To_Reevaluate(Kid(s, 1)) ||
        reads_volatile(Kid(s, 1)))
      break;
    computed.insert(Kid(s, 0)->st);
  }
  for (uint32_t j = 0; j < k; ++j) {
    const ND *s = Kid(flat, j);
    std::vector<const ST *> reads;
    variables_read(Kid(s, 1), &reads);
    for (const ST *r : reads)
      if (computed.count(r) && !assigned.count(r)) return false;  // the previous pass's value
    assigned.insert(Kid(s, 0)->st);
  }
  if (k >= n) return false;
  const ND *test = Kid(flat, k), *cond, *then;
  if (!One_Armed_If(test, &cond, &then)) return false;
  const ND *jump = first_statement(then);
  if (jump->opcode != TO_GOTO || jump->nkids < 1) return false;
  for (uint32_t j = k + 1; j < n; ++j) {
    ST *v;
    int64_t step;
    const ND *s = Kid(flat, j);
    if (!Is_Simple_Increment(s, &v, &step) || !simple_variable(Kid(s, 0)) || computed.count(v)) return false;
  }
  // The values are computed only on the way out of the loop.
  for (const ST *v : computed)
    if (Count_Mentions(routine_root, v) != Count_Mentions(loop, v)) return false;

  Substitutions subst;
  for (uint32_t j = 0; j < k; ++j) {
    ND *value = Copy_Tree(Kid(Kid(flat, j), 1));
    substitute(value, subst);
    subst[Kid(Kid(flat, j), 0)->st] = value;
  }
  ND *f = Copy_Tree(cond);
  substitute(f, subst);
  if (f->opcode != OP_INE || f->nkids != 2) return false;
  const ND *a = nullptr, *b = nullptr;
  if (!differing_pair(Kid(f, 0), Kid(f, 1), &a, &b) || !a) return false;
  if (Count_Tree_Nodes(b) > Count_Tree_Nodes(Kid(f, 1)) - min_saving) return false;
  TY *aty = Tree_TY(a), *bty = Tree_TY(b);
  if (!aty || !bty || !Similar_Types(aty, bty, 7) || Is_Float_TY(aty)) return false;
  if (aty->kind != KIND_SCALAR && aty->kind != KIND_POINTER) return false;
  *out = {flat, k, test, jump, f, a, b};
  return true;
}

}  // namespace

bool Search_Loop_Fits(const ND *loop, const ND *body) {
  Search_Shape shape;
  return analyse(loop, body, &shape);
}

ND *Rewrite_Search_Loop(const ND *loop, const ND *body, ND **extracted) {
  *extracted = nullptr;
  if (tracing() && body->opcode == TO_BLOCK) XPRINT(body, "BODY");
  Search_Shape sh;
  if (!analyse(loop, body, &sh)) return nullptr;
  if (tracing()) {
    XPRINT(sh.f, "COMPARE_FUNC");
    XPRINT(sh.b, "O1");
    XPRINT(sh.b, "O2");
  }
  ND *guard = Make_Promoted_Binary_Node(OP_INE, Copy_Tree(sh.a), Copy_Tree(sh.b));
  ND *new_test = Copy_Node_Shallow(sh.test);
  *Kid(new_test, 0) = *Make_Node_2(TO_CFAND, guard, sh.f, sh.test->line);
  if (sh.k > 0) {
    ST *out = New_Label_ST();
    std::vector<const ND *> code{Make_Label_Node(out)};
    for (uint32_t j = 0; j < sh.k; ++j) code.push_back(Copy_Tree(Kid(sh.flat, j)));
    code.push_back(Copy_Tree(sh.jump));
    *extracted = Make_Node_N(TO_BLOCK, static_cast<uint32_t>(code.size()), code.data(), body->line);
    *Kid(new_test, 1) = *Make_Node_1(TO_GOTO, Make_Label_Node(out), sh.test->line);
  }
  std::vector<const ND *> stmts{new_test};
  for (uint32_t j = sh.k + 1; j < sh.flat->nkids; ++j) stmts.push_back(Kid(sh.flat, j));
  ND *result = Make_Node_N(TO_BLOCK, static_cast<uint32_t>(stmts.size()), stmts.data(), body->line);
  return flatten(result);
}

ND *Try_Combining(const ND *main_cond, int level, int64_t factor, const ND *exit_cond, const ND *increments,
                  const ND *guard) {
  if (tracing()) {
    XPRINT(exit_cond, "COND in try_combining");
    XPRINT(increments, "INCR in try_combining");
  }
  if (exit_cond->opcode != TO_CFAND || exit_cond->nkids != 2) return nullptr;
  const ND *g = Kid(exit_cond, 0);
  if (g->nkids != 2) return nullptr;
  const ND *ea = through_copies(Kid(g, 0)), *eb = through_copies(Kid(g, 1));
  if (ea->opcode != eb->opcode || ea->nkids != 1) return nullptr;
  int e;
  const int ext = ea->opcode;
  switch (ext) {
    case OP_SEXT14: case OP_ZEXT14: e = 1; break;
    case OP_SEXT24: case OP_ZEXT24: e = 2; break;
    default: return nullptr;
  }
  const ND *A = Kid(ea, 0), *B = Kid(eb, 0);
  // Each pass of the word loop compares exactly the elements of one pass
  // of the unrolled loop, which the main condition keeps ahead.
  if ((factor * e) % 4 != 0) return nullptr;
  const int64_t words = factor * e / 4;
  if (words < 1) return nullptr;

  // The advances: nothing else may happen in a pass the word loop skips.
  std::vector<std::pair<ST *, int64_t>> advances;
  for (uint32_t j = 0; j < increments->nkids; ++j) {
    const ND *s = Kid(increments, j);
    if (s->opcode == TO_NOOP) continue;
    ST *v;
    int64_t step;
    if (!Is_Simple_Increment(s, &v, &step)) return nullptr;
    for (auto &a : advances)
      if (a.first == v) return nullptr;
    advances.push_back({v, step});
  }
  auto unit_step_index = [&](const ND *x) {
    if (x->opcode != TO_ARRAYELT || x->nkids != 2 || Kid(x, 1)->opcode != TK_ID) return false;
    TY *ty = Tree_TY(x);
    if (!ty || ty->size != e) return false;
    for (auto &a : advances)
      if (a.first == Kid(x, 1)->st) return a.second == 1;
    return false;
  };
  if (!unit_step_index(A) || !unit_step_index(B)) return nullptr;

  const int32_t line = exit_cond->line;
  TY *word_ptr = Make_Ptr_TY(BETYPE_TY(BETYPE_I4));
  auto word = [&](const ND *x) {
    return Make_Node_1(TO_DEREF,
                       Make_Node_2(TO_TAS, Make_TY_Node(word_ptr), Make_Node_1(TO_ADDR, Copy_Tree(x), line), line),
                       line);
  };
  ND *test = Make_Node_2(OP_IEQ, word(A), word(B), line);
  if (level >= 3) {
    // Selections mapping K to V on both elements, one of them 0 and the
    // other a power of two P: words whose elements are all 0 or P are alike.
    const ND *f = Kid(exit_cond, 1), *x, *y;
    int64_t k1, v1, k2, v2;
    if (f->opcode == OP_INE && f->nkids == 2 && selection(Kid(f, 0), &x, &k1, &v1) &&
        selection(Kid(f, 1), &y, &k2, &v2) && k1 == k2 && v1 == v2) {
      auto element = [&](const ND *z, const ND *elem, const ND *extended) {
        return Trees_Equal(z, elem) || Trees_Equal(through_copies(z), extended);
      };
      const bool on_elements = (element(x, A, ea) && element(y, B, eb)) || (element(x, B, eb) && element(y, A, ea));
      const int64_t p = k1 == 0 ? v1 : v2 == 0 ? k1 : 0;
      const bool zero_and_p = (k1 == 0 || v1 == 0) && p > 0 && (p & (p - 1)) == 0;
      // A signed element with the top bit set is negative: never equal to P.
      const int64_t limit = int64_t{1} << (8 * e - (ext == OP_SEXT14 || ext == OP_SEXT24 ? 1 : 0));
      if (on_elements && zero_and_p && p < limit) {
        const int64_t width_mask = e == 1 ? 0xff : 0xffff;
        const int64_t repeat = e == 1 ? 0x01010101 : 0x00010001;
        const int64_t mask = (~p & width_mask) * repeat;
        ND *alike = Make_Node_2(
            OP_IEQ,
            Make_Node_2(OP_BAND, Make_Node_2(OP_BOR, word(A), word(B), line), i4(static_cast<int32_t>(mask)), line),
            i4(0), line);
        test = Make_Node_2(TO_CFOR, test, alike, line);
      }
    }
  }

  const int64_t scale = 4 / e;
  ND *loop;
  if (advances.size() == 1 && words != 1) {
    ST *v = advances[0].first;
    const int64_t s = advances[0].second * scale;
    ND id{};
    id.opcode = TK_ID;
    id.st = v;
    std::vector<ST *> labels;
    std::vector<const ND *> body;
    for (int64_t i = 0; i < words; ++i) {
      labels.push_back(New_Label_ST());
      const ND *t = i == 0 ? Copy_Tree(test) : Substitute_Throughout_Tree(test, advanced(v, i * s, line), &id);
      body.push_back(Make_Node_3(TO_LOGIF, t, Static_Noop(), Make_Node_1(TO_GOTO, Make_Label_Node(labels.back()), line),
                                 line));
    }
    body.push_back(Make_Node_2(TO_LET, Make_ID_Node(v), advanced(v, words * s, line), line));
    std::vector<const ND *> all{Make_Node_2(TO_CG_WHILE, Copy_Tree(main_cond),
                                            Make_Node_N(TO_BLOCK, static_cast<uint32_t>(body.size()), body.data(), line),
                                            line)};
    for (int64_t i = 0; i < words; ++i)
      all.push_back(Make_Node_2(
          TO_LOGIF, i4(0),
          Make_Node_2(TO_BLOCK, Make_Label_Node(labels[i]), Make_Node_2(TO_LET, Make_ID_Node(v), advanced(v, i * s, line), line),
                      line),
          line));
    loop = Make_Node_N(TO_BLOCK, static_cast<uint32_t>(all.size()), all.data(), line);
  } else {
    std::vector<const ND *> steps;
    for (auto &a : advances)
      steps.push_back(Make_Node_2(TO_LET, Make_ID_Node(a.first), advanced(a.first, a.second * scale, line), line));
    loop = Make_Node_2(TO_CG_WHILE, Make_Node_2(TO_CFAND, Copy_Tree(main_cond), test, line),
                       Make_Node_N(TO_BLOCK, static_cast<uint32_t>(steps.size()), steps.data(), line), line);
  }
  auto address_bits = [&](const ND *x) { return Make_Node_1(TO_TAS_INT, Make_Node_1(TO_ADDR, Copy_Tree(x), line), line); };
  ND *aligned = Make_Node_2(
      OP_IEQ, Make_Node_2(OP_BAND, Make_Node_2(OP_BOR, address_bits(A), address_bits(B), line), i4(3), line), i4(0),
      line);
  if (guard) aligned = Make_Node_2(TO_CFAND, Copy_Tree(guard), aligned, line);
  ND *result = Make_Node_2(TO_LOGIF, aligned, loop, line);
  if (tracing()) XPRINT(result, "RES");
  return result;
}
