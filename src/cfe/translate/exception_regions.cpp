// Exception regions of a routine. Every landing pad belongs to a cleanup
// state: a landing label the unwinder enters with the exception pointer
// and the selector in the first two argument registers, the copies of the
// two into the routine's ENV and SEL variables, and a continuation label.
// A TO_CLEANUP marker makes a state current for the code after it; a try
// statement has a try state whose landing code dispatches on the selector,
// and an exit state that ends the catch when an exception leaves one of
// its handlers. Landing code other than a try's own goes to the cleanup
// collection, which ends the routine inside a region whose exceptions
// terminate the program.
#include "cfe/translate/exception_regions.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/lower/exception_markers.h"
#include "cfe/translate/builtins.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_stmt.h"
#include "cfe/translate/tran_types.h"
#include "cfe/types/conversions.h"
#include "cfe/types/types.h"
#include "com/driver/errors.h"
#include "com/driver/string_pool.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "pwr/com/irb/arg_layout.h"

namespace {

constexpr uint32_t ST_CANNOT_THROW = 0x10000000;

struct TBD;

struct EHC {
  EHC* parent = nullptr;
  int number = 0;
  bool is_try = false;
  ST* landing = nullptr;
  ST* cont = nullptr;
  // The try region (the try statement's body) whose calls may land here,
  // when known (null: none).
  bool region_known = false;
  TBD* region = nullptr;
};

struct TBD {
  TBD* outer = nullptr;
  bool in_handler = false;
  EHC* try_state = nullptr;
  EHC* exit_state = nullptr;
  EHC* outer_cs = nullptr;
  ST* out = nullptr;
};

struct routine_state {
  std::vector<std::unique_ptr<EHC>> owned_states;
  std::vector<std::unique_ptr<TBD>> owned_descriptors;
  bool on = false;
  int states = 0;
  EHC* cur = nullptr;
  TBD* tbd = nullptr;
  std::vector<ND*> cleanup;
  ST* env_var = nullptr;
  ST* sel_var = nullptr;
  ST* env_arg = nullptr;
  ST* sel_arg = nullptr;
  ND* throw_temp = nullptr;
  std::unordered_map<const eh_cleanup*, EHC*> cleanup_states;
  // A specification that lists types: the region around the whole body.
  TBD* spec = nullptr;
};
routine_state R;

// The run-time routines, made once per file.
struct runtime_routines {
  ST* begin_catch = nullptr;
  ST* end_catch = nullptr;
  ST* call_terminate = nullptr;
  ST* allocate = nullptr;
  ST* throw_ = nullptr;
  ST* rethrow = nullptr;
  ST* call_unexpected = nullptr;
  ST* exception_ptr = nullptr;
} RT;

int32_t line() { return Cur_Src_Line; }
ND* leaf(int opcode) { return Make_Node_N(opcode, 0, nullptr, line()); }

ST* runtime_routine(ST*& slot, const char* name, TY* result, bool cannot_throw) {
  if (!slot) slot = library_routine(name, result, {}, cannot_throw);
  return slot;
}

TY* u4() { return BETYPE_TY(BETYPE_U4); }
TY* void_ptr() { return Make_Ptr_TY(FETYPE_TY(FETYPE_VOID)); }

ND* call(ST* routine, std::vector<ND*> args) {
  std::vector<ND*> kids{Make_ID_Node(routine)};
  for (ND* a : args) kids.push_back(Make_Node_1(TO_VAL, a, line()));
  return Make_Node_N(TO_CALL, static_cast<uint32_t>(kids.size()), kids.data(), line());
}

ND* block(std::vector<ND*> kids) {
  std::vector<ND*> k;
  for (ND* n : kids)
    if (n) k.push_back(n);
  return Make_Node_N(TO_BLOCK, static_cast<uint32_t>(k.size()), k.data(), line());
}

ND* label_leaf(ST* l) {
  l->flags_a |= A_JUMP_TARGET;
  return Make_Label_Node(l);
}
ND* goto_label(ST* l) { return Make_Node_1(TO_GOTO, label_leaf(l), line()); }

// The landing-pad symbols of the routine: the exception pointer and the
// selector as the unwinder hands them over (the first two argument
// registers), and the variables that keep them.
void make_landing_symbols() {
  if (R.env_var) return;
  R.env_var = Gen_Radical_Var(u4())->st;
  R.sel_var = Gen_Radical_Var(BETYPE_TY(BETYPE_I4))->st;
  Arg_Rec recs[3] = {};
  recs[0].ty = u4();
  recs[1].ty = BETYPE_TY(BETYPE_I4);
  Arg_Offsets(recs, true);
  static int counter = 0;
  ++counter;
  ST* args[2];
  for (int i = 0; i < 2; ++i) {
    ST* st = New_ST(line(), 0);
    Set_ST_class(st, CLASS_VAR);
    Set_ST_sclass(st, SCLASS_FORMAL);
    st->name = st->username = strpool_printf(i == 0 ? "%%ENV_ARG%d" : "%%SEL_ARG%d", counter);
    st->ty = recs[i].ty;
    st->base = PU().formal_st;
    st->ofst = ST_UNALLOCATED;
    st->flags_c |= FORMAL_REG;
    st->flags_a |= A_ARTIFICIAL;
    Set_ST_reg_tn(st, recs[i].tn);
    args[i] = st;
  }
  R.env_arg = args[0];
  R.sel_arg = args[1];
}

ND* env_value() { return Make_ID_Node(R.env_var); }

ND* landing_copies() {
  ND* e = Make_Node_2(TO_LET, Make_ID_Node(R.env_var), Make_Node_1(OP_ABSTRACT_USE, Make_ID_Node(R.env_arg), line()),
                      line());
  ND* s = Make_Node_2(TO_LET, Make_ID_Node(R.sel_var), Make_Node_1(OP_ABSTRACT_USE, Make_ID_Node(R.sel_arg), line()),
                      line());
  return block({e, s});
}

EHC* new_state() {
  make_landing_symbols();
  R.owned_states.push_back(std::make_unique<EHC>());
  EHC* s = R.owned_states.back().get();
  s->number = ++R.states;
  s->landing = New_Label_ST();
  s->cont = New_Label_ST();
  return s;
}

ND* marker(EHC* s) {
  if (!s) return Make_Node_1(TO_CLEANUP, leaf(TO_NIL), line());
  return Make_Node_2(TO_CLEANUP, label_leaf(s->landing), label_leaf(s->cont), line());
}

ND* rethrow() {
  return Make_Node_2(TO_RETHROW, Make_ID_Node(R.env_var), Make_ID_Node(R.sel_var), line());
}

// Unwinding goes on from state p (out of the routine without one).
ND* continue_unwinding(EHC* p) { return p ? goto_label(p->cont) : rethrow(); }

// Whether a tree holds a call that may throw.
bool may_throw(const ND* t) {
  if (!t) return false;
  if (t->opcode == TO_CALL || t->opcode == TO_VIRTCALL) {
    const ND* callee = t->nkids ? Kid(t, 0) : nullptr;
    if (!(callee && callee->opcode == TK_ID && callee->st && (callee->st->flags_a & ST_CANNOT_THROW))) return true;
  }
  if (t->opcode == TK_LABEL || t->opcode == TK_ID) return false;
  for (uint32_t i = 0; i < t->nkids; ++i)
    if (may_throw(Kid(t, i))) return true;
  return false;
}

// The try statement whose region (its body) the code translated now is in.
TBD* current_region() {
  TBD* d = R.tbd;
  while (d && d->in_handler) d = d->outer;
  return d;
}

void set_region(EHC* s, TBD* region) {
  s->region_known = true;
  s->region = region;
}

// The marker of a cleanup state: when the state belongs to a try region
// outside the current one (a jump out of try statements destroys the
// objects outside them), it names that region's landing label (none: no
// region), so that its calls are not taken for the inner try's.
ND* cleanup_marker(EHC* s) {
  ND* m = marker(s);
  // No state: outside every region.
  TBD* own = s ? s->region : nullptr;
  if ((s && !s->region_known) || own == current_region()) return m;
  ND* region = own ? Make_Label_Node(own->try_state->landing) : leaf(TO_NIL);
  std::vector<ND*> kids;
  for (uint32_t i = 0; i < m->nkids; ++i) kids.push_back(Kid(m, i));
  kids.push_back(region);
  return Make_Node_N(TO_CLEANUP, static_cast<uint32_t>(kids.size()), kids.data(), line());
}

// The state that handles what is thrown at statement level of the current
// try, or of the try statement that many outside it (its exit state while
// its handlers run).
EHC* statement_level_state(int tries_out = 0) {
  TBD* d = R.tbd;
  for (int k = 0; k < tries_out && d; ++k) d = d->outer;
  if (!d) return nullptr;
  return d->in_handler ? d->exit_state : d->try_state;
}

ND* handler_code(il_handler* h, TBD* d) {
  d->in_handler = true;
  R.cur = d->exit_state;
  ND* begin = nullptr;
  // A parameter initialized from the caught object begins the catch;
  // otherwise the catch begins here.
  if (!handler_parameter_initialized(h)) begin = call(RT.begin_catch, {env_value()});
  else if (!h->caught_object->header.name) variable_info(h->caught_object).marks |= tvm_unnamed_described;
  ND* body = h->body ? tran_stmt(h->body, false) : nullptr;
  return block({marker(d->exit_state), begin, body});
}

// The state of a cleanup: its landing code destroys the object and goes on
// with the cleanup made before it, or with the enclosing try's state.
EHC* cleanup_state(eh_cleanup* c) {
  if (!c) return statement_level_state();
  // Where a jump out of try statements is.
  if (c->tries_left) return statement_level_state(c->tries_left);
  auto found = R.cleanup_states.find(c);
  if (found != R.cleanup_states.end()) return found->second;
  EHC* parent = cleanup_state(c->parent);
  EHC* s = new_state();
  s->parent = parent;
  if (!parent) set_region(s, nullptr);
  else if (parent->region_known) set_region(s, parent->region);
  R.cleanup_states[c] = s;
  const int32_t saved_line = Cur_Src_Line;
  EHC* saved_cur = R.cur;
  ND* code = c->destruction ? tran_stmt(c->destruction, false) : nullptr;
  R.cur = saved_cur;
  Cur_Src_Line = saved_line;
  R.cleanup.push_back(block({label_leaf(s->landing), landing_copies(), label_leaf(s->cont), code, continue_unwinding(parent)}));
  return s;
}

// A body under "throw(A, B)": what leaves it lands here with the selector
// of the allowed type it is, and goes on; anything else (the catch-all at
// the end of the list) reaches "__cxa_call_unexpected", which does not
// return.
ND* listed_types_region(il_routine* r, TBD* d, ND* body) {
  R.tbd = nullptr;
  R.cur = nullptr;
  R.spec = nullptr;
  EHC* t = d->try_state;
  runtime_routine(RT.call_unexpected, "__cxa_call_unexpected", u4(), false);
  std::vector<il_variable*> allowed;
  for (auto* a = static_cast<const il_exception_specification_type*>(listed_exception_types(r)->operand); a;
       a = a->next)
    allowed.push_back(allowed_type_info(a));
  const auto list_handlers = [&] {
    std::vector<ND*> types{label_leaf(t->landing)};
    for (il_variable* ti : allowed) types.push_back(Var_Ref_Tree(ti));
    types.push_back(Make_Int_Const_Node(0, BETYPE_I4));
    return Make_Node_N(TO_HANDLERS, static_cast<uint32_t>(types.size()), types.data(), line());
  };
  std::vector<ND*> kids{list_handlers(),
                        block({marker(t), body, marker(nullptr)}),
                        goto_label(d->out),
                        label_leaf(t->landing),
                        landing_copies(),
                        label_leaf(t->cont)};
  for (il_variable* ti : allowed) {
    ND* test = Make_Node_2(OP_IEQ, Make_ID_Node(R.sel_var), Make_Node_1(TO_EHTYIDX, Var_Ref_Tree(ti), line()), line());
    kids.push_back(Make_Node_2(TO_LOGIF, test, block({leaf(TO_NOOP), rethrow()}), line()));
  }
  // The unexpected handler runs from this call: an exception it throws
  // comes back to the landing pad (a region of the same list around the
  // call) to be checked against the list again; the run-time replaces one
  // not allowed by std::bad_exception, or ends the program.
  ND* again[2] = {list_handlers(), block({marker(t), call(RT.call_unexpected, {env_value()}), marker(nullptr)})};
  kids.push_back(Make_Node_N(TO_TRY, 2, again, line()));
  kids.push_back(label_leaf(d->out));
  return Make_Node_N(TO_TRY, static_cast<uint32_t>(kids.size()), kids.data(), line());
}

// A state whose landing pad ends the program.
EHC* terminate_state() {
  EHC* s = new_state();
  runtime_routine(RT.call_terminate, "__cxa_call_terminate", u4(), true);
  R.cleanup.push_back(block({label_leaf(s->landing), landing_copies(), label_leaf(s->cont),
                             call(RT.call_terminate, {env_value()})}));
  return s;
}

}  // namespace

