// The declaration code that provides these services is not built yet: a
// run that reaches one stops with a clear message.
#include "cfe/decl/decl_services.h"

#include "com/driver/not_built.h"

fe_symbol* redeclare_out_of_scope_extern(fe_symbol*, name_locator*) {
  subsystem_not_available("repeating an out-of-scope extern declaration");
}
fe_symbol* enter_declared_symbol(int, int, name_locator*, bool) {
  subsystem_not_available("declaration processing");
}
bool scan_conversion_function_name(il_type*, bool, il_type**) {
  subsystem_not_available("conversion function names");
}
void make_operator_name_locator(source_position, name_locator*, int) {
  subsystem_not_available("operator function names");
}
void make_literal_operator_locator(const char*, std::size_t, name_locator*, source_position) {
  subsystem_not_available("literal operator names");
}
void make_destructor_name_locator(name_locator*, bool) {
  subsystem_not_available("destructor names");
}
void make_conversion_locator(source_position, name_locator*, il_type*) {
  subsystem_not_available("conversion function names");
}
il_type* builtin_type_of_keyword_token() { subsystem_not_available("builtin type specifiers"); }
il_type* scan_type_id_argument() { subsystem_not_available("type-id template arguments"); }
