/*
 * Derives the TY of a tree node from its opcode and kids, compares TYs, builds the nodes that
 * convert a value from one TY to another, and answers a few questions built on these. Tree_TY is
 * the centre: the predicates, the conversions and the volatile test ask it, and it calls itself
 * for the kids it needs. Hints and a memo, both file-level state held by scoped objects, shorten
 * repeated walks over deep trees. Promote_Type handles vectors through two helpers that call back
 * into it, and other scalar conversions through a table filled on first use.
 */
#include "com/ir/tree_type.h"

#include <cstring>
#include <initializer_list>
#include <optional>
#include <unordered_map>

#include "com/driver/context.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/ir/seg_desc.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/driver/trace.h"
#include "com/ir/tree.h"

// Bits read by Is_Volatile_Access: 4 makes each dereference volatile, 2 does so for SAVED and
// STATIC variables, 1 for COMMON, EXTERN and DEFINED ones.
uint32_t Volatility_Options;

namespace {

void site(int line) { SET_ERROR_SITE("tree_type", line); }

// A null member means that the rule built into this code is used instead.
Vector_Type_Hooks vector_hooks;

// Kid n counted from 1, as the type rules name them.
const ND *K(const ND *nd, uint32_t n) { return n >= 1 && n <= nd->nkids ? &nd->kids[n - 1] : nullptr; }

constexpr bool in(int op, int lo, int hi) { return op >= lo && op <= hi; }

// BETYPE_TY steps in when FETYPE_TY has no TY for the code, so callers name a plain base type of
// the same shape as second choice.
TY *fe_ty(int fetype, int fallback_betype) {
  TY *t = FETYPE_TY(fetype);
  return t ? t : BETYPE_TY(fallback_betype);
}

// The operations whose TY is their first kid's, by the opcodes' names.
constexpr bool kid1_rule(int op) {
  switch (op) {
    case TO_VAL: case TO_REF: case TO_PAREN: case TO_SE: case TO_TEMP_DECL: case TO_LET:
    case OP_INEGABS: case OP_ILDLIT: case OP_COPY: case OP_SCOPE: case OP_RANGECHK:
    case OP_NULLCHK: case OP_ZEROCHK: case OP_FSEL:
    case TO_CFAND: case TO_CFOR: case TO_CFNOT: case OP_BNOR: case OP_BNAND:
      return true;
    default:
      break;
  }
  // These ranges lean on the order of the opcode enumeration: an opcode inserted between two ends
  // takes its first kid's TY without being named here.
  return in(op, OP_IADD, OP_IABS) || in(op, OP_FMOV_FLTSS, OP_FMOV_FNEDD) ||
         in(op, OP_MOV_ILT, OP_MOV_NE0) || in(op, OP_VFLTSS, OP_VFMPYSSS) ||
         in(op, OP_VSEL, OP_VRSQRTSSS) || in(op, OP_VFABSSS, OP_VFNEGMPYSSS) ||
         in(op, OP_VBNOT, OP_VBOR) || in(op, OP_VBXOR, OP_VIMPY) || in(op, OP_VILT, OP_VUGE) ||
         in(op, OP_VUADD1, OP_VROTL) || in(op, OP_BNOT, OP_BXORN) || in(op, OP_LSHL, OP_ASHR);
}

// Asked at every step of every walk for a TY: read from a table made of
// the rule once, at compile time. No opcode beyond OP_LAST is one.
struct Kid1_Table {
  bool by_op[OP_LAST + 1];
  constexpr Kid1_Table() : by_op() {
    for (int op = 0; op <= OP_LAST; ++op) by_op[op] = kid1_rule(op);
  }
};
constexpr Kid1_Table kid1_table;
// passes_to_kid1 answers false past OP_LAST, so the table loses nothing only if the rule is false
// there too. Stepping through opcodes up to four times the table size, and -1, checks that at
// compile time.
constexpr bool none_beyond_last() {
  for (int op = OP_LAST + 1; op < 4 * (OP_LAST + 1); ++op)
    if (kid1_rule(op)) return false;
  return !kid1_rule(-1);
}
static_assert(none_beyond_last(), "an operation past OP_LAST takes its first kid's TY");

// The bounds test comes first because the opcode indexes the table directly.
bool passes_to_kid1(int op) { return op >= 0 && op <= OP_LAST && kid1_table.by_op[op]; }

// The element BETYPE of a vector type code, by the names of the codes.
int vector_elem_betype(int fe) {
  switch (fe) {
    case FETYPE_V_SC: case FETYPE_VR_SC: return BETYPE_I1;
    case FETYPE_V_UC: case FETYPE_V_BC: case FETYPE_VR_UC: case FETYPE_VR_BC: return BETYPE_U1;
    case FETYPE_V_SS: case FETYPE_VR_SS: return BETYPE_I2;
    case FETYPE_V_US: case FETYPE_V_BS: case FETYPE_V_P: case FETYPE_VR_US: case FETYPE_VR_BS:
      return BETYPE_U2;
    case FETYPE_V_SI: case FETYPE_VR_SI: return BETYPE_I4;
    case FETYPE_V_UI: case FETYPE_V_BI: case FETYPE_VR_UI: case FETYPE_VR_BI: return BETYPE_U4;
    case FETYPE_V_F: case FETYPE_VR_F: return BETYPE_R4;
    case FETYPE_V_SLL: case FETYPE_VR_SLL: return BETYPE_I8;
    case FETYPE_V_ULL: case FETYPE_VR_ULL: return BETYPE_U8;
    case FETYPE_V_D: return BETYPE_R8;
    default: return BETYPE_I4;
  }
}

}  // namespace

void Install_Vector_Type_Hooks(const Vector_Type_Hooks &hooks) { vector_hooks = hooks; }

TY *Get_Vector_Elem_Type(const TY *v) {
  if (vector_hooks.elem_type) return vector_hooks.elem_type(v);
  return BETYPE_TY(vector_elem_betype(TY_FETYPE(v)));
}

// I4, and a BETYPE without a case of its own, becomes a vector of signed 4-byte integers.
TY *Scalar_To_Vector_TY(const TY *s) {
  if (vector_hooks.scalar_to_vector) return vector_hooks.scalar_to_vector(s);
  int fe;
  switch (TY_BETYPE(s)) {
    case BETYPE_I1: fe = FETYPE_V_SC; break;
    case BETYPE_U1: fe = FETYPE_V_UC; break;
    case BETYPE_I2: fe = FETYPE_V_SS; break;
    case BETYPE_U2: fe = FETYPE_V_US; break;
    case BETYPE_U4: fe = FETYPE_V_UI; break;
    case BETYPE_R4: fe = FETYPE_V_F; break;
    case BETYPE_I8: fe = FETYPE_V_SLL; break;
    case BETYPE_U8: fe = FETYPE_V_ULL; break;
    case BETYPE_R8: fe = FETYPE_V_D; break;
    default: fe = FETYPE_V_SI; break;
  }
  return fe_ty(fe, BETYPE_V16);
}

// Zero from Fixed_Result_BETYPE means that the opcode alone does not settle the type; callers then
// look at the kids.
TY *Fixed_Result_TY(int opcode) {
  int b = Fixed_Result_BETYPE(opcode);
  return b ? BETYPE_TY(b) : nullptr;
}

