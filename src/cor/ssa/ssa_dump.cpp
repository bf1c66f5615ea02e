// Dumps of the SSA graph.
#include "cor/ssa/ssa_dump.h"

#include <cstdio>
#include <string>
#include <unordered_set>

#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/print/print_util.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_graph.h"

namespace {

// The order of the tests decides the form: a literal with a value prints as a number, one with a
// symbol as up to 40 quoted characters, and anything else, including a literal with neither, as TN
// and its number.
std::string tn_text(const TN *tn) {
  if (!tn) return "null";
  char buf[64];
  if ((tn->flags & TN_LIT) && (tn->flags & TN_HAS_VALUE)) std::snprintf(buf, sizeof buf, "%ld", (long)tn->value);
  else if ((tn->flags & TN_LIT) && tn->sym) std::snprintf(buf, sizeof buf, "\"%.40s\"", tn->sym);
  else std::snprintf(buf, sizeof buf, "TN%ld", (long)tn->number);
  return buf;
}

// Takes the operands from the ACIR instruction, not from the node's kids, so the dump shows what
// the instruction itself holds, in the form NAME(TN3,8).
std::string ins_text(const INS *ins) {
  std::string s = Op_Name(ins->opcode);
  s += "(";
  for (int i = 0; i < ins->count; ++i) {
    if (i) s += ",";
    s += tn_text(ins->ops[i]);
  }
  return s + ")";
}

const char *exit_name(const BB_Info *b) { return BB_Kind_Name(b->acir_bb ? b->acir_bb->kind : 0); }

// Prints a node and then its kids, indented two spaces a level, down to `depth`; depth 0 prints
// the node alone. `printed` is shared by the whole recursion, so a node reached twice is shown
// once and a cycle through a phi comes to an end.
void dump_node(std::FILE *f, const CNode *n, int depth, int level, std::unordered_set<const CNode *> &printed) {
  std::string pad((size_t)level * 2, ' ');
  if (!n) {
    std::fprintf(f, "%s  null pointer\n", pad.c_str());
    return;
  }
  // The size is tested first: after 16384 nodes nothing further is entered or printed, which
  // bounds the output for large graphs.
  if (printed.size() >= 16384 || !printed.insert(n).second) return;
  std::fprintf(f, "%s[%c%c    ]   ", pad.c_str(), (n->flags & NF_REDUNDANT) ? 'D' : ' ', (n->flags & NF_VOLATILE) ? 'V' : ' ');
  // A known single value prints alone. Otherwise the range is shown, with an open end for the int
  // limits: 0 to 255 gives "( 0..255)", and a range without lower bound starts with "-..".
  if (n->min == n->max) std::fprintf(f, "(%6d)", n->min);
  else {
    if (n->min == INT32_MIN) std::fprintf(f, "( -..");
    else std::fprintf(f, "(%2d..", n->min);
    if (n->max == INT32_MAX) std::fprintf(f, "+ ) ");
    else std::fprintf(f, "%2d) ", n->max);
  }
  std::fprintf(f, "[%08lx] u=%-2ld ", (unsigned long)n->bits_mask, (long)n->users.size());
  switch (n->kind) {
    case NODE_INS:
      std::fprintf(f, " cn%-4ld %-24s [%ld]  =%s %ld use=(", (long)n->number, ins_text(n->insch->ins).c_str(),
                   (long)n->order, tn_text(n->tn).c_str(), (long)(n->tn ? n->tn->size : 0));
      for (const CNode *u : n->users) std::fprintf(f, " %s", node_label(u).c_str());
      std::fprintf(f, " )\n");
      break;
    case NODE_LIVE_IN: std::fprintf(f, "F %s\n", node_label(n).c_str()); break;
    case NODE_EXPOSED: std::fprintf(f, "E %s\n", node_label(n).c_str()); break;
    case NODE_LIT: std::fprintf(f, "L %s\n", node_label(n).c_str()); break;
    case NODE_PHI: {
      std::fprintf(f, "  TN%ld[]       :- PHI(", (long)(n->tn ? n->tn->number : 0));
      // A phi counts as unary when its kids, apart from the phi itself, are one and the same node.
      // Kids cn7, itself and cn7 give UNARY; cn7 and cn9 do not. A phi with no kid but itself is
      // not marked, since `one` stays null.
      bool unary = true;
      const CNode *one = nullptr;
      for (const CNode *k : n->kids) {
        std::fprintf(f, " %s", node_label(k).c_str());
        if (k == n) continue;
        if (!one) one = k;
        else if (k != one) unary = false;
      }
      if (!(n->flags & NF_POPULATED)) std::fprintf(f, " UNPOP");
      if (unary && one) std::fprintf(f, " UNARY");
      std::fprintf(f, " ) =%s %s\n", tn_text(n->tn).c_str(), node_label(n).c_str());
      break;
    }
    case NODE_END:
      std::fprintf(f, "                :- %s(", exit_name(n->bb));
      for (const CNode *k : n->kids) std::fprintf(f, " %s", node_label(k).c_str());
      std::fprintf(f, " ) BB%ld\n", (long)n->bb->index);
      break;
    default: std::fprintf(f, "???\n"); break;
  }
  if (level < depth)
    for (const CNode *k : n->kids) dump_node(f, k, depth, level + 1, printed);
}

// Leaves the brace opened in `head` unclosed. The next head, or the end of the header line, starts
// with the closing one.
void print_list(const char *head, const std::vector<int> &v) {
  std::printf("%s", head);
  for (int b : v) std::printf("BB%ld ", (long)b);
}

}  // namespace

