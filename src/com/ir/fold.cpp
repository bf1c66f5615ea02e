#include "com/ir/fold.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <vector>

#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/driver/trace.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"

Fold_Switches Fold_Controls;
uint32_t Fold_Flag_Word;

namespace {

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

int32_t const_value32(const ND *nd) {
  TCON t;
  Is_Const_Node(nd, &t);
  int32_t v = 0;
  Targ_Is_Full_Number(t, &v);
  return v;
}

bool const_nonzero(const ND *nd) {
  TCON t;
  Is_Const_Node(nd, &t);
  return !Targ_Is_Zero(t);
}

ND *copy(const ND *nd) { return Copy_Tree(nd); }

void trace_fold(int code, int op, const ND *k0, const ND *k1, const ND *k2, const ND *r) {
  if (!Fold_Controls.rule_trace) return;
  std::FILE *f = trace_file ? trace_file : stdout;
  std::fprintf(f, "Make_Folded_Node %d (%s, ", code, Op_Name(op));
  const ND *kids[] = {k0, k1, k2};
  bool first = true;
  for (const ND *k : kids) {
    if (!k) continue;
    std::fprintf(f, "%s%s", first ? "" : ",", Op_Name(k->opcode));
    first = false;
  }
  std::fprintf(f, ") =%s\n", r ? Op_Name(r->opcode) : "");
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

// The rules for structure and statement nodes and conversions, tried
// before the operands are analysed.
ND *fold_structure(int op, const ND *k0, const ND *k1, const ND *k2, int *code) {
  switch (op) {
    case TO_ADDR:
      if (k0->opcode == TO_DEREF) {
        *code = 3372004;
        return copy(&k0->kids[0]);
      }
      return nullptr;
    case TO_DEREF:
      if (k0->opcode == TO_ADDR) {
        Fold_Flag_Word |= 0x2;
        *code = 3414006;
        return copy(&k0->kids[0]);
      }
      return nullptr;
    case TO_BLOCK: case TO_COMMA: {
      const ND *kids[] = {k0, k1, k2};
      const ND *kept[3];
      int n = 0;
      int given = 0;
      for (const ND *k : kids)
        if (k) {
          ++given;
          if (k->opcode != TO_NOOP) kept[n++] = k;
        }
      if (n == 0) return Static_Noop();
      if (n == 1) return copy(kept[0]);
      return nullptr;
    }
    case TO_JUST_EXPR:
      if (Safe_To_Reevaluate(k0)) return Static_Noop();
      return nullptr;
    case TO_LOGIF:
      if (!is_const(k0)) return nullptr;
      if (const_nonzero(k0)) {
        if (!k2 || !Tree_Has_Label(k2)) return copy(k1);
      } else if (!Tree_Has_Label(k1)) {
        return k2 ? copy(k2) : Static_Noop();
      }
      return nullptr;
    case TO_SELECT:
      if (!is_const(k0) || !k1 || !k2) return nullptr;
      *code = const_value32(k0) ? 3869015 : 3867014;
      return copy(const_value32(k0) ? k1 : k2);
    case OP_COPY: case OP_UCOPY:
      *code = 3312003;
      return copy(k0);
    case TO_PAREN:
      if (Query_Trace_Flag(-6, 43) && k0->nkids > 0) {
        switch (k0->opcode) {
          case TO_CALL: case TO_ARRAYELT: case TO_MOS: case TO_PAREN: case TO_STRUCT:
          case TO_RAD_STRUCT: case TO_INLINE_CALL: case OP_MACHINE: case OP_VMACHINE:
          case TO_VIRTCALL:
            break;
          default:
            return nullptr;
        }
      }
      *code = 3962028;
      return copy(k0);
    case OP_MOV_EQ0:
      if (!k2 || !is_const(k2)) return nullptr;
      *code = const_nonzero(k2) ? 3941025 : 3939024;
      return copy(const_nonzero(k2) ? k1 : k0);
    case OP_MOV_NE0:
      if (!k2 || !is_const(k2)) return nullptr;
      *code = const_nonzero(k2) ? 3951027 : 3949026;
      return copy(const_nonzero(k2) ? k0 : k1);
    case OP_NULLCHK: case OP_ZEROCHK:
      if (is_const(k0) && const_nonzero(k0)) {
        *code = 3792011;
        return copy(k0);
      }
      return nullptr;
    default:
      break;
  }
  // Conversions of conversions.
  struct Pair { int outer, inner, result; int code; };
  static const Pair pairs[] = {
      {OP_FDTOS, OP_FSTOD, 0, 4226038},        {OP_FDTOS, OP_FQTOD, OP_FQTOS, 4229039},
      {OP_FDTOQ, OP_FSTOD, OP_FSTOQ, 6657258}, {OP_FQTOS, OP_FSTOQ, 0, 6649256},
      {OP_FQTOS, OP_FDTOQ, OP_FDTOS, 6652257}, {OP_FQTOD, OP_FDTOQ, 0, 6641254},
      {OP_FQTOD, OP_FSTOQ, OP_FSTOD, 6644255}, {OP_FSTOHP, OP_FHPTOS, 0, 4217038},
      {OP_INTSD, OP_FLOATDS, 0, 5343152},      {OP_NINTSD, OP_FLOATDS, 0, 5343152},
      {OP_TRUNCSD, OP_FLOATDS, 0, 5343152},    {OP_SEXT24, OP_SEXT12, OP_SEXT14, 4166034},
      {OP_SEXT28, OP_SEXT12, OP_SEXT18, 4173035}, {OP_SEXT48, OP_SEXT14, OP_SEXT18, 4181035},
      {OP_SEXT48, OP_SEXT24, OP_SEXT28, 4183035}, {OP_ZEXT24, OP_ZEXT12, OP_ZEXT14, 4094035},
      {OP_ZEXT28, OP_ZEXT12, OP_ZEXT18, 4101035}, {OP_ZEXT48, OP_ZEXT14, OP_ZEXT18, 4131035},
      {OP_ZEXT48, OP_ZEXT24, OP_ZEXT28, 4133035},
  };
  if (k0 && !k1)
    for (const Pair &p : pairs)
      if (p.outer == op && k0->opcode == p.inner && k0->nkids == 1) {
        *code = p.code;
        if (!p.result) return copy(&k0->kids[0]);
        return Fold_Node_1(p.result, &k0->kids[0], k0->line);
      }
  return nullptr;
}

bool targ_op_defined(int op) {
  // Operations whose compile-time value is not defined are left in the code.
  if (in(op, OP_INTSS, OP_NINTDQ) || in(op, OP_INTUSS, OP_NINTUDQ)) return false;
  return Targ_Op_Handles(op);
}

}  // namespace

void Init_Fold_Controls() {
  Fold_Controls.rule_trace = Query_Trace_Flag(4, 64) != 0;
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
  if (depth > 128) {
    Msg_At_Current_Line(1823);
    return nullptr;
  }
  if (Fold_Controls.folding_off || !k0) return nullptr;
  if (never_folds(op)) return nullptr;

  int code = 0;
  if (ND *r = fold_structure(op, k0, k1, k2, &code)) {
    trace_fold(code, op, k0, k1, k2, r);
    return r;
  }

  const int given_op = op;
  const ND *g0 = k0, *g1 = k1;
  bool exchanged = false;
  if (k1 && !k2 && Commute_Op(op)) {
    if (is_const(k0) || (Operand_Order(op, k1, k0) > 0 &&
                         ((op != OP_BAND && op != OP_BOR) || k0->opcode != op))) {
      std::swap(k0, k1);
      op = Commute_Op(op);
      exchanged = true;
    }
  }

  if (!k2 && is_const(g0) && (!g1 || is_const(g1))) {
    if (in(given_op, 133, 333) && ctrl_num(CTRL_fltfold) <= 0) return nullptr;
    if (!targ_op_defined(given_op)) return nullptr;
    TCON a, b = Zero_I4_Tcon;
    Is_Const_Node(g0, &a);
    if (g1) Is_Const_Node(g1, &b);
    int ok = 0;
    TCON r = Targ_Op(given_op, a, b, &ok);
    if (!ok) return nullptr;
    ND *leaf = Make_Const_Node(r);
    if (!leaf) return nullptr;
    trace_fold(3627007, given_op, g0, g1, nullptr, leaf);
    return leaf;
  }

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
  bool later_comma = (k1 && k1->opcode == TO_COMMA) || (k2 && k2->opcode == TO_COMMA);
  bool keeps_order = op == TO_CALL || op == TO_PAREN || op == TO_SELECT || op == TO_CFAND ||
                     op == TO_CFOR || op == TO_LOGIF || op == TO_LET || in(op, 300, 333) ||
                     in(op, 448, 477) || in(op, 481, 483);
  if (later_comma && keeps_order) return make_folded_node_internal(k1, op, k0, k2);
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
    if (nd->opcode != OP_RLINM) return;
    for (uint32_t i = 0; i < 4; ++i)
      if (!is_const(&nd->kids[i])) return;
    uint32_t v = (uint32_t)const_value32(&nd->kids[0]);
    unsigned sh = (unsigned)const_value32(&nd->kids[1]) & 31;
    unsigned mb = (unsigned)const_value32(&nd->kids[2]) & 31;
    unsigned me = (unsigned)const_value32(&nd->kids[3]) & 31;
    uint32_t r = std::rotl(v, (int)sh) & rlinm_mask(mb, me);
    ND *c = Make_Int_Const_Node((int32_t)r, BETYPE_I4);
    int32_t line = nd->line;
    *nd = *c;
    nd->line = line;
    return;
  }
  if (nd->nkids == 0 || nd->nkids > 3) return;
  ND *r = Make_Folded_Node(nd->opcode, &nd->kids[0], nd->nkids > 1 ? &nd->kids[1] : nullptr,
                           nd->nkids > 2 ? &nd->kids[2] : nullptr);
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
  if (flat.empty()) {
    *nd = *Static_Noop();
    return nd;
  }
  ND *r = Make_Node_N(nd->opcode, (uint32_t)flat.size(), flat.data(), nd->line);
  *nd = *r;
  return nd;
}