bool Tran_EH_Routine_Start(il_routine* r) {
  R = routine_state{};
  R.on = fe_settings.sw[opt_exceptions] != 0 && tran.language_code == 4;
  if (R.on && listed_exception_types(r)) {
    // The body is a try region of its own: what it lets out is checked
    // against the list.
    R.owned_descriptors.push_back(std::make_unique<TBD>());
    TBD* d = R.owned_descriptors.back().get();
    EHC* t = new_state();
    t->is_try = true;
    d->try_state = t;
    d->out = New_Label_ST();
    R.spec = R.tbd = d;
    R.cur = t;
    set_region(t, d);
  }
  return R.on;
}

ND* Tran_EH_Routine_End() {
  if (!R.on || R.cleanup.empty()) {
    R = routine_state{};
    return nullptr;
  }
  ST* pad = New_Label_ST();
  pad->flags_a |= 0x100;
  ND* handlers = Make_Node_2(TO_HANDLERS, label_leaf(pad), Make_Int_Const_Node(0, BETYPE_I4), line());
  ND* code = block(R.cleanup);
  runtime_routine(RT.call_terminate, "__cxa_call_terminate", u4(), true);
  ND* kids[5] = {handlers, code, Make_Node_1(TO_RETURN, leaf(TO_NIL), line()), label_leaf(pad),
                 call(RT.call_terminate, {env_value()})};
  ND* region = Make_Node_N(TO_TRY, 5, kids, line());
  R = routine_state{};
  return Make_Node_2(TO_LOGIF, Make_Int_Const_Node(0, BETYPE_I4), region, line());
}

