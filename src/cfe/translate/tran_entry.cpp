#include "cfe/translate/tran_debug.h"
#include "cfe/translate/tran_entry.h"

#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/lower_code.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_types.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/driver/string_pool.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/elem_access.h"
#include "com/ir/frame.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tn.h"
#include "com/ir/tree_type.h"
#include "com/irb/va_expand.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_expr.h"
#include "pwr/com/irb/arg_layout.h"

namespace {

ST* new_formal(const char* name, TY* ty, int32_t line, int32_t offset) {
  ST* st = New_ST(line, 0);
  Set_ST_class(st, CLASS_VAR);
  Set_ST_sclass(st, SCLASS_FORMAL);
  st->name = st->username = name;
  st->ty = ty;
  st->base = PU().formal_st;
  st->ofst = offset;
  return st;
}

// An incoming register formal that only carries the argument into the
// memory home of the declared formal.
ST* register_carrier(const char* name, TY* ty, TN* reg, int32_t line) {
  ST* st = new_formal(name, ty, line, ST_UNALLOCATED);
  st->flags_c |= FORMAL_REG;
  Set_ST_reg_tn(st, reg);
  st->flags_a |= A_ARTIFICIAL;
  return st;
}

void append(std::vector<ND*>* code, ND* stmt) { code->push_back(stmt); }

// The last named formal of the routine being translated when it takes a
// variable argument list.
ST* last_named_formal;

ST* info_st_of_last(const std::vector<il_variable*>& params) { return variable_info(params.back()).st; }

// The type an argument of a routine without a prototype arrives in: the
// caller applied the default promotions (float to double, the small
// integers to int), or none when the formal's own type arrives.
TY* promoted_passing_type(TY* declared) {
  if (!declared || declared->kind != KIND_SCALAR) return nullptr;
  switch (TY_BETYPE(declared)) {
    case BETYPE_R4: return BETYPE_TY(BETYPE_R8);
    case BETYPE_I1: case BETYPE_I2: return BETYPE_TY(BETYPE_I4);
    case BETYPE_U1: case BETYPE_U2: return BETYPE_TY(BETYPE_U4);
    default: return nullptr;
  }
}

}  // namespace

ND* tran_va_builtin(il_expr_node* e, bool want) {
  il_expr_node* list = operand_a(e);
  switch (e->operation.op) {
    case eok_va_start:
    case eok_va_start_single_arg: {
      // The GNU form names the last parameter; the argument area's layout
      // gives where the variadic arguments begin whatever it names.
      if (!last_named_formal) {
        Error_At_Current_Pos("GNU vararg built-ins not supported (check stdarg.h usage).");
        Terminate_Compilation();
      }
      ST* last = last_named_formal;
      ND* ap = tran_lvalue(list, list->type);
      if (!ap) return nullptr;
      ND* start = Va_Start_Value(Make_Node_1(TO_ADDR, Make_ID_Node(last), Cur_Src_Line), last->ty, last->ofst % 8);
      return make_assignment(ap, Promote_Type(start, Tree_TY(ap)), want);
    }
    case eok_va_arg: {
      ND* ap = tran_lvalue(list, list->type);
      if (!ap) return nullptr;
      return Fold_Node_1(TO_DEREF, Va_Arg_Address(ap, node_ty(e)), Cur_Src_Line);
    }
    case eok_va_end: {
      // Nothing to release, but the operand is still evaluated: its side
      // effects (va_end(*p++)) stay.
      ND* effects = list ? tran_expr(list, TE_VALUE) : nullptr;
      if (!want) return effects ? statement_of_tree(effects) : noop_node();
      if (!effects) return Make_Int_Const_Node(0, BETYPE_I4);
      return Make_Node_2(TO_COMMA, effects, Make_Int_Const_Node(0, BETYPE_I4), Cur_Src_Line);
    }
    case eok_va_copy: {
      ND* to = tran_lvalue(list, list->type);
      ND* from = tran_expr(operand_b(e), TE_VALUE);
      if (!to || !from) return nullptr;
      return make_assignment(to, from, want);
    }
    default:
      return nullptr;
  }
}

