// Calls, routine entries and returns.
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/elem_access.h"
#include "com/ir/frame.h"
#include "com/ir/inline_asm.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "com/irb/irb_eh.h"
#include "pwr/com/configur.h"
#include "pwr/com/irb/arg_layout.h"
#include "pwr/com/irb/targ_hooks.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

namespace {

// The result TNs of the routine's calls whose register holds an integer
// value's extension to the whole register (the callee extends a result
// narrower than the register), for the routine of that serial only (a later
// routine's TNs may reuse the storage).
std::unordered_map<const TN *, int> narrow_results;  // bits, negated for a signed type
uint32_t narrow_results_routine;

void note_narrow_result(const TN *call, TY *ret) {
  if (!ret || ret->kind != KIND_SCALAR || Is_Float_TY(ret) || (ret->size != 1 && ret->size != 2 && ret->size != 4)) return;
  if (narrow_results_routine != PU().serial) narrow_results.clear();
  narrow_results_routine = PU().serial;
  narrow_results[call] = Is_Signed_Int_TY(ret) ? -8 * ret->size : 8 * ret->size;
}

int32_t call_serial;

TN *push(ND *node, int size, TN *value, TN *where, TN *position) {
  INS *ins = Gen_Op_INS(node, OP_PUSHARG, nullptr, size, true, true, 3, value, where, position);
  Append_INS(ins);
  ins->result->flags |= TN_ARG | TN_DUMMY;
  value->flags &= ~TN_LIVE;
  return ins->result;
}

TN *extend(ND *node, TN *v, TY *ty) {
  if (!Targ_GPR64 || v->size >= 8) return v;
  int op = Ext_Opcode_If_Needed(ty, v);
  if (!op) return v;
  INS *e = Gen_Op_INS(node, op, nullptr, 4, false, true, 1, v);
  Append_INS(e);
  return e->result;
}

// A floating value passed or returned in a general register, and back: the
// core has no move between the two register files, so the value goes
// through a stack temporary, stored as one kind and read as the other.
TN *through_stack(ND *node, TN *v, bool dbl, bool to_float) {
  ND *tmp = Gen_Stack_Temp(BETYPE_TY(BETYPE_I8), true);
  ND *zero = Make_Int_Const_Node(0, BETYPE_I4);
  const int as_float = dbl ? TO_BYTE8F : TO_BYTE4F, as_bits = dbl ? TO_BYTE8 : TO_BYTE4;
  Irb_Assign(nullptr, Make_Node_2(to_float ? as_bits : as_float, Copy_Node(tmp), zero, node->line), v);
  TN *r = Irb_Expr(Make_Node_2(to_float ? as_float : as_bits, Copy_Node(tmp), zero, node->line));
  if (to_float) r->flags |= TN_FLOAT;
  return r;
}
TN *float_bits(ND *node, TN *v) { return through_stack(node, v, v->size == 8, false); }
TN *bits_float(ND *node, TN *v, bool dbl) { return through_stack(node, v, dbl, true); }

// Whether a floating result of this size comes back in a general register.
bool float_result_in_gpr(int size, bool formal) {
  TN *r = formal ? Formal_Result_TN_By_Size(true, size, 0) : Actual_Result_TN_By_Size(true, size, 0);
  return r && !(r->flags & TN_FLOAT);
}

// The outgoing home of a structure argument.
// A vector through the ellipsis travels as its memory image: stored to
// its quadword of the argument area, whose doublewords the general
// registers then carry; so do aggregates.
bool passed_as_image(const Arg_Rec &r) {
  return !Scalar_Passable_TY(r.ty) ||
         ((r.flags & ARG_ELLIPSIS) && r.ty->kind == KIND_SCALAR && TY_BETYPE(r.ty) == BETYPE_V16);
}

ND *arg_home(TY *ty, int32_t offset, int index) {
  ST *st = New_ST(0, 0);
  char name[48];
  std::snprintf(name, sizeof name, "ACT%%%d%%%d", (int)call_serial, index);
  st->name = Copy_Str_Global(name);
  st->ty = ty;
  Set_ST_class(st, CLASS_VAR);
  Set_ST_sclass(st, SCLASS_LOCAL);
  st->base = PU().stack_st;
  st->ofst = offset;
  st->flags_c |= C_ADDR_TAKEN;
  return Make_ID_Node(st);
}

}  // namespace