// Walks from the callee operand of a call down to the function it names, or to a dereferenced
// pointer whose pointee is a function TY. A null callee, or more than 10000 steps, gives null.
TY *Return_Type(const ND *callee) {
  for (int guard = 0; callee && guard < 10000; ++guard) {
    switch (callee->opcode) {
      // The value of a comma is its last kid, so the callee is found there.
      case TO_COMMA:
        callee = &callee->kids[callee->nkids - 1];
        continue;
      case TO_ADDR:
        callee = &callee->kids[0];
        continue;
      case TO_DEREF: {
        // Dereferencing an address cancels out: *&f is followed down to the symbol f instead of
        // asking for types.
        if (callee->kids[0].opcode == TO_ADDR) {
          callee = &callee->kids[0];
          continue;
        }
        TY *f = Tree_TY(callee);
        return TY_ret(f);
      }
      case TK_ID:
        // A function symbol's ty is already its return type, so it is returned as it is; the
        // TO_ADDR case of Tree_TY wraps the same field in a function TY.
        if (callee->st && ST_class(callee->st) == CLASS_FUNC) return callee->st->ty;
        site(__LINE__);
        Internal_Error("Non func class ST '%s' as func ? ", callee->st && callee->st->name ? callee->st->name : "");
      default:
        site(__LINE__);
        Internal_Error("Bad node %s in Return_Type(0x%x)", Op_Name(callee->opcode),
                       (unsigned)(uintptr_t)callee);
    }
  }
  return nullptr;
}

namespace {

// A node is recognised by opcode, kid count and payload and not by its address, so a copy of the
// node holding the same three also gets the hinted TY.
struct Hint {
  int32_t opcode;
  uint32_t nkids;
  const void *payload;
  TY *ty;
};
constexpr int MAX_HINTS = 64;
constexpr int HINTS_ASKED = 4;
Hint hints[MAX_HINTS];
int hint_count;  // may pass MAX_HINTS: the excess are not kept

// Searches from the newest hint down, so an inner scope's hint wins over an outer one. With 10
// hints live, slots 9, 8, 7 and 6 are looked at; an older hint is passed over and the type is
// derived in the usual way.
bool hinted(const ND *t, TY **ty) {
  const int top = hint_count < MAX_HINTS ? hint_count : MAX_HINTS;
  for (int i = top - 1; i >= 0 && i >= top - HINTS_ASKED; --i) {
    const Hint &h = hints[i];
    if (h.payload == t->payload && h.opcode == t->opcode && h.nkids == t->nkids) {
      *ty = h.ty;
      return true;
    }
  }
  return false;
}

}  // namespace

// Hints form a stack indexed by hint_count, so the objects must be destroyed in the reverse order
// of their making, as scoped locals are.
Tree_TY_Hint::Tree_TY_Hint(const ND *tree, TY *ty) : kept_(tree && hint_count < MAX_HINTS) {
  if (hint_count < MAX_HINTS) {
    // A null tree leaves a hint that matches nothing real.
    hints[hint_count] = tree ? Hint{tree->opcode, tree->nkids, tree->payload, ty} : Hint{-1, 0, nullptr, nullptr};
  }
  // Counted even when the array is full and nothing was stored, because the destructor decrements
  // without asking.
  ++hint_count;
}

Tree_TY_Hint::~Tree_TY_Hint() { --hint_count; }

// The fixed result is tested first, in the same order as in Tree_TY: an opcode with a fixed BETYPE
// does not take its kid's TY even if the table says so.
bool Tree_TY_Is_Kid1_TY(int opcode) { return !Fixed_Result_TY(opcode) && passes_to_kid1(opcode); }

// Compares the count of TYs made before and after the question: an unchanged count means that the
// answer came from TYs that already existed.
bool Tree_TY_Stable(const ND *tree, TY **ty) {
  const int32_t made = TY_Serial_Count();
  *ty = Tree_TY(tree);
  return TY_Serial_Count() == made;
}

// Returns false when the answer needs more than a short walk, and then leaves *ty unset. A true
// result with a null *ty is a real answer: the tree has no TY. The order of the tests must stay
// that of Tree_TY, or the two would disagree.
bool Tree_TY_Cheap(const ND *t, TY **ty) {
  // The first steps of Tree_TY below, for the cases that need no more.
  for (int steps = 0; steps < 16; ++steps) {
    if (!t) {
      *ty = nullptr;
      return true;
    }
    if (hint_count && hinted(t, ty)) return true;
    const int op = t->opcode;
    if (TY *f = Fixed_Result_TY(op)) {
      *ty = f;
      return true;
    }
    if (passes_to_kid1(op)) {
      t = K(t, 1);
      continue;
    }
    if (op == TK_ID) {
      *ty = t->st ? t->st->ty : nullptr;
      return true;
    }
    if (op == TO_TY) {
      *ty = t->ty;
      return true;
    }
    return false;
  }
  // Sixteen steps through first kids without an end: the caller has to use Tree_TY.
  return false;
}

namespace {
// A member access has its member's TY or a qualified copy of it, and a
// copy shares the pointee and element of the original: looking through a
// member needs the member alone. Walking its object instead makes each
// level of p->n->n->...->v walk the whole chain again.
const TY *member_ty(const ND *t) {
  // Null tells the caller that the shortcut does not apply and the kid's own TY must be derived.
  if (t->opcode != TO_MOS) return nullptr;
  return K(t, 2)->fld->ty;
}
}  // namespace

namespace {
// The type of a member of an object of type ot: the member's own, or a
// copy with the object's qualifiers. The copies are kept per member and
// per set of qualifiers, so asking again makes no new TY, and one access
// of a const object does not answer for a later access of a volatile one.
TY *member_through(FLD *fld, const TY *ot) {
  if (!ot) return fld->ty;
  // Packs the object's three qualifier flags and its may-alias attribute into one key. The shifted
  // attribute must not land on one of the flag bits, or two different sets would share a copy.
  const uint32_t quals = (ot->flags & (TYF_UNALIGNED | TYF_VOLATILE | TYF_CONST)) |
                         (uint32_t)(ot->attr & TYA_MAY_ALIAS) << 8;
  // An unqualified object adds nothing, so the member's own TY serves and no copy is made.
  if (!quals) return fld->ty;
  for (const FLD_Qual_TY *q = fld->qual_tys; q; q = q->next)
    if (q->quals == quals) return q->ty;
  TY *c = Qualify_Like(fld->ty, ot);
  // A member whose own type may alias keeps it through any object.
  c->attr |= fld->ty->attr & TYA_MAY_ALIAS;
  // The entry is linked from the FLD itself, so it must live as long as the FLD does.
  auto *q = (FLD_Qual_TY *)mem_alloc_file(sizeof(FLD_Qual_TY));
  *q = FLD_Qual_TY{quals, c, fld->qual_tys};
  fld->qual_tys = q;
  return c;
}
}  // namespace

