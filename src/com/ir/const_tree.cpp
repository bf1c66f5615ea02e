/*
 * Turns target constants into tree leaves and back, folds comparisons between such leaves, and
 * writes constants that need an address as labelled data. A leaf holds no value of its own: its st
 * is the constant symbol that Enter_Const_ST answered for the TCON, and readers fetch the value
 * through that symbol. Where a constant lives in memory is recorded on the same symbol in base and
 * ofst, which point to a generated label. That label belongs either to the routine's pool list or
 * to data printed at once into the read-only section, whose recorded size has to advance with the
 * printed bytes.
 */
#include "com/ir/const_tree.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

#include "com/ir/be_types.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/ir/frame.h"
#include "com/driver/memmgt.h"
#include "com/ir/pu_ir.h"
#include "com/ir/sections.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"

namespace {

void site(int line) { SET_ERROR_SITE("const_tree", line); }

int32_t data_label_counter;
int32_t pool_label_counter;

// Indexed by BETYPE, so the order here has to follow the BETYPE numbering; 0 stands for "no leaf".
constexpr int leaf_opcodes[BETYPE_COUNT] = {
    0,           TK_I1_CONST,   TK_I2_CONST,     TK_INT_CONST, TK_I8_CONST,  TK_L1_CONST, TK_L2_CONST,
    TK_LOG_CONST, TK_U8_CONST, TK_REAL_CONST, TK_DOUBLE_CONST, TK_QUAD_CONST, TK_U16_CONST};

// The BETYPE of each constant leaf by opcode (the first that names it):
// the folder asks it of nearly every node it meets.
constexpr int kLowestLeaf = *std::min_element(leaf_opcodes + 1, leaf_opcodes + BETYPE_COUNT);
constexpr int kHighestLeaf = *std::max_element(leaf_opcodes + 1, leaf_opcodes + BETYPE_COUNT);
constexpr auto leaf_betypes = [] {
  std::array<int8_t, kHighestLeaf - kLowestLeaf + 1> t{};
  // Counting down lets the lowest BETYPE write last and win if two share an opcode. Opcodes inside
  // the range that no entry names stay 0, which readers take as "not a constant".
  for (int b = BETYPE_COUNT - 1; b >= 1; --b) t[leaf_opcodes[b] - kLowestLeaf] = (int8_t)b;
  return t;
}();

// A generated local label for a constant that lives in memory; it is kept
// for the unit, as the data it names is.
ST *make_const_label(int32_t number, TY *ty) {
  char buf[32];
  // The prefix depends on the stage: number 1 gives "..Lcnst1" while IR is being built and
  // "..Lbcnst1" afterwards.
  std::snprintf(buf, sizeof buf, IR_Building_Stage ? "..Lcnst%d" : "..Lbcnst%d", number);
  ST *label = (ST *)mem_alloc_file(sizeof(ST));
  label->name = Copy_Str_Global(buf);
  Set_ST_class(label, CLASS_VAR);
  Set_ST_sclass(label, SCLASS_STATIC);
  label->flags_a |= A_ARTIFICIAL;
  label->flags_c |= C_GLOBAL;
  label->base = label;
  label->ty = ty;
  return label;
}

constexpr uint32_t SHARED_ATTR = 0x800000 | 0x1000000;

}  // namespace

int Const_Leaf_Opcode(int betype) {
  return betype > 0 && betype < BETYPE_COUNT ? leaf_opcodes[betype] : 0;
}

int Const_Leaf_BETYPE(int opcode) {
  return opcode >= kLowestLeaf && opcode <= kHighestLeaf ? leaf_betypes[opcode - kLowestLeaf] : 0;
}

ND *Make_Const_Node(TCON t) {
  if (!BETYPE_Is_Valid(t.betype)) return nullptr;
  ST *st = Enter_Const_ST(&t, (int32_t)sizeof t, BETYPE_TY(t.betype));
  // Fields not assigned below keep their static initial value from call to call; the caller gets a
  // copy, because the next call overwrites this node.
  static ND tmpl;
  tmpl.opcode = Const_Leaf_Opcode(t.betype);
  tmpl.st = st;
  tmpl.line = Cur_Src_Line;
  tmpl.scope = Cur_Node_Scope;
  return Copy_Node(&tmpl);
}

ND *Make_Int_Const_Node(int64_t value, int betype) { return Make_Const_Node(Host_To_Targ(value, betype)); }

ND *Make_Int64_Const_Node(uint32_t low, uint32_t high, int betype) {
  return Make_Const_Node(Make_TCON_64(betype, low, high));
}