TN *Irb_Find_Call(ND *tree) {
  for (int guard = 0; guard < 1000000; ++guard) {
    if (tree->opcode == TO_CALL) {
      TN *v = Irb_Call(tree, true, nullptr);
      TY *ty = Tree_TY(tree);
      if (ty && (ty->kind == KIND_SCALAR || ty->kind == KIND_POINTER)) *tree = *Make_TN_Node(v);
      return v;
    }
    if ((tree->opcode == TO_ARRAYELT || tree->opcode == TO_MOS) && tree->nkids) {
      tree = Kid(tree, 0);
      continue;
    }
    return nullptr;
  }
  return nullptr;
}

namespace {

// The argument records of a call: the routine's parameter TYs up to an
// ellipsis, the arguments' own TYs after it. Answers whether the callee
// has no prototype: its arguments (promoted by the front end) then go by
// their own TYs, as to a routine whose parameters have those types, which
// is how a routine defined in the old style receives them.
bool call_arg_recs(ND *call, std::vector<Arg_Rec> &recs) {
  ND *callee = Kid(call, 0);
  const int nargs = (int)call->nkids - 1;
  // The parameter list: the routine's own function type for a direct
  // call, the pointed-to function type otherwise.
  TY *fty = nullptr;
  if (callee->opcode == TK_ID && callee->st && ST_class(callee->st) == CLASS_FUNC) fty = ST_fty(callee->st);
  if (!fty) {
    TY *t = Tree_TY(callee);
    if (t && t->kind == KIND_POINTER) t = TY_pointee(t);
    if (t && t->kind == KIND_FUNCTION) fty = t;
  }
  const PARAM *param = fty ? TY_params(fty) : nullptr;
  const bool unprototyped = fty && !param;
  bool ellipsis = !fty;
  recs.assign((size_t)nargs + 1, Arg_Rec{});
  // A result in memory: the translator passes its address first, ahead of
  // the parameters of the function type.
  TY *ret = Tree_TY(call);
  const bool hidden = nargs > 0 && ret && (ret->kind == KIND_STRUCT || ret->kind == KIND_ARRAY) &&
                      How_To_Return_ND(callee) == 3 &&
                      !(param && (param->flags & PARAMF_ARTIFICIAL) && param->name &&
                        std::strcmp(param->name, "HIDDEN%") == 0);
  for (int i = 0; i < nargs; ++i) {
    if (hidden && i == 0) {
      TY *t = Tree_TY(Kid(call, 1));
      recs[0].ty = t && t->kind == KIND_POINTER ? t : Make_Ptr_TY(ret);
      continue;
    }
    if (param && (param->flags & (PARAMF_ELLIPSIS | PARAMF_v))) ellipsis = true;
    if (!param && !unprototyped) ellipsis = true;
    ND *a = Kid(call, (uint32_t)i + 1);
    recs[i].ty = !ellipsis && param && param->ty ? param->ty : Tree_TY(a);
    if (ellipsis) recs[i].flags = ARG_ELLIPSIS;
    if (param && !(param->flags & PARAMF_ELLIPSIS)) param = param->next;
    if (a->opcode == TO_REF) recs[i].ty = Make_Ptr_TY(recs[i].ty ? recs[i].ty : BETYPE_TY(BETYPE_I4));
    if (!recs[i].ty) recs[i].ty = BETYPE_TY(BETYPE_I4);
  }
  return unprototyped;
}

}  // namespace

int32_t Call_Arg_Area(ND *call) {
  std::vector<Arg_Rec> recs;
  call_arg_recs(call, recs);
  return Arg_Offsets(recs.data(), false);
}

namespace {
TN *build_call(ND *call, bool value_wanted, TN *target);
}

// With exception regions, the call's landing pad (if any) ends its block.
TN *Irb_Call(ND *call, bool value_wanted, TN *target) {
  if (const Inline_Asm *a = Inline_Asm_Of_Call(call)) {
    Irb_Inline_Asm(call, a);
    return nullptr;
  }
  TN *result = build_call(call, value_wanted, target);
  Irb_EH_Call_Built(call);
  return result;
}