ND* tran_routine_entry(ST* routine, il_scope* body, ND** entry_code) {
  *entry_code = nullptr;
  const il_routine_type_supplement* sup = nullptr;
  if (il_type* rt = tran.routine ? skip_typerefs(tran.routine->type) : nullptr) sup = rt->routine.routine_supplement;
  const bool variadic = sup && (sup->routine_type_flags & rtf_has_ellipsis);
  const bool prototyped = sup && (sup->routine_type_flags & rtf_prototyped);
  last_named_formal = nullptr;
  // A result in memory: the caller passes its address ahead of the
  // arguments.
  const size_t hidden = Func_Return_Style(routine) == 3 ? 1 : 0;
  tran.hidden_result = nullptr;

  std::vector<il_variable*> params;
  for (il_variable* v = body->parameters; v; v = v->next) params.push_back(v);
  std::vector<Arg_Rec> recs(hidden + params.size() + 1, Arg_Rec{});
  std::vector<TY*> types(params.size());
  // Without a prototype a formal may arrive in another type than its own
  // (a float as a double): it then has an incoming formal of that type,
  // converted into the declared one at entry.
  std::vector<TY*> passing(params.size(), nullptr);
  if (hidden) recs[0].ty = Make_Ptr_TY(routine->ty);
  for (size_t i = 0; i < params.size(); ++i) {
    types[i] = tran_type(params[i]->type);
    // Under paramrestrict every pointer parameter is taken as restrict:
    // its own copy of the type, marked so, over the declared one.
    if (ctrl_num(CTRL_paramrestrict) && types[i] && types[i]->kind == KIND_POINTER &&
        !(types[i]->attr & TYA_RESTRICT)) {
      TY* r = Copy_TY(types[i]);
      r->flags |= types[i]->flags & TYF_CONST;
      r->attr |= TYA_RESTRICT;
      r->unq = types[i];
      types[i] = r;
    }
    if (!prototyped && !variadic) passing[i] = promoted_passing_type(types[i]);
    recs[hidden + i].ty = passing[i] ? passing[i] : types[i];
  }
  Arg_Offsets(recs.data(), true);

  std::vector<ST*> formals;  // in parameter-link order
  std::vector<ND*> code;
  if (hidden) {
    const int32_t line = body->body ? static_cast<int32_t>(body->body->position) : 0;
    ST* h = new_formal("_HIDDEN%ARG", recs[0].ty, line, recs[0].offset);
    h->flags_a |= A_ARTIFICIAL;
    if (recs[0].flags & ARG_IN_REG) {
      h->flags_c |= FORMAL_REG;
      Set_ST_reg_tn(h, recs[0].tn);
    }
    formals.push_back(h);
    tran.hidden_result = h;
  }
  int unnamed = 0;
  // A closure's call operator names its object "__closure", as the
  // reference compiler's debug information does.
  const il_type* self_class = sup && sup->this_class ? skip_typerefs(sup->this_class) : nullptr;
  const bool closure_object = self_class && (self_class->type_flags_3 & ctf3_lambda_closure);
  for (size_t i = 0; i < params.size(); ++i) {
    il_variable* v = params[i];
    const Arg_Rec& a = recs[hidden + i];
    const int32_t line = static_cast<int32_t>(v->header.position.seq);
    const char* name = v == body->this_parameter && closure_object ? "__closure"
                       : v->header.name ? strpool_save(v->header.name)
                                        : strpool_printf("NO%c%1d%c%%NAME", '.', unnamed++, '.');
    // In a variadic routine every named formal keeps its home in the
    // argument area, so va_start can step from the last one.
    const bool addr_taken = variadic || (v->variable_flags[1] & vf1_address_taken) ||
                            (v->variable_flags[3] & vf3_address_taken_extra);
    TY* ty = types[i];
    ST* st = new_formal(name, ty, line, a.offset);
    if (addr_taken) st->flags_c |= C_ADDR_TAKEN;
    if (!v->header.name) st->flags_a |= A_ARTIFICIAL;
    // An unnamed formal is described too, by its type alone: the
    // debugger reads the routine's parameter list from its formals.
    if (!v->header.name && tran_debug_on()) ST_Debug_Make(st)->unnamed = true;
    if (v->header.name || tran_debug_on()) {
      tran_debug_symbol(st);
      // A class passed in memory: the formal is the address of the caller's
      // copy, and the debugger is shown the object at that address.
      il_type* declared = v->type;
      if (parameter_passed_by_address(v)) {
        declared = skip_typerefs(v->type)->pointer.pointee;
        st->flags_c |= C_OBJECT_AT_ADDRESS;
      }
      if (TY* d = tran_debug_declared_type(declared); tran_debug_on() && d != ty) Set_ST_debug(st, d);
    }
    if (tran_scopes_on()) st->scope = tran_debug_scope_number();
    tran_variable_info& info = variable_info(v);
    info.st = st;
    info.ref_tree = Make_ID_Node(st);
    if (passing[i]) {
      // The declared formal becomes a local of the body; the incoming one
      // takes its place among the formals.
      ST* in = new_formal(strpool_printf("external%%copy%%of%%%s", name), passing[i], line, a.offset);
      in->flags_a |= A_ARTIFICIAL;
      Allocate_As_Stack_Var(st, 0);
      append(&code, Make_Node_2(TO_LET, Make_ID_Node(st), Promote_Type(Make_ID_Node(in), ty), line));
      if (a.flags & ARG_IN_REG) {
        in->flags_c |= FORMAL_REG;
        Set_ST_reg_tn(in, a.tn);
      }
      formals.push_back(in);
      continue;
    }

    if (a.pieces) {
      // A D64 structure: its home in the argument area receives the
      // doublewords that came in GPRs, then the members that came in
      // float and vector registers (their bytes in a doubleword are not
      // the caller's to fill); the memory pieces are there already.
      formals.push_back(st);
      for (int32_t k = 0; k < a.npieces; ++k) {
        const D64_Piece& p = a.pieces[k];
        TY* pty = BETYPE_TY(p.file == 'v' ? BETYPE_V16 : p.file == 'r' ? BETYPE_I8 : p.size == 8 ? BETYPE_R8 : BETYPE_R4);
        ST* in = register_carrier(strpool_printf(".d64.%s.%d", name, static_cast<int>(k)), pty, p.tn, line);
        formals.push_back(in);
        const int op = p.file == 'v' ? TO_BYTE16 : p.file == 'r' ? TO_BYTE8 : p.size == 8 ? TO_BYTE8F : TO_BYTE4F;
        append(&code, Make_Node_2(TO_LET, Make_Node_2(op, Make_ID_Node(st), Make_Int_Const_Node(p.offset, BETYPE_I4), line),
                                  Make_ID_Node(in), line));
      }
      continue;
    }
    // A structure of one scalar travels as that scalar: its register is
    // the scalar's carrier, stored into the element of the structure's home.
    TY* scalar = (ty->kind == KIND_STRUCT || ty->kind == KIND_ARRAY) ? Is_Single_Scalar_Struct(ty) : nullptr;
    if ((a.flags & ARG_IN_REG) && !addr_taken && !scalar && !(a.flags & ARG_GPR_PAIR)) {
      st->flags_c |= FORMAL_REG;
      Set_ST_reg_tn(st, a.tn);
      formals.push_back(st);
      continue;
    }
    formals.push_back(st);
    if (a.flags & ARG_IN_REG) {
      if (a.flags & ARG_GPR_PAIR) subsystem_not_available("16-byte scalar parameters");
      // The formal lives at its home in the argument save area; the entry
      // code stores the register there.
      ST* in = register_carrier(strpool_printf(".external.copy.of.%s", name), scalar ? scalar : ty, a.tn, line);
      formals.push_back(in);
      ND* target = Make_ID_Node(st);
      if (scalar) target = Scalar_Elem_Tree(target);
      append(&code, Make_Node_2(TO_LET, target, Make_ID_Node(in), line));
      continue;
    }
    if ((ty->kind == KIND_STRUCT || ty->kind == KIND_ARRAY) && a.tn) {
      // A structure whose leading doublewords came in GPRs: each register
      // piece is stored whole into the structure's doublewords of the save
      // area (a structure under 8 bytes sits right-justified in its one).
      const int32_t slot = (a.offset - ARG_AREA_BASE) / 8;
      const int32_t first = ARG_AREA_BASE + slot * 8;
      const int32_t end = a.offset + ty->size;
      for (int32_t k = 0; slot + k < 8 && first + 8 * k < end; ++k) {
        TN* reg = GPR_Param_TN(slot + k, true);
        ST* piece = register_carrier(strpool_printf("A%%%d", slot + k), BETYPE_TY(BETYPE_I8), reg, line);
        formals.push_back(piece);
        ND* target = Make_Node_2(TO_BYTE8, Make_ID_Node(st),
                                 Make_Int_Const_Node(first + 8 * k - a.offset, BETYPE_I4), line);
        append(&code, Make_Node_2(TO_LET, target, Make_ID_Node(piece), line));
      }
    }
  }

  if (variadic) {
    if (!formals.empty()) last_named_formal = info_st_of_last(params);
    // The argument registers past the named formals carry the first
    // variadic arguments: each is stored whole into its doubleword of the
    // argument area, where va_arg reads every variadic argument.
    int32_t end = ARG_AREA_BASE;
    if (!params.empty()) {
      const Arg_Rec& a = recs[hidden + params.size() - 1];
      const int32_t size = types.back()->size > 0 ? types.back()->size : 1;
      end = (a.offset + size + 7) / 8 * 8;
    }
    const int32_t line = body->body ? static_cast<int32_t>(body->body->position) : 0;
    for (int32_t slot = (end - ARG_AREA_BASE) / 8; slot < 8; ++slot) {
      TN* reg = GPR_Param_TN(slot, true);
      if (!reg) break;
      reg->size = 8;
      ST* piece = register_carrier(strpool_printf("A%%%d", slot), BETYPE_TY(BETYPE_I8), reg, line);
      ST* home = new_formal(strpool_printf("VA%%%d", slot), BETYPE_TY(BETYPE_I8), line, ARG_AREA_BASE + 8 * slot);
      home->flags_a |= A_ARTIFICIAL;
      formals.push_back(piece);
      append(&code, Make_Node_2(TO_LET, Make_ID_Node(home), Make_ID_Node(piece), line));
    }
  }

  PARAM* head = nullptr;
  PARAM** tail = &head;
  for (ST* f : formals) {
    auto* p = static_cast<PARAM*>(mem_alloc_pu(sizeof(PARAM)));
    *p = PARAM{};
    p->id = PARAMINFO;
    p->entity = f;
    p->name = f->name;
    p->ty = f->ty;
    if (f->flags_c & C_ADDR_TAKEN) p->flags |= PARAMF_ARTIFICIAL;
    *tail = p;
    tail = &p->next;
  }
  Set_ST_params(routine, head);

  std::vector<const ND*> kids;
  kids.push_back(Make_ID_Node(routine));
  for (ST* f : formals) kids.push_back(Make_ID_Node(f));
  const bool returns_void = !routine->ty || TY_BETYPE(routine->ty) == BETYPE_BAD;
  const int32_t line = body->body ? static_cast<int32_t>(body->body->position) : 0;
  if (!code.empty())
    *entry_code = code.size() == 1 ? code[0]
                                   : Make_Node_N(TO_BLOCK, static_cast<uint32_t>(code.size()), code.data(), line);
  return Make_Node_N(returns_void ? TO_VOID_FUNCTION : TO_FUNCTION, static_cast<uint32_t>(kids.size()),
                     kids.data(), line);
}
