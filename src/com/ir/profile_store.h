// Profile records: what the "pgo", "hot" and "cold" pragmas tell of a
// routine (its block hit counts, or a mark), kept by routine name for the
// translator to read when it makes the routine's symbol.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PGO_Record {
  std::string name;              // as the pragma gives it (mangled or plain)
  bool hot = false, cold = false;
  std::vector<uint32_t> counts;  // element 0: the routine's entry count
};

// A pragma's data: with counts, the counts 0..largest_index (the entry
// count joins the run's total); without, the routine is marked hot or cold
// (the later mark wins).
void PGO_Add_Pragma(const char *name, int largest_index, const uint32_t *counts, bool is_hot);
// The newest record of a routine: a record named like the routine's link
// name, or a plain-named record that matches its readable name (the
// demangled text of a mangled link name, or null).
const PGO_Record *PGO_Find_Routine(const char *link_name, const char *readable_name);
// The same by link name: a mangled name is demangled here; a plain one
// matches as `plain_name` when given, else as itself.
const PGO_Record *PGO_Find_Routine_Named(const char *link_name, const char *plain_name = nullptr);
// Hot: marked so, or an entry count above `hotpoint` millionths of the
// total. Warm: not hot-marked, with an entry count above `warmpoint`
// millionths.
bool PGO_Is_Hot(const PGO_Record *r);
bool PGO_Is_Warm(const PGO_Record *r);
bool PGO_Data_Present();
// The share of the run's counted entries that are entries of the routine:
// -1 without counts.
double PGO_Entry_Fraction(const PGO_Record *r);
// Forgets every record (a new run).
void PGO_Reset();
