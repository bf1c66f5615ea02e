// The target's builtin routines and types, declared for each translation
// unit before its first declaration: the va_list typedef, the GNU
// builtins, the atomic builtins, and the Microsoft debugging routines.
#include "pwr/cfe/target_builtins.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "cfe/class/decl_records.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/predeclared.h"
#include "cfe/decl/typedefs.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"
#include "cfe/decl/function_declarators.h"
#include "pwr/cfe/intrinsic_decls.h"
#include "pwr/cor/intrinsic.h"

namespace {

struct builtin_row {
  const char* name;
  std::uint16_t number;
  const char* shape;
  const char* flags;
};
constexpr builtin_row gnu_rows[] = {
#define GNU_BUILTIN(name, number, shape, flags) {name, number, shape, flags},
#include "pwr/cfe/gnu_builtins.def"
#undef GNU_BUILTIN
};

struct library_row {
  const char* name;  // the library routine; declared with the prefix
  const char* shape;
};
const library_row library_rows[] = {
#define LIBRARY_BUILTIN(name, shape) {name, shape},
#include "pwr/cfe/library_builtins.def"
#undef LIBRARY_BUILTIN
};
constexpr std::uint16_t first_library_builtin = 900;

struct atomic_row {
  const char* name;
  std::uint16_t number;
  const char* shape;
  bool newer_gnu_only;
};
constexpr atomic_row atomic_rows[] = {
#define ATOMIC_BUILTIN(name, number, shape, newer) {name, number, shape, (newer) != 0},
#include "pwr/cfe/atomic_builtins.def"
#undef ATOMIC_BUILTIN
};

// The names the GNU tables declare, sorted when the compiler is built: the
// intrinsics are checked against them at the start of every compilation.
constexpr auto gnu_table_names = [] {
  std::array<std::string_view, std::size(gnu_rows) + std::size(atomic_rows)> names{};
  size_t n = 0;
  for (const builtin_row& row : gnu_rows) names[n++] = row.name;
  for (const atomic_row& row : atomic_rows) names[n++] = row.name;
  std::sort(names.begin(), names.end());
  return names;
}();

il_type* va_list_typedef = nullptr;
il_type* file_pointer = nullptr;

il_type* pointer_to(il_type* t, std::uint8_t qualifiers = 0) {
  return make_pointer_type(qualifiers ? make_qualified_type(t, qualifiers) : t);
}

il_type* sized_integer(int bytes) {
  if (bytes == 1) return get_integer_type(ik_unsigned_char);
  return get_integer_type(integer_kind_for_size(bytes * 8, true));
}

il_type* boolean_result_type() {
  if (cpp_mode() || fe_settings.std_version >= 199901) return get_bool_type();
  return get_integer_type(ik_unsigned_char);
}

// The FILE pointer of the stdio builtins: a pointer to the structure the
// C library calls _IO_FILE, or to void for old GNU versions.
il_type* file_pointer_type() {
  if (file_pointer) return file_pointer;
  if (gnu_version() < 40000 || fe_settings.clang_mode) {
    file_pointer = pointer_to(get_void_type());
    return file_pointer;
  }
  const char* tag = "_IO_FILE";
  identifier_entry* id = intern_identifier(tag, std::strlen(tag));
  il_type* file = make_type(tk_struct);
  file->type_flags |= tf_incomplete;
  fe_symbol* s = declare_symbol(id, null_source_position, sk_class_or_struct, 0, true);
  s->data = file;
  file->header.symbol = s;
  set_il_entity_name_from_symbol(&file->header, s);
  add_type_to_scope(file, 0);
  file_pointer = pointer_to(file);
  return file_pointer;
}

il_type* type_of_code(char code) {
  switch (code) {
    case 'v': return get_void_type();
    case 'i': return get_integer_type(ik_int);
    case 'u': return get_integer_type(ik_unsigned_int);
    case 'l': return get_integer_type(ik_long);
    case 'm': return get_integer_type(ik_unsigned_long);
    case 'L': return get_integer_type(ik_long_long);
    case 'M': return get_integer_type(ik_unsigned_long_long);
    case 'h': return get_integer_type(ik_unsigned_short);
    case 'z': return get_integer_type(static_cast<integer_kind>(TARG_SIZE_T_INT_KIND));
    case 'f': return get_float_type(fk_float);
    case 'd': return get_float_type(fk_double);
    case 'D': return get_float_type(fk_long_double);
    case 'p': return pointer_to(get_void_type());
    case 'P': return pointer_to(get_void_type(), tq_const);
    case 'w': return pointer_to(get_void_type(), tq_volatile);
    case 'W': return pointer_to(get_void_type(), tq_const | tq_volatile);
    case 's': return pointer_to(get_integer_type(ik_char));
    case 'S': return pointer_to(get_integer_type(ik_char), tq_const);
    case 'F': return file_pointer_type();
    case 'V': return adjust_parameter_type(va_list_typedef ? va_list_typedef : builtin_va_list_base_type());
    case 'B': return boolean_result_type();
    case '1': return sized_integer(1);
    case '2': return sized_integer(2);
    case '4': return sized_integer(4);
    case '8': return sized_integer(8);
    case 'X': return get_vector_type(vk_unsigned_long);
    case 'I': return pointer_to(get_integer_type(ik_int));
    case 'Q': return pointer_to(get_float_type(fk_double));
    case 'G': return pointer_to(get_float_type(fk_float));
    case 'H': return pointer_to(get_float_type(fk_long_double));
    case 'j': return get_complex_type(fk_float);
    case 'k': return get_complex_type(fk_double);
    case 'K': return get_complex_type(fk_long_double);
    default: return get_error_type();
  }
}

il_type* routine_type_of_shape(const char* shape) {
  il_type* t = make_routine_type(type_of_code(shape[0]));
  il_routine_type_supplement* s = t->routine.routine_supplement;
  s->routine_type_flags |= rtf_prototyped;
  for (const char* p = shape + 1; *p; ++p) {
    if (*p == '.') {
      s->routine_type_flags |= rtf_has_ellipsis;
      continue;
    }
    append_param_type(t, make_param_type_at(type_of_code(*p), null_source_position));
  }
  return t;
}

}  // namespace