namespace {
// A node's opcode and operands as a memo entry saw them.
struct Node_Shape {
  int32_t opcode;
  uint32_t nkids;
  const void *payload;
  bool operator==(const Node_Shape &o) const {
    return opcode == o.opcode && nkids == o.nkids && payload == o.payload;
  }
};
// Opcode -1 gives a missing kid a shape of its own that still compares equal to another missing
// kid.
Node_Shape shape_of(const ND *t) { return t ? Node_Shape{t->opcode, t->nkids, t->payload} : Node_Shape{-1, 0, nullptr}; }

// Keeps the shape of the element access and of its first kid, so an entry is refused if either has
// changed or the address now holds another node. A change deeper down is not noticed: a memo may
// be live only while the tree stays as it is.
struct Memo_Entry {
  Node_Shape node, kid;
  TY *ty;
};
// Number of Tree_TY_Memo objects alive; entries are made and read only while it is above zero.
int memo_depth;
std::unordered_map<const ND *, Memo_Entry> memo;

// The TY of an element access whose first kid is not a member.
TY *element_ty(const ND *t) {
  // With no memo alive nothing may be stored, since nothing would clear it later.
  if (!memo_depth) return TY_elem(Tree_TY(K(t, 1)));
  const Node_Shape node = shape_of(t), kid = shape_of(K(t, 1));
  auto found = memo.find(t);
  if (found != memo.end() && found->second.node == node && found->second.kid == kid) return found->second.ty;
  TY *ty = TY_elem(Tree_TY(K(t, 1)));
  // Looked up again instead of written through the iterator: the Tree_TY call above may have added
  // entries for deeper accesses, and a rehash makes iterators invalid.
  memo[t] = Memo_Entry{node, kid, ty};
  return ty;
}
}  // namespace

Tree_TY_Memo::Tree_TY_Memo() { ++memo_depth; }

Tree_TY_Memo::~Tree_TY_Memo() {
  // Only the outermost object clears the map, so nested ones share entries, and a later walk
  // cannot meet addresses left over from this one.
  if (--memo_depth == 0 && !memo.empty()) memo.clear();
}

// Where a node's TY is simply that of one kid, the loop moves to that kid instead of recursing, so
// long chains cost no stack. The order is hint, fixed result, first-kid table, then the switch.
// Null is a possible answer, and callers have to test for it.
TY *Tree_TY(const ND *t) {
  for (;;) {
    if (!t) return nullptr;
    if (hint_count) {
      TY *known;
      if (hinted(t, &known)) {
        return known;
      }
    }
    const int op = t->opcode;
    if (TY *f = Fixed_Result_TY(op)) return f;
    if (passes_to_kid1(op)) {
      t = K(t, 1);
      continue;
    }
    switch (op) {
      case TK_ID: return t->st ? t->st->ty : nullptr;
      case TK_LABEL: return BETYPE_TY(BETYPE_U4);
      case TK_PRAGMA: case OP_NEW: case OP_EXCEPT: case OP_EXPOSED_USE: case TO_EHTYIDX:
      case TO_ESPEC:
        return BETYPE_TY(BETYPE_I4);
      case TO_BYTE16: case TO_TAS_V16: return BETYPE_TY(BETYPE_V16);
      case TO_ASMOP: case TO_ASMOPVAR: return BETYPE_TY(BETYPE_I8);
      case OP_LLDLIT: return fe_ty(FETYPE_I8, BETYPE_I8);
      case OP_VLDLIT: return fe_ty(FETYPE_V_SI, BETYPE_V16);
      case TO_CALL: case TO_INLINE_CALL: case TO_VIRTCALL: return Return_Type(K(t, 1));
      // The type is that of the second kid; the first is the condition.
      case TO_SELECT: t = K(t, 2); continue;
      case TO_COMMA: t = K(t, t->nkids); continue;
      case TO_JAVA_ARRAYELT: t = K(t, 3); continue;
      case TO_ARRAYELT:
        // A member's element is read from the member alone; other first kids go through
        // element_ty, which can remember the answer.
        if (const TY *m = member_ty(K(t, 1))) return TY_elem(m);
        return element_ty(t);
      case TO_DEREF: case OP_CLOAD:
        if (const TY *m = member_ty(K(t, 1))) return TY_pointee(m);
        return TY_pointee(Tree_TY(K(t, 1)));
      case TO_ADDR: {
        const ND *k = K(t, 1);
        if (k->opcode == TK_ID && k->st && ST_class(k->st) == CLASS_FUNC) {
          // The symbol's ty is the return type, so a function TY is built around it before the
          // pointer to it.
          TY *f = Make_Func_TY(k->st->ty);
          // Similar_Types compares this bit between function types, so it has to be carried over
          // from the symbol.
          if (k->st->flags_b & B_ALTCC) f->attr |= TYA_ALTCC;
          return Make_Ptr_TY(f);
        }
        return Make_Ptr_TY(Tree_TY(k));
      }
      case TO_MOS: {
        const ND *obj = K(t, 1);
        FLD *fld = K(t, 2)->fld;
        // With TK_ARG as the object, no type is asked of it and no qualifiers are added.
        if (obj->opcode == TK_ARG) return fld->ty;
        return member_through(fld, Tree_TY(obj));
      }
      case TO_FLD: return t->fld->ty;
      case TO_TY: return t->ty;
      // Kid 1 is the type node and kid 2 the value, the order in which tas_to builds them; the
      // value's own type is not looked at.
      case TO_TAS: return K(t, 1)->ty;
      case TO_STRUCT: case TO_RAD_STRUCT: return K(t, t->nkids)->ty;
      case TO_TN_INSCH_TY: return K(t, 2)->ty;
      case TO_GETFIELD: return (TY *)K(t, 2)->payload;
      case OP_ABSTRACT_USE:
        // Runs from the last kid back, so with several type nodes the last one decides.
        for (uint32_t i = t->nkids; i >= 1; --i)
          if (K(t, i)->opcode == TO_TY) return K(t, i)->ty;
        return nullptr;
      // Only the size and the float property of the TN are known here, so integers come out
      // signed: 4 bytes give I4, never U4. A float that is not 4 bytes wide counts as R8.
      case TO_TN: {
        const TN *tn = t->tn;
        int size = TN_Size_Of(tn);
        if (TN_Is_Float(tn)) return BETYPE_TY(size == 4 ? BETYPE_R4 : BETYPE_R8);
        switch (size) {
          case 2: return BETYPE_TY(BETYPE_I2);
          case 4: return BETYPE_TY(BETYPE_I4);
          case 8: return BETYPE_TY(BETYPE_I8);
          case 16: return BETYPE_TY(BETYPE_V16);
          default:
            site(__LINE__);
            Internal_Error("TN size error");
        }
      }
      case OP_MERGE: {
        const ND *k = K(t, 1);
        if (Is_Float_Tree(k)) return BETYPE_TY(BETYPE_R8);
        // The kid takes 4 bytes out of a wider value, so the merged type is that of the value
        // inside the TO_BYTE4, signedness included.
        if (k->opcode == TO_BYTE4) {
          t = K(k, 1);
          continue;
        }
        return BETYPE_TY(BETYPE_I8);
      }
      // Halves the type of the kid and keeps its kind: I8 gives I4, U8 gives U4, R8 gives R4.
      // Other types stop with an internal error.
      case OP_SPLIT: {
        int b = Tree_BETYPE(K(t, 1));
        if (b == BETYPE_I8) return BETYPE_TY(BETYPE_I4);
        if (b == BETYPE_U8) return BETYPE_TY(BETYPE_U4);
        if (b == BETYPE_R8) return BETYPE_TY(BETYPE_R4);
        site(__LINE__);
        Internal_Error("kid of SPLIT expected to be R8. Is %s", BETYPE_Name(b));
      }
      case OP_MACHINE: case OP_VMACHINE:
        return vector_hooks.machine_result ? vector_hooks.machine_result(t) : BETYPE_TY(BETYPE_I4);
      case OP_SCALARTOVECTOR: case OP_SCALARTOVECTOR8: return Scalar_To_Vector_TY(Tree_TY(K(t, 1)));
      case OP_VECTORTOSCALAR: return Get_Vector_Elem_Type(Tree_TY(K(t, 1)));
      case OP_VPERM: {
        TY *k3 = Tree_TY(K(t, 3));
        // A third kid of 8 bytes or more sets the type. A 4-byte integer control, such as
        // promote_to_vector_reg passes for elements that are not 1 or 2 bytes wide, leaves the
        // type of the first kid.
        return k3 && k3->size > 7 ? k3 : Tree_TY(K(t, 1));
      }
      case OP_VFLOATSS: case OP_VFLOATSUS: return fe_ty(FETYPE_V_F, BETYPE_V16);
      case OP_VTRUNCSS:
        // A source already in a vector register type keeps the result in one.
        return fe_ty(FETYPE_Is_Vector_Reg(TY_FETYPE(Tree_TY(K(t, 1)))) ? FETYPE_VR_SI : FETYPE_V_SI, BETYPE_V16);
      case OP_VTRUNCUSS:
        return fe_ty(FETYPE_Is_Vector_Reg(TY_FETYPE(Tree_TY(K(t, 1)))) ? FETYPE_VR_UI : FETYPE_V_UI, BETYPE_V16);
      default:
        return nullptr;
    }
  }
}