ND* Tran_EH_Exception_Spec(il_routine* r, ND* body) {
  if (!R.on || !r || !body) return body;
  const il_type* t = skip_typerefs(r->type);
  const il_exception_specification* e =
      t && t->kind == tk_routine && t->routine.routine_supplement ? t->routine.routine_supplement->exception_specification
                                                                  : nullptr;
  if (!e) return body;
  if (TBD* d = R.spec) return listed_types_region(r, d, body);
  if (!routine_type_is_nothrow(r->type)) return body;
  if (!may_throw(body)) return body;
  // Nothing may leave the routine: an exception that would ends the
  // program before anything is unwound (its calls are in no call site).
  ST* pad = New_Label_ST();
  pad->flags_a |= 0x100;
  runtime_routine(RT.call_terminate, "__cxa_call_terminate", u4(), true);
  make_landing_symbols();
  ND* kids[5] = {Make_Node_2(TO_HANDLERS, label_leaf(pad), Make_Int_Const_Node(0, BETYPE_I4), line()), body,
                 Make_Node_1(TO_RETURN, leaf(TO_NIL), line()), label_leaf(pad), call(RT.call_terminate, {env_value()})};
  return Make_Node_N(TO_TRY, 5, kids, line());
}

ND* Tran_Try_Statement(il_statement* s) {
  il_try_supplement* info = s->try_supp;
  if (!R.on || !info) return info && info->body ? tran_stmt(info->body, false) : nullptr;
  runtime_routine(RT.begin_catch, "__cxa_begin_catch", void_ptr(), false);
  runtime_routine(RT.end_catch, "__cxa_end_catch", u4(), false);
  R.owned_descriptors.push_back(std::make_unique<TBD>());
  TBD* d = R.owned_descriptors.back().get();
  d->outer = R.tbd;
  d->outer_cs = R.cur;
  TBD* outer_region = current_region();
  R.tbd = d;
  EHC* t = new_state();
  t->is_try = true;
  t->parent = d->outer_cs;
  set_region(t, d);
  d->try_state = t;
  d->out = New_Label_ST();
  // The exit state ends the catch and goes on unwinding.
  EHC* e = new_state();
  e->parent = d->outer_cs;
  set_region(e, outer_region);
  d->exit_state = e;
  R.cleanup.push_back(block({label_leaf(e->landing), landing_copies(), label_leaf(e->cont),
                             call(RT.end_catch, {env_value()}), continue_unwinding(d->outer_cs)}));
  R.cur = t;
  const size_t arrays_before = vla_allocation_count();
  ND* body = info->body ? tran_stmt(info->body, false) : nullptr;
  // The unwinder leaves the stack pointer where the throw was: with arrays
  // of run-time size allocated in the body, the handlers run with the one
  // the try statement was entered with (else each exception caught would
  // keep the arrays' storage, in a loop without end).
  ST* entry_sp = nullptr;
  ND* save_sp = vla_allocation_count() != arrays_before ? save_stack_pointer(&entry_sp) : nullptr;
  R.tbd = d;
  d->in_handler = true;
  ND* result = nullptr;
  if (!may_throw(body)) {
    // Nothing in the body can throw: the handlers cannot be reached. The
    // cleanups of the body's objects still name where unwinding goes on
    // past them (never reached either).
    result = block({marker(d->outer_cs), body, goto_label(d->out), label_leaf(t->landing), label_leaf(t->cont),
                    continue_unwinding(d->outer_cs), label_leaf(d->out)});
  } else {
    std::vector<ND*> types{label_leaf(t->landing)};
    for (il_handler* h = info->handlers; h; h = h->next) {
      il_variable* ti = handler_type_info(h);
      types.push_back(ti ? Var_Ref_Tree(ti) : Make_Int_Const_Node(0, BETYPE_I4));
    }
    ND* handlers = Make_Node_N(TO_HANDLERS, static_cast<uint32_t>(types.size()), types.data(), line());
    ST* end = New_Label_ST();
    std::vector<ND*> kids{handlers,
                          block({save_sp, marker(t), body, marker(d->outer_cs)}),
                          goto_label(d->out),
                          label_leaf(t->landing),
                          landing_copies(),
                          label_leaf(t->cont)};
    if (entry_sp) kids.push_back(restore_stack_pointer(entry_sp));
    bool catch_all = false;
    for (il_handler* h = info->handlers; h; h = h->next) {
      il_variable* ti = handler_type_info(h);
      ND* code = block({handler_code(h, d), goto_label(end)});
      if (!ti) {
        kids.push_back(code);
        catch_all = true;
        break;
      }
      ND* test = Make_Node_2(OP_IEQ, Make_ID_Node(R.sel_var), Make_Node_1(TO_EHTYIDX, Var_Ref_Tree(ti), line()), line());
      kids.push_back(Make_Node_2(TO_LOGIF, test, code, line()));
    }
    // No handler matched: unwinding goes on.
    if (!catch_all) kids.push_back(block({leaf(TO_NOOP), continue_unwinding(d->outer_cs)}));
    kids.push_back(label_leaf(end));
    kids.push_back(marker(d->outer_cs));
    kids.push_back(label_leaf(d->out));
    result = Make_Node_N(TO_TRY, static_cast<uint32_t>(kids.size()), kids.data(), line());
  }
  R.cur = d->outer_cs;
  R.tbd = d->outer;
  return result;
}

