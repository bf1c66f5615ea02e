// Placeholders while the template code that provides these services is not
// built: a run that reaches one stops with a clear message. The owner's
// definitions replace them (and this file goes).
#include "cfe/template/template_services.h"

#include "com/driver/not_built.h"

fe_symbol* find_or_create_class_specialization(fe_symbol*, il_template_arg*, bool, fe_symbol*, bool,
                                               bool) {
  subsystem_not_available("class template specializations");
}
void instantiate_class_template(il_type*) { subsystem_not_available("class template instantiation"); }
fe_symbol* primary_template_symbol(fe_symbol*) { subsystem_not_available("templates"); }
fe_symbol* primary_template_of_class_symbol(fe_symbol*) { subsystem_not_available("templates"); }
fe_symbol* select_conversion_template(symbol_list_node*, name_locator*, bool, int) {
  subsystem_not_available("conversion function templates");
}
il_type* instantiate_type_param_default(fe_symbol*, void*, il_template_arg*) {
  subsystem_not_available("template argument defaults");
}
bool compare_template_param_lists(il_template*, il_template*, int) {
  subsystem_not_available("template template parameters");
}
// Every request for an instance stops the run where it is made (above), so
// nothing waits for instantiation at the end of a unit.
void instantiate_pending_at_end() {}