// Pointers count as U4. Structs, arrays, functions and trees without a TY give BETYPE_BAD.
int Tree_BETYPE(const ND *tree) {
  TY *t = Tree_TY(tree);
  if (!t) return BETYPE_BAD;
  if (t->kind == KIND_POINTER) return BETYPE_U4;
  return t->kind == KIND_SCALAR ? TY_BETYPE(t) : BETYPE_BAD;
}

// ---- operand types of opcodes -------------------------------------------------

namespace {

// Zero means that the character is not a precision letter; all_letters relies on that.
int letter_betype(char c) {
  switch (c) {
    case 'S': return BETYPE_R4;
    case 'D': return BETYPE_R8;
    case 'Q': return BETYPE_R16;
    default: return 0;
  }
}

// Integer letters of the conversions: S I4, D I8, US U4, UD U8.
int int_letters(const char *p, int *len) {
  // After U, anything but S is read as D, so callers must check the length or the letters that
  // follow.
  if (p[0] == 'U') {
    *len = 2;
    return p[1] == 'S' ? BETYPE_U4 : BETYPE_U8;
  }
  *len = 1;
  return p[0] == 'S' ? BETYPE_I4 : BETYPE_I8;
}

bool starts(const char *s, const char *prefix, const char **rest) {
  size_t n = std::strlen(prefix);
  if (std::strncmp(s, prefix, n) != 0) return false;
  *rest = s + n;
  return true;
}

// The length must match exactly, which keeps a family name from accepting a longer opcode name
// that merely begins with it.
bool all_letters(const char *p, size_t n) {
  if (std::strlen(p) != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (!letter_betype(p[i])) return false;
  return true;
}

}  // namespace

// Gives the BETYPEs of the result and the operands; note that op2 comes before op1 in the
// parameters. Zero in *op1 or *op2 means none is given. The return value does not tell whether a
// rule was found: OP_IADD fills in all three and returns 0. An opcode without a rule is the one
// that leaves *result at -1.
int Opcode_BETYPEs(int op, int *result, int *op2, int *op1) {
  *result = -1;
  *op1 = *op2 = 0;
  if (op >= TK_SID && op <= TK_ARG) {
    int f = Fixed_Result_BETYPE(op);
    if (!f) return 0;
    *result = f;
    return 1;
  }
  switch (op) {
    case OP_IADD: case OP_ISUB: case OP_IMPY: case OP_IDIV: case OP_IMOD: case OP_BNOR:
    case OP_BNAND: case OP_BAND: case OP_BOR: case OP_BORN: case OP_BANDN: case OP_BXOR:
    case OP_BXORN: case OP_LSHL: case OP_ASHL: case OP_LSHR: case OP_ASHR:
      *result = *op1 = *op2 = BETYPE_I4;
      return 0;
    case OP_UADD: case OP_USUB: case OP_UMPY: case OP_UDIV: case OP_UMOD:
      *result = *op1 = *op2 = BETYPE_U4;
      return 0;
    case OP_INEGATE: case OP_IABS: case OP_BNOT: case OP_NOT: case OP_LEAD0: case OP_VLDLIT:
      *result = *op1 = BETYPE_I4;
      return 0;
    case OP_DOZ: case OP_ICMP: case OP_BIT0: case OP_BIT1:
      *result = *op1 = *op2 = BETYPE_I4;
      return 1;
    case OP_COPY4S:
      *result = BETYPE_I4;
      *op1 = BETYPE_U4;
      return 0;
    case OP_COPY4Z:
      *result = BETYPE_U4;
      *op1 = BETYPE_I4;
      return 0;
    default:
      break;
  }
  if (in(op, OP_ILT, OP_IGE) || op == OP_IEQ || op == OP_INE) {
    *result = BETYPE_I4;
    *op1 = *op2 = BETYPE_I4;
    return 0;
  }
  if (in(op, OP_ULT, OP_UGE)) {
    *result = BETYPE_I4;
    *op1 = *op2 = BETYPE_U4;
    return 0;
  }
  // Twelve opcodes in a row, six signed and then six unsigned, index the two tables of byte sizes.
  // Index 3 reads 1 and 8, so I1 to I8; OP_ZEXT48, index 11, reads 4 and 8, so U4 to U8.
  // Reordering the opcodes means reordering the tables.
  if (in(op, OP_SEXT12, OP_ZEXT48)) {
    static const int src[] = {1, 1, 2, 1, 2, 4, 1, 1, 2, 1, 2, 4};
    static const int dst[] = {2, 4, 4, 8, 8, 8, 2, 4, 4, 8, 8, 8};
    int i = op - OP_SEXT12;
    bool sgn = op <= OP_SEXT48;
    auto by_size = [&](int bytes) {
      switch (bytes) {
        case 1: return sgn ? BETYPE_I1 : BETYPE_U1;
        case 2: return sgn ? BETYPE_I2 : BETYPE_U2;
        case 4: return sgn ? BETYPE_I4 : BETYPE_U4;
        default: return sgn ? BETYPE_I8 : BETYPE_U8;
      }
    };
    *op1 = by_size(src[i]);
    *result = by_size(dst[i]);
    return 1;
  }
  // The opcodes taken out of the range go on to the name rules below, and if none of those fits,
  // *result stays -1.
  if (in(op, OP_VFLTSS, OP_VLDLIT) && op != OP_TOUCH && op != OP_LLDLIT && op != OP_FSEL &&
      op != OP_LOADVR && !in(op, OP_LOADV, OP_STOREV8) && op != OP_RECIPESS && op != OP_RSQRTESS) {
    *result = *op1 = *op2 = BETYPE_V16;
    return 0;
  }
  const char *name = Op_Name(op);
  const char *r;
  if (op >= OP_FLTSS && op <= OP_FNEQQ) {
    // OP_F<rel><a><b>: the last two letters are the operand precisions.
    size_t n = std::strlen(name);
    *result = BETYPE_I4;
    *op1 = letter_betype(name[n - 2]);
    *op2 = letter_betype(name[n - 1]);
    return 1;
  }
  // The three letters are result, first and second operand: a rest of DSS gives R8 from R4 and R4.
  // OP_FMPY also begins the OP_FMPY_ADD names, but their rest starts with _ADD and fails the
  // letter test, so they are left for the later loop.
  for (const char *fam : {"OP_FADD", "OP_FSUB", "OP_FMPY", "OP_FDIV", "OP_FREM"})
    if (starts(name, fam, &r) && all_letters(r, 3)) {
      *result = letter_betype(r[0]);
      *op1 = letter_betype(r[1]);
      *op2 = letter_betype(r[2]);
      return 1;
    }
  for (const char *fam : {"OP_FNEGATE", "OP_FABS", "OP_FSQRT", "OP_FNEG_ABS"})
    if (starts(name, fam, &r) && all_letters(r, 2)) {
      *result = letter_betype(r[0]);
      *op1 = letter_betype(r[1]);
      return 1;
    }
  // Three letters cover the result and two operands; a third operand is not reported.
  for (const char *fam : {"OP_FMPY_ADD", "OP_FMPY_SUB", "OP_FNEGMPY_ADD", "OP_FNEGMPY_SUB", "OP_FNEGMPY"})
    if (starts(name, fam, &r) && all_letters(r, 3)) {
      *result = letter_betype(r[0]);
      *op1 = letter_betype(r[1]);
      *op2 = letter_betype(r[2]);
      return 1;
    }
  // Integer letters first, then one precision letter: a rest of SD gives I4 from R8, and USD gives
  // U4 from R8.
  for (const char *fam : {"OP_INT", "OP_NINT", "OP_TRUNC"})
    if (starts(name, fam, &r) && (r[0] == 'S' || r[0] == 'D' || r[0] == 'U')) {
      int len;
      int res = int_letters(r, &len);
      if (!all_letters(r + len, 1)) continue;
      *result = res;
      *op1 = letter_betype(r[len]);
      return 1;
    }
  // Here the precision letter of the result comes first and the integer letters follow: DUS gives
  // R8 from U4.
  if (starts(name, "OP_FLOAT", &r) && letter_betype(r[0])) {
    int len;
    int src = int_letters(r + 1, &len);
    // Rejects leftover letters and also a missing integer letter, where int_letters still reports
    // a length of 1.
    if (std::strlen(r + 1) == (size_t)len) {
      *result = letter_betype(r[0]);
      *op1 = src;
      return 1;
    }
  }
  static const struct { int op, res, src; } convs[] = {
      {OP_FSTOD, BETYPE_R8, BETYPE_R4}, {OP_FDTOS, BETYPE_R4, BETYPE_R8},
      {OP_FDTOQ, BETYPE_R16, BETYPE_R8}, {OP_FSTOQ, BETYPE_R16, BETYPE_R4},
      {OP_FQTOS, BETYPE_R4, BETYPE_R16}, {OP_FQTOD, BETYPE_R8, BETYPE_R16}};
  for (const auto &c : convs)
    if (c.op == op) {
      *result = c.res;
      *op1 = c.src;
      return 1;
    }
  return 0;
}

// ---- predicates --------------------------------------------------------------------

bool Is_Float_TY(const TY *ty) {
  // A tree without a TY counts as not floating.
  if (!ty) return false;
  if (ty->kind == KIND_SCALAR) {
    int fe = TY_FETYPE(ty);
    // Vectors are refused even when their elements are floating; callers that care ask for the
    // element type.
    if (FETYPE_Is_Vector(fe)) return false;
    int b = TY_BETYPE(ty);
    return BETYPE_Is_Valid(b) && BETYPE_Is_Float(b);
  }
  if (ty->kind == KIND_STRUCT) {
    int fe = TY_FETYPE(ty);
    // Structs with one of these three codes count as floating although their kind is not scalar.
    return fe == FETYPE_C8 || fe == FETYPE_C16 || fe == FETYPE_C32;
  }
  return false;
}

bool Is_Float_Tree(const ND *tree) { return Is_Float_TY(Tree_TY(tree)); }

bool Is_Signed_Int_TY(const TY *ty) {
  if (!ty || ty->kind != KIND_SCALAR) return false;
  int b = TY_BETYPE(ty);
  return BETYPE_Is_Valid(b) && BETYPE_Is_Signed(b) && !BETYPE_Is_Float(b);
}

bool Is_Vector_TY(const TY *ty) { return ty && ty->kind == KIND_SCALAR && TY_BETYPE(ty) == BETYPE_V16; }
bool Is_Vector_Tree(const ND *tree) { return Is_Vector_TY(Tree_TY(tree)); }

const char *Scalar_Name(const TY *ty) {
  // Indexed by BETYPE, so the strings must stay in the order of the codes 1 to 11.
  static const char *const names[] = {nullptr, "I1", "I2", "I4", "I8", "U1", "U2",
                                      "U4",    "U8", "R4", "R8", "R16"};
  if (!ty) return "<null TY>";
  if (ty->kind != KIND_SCALAR) return "<non-scalar TY>";
  int b = TY_BETYPE(ty);
  if (b >= 1 && b <= 11) return names[b];
  return "<unknown scalar TY>";
}

// Mask bit 1 compares const, 2 volatile and 4 unaligned. With none of them set the answer is 1
// whatever the flags are.
int Quals_Match(const TY *a, const TY *b, int mask) {
  uint16_t bits = 0;
  if ((mask & 7) == 7) bits = TYF_CONST | TYF_VOLATILE | TYF_UNALIGNED;
  else {
    if (mask & 1) bits |= TYF_CONST;
    if (mask & 2) bits |= TYF_VOLATILE;
    if (mask & 4) bits |= TYF_UNALIGNED;
  }
  return (a->flags & bits) == (b->flags & bits);
}

// Bits 1, 2 and 4 of the mask go to Quals_Match; 8 also compares the FETYPE, 0x10 enum records,
// 0x800 the enclosing type and 0x1000 typedef names. Typedefs and pointers are followed by
// looping, other parts by recursion. Running out of steps counts as different.
int Similar_Types(const TY *a, const TY *b, int mask) {
  for (int guard = 0; guard < 100000; ++guard) {
    if (a == b) return 1;
    if (!a || !b) return 0;
    if (a->kind != b->kind || a->kind == 0) return 0;
    // With this bit a typedef matches only another typedef of the same name and a similar
    // definition. Without it, typedefs are replaced by what they stand for and the comparison
    // starts over.
    if (mask & 0x1000) {
      bool ta = TY_is_typedef(a), tb = TY_is_typedef(b);
      if (ta != tb) return 0;
      if (ta) {
        if (!Similar_Types(a->tdef, b->tdef, mask)) return 0;
        if (!a->username != !b->username) return 0;
        return !a->username || std::strcmp(a->username, b->username) == 0;
      }
    } else if ((TY_is_typedef(a) && a->tdef) || (TY_is_typedef(b) && b->tdef)) {
      if (TY_is_typedef(a) && a->tdef) a = a->tdef;
      if (TY_is_typedef(b) && b->tdef) b = b->tdef;
      continue;
    }
    if (mask & 0x800) {
      if ((a->flags & TYF_NESTED) != (b->flags & TYF_NESTED)) return 0;
      // Qualifiers of the enclosing types are ignored, hence the three low bits are cleared.
      if ((a->flags & TYF_NESTED) && !Similar_Types(a->parent, b->parent, mask & ~7)) return 0;
    }
    // When qualifiers do not matter, both sides are reduced to their unqualified roots, so two
    // qualified forms of one type are found equal by address.
    if ((mask & 7) == 0) {
      const TY *ra = TY_is_qualified(a) ? Unq_TY_Root(const_cast<TY *>(a)) : a;
      const TY *rb = TY_is_qualified(b) ? Unq_TY_Root(const_cast<TY *>(b)) : b;
      if (ra == rb) return 1;
      a = ra;
      b = rb;
    }
    switch (a->kind) {
      case KIND_SCALAR: {
        if (TY_BETYPE(a) != TY_BETYPE(b) || !Quals_Match(a, b, mask)) return 0;
        // Vectors share one BETYPE, so only the FETYPE tells a vector of floats from one of
        // integers.
        if (TY_BETYPE(a) == BETYPE_V16 && TY_FETYPE(a) != TY_FETYPE(b)) return 0;
        if ((mask & 0x10) && (a->betype & TYB_ENUM)) {
          if (!(b->betype & TYB_ENUM)) return 0;
          const Enum_Rec *ea = a->ext ? a->ext->first_enum : nullptr;
          const Enum_Rec *eb = b->ext ? b->ext->first_enum : nullptr;
          if (ea != eb) return 0;
        }
        if (mask & 0x8) {
          if (TY_FETYPE(a) != TY_FETYPE(b)) return 0;
          if (TY_FETYPE(a) == FETYPE_PTRMEM) {
            const TY_Pair *pa = a->ext && a->ext->members ? a->ext->members->pair : nullptr;
            const TY_Pair *pb = b->ext && b->ext->members ? b->ext->members->pair : nullptr;
            // Pointer-to-member types are compared by the identity of the two TYs in their pair
            // list, not by structure; if either list is missing, both must be.
            if (!pa || !pb) return pa == pb;
            if (pa->base != pb->base) return 0;
            const TY *ma = pa->next ? pa->next->base : nullptr;
            const TY *mb = pb->next ? pb->next->base : nullptr;
            if (ma != mb) return 0;
          }
        }
        return 1;
      }
      case KIND_ARRAY: {
        const Array_Rec *ra = TY_array(a), *rb = TY_array(b);
        if (!ra || !rb) return ra == rb;
        if (ra->ndims != rb->ndims || !Quals_Match(a, b, mask)) return 0;
        if (!Similar_Types(ra->elem, rb->elem, mask)) return 0;
        // Bounds are compared as trees, so equal values written as different expressions count as
        // different.
        for (int32_t i = 0; i < ra->ndims; ++i)
          if (!Trees_Equal(ra->dims[i].lower, rb->dims[i].lower) ||
              !Trees_Equal(ra->dims[i].upper, rb->dims[i].upper))
            return 0;
        return 1;
      }
      case KIND_POINTER:
        if (!Quals_Match(a, b, mask)) return 0;
        if ((mask & 0x8) && ((TY_FETYPE(a) == FETYPE_REFERENCE) != (TY_FETYPE(b) == FETYPE_REFERENCE)))
          return 0;
        a = TY_pointee(a);
        b = TY_pointee(b);
        continue;
      case KIND_FUNCTION:
        if (!Quals_Match(a, b, mask)) return 0;
        if (!Similar_Types(TY_ret(a), TY_ret(b), mask)) return 0;
        if (!Same_Params(TY_params(a), TY_params(b))) return 0;
        return (a->attr & TYA_ALTCC) == (b->attr & TYA_ALTCC);
      case KIND_TMPL_PARAM:
        // Two template parameters match only when they are the same TY, which the tests above have
        // already accepted.
        return 0;
      default:
        if (a->kind != KIND_STRUCT) {
          site(__LINE__);
          Internal_Error("Similar_Types can not handle type kind %1d", a->kind);
        }
        // Structs match by sharing the same first FLD and not member by member, so separately
        // declared structs with alike members differ.
        return TY_first_fld(a) == TY_first_fld(b) && Quals_Match(a, b, mask);
    }
  }
  return 0;
}

// ---- conversions --------------------------------------------------------------------

namespace {

// Both lie below the negative of a BETYPE, so they cannot be taken for a step through another
// type; fill_promote_table replaces them before the table is read.
constexpr int16_t COPY_S_MARK = -100, COPY_Z_MARK = -101;

// Entry [from][to] is the opcode that converts directly, 0 if there is no conversion, or the
// negated BETYPE of a type to go through first.
struct Promote_Table {
  int16_t e[BETYPE_COUNT][BETYPE_COUNT] = {};
  bool filled = false;
};
Promote_Table promote_table;

// Under FENV_ACCESS a constant whose conversion to a floating type rounds
// is converted at run time, in the rounding mode of the moment and with the
// inexact flag it raises.
bool conversion_folds(const TCON &c, int to) {
  // Conversions to integers always fold, since the rule concerns floating results only.
  if (!Cur_PU_Fenv_Access() || !BETYPE_Is_Float(to)) return true;
  // Converts there and back and compares the bytes. Integer 16777217 becomes 16777216 as an R4
  // under rounding to nearest, comes back different and so is left for run time; 16777216 survives
  // and is folded.
  TCON r = Targ_Conv(to, c);
  TCON back = Targ_Conv(c.betype, r);
  return std::memcmp(back.value, c.value, sizeof c.value) == 0;
}

// Each PROMOTE line of the included table turns into one assignment through the macros, which
// exist only around the include.
void fill_promote_table() {
  auto &e = promote_table.e;
#define OP(o) (int16_t)(o)
#define VIA(b) (int16_t)(-(b))
#define COPY_S COPY_S_MARK
#define COPY_Z COPY_Z_MARK
#define PROMOTE(from, to, how) e[from][to] = how;
#include "com/ir/promote.def"
#undef PROMOTE
#undef COPY_Z
#undef COPY_S
#undef VIA
#undef OP
  // Read once, when the table is filled, so the target facts and the trace flag must be settled
  // before the first conversion that needs the table.
  const bool wide = Target_Facts().regs_64_for_32 && !Query_Trace_Flag(-6, 162);
  for (auto &row : e)
    for (int16_t &x : row) {
      // Where 32-bit values live in 64-bit registers, changing signedness needs a real copy that
      // extends the value; elsewhere it is only a change of type.
      if (x == COPY_S_MARK) x = (int16_t)(wide ? OP_COPY4S : TO_TAS_INT);
      else if (x == COPY_Z_MARK) x = (int16_t)(wide ? OP_COPY4Z : TO_TAS_LOG);
    }
  promote_table.filled = true;
}

// Takes the operand's source line, or the current one if the operand has none.
ND *wrap1(int op, const ND *x) { return Make_Node_1(op, x, x->line ? x->line : Cur_Src_Line); }
ND *wrap2(int op, const ND *a, const ND *b) { return Make_Node_2(op, a, b, a->line ? a->line : Cur_Src_Line); }
ND *tas_to(TY *ty, const ND *x) { return wrap2(TO_TAS, Make_TY_Node(ty), x); }
ND *i4(int32_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }
ND *lit(int32_t v) { return wrap1(OP_VLDLIT, i4(v)); }

TY *vr(int fe) { return fe_ty(fe, BETYPE_V16); }

// Declared early because promote_from_vector_reg needs it to change a vector between integer and
// floating elements.
ND *promote_to_vector_reg(TY *S, TY *T, ND *x);

ND *promote_from_vector_reg(ND *x, TY *T, TY *S) {
  // A vector type as target needs no element taken out, only a new type on the same value.
  if (FETYPE_Is_Vector(TY_FETYPE(T))) return tas_to(T, x);
  TY *es = Get_Vector_Elem_Type(S);
  // A change between integer and floating is made on the whole vector first, so what is extracted
  // already has the right kind and Promote_Type below only adjusts size or sign.
  if (Is_Float_TY(T) != Is_Float_TY(es)) {
    TY *v = vr(Is_Float_TY(T) ? FETYPE_VR_F : FETYPE_VR_SI);
    x = promote_to_vector_reg(S, v, x);
    S = v;
    es = Get_Vector_Elem_Type(S);
  }
  ND *vs = Make_Node_3(OP_VECTORTOSCALAR, x, i4(es ? es->size : 4), i4(0), x->line);
  return Promote_Type(vs, T);
}

// Changes the element size of an integer vector. Widening shifts each wide element right,
// arithmetically if the target is signed, so the narrow element at its top ends up at the bottom
// with the right fill. Narrowing permutes bytes.
ND *vector_resize(TY *T, ND *x, int es_size, int et_size, bool et_signed) {
  ND *y = tas_to(T, x);
  int sh4 = et_signed ? OP_VASHR : OP_VLSHR;
  int sh2 = et_signed ? OP_VASHR2 : OP_VLSHR2;
  int sh1 = et_signed ? OP_VASHR1 : OP_VLSHR1;
  int shift = et_size == 4 ? sh4 : et_size == 2 ? sh2 : sh1;
  // The literal holds the count 8 in each halfword.
  if (es_size == 1 && et_size == 2) return tas_to(T, wrap2(shift, y, lit(0x00080008)));
  // The count is 12 + 12 = 24, which leaves the top byte of each word; for halfwords below it is 8
  // + 8 = 16.
  if (es_size == 1 && et_size == 4) return tas_to(T, wrap2(shift, y, wrap2(OP_VIADD, lit(12), lit(12))));
  if (es_size == 2 && et_size == 4) return tas_to(T, wrap2(shift, y, wrap2(OP_VIADD, lit(8), lit(8))));
  int ctl = 0;
  if (es_size == 2 && et_size == 1) ctl = 0x01010101;
  else if (es_size == 4 && et_size == 1) ctl = 0x03030303;
  else if (es_size == 4 && et_size == 2) ctl = 0x00010001;
  // The operand fills two kids, so the second is a copy and no node has two parents. Without a
  // control word the sizes call for no permutation and the retyped value is returned.
  if (ctl) return tas_to(T, Make_Node_3(OP_VPERM, y, Copy_Tree(y), lit(ctl), y->line));
  return y;
}

// Works in two stages: a scalar is first spread into a register vector V chosen by its own
// signedness, then V is converted to T like any vector. The second stage is skipped when V is
// already T.
ND *promote_to_vector_reg(TY *S, TY *T, ND *x) {
  if (S == T) return x;
  TY *et = Get_Vector_Elem_Type(T);
  const bool et_float = Is_Float_TY(et);
  if (S->kind == KIND_SCALAR && !FETYPE_Is_Vector(TY_FETYPE(S)) && TY_BETYPE(S) != BETYPE_V16) {
    // Floating elements are 4 bytes here, so a scalar of another floating size is first converted
    // to R4.
    if (Is_Float_TY(S) && S->size != 4) {
      x = Promote_Type(x, BETYPE_TY(BETYPE_R4));
      S = BETYPE_TY(BETYPE_R4);
    }
    const bool s_float = Is_Float_TY(S), s_signed = Is_Signed_Int_TY(S);
    TY *V;
    int k;
    if (s_float) {
      V = vr(FETYPE_VR_F);
      k = 4;
    } else if (et_float) {
      // An integer going to floating elements is spread as 4-byte integers; the conversion to
      // floating happens on the vector further down.
      if (S->size != et->size) x = Promote_Type(x, BETYPE_TY(s_signed ? BETYPE_I4 : BETYPE_U4));
      V = vr(s_signed ? FETYPE_VR_SI : FETYPE_VR_UI);
      k = 4;
    } else {
      TY *sc;
      if (et->size == 1) {
        sc = BETYPE_TY(s_signed ? BETYPE_I1 : BETYPE_U1);
        V = vr(s_signed ? FETYPE_VR_SC : FETYPE_VR_UC);
        k = 1;
      } else if (et->size == 2) {
        sc = BETYPE_TY(s_signed ? BETYPE_I2 : BETYPE_U2);
        V = vr(s_signed ? FETYPE_VR_SS : FETYPE_VR_US);
        k = 2;
      } else {
        sc = BETYPE_TY(s_signed ? BETYPE_I4 : BETYPE_U4);
        V = vr(s_signed ? FETYPE_VR_SI : FETYPE_VR_UI);
        k = 4;
      }
      // Brought to the element size before spreading but keeping the source's signedness: a U1
      // going to 4-byte signed elements becomes U4, so it is zero-extended.
      if (S->size != et->size) x = Promote_Type(x, sc);
    }
    x = tas_to(V, wrap2(OP_SCALARTOVECTOR, x, i4(k)));
    if (V == T) return x;
    S = V;
  }
  const int sfe = TY_FETYPE(S);
  if (FETYPE_Is_Vector_Reg(sfe)) {
    TY *es = Get_Vector_Elem_Type(S);
    if (TY_BETYPE(es) == TY_BETYPE(et)) return tas_to(T, x);
    const bool es_float = Is_Float_TY(es);
    if (es_float != et_float) {
      // Truncation is chosen by the signedness of the target, conversion to floating by that of
      // the source.
      int op = es_float ? (Is_Signed_Int_TY(et) ? OP_VTRUNCSS : OP_VTRUNCUSS)
                        : (Is_Signed_Int_TY(es) ? OP_VFLOATSS : OP_VFLOATSUS);
      if (et_float) {
        // Only 4-byte integers convert to floating, so narrower elements are widened first by
        // their own sign.
        if (es->size != et->size) x = Promote_Type(x, vr(Is_Signed_Int_TY(es) ? FETYPE_VR_SI : FETYPE_VR_UI));
        return tas_to(T, wrap1(op, x));
      }
      const bool et_signed = Is_Signed_Int_TY(et);
      ND *y = tas_to(vr(et_signed ? FETYPE_VR_SI : FETYPE_VR_UI), wrap1(op, x));
      // Truncation yields 4-byte integers, so 1- and 2-byte targets need a further narrowing.
      if (et->size == es->size) return y;
      return Promote_Type(y, et->size == 1 ? vr(et_signed ? FETYPE_VR_SC : FETYPE_VR_UC)
                                           : vr(et_signed ? FETYPE_VR_SS : FETYPE_VR_US));
    }
    if (es->size == et->size) return tas_to(T, x);
    return vector_resize(T, x, es->size, et->size, Is_Signed_Int_TY(et));
  }
  if (FETYPE_Is_Vector(sfe)) {
    ND *ctl = et->size == 2 ? lit(0x00010001) : et->size == 1 ? lit(0x01010101) : i4(0x00010203);
    return tas_to(T, Make_Node_3(OP_VPERM, x, Copy_Tree(x), ctl, x->line));
  }
  return tas_to(T, x);
}

}  // namespace

// Returns a tree for the value converted to the given TY: the same tree if nothing has to change,
// a new constant if it can be folded, or the tree wrapped in conversion nodes. The result replaces
// the argument, which may now be a kid of it, so callers must not go on using the old tree beside
// it.
ND *Promote_Type(ND *tree, TY *to) {
  TY *from = Tree_TY(tree);
  if (from == to) return tree;
  // The mask 14 is 8 + 4 + 2: volatile, unaligned and the FETYPE must agree, while const may
  // differ.
  if (to->kind == KIND_STRUCT && from && Similar_Types(to, from, 14)) return tas_to(to, tree);
  if (to->kind != KIND_POINTER) {
    int to_b = to->kind == KIND_SCALAR ? TY_BETYPE(to) : 0;
    int from_b;
    if (from && from->kind == KIND_POINTER) {
      // A pointer is first retyped as U4, so the table needs no rows for pointers.
      tree = wrap1(TO_TAS_LOG, tree);
      from_b = BETYPE_U4;
      from = BETYPE_TY(BETYPE_U4);
    } else {
      from_b = from && from->kind == KIND_SCALAR ? TY_BETYPE(from) : 0;
    }
    // Vector register types are handled before the BETYPE test, because vectors with different
    // elements have equal BETYPEs and would look unchanged.
    if (FETYPE_Is_Vector_Reg(TY_FETYPE(to))) return promote_to_vector_reg(from, to, tree);
    if (from && FETYPE_Is_Vector_Reg(TY_FETYPE(from))) return promote_from_vector_reg(tree, to, from);
    if (from_b != to_b) {
      if (FETYPE_Is_Vector(TY_FETYPE(to))) {
        TY *et = Get_Vector_Elem_Type(to);
        // The scalar is converted to the element type first; that type is not a vector, so the
        // recursion ends there.
        ND *x = Promote_Type(tree, et);
        return wrap2(OP_SCALARTOVECTOR, x, i4(et ? et->size : 4));
      }
      if (!promote_table.filled) fill_promote_table();
      // A type without a usable BETYPE selects 0 and ends in the internal error below.
      int16_t e = (from_b >= 0 && from_b < BETYPE_COUNT && to_b >= 0 && to_b < BETYPE_COUNT)
                      ? promote_table.e[from_b][to_b]
                      : 0;
      if (e == 0) {
        site(__LINE__);
        Internal_Error("Promote_Type(%x, %s). from_type=%s can not handle", (unsigned)(uintptr_t)tree,
                       BETYPE_Name(to_b), BETYPE_Name(from_b));
      }
      TCON c;
      // Folded straight to the target, before any intermediate step is built.
      if (Is_Const_Node(tree, &c) && conversion_folds(c, to_b)) return Make_Const_Node(Targ_Conv(to_b, c));
      int f = from_b;
      ND *t = tree;
      // For an entry of -m the value is first converted from f to m, then the entry from m to the
      // target is read, until one is a real opcode. The table must therefore hold a direct opcode
      // for each such first step, and its chains must not run in a circle.
      while (e < 0) {
        int m = -e;
        t = wrap1(promote_table.e[f][m], t);
        f = m;
        e = promote_table.e[f][to_b];
      }
      return wrap1(e, t);
    }
    // Equal BETYPEs but different vector codes still need the new type; other types of equal
    // BETYPE keep the tree untouched.
    if (from && FETYPE_Is_Vector(TY_FETYPE(from)) && TY_FETYPE(from) != TY_FETYPE(to)) return tas_to(to, tree);
    return tree;
  }
  // Pointers are 4 bytes wide, so I4, U4 and pointers are only retyped, while anything else is
  // converted to I4 first.
  if (!from || (from->kind != KIND_POINTER &&
                !(from->kind == KIND_SCALAR && (TY_BETYPE(from) == BETYPE_I4 || TY_BETYPE(from) == BETYPE_U4))))
    tree = Promote_Type(tree, BETYPE_TY(BETYPE_I4));
  return tas_to(to, tree);
}

// Builds a tree for the number of elements, not bytes. With one dimension it is a constant: 40
// bytes of 4-byte elements give 10. With more it is the product of the extents: bounds 1 to 10 and
// 0 to 4 give 10 * 5 = 50.
ND *Array_Size_Tree(const TY *array_ty) {
  const Array_Rec *a = TY_array(array_ty);
  if (!a || a->ndims <= 1) {
    const TY *e = a ? a->elem : nullptr;
    // A missing or zero-sized element counts as 1 byte, which avoids a division by zero.
    int32_t es = e && e->size ? e->size : 1;
    return Make_Int_Const_Node(array_ty->size / es, BETYPE_I4);
  }
  ND *result = nullptr;
  for (int32_t i = a->ndims - 1; i >= 0; --i) {
    const Array_Dim &d = a->dims[i];
    if (d.upper && d.upper->opcode == TO_STAR) {
      site(__LINE__);
      Internal_Error("Assumed size array ?");
    }
    // The bounds still belong to the array type, so the expression is built from copies.
    ND *extent = Make_Node_2(OP_IADD, Make_Node_2(OP_ISUB, Copy_Tree(d.upper), Copy_Tree(d.lower), Cur_Src_Line),
                             i4(1), Cur_Src_Line);
    result = result ? Make_Node_2(OP_IMPY, result, extent, Cur_Src_Line) : extent;
  }
  return result;
}

// Walks from the access towards its base variable and stops at the first volatile level. A
// dereference ends the walk, because what lies below it computes the address and is not part of
// the object accessed.
bool Is_Volatile_Access(const ND *t) {
  // The type of each level of a deep chain of element accesses is asked in
  // turn, each walking the chain below it: past a few levels the types are
  // kept while the walk lasts (nothing changes the tree meanwhile).
  constexpr int kMemoAfter = 8;
  // Optional, so shallow accesses never start a memo, and each return from the loop ends one that
  // was started.
  std::optional<Tree_TY_Memo> memo;
  for (int guard = 0; t && guard < 100000; ++guard) {
    if (guard == kMemoAfter) memo.emplace();
    switch (t->opcode) {
      case TO_DEREF: {
        TY *ty = Tree_TY(t);
        return (ty && TY_is_volatile(ty)) || (Volatility_Options & 4);
      }
      case TO_MOS: case TO_GETFIELD: {
        TY *ty = Tree_TY(t);
        if (ty && TY_is_volatile(ty)) return true;
        t = &t->kids[0];
        continue;
      }
      case TO_SUBSTR: case TO_BYTE1: case TO_BYTE2: case TO_BYTE4: case TO_BYTE4F:
        t = &t->kids[0];
        continue;
      case TO_ARRAYELT: {
        TY *ty = Tree_TY(t);
        if (ty && TY_is_volatile(ty)) return true;
        t = &t->kids[0];
        continue;
      }
      case TK_ID: {
        const ST *st = t->st;
        if (!st) return false;
        // The declared type is tested before the option bits, so a volatile declaration counts
        // even when no option is set.
        if (st->ty && Has_Volatile(st->ty)) return true;
        if ((Volatility_Options & 3) == 0) return false;
        uint32_t sc = ST_sclass(st);
        if (sc == SCLASS_SAVED || sc == SCLASS_STATIC) return (Volatility_Options & 2) != 0;
        if (sc == SCLASS_COMMON || sc == SCLASS_EXTERN || sc == SCLASS_DEFINED)
          return (Volatility_Options & 1) != 0;
        return false;
      }
      default:
        return false;
    }
  }
  return false;
}
