#include "cfe/translate/tran_links.h"

#include "cfe/driver/pointer_map.h"

namespace {

// Flat tables, no heap block per entry: a routine of many parameters or
// a unit of many variables made and freed one per record. Callers keep
// references to the records of routines, variables, constants, labels and
// cases across later look-ups, so those stay where they were made.
struct links {
  stable_pointer_map<TY*> types;
  stable_pointer_map<FLD*> fields;
  stable_pointer_map<tran_routine_info> routines;
  stable_pointer_map<tran_variable_info> variables;
  stable_pointer_map<tran_constant_info> constants;
  stable_pointer_map<ND*> labels;
  stable_pointer_map<ST*> cases;
};

// Never destroyed: freeing the tables record by record at exit was a
// cost of its own for a big unit, and the process gives the memory back.
links& L() {
  static links& l = *new links;
  return l;
}

}  // namespace

TY* tran_type_cache(const il_type* t) {
  TY** ty = L().types.find(t);
  return ty ? *ty : nullptr;
}
void set_tran_type_cache(const il_type* t, TY* ty) { L().types[t] = ty; }

FLD* tran_field_fld(const il_field* f) {
  FLD** fld = L().fields.find(f);
  return fld ? *fld : nullptr;
}
void set_tran_field_fld(const il_field* f, FLD* fld) { L().fields[f] = fld; }

tran_routine_info& routine_info(const il_routine* r) { return L().routines[r]; }
tran_variable_info& variable_info(const il_variable* v) { return L().variables[v]; }
tran_constant_info& constant_info(const il_constant* c) { return L().constants[c]; }
ND*& label_leaf_slot(const il_label* l) { return L().labels[l]; }
ST*& case_label_slot(const il_switch_case_entry* e) { return L().cases[e]; }

void reset_tran_links() { L() = links{}; }
