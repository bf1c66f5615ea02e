// Weak placeholders while the declaration code that provides these services
// is not built: a run that reaches one stops with a clear message. The
// owner's definitions replace them.
#include "cfe/decl/decl_services.h"

#include "com/driver/not_built.h"

[[gnu::weak]] fe_symbol* redeclare_out_of_scope_extern(fe_symbol*, name_locator*) {
  subsystem_not_available("repeating an out-of-scope extern declaration");
}
[[gnu::weak]] fe_symbol* enter_declared_symbol(int, int, name_locator*, bool) {
  subsystem_not_available("declaration processing");
}
[[gnu::weak]] bool scan_conversion_function_name(il_type*, bool, il_type**) {
  subsystem_not_available("conversion function names");
}
[[gnu::weak]] void make_operator_name_locator(source_position, name_locator*, int) {
  subsystem_not_available("operator function names");
}
[[gnu::weak]] void make_literal_operator_locator(const char*, std::size_t, name_locator*, source_position) {
  subsystem_not_available("literal operator names");
}
[[gnu::weak]] void make_destructor_name_locator(name_locator*, bool) {
  subsystem_not_available("destructor names");
}
[[gnu::weak]] void make_conversion_locator(source_position, name_locator*, il_type*) {
  subsystem_not_available("conversion function names");
}
[[gnu::weak]] il_type* builtin_type_of_keyword_token() { subsystem_not_available("builtin type specifiers"); }
[[gnu::weak]] il_type* scan_type_id_argument() { subsystem_not_available("type-id template arguments"); }
// Without the declaration code no declaration waits for the end of the
// file, so there is nothing to process.
[[gnu::weak]] void end_of_file_declarations() {}
