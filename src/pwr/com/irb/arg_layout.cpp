// Argument layout and return style.
#include "pwr/com/irb/arg_layout.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/opcodes.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "pwr/com/configur.h"
#include "pwr/cor/md/md.h"

namespace {

constexpr int FLOAT_REGS = 13, VECTOR_REGS = 12;

int32_t round_up(int32_t v, int32_t a) { return a > 1 ? (v + a - 1) / a * a : v; }

bool is_float_ty(const TY *ty) { return ty->kind == KIND_SCALAR && BETYPE_Is_Float(TY_BETYPE(ty)); }
bool is_vector_ty(const TY *ty) {
  return ty->kind == KIND_SCALAR && (TY_BETYPE(ty) == BETYPE_V16 || FETYPE_Is_Vector(TY_FETYPE(ty)));
}

TN *slot_tn(int rclass, int i, bool is_formal) {
  const Reg_Param_Set &row = Reg_Param_Row(rclass);
  if (i < 0 || i >= row.nparams) return nullptr;
  return is_formal ? row.slot[i].formal : row.slot[i].actual;
}

char tn_letter(const TN *tn) {
  if (tn->flags & TN_VECTOR) return 'V';
  if (tn->flags & TN_FLOAT) return tn->size == 8 ? 'D' : 'F';
  return tn->size == 8 ? 'L' : 'I';
}

void trace_first_tns() {
  static bool printed;
  if (printed || !Query_Trace_Flag(5, 2)) return;
  printed = true;
  auto num = [](TN *t) { return t ? t->number : 0; };
  std::fprintf(trace_file ? trace_file : stdout,
               "First(i,di,f,df)TNS: formal:TN%d,TN%d,TN%d,TN%d actual:TN%d,TN%d,TN%d,TN%d\n",
               num(slot_tn(RPC_SINGLE, 0, true)), num(slot_tn(RPC_SINGLE, 0, true)),
               num(slot_tn(RPC_FLOAT, 0, true)), num(slot_tn(RPC_DOUBLE, 0, true)),
               num(slot_tn(RPC_SINGLE, 0, false)), num(slot_tn(RPC_SINGLE, 0, false)),
               num(slot_tn(RPC_FLOAT, 0, false)), num(slot_tn(RPC_DOUBLE, 0, false)));
}

void trace_arg(int index, const Arg_Rec &a, int32_t occupied) {
  if (!Query_Trace_Flag(5, 2)) return;
  std::FILE *f = trace_file ? trace_file : stdout;
  char kind = a.ty->kind == KIND_STRUCT ? 'S' : is_float_ty(a.ty) ? 'F' : is_vector_ty(a.ty) ? 'V' : 'I';
  std::fprintf(f, "  %2d:TY%1d %c(%1d,%1d) ", index, a.ty->id, kind, occupied, a.ty->align);
  if (a.tn) std::fprintf(f, " tn=%c_TN%1d", tn_letter(a.tn), a.tn->number);
  if (a.tn2) std::fprintf(f, " tn2=%c_TN%1d", tn_letter(a.tn2), a.tn2->number);
  if (a.tn2h) std::fprintf(f, " tn2h=%c_TN%1d", tn_letter(a.tn2h), a.tn2h->number);
  std::fprintf(f, " M_%d \n", a.offset);
}

// Whether a type holds a float or a vector member (which may travel in a
// register of its own).
bool has_own_register_member(TY *ty, bool vector) {
  if (ty->kind == KIND_STRUCT) {
    for (FLD *f = TY_first_fld(ty); f; f = f->next)
      if (FLD_kind(f) == FLD_FIELD && f->ty && has_own_register_member(f->ty, vector)) return true;
    return false;
  }
  if (ty->kind == KIND_ARRAY) return TY_elem(ty) && has_own_register_member(TY_elem(ty), vector);
  return vector ? ty->size == 16 && is_vector_ty(ty) : is_float_ty(ty) && ty->size <= 8;
}

// The walk over a D64 structure's scalar members in declaration order:
// each float takes the next float register and each vector the next vector
// register while there are some; every other byte range of members goes
// with its doublewords. An array is walked element by element only while
// its elements can still take such registers; the rest of it is one range.
struct D64_Walk {
  bool is_formal;
  int &nfloat, &nvector;
  int float_regs, vector_regs;
  std::vector<D64_Piece> own_registers;
  std::vector<std::pair<int32_t, int32_t>> ranges;  // [from, to) of the doubleword members