int Refold_Tree(ND *tree, uint32_t flags) {
  int pure = 1;
  struct Frame {
    ND *nd;
    uint32_t next_kid;
  };
  constexpr size_t STACK_BOUND = 1 << 20;
  std::vector<Frame> stack;
  stack.push_back({tree, 0});
  while (!stack.empty()) {
    Frame &f = stack.back();
    ND *nd = f.nd;
    if (f.next_kid < nd->nkids) {
      ND *kid = &nd->kids[f.next_kid++];
      if (flags & 1) {
        if (kid->opcode == TO_COMMA || kid->opcode == TO_BLOCK) Flatten_Block(kid);
        while (kid->opcode == TO_DEREF && kid->nkids == 1 && kid->kids[0].opcode == TO_ADDR &&
               kid->kids[0].nkids == 1)
          *kid = kid->kids[0].kids[0];
      }
      if (stack.size() < STACK_BOUND) stack.push_back({kid, 0});
      continue;
    }
    stack.pop_back();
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

// ---- comparisons and conditions ------------------------------------------------------

int Negate_Compare(int op, bool strict) {
  static const int pairs[][2] = {
      {OP_ILT, OP_IGE},   {OP_IGT, OP_ILE},   {OP_IEQ, OP_INE},   {OP_ULT, OP_UGE},
      {OP_UGT, OP_ULE},   {OP_FLTSS, OP_FGESS}, {OP_FGTSS, OP_FLESS}, {OP_FEQSS, OP_FNESS},
      {OP_FLTDD, OP_FGEDD}, {OP_FGTDD, OP_FLEDD}, {OP_FEQDD, OP_FNEDD}, {OP_BIT0, OP_BIT1}};
  for (const auto &p : pairs)
    for (int s = 0; s < 2; ++s)
      if (p[s] == op) {
        bool floating = in(op, OP_FLTSS, OP_FNEQQ);
        if (floating && strict && !(ctrl_num(CTRL_fltedge) > 1 && ctrl_num(CTRL_fastmath) > 0)) return 0;
        return p[1 - s];
      }
  return 0;
}

bool Is_Invertible_Cond(const ND *t, bool strict) {
  if (!t) return false;
  if (Negate_Compare(t->opcode, strict)) return true;
  if ((t->opcode == TO_CFAND || t->opcode == TO_CFOR) && t->nkids == 2)
    return Is_Invertible_Cond(&t->kids[0], strict) && Is_Invertible_Cond(&t->kids[1], strict);
  return false;
}

ND *Negate_Condition(const ND *t) {
  if (int inv = Negate_Compare(t->opcode, false)) {
    ND *c = Copy_Node_Shallow(t);
    c->opcode = inv;
    return c;
  }
  TCON v;
  switch (t->opcode) {
    case TK_INT_CONST: case TK_LOG_CONST: case TK_UINT_CONST:
      Is_Const_Node(t, &v);
      return Make_Int_Const_Node(1 - (int32_t)v.value[0], Const_Leaf_BETYPE(t->opcode));
    case TK_I8_CONST: case TK_U8_CONST: {
      Is_Const_Node(t, &v);
      int64_t x = 1 - Targ_To_Host_64(v);
      return Make_Int64_Const_Node((uint32_t)x, (uint32_t)((uint64_t)x >> 32), v.betype);
    }
    case TO_CFAND: case TO_CFOR: case OP_BAND: case OP_BOR: {
      if (t->nkids != 2) return nullptr;
      ND *a = Negate_Condition(&t->kids[0]);
      ND *b = Negate_Condition(&t->kids[1]);
      if (!a || !b) return nullptr;
      int op = t->opcode == TO_CFAND ? TO_CFOR
               : t->opcode == TO_CFOR ? TO_CFAND
               : t->opcode == OP_BAND ? OP_BOR
                                      : OP_BAND;
      return Make_Node_2(op, a, b, t->line);
    }
    default:
      return nullptr;
  }
}

namespace {

enum { R_LT, R_GT, R_LE, R_GE, R_EQ, R_NE, R_ULT, R_UGT, R_ULE, R_UGE };

struct Merge_Table {
  uint8_t packed[10][10] = {};
  constexpr Merge_Table() {
#define LT R_LT
#define GT R_GT
#define LE R_LE
#define GE R_GE
#define EQ R_EQ
#define NE R_NE
#define ULT R_ULT
#define UGT R_UGT
#define ULE R_ULE
#define UGE R_UGE
#define COMPARE_MERGE(r1, r2, a, o) packed[r1][r2] = (uint8_t)((a) << 4 | (o));
#include "com/ir/compare_merge.def"
#undef COMPARE_MERGE
#undef LT
#undef GT
#undef LE
#undef GE
#undef EQ
#undef NE
#undef ULT
#undef UGT
#undef ULE
#undef UGE
  }
};
constexpr Merge_Table merge_table;

// The relation index of a comparison and the first opcode of its family.
int relation_of(int op, int *family) {
  if (in(op, OP_ILT, OP_UGE)) {
    *family = OP_ILT;
    return op - OP_ILT;
  }
  if (in(op, OP_FLTSS, OP_FNESS)) {
    *family = OP_FLTSS;
    return op - OP_FLTSS;
  }
  if (in(op, OP_FLTDD, OP_FNEDD)) {
    *family = OP_FLTDD;
    return op - OP_FLTDD;
  }
  return -1;
}

}  // namespace

ND *Merge_Compares(const ND *a, const ND *b, int connective) {
  if (!a || !b || a->nkids != 2 || b->nkids != 2) return nullptr;
  int fa, fb;
  int ra = relation_of(a->opcode, &fa), rb = relation_of(b->opcode, &fb);
  if (ra < 0 || rb < 0 || fa != fb) return nullptr;
  if (!Trees_Equal(&a->kids[0], &b->kids[0]) || !Trees_Equal(&a->kids[1], &b->kids[1])) return nullptr;
  uint8_t byte = merge_table.packed[ra][rb];
  int r = connective == TO_CFAND ? byte >> 4 : byte & 0xf;
  if (r == 15) return nullptr;
  if (r == 0 || r == 1) return Make_Int_Const_Node(r, BETYPE_I4);
  int rel = r - 2;
  if (fa != OP_ILT && rel > R_NE) return nullptr;
  ND *c = Copy_Node_Shallow(a);
  c->opcode = fa + rel;
  return c;
}
