#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/need_marking.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

#include "cfe/class/implicit_members.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/mangle/mangling.h"
#include "cfe/stmt/function_definitions.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_asm.h"
#include "cfe/translate/tran_debug.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_pragma.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_types.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/string_pool.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/inline_asm.h"
#include "com/ir/profile_store.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "pwr/com/irb/arg_layout.h"
#include "pwr/cfe/target_builtins.h"

ST* va_funcx_st = nullptr;

namespace {

// Unnamed routines are counted over the whole run.
int unnamed_routine_counter = 0;

const std::unordered_set<std::string_view>& known_routines() {
  static const std::unordered_set<std::string_view> names = {
#define KNOWN_ROUTINE(name) #name,
#include "cfe/translate/known_routines.def"
#undef KNOWN_ROUTINE
  };
  return names;
}

il_type* routine_type_of(const il_routine* r) { return r->type ? skip_typerefs(r->type) : nullptr; }

bool altcc(const il_type* rt) {
  if (!rt || rt->kind != tk_routine || !rt->routine.routine_supplement) return false;
  int cc = rt->routine.routine_supplement->calling_convention;
  return cc == 3 || ((cc == 0 || cc == 1) && ctrl_num(CTRL_stdcall) >= 1);
}

// The parameter records of the routine type, after the hidden result
// pointer when the result comes back through memory.
PARAM* param_records(il_routine* r, ST* st, const il_type* rt) {
  const il_routine_type_supplement* p = rt->routine.routine_supplement;
  PARAM* head = nullptr;
  PARAM* tail = nullptr;
  auto append = [&](PARAM* q) {
    if (tail) tail->next = q;
    else head = q;
    tail = q;
  };
  if (p->first_param && Func_Return_Style(st) == 3) {
    PARAM* h = New_Param_Rec(PARAMINFO, Make_Ptr_TY(st->ty), "HIDDEN%");
    h->flags |= PARAMF_ARTIFICIAL | PARAMF_s;
    append(h);
  }
  bool first = true;
  for (il_param_type* q = p->first_param; q; q = q->next) {
    TY* ty = tran_type(q->type);
    const uint8_t quals = q->param_flags[1] & 0x3f;
    if (quals) {
      TY* root = ty;
      while (root->unq) root = root->unq;
      TY* c = Copy_TY(ty);
      c->unq = root;
      if (quals & tq_const) c->flags |= TYF_CONST;
      if (quals & tq_volatile) c->flags |= TYF_VOLATILE;
      ty = c;
    }
    PARAM* rec = New_Param_Rec(PARAMINFO, ty, nullptr);
    if (first && p->this_class) {
      rec->flags |= PARAMF_t;
      rec->name = "this";
    }
    first = false;
    append(rec);
  }
  (void)r;
  if (p->routine_type_flags & rtf_has_ellipsis) append(Ellipsis_Param());
  return head;
}

// GNU builtins that mean exactly the C library routine of the same name
// without the prefix; no library defines the prefixed names, so their
// calls go to the routine itself (alloca's are expanded in place: in C++
// the builtin's own name would be mangled and its calls left undefined).
const char* library_equivalent(const il_routine* r) {
  static const char* const names[] = {
      "abort",  "abs",  "alloca",      "bcmp",     "bzero",    "exit",     "_exit",     "exp",      "expf",    "expl",
      "fabsl",  "ffs",      "ffsl",     "ffsll",    "fprintf",  "fputc",     "fputs",    "fwrite",  "index",
      "labs",   "llabs",    "log",      "logf",     "logl",     "memcpy",    "memset",   "printf",  "putchar",
      "puts",   "rindex",   "scanf",    "snprintf", "sprintf",  "sscanf",    "strlen",   "vfprintf", "vfscanf",
      "vprintf", "vscanf",  "vsnprintf", "vsprintf", "vsscanf", "y0",        "y0f",      "y0l",     "y1",
      "y1f",    "y1l",      "yn",       "ynf",      "ynl"};
  static const char prefix[] = "__builtin_";
  const char* name = r->header.name;
  if (r->special_kind != sfk_none || !r->special_value.builtin_number || r->region || !name ||
      std::strncmp(name, prefix, sizeof prefix - 1) != 0)
    return nullptr;
  if (const char* library = library_builtin_routine(r->special_value.builtin_number))
    return strpool_save(library);
  for (const char* n : names)
    if (std::strcmp(name + sizeof prefix - 1, n) == 0) return strpool_save(n);
  return nullptr;
}

bool is_va_alist_name(const char* name) {
  return name && (std::strcmp(name, "va_alist") == 0 || std::strcmp(name, "__builtin_va_alist") == 0);
}

}  // namespace