ND* Tran_Throw(il_expr_node* e) {
  il_throw_supplement* s = e->throw_supp;
  if (!R.on) return nullptr;
  if (!s) return call(runtime_routine(RT.rethrow, "__cxa_rethrow", u4(), false), {});
  il_type* type = skip_typerefs(s->type);
  TY* ty = tran_type(type);
  ND* saved = R.throw_temp;
  R.throw_temp = Gen_Radical_Var(Make_Ptr_TY(ty));
  runtime_routine(RT.allocate, "__cxa_allocate_exception", void_ptr(), true);
  runtime_routine(RT.throw_, "__cxa_throw", u4(), false);
  ND* allocate = make_assignment(Copy_Tree(R.throw_temp),
                                 Promote_Type(call(RT.allocate, {Make_Int_Const_Node(ty->size, BETYPE_I4)}),
                                              Make_Ptr_TY(ty)),
                                 false);
  // Only the effects count: a class made in place by a call would
  // otherwise be read back as the expression's value.
  ND* init = s->expression ? statement_of_tree(tran_expr(s->expression, 0)) : nullptr;
  il_variable* ti = thrown_type_info(e);
  ND* info = Fold_Node_1(TO_ADDR, Var_Ref_Tree(ti), line());
  ND* dtor = s->routine ? Fold_Node_1(TO_ADDR, Make_ID_Node(tran_routine_entity(s->routine, 0)), line())
                        : Make_Int_Const_Node(0, BETYPE_I4);
  ND* thrown = call(RT.throw_, {Copy_Tree(R.throw_temp), info, dtor});
  R.throw_temp = saved;
  return block({allocate, init, thrown});
}

