// Completion of a class definition, in its fixed order.
#include "cfe/class/class_completion.h"

#include "cfe/class/virtual_functions.h"

#include "cfe/decl/decl_modes.h"
#include "cfe/decl/function_decls.h"
#include "cfe/driver/nesting.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/symbols.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/class/implicit_members.h"
#include "cfe/class/inheriting_ctors.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_types.h"
#include "cfe/types/types.h"
#include "cfe/types/class_layout.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/types/class_properties.h"

namespace {

// The common C++ ABI never reuses the tail padding of a class that is a POD
// in the C++98 sense: an aggregate with trivial special members and a
// standard layout, whose class members are such PODs too.
void mark_pod_for_layout(il_type* cls) {
  il_class_type_supplement* s = cls->class_part.class_supplement;
  if (!s || !s->aggregate_flag || !(class_properties(cls) & cp_pod)) return;
  for (const il_field* f = cls->class_part.first_field; f; f = f->next) {
    // A field is judged by its innermost element type, so "T a[2][3]" counts as a T. A field that
    // is not of class type never blocks the mark.
    const il_type* t = skip_typerefs(type_without_array_levels(f->type));
    const il_class_type_supplement* fs = t && is_class_type(t) ? t->class_part.class_supplement : nullptr;
    if (fs && !(fs->layout_flags & clf_pod_for_layout)) return;
  }
  s->layout_flags |= clf_pod_for_layout;
}

}  // namespace

void complete_class_definition(il_type* cls, int declaration_scope, class_def_state* cs) {
  source_position saved = error_position;
  // 1. The flexible array member.
  if (cs->has_flexible_array_member && cs->flexible_array_field) {
    cls->type_flags_3 |= ctf3_has_flexible_array;
    bool old_language = (cpp_mode() && !fe_settings.c99_extensions_in_cpp) || (c_mode() && !c99_rules());
    // With the older language rules, strict mode or a GNU version below 30000 gets diagnostic 70.
    // A later GNU version gets at most warning 1717, and other modes say nothing.
    if (old_language && (strict_mode() || (gnu_mode() && gnu_version() < 30000))) {
      diag_at(strict_severity(), 70, &cs->flexible_array_field->header.position);
      // Once the diagnostic counts as an error, the field loses its type and the class loses the
      // flag set above, so the layout below no longer sees a flexible array.
      if (strict_severity() >= ds_error) {
        cs->flexible_array_field->type = get_error_type();
        cls->type_flags_3 &= ~static_cast<std::uint32_t>(ctf3_has_flexible_array);
      }
    } else if (old_language && gnu_mode() && report_gnu_extensions()) {
      warning_at(1717, &cs->flexible_array_field->header.position);
    }
  }
  (void)declaration_scope;
  // Moved to the class for the steps below and restored at the end, because a nested class
  // completes in the middle of its enclosing class.
  error_position = cls->header.position;
  if (cpp_mode()) {
    // The last access section must not carry over: a class ending in "private:" leaves 2 here, and
    // the members declared next start from 0, public.
    cs->current_access = 0;
    declare_implicit_members(cls);
    declare_inheriting_constructors(cs);
    // The implicit special members (declared through
    // declare_member_function) and the virtual functions come here, before
    // the layout.
    finish_class_virtuals(cls);
  }
  // 5. The layout.
  if (cpp_mode()) mark_pod_for_layout(cls);
  layout_class(cls);
  // Cleared only after the layout, so the class still counts as incomplete while the steps above
  // run.
  cls->type_flags &= static_cast<std::uint8_t>(~tf_incomplete);
  error_position = saved;
}

bool class_needs_no_default_construction(const il_type* cls) {
  check_nesting_depth("class");
  const il_type* c = skip_typerefs(cls);
  if (!c || !is_class_type(c)) return true;
  const il_class_type_supplement* supplement = c->class_part.class_supplement;
  // Any base class or virtual function record settles the answer without a look at the fields.
  if (supplement && (supplement->base_classes || supplement->virtual_function_infos)) return false;
  const symbol_class_supplement* cs = class_symbol_supplement(c);
  if (cs && (cs->constructor || cs->destructor)) return false;
  for (const il_field* f = c->class_part.first_field; f; f = f->next) {
    const il_type* t = f->type;
    // An array member needs construction when its elements do: for "A a[2][3]" the recursion asks
    // about A.
    if (t && is_array_type(t)) t = array_innermost_element_type(const_cast<il_type*>(t));
    if (t && is_class_type(skip_typerefs(t)) && !class_needs_no_default_construction(t)) return false;
  }
  return true;
}

bool class_may_use_operator_functions(const il_type* cls) {
  // One operator function declared in the unit answers for every class. Null, non-class and
  // incomplete types also get true, the cautious answer, since nothing can be ruled out for them.
  if (operator_functions_declared) return true;
  const il_type* c = skip_typerefs(cls);
  if (!c || !is_class_type(c) || is_incomplete_type(c)) return true;
  const il_class_type_supplement* supplement = c->class_part.class_supplement;
  return supplement && (supplement->base_classes || supplement->virtual_function_infos);
}