// Reads the trace word at each call, so clearing it in the middle of a run silences the later step
// lines at once.
bool trace_on() { return (ctxt.trace_word & SSA_TRACE_STEPS) != 0; }

// Nodes without an instruction, such as phis and live-in values, give "null" like a null node
// does.
std::string node_ins_text(const CNode *n) {
  return n && n->insch && n->insch->ins ? ins_text(n->insch->ins) : std::string("null");
}
std::string dump_tn_text(const TN *tn) { return tn_text(tn); }

// With depth 0 the node follows the label on the same line; deeper trees start on a new line, and
// from depth 4 a rule closes them. The set is new for each call, so nodes shown by an earlier call
// appear again.
void trace_node(const char *label, int depth, const CNode *n) {
  std::FILE *f = Trace_Out();
  std::fprintf(f, "%s%s", label, depth > 0 ? "\n" : ": ");
  std::unordered_set<const CNode *> printed;
  dump_node(f, n, depth, 0, printed);
  if (depth >= 4) std::fprintf(f, "---------------------\n");
}

// Starts with the immediate dominator and postdominator: "BB5: 3< >9" is block 5 with dominator 3
// and postdominator 9. Either shows as -1 while its tree has not been computed, so the header can
// be printed early in the construction.
void print_block_header(const BB_Info *b) {
  const int i = b->index;
  std::printf("BB%ld: %ld< >%ld ", (long)i, (long)(ctxt.dom.idom.empty() ? -1 : ctxt.dom.idom[(size_t)i]),
              (long)(ctxt.pdom.idom.empty() ? -1 : ctxt.pdom.idom[(size_t)i]));
  if (b->acir_bb && b->acir_bb->kind == BB_LOGIF) std::printf("[%s] ", Cond_Name(b->acir_bb->cond));
  // Loop indices count from 0 but print from 1, and the parent is shifted likewise, so a parent of
  // -1 prints as p0. An innermost loop 0 at depth 1 gives LOOP1{p0 i1 l1}.
  if (!ctxt.loops.innermost.empty() && ctxt.loops.innermost[(size_t)i] >= 0) {
    int l = ctxt.loops.innermost[(size_t)i];
    const Loop_Info &li = ctxt.loops.loops[(size_t)l];
    std::printf("LOOP%ld{p%ld i%d l%ld} ", (long)l + 1, (long)(li.parent + 1), li.innermost ? 1 : 0, (long)li.depth);
  }
  print_list("suc={", ctxt.graph.succs[(size_t)i]);
  print_list("} pred={", ctxt.graph.preds[(size_t)i]);
  // ctxt.df must already have an entry for this block, even an empty one; pdf may still be shorter
  // and is tested first.
  if (!ctxt.df[(size_t)i].empty()) print_list("} df={", ctxt.df[(size_t)i]);
  if ((size_t)i < ctxt.pdf.size() && !ctxt.pdf[(size_t)i].empty()) print_list("} pdf={", ctxt.pdf[(size_t)i]);
  if (!b->phis.empty()) {
    std::printf("} phi={");
    // After the phi's label comes the block number of each kid's definition, -1 for a kid that
    // belongs to no block and null for an operand not filled in.
    for (const CNode *p : b->phis) {
      std::printf("%s", node_label(p).c_str());
      for (const CNode *k : p->kids) {
        if (k && k->bb) std::printf("/%ld", (long)k->bb->index);
        else if (k) std::printf("/-1");
        else std::printf("/null");
      }
      std::printf(" ");
    }
  }
  // The head is printed with the first entry, so a block that needs no phis shows no empty list.
  bool any = false;
  for (int32_t t : phi_needs_of_block(b)) {
    if (!any) std::printf("} phi?={");
    any = true;
    std::printf("%ld,", (long)t);
  }
  std::printf("} \n");
}

