/*
 * Finds which register TNs hold a known integer literal and rewrites the current routine with
 * that: constant expressions become copies of a literal, operands become immediates, decided
 * branches become gotos. Each constant definition gets a number, its CRt, and the static state S
 * links these numbers to instructions and TNs. In global mode a forward flow problem decides which
 * CRts reach each block; the block pass then rewrites with them and refreshes that block's Gen and
 * Kill sets, and both steps repeat while something changes, up to a limit. Local mode runs just
 * the block pass, with nothing known at the start of a block.
 */
#include "cor/opt/const_prop.h"

#include <cstdio>
#include <unordered_map>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "cor/opt/opt_bits.h"
#include "cor/opt/opt_flowgraph.h"
#include "cor/opt/optimizer.h"
#include "pwr/com/irb/targ_hooks.h"

namespace {

// A constant definition: the TN it defines holds the constant literal TN.
struct CRt {
  TN *tn;
  TN *lit;
};

// CRt numbers are indices into crts and are never reused or removed during a run, so bit c of
// every set below stands for the same definition throughout.
struct State {
  std::vector<CRt> crts{{nullptr, nullptr}};           // CRt 0 is "none"
  std::unordered_map<const INS *, int32_t> crt_of_ins;  // the instruction stamps
  std::unordered_map<int32_t, std::vector<int32_t>> crts_of_tn;
  // Per block pass: the CRt each TN is known to hold, and per TN defined
  // in the block the CRt of its last definition (0 when it was no constant).
  std::unordered_map<int32_t, int32_t> known;
  std::unordered_map<int32_t, int32_t> last_def;
  // Indexed by block number, with one bit per CRt. The block pass can add CRts, so solve_rel_flow
  // grows or refills these to the current count before it combines them.
  std::vector<Bits> gen, kill, rel_in, rel_out;
  // Becomes the result of Glob_Const_Prop; folding that resolves no branch leaves it false.
  bool branch_resolved = false;
  // Asks the global loop for another iteration, since a new constant or a dead block may expose
  // more.
  bool changed = false;
};
State S;

bool trace_on() { return Query_Trace_Flag(10, 1) != 0; }
std::FILE *tf() { return trace_file ? trace_file : stdout; }

// Both flags are required: a literal TN without TN_HAS_VALUE has no number to fold with and counts
// as unknown. *v is left untouched on failure.
bool lit_value(const TN *t, int32_t *v) {
  if (!t || !(t->flags & TN_LIT) || !(t->flags & TN_HAS_VALUE)) return false;
  *v = t->value;
  return true;
}

// A register TN whose every change is an instruction that names it.
bool trackable(const TN *t) {
  constexpr uint32_t excluded = TN_LIT | TN_DUMMY | TN_LOAD | TN_STORE | TN_XTN | TN_VOLATILE | TN_VOLATILE_MEM |
                                TN_FLOAT | TN_VECTOR | TN_PARM | TN_FIXED_REG | TN_PARTIAL_WRITE;
  // The size test keeps CRts to 4-byte values, matching the 4-byte literals fold creates. Callers
  // check this before new_crt, so a TN that has a CRt is a trackable one.
  return t && !(t->flags & excluded) && t->size == 4 && t->number > 1 && t != PU().zero_tn;
}

// The stamp is keyed by the instruction's address. A copy put in by a rewrite must therefore be
// registered here, or later iterations would see it as a definition of unknown value.
int32_t new_crt(const INS *ins, TN *tn, TN *lit) {
  S.crts.push_back({tn, lit});
  const int32_t c = (int32_t)S.crts.size() - 1;
  S.crt_of_ins[ins] = c;
  S.crts_of_tn[tn->number].push_back(c);
  return c;
}

// The TN an instruction defines for this pass (the copy target of a
// register copy), or null.
TN *defined_tn(const INS *ins) {
  // A register copy names its target as the second operand, and the ones built here carry a dummy
  // result; reading the result instead would miss the definition.
  if (ins->opcode == OP_REGCOPY) return ins->count >= 2 ? ins->ops[1] : nullptr;
  return ins->result;
}

// Registers the constant definitions the routine already has.
void scan_const_defs() {
  for (BB *b = PU().first_bb; b; b = b->next)
    for (INSCH *l = b->first; l; l = l->next) {
      INS *ins = l->ins;
      if (ins && ins->count >= 1 && (ins->opcode == OP_ILDLIT || ins->opcode == OP_COPY || ins->opcode == OP_REGCOPY)) {
        TN *t = defined_tn(ins);
        int32_t v;
        if (trackable(t) && lit_value(ins->ops[0], &v)) new_crt(ins, t, ins->ops[0]);
      }
      if (l == b->last) break;
    }
}

// A definition of t in the block: t is no longer known; `c` is the CRt it
// now holds (0 none).
void define(TN *t, int32_t c) {
  // A c of 0 still gets an entry in last_def. That entry is what makes set_gen_kill kill the TN's
  // constants when its last definition in the block is not one.
  if (!t || t->number <= 1) return;
  S.last_def[t->number] = c;
  if (c) S.known[t->number] = c;
  else S.known.erase(t->number);
}

int32_t known_crt(const TN *t) {
  if (!t) return 0;
  auto it = S.known.find(t->number);
  return it == S.known.end() ? 0 : it->second;
}

// The constant tree of an operand: a literal's, or the CRt's it holds.
ND *operand_const(const TN *t, TN **lit) {
  // *lit is written only when a tree is returned, so callers set it to null first.
  int32_t v;
  if (lit_value(t, &v)) {
    *lit = const_cast<TN *>(t);
    return TN_To_Node(t);
  }
  if (const int32_t c = known_crt(t)) {
    *lit = S.crts[(size_t)c].lit;
    return TN_To_Node(*lit);
  }
  return nullptr;
}

INS *make_regcopy(TN *from, TN *to, ND *source) {
  INS *made = Gen_Op_INS(source, OP_REGCOPY, nullptr, to->size, true, true, 2, from, to);
  made->result->flags |= TN_DUMMY;
  return made;
}

// Swaps the instruction inside its chain entry, so a walk standing on l, and the block's last
// pointer, stay valid. The definer link moves only if it named the old instruction; CRt stamps are
// not moved, which is why only unstamped instructions are replaced.
void replace(INSCH *l, INS *made) {
  INS *old = l->ins;
  TN *t = defined_tn(made);
  if (t && t->definer == old) t->definer = made;
  l->ins = made;
  if (trace_on()) std::fprintf(tf(), "GCNP: TN%ld now set by a copy of %s\n", (long)t->number,
                               (made->ops[0]->flags & TN_LIT) ? "a constant" : "another TN");
}

// Copies and literal loads are refused because propagate_in_BB has its own cases for them.
// Anything that touches memory or has a side effect must stay, since a fold drops the operation.
bool pure_integer_op(const INS *ins) {
  if (ins->opcode <= 0 || ins->opcode >= OP_LAST || !Is_Expr_Opcode(ins->opcode)) return false;
  switch (ins->opcode) {
    case OP_ILDLIT: case OP_FLDLIT: case OP_COPY: case OP_REGCOPY: case OP_UCOPY: case OP_RLINM: case OP_COPY4Z:
    case OP_CALL: case OP_CALL2: case OP_VCALL: case OP_INITCALL: case OP_PUSHARG: case OP_RETURN:
    case OP_ABSTRACT_USE: case OP_MACHINE: case OP_VMACHINE: case OP_NOOP_START: case OP_NOOP_STOP:
    case OP_RANGECHK: case OP_NULLCHK: case OP_ZEROCHK: case OP_CLOAD:
      return false;
    default:
      break;
  }
  return !MINS_Loads(ins) && !MINS_Stores(ins) && !MINS_Has_Side_Effect(ins);
}

// The operand an identity leaves (x + 0, x - 0, x * 1, x / 1, x | 0,
// x ^ 0), or null.
TN *identity_operand(const INS *ins) {
  // Exactly one operand may be a literal: with two, as in 0 + 0, the operation is left to full
  // folding. For subtraction and division only the second place counts, as 0 - x and 1 / x are not
  // x.
  if (ins->count != 2) return nullptr;
  int32_t a = 0, b = 0;
  const bool ka = lit_value(ins->ops[0], &a), kb = lit_value(ins->ops[1], &b);
  switch (ins->opcode) {
    case OP_IADD: case OP_UADD: case OP_BOR: case OP_BXOR:
      if (kb && b == 0 && !ka) return ins->ops[0];
      if (ka && a == 0 && !kb) return ins->ops[1];
      return nullptr;
    case OP_ISUB: case OP_USUB:
      return kb && b == 0 && !ka ? ins->ops[0] : nullptr;
    case OP_IMPY: case OP_UMPY:
      if (kb && b == 1 && !ka) return ins->ops[0];
      if (ka && a == 1 && !kb) return ins->ops[1];
      return nullptr;
    case OP_IDIV: case OP_UDIV:
      return kb && b == 1 && !ka ? ins->ops[0] : nullptr;
    default:
      return nullptr;
  }
}

// Integer operations the IR builder gives a literal second operand.
bool with_literal_form(int opcode) {
  switch (opcode) {
    case OP_IADD: case OP_UADD: case OP_ISUB: case OP_USUB: case OP_IMPY: case OP_UMPY:
    case OP_BAND: case OP_BOR: case OP_BXOR: case OP_ASHL: case OP_LSHL: case OP_ASHR: case OP_LSHR:
      return true;
    default:
      return false;
  }
}
bool commutative(int opcode) {
  switch (opcode) {
    case OP_IADD: case OP_UADD: case OP_IMPY: case OP_UMPY: case OP_BAND: case OP_BOR: case OP_BXOR:
      return true;
    default:
      return false;
  }
}

// Folds one instruction defining t; answers the CRt t now holds.
int32_t fold(INSCH *l, TN *t) {
  INS *ins = l->ins;
  // Make_Folded_Node takes at most three operands here. A result of 0 means t is not known to be
  // constant afterwards, even if the instruction was rewritten.
  if (!trackable(t) || ins->result != t || !pure_integer_op(ins) || ins->count < 1 || ins->count > 3) return 0;
  // When a source tree exists, its kids must match the operands in number before the operation is
  // rebuilt from operand constants.
  if (ins->source && ins->source->nkids != (uint32_t)ins->count) return 0;
  ND *kids[3] = {nullptr, nullptr, nullptr};
  bool all = true, any_known = false;
  for (int i = 0; i < ins->count; ++i) {
    TN *lit = nullptr;
    kids[i] = operand_const(ins->ops[i], &lit);
    if (!kids[i]) all = false;
    else if (!(ins->ops[i]->flags & TN_LIT)) any_known = true;
  }
  // With a known to hold 6 and b to hold 7, a * b becomes a register copy of literal 42, and t
  // gets a new CRt for 42.
  if (all) {
    // A zero divisor keeps the instruction as it is, so the division is left to run time.
    if ((ins->opcode == OP_IDIV || ins->opcode == OP_UDIV || ins->opcode == OP_IMOD || ins->opcode == OP_UMOD) &&
        ins->count == 2) {
      TCON d;
      if (!Is_Const_Node(kids[1], &d) || Targ_To_Host(d) == 0) return 0;
    }
    ND *folded = Make_Folded_Node(ins->opcode, kids[0], kids[1], kids[2]);
    TCON c;
    if (!folded || !Is_Const_Node(folded, &c)) return 0;
    // Only integer results of at most 4 bytes are accepted, because the value is carried on as a
    // 32-bit literal.
    switch (c.betype) {
      case BETYPE_I1: case BETYPE_U1: case BETYPE_I2: case BETYPE_U2: case BETYPE_I4: case BETYPE_U4: break;
      default: return 0;
    }
    const int32_t v = Targ_To_Host(c);
    // The copy holds the value as an immediate operand; a value that does not fit leaves the
    // operation in place and t unknown.
    if (!Targ_Imm_Fits_Op(OP_REGCOPY, v)) return 0;
    TN *lit = Gen_Lit_TN(v, 4);
    INS *made = make_regcopy(lit, t, folded);
    replace(l, made);
    S.changed = true;
    return new_crt(made, t, lit);
  }
  // x + 0 and the like, once a known operand made it so.
  if (!any_known) {
    if (TN *x = identity_operand(ins); x && !(x->flags & (TN_LIT | TN_FLOAT | TN_VECTOR)) && x->size == t->size) {
      replace(l, make_regcopy(x, t, ins->source));
      S.changed = true;
    }
    return 0;
  }
  // One known operand beside an unknown one: the literal takes its place
  // when the operation has an immediate form for it (in the second place;
  // a commutative operation's first operand moves there).
  if (ins->count == 2 && with_literal_form(ins->opcode)) {
    const bool first_known = kids[0] && !(ins->ops[0]->flags & TN_LIT);
    const bool second_known = kids[1] && !(ins->ops[1]->flags & TN_LIT);
    TN *other = first_known ? ins->ops[1] : ins->ops[0];
    // Exactly one operand may be a register known to be constant. The other can still be a literal
    // without a value, which is refused here.
    if (first_known == second_known || !other || (other->flags & TN_LIT)) return 0;
    // With a known to hold 4, a + x becomes x + 4, but a - x stays, since swapping its operands
    // would change the result.
    if (first_known && !commutative(ins->opcode)) return 0;
    TN *lit = nullptr;
    operand_const(first_known ? ins->ops[0] : ins->ops[1], &lit);
    if (!lit || !Targ_Imm_Fits_Op(ins->opcode, lit->value)) return 0;
    INS *made = Gen_Op_INS(ins->source, ins->opcode, t, t->size, true, true, 2, other, lit);
    replace(l, made);
    S.changed = true;
    // The new literal may complete an identity: x + a with a known to hold 0 became x + 0 just
    // above and now becomes a copy of x. This second replacement acts on the instruction the first
    // one installed.
    if (TN *x = identity_operand(made); x == other && x->size == t->size && !(x->flags & (TN_FLOAT | TN_VECTOR)))
      replace(l, make_regcopy(x, t, ins->source));
  }
  return 0;
}

// Used by the block pass and by the first Gen and Kill pass, so both treat asm statements alike.
void kill_all_operands(const INS *ins) {
  for (int i = 0; i < ins->count; ++i)
    if (ins->ops[i] && !(ins->ops[i]->flags & TN_LIT)) define(ins->ops[i], 0);
}

bool is_rel(int cond) { return cond >= 1 && cond <= 10; }

// Uses what is known at the end of the block, so it must run after all its instructions have been
// processed.
void fold_logif(int32_t n, BB *b) {
  if (b->kind != BB_LOGIF || !is_rel(b->cond) || !b->left || !b->right) return;
  TN *ll = nullptr, *rl = nullptr;
  // A register compared with itself needs no known value: both sides stand in as literal 1, so x <
  // x is judged as 1 < 1 and x == x as 1 == 1. trackable excludes floats, where a NaN would differ
  // from itself.
  ND *lt = b->left == b->right && trackable(b->left) ? TN_To_Node(Gen_Lit_TN(1, 4)) : operand_const(b->left, &ll);
  ND *rt = b->left == b->right && trackable(b->left) ? lt : operand_const(b->right, &rl);
  if (lt && rt) {
    const bool holds = Eval_Const_Condition(b->cond, lt, rt) != 0;
    BB *to = holds ? b->target : b->false_target;
    BB *other = holds ? b->false_target : b->target;
    if (trace_on())
      std::fprintf(tf(), "GCNP: BB%ld branch %s known, goes to BB%ld\n", (long)n, holds ? "true" : "false",
                   (long)(to ? to->number : 0));
    b->kind = BB_GOTO;
    b->target = to;
    b->false_target = nullptr;
    b->left = b->right = nullptr;
    b->cond = 0;
    b->cmp_tree = nullptr;
    S.branch_resolved = true;
    // If both ways lead to the same block the edge is still needed and stays.
    if (OFG.built && other && other != to && other->number >= 1 && other->number <= OFG.n) {
      Opt_Remove_Edge(n, other->number);
      // A block that lost its last predecessor is marked deleted, and another iteration is
      // requested because meets without its values may keep more constants.
      if (OFG.preds[(size_t)other->number].empty()) {
        OFG.deleted[(size_t)other->number] = 1;
        S.changed = true;
      }
    }
    return;
  }
  // Only the right side can become an immediate; a known left side beside an unknown right one
  // leaves the compare unchanged.
  if (!lt && rt && rl && !(b->right->flags & TN_LIT) && Targ_Imm_Fits_Compare(b->cond, rl->value)) b->right = rl;
}

// Gen and Kill of block n over every CRt of a TN the block defines: the
// CRt of the TN's last definition is generated, the others are killed.
void set_gen_kill(int32_t n) {
  Bits &gen = S.gen[(size_t)n], &kill = S.kill[(size_t)n];
  gen.assign(S.crts.size(), false);
  kill.assign(S.crts.size(), false);
  // If a block sets t to 3 (CRt 1) and then to 7 (CRt 2), last_def holds 2, so CRt 2 is generated
  // and CRt 1 killed. A last definition of 0 matches no CRt and kills them all.
  for (const auto &[tn, last] : S.last_def)
    for (int32_t c : S.crts_of_tn[tn]) {
      if (c == last) gen.set((size_t)c);
      else kill.set((size_t)c);
    }
}

// The block pass: instructions in order.
void propagate_in_BB(int32_t n, BB *b, bool global) {
  for (INSCH *l = b->first; l; l = l->next) {
    INS *ins = l->ins;
    if (ins) {
      auto stamp = S.crt_of_ins.find(ins);
      const int32_t g = stamp == S.crt_of_ins.end() ? 0 : stamp->second;
      // Stamped instructions already copy or load a literal, so they are only recorded, not
      // rewritten again.
      switch (ins->opcode) {
        case OP_ILDLIT:
        case OP_FLDLIT:
          define(ins->result, g);
          break;
        case OP_COPY:
        case OP_REGCOPY: {
          TN *target = defined_tn(ins);
          if (g || !target) {
            define(target, g);
            break;
          }
          // A copy of a register known to hold a constant becomes a copy of the literal itself,
          // which gives its target a CRt of its own and lets chains of copies resolve in one walk.
          const int32_t c = trackable(target) && ins->count >= 1 ? known_crt(ins->ops[0]) : 0;
          if (c && target->size == 4) {
            INS *made = make_regcopy(S.crts[(size_t)c].lit, target, TN_To_Node(S.crts[(size_t)c].lit));
            replace(l, made);
            S.changed = true;
            define(target, new_crt(made, target, S.crts[(size_t)c].lit));
          } else {
            define(target, 0);
          }
          break;
        }
        case OP_MACHINE:
        case OP_VMACHINE:
          // An asm statement may write any register it names.
          kill_all_operands(ins);
          define(ins->result, 0);
          break;
        default: {
          TN *t = ins->result;
          if (!t || (t->flags & TN_DUMMY)) break;
          // Folded on the operands as they stand before the definition.
          const int32_t c = fold(l, t);
          define(t, c);
          break;
        }
      }
    }
    if (l == b->last) break;
  }
  // Rewrites may have turned unknown definitions into constants, so the sets are rebuilt for the
  // next iteration.
  if (global) set_gen_kill(n);
  fold_logif(n, b);
}

void reset_block() {
  S.known.clear();
  S.last_def.clear();
}

// A CRt reaches a block only if it leaves every reachable predecessor. The sets start full and
// only shrink, so loops do not lose constants too early and the iteration ends. Two predecessors
// that each set t to 5 have different CRts, so neither survives the meet and t is unknown.
void solve_rel_flow(const std::vector<bool> &reach) {
  const size_t m = S.crts.size();
  for (int32_t i = 1; i <= OFG.n; ++i) {
    S.rel_in[(size_t)i].assign(m, true);
    S.rel_out[(size_t)i].assign(m, true);
    S.gen[(size_t)i].grow(m);
    S.kill[(size_t)i].grow(m);
  }
  const size_t words = S.rel_in.size() > 1 ? S.rel_in[1].w.size() : 0;
  for (bool again = true; again;) {
    again = false;
    for (int32_t i : OFG.dfs) {
      if (!reach[(size_t)i]) continue;
      Bits in;
      in.assign(m, true);
      bool from_entry = false;
      for (int32_t p : OFG.preds[(size_t)i]) {
        // Predecessor 0 is the routine's entry, where no constant definition has run yet; it
        // empties the whole set.
        if (p == 0) from_entry = true;
        else if (reach[(size_t)p])
          for (size_t k = 0; k < words; ++k) in.w[k] &= S.rel_out[(size_t)p].w[k];
      }
      if (from_entry) in.assign(m, false);
      Bits out;
      out.assign(m, false);
      const Bits &gen = S.gen[(size_t)i], &kill = S.kill[(size_t)i];
      // Gen is added after Kill is removed, so the block's own last constant definition leaves the
      // block whatever came in.
      for (size_t k = 0; k < words; ++k) out.w[k] = (in.w[k] & ~kill.w[k]) | gen.w[k];
      if (in != S.rel_in[(size_t)i] || out != S.rel_out[(size_t)i]) {
        S.rel_in[(size_t)i] = std::move(in);
        S.rel_out[(size_t)i] = std::move(out);
        again = true;
      }
    }
  }
}

}  // namespace

