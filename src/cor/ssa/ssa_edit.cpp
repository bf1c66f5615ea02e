// Node edits that keep the ACIR in step.
#include "cor/ssa/ssa_edit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "com/driver/context.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_graph.h"

namespace {

void remove_user(CNode *kid, CNode *user) { kid->users.remove(user); }

// Prints only when the SSA_TRACE_EDITS bit (0x2) of the trace word is set.
void trace_edit(const char *label, const CNode *n) {
  if (ctxt.trace_word & 0x2) trace_node(label, 0, n);
}

// The instruction of a node as a copy of its own, so that an edit does
// not change the other links that share it.
INS *own_ins(CNode *n) {
  INS *c = Dup_INS(n->insch->ins);
  n->insch->ins = c;
  return c;
}

}  // namespace

// Adds one users entry per slot, so a node that reads the same kid in two slots is listed twice.
// Empty slots are skipped, since a freshly placed node has null kids until its caller fills them.
void attach_uses(CNode *n) {
  for (CNode *k : n->kids)
    if (k) k->users.push_back(n);
}

void detach_uses(CNode *n) {
  for (CNode *k : n->kids)
    if (k) remove_user(k, n);
}

// Every refusal comes before the first change, so a false return leaves both the graph and the
// ACIR as they were. The ACIR operand is changed first, then the kid slot and the two use lists.
bool change_kid(CNode *n, int slot, CNode *kid) {
  if (slot < 0 || (size_t)slot >= n->kids.size() || !kid) return false;
  CNode *old = n->kids[(size_t)slot];
  // Nothing changes here, so the call succeeds without setting optimisation_happens.
  if (old == kid) return true;
  switch (n->kind) {
    case NODE_INS:
      // When the new kid defines the same TN the instruction already reads the right operand, so
      // it stays shared and only the graph edge moves.
      if (n->insch->ins->ops[slot] != kid->tn) own_ins(n)->ops[slot] = kid->tn;
      break;
    case NODE_END: {
      BB *bb = n->bb->acir_bb;
      switch (bb->kind) {
        case BB_LOGIF: (slot == 0 ? bb->left : bb->right) = kid->tn; break;
        case BB_VARGOTO: bb->selector = kid->tn; break;
        case BB_RETURN: bb->ret[slot] = kid->tn; break;
        default: return false;
      }
      break;
    }
    case NODE_PHI:
      // A phi has no ACIR operand to rewrite here; its kids are told apart only by node, so all of
      // them must define the phi's own TN.
      if (kid->tn != n->tn) return false;
      break;
    default:
      return false;
  }
  if (old) remove_user(old, n);
  n->kids[(size_t)slot] = kid;
  kid->users.push_back(n);
  ctxt.optimisation_happens = true;
  trace_edit("change_kid", n);
  return true;
}

void rename_result(CNode *n, TN *tn) {
  // This must run while n->tn is still the old TN, as it is the old TN's last definition in the
  // block that goes. The new TN is noted once the renaming is done.
  forget_last_def(n->bb, n, (size_t)n->order);
  own_ins(n)->result = tn;
  n->tn = tn;
  // A user that reads n twice may be met twice; the second visit finds its operands already
  // changed and makes no further copy.
  for (CNode *u : n->users)
    for (size_t k = 0; k < u->kids.size(); ++k) {
      if (u->kids[k] != n) continue;
      if (u->kind == NODE_INS && u->insch->ins->ops[k] != tn) own_ins(u)->ops[k] = tn;
      if (u->kind == NODE_END) {
        BB *bb = u->bb->acir_bb;
        switch (bb->kind) {
          case BB_LOGIF: (k == 0 ? bb->left : bb->right) = tn; break;
          case BB_VARGOTO: bb->selector = tn; break;
          case BB_RETURN: bb->ret[k] = tn; break;
          default: break;
        }
      }
    }
  note_last_def(n->bb, n);
  if (tn_followed(tn)) propagate_phi_need(n->bb, tn->number);
  ctxt.optimisation_happens = true;
  trace_edit("rename_result", n);
}