  void member(TY *ty, int32_t at) {
    if (ty->kind == KIND_STRUCT) {
      for (FLD *f = TY_first_fld(ty); f; f = f->next)
        if (FLD_kind(f) == FLD_FIELD && f->ty) member(f->ty, at + f->ofst);
      return;
    }
    if (ty->kind == KIND_ARRAY) {
      TY *e = TY_elem(ty);
      if (!e || e->size <= 0) return;
      const int32_t n = ty->size / e->size;
      const bool floats = has_own_register_member(e, false), vectors = has_own_register_member(e, true);
      int32_t k = 0;
      for (; k < n && ((floats && nfloat < float_regs) || (vectors && nvector < vector_regs)); ++k)
        member(e, at + k * e->size);
      if (k < n) ranges.emplace_back(at + k * e->size, at + n * e->size);
      return;
    }
    if (is_float_ty(ty) && ty->size <= 8 && nfloat < float_regs) {
      own_registers.push_back(D64_Piece{'f', slot_tn(ty->size == 8 ? RPC_DOUBLE : RPC_FLOAT, nfloat++, is_formal), at,
                                        ty->size});
      return;
    }
    if (ty->size == 16 && is_vector_ty(ty) && nvector < vector_regs) {
      own_registers.push_back(D64_Piece{'v', slot_tn(RPC_VECTOR, nvector++, is_formal), at, 16});
      return;
    }
    ranges.emplace_back(at, at + ty->size);
  }

  bool covers(int32_t from, int32_t to) const {
    for (auto &[a, b] : ranges)
      if (a < to && from < b) return true;
    return false;
  }
};

// The pieces of a D64 structure at doubleword index i of the area: the
// float and vector members in registers of their own; the doublewords of
// the memory image that hold other members in the GPR of the doubleword's
// index (left-justified, or right-justified for a structure under 8
// bytes). A doubleword holding no such member is not passed at all; one
// past the eighth GPR is in the argument area only, and the structure is
// then not wholly in registers.
void pack_d64(Arg_Rec &a, int i, bool is_formal, int &nfloat, int float_regs, int &nvector, int vector_regs) {
  TY *ty = a.ty;
  const int32_t s = ty->size;
  D64_Walk walk{is_formal, nfloat, nvector, float_regs, vector_regs, {}, {}};
  walk.member(ty, 0);
  std::vector<D64_Piece> pieces;
  // Doubleword k of the image starts at first + 8k from the structure's
  // start (before it for a right-justified structure under 8 bytes).
  const int32_t first = s < 8 ? -(8 - s) : 0;
  for (int32_t k = 0; i + k < 8 && first + 8 * k < s; ++k) {
    if (!walk.covers(first + 8 * k, first + 8 * k + 8)) continue;
    // The routine's parameter TNs may not exist yet (a routine's symbol
    // made before any routine is built): the layout does not depend on them.
    TN *gpr = GPR_Param_TN(i + k, is_formal);
    if (gpr) gpr->size = 8;
    pieces.push_back(D64_Piece{'r', gpr, first + 8 * k, 8});
  }
  const int32_t gpr_end = first + 8 * (8 - i > 0 ? 8 - i : 0);
  if (!walk.covers(gpr_end > 0 ? gpr_end : 0, s > gpr_end ? s : gpr_end)) a.flags |= ARG_IN_REG;
  // The members in registers of their own come after the doublewords:
  // what stores the pieces into memory stores a doubleword's image first.
  pieces.insert(pieces.end(), walk.own_registers.begin(), walk.own_registers.end());
  a.npieces = (int32_t)pieces.size();
  a.pieces = (D64_Piece *)mem_alloc_phase(sizeof(D64_Piece) * (pieces.empty() ? 1 : pieces.size()));
  for (size_t k = 0; k < pieces.size(); ++k) a.pieces[k] = pieces[k];
}

}  // namespace

TN *GPR_Param_TN(int i, bool is_formal) { return slot_tn(RPC_SINGLE, i, is_formal); }

TY *Is_Single_Scalar_Struct(TY *ty) {
  if (!ty || ty->kind != KIND_STRUCT || (ty->attr2 & TYA2_UNION) || (ty->attr & TYA_D64)) return nullptr;
  const int32_t size = ty->size;
  TY *t = ty;
  for (int depth = 0; depth < 64; ++depth) {
    if (t->kind == KIND_SCALAR || t->kind == KIND_POINTER) return t->size == size ? t : nullptr;
    if (t->kind == KIND_ARRAY) {
      TY *e = TY_elem(t);
      if (!e || e->size != t->size) return nullptr;
      t = e;
      continue;
    }
    if (t->kind != KIND_STRUCT) return nullptr;
    FLD *only = nullptr;
    for (FLD *f = TY_first_fld(t); f; f = f->next) {
      uint32_t k = FLD_kind(f);
      if (k == FLD_BITFIELD || k == FLD_BASE) return nullptr;
      if (k != FLD_FIELD) continue;
      if (only) return nullptr;
      only = f;
    }
    if (!only || !only->ty) return nullptr;
    t = only->ty;
  }
  return nullptr;
}

