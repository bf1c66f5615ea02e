// Common symbol bases of address computations.
#include "cor/ssa/ssa_symbols.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_memory.h"

namespace {

constexpr int T_COMBINED_ADDRESS = 17;

// Null unless n is a literal leaf whose TN is flagged TN_LIT but not TN_HAS_VALUE, so numeric
// literals never pass for symbols.
const char *symbol_text(const CNode *n) {
  if (!n || n->kind != NODE_LIT || !n->tn || !(n->tn->flags & TN_LIT) || (n->tn->flags & TN_HAS_VALUE)) return nullptr;
  return n->tn->sym;
}

// The symbol text whose address the node computes: OP_ILDLIT of the text,
// or OP_UADD of an OP_LOADHI of the text and the text.
const char *address_text(const CNode *n) {
  if (n->kind != NODE_INS || (n->tn && (n->tn->flags & (TN_FLOAT | TN_VECTOR)))) return nullptr;
  if (n->opcode == OP_ILDLIT && n->kids.size() == 1) return symbol_text(n->kids[0]);
  if (n->opcode != OP_UADD || n->kids.size() != 2) return nullptr;
  const CNode *hi = n->kids[0];
  const char *low = symbol_text(n->kids[1]);
  if (!low || !hi || hi->kind != NODE_INS || hi->opcode != OP_LOADHI || hi->kids.size() != 1) return nullptr;
  const char *high = symbol_text(hi->kids[0]);
  // Both halves must carry identical text, offset included; otherwise the pair is not treated as
  // one address.
  return high && std::strcmp(high, low) == 0 ? low : nullptr;
}

// Opening parentheses are skipped first, so "((.DFRD.x" matches as well as ".DFRD.x".
bool deferred_name(const char *text) {
  while (*text == '(') ++text;
  return std::strncmp(text, ".DFRD.", 6) == 0;
}

// A null b gives a one-operand instruction. The result's definer is redirected here, so passing an
// existing TN moves its definition to the new instruction.
INS *ins2(int opcode, TN *result, TN *a, TN *b) {
  INS *c = Gen_INS(b ? 2 : 1);
  c->opcode = opcode;
  c->source = nullptr;
  c->result = result;
  c->ops[0] = a;
  if (b) c->ops[1] = b;
  result->definer = c;
  return c;
}

}  // namespace

// Works in two passes because a site can be judged only once all uses of its base are counted.
// Rewriting inserts nodes into the blocks, so it runs over the saved sites instead of the block
// lists.
void remove_common_symbols() {
  if (trace_on()) std::printf("remove_common_symbols\n");
  std::unordered_map<const Mem_Base *, int> uses;
  std::vector<CNode *> sites;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    if (!block_reached(&ctxt.blocks[i])) continue;
    for (CNode *n : ctxt.blocks[i].nodes) {
      const char *text = address_text(n);
      if (!text) continue;
      int32_t offset = 0;
      if (const Mem_Base *b = parse_symbol_address(text, &offset)) {
        // Offset-zero and deferred addresses count here too, though the second pass leaves them as
        // they are.
        ++uses[b];
        sites.push_back(n);
      }
    }
  }
  for (CNode *n : sites) {
    const char *text = address_text(n);
    if (!text || deferred_name(text)) continue;
    int32_t offset = 0;
    const Mem_Base *b = parse_symbol_address(text, &offset);
    // With sites at x, x+8 and x+400 the count is 3, so the last two become base+8 and base+400,
    // while x itself stays. The offset must fit a signed 16-bit immediate.
    if (!b || uses[b] <= 2 || offset == 0 || offset < -32768 || offset > 32767) continue;
    // A refusal ends the whole pass; sites already rewritten stay so.
    if (!optimisation_allowed(T_COMBINED_ADDRESS)) return;
    optimisation_done(n, T_COMBINED_ADDRESS, __LINE__);
    // The object's own address, made as the node made its own.
    TN *sym = Gen_Sym_Lit_TN(b->name.c_str(), false);
    TN *base = New_TN(n->tn->size, false, false);
    CNode *base_node;
    if (n->opcode == OP_ILDLIT) {
      base_node = insert_before(n, ins2(OP_ILDLIT, base, sym, nullptr));
      base_node->kids.assign(1, leaf_node(sym));
    } else {
      TN *high = New_TN(n->tn->size, false, false);
      CNode *hi = insert_before(n, ins2(OP_LOADHI, high, sym, nullptr));
      hi->kids.assign(1, leaf_node(sym));
      // The attach_uses call after the branches covers only base_node, so the high part registers
      // its operand here.
      attach_uses(hi);
      base_node = insert_before(n, ins2(OP_UADD, base, high, sym));
      base_node->kids = {hi, leaf_node(sym)};
    }
    attach_uses(base_node);
    TN *lit = Gen_Lit_TN(offset, 4);
    // Must come before kids is replaced, while the old operands can still be found.
    detach_uses(n);
    // The node keeps its result TN, so its users need no change.
    n->insch->ins = ins2(OP_UADD, n->tn, base, lit);
    n->tn->definer = n->insch->ins;
    n->opcode = OP_UADD;
    n->kids = {base_node, leaf_node(lit)};
    attach_uses(n);
    ctxt.optimisation_happens = true;
  }
}
