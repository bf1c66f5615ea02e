#include "com/ir/profile_store.h"

#include <cstdlib>
#include <cstring>
#include <list>

#include "cfe/mangle/demangle.h"
#include "com/driver/controls.h"

namespace {

std::list<PGO_Record> &records() {
  // List nodes do not move, so a record pointer given out stays valid while others are added,
  // until PGO_Reset.
  static std::list<PGO_Record> list;  // newest first
  return list;
}
uint64_t total_entries = 0;

bool mangled(const std::string &name) { return name.size() > 1 && name[0] == '_' && name[1] == 'Z'; }

bool above(const PGO_Record *r, int64_t point) {
  if (!r || r->counts.empty()) return false;
  // Cross-multiplying avoids a division. With a total of 2000000 and a point of 100, 201 entries
  // pass and 200 do not.
  return uint64_t(r->counts[0]) * 1000000u > total_entries * uint64_t(point);
}

}  // namespace

void PGO_Add_Pragma(const char *name, int largest_index, const uint32_t *counts, bool is_hot) {
  if (!name) return;
  PGO_Record *r = nullptr;
  for (PGO_Record &x : records())
    if (x.name == name) {
      r = &x;
      break;
    }
  if (!r) {
    records().push_front(PGO_Record{});
    r = &records().front();
    r->name = name;
  }
  if (counts) {
    // Needs largest_index of 0 or more, as counts[0] is read; an index of 3 copies four counts.
    // Earlier hot or cold marks stay.
    r->counts.assign(counts, counts + largest_index + 1);
    total_entries += counts[0];
    return;
  }
  r->hot = is_hot;
  r->cold = !is_hot;
}

const PGO_Record *PGO_Find_Routine(const char *link_name, const char *readable_name) {
  if (!link_name) return nullptr;
  for (const PGO_Record &r : records()) {
    if (r.name == link_name) return &r;
    if (readable_name && !mangled(r.name) && r.name == readable_name) return &r;
  }
  return nullptr;
}

const PGO_Record *PGO_Find_Routine_Named(const char *link_name, const char *plain_name) {
  if (!link_name || records().empty()) return nullptr;
  char *readable = mangled(link_name) ? demangle_name(link_name, 0) : nullptr;
  const PGO_Record *r = PGO_Find_Routine(link_name, readable ? readable : plain_name ? plain_name : link_name);
  std::free(readable);
  return r;
}

bool PGO_Is_Hot(const PGO_Record *r) { return r && (r->hot || above(r, ctrl_num(CTRL_hotpoint))); }
bool PGO_Is_Warm(const PGO_Record *r) { return r && !r->hot && above(r, ctrl_num(CTRL_warmpoint)); }
double PGO_Entry_Fraction(const PGO_Record *r) {
  if (!r || r->counts.empty() || total_entries == 0) return -1;
  return double(r->counts[0]) / double(total_entries);
}
bool PGO_Data_Present() { return !records().empty(); }

void PGO_Reset() {
  records().clear();
  total_entries = 0;
}
