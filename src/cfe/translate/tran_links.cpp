#include "cfe/translate/tran_links.h"

#include <unordered_map>

namespace {

struct links {
  std::unordered_map<const il_type*, TY*> types;
  std::unordered_map<const il_field*, FLD*> fields;
  std::unordered_map<const il_routine*, tran_routine_info> routines;
  std::unordered_map<const il_variable*, tran_variable_info> variables;
  std::unordered_map<const il_constant*, tran_constant_info> constants;
  std::unordered_map<const il_label*, ND*> labels;
  std::unordered_map<const il_switch_case_entry*, ST*> cases;
};

links& L() {
  static links l;
  return l;
}

}  // namespace

TY* tran_type_cache(const il_type* t) {
  auto it = L().types.find(t);
  return it == L().types.end() ? nullptr : it->second;
}
void set_tran_type_cache(const il_type* t, TY* ty) { L().types[t] = ty; }

FLD* tran_field_fld(const il_field* f) {
  auto it = L().fields.find(f);
  return it == L().fields.end() ? nullptr : it->second;
}
void set_tran_field_fld(const il_field* f, FLD* fld) { L().fields[f] = fld; }

tran_routine_info& routine_info(const il_routine* r) { return L().routines[r]; }
tran_variable_info& variable_info(const il_variable* v) { return L().variables[v]; }
tran_constant_info& constant_info(const il_constant* c) { return L().constants[c]; }
ND*& label_leaf_slot(const il_label* l) { return L().labels[l]; }
ST*& case_label_slot(const il_switch_case_entry* e) { return L().cases[e]; }

void reset_tran_links() { L() = links{}; }