namespace {
// The hardware number of the register a parameter TN is bound to.
int hw_number_of(const TN *tn) { return Reg_Row(tn->reg).number; }

// A D64 structure result, in the registers it would travel in as a lone
// first argument: each is read at once after the call (all of them before
// anything else can reuse one) into a temporary as wide as the image,
// whose structure becomes the call's value.
ND *d64_result_home(ND *call, TY *ret, const Arg_Rec &pack) {
  const int32_t s = ret->size;
  const int32_t base = s < 8 ? 8 - s : 0;
  const int32_t n = s < 8 ? 1 : (s + 7) / 8;
  TY *unit = BETYPE_TY(BETYPE_U8);
  TY *image = n == 1 ? unit : Find_Derived_TY(unit, n);
  // Aligned as the structure is: its vector members are read and written
  // with the quadword instructions.
  if (ret->align > image->align) {
    image = Copy_TY(image);
    image->align = ret->align;
  }
  ND *wide = Gen_Stack_Temp(image, true);
  std::vector<TN *> values;
  for (int k = 0; k < pack.npieces; ++k) {
    const D64_Piece &p = pack.pieces[k];
    const int mop = p.file == 'f' ? MOP_freg : p.file == 'v' ? MOP_vreg : MOP_reg;
    const int size = p.file == 'v' ? 16 : 8;
    INS *r = Gen_Op_INS(call, OP_MACHINE, nullptr, size, true, false, 2, Gen_Lit_TN(mop, 4),
                        Gen_Lit_TN(hw_number_of(p.tn), 4));
    Append_INS(r);
    if (p.file == 'f') r->result->flags |= TN_FLOAT;
    if (p.file == 'v') r->result->flags = (r->result->flags & ~TN_FLOAT) | TN_VECTOR;
    r->result->flags |= TN_LIVE;
    values.push_back(r->result);
  }
  for (int k = 0; k < pack.npieces; ++k) {
    const D64_Piece &p = pack.pieces[k];
    const int op = p.file == 'v' ? TO_BYTE16 : p.file == 'r' ? TO_BYTE8 : p.size == 8 ? TO_BYTE8F : TO_BYTE4F;
    TN *v = values[(size_t)k];
    // A single float arrives in its register in double format.
    if (p.file == 'f' && p.size == 4) {
      INS *c = Gen_Op_INS(call, OP_FDTOS, nullptr, 4, true, false, 1, v);
      Append_INS(c);
      v = c->result;
      v->flags |= TN_FLOAT;
    }
    Irb_Assign(nullptr, Make_Node_2(op, Copy_Node(wide), Make_Int_Const_Node(base + p.offset, BETYPE_I4), call->line), v);
  }
  ND *at = Make_Node_1(TO_ADDR, wide, call->line);
  if (base) at = Make_Node_2(OP_IADD, at, Make_Int_Const_Node(base, BETYPE_I4), call->line);
  return Make_Node_1(TO_DEREF, Make_Convert_Node(Make_Ptr_TY(ret), at), call->line);
}

TN *build_call(ND *call, bool value_wanted, TN *target) {
  ++call_serial;
  ND *callee = Kid(call, 0);
  const int nargs = (int)call->nkids - 1;
  std::vector<Arg_Rec> recs;
  const bool unprototyped = call_arg_recs(call, recs);
  int32_t area = Arg_Offsets(recs.data(), false);
  PU_IR &p = PU();
  if (area > p.actual_arg_size) p.actual_arg_size = area;
  p.leaf = false;
  // Values of the arguments, in order; structures go to memory afterwards.
  std::vector<TN *> values((size_t)nargs, nullptr);
  // A floating argument to a routine without a prototype, in a float
  // register or in memory alone, also goes where a variadic routine reads
  // it: in its doubleword's general register, or past the eighth in its
  // doubleword of the area.
  std::vector<TN *> shadows((size_t)nargs, nullptr);
  for (int i = 0; i < nargs; ++i) {
    ND *a = Kid(call, (uint32_t)i + 1);
    TY *aty = Tree_TY(a);
    const bool aggregate = aty && (aty->kind == KIND_STRUCT || aty->kind == KIND_ARRAY) && a->opcode != TO_REF;
    // An aggregate is copied from its object: the value wrapper goes.
    while (aggregate && a->opcode == TO_VAL && a->nkids) *a = *Kid(a, 0);
    // An aggregate holding a call is evaluated first: the inner call would
    // overwrite the outgoing area.
    const bool single = aggregate && Is_Single_Scalar_Struct(aty);
    if (aggregate && (Tree_Has_Call(a) || (single && Elem_Access_Tree(a, -1) == nullptr))) {
      ND *tmp = Gen_Stack_Temp(aty, false);
      Irb_Stmt(Make_Node_2(TO_LET, tmp, a, call->line));
      *a = *Copy_Node(tmp);
    }
    if (passed_as_image(recs[i])) continue;
    TY *ext_ty = a->opcode == TO_REF ? recs[i].ty : aty ? aty : recs[i].ty;
    if (TY *s = aggregate ? Is_Single_Scalar_Struct(aty) : nullptr) {
      *a = *Scalar_Elem_Tree(a);
      ext_ty = s;
    }
    TN *v = Irb_Expr(a);
    v = extend(a, v, ext_ty);
    if ((v->flags & TN_FLOAT) && recs[i].tn && !(recs[i].tn->flags & TN_FLOAT)) v = float_bits(a, v);
    // An incoming argument register passed on is read before the pushes
    // write the outgoing ones (the same registers).
    if (Is_Formal_Param_Reg_TN(v)) {
      INS *c = Gen_Op_INS(a, OP_COPY, New_TN(v->size, (v->flags & TN_FLOAT) != 0, (v->flags & TN_VECTOR) != 0),
                          v->size, true, false, 1, v);
      Append_INS(c);
      v = c->result;
    }
    v->flags |= TN_LIVE;
    values[i] = v;
    const bool in_gpr = recs[i].tn && !(recs[i].tn->flags & TN_FLOAT);
    if (unprototyped && (v->flags & TN_FLOAT) && !in_gpr) {
      TN *s = (recs[i].offset - ARG_AREA_BASE) / 8 < 8 ? float_bits(a, v) : recs[i].tn ? v : nullptr;
      if (s) s->flags |= TN_LIVE;
      shadows[i] = s;
    }
  }
  // The callee: a routine symbol is called directly by its code label.
  TN *callee_tn;
  if (callee->opcode == TK_ID && callee->st && ST_class(callee->st) == CLASS_FUNC) {
    // The whole name: one cut short would call another symbol.
    const std::string name = std::string(".") + (callee->st->name ? callee->st->name : "");
    callee_tn = Gen_Sym_Lit_TN(Copy_Str_Global(name.c_str()), false);
    callee->st->flags_a |= A_MARK;
    PU().callee_sts[callee_tn] = callee->st;
  } else if (callee->opcode == TO_DEREF && callee->nkids) {
    // A call through a pointer: the routine is where the pointer points.
    callee_tn = Irb_Expr(Kid(callee, 0));
  } else {
    callee_tn = Irb_Expr(callee);
  }
  // Structures: assigned to their homes, their doublewords below the end of
  // the GPR area read back for the GPRs.
  struct Gpr_Word {
    TN *value;
    int index;
  };
  std::vector<Gpr_Word> words;
  // The register pieces of D64 structures: read from the structure's copy
  // in the area (which also leaves the memory pieces where they belong).
  struct Reg_Piece {
    TN *value;
    TN *reg;
  };
  std::vector<Reg_Piece> pieces;
  for (int i = 0; i < nargs; ++i) {
    if (!passed_as_image(recs[i])) continue;
    ND *a = Kid(call, (uint32_t)i + 1);
    ND *home = arg_home(recs[i].ty, recs[i].offset, i + 1);
    Irb_Stmt(Make_Node_2(TO_LET, home, a, call->line));
    if (recs[i].pieces) {
      for (int k = 0; k < recs[i].npieces; ++k) {
        const D64_Piece &p = recs[i].pieces[k];
        TN *v = Irb_Expr(D64_Piece_Tree(p, recs[i].ty, home, call->line));
        v->flags |= TN_LIVE;
        pieces.push_back(Reg_Piece{v, p.tn});
      }
      continue;
    }
    const int32_t start = recs[i].offset & ~7;
    const int32_t end = (recs[i].offset + recs[i].ty->size + 7) & ~7;
    for (int32_t dw = start; dw < end && dw < ARG_GPR_END; dw += 8) {
      ND *piece = Make_Node_2(TO_BYTE8, Copy_Node(home), Make_Int_Const_Node(dw - recs[i].offset, BETYPE_I4), call->line);
      TN *v = Irb_Expr(piece);
      v->flags |= TN_LIVE;
      words.push_back(Gpr_Word{v, (dw - ARG_AREA_BASE) / 8});
    }
  }
  INS *init = Gen_Op_INS(Copy_Node(call), OP_INITCALL, nullptr, 4, true, true, 0);
  Append_INS(init);
  init->result->flags |= TN_CALL | TN_DUMMY;
  for (int i = 0; i < nargs; ++i) {
    ND *a = Kid(call, (uint32_t)i + 1);
    if (!values[i]) {
      INS *ins = Gen_Op_INS(a, OP_PUSHARG, nullptr, 4, true, true, 1, Gen_Lit_TN(i * 4, 4));
      Append_INS(ins);
      ins->result->flags |= TN_ARG | TN_DUMMY;
      continue;
    }
    if (TN *s = shadows[i]) {
      const int dw = (recs[i].offset - ARG_AREA_BASE) / 8;
      if (TN *gpr = dw < 8 ? GPR_Param_TN(dw, false) : nullptr) {
        gpr->size = 8;
        push(a, 8, s, Gen_Lit_TN(gpr->number, 4), Gen_Lit_TN(-gpr->number, 4));
      } else {
        push(a, s->size, s, Gen_Lit_TN(0, 4), Gen_Lit_TN(recs[i].offset, 4));
      }
    }
    if (recs[i].tn) {
      push(a, 4, values[i], Gen_Lit_TN(recs[i].tn->number, 4), Gen_Lit_TN(-recs[i].tn->number, 4));
    } else {
      push(a, values[i]->size, values[i], Gen_Lit_TN(0, 4), Gen_Lit_TN(recs[i].offset, 4));
    }
  }
  for (const Gpr_Word &w : words) {
    TN *gpr = GPR_Param_TN(w.index, false);
    push(call, 8, w.value, Gen_Lit_TN(gpr->number, 4), Gen_Lit_TN(-gpr->number, 4));
  }
  for (const Reg_Piece &p : pieces) push(call, 4, p.value, Gen_Lit_TN(p.reg->number, 4), Gen_Lit_TN(-p.reg->number, 4));
  TY *ret = Tree_TY(call);
  // void is a 4-byte scalar of the front end's void type: no result to
  // copy out of r3.
  const bool no_result = !ret || ret->size == 0 || (ret->kind == KIND_SCALAR && TY_FETYPE(ret) == FETYPE_VOID);
  int style = no_result ? 0 : How_To_Return_ND(callee);
  if (style == 0 || style == 3) {
    INS *ins = Gen_Op_INS(call, OP_VCALL, nullptr, 4, true, true, 1, callee_tn);
    Append_INS(ins);
    ins->result->flags |= TN_CALL | TN_DUMMY;
    return nullptr;
  }
  const bool aggregate = ret->kind == KIND_STRUCT || ret->kind == KIND_ARRAY;
  TY *single = aggregate ? Is_Single_Scalar_Struct(ret) : nullptr;
  if (Arg_Rec *pack = aggregate && style == 1 ? Pack_If_In_Registers(true, ret) : nullptr) {
    INS *ins = Gen_Op_INS(call, OP_VCALL, nullptr, 4, true, true, 1, callee_tn);
    Append_INS(ins);
    ins->result->flags |= TN_CALL | TN_DUMMY;
    *call = *d64_result_home(call, ret, pack[0]);
    return nullptr;
  }
  if (!aggregate && style == 1) {
    const int rsize = Reg_Size_For_Result(ret);
    // A floating result in a general register arrives as an integer.
    const bool in_gpr = Is_Float_TY(ret) && float_result_in_gpr(rsize, false);
    // Only a floating TY makes a floating result (a pointer to double is
    // an address).
    const bool flt = Is_Float_TY(ret) && !in_gpr;
    const bool vec = ret->kind == KIND_SCALAR && TY_BETYPE(ret) == BETYPE_V16;
    INS *ins = Gen_Op_INS(call, OP_CALL, New_TN(rsize, flt, vec), rsize, true, true, 1, callee_tn);
    Append_INS(ins);
    TN *r = ins->result;
    r->flags |= TN_CALL;
    if (rsize == 4) note_narrow_result(r, ret);
    if (Is_Float_TY(ret)) {
      if (in_gpr) r = bits_float(call, r, r->size == 8);
      else r->flags |= TN_FLOAT;
    }
    ND *home = Gen_Radical_Var(ret);
    Irb_Assign(nullptr, home, r);
    if (!value_wanted) return nullptr;
    return Irb_Expr_To(home, target);
  }
  // A structure (or a two-register scalar) comes back in registers as its
  // memory image: a single scalar goes to its element; other values go in
  // doublewords (words for 4 bytes or less) to a temporary as wide as the
  // registers, whose first bytes are the value from now on (a temporary of
  // the value's own type may be smaller than the registers).
  ND *home;
  if (single && style == 1) {
    const int rsize = Reg_Size_For_Result(single);
    INS *ins = Gen_Op_INS(call, OP_CALL, nullptr, rsize, true, true, 1, callee_tn);
    Append_INS(ins);
    ins->result->flags |= TN_CALL;
    TN *r = ins->result;
    // As a scalar result: a float the return put in a general register
    // arrives as its bits.
    if (Is_Float_TY(single)) {
      if (float_result_in_gpr(rsize, false)) r = bits_float(call, r, r->size == 8);
      else r->flags |= TN_FLOAT;
    }
    home = Gen_Stack_Temp(ret, true);
    Irb_Assign(nullptr, Scalar_Elem_Tree(home), r);
  } else {
    const int32_t n = style == 2 ? 2 : (ret->size + 7) / 8;
    if (n > 2) {
      SET_ERROR_SITE("irb_call", 1);
      Internal_Error("Irb_Call: attempt to receive a sequence of %d GPRs", (int)n);
    }
    const int h = n == 1 && ret->size <= 4 ? 4 : 8;
    TY *unit = BETYPE_TY(h == 4 ? BETYPE_U4 : BETYPE_U8);
    ND *wide = Gen_Stack_Temp(n == 1 ? unit : Find_Derived_TY(unit, n), true);
    for (int32_t k = 0; k < n; ++k) {
      INS *ins = Gen_Op_INS(call, k == 0 ? OP_CALL : OP_CALL2, nullptr, h, true, true, 1, callee_tn);
      Append_INS(ins);
      ins->result->flags |= TN_CALL;
      ND *piece = Make_Node_2(h == 4 ? TO_BYTE4 : TO_BYTE8, Copy_Node(wide), Make_Int_Const_Node(k * h, BETYPE_I4), call->line);
      Irb_Assign(nullptr, piece, ins->result);
    }
    home = Make_Node_1(TO_DEREF, Make_Convert_Node(Make_Ptr_TY(ret), Make_Node_1(TO_ADDR, wide, call->line)), call->line);
  }
  *call = *home;
  if (!value_wanted) return nullptr;
  if (single) return Irb_Expr_To(Scalar_Elem_Tree(call), target);
  return aggregate ? nullptr : Irb_Expr_To(call, target);
}
}  // namespace