ND *Make_Zero_Const_Node(int betype) {
  if (betype == BETYPE_R16) return Make_Const_Node(Zero_R16_Tcon);
  return Make_Const_Node(Targ_Conv(betype, Zero_I4_Tcon));
}

ND *Make_V16_Zero_Node() { return Make_Const_Node(Targ_Conv(BETYPE_V16, Zero_I4_Tcon)); }

int Is_Const_Node(const ND *tree, TCON *out) {
  if (!tree) return 0;
  // Looks through one TO_TAS only: a second one with kids inside it fails the leaf test that
  // follows.
  if (tree->opcode == TO_TAS && tree->nkids >= 2) tree = &tree->kids[1];
  if (tree->nkids != 0) return 0;
  int b = Const_Leaf_BETYPE(tree->opcode);
  if (!b || !tree->st) return 0;
  if (out && !Const_ST_Value(tree->st, out)) *out = Zero_I4_Tcon;
  return b & 0xff;
}

// Does not test that the tree is a constant leaf. A tree without a readable constant symbol yields
// the I4 zero, so a caller that must tell the two apart asks Is_Const_Node first.
void Const_Node_Tcon(TCON *out, const ND *tree) {
  if (tree->opcode == TO_TAS && tree->nkids >= 2) tree = &tree->kids[1];
  if (!tree->st || !Const_ST_Value(tree->st, out)) *out = Zero_I4_Tcon;
}

int Eval_Const_Condition(int cond, const ND *a, const ND *b) {
  static const int ops[39] = {
      0,          OP_IEQ,     OP_INE,     OP_IGT,     OP_ILT,     OP_IGE,     OP_ILE,     OP_UGT,
      OP_ULT,     OP_UGE,     OP_ULE,     OP_FEQSS,   OP_FNESS,   OP_FGTSS,   OP_FLTSS,   OP_FGESS,
      OP_FLESS,   0,          0,          OP_FEQSD,   OP_FNESD,   OP_FGTSD,   OP_FLTSD,   OP_FGESD,
      OP_FLESD,   OP_FEQDS,   OP_FNEDS,   OP_FGTDS,   OP_FLTDS,   OP_FGEDS,   OP_FLEDS,   OP_FEQDD,
      OP_FNEDD,   OP_FGTDD,   OP_FLTDD,   OP_FGEDD,   OP_FLEDD,   OP_BIT0,    OP_BIT1};
  // Conditions 17 and 18 have no operator. They and numbers outside 1 to 38 answer 0, the same as
  // a comparison that is false, so 0 does not prove that the opposite condition holds.
  if (cond < 1 || cond > 38 || !ops[cond]) return 0;
  TCON x, y;
  Const_Node_Tcon(&x, a);
  Const_Node_Tcon(&y, b);
  TCON r = Targ_Op(ops[cond], x, y, nullptr);
  return r.value[0] != 0;
}

// Walks the whole tree and answers 0 at the first node that rules it out. A node of an unlisted
// opcode counts as constant when its kids do, so a leaf of such an opcode answers 1.
int Is_Const_Expr_Tree(const ND *tree) {
  switch (tree->opcode) {
    case TK_ID: case TK_LABEL: case TO_STAR: case TO_ARRAYELT: case TO_ADDR: case TO_DEREF:
    case TO_MOS: case TO_SUBSTR: case OP_MACHINE: case OP_VMACHINE: case TO_JAVA_ARRAYELT:
    case TO_VIRTCALL:
      return 0;
    case TO_CALL: case TO_INLINE_CALL: {
      if (tree->nkids == 0) return 0;
      const ND *callee = &tree->kids[0];
      if (callee->opcode != TK_ID || !callee->st || !(callee->st->flags_c & C_CONST_FUNC)) return 0;
      // Stops before kid 0: the callee is a TK_ID, which the recursive test would refuse.
      for (uint32_t i = tree->nkids; i-- > 1;)
        if (!Is_Const_Expr_Tree(&tree->kids[i])) return 0;
      return 1;
    }
    default:
      for (uint32_t i = tree->nkids; i-- > 0;)
        if (!Is_Const_Expr_Tree(&tree->kids[i])) return 0;
      return 1;
  }
}

ST_Chain *Const_Pool_Symbols() { return PU().cpool_syms; }

