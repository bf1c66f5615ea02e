// Loop combining. The loop recognised is
//
//   while (i < n) { x = A[i]; y = B[i]; if (x == 2) x = 0; if (y == 2) y = 0;
//                   if (x != y) goto E; i = i + 1; }
//
// with A and B arrays of 16-bit integers. When both element addresses are
// word-aligned, a word loop compares eight words (sixteen elements) a pass;
// two words differing only in elements that are 0 or 2 still count as equal.
// At the first other difference, and for the remainder, the element loop
// takes over at the word that differed and decides.
#include "com/xform/loop_combine.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/driver/opt_gate.h"
#include "com/ir/be_types.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/ir_services.h"
#include "com/ir/opcodes.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "com/xform/loop_unroll.h"
#include "com/xform/search_loops.h"

namespace {

// Words whose elements are all 0 or 2 are alike: bit 1 of each halfword
// masked off.
constexpr int64_t element_mask = -131075;  // 0xFFFDFFFD
constexpr int words_per_pass = 8;
constexpr int max_loop_nodes = 100;

bool is_id_of(const ND *n, const ST *v) { return n->opcode == TK_ID && n->st == v; }

bool int_const_is(const ND *n, int64_t value) {
  TCON c;
  int bt = Is_Const_Node(n, &c);
  return bt && Targ_To_Host(c) == value;
}

// The statement through any one-statement blocks around it.
const ND *unwrapped(const ND *s) {
  while (s->opcode == TO_BLOCK && s->nkids == 1) s = Kid(s, 0);
  return s;
}

// if (v == 2) v = 0;
bool maps_two_to_zero(const ND *s, const ST *v) {
  const ND *cond, *then;
  if (!One_Armed_If(s, &cond, &then)) return false;
  then = unwrapped(then);
  return cond->opcode == OP_IEQ && cond->nkids == 2 && is_id_of(Kid(cond, 0), v) && int_const_is(Kid(cond, 1), 2) &&
         then->opcode == TO_LET && then->nkids == 2 && is_id_of(Kid(then, 0), v) && int_const_is(Kid(then, 1), 0);
}

// x = (int)A[i]: the array base, or null.
const ND *element_load(const ND *s, const ST *i, const ST **x) {
  if (s->opcode != TO_LET || s->nkids != 2 || !ID_Can_Be_Radical(Kid(s, 0))) return nullptr;
  const ND *v = Kid(s, 1);
  if (v->opcode != OP_SEXT24 || v->nkids != 1) return nullptr;
  const ND *e = Kid(v, 0);
  if (e->opcode != TO_ARRAYELT || e->nkids != 2 || !is_id_of(Kid(e, 1), i)) return nullptr;
  TY *elem = Tree_TY(e);
  if (!elem || elem->size != 2) return nullptr;
  *x = Kid(s, 0)->st;
  return Kid(e, 0);
}

// The body's statements with nested blocks opened, or empty when there
// are too few or too many.
std::vector<const ND *> flattened(const ND *body) {
  std::vector<const ND *> out;
  std::vector<const ND *> work{body};
  while (!work.empty()) {
    const ND *s = work.back();
    work.pop_back();
    if (s->opcode == TO_BLOCK) {
      for (uint32_t k = s->nkids; k-- > 0;) work.push_back(Kid(s, k));
      continue;
    }
    if (s->opcode != TO_NOOP) out.push_back(s);
    if (out.size() > 11) return {};
  }
  return out.size() >= 2 ? out : std::vector<const ND *>{};
}

ND *i4(int64_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }
ND *u4(int64_t v) { return Make_Int_Const_Node(v, BETYPE_U4); }
ND *let(ND *a, ND *b, int32_t line) { return Make_Node_2(TO_LET, a, b, line); }
ND *if_then(ND *c, ND *s, int32_t line) { return Make_Node_3(TO_LOGIF, c, s, Static_Noop(), line); }
ND *go(ST *l, int32_t line) { return Make_Node_1(TO_GOTO, Make_Label_Node(l), line); }
ND *block(const std::vector<ND *> &s, int32_t line) {
  std::vector<const ND *> k(s.begin(), s.end());
  return Make_Node_N(TO_BLOCK, static_cast<uint32_t>(k.size()), k.data(), line);
}

}  // namespace