namespace {

// Everything of a deletion but taking the node out of its block's list.
void release_insch_node(CNode *n) {
  // Traced first, while the node still has its kids and its instruction.
  trace_edit("delete_insch_node", n);
  detach_uses(n);
  Delete_INS(n->bb->acir_bb, n->insch);
  // The node's tn, bb and order are left in place: delete_insch_node and end_deletion_sweep still
  // use them to repair the block's last definitions.
  n->kind = NODE_FREE;
  n->kids.clear();
  n->insch = nullptr;
  --ctxt.live_insns;
  ctxt.optimisation_happens = true;
}

}  // namespace

void delete_insch_node(CNode *n) {
  BB_Info *b = n->bb;
  const size_t at = (size_t)n->order;
  release_insch_node(n);
  b->nodes.erase(b->nodes.begin() + (std::ptrdiff_t)at);
  renumber_block(b, at);
  // The node is already out of the list, so `at` is now the position of the node that followed it,
  // if there was one.
  forget_last_def(b, n, at);
}

void delete_insch_node_in_sweep(CNode *n) { release_insch_node(n); }

// Closes the gaps in one pass and then repairs last_def. With the list A, x, B, y, C and x and y
// freed, first is 1, B moves to 1, C to 2, the list shrinks to 3 and is renumbered from 1.
void end_deletion_sweep(BB_Info *b) {
  auto &list = b->nodes;
  size_t first = 0;
  while (first < list.size() && list[first]->kind != NODE_FREE) ++first;
  if (first == list.size()) return;
  // TNs whose last definition went: found again from the block's end.
  std::vector<int32_t> lost;
  size_t to = first;
  for (size_t k = first; k < list.size(); ++k) {
    CNode *n = list[k];
    if (n->kind != NODE_FREE) {
      list[to++] = n;
      continue;
    }
    if (!tn_followed(n->tn)) continue;
    // Only a TN whose recorded last definition was freed needs a new search. Erasing the entry at
    // once also keeps each number from entering `lost` twice, which the count in `found` relies
    // on.
    if (b->last_def.find(n->tn->number) == n) {
      lost.push_back(n->tn->number);
      b->last_def.erase(n->tn->number);
    }
  }
  list.resize(to);
  renumber_block(b, first);
  if (lost.empty()) return;
  std::sort(lost.begin(), lost.end());
  size_t found = 0;
  // Going backwards, the first definition met of a lost TN is its last one. The scan stops when
  // all are found; a TN with no definition left in the list gets no entry.
  for (size_t k = list.size(); k-- > 0 && found < lost.size();) {
    const TN *t = list[k]->tn;
    if (!tn_followed(t) || !std::binary_search(lost.begin(), lost.end(), t->number)) continue;
    CNode *&last = b->last_def[t->number];
    if (!last) {
      last = list[k];
      ++found;
    }
  }
}

// Unlike an instruction node, a phi has no ACIR link to delete and does not count in live_insns.
void delete_phi_node(CNode *n) {
  trace_edit("delete_phi_node", n);
  detach_uses(n);
  auto &phis = n->bb->phis;
  phis.erase(std::remove(phis.begin(), phis.end(), n), phis.end());
  n->kind = NODE_FREE;
  n->kids.clear();
  ctxt.optimisation_happens = true;
}

void rewrite_as_copy(CNode *n, CNode *source) { rewrite_as_unary(n, OP_COPY, source); }

void rewrite_as_unary(CNode *n, int opcode, CNode *source) {
  // The old uses must be detached before the kids are replaced, because detach_uses walks the
  // current kids.
  detach_uses(n);
  INS *old = n->insch->ins;
  // A fresh instruction is built because the old one may be shared. The result TN stays the same,
  // so the node's users need no change.
  INS *c = Gen_INS(1);
  c->opcode = opcode;
  c->source = old->source;
  c->result = old->result;
  c->ops[0] = source->tn;
  n->insch->ins = c;
  n->opcode = opcode;
  n->kids.assign(1, source);
  attach_uses(n);
  ctxt.optimisation_happens = true;
  trace_edit(opcode == OP_COPY ? "rewrite_as_copy" : "rewrite_as_unary", n);
}

