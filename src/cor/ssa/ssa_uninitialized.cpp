// The potential-uninitialised-reference warning from the SSA graph: a
// value with no definition (an exposed use) that something reads.
#include "cor/ssa/ssa_uninitialized.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "cor/ssa/ssa_graph.h"

namespace {

uint32_t checked_routine = 0;
bool checked_any = false;
// Each variable is reported once in a compilation.
std::unordered_set<const ST *> &warned() {
  static std::unordered_set<const ST *> set;
  return set;
}

// The local variable a TN carries, with the name to report; null for a
// compiler temporary or a name the report leaves out.
const ST *variable_of(const TN *tn, std::string &name) {
  if (!tn || (tn->flags & (TN_PARM | TN_LIT))) return nullptr;
  const ND *v = TN_Value_Node(const_cast<TN *>(tn));
  if ((!v || v->opcode != TK_ID) && tn->definer) v = tn->definer->source;
  if (!v || v->opcode != TK_ID || !v->st) return nullptr;
  const ST *st = v->st;
  if ((st->flags_a & CLASS_MASK) != CLASS_VAR || ST_sclass(st) != SCLASS_LOCAL) return nullptr;
  return uninitialized_report_name(st, name) ? st : nullptr;
}

struct Read {
  int block, order;
  int32_t line;
};

// The first read, in block order, of what the exposed use stands for:
// through phis to the instructions and block exits that read it. With
// -Xdebuglocals a value only the debug uses read is no read.
bool first_read(const CNode *e, Read &first) {
  std::vector<const CNode *> work{e};
  std::unordered_set<const CNode *> seen{e};
  bool found = false;
  const bool debug_locals = ctrl_num(CTRL_debuglocals) != 0;
  while (!work.empty()) {
    const CNode *n = work.back();
    work.pop_back();
    for (const CNode *u : n->users) {
      if (!u || !seen.insert(u).second) continue;
      if (u->kind == NODE_PHI) {
        work.push_back(u);
        continue;
      }
      if (u->kind != NODE_INS && u->kind != NODE_END) continue;
      if (u->kind == NODE_INS && debug_locals && u->opcode == OP_ABSTRACT_USE) continue;
      Read r{u->bb->index, u->kind == NODE_END ? INT32_MAX : u->order, 0};
      if (u->kind == NODE_INS) {
        const int32_t l = Get_ND_Line(u->insch->ins->source, u->insch);
        r.line = l ? l : u->insch->line;
      } else {
        r.line = u->bb->acir_bb->last_line;
      }
      if (!found || r.block < first.block || (r.block == first.block && r.order < first.order)) first = r;
      found = true;
    }
  }
  return found;
}

}  // namespace

void warn_uninitialized_refs() {
  checked_routine = PU().serial;
  checked_any = true;
  if (!ctrl_num(CTRL_uninitwarn)) return;
  struct Report {
    Read at;
    const ST *st;
    std::string name;
  };
  std::vector<Report> reports;
  for (const auto &[number, e] : ctxt.exposed) {
    if (!e || e->users.empty()) continue;
    std::string name;
    const ST *st = variable_of(e->tn, name);
    Read at{};
    if (!st || warned().count(st) || !first_read(e, at)) continue;
    reports.push_back({at, st, name});
  }
  std::sort(reports.begin(), reports.end(), [](const Report &a, const Report &b) {
    if (a.at.block != b.at.block) return a.at.block < b.at.block;
    if (a.at.order != b.at.order) return a.at.order < b.at.order;
    return a.name < b.name;
  });
  for (const Report &r : reports) {
    if (!warned().insert(r.st).second) continue;
    const int32_t line = r.at.line ? r.at.line : r.st->line;
    Msg_At_Pos_Va(line, 1669, r.name.c_str(), Cur_PU_Name(), "");
  }
}

bool uninitialized_report_name(const ST *st, std::string &name) {
  const char *full = st->username ? st->username : st->name;
  if (!full || std::strchr(full, '!')) return false;
  const char *dot = std::strchr(full, '.');
  name.assign(full, dot ? std::min<size_t>((size_t)(dot - full), 254) : std::strlen(full));
  return !name.empty() && name != "LV" && name[0] != '.' && !(name.size() > 1 && name[1] == '%');
}

bool uninitialized_refs_checked() { return checked_any && checked_routine == PU().serial; }