bool Scalar_Passable_TY(TY *ty) {
  if (ty->kind == KIND_SCALAR && TY_BETYPE(ty) == BETYPE_R16) return false;
  if (ty->kind == KIND_STRUCT || ty->kind == KIND_ARRAY) return Is_Single_Scalar_Struct(ty) != nullptr;
  return true;
}

TY *Reg_TY_For_Arg(TY *ty) {
  if (ty->kind == KIND_POINTER) return BETYPE_TY(BETYPE_U4);
  if (ty->kind == KIND_SCALAR && TY_BETYPE(ty) > 0) return BETYPE_TY(TY_BETYPE(ty));
  if (ty->kind == KIND_STRUCT && ty->align > 16) return BETYPE_TY(BETYPE_V16);
  return ty;
}

int32_t Arg_Offsets(Arg_Rec *args, bool is_formal) {
  if (!Targ_GPR64) {
    SET_ERROR_SITE("arg_layout", 1);
    Internal_Error("Attempt to generate unimplemented oform in arg_ofst");
  }
  trace_first_tns();
  const int32_t base = ARG_AREA_BASE;
  int32_t c = base;
  int nfloat = 0, nvector = 0;
  bool ellipsis = false;
  // The register counts come from the target's configuration, as the
  // parameter register sets are made from it: a layout made before the
  // routine's sets exist is the same.
  const int float_regs = Targ_HW_Float && Targ_FP_Regs_Enabled ? FLOAT_REGS : 0;
  const int vector_regs = Targ_Vector ? VECTOR_REGS : 0;
  for (int index = 0; args[index].ty; ++index) {
    Arg_Rec &a = args[index];
    a.flags |= ARG_LAID_OUT;
    a.tn = a.tn2 = nullptr;
    a.pieces = nullptr;
    a.npieces = 0;
    if (a.flags & ARG_ELLIPSIS) ellipsis = true;
    if (ellipsis) a.flags |= ARG_ELLIPSIS;
    TY *ty = a.ty;
    if (TY *s = Is_Single_Scalar_Struct(ty)) ty = s;
    c = round_up(c, 8);
    c = round_up(c, Reg_TY_For_Arg(ty)->align > 0 ? Reg_TY_For_Arg(ty)->align : 1);
    const int i = (c - base) / 8;
    int32_t occupied;
    if (ty->kind == KIND_STRUCT || ty->kind == KIND_ARRAY) {
      const int32_t s = ty->size;
      if (ty->attr & TYA_D64) {
        // Through the ellipsis every member goes with its doublewords, as
        // any variadic argument: the callee stores the GPRs over the area
        // va_arg reads, and nothing there would hold a member that came in
        // a floating or vector register.
        pack_d64(a, i, is_formal, nfloat, ellipsis ? 0 : float_regs, nvector, ellipsis ? 0 : vector_regs);
      } else if (i < 8) {
        a.tn = GPR_Param_TN(i, is_formal);
        int n = (s + 7) / 8;
        if (n > 8 - i) n = 8 - i;
        if (n < 1) n = 1;
        for (int k = 0; k < n; ++k) GPR_Param_TN(i + k, is_formal)->size = 8;
      }
      // A structure under 8 bytes sits right-justified in its doubleword,
      // in memory as in its register: both sides and va_arg agree.
      if (s < 8) {
        a.offset = c + (8 - s);
        occupied = 8;
      } else {
        a.offset = c;
        occupied = s;
      }
    } else {
      const int g = TY_Reg_Size(ty);
      const bool vector = !ellipsis && g == 16 && ty->kind == KIND_SCALAR && is_vector_ty(ty);
      const bool flt = !ellipsis && Targ_HW_Float && is_float_ty(ty) && TY_BETYPE(ty) != BETYPE_R16;
      if (vector) {
        if (nvector < vector_regs) {
          a.flags |= ARG_IN_REG;
          a.tn = slot_tn(RPC_VECTOR, nvector++, is_formal);
        }
      } else if (flt) {
        if (nfloat < float_regs) {
          a.flags |= ARG_IN_REG;
          a.tn = slot_tn(g == 8 ? RPC_DOUBLE : RPC_FLOAT, nfloat++, is_formal);
        }
      } else if (i < 8) {
        a.flags |= ARG_IN_REG;
        a.tn = GPR_Param_TN(i, is_formal);
        if (g == 16) {
          a.flags |= ARG_GPR_PAIR;
          // At doubleword 7 the second half has no GPR: it stays in memory
          // at 112, where the caller's copy of the whole value lies.
          a.tn2 = i + 1 < 8 ? GPR_Param_TN(i + 1, is_formal) : nullptr;
          if (a.tn2) a.tn2->size = 8;
        }
        if (g > 4) a.tn->size = (int16_t)(g > 8 ? 8 : g);
      }
      if ((is_formal || is_float_ty(ty)) && ty->size <= 4) {
        a.offset = c + (8 - ty->size);
        occupied = 8;
      } else {
        a.offset = c;
        occupied = g;
      }
    }
    trace_arg(index, a, occupied);
    c = (a.offset > c ? c : a.offset) + occupied;
  }
  int32_t size = round_up(c, Targ_Vector ? 16 : 8) - base;
  return size < 64 ? 64 : size;
}