il_scope* routine_body_scope(const il_routine* r) {
  if (!r || r->region == 0) return nullptr;
  return scope_of_region(r->region);
}

bool routine_has_attribute(const il_routine* r, int kind) {
  for (const il_attribute* a = r->header.attributes; a; a = a->next)
    if (a->attribute_kind == kind) return true;
  return false;
}

bool routine_is_interposable(il_routine* r) {
  return r->sclass != sc_static && (routine_has_attribute(r, ak_weak) || is_weak_pragma_name(r));
}

namespace {

// The routine's name in the assembly as the unit gives it (C++ routines
// named after the naming pass, made by the lowering, get their mangled
// names here).
const char* source_asm_name(il_routine* r) {
  return type_modes.cplusplus ? mangle_routine_name(r)
         : r->header.external_name ? r->header.external_name : r->header.name;
}

}  // namespace

const char* routine_asm_name(il_routine* r) {
  tran_routine_info& info = routine_info(r);
  if (info.name) return info.name;
  // The use marks left out a use of an instance the front end took for
  // unevaluated only: it has no name of its own.
  if (routine_named_only(r)) fe_internal_error("a routine named only in unevaluated operands is used");
  // Its name would be made from the lowered type: wrong, and it has no body.
  if (implicit_member_never_called(r) && routine_needs_mangled_name(r) && !r->header.external_name)
    fe_internal_error("a trivial implicit member is called");
  const char* n = source_asm_name(r);
  if (!n) return nullptr;
  // A copy of its own (not an interned one), without formatting it.
  return static_cast<const char*>(strpool_copy_aligned(std::strlen(n) + 1, n));
}

bool routine_in_nothrow_list(il_routine* r) {
  if (!r || r->sclass == sc_static) return false;
  // Routines that are never named here (their name would be an internal
  // error) are in no list.
  if (routine_named_only(r)) return false;
  if (implicit_member_never_called(r) && routine_needs_mangled_name(r) && !r->header.external_name) return false;
  // Asked at each call: the name is looked at, not copied.
  const char* name = routine_info(r).name;
  if (!name && !(name = source_asm_name(r))) return false;
  return ctrl_list_contains(CTRL_nothrow, name) != 0;
}

bool is_known_library_routine(size_t length, const char* name) {
  if (!name || length < 3 || length > 29) return false;
  return known_routines().count(std::string_view(name, length)) != 0;
}

