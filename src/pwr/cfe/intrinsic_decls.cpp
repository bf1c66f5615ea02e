// The vector intrinsics declared to the front end. Each row's variants are
// declared under the row's name with C++ overloading rules, in C too, so a
// call picks its variant by the argument types; the routine entries remember
// their variants for the literal-operand check and the translator.
#include "pwr/cfe/intrinsic_decls.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "cfe/decl/decl_modes.h"
#include "cfe/decl/predeclared.h"
#include "cfe/diag/diag_catalogue.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "pwr/cfe/target_builtins.h"
#include "pwr/com/configur.h"
#include "pwr/cor/intrinsic.h"

namespace {

constexpr unsigned variant_const_pointees = 0x200;
constexpr unsigned variant_volatile_pointee = 0x400;
constexpr unsigned variant_declared = 0x800;

// The routine entries of this unit's variants.
std::unordered_map<const il_routine*, const Intrinsic_Variant*> variant_of_routine;

// The type of one type code (pointer codes take the pointee's
// qualifiers); null for a code the table does not know.
il_type* type_of_variant_code(std::string_view code, std::uint8_t pointee_qualifiers) {
  if (!code.empty() && code[0] == '*') {
    il_type* pointee = type_of_variant_code(code.substr(1), 0);
    if (!pointee) return nullptr;
    if (pointee_qualifiers) pointee = make_qualified_type(pointee, pointee_qualifiers);
    return make_pointer_type(pointee);
  }
  static const struct {
    const char* code;
    int integer;  // an_integer_kind, or -1
    int vector;   // vector_kind, or -1
  } codes[] = {
      {"i", ik_int, -1},           {"cst", ik_int, -1},          {"u", ik_unsigned_int, -1},
      {"sc", ik_signed_char, -1},  {"uc", ik_unsigned_char, -1}, {"ss", ik_short, -1},
      {"us", ik_unsigned_short, -1}, {"l", ik_long, -1},         {"ul", ik_unsigned_long, -1},
      {"Vsc", -1, vk_signed_char}, {"Vuc", -1, vk_unsigned_char}, {"Vbc", -1, vk_boolean_char},
      {"Vss", -1, vk_signed_short}, {"Vus", -1, vk_unsigned_short}, {"Vbs", -1, vk_boolean_short},
      {"Vsi", -1, vk_signed_long}, {"Vui", -1, vk_unsigned_long}, {"Vbi", -1, vk_boolean_long},
      {"Vf", -1, vk_float},        {"Vp", -1, vk_pixel},
  };
  if (code == "v") return get_void_type();
  if (code == "f") return get_float_type(fk_float);
  for (const auto& c : codes) {
    if (code != c.code) continue;
    if (c.integer >= 0) return get_integer_type(static_cast<an_integer_kind>(c.integer));
    return get_vector_type(static_cast<vector_kind>(c.vector));
  }
  return nullptr;
}

bool has_pointer_parameter(const Intrinsic_Variant& v) { return std::strchr(v.params, '*') != nullptr; }

// The prototype of a variant with the pointees of its pointer parameters
// qualified; null when a code is unknown.
il_type* variant_routine_type(const Intrinsic_Variant& v, std::uint8_t pointee_qualifiers) {
  il_type* result = type_of_variant_code(v.result, 0);
  if (!result) return nullptr;
  il_type* t = make_routine_type(result);
  t->routine.routine_supplement->routine_type_flags |= rtf_prototyped;
  Intrinsic_Param_Codes codes{v.params};
  std::string_view code;
  while (codes.next(&code)) {
    il_type* p = type_of_variant_code(code, pointee_qualifiers);
    if (!p) return nullptr;
    append_param_type(t, make_param_type_at(p, null_source_position));
  }
  return t;
}

void declare_variant(const Intrinsic_Row* row, const Intrinsic_Variant& v, std::uint8_t pointee_qualifiers) {
  il_type* type = variant_routine_type(v, pointee_qualifiers);
  if (!type) {
    std::string what = std::string("the intrinsic variant \"") + v.name + "\" (its type codes)";
    subsystem_not_available(what.c_str());
  }
  il_routine* r = declare_target_routine(row->name, type);
  if (!r) return;
  // The call keeps the row's own name in any language: the back end finds
  // the row by it.
  r->header.external_name = const_cast<char*>(row->name);
  variant_of_routine[r] = &v;
}

// The rows declared by name: those with variants whose first variant asks
// for the declaration.
bool row_is_declared(const Intrinsic_Row* row) {
  std::span<const Intrinsic_Variant> variants = Intrinsic_Variants(row);
  return !variants.empty() && (variants[0].flags & variant_declared);
}

void declare_row(const Intrinsic_Row* row) {
  unit_start_declarations at_unit_start;
  // The variants form one overload set under C++ rules whatever the
  // language of the unit; the language is put back after the row.
  const int dialect = fe_settings.language_dialect;
  fe_settings.language_dialect = dialect_cpp;
  for (const Intrinsic_Variant& v : Intrinsic_Variants(row)) {
    declare_variant(row, v, 0);
    if (!has_pointer_parameter(v)) continue;
    if (v.flags & variant_const_pointees) declare_variant(row, v, tq_const);
    if (v.flags & variant_volatile_pointee) declare_variant(row, v, tq_volatile);
    if ((v.flags & variant_const_pointees) && (v.flags & variant_volatile_pointee))
      declare_variant(row, v, tq_const | tq_volatile);
  }
  fe_settings.language_dialect = dialect;
}

}  // namespace