// The header goes to stdout and the nodes to Trace_Out(); flushing before and after keeps them in
// order when both end up in the same place. One set serves the phis, nodes and end of the block.
void dump_block(const BB_Info *b) {
  std::printf("\n");
  print_block_header(b);
  std::fflush(stdout);
  std::FILE *f = Trace_Out();
  std::unordered_set<const CNode *> printed;
  for (const CNode *p : b->phis) dump_node(f, p, 0, 0, printed);
  for (const CNode *n : b->nodes) dump_node(f, n, 0, 0, printed);
  if (b->end) dump_node(f, b->end, 0, 0, printed);
  std::fflush(f);
}

// Headers only, and slot 0 is included, unlike in dump_routine.
void dump_all_blocks() {
  for (const BB_Info &b : ctxt.blocks) print_block_header(&b);
}

void dump_routine() {
  std::printf("\n\n\n%s:-\n", ctxt.routine);
  // -Xtraceinnerloops=N: only the blocks inside loops nested N deep or
  // more (a long routine's dump narrowed to its inner loops).
  const int32_t inner = ctrl_num(CTRL_traceinnerloops);
  // With a control value of 2, blocks at depth 1 are left out. The size test keeps depth_of from
  // being asked before the loops are known; a nonzero value then prints no block.
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    if (inner == 0 || (i < ctxt.loops.innermost.size() && ctxt.loops.depth_of((int)i) >= inner))
      dump_block(&ctxt.blocks[i]);
  std::printf("\n\n\n\n");
  std::fflush(stdout);
}

void dump_dot() {
  std::printf("digraph %s{\n\tnode [shape=box]\n\tBB1:n\n\tBB0:s\n", ctxt.routine);
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    std::printf("\t//dump control flow\n");
    for (int s : ctxt.graph.succs[i]) std::printf("\tBB%d -> BB%ld;\n", (int)i, (long)s);
    std::printf("\t// dump dominator info\n");
    // Blue edges lead to the immediate dominator and red ones to the postdominator. Both trees
    // must be complete here, as they are indexed without the test print_block_header makes.
    if (Query_Trace_Flag(TRACE_DEBUG, 198)) {
      std::printf("\tBB%ld -> BB%ld [color=blue, style=dashed];\n", (long)i, (long)ctxt.dom.idom[i]);
      std::printf("\tBB%ld -> BB%ld [color=red,  style=dashed];\n", (long)i, (long)ctxt.pdom.idom[i]);
    }
  }
  std::printf("}// %s\n", ctxt.routine);
  std::fflush(stdout);
}

namespace {

// Gives an operand as C text with its trailing comma, ready for an argument list. The names cn, f
// and phi with their numbers must match the ones dump_c_code declares. Kinds without such a form,
// and literals with neither value nor symbol, become "<error>".
std::string kid_text(const CNode *k) {
  char buf[96];
  if (!k) return "0, ";
  switch (k->kind) {
    case NODE_INS: std::snprintf(buf, sizeof buf, "cn%ld, ", (long)k->number); break;
    case NODE_LIT:
      if ((k->tn->flags & TN_LIT) && (k->tn->flags & TN_HAS_VALUE))
        std::snprintf(buf, sizeof buf, "New_Lit( %d ), ", (int)k->tn->value);
      else if ((k->tn->flags & TN_LIT) && k->tn->sym)
        std::snprintf(buf, sizeof buf, "new_lit_string( \"%.60s\" ), ", k->tn->sym);
      else
        return "<error>";
      break;
    case NODE_LIVE_IN: std::snprintf(buf, sizeof buf, "f%ld, ", (long)k->tn->number); break;
    case NODE_PHI: std::snprintf(buf, sizeof buf, "phi%ld_%ld, ", (long)k->tn->number, (long)k->bb->index); break;
    default: return "<error>";
  }
  return buf;
}

}  // namespace