int Call_Result_Extension(const TN *result, bool *is_signed) {
  if (!result || narrow_results_routine != PU().serial) return 0;
  const auto it = narrow_results.find(result);
  if (it == narrow_results.end()) return 0;
  *is_signed = it->second < 0;
  return it->second < 0 ? -it->second : it->second;
}

namespace {

// The profiling hooks: one external routine each, named by the controls
// hookentry and hookexit or by the conventional names.
void call_profile_hook(bool entry, ST *routine, int32_t line) {
  const ctrl_list_node *given = ctrl_items(entry ? CTRL_hookentry : CTRL_hookexit);
  const char *name = given && given->text && *given->text ? given->text
                     : entry                               ? "__cyg_profile_func_enter"
                                                           : "__cyg_profile_func_exit";
  // One symbol per unit: the lookup makes it the first time.
  ST *hook = Extern_Routine_ST(name);
  if (!routine) return;
  // The return address: the link register's value on entry, which the
  // return-address operation reads (the link register itself names no
  // general register an argument could be copied from).
  ND *ra = Make_Node_2(OP_MACHINE, Make_Int_Const_Node(MOP_return_address, BETYPE_I4),
                       Make_Int_Const_Node(0, BETYPE_I4), line);
  ND *args[3] = {Make_ID_Node(hook), Make_Node_1(TO_VAL, Make_Node_1(TO_ADDR, Make_ID_Node(routine), line), line),
                 Make_Node_1(TO_VAL, ra, line)};
  Irb_Call(Make_Node_N(TO_CALL, 3, args, line), false, nullptr);
}

}  // namespace

