// The vectorisation steps of the SSA rounds.
#include "cor/ssa/ssa_vectorise.h"

#include <cstdio>

#include "com/driver/controls.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_vector_opts.h"

namespace {

struct Vector_Controls {
  int autovecreg, usevectors, vectorize, useintcmp, fastmath;
};

Vector_Controls read_controls() {
  Vector_Controls c;
  c.usevectors = ctrl_value_for_pu(CTRL_usevectors, 0, 0, 0, 1, 1, 1);
  c.useintcmp = ctrl_value_for_pu(CTRL_useintcmp, 0, 0, 0, 1, 1, 1);
  c.autovecreg = ctrl_value_for_pu(CTRL_autovecreg, 0, 0, 0, 1, 1, 1);
  c.vectorize = ctrl_value_for_pu(CTRL_vectorize, 0, 0, 0, 1, 1, 1);
  c.fastmath = ctrl_num(CTRL_fastmath);
  if (c.usevectors && c.autovecreg == 0) c.autovecreg = 1;
  if (c.vectorize) c.fastmath = 1;
  return c;
}

void label(const char *text) {
  if (ctxt.trace_word & 0x1) std::printf("%s", text);
}

}  // namespace

const char *vectoriser_part_missing() {
  const Vector_Controls c = read_controls();
  if (c.vectorize) return "vectoriser: merging of stores and loads into quad accesses (-Xvectorize)";
  if (c.usevectors) return "vectoriser: float values in vector registers (-Xusevectors)";
  if (c.autovecreg) return "vectoriser: vector compares and stores (-Xautovecreg)";
  if (c.useintcmp) return "vectoriser: integer compares of float values (-Xuseintcmp)";
  return nullptr;
}

void vectorisation() {
  // The driver stopped before the rounds when the controls asked for a
  // part that moves scalar work into vector registers; with them off each
  // part below leaves the routine as it is.
  label("vectorisation\n");
  label("vectorising compare\n");
  label("integerise_floating_point_compares compare\n");
  label("vectorising floating point uses\n");
  label("vectorising loop results\n");
}

void complete_vectorisation() {
  label("complete_vectorisation\n");
  compute_splat_flags();
  remove_scalar_splats();
  // The marks hold only until the next change of the graph.
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    for (CNode *n : ctxt.blocks[i].nodes) n->flags &= ~NF_SPLAT;
    for (CNode *p : ctxt.blocks[i].phis) p->flags &= ~NF_SPLAT;
  }
}