ST* tran_routine_entity(il_routine* r, int unreferenced) {
  tran_routine_info& info = routine_info(r);
  if (info.st) return info.st;
  // A base-object variant sharing the complete-object routine's code is
  // that routine here (its own name is an alias of it).
  if (il_routine* same = same_body_variant_source(r)) {
    ST* st = tran_routine_entity(same, unreferenced);
    routine_info(r).st = st;
    return st;
  }
  il_scope* body = routine_body_scope(r);
  const int32_t pos = static_cast<int32_t>(r->header.position.seq);
  ST* st = New_Func_ST(r->sclass == sc_extern ? 0 : pos);
  st->line = pos;
  info.st = st;
  if (const source_position* def = tran_debug_on() ? routine_definition_position(r) : nullptr;
      def && static_cast<int32_t>(def->seq) != pos)
    ST_Debug_Make(st)->definition_pos = static_cast<int32_t>(def->seq);
  const char* name = r->header.name;
  if (name && std::strcmp(name, "__va_funcx") == 0) va_funcx_st = st;
  if (Query_Trace_Flag(TRACE_DEBUG, 171) || (!(unreferenced & 1) && body)) st->flags_b |= B_DEBUG;

  // Attribute marks.
  if (r->routine_flags[0] & rf0_address_taken) st->flags_c |= C_ADDR_TAKEN;
  if (r->routine_flags[0] & rf0_virtual) st->flags_a |= 0x20000000;
  const bool generated = (r->routine_flags[2] & rf2_compiler_generated) != 0;
  if (generated) st->flags_a |= A_ARTIFICIAL;
  if ((r->routine_flags[14] & rf14_nothrow) || (info.marks & trm_cannot_throw) || routine_in_nothrow_list(r))
    st->flags_a |= 0x10000000;
  // The folder treats a call of such a routine as a 0-or-1 value.
  if (info.marks & trm_returns_bool) st->flags_b |= B_BOOL_RESULT;
  if (r->special_kind == sfk_none && r->special_value.builtin_number != 0) st->flags_a |= 0x10000000;
  if (r->special_kind == sfk_none && name && r->sclass != sc_static && !entity_is_class_member(&r->header) &&
      is_known_library_routine(std::strlen(name), name))
    st->flags_a |= 0x10000000;
  if (r->routine_flags[13] & rf13_always_inline) st->flags_b |= 0x10;
  if (r->special_kind == sfk_operator && r->special_value.operator_kind >= 1 &&
      r->special_value.operator_kind <= 4 && !entity_is_class_member(&r->header))
    st->flags_b |= 0x20;
  const bool hot = (r->routine_flags[14] & rf14_hot) != 0;
  const bool cold = (r->routine_flags[14] & rf14_cold) != 0;
  // A profile record: hot by its mark or its entry count; cold by its
  // mark, or when it was counted no more than warmpoint millionths of the
  // unit's entries (never entered is always cold).
  // Worked out once: C++ names are mangled, and each call makes a copy.
  const char* asm_name = routine_asm_name(r);
  if (const PGO_Record* pgo = PGO_Find_Routine_Named(asm_name, name)) {
    if (PGO_Is_Hot(pgo)) st->flags_b |= 0x10000;
    else if (pgo->cold || (!pgo->counts.empty() && !PGO_Is_Warm(pgo))) st->flags_b |= 0x1;
  }
  if (hot) st->flags_b |= 0x10000;
  if (cold) st->flags_b |= 0x1;
  if (Query_Trace_Flag(TRACE_DEBUG, 1) && name && name[0] == '_' &&
      (std::strstr(name, "__sti__") || std::strstr(name, "__std__")) &&
      Opt_Step_Allowed("Made sti/std cold"))
    st->flags_b |= 0x1;
  switch (ctrl_num(CTRL_temperature)) {
    case 0:
      if (!hot) st->flags_b |= 0x1;
      break;
    case 2:
      if (!cold) st->flags_b |= 0x10000;
      break;
    default:
      break;
  }
  if (r->routine_flags[13] & rf13_noinline) st->flags_b |= B_NO_DEFER;
  if (routine_has_attribute(r, ak_dllexport)) st->flags_a |= 0x40000;
  if (routine_has_attribute(r, ak_dllimport)) st->flags_a |= A_DLLIMPORT;
  il_type* rt = routine_type_of(r);
  if (altcc(rt)) st->flags_b |= B_ALTCC;
  // "const": a call reads and writes no memory, only its arguments.
  if (rt && rt->kind == tk_routine && rt->routine.routine_supplement &&
      (rt->routine.routine_supplement->routine_type_flags_2 & rtf2_const))
    st->flags_c |= C_CONST_FUNC;
  // "pure": a call reads memory but writes none.
  if (r->routine_flags[14] & rf14_pure) st->flags_b |= B_PURE_CALL;

  // Vague linkage of inline definitions meant for several units.
  if ((r->routine_flags[1] & rf1_inline) && r->sclass != sc_static && (info.marks & trm_ext_inline))
    info.marks |= trm_comdat;
  if (!Query_Trace_Flag(TRACE_DEBUG, 99) && (info.marks & trm_comdat)) st->flags_a |= 0x10000;

  // Storage class.
  switch (r->sclass) {
    case sc_extern:
    case sc_unspecified:
    case sc_asm:
      Set_ST_sclass(st, body ? SCLASS_DEFINED : SCLASS_EXTERN);
      if (r->sclass == sc_asm) st->flags_a |= A_NO_FRAME;
      break;
    case sc_static:
      Set_ST_sclass(st, SCLASS_STATIC);
      break;
    default:
      break;
  }

  // Return TY.
  TY* fty = rt ? tran_type(rt) : nullptr;
  Set_ST_fty(st, fty);
  st->ty = fty && fty->kind == KIND_FUNCTION ? TY_ret(fty) : FETYPE_TY(FETYPE_VOID);

  if (r->routine_flags[13] & rf13_weak) {
    st->flags_b |= B_WEAK_ROUTINE;
    // An implicit member function is generated but inline: each unit that
    // uses it defines it, and the copies are weak.
    // (One defined here that nothing defined here reaches is not written:
    // no symbol.)
    if (name && (!generated || (r->routine_flags[1] & rf1_inline)) && !(body && !routine_is_needed(r)))
      Emit_Weak_Function(strpool_save(asm_name));
  }

  // Alternate ABI (not for an asm function: its text expects its arguments
  // where the standard convention puts them).
  if (!Query_Trace_Flag(TRACE_DEBUG, 89) && !(r->routine_flags[12] & rf12_asm_function) &&
      (!(st->flags_b & B_ALTCC) || ST_sclass(st) == SCLASS_STATIC) && !(st->flags_c & C_ADDR_TAKEN) &&
      !(st->flags_b & 0x20000) && !(st->flags_a & 0x10000)) {
    if (Count_Opt_Step("Allow alternate abi for ST", name ? name : "null")) st->flags_c |= 0x80000;
  }

  // Names (before the parameters: the return style reads the ST).
  if (!name && !info.name) {
    st->name = strpool_printf("_CPP.static.func.%1d", unnamed_routine_counter++);
  } else {
    if (tran.language_code == 4 || tran.language_code == 5) {
      if (name && (!std::strcmp(name, "setjmp") || !std::strcmp(name, "sigsetjmp") || !std::strcmp(name, "_setjmp")))
        st->flags_c |= 0x8000;
    }
    st->name = asm_name;
  }
  st->username = name ? strpool_save(name) : st->name;
  if (const char* library = library_equivalent(r)) st->name = library;

  // Parameters.
  const il_routine_type_supplement* p = rt && rt->kind == tk_routine ? rt->routine.routine_supplement : nullptr;
  if (p && (p->routine_type_flags & rtf_prototyped)) {
    st->flags_a |= (p->routine_type_flags & rtf_has_ellipsis) ? 0x100 : 0x2000;
    // noexcept, noexcept(true) and throw(): its calls are in no call site.
    // (noexcept(false) allows anything.)
    const il_exception_specification* e = p->exception_specification;
    if (e && ((e->flags & 0x01) || (!(e->flags & 0x10) && !e->operand))) st->flags_a |= 0x10000000;
    if (altcc(rt)) st->flags_b |= B_ALTCC;
    Set_ST_params(st, param_records(r, st, rt));
  } else if (body) {
    const il_variable* last = nullptr;
    for (const il_variable* v = body->parameters; v; v = v->next) last = v;
    st->flags_a |= last && is_va_alist_name(last->header.name) ? 0x100 : 0x2000;
    if (p && (p->routine_type_flags & rtf_has_ellipsis)) Set_ST_params(st, param_records(r, st, rt));
  } else if (p && (p->routine_type_flags & rtf_has_ellipsis)) {
    Set_ST_params(st, param_records(r, st, rt));
  }
  if (tran_debug_on()) {
    if (TY* d = tran_debug_return_type(r); d && d != st->ty) Set_ST_debug(st, d);
    tran_debug_routine_st(r, st);
  }
  // A direct call of an asm function is its text, where the text can stand
  // in the caller.
  if ((r->routine_flags[12] & rf12_asm_function) && st->name) {
    std::string text = asm_function_call_text(r, body);
    if (!text.empty() && Asm_Text_Can_Stand_In_Call(text.c_str()))
      Set_Asm_Function_Text(strpool_printf(".%s", st->name), text.c_str());
  }
  return st;
}

ST* library_routine(const char* name, TY* ret, std::vector<TY*> params, bool cannot_throw) {
  for (il_scope* unit : tran.units)
    for (il_routine* r = unit ? unit->routines : nullptr; r; r = r->next)
      if (r->header.name && !std::strcmp(r->header.name, name) && routine_body_scope(r))
        return tran_routine_entity(r, 0);
  ST* st = New_Func_ST(0);
  st->name = global_name_of(name);
  st->username = strpool_save(name);
  st->flags_a |= 0x2000;
  if (cannot_throw) st->flags_a |= 0x10000000;
  Set_ST_sclass(st, SCLASS_EXTERN);
  PARAM* list = nullptr;
  PARAM* last = nullptr;
  for (TY* p : params) {
    PARAM* r = New_Param_Rec(PARAMINFO, p, nullptr);
    if (last) last->next = r;
    else list = r;
    last = r;
  }
  Set_ST_fty(st, Make_Func_TY_Params(ret, list));
  st->ty = ret;
  return st;
}