void Define_Register_Formals(ST *routine) {
  for (PARAM *p = routine ? ST_params(routine) : nullptr; p; p = p->next) {
    ST *f = (ST *)p->entity;
    if (!f || ST_formal_kind(f) != FORMAL_REG || !ST_reg_tn(f) || ST_reg_tn(f)->definer) continue;
    TN *tn = ST_reg_tn(f);
    INS *ins = Gen_Op_INS(Make_ID_Node(f), OP_PLACEHOLDER, tn, TY_Reg_Size(f->ty), false, true, 0);
    tn->definer = ins;
    tn->flags |= TN_DUMMY;
    if (ID_Can_Be_Radical(Make_ID_Node(f))) {
      tn->flags |= TN_RADICAL;
      f->tn = tn;
    }
  }
}

void Irb_Entry(ND *node, int32_t number) {
  ND *fn = node->opcode == FN_ENTRY ? node : Kid(node, node->nkids > 1 && Kid(node, 0)->opcode == TK_LABEL ? 1 : 0);
  if (fn->opcode == TO_FUNCTION || fn->opcode == TO_VOID_FUNCTION) {
    BB *first = PU().first_bb;
    first->flags |= BBF_ENTRY;
    Entry_Rec *e = (Entry_Rec *)mem_alloc_pu(sizeof(Entry_Rec));
    ST *st = nullptr;
    for (uint32_t i = 0; i < fn->nkids && !st; ++i)
      if (Kid(fn, i)->opcode == TK_ID) st = Kid(fn, i)->st;
    if (!st && Cur_PU) st = Cur_PU->pu_st;
    e->st = st;
    e->first_line = number ? number : 1;
    e->last_line = Irb_Root_Line();
    first->entry = e;
    Fall_Into_New_BB();
    Define_Register_Formals(st);
    if (ctrl_num(CTRL_hooktrace) & 1) call_profile_hook(true, st, fn->line);
    Fall_Into_New_BB();
    return;
  }
  if (fn->opcode == FN_ENTRY) subsystem_not_available("secondary entry points");
  Report_Msg(1041, Op_Name(fn->opcode), "Irb_Entry");
}