// Writes no data; it gives the constant a label and puts it at the head of the routine's pool
// list. Meant for one call per constant, since another would replace the label and list the symbol
// twice.
void Gen_Pool_Constant(ST *c) {
  if (ST_class(c) != CLASS_CONST) {
    site(__LINE__);
    Internal_Error("Gen_Read_Only_Constant: not implemented for non-constant");
  }
  Set_ST_seg(c, SEG_CONST_LATER);
  ST *label = make_const_label(++pool_label_counter, c->ty);
  Set_ST_seg(label, SEG_CONST_LATER);
  c->base = label;
  c->ofst = 0;
  ST_Chain *link = (ST_Chain *)mem_alloc_local(sizeof(ST_Chain));
  link->st = c;
  link->next = PU().cpool_syms;
  PU().cpool_syms = link;
}

// The answer may be the symbol of the same value with the other signedness instead of c; both then
// have the same base and ofst.
ST *Gen_Read_Only_Constant(ST *c) {
  if (ctrl_num(CTRL_constpool) == 1 && IR_Building_Stage) {
    Gen_Pool_Constant(c);
    return c;
  }
  ST *other = nullptr;
  TY *ty = c->ty;
  if (ty && ty->kind == KIND_SCALAR && ST_class(c) == CLASS_CONST && c->csz == (int32_t)sizeof(TCON)) {
    int b = TY_BETYPE(ty), ob = 0;
    switch (b) {
      case BETYPE_I1: ob = BETYPE_U1; break;
      case BETYPE_U1: ob = BETYPE_I1; break;
      case BETYPE_I2: ob = BETYPE_U2; break;
      case BETYPE_U2: ob = BETYPE_I2; break;
      case BETYPE_I4: ob = BETYPE_U4; break;
      case BETYPE_U4: ob = BETYPE_I4; break;
      case BETYPE_I8: ob = BETYPE_U8; break;
      case BETYPE_U8: ob = BETYPE_I8; break;
      case BETYPE_V16: ob = BETYPE_V16; break;
      default: break;
    }
    // BETYPE_V16 maps to itself and is stopped here, so it never looks for a twin.
    if (ob && ob != b) {
      TCON t;
      std::memcpy(&t, c->name, sizeof t);
      // Only the type changes and the value words stay, so an I4 1 and a U4 1 can share one piece
      // of data.
      t.betype = ob;
      other = Enter_Const_ST(&t, (int32_t)sizeof t, BETYPE_TY(ob));
      if (other->base) {
        c->base = other->base;
        c->ofst = other->ofst;
        Set_ST_seg(c, SEG_CONST_LATER);
        c->flags_a |= other->flags_a & SHARED_ATTR;
        return other;
      }
    }
  }
  if (ST_class(c) != CLASS_CONST) {
    site(__LINE__);
    Internal_Error("Gen_Read_Only_Constant: not implemented for non-constant");
  }
  std::FILE *f = Asm_Data_Stream();
  const Seg_Descriptor *seg = Seg_Desc(SEG_RODATA);
  int32_t size = seg && seg->size ? *seg->size : 0;
  int32_t ofst = Data_Alignment(SEG_RODATA, ty, size, true);
  std::fprintf(f, "\t%s\n", Seg_Section_Name(SEG_RODATA, c));
  // The size moves past the object: offset 8 and a 4-byte type leave 12 for the next constant to
  // start from.
  if (seg && seg->size) *seg->size = ofst + (ty ? ty->size : 0);

  ST *label = make_const_label(++data_label_counter, ty);
  Set_ST_seg(c, SEG_CONST_LATER);
  c->base = label;
  c->ofst = 0;
  label->flags_a |= c->flags_a & SHARED_ATTR;

  int align = ty && ty->align > 0 ? ty->align : 16;
  // The directive is given a power of two: alignment 8 prints 3, and the default of 16 prints 4.
  std::fprintf(f, "\n\t.align\t%d\n", std::countr_zero((unsigned)align));
  std::fprintf(f, "%s: \n", label->name);
  Emit_Size(ty ? ty->size : 0, label->name);
  Emit_Type_Object(label->name);
  if (ty && ty->kind == KIND_SCALAR) {
    TCON t;
    std::memcpy(&t, c->name, sizeof t);
    Targ_Emit_Const(t, ofst);
  } else if (ty && ty->kind == KIND_ARRAY) {
    Emit_Ascii(ofst, (const unsigned char *)c->name, ty->size);
  } else {
    site(__LINE__);
    Internal_Error("Gen_Read_Only_Constant:  strange constant");
  }
  // The twin was entered above but had no place yet. Giving it this one lets a later request for
  // either signedness find the data instead of writing it again.
  if (other && !other->base) {
    other->base = c->base;
    other->ofst = c->ofst;
    Set_ST_seg(other, SEG_CONST_LATER);
    other->flags_a |= c->flags_a & SHARED_ATTR;
    return other;
  }
  return c;
}
