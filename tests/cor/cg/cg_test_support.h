// Shared pieces of the code-generator tests: a routine set-up, registers
// bound by hand (each TN its own register) until register allocation
// exists, and the assembly text of CGINS lists.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "pwr/com/configur.h"
#include "pwr/cor/md/md.h"

namespace cg_test {

// The entry record of a routine's first block, kept for the whole test
// run (blocks do not own their entry records).
inline Entry_Rec* entry_record(ST* routine) {
  static std::deque<Entry_Rec> records;
  return &records.emplace_back(Entry_Rec{routine, 1, 1});
}

inline void start_cg_routine() {
  be_ir_test::set_up_vmx_target();
  be_ir_test::start_routine(2);
}

// Binds every TN without a register to a register of its own, the
// general ones from the pool given (by name), floating ones from f2 up.
struct Hand_Binder {
  std::vector<std::string> gprs;
  size_t next_gpr = 0;
  int next_fpr = 2;
  std::map<const TN *, int> bound;
  Reg_Set used{};
  bool wrap = false;  // reuse the pool when it runs out (text checks only)

  explicit Hand_Binder(std::vector<std::string> pool) : gprs(std::move(pool)) {}

  int reg_for(const TN *tn) {
    if (!tn || (tn->flags & (TN_LIT | TN_DUMMY))) return 0;
    if ((tn->flags & TN_PARM) && tn->reg > 0) return tn->reg;
    auto it = bound.find(tn);
    if (it != bound.end()) return it->second;
    int r;
    if (tn->flags & TN_FLOAT) r = find_reg_named(("f" + std::to_string(next_fpr++)).c_str());
    else if (next_gpr < gprs.size() || (wrap && !gprs.empty()))
      r = find_reg_named(gprs[next_gpr++ % gprs.size()].c_str());
    else r = 0;
    bound[tn] = r;
    if (r) used.add(r);
    return r;
  }
  void bind(CGINS *list) {
    for (CGINS *c = list; c; c = c->next) {
      for (int i = 0; i < c->ins->count && i < 5; ++i) c->regs[i] = (uint16_t)reg_for(c->ins->ops[i]);
      c->regs[5] = (uint16_t)reg_for(c->ins->result);
    }
  }
};

inline std::vector<std::string> asm_lines(CGINS *list) {
  std::vector<std::string> out;
  for (CGINS *c = list; c; c = c->next) out.push_back(CGINS_Text(c, TEXT_ASM));
  return out;
}

}  // namespace cg_test