namespace {

// Extension of a result: a single scalar is copied with its sign or zero
// extension to the full register; any other scalar as its TY asks.
TN *extend_result(ND *e, TN *v, TY *rty, bool single) {
  int op = 0;
  if (single) {
    const bool copies = Op_Desc_Valid(OP_COPY4S) && Op_Desc_Valid(OP_COPY4Z);
    if (rty->kind == KIND_POINTER) op = Op_Desc_Valid(OP_COPY4Z) ? OP_COPY4Z : OP_COPY;
    else if (rty->kind == KIND_SCALAR && !Is_Float_TY(rty) && rty->size <= 4)
      op = !copies ? OP_COPY : Is_Signed_Int_TY(rty) ? OP_COPY4S : OP_COPY4Z;
  } else if (rty->kind == KIND_SCALAR || rty->kind == KIND_POINTER) {
    op = Ext_Opcode_If_Needed(rty, v);
  }
  if (!op) return v;
  INS *x = Gen_Op_INS(e, op, nullptr, 4, false, true, 1, v);
  Append_INS(x);
  return x->result;
}

// A value that can be read in place: built prefixes and assignments first,
// anything else through a temporary.
ND *value_in_place(ND *e) {
  while (e->opcode == TO_COMMA && e->nkids) {
    for (uint32_t i = 0; i + 1 < e->nkids; ++i) Irb_Stmt(Kid(e, i));
    e = Kid(e, e->nkids - 1);
  }
  switch (e->opcode) {
    case TK_ID: case TO_MOS: case TO_ARRAYELT: case TO_DEREF: return e;
    case TO_CALL: case TO_VIRTCALL: Irb_Call(e, false, nullptr); return e;
    case TO_LET: Irb_Stmt(e); return Copy_Tree(Kid(e, 0));
    default: break;
  }
  ND *tmp = Gen_Stack_Temp(Tree_TY(e), true);
  Irb_Stmt(Make_Node_2(TO_LET, tmp, e, e->line));
  return Copy_Node(tmp);
}

}  // namespace