namespace {

// A node for the new link `l` of block b at list position `pos`.
CNode *place_node(BB_Info *b, INSCH *l, INS *ins, size_t pos) {
  CNode *n = new_node(NODE_INS);
  n->insch = l;
  n->bb = b;
  n->opcode = ins->opcode;
  n->tn = ins->result;
  // The kid slots start out null, one per operand. The caller has to fill them and call
  // attach_uses, as copy_computation_to and rodata_base_node do.
  n->kids.assign((size_t)ins->count, nullptr);
  b->nodes.insert(b->nodes.begin() + (std::ptrdiff_t)pos, n);
  renumber_block(b, pos);
  note_last_def(b, n);
  if (tn_followed(n->tn)) propagate_phi_need(b, n->tn->number);
  ++ctxt.live_insns;
  ctxt.optimisation_happens = true;
  return n;
}

}  // namespace

CNode *insert_before(CNode *at, INS *ins) {
  INSCH *l = Insert_INS(ins, at->insch, at->bb->acir_bb, true, nullptr);
  l->line = at->insch->line;
  l->scope = at->insch->scope;
  // The new node takes the position of `at`, and renumbering shifts `at` and those after it up by
  // one.
  return place_node(at->bb, l, ins, (size_t)at->order);
}

CNode *insert_at_start(BB_Info *b, INS *ins) {
  if (!b->nodes.empty()) return insert_before(b->nodes.front(), ins);
  INSCH *l = Insert_INS(ins, nullptr, b->acir_bb, true, nullptr);
  l->line = b->acir_bb->first_line;
  return place_node(b, l, ins, 0);
}

CNode *insert_at_end(BB_Info *b, INS *ins) {
  INSCH *at = b->nodes.empty() ? nullptr : b->nodes.back()->insch;
  INSCH *l = Insert_INS(ins, at, b->acir_bb, false, nullptr);
  // An empty block has no neighbour to take a line from, so the block's own last line is used.
  l->line = at ? at->line : b->acir_bb->last_line;
  if (at) l->scope = at->scope;
  return place_node(b, l, ins, b->nodes.size());
}

namespace {

// The node itself survives and only its ACIR link is replaced, so its kids and users stay valid.
// Nothing here checks that the kids' values reach the new place; that is up to the caller.
void move_node(CNode *n, BB_Info *to, bool at_start) {
  BB_Info *from = n->bb;
  INS *ins = n->insch->ins;
  const int32_t line = n->insch->line;
  Delete_INS(from->acir_bb, n->insch);
  const size_t was = (size_t)n->order;
  from->nodes.erase(from->nodes.begin() + (std::ptrdiff_t)was);
  renumber_block(from, was);
  forget_last_def(from, n, was);
  // The neighbour is looked up after the node has left its old block, so a move within one block,
  // as rodata_base_node makes, cannot pick the deleted link.
  INSCH *at = to->nodes.empty() ? nullptr : at_start ? to->nodes.front()->insch : to->nodes.back()->insch;
  INSCH *l = Insert_INS(ins, at, to->acir_bb, at_start, nullptr);
  if (at) l->scope = at->scope;
  // The instruction keeps its own line but takes the scope of its new neighbour.
  l->line = line;
  n->insch = l;
  n->bb = to;
  if (at_start) to->nodes.insert(to->nodes.begin(), n);
  else to->nodes.push_back(n);
  renumber_block(to, at_start ? 0 : to->nodes.size() - 1);
  note_last_def(to, n);
  if (tn_followed(n->tn)) propagate_phi_need(to, n->tn->number);
  ctxt.optimisation_happens = true;
  trace_edit("move_insch_node", n);
}

}  // namespace

void move_to_end(CNode *n, BB_Info *to) { move_node(n, to, false); }
void move_to_start(CNode *n, BB_Info *to) { move_node(n, to, true); }

// The result's definer is not set here; copy_computation_to sets it itself.
INS *copy_of_computation(const CNode *n, TN *result) {
  const INS *old = n->insch->ins;
  INS *c = Gen_INS(old->count);
  c->opcode = old->opcode;
  c->source = old->source;
  c->result = result;
  for (int i = 0; i < old->count; ++i) c->ops[i] = old->ops[i];
  return c;
}

TN *gen_tn_like(const TN *tn) {
  TN *t = New_TN(tn->size, (tn->flags & TN_FLOAT) != 0, (tn->flags & TN_VECTOR) != 0);
  if (ctxt.trace_word & 0x2) std::printf("gen_tn: TN%ld\n", (long)t->number);
  return t;
}