// Writes C text that would build a similar graph, in three passes: blocks and phis, then
// instructions, then block ends. Declaring the blocks and phis first lets later text name any of
// them. The phis are written unpopulated; their operands do not appear.
void dump_c_code() {
  const size_t nb = ctxt.blocks.size();
  std::printf("void build_%s( BB_Info *bb1", ctxt.routine);
  // Live-in values become parameters, but those without users are left out since no operand would
  // name them.
  for (auto &[t, n] : ctxt.live_in)
    if (!n->users.empty()) std::printf(", CNode *f%d", (int)t);
  std::printf(" )\n{\n");
  for (size_t i = 1; i < nb; ++i) {
    const BB_Info &b = ctxt.blocks[i];
    // bb1 is the parameter; each later block is split off the one before, so the written order
    // follows the block numbers.
    if (i > 1) std::printf("  BB_Info *bb%ld = split_bb( bb%ld );\n", (long)i, (long)i - 1);
    std::printf("  CNode *be%ld = BBINFO_end( bb%ld );\n", (long)i, (long)i);
    for (const CNode *p : b.phis) {
      std::printf("    TN *tn%ld_%ld = gen_tn( %d, %d, %d );\n", (long)p->tn->number, (long)i, (int)p->tn->size,
                  (p->tn->flags & TN_FLOAT) ? 1 : 0, (p->tn->flags & TN_VECTOR) ? 1 : 0);
      std::printf("    CNode *phi%ld_%ld = (CNode*)create_unpopulated_phi_node( bb_info, tn%ld_%ld );\n",
                  (long)p->tn->number, (long)i, (long)p->tn->number, (long)i);
    }
  }
  // One extra block after the last serves as the common target of the returns.
  std::printf("  BB_Info *bbret = split_bb( bb%ld );\n", (long)nb - 1);
  for (size_t i = 1; i < nb; ++i) {
    const BB_Info &b = ctxt.blocks[i];
    const int depth = ctxt.loops.depth_of((int)i);
    for (const CNode *n : b.nodes) {
      std::printf("  %*sCNode *cn%ld = New_Insch( be%ld, %s, ", depth * 2, "", (long)n->number, (long)i,
                  Op_Name(n->opcode));
      size_t shown = 0;
      for (const CNode *k : n->kids) {
        std::printf("%s", kid_text(k).c_str());
        ++shown;
      }
      // Fills up to four operands: a node with two kids gets two zeros. A node with more than four
      // keeps them all.
      for (; shown < 4; ++shown) std::printf("0, ");
      std::printf("%d, INSERT_BEFORE_CNODE, USE_OP_TREE );\n", n->tn ? (int)n->tn->size : 0);
    }
    std::printf("\n");
  }
  int returns = 0;
  for (size_t i = 1; i < nb; ++i) returns += ctxt.blocks[i].acir_bb->kind == BB_RETURN;
  for (size_t i = 1; i < nb; ++i) {
    const BB_Info &b = ctxt.blocks[i];
    const BB *bb = b.acir_bb;
    const auto &succ = ctxt.graph.succs[i];
    // A single return in the last block needs no text, because bbret was split off right behind
    // it. With two or more returns, each jumps to bbret explicitly.
    if (i == nb - 1 && bb->kind == BB_RETURN && returns == 1) continue;
    switch (bb->kind) {
      case BB_GOTO:
        if (succ.empty()) std::printf("  change_bb( bb%ld, BB_GOTO, 0, 0, 0, 0, 0 );\n", (long)i);
        else std::printf("  change_bb( bb%ld, BB_GOTO, bb%ld, 0, 0, 0, 0 );\n", (long)i, (long)succ[0]);
        break;
      case BB_LOGIF:
        // A block with one successor uses it for both targets, so a list holding just 4 gives bb4
        // twice; with none, both are bb0. The operands of the condition follow from the end node's
        // kids.
        std::printf("  change_bb( bb%ld, BB_LOGIF, bb%ld, bb%ld, %d, ", (long)i, (long)(succ.size() > 0 ? succ[0] : 0),
                    (long)(succ.size() > 1 ? succ[1] : succ.size() > 0 ? succ[0] : 0), (int)bb->cond);
        for (const CNode *k : b.end->kids) std::printf("%s", kid_text(k).c_str());
        std::printf("0 );\n");
        break;
      case BB_VARGOTO: std::printf("  change_bb( bb%ld, BB_VARGOTO<error>, 0, 0, 0, ", (long)i); break;
      case BB_RETURN: std::printf("  change_bb( bb%ld, BB_GOTO, bbret, 0, 0, 0, 0 );\n", (long)i); break;
      default: break;
    }
  }
  std::printf("}\n\n");
  std::fflush(stdout);
}