bool Combine_Loop(ND *root, ND *loop) {
  if (ctrl_num(CTRL_xopt) <= 1 || loop->opcode != TO_WHILE || loop->nkids < 2 || Kid(loop, 1)->opcode != TO_BLOCK)
    return false;
  const int32_t line = loop->line;
  std::vector<const ND *> s = flattened(Kid(loop, 1));
  if (s.size() != 6) return false;
  ST *i;
  int64_t step;
  if (!Is_Simple_Increment(s[5], &i, &step) || step != 1 || !i->ty || i->ty->kind != KIND_SCALAR) return false;
  const ND *cond = Kid(loop, 0);
  if (cond->nkids != 2) return false;
  const ND *n;
  if (cond->opcode == OP_ILT && is_id_of(Kid(cond, 0), i) && Kid(cond, 1)->opcode == TK_ID) n = Kid(cond, 1);
  else if (cond->opcode == OP_IGT && is_id_of(Kid(cond, 1), i) && Kid(cond, 0)->opcode == TK_ID) n = Kid(cond, 0);
  else return false;
  const ST *x, *y;
  const ND *a = element_load(s[0], i, &x), *b = element_load(s[1], i, &y);
  if (!a || !b || x == y || x == i || y == i || n->st == i || n->st == x || n->st == y) return false;
  for (const ST *v : std::initializer_list<const ST *>{i, x, y, n->st})
    if (Count_Mentions(a, v) || Count_Mentions(b, v)) return false;
  if (Count_Tree_Nodes(loop) > max_loop_nodes) return false;
  // The two mappings in either order.
  if (!((maps_two_to_zero(s[2], x) && maps_two_to_zero(s[3], y)) ||
        (maps_two_to_zero(s[2], y) && maps_two_to_zero(s[3], x))))
    return false;
  const ND *c4, *then;
  if (!One_Armed_If(s[4], &c4, &then) || c4->opcode != OP_INE || c4->nkids != 2) return false;
  if (!((is_id_of(Kid(c4, 0), x) && is_id_of(Kid(c4, 1), y)) || (is_id_of(Kid(c4, 0), y) && is_id_of(Kid(c4, 1), x))))
    return false;
  then = unwrapped(then);
  if (then->opcode != TO_GOTO) return false;
  // Nothing else of the body assigns the bound: the six statements are
  // known. After the word loop has run to the end, x and y keep the values
  // they had before the element loop: only locals of the loop qualify.
  for (const ST *v : std::initializer_list<const ST *>{x, y})
    if (Count_Mentions(root, v) != Count_Mentions(loop, v)) return false;
  if (!Opt_Step_Allowed("xopt\t( combine_loop:2603 )")) return false;

  Push_Phase(1);
  TY *elem = Tree_TY(Kid(Kid(s[0], 1), 0));
  TY *ptr = Make_Ptr_TY(elem);
  ND *pa = Gen_Radical_Var(ptr), *pb = Gen_Radical_Var(ptr), *lim = Gen_Radical_Var(BETYPE_TY(BETYPE_I4));
  ST *restart = New_Label_ST();
  auto address_of = [&](const ND *base) {
    return Make_Node_1(TO_ADDR, Make_Node_2(TO_ARRAYELT, Copy_Tree(base), Make_ID_Node(i), line), line);
  };
  auto as_int = [&](ND *p) { return Make_Node_1(TO_TAS_INT, Copy_Node(p), line); };

  // The element loop, entered at `restart`.
  ND *element_loop = Copy_Tree(loop);
  element_loop->opcode = TO_CG_WHILE;
  ND *unaligned = block({Make_Label_Node(restart), element_loop}, line);

  // The word loop.
  std::vector<ST *> found(words_per_pass);
  std::vector<ND *> pass{let(Copy_Node(pa), address_of(a), line), let(Copy_Node(pb), address_of(b), line)};
  for (int k = 0; k < words_per_pass; ++k) {
    found[k] = New_Label_ST();
    ND *wa = Gen_Radical_Var(BETYPE_TY(BETYPE_U4)), *wb = Gen_Radical_Var(BETYPE_TY(BETYPE_U4));
    pass.push_back(let(wa, Make_Node_2(TO_BYTE4, Make_Node_1(TO_DEREF, Copy_Node(pa), line), i4(4 * k), line), line));
    pass.push_back(let(wb, Make_Node_2(TO_BYTE4, Make_Node_1(TO_DEREF, Copy_Node(pb), line), i4(4 * k), line), line));
    ND *differ = Make_Node_2(OP_INE, Copy_Node(wa), Copy_Node(wb), line);
    ND *other = Make_Node_2(OP_INE,
                            Make_Node_2(OP_BAND, Make_Node_2(OP_BOR, Copy_Node(wa), Copy_Node(wb), line),
                                        u4(element_mask), line),
                            u4(0), line);
    pass.push_back(if_then(differ, if_then(other, go(found[k], line), line), line));
  }
  pass.push_back(let(Make_ID_Node(i), Make_Node_2(OP_IADD, Make_ID_Node(i), i4(2 * words_per_pass), line), line));
  ND *word_loop = Make_Node_2(TO_CG_WHILE, Make_Node_2(OP_ILT, Make_ID_Node(i), Copy_Node(lim), line),
                              block(pass, line), line);
  ND *remaining = Make_Node_2(OP_ISUB, Copy_Node(n), Make_ID_Node(i), line);
  std::vector<ND *> aligned{
      let(Copy_Node(lim),
          Make_Node_2(OP_IADD, Make_ID_Node(i), Make_Node_2(OP_BAND, remaining, i4(-2 * words_per_pass), line), line),
          line),
      word_loop};
  // The end of the word loop falls into the first label.
  for (int k = 0; k < words_per_pass; ++k) {
    aligned.push_back(Make_Label_Node(found[k]));
    aligned.push_back(let(Make_ID_Node(i), Make_Node_2(OP_IADD, Make_ID_Node(i), i4(2 * k), line), line));
    aligned.push_back(go(restart, line));
  }
  ND *misaligned = Make_Node_2(OP_INE,
                               Make_Node_2(OP_BAND, Make_Node_2(OP_BOR, as_int(pa), as_int(pb), line), u4(3), line),
                               u4(0), line);
  ND *choice = Make_Node_3(TO_LOGIF, misaligned, unaligned, block(aligned, line), line);
  ND *result = block({let(Copy_Node(pa), address_of(a), line), let(Copy_Node(pb), address_of(b), line), choice}, line);
  Pop_Phase();
  if (Query_Trace_Flag(4, 0x20)) XPRINT(result, "transformed loop");
  *loop = *result;
  return true;
}