void Irb_Return(ND *node) {
  ND *e = node && node->opcode == TO_RETURN ? (node->nkids ? Kid(node, 0) : nullptr) : node;
  TY *ety = e && e->opcode != TO_NIL ? Tree_TY(e) : nullptr;
  // The value may open blocks of its own (a conditional, && or ||): the
  // return's exit values belong to the block current once it is built.
  BB *exit = Irb.cur_bb;
  if (ety && ety->size) {
    ST *pu = Cur_PU ? Cur_PU->pu_st : nullptr;
    TY *rty = pu && pu->ty ? pu->ty : ety;
    const int style = Func_Return_Style(pu);
    TY *single = style == 1 ? Is_Single_Scalar_Struct(ety) : nullptr;
    const bool aggregate = ety->kind == KIND_STRUCT || ety->kind == KIND_ARRAY;
    if (aggregate && style == 3) {
      // The translator stores a result returned in memory itself.
      SET_ERROR_SITE("irb_call", 3);
      Internal_Error("Irb_Return: a structure returned in memory reached the return as a value");
    }
    const bool in_regs = !single && (aggregate || style == 2);
    TN *first = nullptr, *second = nullptr;
    if (Arg_Rec *pack = aggregate && style == 1 ? Pack_If_In_Registers(false, ety) : nullptr) {
      // A D64 structure: every piece is computed first, then each goes to
      // the result register of its argument slot as the block's last
      // instructions.
      ND *v = value_in_place(e);
      std::vector<TN *> values;
      for (int k = 0; k < pack->npieces; ++k) {
        TN *t = Irb_Expr(D64_Piece_Tree(pack->pieces[k], ety, v, e->line));
        t->flags |= TN_LIVE;
        values.push_back(t);
      }
      for (int k = 0; k < pack->npieces; ++k) {
        const D64_Piece &p = pack->pieces[k];
        const int mop = p.file == 'f' ? MOP_setfreg : p.file == 'v' ? MOP_setvreg : MOP_setreg;
        INS *ins = Gen_Op_INS(e, OP_VMACHINE, nullptr, 4, true, false, 3, Gen_Lit_TN(mop, 4),
                              Gen_Lit_TN(hw_number_of(p.tn), 4), values[(size_t)k]);
        Append_INS(ins);
        ins->result->flags |= TN_DUMMY | TN_VOLATILE;
      }
    } else if (single) {
      ND *v = value_in_place(e);
      e = Scalar_Elem_Tree(v);
      if (!e) {
        // The scalar of a value that no access reaches: through memory.
        ND *tmp = Gen_Stack_Temp(ety, true);
        Irb_Stmt(Make_Node_2(TO_LET, tmp, v, v->line));
        e = Scalar_Elem_Tree(Copy_Node(tmp));
      }
      first = extend_result(e, Irb_Expr(e), single, true);
    } else if (in_regs) {
      // The memory image in doublewords (a word for 4 bytes or less).
      const int32_t n = style == 2 ? 2 : (ety->size + 7) / 8;
      if (n > 2) {
        SET_ERROR_SITE("irb_call", 2);
        Internal_Error("Irb_Return: attempt to return a sequence of %d GPRs", (int)n);
      }
      ND *v = value_in_place(e);
      const int h = n == 1 && ety->size <= 4 ? 4 : 8;
      for (int32_t k = 0; k < n; ++k) {
        TN *t = Irb_Expr(Make_Node_2(h == 4 ? TO_BYTE4 : TO_BYTE8, Copy_Tree(v), Make_Int_Const_Node(k * h, BETYPE_I4), e->line));
        t->flags |= TN_LIVE;
        if (k == 0) first = t;
        else second = t;
      }
    } else {
      first = extend_result(e, Irb_Expr(e), rty, false);
    }
    if (first && (first->flags & TN_FLOAT) && float_result_in_gpr(first->size, true)) first = float_bits(e, first);
    exit = Irb.cur_bb;
    exit->ret[0] = first;
    exit->ret[1] = second;
  }
  exit->ret[2] = Irb_TNs().ret_addr;
  if (ctrl_num(CTRL_hooktrace) & 2) call_profile_hook(false, Cur_PU ? Cur_PU->pu_st : nullptr, node ? node->line : 0);
}
