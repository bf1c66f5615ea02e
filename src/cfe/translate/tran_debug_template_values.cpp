// The values of non-type template arguments that are not plain integers,
// described as the debuggers read them: an address is a location
// expression of its symbol (the debugger prints the value it computes), a
// member pointer a constant; the instance's name spells each value as the
// reference compiler does, for the debugger finds the type by that name.
#include "cfe/translate/tran_debug_template_values.h"

#include <cstring>

#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/translate/need_marking.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_debug.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/tran_types.h"
#include "cfe/types/types.h"
#include "com/driver/string_pool.h"
#include "com/ir/be_types.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/tree.h"

namespace {

// A routine's symbol when the unit's object may name it: this unit writes
// its code, or it is an ordinary function another unit defines.  An inline
// function or template instance this unit does not write may have no code
// anywhere, and naming it would leave the link an undefined symbol.
ST* routine_symbol(il_routine* r) {
  const bool elsewhere = !routine_body_scope(r) && !(r->routine_flags[1] & rf1_inline) && !r->template_args;
  if (!routine_is_needed(r) && !elsewhere) return nullptr;
  return tran_routine_entity(r, 0);
}

// A variable's symbol when the unit's object names it.
ST* variable_symbol(il_variable* v) {
  if (!variable_is_needed(v)) return nullptr;
  ND* ref = Var_Ref_Tree(v);
  return ref && ref->opcode == TK_ID ? ref->st : nullptr;
}

void set_value(PARAM* q, uint64_t bits) {
  q->lo = static_cast<int32_t>(bits & 0xffffffffu);
  q->hi = static_cast<int32_t>(bits >> 32);
}

void spell(PARAM* q, const std::string& text) {
  q->flags |= PARAMF_TMPL_SPELLED;
  q->entity = const_cast<char*>(strpool_save(text.c_str()));
}

// The address of an object or a function: a pointer ("(& g)", "f") or a
// reference ("g").
bool address_value(const il_constant* k, bool reference, PARAM* q) {
  std::string name;
  ST* st = nullptr;
  if (k->address.base_kind == abk_routine) {
    auto* r = static_cast<il_routine*>(k->address.base);
    if (!r || k->address.offset) return false;
    name = tran_debug_qualified_name(r->header);
    st = routine_symbol(r);
    spell(q, name);
  } else if (k->address.base_kind == abk_variable) {
    auto* v = static_cast<il_variable*>(k->address.base);
    // (The language admits no subobject's address: the offset is 0.)
    if (!v || k->address.offset) return false;
    name = tran_debug_qualified_name(v->header);
    st = variable_symbol(v);
    spell(q, reference ? name : "(& " + name + ")");
  } else {
    return false;
  }
  q->flags |= PARAMF_TMPL_ADDRESS | (reference ? uint32_t{PARAMF_TMPL_REFERENCE} : 0u);
  q->st2 = st;
  return true;
}

// A pointer to a data member is its offset (-1 null); to a member function
// the pair {function or virtual-table offset + 1, this adjustment}.
bool member_pointer_value(const il_constant* k, PARAM* q) {
  const bool routine = (k->ptr_to_member_flags & 0x02) != 0;
  int64_t adjust = static_cast<int64_t>(k->ptr_to_member.offset);
  if (k->ptr_to_member_flags & 0x01) adjust = -adjust;
  if (!routine) {
    auto* f = static_cast<il_field*>(k->ptr_to_member.member);
    if (!f) {
      spell(q, "-1");
      set_value(q, ~uint64_t{0});
      return true;
    }
    spell(q, "&" + tran_debug_qualified_name(f->header));
    set_value(q, static_cast<uint64_t>(adjust));
    return true;
  }
  auto* r = static_cast<il_routine*>(k->ptr_to_member.member);
  q->flags |= PARAMF_TMPL_MEMBER_FUNCTION;
  if (!r) {
    // "((int (A::*)())0)", spelled with the type by the writer.
    q->flags |= PARAMF_TMPL_SPELLED;
    q->entity = nullptr;
    return true;
  }
  if (r->routine_flags[0] & rf0_virtual) {
    if (r->virtual_index < 0) return false;
    q->hi = static_cast<int32_t>(1 + r->virtual_index * static_cast<int64_t>(skip_typerefs(table_entry_type())->size));
  } else {
    q->st2 = routine_symbol(r);
    q->flags |= PARAMF_TMPL_ADDRESS;
    q->hi = 0;
  }
  q->lo = static_cast<int32_t>(adjust);
  spell(q, "&" + tran_debug_qualified_name(r->header));
  return true;
}

}  // namespace

bool tran_debug_template_value(const il_constant* k, il_type* declared, PARAM* q) {
  il_type* t = k->type ? skip_typerefs(k->type) : nullptr;
  il_type* d = declared ? skip_typerefs(declared) : nullptr;
  if (!t) return false;
  const bool reference = is_reference_type(t) || (d && is_reference_type(d));
  switch (k->kind) {
    case ck_address:
      if (!address_value(k, reference, q)) return false;
      break;
    case ck_ptr_to_member:
      if (!member_pointer_value(k, q)) return false;
      break;
    case ck_integer:
      // A null pointer: "nullptr" for std::nullptr_t, 0 for a pointer.
      if (t->kind != tk_nullptr && t->kind != tk_pointer) return false;
      spell(q, t->kind == tk_nullptr ? "nullptr" : "0");
      set_value(q, k->integer_value.bits);
      break;
    default:
      return false;
  }
  q->flags |= PARAMF_TMPL_VALUE;
  return true;
}
