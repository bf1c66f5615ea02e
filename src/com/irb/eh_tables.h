// The exception tables of the routine being built, as the IR builder makes
// them and the emitter writes them: actions (a type filter and the next
// action), the type table, the exception-specification lists, and for each
// call its landing pad and region.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

struct ND;
struct ST;

// Regions of calls: an action index (0 or more; 0 a pad that only cleans
// up), or one of these.
enum : int32_t {
  EH_REGION_NO_PAD = -1,     // unwinding passes through the routine
  EH_REGION_NO_THROW = -2,   // the callee cannot throw
  EH_REGION_TERMINATE = -3,  // an exception ends the program
};

struct EH_Action_Row {
  int32_t filter;  // > 0 a type index, 0 a cleanup, < 0 an exception specification
  int32_t next;    // index of the next action, -1 for none
};

struct EH_Call_Info {
  ST *pad;         // the landing pad's label, or null
  int32_t region;
};

struct EH_PU_Tables {
  bool used = false;                   // the routine has exception regions
  std::vector<EH_Action_Row> actions;  // [0] unused
  std::vector<ST *> types;             // [0] unused; null: "any type"
  std::vector<int32_t> filters;        // zero-terminated lists of type indices
  std::unordered_map<const ND *, EH_Call_Info> calls;  // by the call's node
};

// The tables of the routine being built (emptied when the next routine
// starts).
EH_PU_Tables &EH_Tables();