// Widened before multiplying: 1000 blocks and 3,000,000 TNs give 3,102,000,000, more than 32 bits
// signed can hold.
int64_t Const_Prop_Work_Space(int32_t blocks, int32_t tns) { return ((int64_t)blocks + 34) * tns; }

// Answers nonzero when a conditional branch was turned into a goto, not when instructions were
// merely folded.
int Glob_Const_Prop(int first, int rebuild, int local_only) {
  (void)first;
  (void)rebuild;
  // S outlives the call, so it is cleared here and on the way out; it holds instruction and TN
  // pointers that belong to one routine.
  S = State{};
  scan_const_defs();
  // Without a single constant definition nothing is done at all, so even x + 0 with a literal 0
  // stays.
  if (S.crts.size() <= 1) return 0;
  if (local_only || !OFG.built) {
    for (BB *b = PU().first_bb; b; b = b->next) {
      if (!b->first) continue;
      reset_block();
      propagate_in_BB(0, b, false);
    }
    if (trace_on()) std::fprintf(tf(), "OPT: Local Constant Propagation done\n");
    const int r = S.branch_resolved;
    S = State{};
    return r;
  }
  const int32_t xopt = ctrl_num(CTRL_xopt);
  // The limit is 5 iterations, or 5 times a nonzero xopt when the step is allowed: xopt 3 gives
  // 15.
  const int limit = xopt && Opt_Step_Allowed("xopt\t( Glob_Const_Prop:590 )") ? 5 * xopt : 5;
  S.gen.assign((size_t)OFG.n + 2, {});
  S.kill.assign((size_t)OFG.n + 2, {});
  S.rel_in.assign((size_t)OFG.n + 2, {});
  S.rel_out.assign((size_t)OFG.n + 2, {});
  // The Gen and Kill sets first, from a pass that changes nothing.
  for (int32_t i = 1; i <= OFG.n; ++i) {
    BB *b = OFG.bbs[(size_t)i];
    reset_block();
    for (INSCH *l = b->first; l; l = l->next) {
      if (INS *ins = l->ins) {
        auto stamp = S.crt_of_ins.find(ins);
        const int32_t g = stamp == S.crt_of_ins.end() ? 0 : stamp->second;
        if (ins->opcode == OP_MACHINE || ins->opcode == OP_VMACHINE) kill_all_operands(ins);
        if (TN *t = defined_tn(ins); t && !(t->flags & TN_DUMMY)) define(t, g);
      }
      if (l == b->last) break;
    }
    // Needed before the loop because solve_rel_flow reads the sets of every reachable block before
    // the block pass has run once.
    set_gen_kill(i);
  }
  int iterations = 0;
  bool pending = true;
  while (pending && iterations < limit) {
    ++iterations;
    S.changed = false;
    // Recomputed each time, since branches resolved in the previous iteration may have cut blocks
    // off.
    const std::vector<bool> reach = Opt_Reachable_Blocks();
    solve_rel_flow(reach);
    for (int32_t i = 1; i <= OFG.n; ++i) {
      BB *b = OFG.bbs[(size_t)i];
      if (!reach[(size_t)i] || OFG.deleted[(size_t)i] || !b) continue;
      reset_block();
      std::unordered_map<int32_t, int32_t> met;
      const Bits &in = S.rel_in[(size_t)i];
      for (size_t c = 1; c < S.crts.size(); ++c) {
        if (!in.test(c)) continue;
        TN *t = S.crts[c].tn;
        // Two CRts arriving for one TN leave it unknown, without comparing their literals; met
        // remembers the TN so that a third one cannot make it known again.
        if (met.count(t->number)) S.known.erase(t->number);
        else {
          met[t->number] = (int32_t)c;
          S.known[t->number] = (int32_t)c;
        }
      }
      propagate_in_BB(i, b, true);
    }
    // Reaching the limit just ends the search; rewrites already made stay.
    pending = S.changed;
  }
  if (trace_on()) {
    if (pending) std::fprintf(tf(), "OPT: Global Const Propagation stopped after %d-th iteration\n", iterations);
    else std::fprintf(tf(), "OPT: Global Const Propagation done in %d iterations\n", iterations);
  }
  const int r = S.branch_resolved;
  S = State{};
  return r;
}