void adjust_intrinsic_variants() {
  variant_of_routine.clear();
  for (const Intrinsic_Row* row = Next_Intrinsic_Row(nullptr); row; row = Next_Intrinsic_Row(row)) {
    if (!row_is_declared(row)) continue;
    const std::size_t length = std::strlen(row->name);
    if (Targ_Vector) {
      intern_identifier(row->name, length)->flags |= idf_declared_on_first_use;
    } else if (identifier_entry* id = find_identifier(row->name, length)) {
      id->flags &= static_cast<std::uint8_t>(~idf_declared_on_first_use);
    }
  }
}

void declare_intrinsic_on_first_use(identifier_entry* id) {
  // Outside a unit's scopes (preprocessing alone) nothing is declared.
  if (scope_stack_depth < 0) return;
  id->flags &= static_cast<std::uint8_t>(~idf_declared_on_first_use);
  const Intrinsic_Row* row = Find_Intrinsic(id->length, id->name);
  if (row && row_is_declared(row)) declare_row(row);
}

const Intrinsic_Variant* intrinsic_variant_of(const il_routine* routine) {
  auto it = variant_of_routine.find(routine);
  return it == variant_of_routine.end() ? nullptr : it->second;
}

bool check_intrinsic_literal_arguments(const il_routine* routine, const expr_list_element* arguments,
                                       const source_position* pos) {
  const Intrinsic_Variant* v = intrinsic_variant_of(routine);
  if (!v) return true;
  bool ok = true;
  const expr_list_element* e = arguments;
  Intrinsic_Param_Codes codes{v->params};
  std::string_view code;
  for (int index = 0; e && codes.next(&code); ++index, e = e->next) {
    const operand* o = e->kind == elk_operand ? &e->holder->value : nullptr;
    const source_position* at = o && o->position.seq ? &o->position : pos;
    if (o && !operand_is_error(o) && code[0] != '*' && code[0] != 'V' && code != "f" &&
        !is_integral_type(o->type)) {
      // An integer parameter takes integers only: a floating offset or
      // element number is a mistake the instruction cannot show.
      if (expr_errors_permitted()) {
        char context[64];
        std::snprintf(context, sizeof context, "(%d of %s)", index + 1, v->row);
        clear_diag_inserts();
        diag_at_inserts(ds_error, 1628, at, "tst", o->type, context,
                        type_of_variant_code(code, 0));
      }
      ok = false;
    } else if (o && code == "cst" && !operand_is_error(o) && o->kind != ok_constant) {
      expr_error_at(28, at);
      ok = false;
    }
  }
  return ok;
}