il_routine* declare_target_routine(const char* name, il_type* routine_type) {
  return declare_builtin_routine_named(name, routine_type);
}

il_routine* declare_builtin_by_id(const char* name, std::uint16_t number, const char* shape, bool no_return) {
  il_type* type = routine_type_of_shape(shape);
  il_routine_type_supplement* s = type->routine.routine_supplement;
  s->routine_type_flags |= rtf_builtin;
  if (no_return) s->routine_type_flags_2 |= rtf2_noreturn;
  il_routine* r = declare_target_routine(name, type);
  if (!r) return nullptr;
  r->special_kind = sfk_none;
  r->special_value.builtin_number = number;
  return r;
}

il_type* builtin_va_list_base_type() {
  if (!gnu_mode() && !microsoft_mode()) return pointer_to(get_void_type());
  return pointer_to(get_integer_type(ik_char));
}

il_type* builtin_va_list_type() { return va_list_typedef; }

const char* library_builtin_routine(std::uint16_t number) {
  std::size_t count = sizeof library_rows / sizeof library_rows[0];
  if (number < first_library_builtin || number >= first_library_builtin + count) return nullptr;
  return library_rows[number - first_library_builtin].name;
}

void declare_intrinsics() {
  // One prototype per intrinsic whose variant is built; the routines of
  // any arguments are declared without one.
  // A name the GNU tables declare keeps their declaration (GNU modes).
  auto gnu_declared = [](const char* name) {
    return gnu_mode() && std::binary_search(gnu_table_names.begin(), gnu_table_names.end(), std::string_view(name));
  };
  // They have C linkage in C++ too: the C library's headers declare some
  // of them again inside extern "C" (glibc's <math.h> declares __fabs).
  const int linkage_was_c = current_linkage_is_c;
  current_linkage_is_c = 1;
  for (const Intrinsic_Row* r = Next_Intrinsic_Row(nullptr); r; r = Next_Intrinsic_Row(r)) {
    if (!r->built || gnu_declared(r->name) || !Intrinsic_Variants(r).empty()) continue;
    il_type* type = routine_type_of_shape(r->shape);
    if (r->params < 0) type->routine.routine_supplement->routine_type_flags &= ~rtf_prototyped;
    declare_target_routine(r->name, type);
  }
  current_linkage_is_c = linkage_was_c;
  adjust_intrinsic_variants();
}

void declare_target_builtins() {
  va_list_typedef = nullptr;
  file_pointer = nullptr;
  if (gnu_mode()) {
    fe_symbol* s = declare_builtin_typedef("__builtin_va_list", builtin_va_list_base_type());
    if (s && s->kind == sk_type) va_list_typedef = static_cast<il_type*>(s->data);
    for (const builtin_row& row : gnu_rows) {
      if (std::strchr(row.flags, 'g') && !c_mode()) continue;
      if (std::strchr(row.flags, 'c') && c_mode()) continue;
      if (std::strchr(row.flags, '7') && gnu_version() < 40700) continue;
      if (std::strchr(row.flags, '8') && gnu_version() < 40800) continue;
      declare_builtin_by_id(row.name, row.number, row.shape, std::strchr(row.flags, 'n') != nullptr);
    }
    for (const atomic_row& row : atomic_rows) {
      if (row.newer_gnu_only && gnu_version() < 40700) continue;
      declare_builtin_by_id(row.name, row.number, row.shape, false);
    }
    std::uint16_t number = first_library_builtin;
    for (const library_row& row : library_rows) {
      std::string name = std::string("__builtin_") + row.name;
      declare_builtin_by_id(name.c_str(), number++, row.shape, false);
    }
  }
  if (microsoft_mode() && microsoft_version() >= 1300) {
    il_type* annotation = make_routine_type(get_void_type(), pointer_to(get_wchar_t_type()));
    annotation->routine.routine_supplement->routine_type_flags |= rtf_prototyped | rtf_has_ellipsis;
    declare_target_routine("__annotation", annotation);
    il_routine* r = declare_builtin_by_id("__debugbreak", 0, "v", false);
    if (r) r->special_value.builtin_number = 0;
  }
}