INS *new_copy_ins(TN *result, TN *source) {
  INS *c = Gen_INS(1);
  c->opcode = OP_COPY;
  c->source = nullptr;
  c->result = result;
  c->ops[0] = source;
  result->definer = c;
  return c;
}

CNode *copy_computation_to(const CNode *n, BB_Info *b, bool at_start) {
  TN *t = gen_tn_like(n->tn);
  t->flags |= n->tn->flags & (TN_ALIGN_MASK | TN_UNALIGNED);
  INS *c = copy_of_computation(n, t);
  t->definer = c;
  CNode *r = at_start ? insert_at_start(b, c) : insert_at_end(b, c);
  // The copied instruction reads the same operand TNs as the original, so the same kids fit only
  // if their values are available in block b.
  r->kids = n->kids;
  attach_uses(r);
  return r;
}

bool kid_available_at_end(const CNode *k, BB_Info *b) {
  if (!k) return false;
  if (k->kind == NODE_LIT) return (k->tn->flags & TN_LIT) != 0;
  // The definition reaching the end must be this very node: another definition of the same TN in
  // between makes the answer false.
  return k->kind != NODE_EXPOSED && reaching_def_at_end(b, k->tn, false) == k;
}

bool kids_available_at_end(const CNode *n, BB_Info *b) {
  for (const CNode *k : n->kids)
    if (!kid_available_at_end(k, b)) return false;
  return true;
}

namespace {

bool is_rodata_base(const CNode *n, const char *name) {
  if (n->kind != NODE_INS || n->opcode != OP_ILDLIT || n->kids.size() != 1) return false;
  const TN *t = n->kids[0]->tn;
  // A literal with a number is ruled out; only a symbol literal of exactly this name counts.
  return t && (t->flags & TN_LIT) && !(t->flags & TN_HAS_VALUE) && t->sym && std::strcmp(t->sym, name) == 0;
}

}  // namespace

size_t literal_value_kids(const CNode *n) {
  const size_t k = n->kids.size();
  if (k < 2) return k;
  const CNode *b = n->kids.back();
  if (!b || b->kind != NODE_INS || b->opcode != OP_ILDLIT || b->kids.size() != 1 || !b->kids[0]) return k;
  const TN *t = b->kids[0]->tn;
  const char *pu = Cur_PU_Name();
  if (!t || !(t->flags & TN_LIT) || (t->flags & TN_HAS_VALUE) || !t->sym || !pu) return k;
  const size_t len = std::strlen(pu);
  // In a routine "foo", a load with three kids whose last is the address load of "foo$rodata"
  // answers 2. Any other last kid leaves the count at 3.
  return std::strncmp(t->sym, pu, len) == 0 && std::strcmp(t->sym + len, "$rodata") == 0 ? k - 1 : k;
}

CNode *rodata_base_node() {
  BB_Info *entry = entry_block();
  const char *pu = Cur_PU_Name();
  if (!entry || !entry->acir_bb || !pu || !*pu) return nullptr;
  const std::string name = std::string(pu) + "$rodata";
  // An existing base is searched for first, so repeated calls share one load.
  for (CNode *n : entry->nodes) {
    if (!is_rodata_base(n, name.c_str())) continue;
    // Whatever was placed before it since must not be what reads it.
    if (entry->nodes.front() != n) move_to_start(n, entry);
    return n;
  }
  // `name` is a local string that ends with this call, so the symbol gets a lasting copy.
  TN *sym = Gen_Sym_Lit_TN(Copy_Str_Global(name.c_str()), false);
  INS *ins = Gen_INS(1);
  ins->opcode = OP_ILDLIT;
  ins->source = entry->nodes.empty() ? nullptr : entry->nodes.front()->insch->ins->source;
  ins->ops[0] = sym;
  ins->result = New_TN(4, false, false);
  ins->result->definer = ins;
  ins->result->flags |= TN_INVARIANT;
  CNode *n = insert_at_start(entry, ins);
  n->kids.assign(1, leaf_node(sym));
  attach_uses(n);
  n->flags |= NF_VOLATILE;
  return n;
}