Arg_Rec *Arg_Offsets_For_TY(TY *ty, bool is_formal, bool *in_register) {
  Arg_Rec *a = (Arg_Rec *)mem_alloc_phase(2 * sizeof(Arg_Rec));
  a[0] = Arg_Rec{};
  a[1] = Arg_Rec{};
  a[0].ty = ty;
  int16_t saved[8] = {};
  if (is_formal)
    for (int i = 0; i < 8; ++i)
      if (TN *t = GPR_Param_TN(i, true)) saved[i] = t->size;
  Arg_Offsets(a, is_formal);
  if (is_formal)
    for (int i = 0; i < 8; ++i)
      if (TN *t = GPR_Param_TN(i, true)) t->size = saved[i];
  if (in_register) *in_register = a[0].flags & ARG_IN_REG;
  return a;
}

ND *D64_Piece_Tree(const D64_Piece &p, TY *ty, ND *object, int32_t line) {
  ND *at = Make_Int_Const_Node(p.offset, BETYPE_I4);
  if (p.file == 'f') return Make_Node_2(p.size == 8 ? TO_BYTE8F : TO_BYTE4F, Copy_Tree(object), at, line);
  if (p.file == 'v') return Make_Node_2(TO_BYTE16, Copy_Tree(object), at, line);
  ND *word = Make_Node_2(TO_BYTE8, Copy_Tree(object), at, line);
  // A structure under 8 bytes is right-justified: the bytes before it in
  // its doubleword are none of its own and go as zeros.
  if (ty->size >= 8) return word;
  return Make_Node_2(OP_BAND, word, Make_Int_Const_Node((int64_t)((uint64_t(1) << (8 * ty->size)) - 1), BETYPE_U8),
                     line);
}

Arg_Rec *Pack_If_In_Registers(bool is_formal, TY *ty) {
  if (!ty || ty->kind != KIND_STRUCT || !(ty->attr & TYA_D64)) return nullptr;
  bool in_register = false;
  Arg_Rec *a = Arg_Offsets_For_TY(ty, is_formal, &in_register);
  return in_register ? a : nullptr;
}

int Return_Style_For_TY(TY *ty) {
  if (!ty || ty->kind != KIND_STRUCT) return 1;
  if (ty->attr & TYA_IN_MEMORY) return 3;
  if (Pack_If_In_Registers(false, ty)) return 1;
  TY *single = Is_Single_Scalar_Struct(ty);
  switch (ctrl_num(CTRL_retstruct)) {
    // Two doublewords at most come back in registers; a larger structure
    // in memory.
    case 2: return ty->size <= 16 ? 1 : 3;
    case 1: return single && FETYPE_Is_Vector(TY_FETYPE(single)) ? 1 : 3;
    default: return 3;
  }
}

int Func_Return_Style(ST *routine) {
  TY *ret = routine ? routine->ty : nullptr;
  if (routine && (routine->flags_b & B_REG_RETURN) && Is_Single_Scalar_Struct(ret)) return 1;
  return Return_Style_For_TY(ret);
}

int How_To_Return_ND(ND *callee) {
  if (callee->opcode == TK_ID && callee->st && ST_class(callee->st) == CLASS_FUNC) return Func_Return_Style(callee->st);
  TY *ty = Tree_TY(callee);
  if (ty && ty->kind == KIND_POINTER) ty = TY_pointee(ty);
  if (!ty || ty->kind != KIND_FUNCTION) {
    SET_ERROR_SITE("arg_layout", 2);
    Fatal_Error("Expected ID or DEREF in How_To_Return_ND");
  }
  return Return_Style_For_TY(TY_ret(ty));
}

TY *Returns_Single_Scalar_Struct(ND *call) {
  if (call->opcode != TO_CALL) return nullptr;
  TY *ty = Tree_TY(call);
  TY *s = Is_Single_Scalar_Struct(ty);
  if (!s || call->nkids == 0 || How_To_Return_ND(Kid(call, 0)) != 1) return nullptr;
  return s;
}

int Reg_Size_For_Result(TY *ty) {
  int size = ty->size < 4 ? 4 : ty->size;
  if (Targ_HW_Float && is_float_ty(ty) && !Op_Desc_Valid(OP_FADDSSS)) size = size < 8 ? 8 : size;
  return size;
}