ND* Tran_EH_Construct(il_expr_node* e) {
  switch (e->eh_sub_kind) {
    case leck_caught_object: {
      auto* h = static_cast<il_handler*>(e->lowered_eh.operands[0]);
      if (h && handler_copies_exception(h)) {
        // The parameter is copied before the catch begins; an exception out
        // of the copy ends the program.
        runtime_routine(RT.exception_ptr, "__cxa_get_exception_ptr", void_ptr(), true);
        ND* object = Promote_Type(call(RT.exception_ptr, {env_value()}), node_ty(e));
        return Make_Node_2(TO_COMMA, marker(terminate_state()), object, line());
      }
      ND* c = call(RT.begin_catch, {env_value()});
      TY* ty = node_ty(e);
      il_type* caught = h && h->caught_object ? skip_typerefs(h->caught_object->type) : nullptr;
      if (caught && is_reference_type(caught)) caught = skip_typerefs(pointed_to_type(caught));
      if (caught && is_pointer_type(caught)) {
        // The catch hands over the pointer itself: the parameter is copied
        // from a temporary that holds it.
        TY* pty = tran_type(caught);
        ND* temp = Gen_Radical_Var(pty);
        ND* store = make_assignment(Copy_Tree(temp), Promote_Type(c, pty), false);
        return Make_Node_2(TO_COMMA, store, Promote_Type(Fold_Node_1(TO_ADDR, temp, line()), ty), line());
      }
      return Promote_Type(c, ty);
    }
    case leck_thrown_object:
      if (!R.throw_temp) Internal_Error("the thrown object outside a throw");
      return Promote_Type(Copy_Tree(R.throw_temp), node_ty(e));
    case leck_handler_entry:
      return block({marker(R.cur), call(RT.begin_catch, {env_value()})});
    case leck_handler_end:
      return block({marker(R.tbd ? R.tbd->outer_cs : nullptr), call(RT.end_catch, {env_value()})});
    case leck_cleanup_state: {
      if (!R.on) return leaf(TO_NOOP);
      EHC* s = cleanup_state(cleanup_of_marker(e));
      R.cur = s;
      return cleanup_marker(s);
    }
    case leck_try_end:
      return Make_Int_Const_Node(0, BETYPE_I4);
    default:
      return leaf(TO_NOOP);
  }
}
