// Value ranges and bits used. A 4-byte value's 64-bit register holds the
// extension of its low word only when the instruction that makes it says
// so (an extension, a literal load, a narrow load, a 32-bit shift or
// rotate, a mask) or when exact arithmetic on such values stays within 32
// bits; arithmetic otherwise leaves the upper word undefined. So a range
// is recorded only together with the sign-extension fact (and a range at
// or above 0 with the zero-extension fact), each for what the code
// generator's instruction really leaves in the register. An input not
// computed yet (a value carried round a loop) gives only what the nodes
// it reaches through phis and copies show whatever their inputs.
//
// Known low zero bits: under -Xassumecorrectalignment (on by default) a
// pointer loaded from memory holds an address aligned for what it points
// to, and an address literal of a ".D" name is as aligned as its record.
// That reaches `bits_mask` (the bits that may be one) through copies,
// extensions, phis and adds; nothing else about the value changes.
//
// Bits used: each user needs some low-order bits of its operands; an
// operation not listed here needs all 64.
#include "cor/ssa/ssa_ranges.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_extends.h"
#include "cor/ssa/ssa_fold.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_loops.h"
#include "cor/ssa/ssa_memory.h"
#include "cor/ssa/ssa_blocks.h"
#include "cor/ssa/ssa_vector_opts.h"
#include "pwr/cor/md/md.h"

namespace {

constexpr int T_VECREG_WISH = 23;

std::unordered_set<const CNode *> computed;  // this run of calc_min_max

// The routine's vector settings: control usevectors, and autovecreg (at
// least 1 with usevectors or fastmath).
bool use_vectors = false;
int auto_vec_reg = 0;

// The routine's -Xassumecorrectalignment.
bool correct_alignment = true;

// The routine's -Xassumecorrectsign (0, 1 or 2): the program promises that
// its counters and small steps never wrap past the sign bit.
int correct_sign = 0;

void read_vector_settings() {
  correct_alignment = assumecorrectalignment_value_for_pu() != 0;
  correct_sign = assumecorrectsign_value_for_pu();
  use_vectors = ctrl_value_for_pu(CTRL_usevectors, 0, 0, 0, 1, 1, 1) != 0;
  auto_vec_reg = ctrl_value_for_pu(CTRL_autovecreg, 0, 0, 0, 1, 1, 1);
  if (use_vectors && auto_vec_reg == 0) auto_vec_reg = 1;
  if (ctrl_num(CTRL_fastmath) != 0 && auto_vec_reg <= 1) auto_vec_reg = 1;
}

bool single_value(const CNode *k) { return k && k->min == k->max; }

bool within(const CNode *k, int32_t lo, int32_t hi) {
  return k && k->min != INT32_MIN && k->max != INT32_MAX && k->min >= lo && k->max <= hi;
}

bool load_or_store(int op) {
  switch (op) {
    case OP_LOAD: case OP_LOADBYTE: case OP_LOADUBYTE: case OP_LOADHALF: case OP_LOADUHALF: case OP_LOADDOUBLE:
    case OP_LOADSDOUBLE: case OP_LOADQUAD: case OP_LOADVU: case OP_LOADVI: case OP_LOADVFPUS: case OP_LOADVFPUQ:
    case OP_LOADVFPUM: case OP_LOADVR: case OP_STORE: case OP_STOREBYTE: case OP_STOREHALF: case OP_STOREDOUBLE:
    case OP_STOREQUAD: case OP_STOREFW:
      return true;
    default:
      return Op_Is_Load(op) || Op_Is_Store(op);
  }
}

// The requests of the table: products of halfwords, shifts by a variable
// amount, conversions between integers and single floats.
void vector_requests(CNode *x) {
  if (x->kind != NODE_INS || (x->flags & NF_WANTS_VECREG) || auto_vec_reg == 0) return;
  const int op = x->opcode;
  const CNode *k0 = x->kids.empty() ? nullptr : x->kids[0];
  const CNode *k1 = x->kids.size() > 1 ? x->kids[1] : nullptr;
  const bool word = x->tn && x->tn->size == 4;
  switch (op) {
    case OP_IMPY: case OP_UMPY:
      if (auto_vec_reg >= 2 && k1 && !single_value(k1) &&
          (op == OP_IMPY ? within(k0, -0x8000, 0x7fff) && within(k1, -0x8000, 0x7fff)
                         : within(k0, 0, 0xffff) && within(k1, 0, 0xffff)))
        request_vector(x);
      return;
    case OP_LSHL: case OP_ASHL: case OP_VLSHL: case OP_VASHL: case OP_LSHR: case OP_ASHR: case OP_VLSHR:
    case OP_VASHR:
      if (auto_vec_reg >= 2 && word && k1 && !single_value(k1) && !is_literal_leaf(k1)) request_vector(x);
      return;
    case OP_TRUNCSS: case OP_TRUNCUSS: case OP_FLOATSS: case OP_FLOATSUS:
      if (auto_vec_reg >= 2 ||
          (k0 && k0->kind == NODE_INS && k0->opcode == OP_LOAD && x->users.size() == 1 &&
           x->users.front()->kind == NODE_INS && x->users.front()->opcode == OP_STORE))
        request_vector(x);
      return;
    default:
      return;
  }
}

// The operations that never take a request from their operands.
bool keeps_own_register(const CNode *x) {
  if (x->kind != NODE_INS) return false;
  switch (x->opcode) {
    case OP_LSHL: case OP_ASHL: case OP_VLSHL: case OP_VASHL: case OP_ILDLIT: case OP_LOADHI: case OP_VLDLIT:
    case OP_LOADLO: case OP_CALL: case OP_CALL2:
      return true;
    case OP_RLINM:
      return !x->tn || x->tn->size != 4;
    case OP_IADD: case OP_UADD:
      return x->kids.size() == 2 && x->kids[0] && (x->kids[0]->flags & NF_ZERO_EXTENDED) && x->kids[1] &&
             x->kids[1]->kind == NODE_LIT && !is_literal_leaf(x->kids[1]);
    default:
      return load_or_store(x->opcode);
  }
}

// The wish a value's operands pass on: the last operand that wants a
// vector register decides, passing it on unless x's loop lies strictly
// inside the operand's.
void pass_on_vector_wish(CNode *x) {
  if (x->tn && x->tn->size == 4 && (x->tn->flags & TN_FLOAT) && !(x->tn->flags & TN_VECTOR) && use_vectors)
    x->flags |= NF_WANTS_VECREG;
  if (x->flags & NF_WANTS_VECREG) return;
  int pass = -1;
  for (const CNode *k : x->kids)
    if (k && (k->flags & NF_WANTS_VECREG)) pass = strictly_inside(loop_of(x), loop_of(k)) ? 0 : 1;
  if (pass == 1 && !keeps_own_register(x)) x->flags |= NF_WANTS_VECREG;
}

struct Facts {
  bool bounded = false;
  int64_t lo = INT32_MIN, hi = INT32_MAX;
  bool sign = false, zero = false;
  uint32_t mask = 0xffffffffu;  // low-word bits that may be one, beyond what the range says
};

// The mask of a value whose low `n` bits are zero.
uint32_t low_zeros_mask(int n) { return n <= 0 ? 0xffffffffu : n >= 32 ? 0u : ~((1u << n) - 1); }
int low_zeros(uint32_t mask) { return mask ? __builtin_ctz(mask) : 32; }

// Under -Xassumecorrectalignment the value a load reads, when its source
// is pointer-typed: the pointee's alignment in zero low bits. Packed or
// unaligned pointees, functions and incomplete types promise nothing.
uint32_t loaded_pointer_mask(const CNode *x) {
  if (!correct_alignment || !x->insch || !x->insch->ins || !x->tn || x->tn->size != 4) return 0xffffffffu;
  const ND *src = x->insch->ins->source;
  if (!src) return 0xffffffffu;
  TY *t = Tree_TY(src);
  if (!t || Strip_TY(t)->kind != KIND_POINTER) return 0xffffffffu;
  TY *p = TY_pointee(Strip_TY(t));
  if (!p || TY_is_unaligned(p)) return 0xffffffffu;
  const TY *bare = Strip_TY(p);
  if (bare->kind == KIND_FUNCTION || bare->size <= 0 || TY_is_unaligned(bare)) return 0xffffffffu;
  // A typedef or qualified copy may lower the alignment of what it names.
  int32_t align = std::min(p->align, bare->align);
  if (align <= 1 || align > 4096 || (align & (align - 1))) return 0xffffffffu;
  return ~(uint32_t)(align - 1);
}

Facts range(int64_t lo, int64_t hi) {
  Facts f;
  if (lo < INT32_MIN || hi > INT32_MAX || lo > hi) return f;
  f.bounded = true;
  f.lo = lo;
  f.hi = hi;
  f.sign = true;
  f.zero = lo >= 0;
  return f;
}

bool integer_word(const TN *t) { return t && t->size >= 1 && t->size <= 4 && !(t->flags & (TN_FLOAT | TN_VECTOR)); }

// An address literal of a ".D" name (a memory base whose record knows
// its alignment, once an access has described it) under
// -Xassumecorrectalignment: its zero low bits.
uint32_t address_literal_mask(const CNode *k) {
  if (!correct_alignment || k->kind != NODE_LIT || !k->tn || !(k->tn->flags & TN_LIT) ||
      (k->tn->flags & TN_HAS_VALUE) || !k->tn->sym || std::strncmp(k->tn->sym, ".D", 2) != 0)
    return 0xffffffffu;
  const Mem_Base *r = find_lit_string(k->tn->sym);
  const int32_t align = r ? r->align : 1;
  if (align <= 1 || (align & (align - 1))) return 0xffffffffu;
  return ~(uint32_t)(align - 1);
}

// A char, short, bool or int result of a call comes back extended to the
// whole register (the callee extends it): its type's range, both in the call's
// node and where the graph reads the call's result TN (it does not follow
// call results: a read of one is a leaf of that TN). Only a TN that no
// other node defines (set by calc_min_max for the routine of that serial).
std::unordered_map<const TN *, Facts> call_results;
uint32_t call_results_routine;

void find_call_results() {
  call_results.clear();
  call_results_routine = PU().serial;
  // Under -Xsmallabi a result is returned at its own size.
  if (ctrl_num(CTRL_smallabi)) return;
  std::unordered_set<const TN *> others;
  std::vector<TN *> unsigned_words;
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    for (const CNode *p : ctxt.blocks[i].phis) others.insert(p->tn);
    for (const CNode *n : ctxt.blocks[i].nodes) {
      bool is_signed = false;
      const int bits = n->opcode == OP_CALL && n->tn && n->tn->size == 4 ? Call_Result_Extension(n->tn, &is_signed) : 0;
      if (bits != 8 && bits != 16 && bits != 32) {
        if (n->tn) others.insert(n->tn);
        continue;
      }
      const int64_t top = ((int64_t)1 << (bits - (is_signed ? 1 : 0))) - 1;
      if (bits == 32 && !is_signed) {
        // An unsigned word: no bound in signed words, its upper half clear.
        // Users may now read that half as the callee left it, so a reload
        // of the result (its home a signed word) must not sign-extend.
        Facts f;
        f.zero = true;
        call_results[n->tn] = f;
        unsigned_words.push_back(n->tn);
        continue;
      }
      call_results[n->tn] = is_signed ? range(-top - 1, top) : range(0, top);
    }
  }
  for (const TN *t : others) call_results.erase(t);
  for (TN *t : unsigned_words)
    if (call_results.count(t)) t->flags |= TN_UPPER_CLEAR;
}

bool call_result_facts(const TN *result, Facts &f) {
  if (call_results.empty() || call_results_routine != PU().serial) return false;
  const auto it = call_results.find(result);
  if (it == call_results.end()) return false;
  f = it->second;
  return true;
}

bool call_result_leaf(const CNode *k, Facts &f) {
  return k->kind == NODE_LIT && k->tn && (k->tn->flags & TN_CALL) && !(k->tn->flags & TN_LIT) &&
         call_result_facts(k->tn, f);
}

}  // namespace

bool is_call_result(const CNode *x) {
  Facts f;
  if (!x || !x->tn) return false;
  if (x->kind == NODE_INS) return x->opcode == OP_CALL && call_result_facts(x->tn, f);
  return call_result_leaf(x, f);
}

namespace {

Facts facts_of(const CNode *k, bool ready) {
  Facts f;
  if (!k) return f;
  if (is_literal_leaf(k)) {
    f = range(k->tn->value, k->tn->value);
    f.mask = (uint32_t)k->tn->value;
    return f;
  }
  if (call_result_leaf(k, f)) return f;
  if (k->kind == NODE_LIT) {
    f.mask = address_literal_mask(k);
    return f;
  }
  if (!ready || (k->kind != NODE_INS && k->kind != NODE_PHI) || !integer_word(k->tn)) return f;
  if (k->min != INT32_MIN && k->max != INT32_MAX && (k->flags & NF_SIGN_EXTENDED)) f = range(k->min, k->max);
  f.sign = (k->flags & NF_SIGN_EXTENDED) != 0;
  f.zero = (k->flags & NF_ZERO_EXTENDED) != 0;
  f.mask = k->bits_mask;
  return f;
}

void store(CNode *x, const Facts &f) {
  x->flags &= ~(NF_SIGN_EXTENDED | NF_ZERO_EXTENDED);
  x->min = INT32_MIN;
  x->max = INT32_MAX;
  x->bits_mask = f.mask;
  if (f.bounded) {
    x->min = (int32_t)f.lo;
    x->max = (int32_t)f.hi;
    if (f.lo == f.hi) {
      x->bits_mask = (uint32_t)f.lo;
    } else if (f.lo >= 0 && f.mask == 0xffffffffu) {
      uint32_t m = 0;
      while (m < (uint32_t)f.hi) m = m << 1 | 1;
      x->bits_mask = m;
    }
  }
  if (f.sign) x->flags |= NF_SIGN_EXTENDED;
  if (f.zero) x->flags |= NF_ZERO_EXTENDED;
}

// The value of a narrowing extension: the kid's range when it fits.
Facts narrowed(const Facts &k, int64_t lo, int64_t hi) {
  if (k.bounded && k.lo >= lo && k.hi <= hi) return range(k.lo, k.hi);
  return range(lo, hi);
}

Facts both_signs(bool sign, bool zero) {
  Facts f;
  f.sign = sign;
  f.zero = zero;
  return f;
}

// The bits mb..me (0 the most significant) of a word, wrapping when mb > me.
uint32_t mask_bits(int mb, int me) {
  uint32_t m = 0;
  for (int b = mb;; b = (b + 1) & 31) {
    m |= 0x80000000u >> b;
    if (b == me) break;
  }
  return m;
}

// An AND with a literal is a rotate-and-mask for a run of ones, an andis.
// for a mask of the high half, else an and with the sign-extended word.
Facts and_literal(const Facts &x, uint32_t v) {
  if (v == 0) return range(0, 0);
  int lo = 0, hi = 31;
  while (!((v >> lo) & 1)) ++lo;
  while (!((v >> hi) & 1)) --hi;
  const uint32_t run = (hi == 31 ? ~0u : ((1u << (hi + 1)) - 1)) & ~((1u << lo) - 1);
  if (run == v || !(v & 0xffff) || (int32_t)v >= 0) {
    if ((int32_t)v >= 0) return range(0, x.bounded && x.lo >= 0 ? std::min<int64_t>(x.hi, v) : (int64_t)v);
    return both_signs(false, true);
  }
  return both_signs(x.sign, x.zero);
}

Facts compute(CNode *x, bool &ready, bool blind = false);

// The trip count of each loop (by loop index) in count-down form with a
// literal count, 0 for the others: set by calc_min_max.
std::vector<int64_t> trip_counts;

void find_trip_counts() {
  trip_counts.assign(ctxt.loops.loops.size(), 0);
  for (size_t li = 0; li < trip_counts.size(); ++li) {
    const Loop_Shape l = loop_shape(li, false);
    CNode *c = counted_loop_initial(l);
    int32_t v;
    if (c && c->kind == NODE_INS && c->opcode == OP_ILDLIT && c->kids.size() == 1 && is_literal_leaf(c->kids[0]))
      c = c->kids[0];
    if (c && known_const32(c, v) && v > 0 && l.number >= 1 && (size_t)l.number <= trip_counts.size())
      trip_counts[(size_t)l.number - 1] = v;
  }
}

// The literal step of a counter: a two-kid phi whose second kid is, through
// copies of the same size, the phi plus a literal. 0 for anything else.
int64_t counter_step(const CNode *phi) {
  if (phi->kids.size() != 2) return 0;
  const CNode *n = phi->kids[1];
  for (int steps = 0; n && n->kind == NODE_INS && steps < 8; ++steps) {
    if ((n->opcode == OP_COPY || n->opcode == OP_COPY4S || n->opcode == OP_COPY4Z) && n->kids.size() == 1 && n->kids[0] &&
        n->kids[0]->tn && n->tn && n->kids[0]->tn->size == n->tn->size) {
      n = n->kids[0];
      continue;
    }
    if ((n->opcode == OP_IADD || n->opcode == OP_UADD) && n->kids.size() == 2 && n->kids[0] == phi &&
        is_literal_leaf(n->kids[1]))
      return n->kids[1]->tn->value;
    return 0;
  }
  return 0;
}

// An induction variable: a header phi of a loop with a known trip count t
// whose value from the back edge is the phi plus positive literals s1..sk
// (through copies and word extensions), each add in the loop itself, so
// run once per pass. Its values are the initial value plus at most
// (t - 1) * (s1 + ... + sk), all within the word: the adds are exact and
// every register along the way holds its extended value.
Facts induction_range(const CNode *phi, const Facts &init) {
  if (!phi->bb || trip_counts.empty()) return Facts{};
  const int loop = ctxt.loops.innermost[(size_t)phi->bb->index];
  if (loop < 0 || (size_t)loop >= trip_counts.size() || trip_counts[(size_t)loop] <= 0 ||
      ctxt.loops.loops[(size_t)loop].header != phi->bb->index)
    return Facts{};
  int64_t step = 0;
  const CNode *n = phi->kids[1];
  for (int steps = 0; n && n != phi && steps < 32; ++steps) {
    if (n->kind != NODE_INS || !n->bb || ctxt.loops.innermost[(size_t)n->bb->index] != loop || !integer_word(n->tn) ||
        n->kids.empty() || !n->kids[0])
      return Facts{};
    if ((n->opcode == OP_IADD || n->opcode == OP_UADD) && n->kids.size() == 2 && is_literal_leaf(n->kids[1]) &&
        n->kids[1]->tn->value > 0) {
      step += n->kids[1]->tn->value;
    } else if (!(n->kids.size() == 1 && n->kids[0]->tn && n->kids[0]->tn->size == n->tn->size &&
                 (n->opcode == OP_COPY || n->opcode == OP_COPY4S || (n->opcode == OP_COPY4Z && init.lo >= 0)))) {
      return Facts{};
    }
    n = n->kids[0];
  }
  if (n != phi || step <= 0) return Facts{};
  const int64_t hi = init.hi + (trip_counts[(size_t)loop] - 1) * step;
  return hi <= INT32_MAX ? range(init.lo, hi) : Facts{};
}

Facts joined(const Facts &a, const Facts &b) {
  Facts out = a;
  out.bounded = a.bounded && b.bounded;
  out.lo = std::min(a.lo, b.lo);
  out.hi = std::max(a.hi, b.hi);
  out.sign = a.sign && b.sign;
  out.zero = a.zero && b.zero;
  out.mask = a.mask | b.mask;
  return out;
}

bool plain_copy(const CNode *k) {
  return k->kind == NODE_INS && k->opcode == OP_COPY && k->kids.size() == 1 && k->kids[0] && k->kids[0]->tn &&
         k->kids[0]->tn->size == k->tn->size && !entry_formal_extension(k);
}

// The facts of a kid not computed yet (a value carried round a loop). Phis
// and plain copies only pass values on, so their values are those of the
// other nodes they reach through phis and copies (a way back to one of
// them adds nothing): computed nodes give their facts, other instructions
// what their own operation shows whatever their operands are (an
// extension, a byte load, a shift by a literal).
Facts pending_facts(CNode *k) {
  std::vector<CNode *> work{k};
  std::unordered_set<const CNode *> seen{k};
  bool any = false;
  Facts out;
  while (!work.empty()) {
    CNode *n = work.back();
    work.pop_back();
    Facts f;
    if (!n) return Facts{};
    if (computed.count(n) || (n->kind != NODE_INS && n->kind != NODE_PHI)) {
      f = facts_of(n, true);
    } else if (n->kind == NODE_PHI || plain_copy(n)) {
      if (!integer_word(n->tn) || seen.size() > 64) return Facts{};
      for (CNode *c : n->kids)
        if (!c || seen.insert(c).second) work.push_back(c);
      continue;
    } else {
      bool ready = true;
      f = compute(n, ready, true);
    }
    if (!f.bounded && !f.sign && !f.zero) return Facts{};
    out = any ? joined(out, f) : f;
    any = true;
  }
  return any ? out : Facts{};
}

Facts compute(CNode *x, bool &ready, bool blind) {
  // A missing kid (a node with fewer operands) is unknown but not waited for.
  auto kid = [&](size_t i) {
    CNode *k = i < x->kids.size() ? x->kids[i] : nullptr;
    if (blind) return facts_of(k, false);
    const bool r = !k || (k->kind != NODE_INS && k->kind != NODE_PHI) || computed.count(k);
    if (!r) {
      ready = false;
      return pending_facts(k);
    }
    return facts_of(k, r);
  };
  if (x->kind == NODE_PHI) {
    Facts out;
    bool first = true;
    for (size_t i = 0; i < x->kids.size(); ++i) {
      Facts k = kid(i);
      out = first ? k : joined(out, k);
      first = false;
    }
    if (!out.bounded && x->kids.size() == 2) {
      const Facts init = kid(0);
      if (init.bounded) {
        const Facts iv = induction_range(x, init);
        if (iv.bounded) return iv;
      }
      // A counter stepped up by a literal with -Xassumecorrectsign never
      // passes the sign bit: each add keeps the initial value's extensions.
      if (correct_sign != 0 && counter_step(x) > 0) {
        out.sign = init.sign;
        out.zero = init.zero;
      }
    }
    return out;
  }
  // The bits of kid i that may be one: a literal's own, a computed
  // node's mask, all for a value not computed yet.
  auto may_be_one = [&](size_t i) -> uint32_t {
    const CNode *k = i < x->kids.size() ? x->kids[i] : nullptr;
    if (!k) return 0xffffffffu;
    if (is_literal_leaf(k)) return (uint32_t)k->tn->value;
    if (k->kind == NODE_INS || k->kind == NODE_PHI)
      return !blind && computed.count(k) && integer_word(k->tn) ? k->bits_mask : 0xffffffffu;
    return k->tn && integer_word(k->tn) ? k->bits_mask : 0xffffffffu;
  };
  for (size_t i = 0; i < x->kids.size(); ++i) kid(i);  // readiness of every input
  if (!integer_word(x->tn)) return Facts{};
  const size_t n = x->kids.size();
  const Facts k0 = kid(0), k1 = kid(1);
  switch (x->opcode) {
    case OP_COPY:
      if (const uint32_t e = entry_formal_extension(x)) return both_signs(e == NF_SIGN_EXTENDED, e == NF_ZERO_EXTENDED);
      return n == 1 && x->kids[0] && x->kids[0]->tn->size == x->tn->size ? k0 : Facts{};
    case OP_ILDLIT:
      return n == 1 && is_literal_leaf(x->kids[0]) ? k0 : Facts{};
    case OP_LOAD: {
      // A signed word is loaded with lwa, which writes its sign extension
      // (forwarded copies of it keep that: load_copy_opcode); other words
      // count as unextended.
      Facts f = x->tn->size == 4 && word_load_sign_extends(x) ? both_signs(true, false) : Facts{};
      f.mask = loaded_pointer_mask(x);
      return f;
    }
    case OP_CALL: {
      Facts f;
      return call_result_facts(x->tn, f) ? f : Facts{};
    }
    case OP_LOADUBYTE: return range(0, 255);
    case OP_LOADBYTE: return range(-128, 127);  // lbz and extsb
    case OP_LOADUHALF: return range(0, 0xffff);
    case OP_LOADHALF: return range(-0x8000, 0x7fff);  // lha
    case OP_SEXT12: case OP_SEXT14: case OP_SEXT18: return narrowed(k0, -128, 127);
    case OP_ZEXT12: case OP_ZEXT14: case OP_ZEXT18: return narrowed(k0, 0, 255);
    case OP_SEXT24: case OP_SEXT28: return narrowed(k0, -0x8000, 0x7fff);
    case OP_ZEXT24: case OP_ZEXT28: return narrowed(k0, 0, 0xffff);
    case OP_SEXT48: case OP_COPY4S: {
      // The extensions keep the low word.
      Facts f = k0.bounded ? range(k0.lo, k0.hi) : both_signs(true, false);
      f.mask = k0.mask;
      return f;
    }
    case OP_ZEXT48: case OP_COPY4Z: {
      Facts f = k0.bounded && k0.lo >= 0 ? range(k0.lo, k0.hi) : both_signs(false, true);
      f.mask = k0.mask;
      return f;
    }
    case OP_IADD: case OP_UADD: case OP_ISUB: case OP_USUB: {
      if (n != 2) return Facts{};
      const bool add = x->opcode == OP_IADD || x->opcode == OP_UADD;
      Facts f = !k0.bounded || !k1.bounded ? Facts{}
                : add                      ? range(k0.lo + k1.lo, k0.hi + k1.hi)
                                           : range(k0.lo - k1.hi, k0.hi - k1.lo);
      // No carry or borrow reaches below both operands' zero low bits.
      f.mask = low_zeros_mask(std::min(low_zeros(k0.mask), low_zeros(k1.mask)));
      // -Xassumecorrectsign=2: a small literal step does not wrap past the
      // sign bit, so the whole-register add keeps a sign extension; a zero
      // extension (a value at or above 0) only a step away from 0.
      if (correct_sign > 1 && !f.bounded && k1.bounded && k1.lo == k1.hi && k1.lo >= -0x8000 && k1.lo <= 0x7fff) {
        f.sign = k0.sign;
        f.zero = k0.zero && (add ? k1.lo >= 0 : k1.lo <= 0);
      }
      return f;
    }
    case OP_IMPY: case OP_UMPY: {
      Facts f;
      if (n == 2 && k0.bounded && k1.bounded) {
        const int64_t p[4] = {k0.lo * k1.lo, k0.lo * k1.hi, k0.hi * k1.lo, k0.hi * k1.hi};
        f = range(*std::min_element(p, p + 4), *std::max_element(p, p + 4));
      }
      // -Xuntested: the product is a multiple of the product of the
      // lowest bits the operands may have (the low word of a product
      // depends only on the low words).
      if (ctxt.untested && n == 2) {
        const uint64_t low = (uint64_t)(may_be_one(0) & -may_be_one(0)) * (may_be_one(1) & -may_be_one(1));
        f.mask = (uint32_t)(0 - low);
      }
      return f;
    }
    case OP_INEGATE:
      return n == 1 && k0.bounded ? range(-k0.hi, -k0.lo) : Facts{};
    case OP_LSHL: case OP_ASHL: {
      // By a literal: sldi, the whole register shifted, so a bounded value
      // stays exact while it fits the word (slw of a register clears the
      // upper word).
      if (x->tn->size != 4 || n != 2 || !is_literal_leaf(x->kids[1]) || !k0.bounded) return Facts{};
      const int s = x->kids[1]->tn->value;
      if (s < 0 || s > 31) return Facts{};
      return range(k0.lo * ((int64_t)1 << s), k0.hi * ((int64_t)1 << s));
    }
    case OP_LSHR:
      // srwi/srw: the low word shifted, the upper word cleared.
      if (x->tn->size != 4 || n != 2) return Facts{};
      if (is_literal_leaf(x->kids[1])) {
        const int s = x->kids[1]->tn->value;
        if (s < 0 || s > 31) return range(0, 0);
        if (k0.bounded && k0.lo >= 0) return range(k0.lo >> s, k0.hi >> s);
        return s ? range(0, (int64_t)(0xffffffffu >> s)) : both_signs(false, true);
      }
      return both_signs(false, true);
    case OP_ASHR:
      if (x->tn->size != 4 || n != 2) return Facts{};
      if (is_literal_leaf(x->kids[1])) {
        const int s = x->kids[1]->tn->value;
        if (s < 0 || s > 31) return both_signs(true, false);
        if (k0.bounded) return range(k0.lo >> s, k0.hi >> s);
        return range((int64_t)INT32_MIN >> s, (int64_t)INT32_MAX >> s);
      }
      return both_signs(true, false);
    case OP_RLINM: {
      if (x->tn->size != 4 || n != 4 || !is_literal_leaf(x->kids[2]) || !is_literal_leaf(x->kids[3])) return Facts{};
      const int mb = x->kids[2]->tn->value, me = x->kids[3]->tn->value;
      if (mb < 0 || mb > 31 || me < 0 || me > 31 || mb > me) return Facts{};  // a wrapping mask fills the upper word
      const uint32_t m = mask_bits(mb, me);
      // A non-negative word whose bits the rotate keeps below bit 31 is
      // shifted, not rotated (an index scaled to bytes).
      if (is_literal_leaf(x->kids[1]) && k0.bounded && k0.lo >= 0) {
        const int sh = x->kids[1]->tn->value;
        if (sh >= 0 && sh <= 31 && (k0.hi << sh) <= INT32_MAX) return range(0, std::min<int64_t>(k0.hi << sh, m));
      }
      return (int32_t)m >= 0 ? range(0, m) : both_signs(false, true);
    }
    case OP_RLIMI: {
      // A field that neither wraps nor holds the sign bit leaves the
      // target's upper word and sign bit (rlwimi): the target's extensions
      // hold for the result. A field from the sign bit leaves the upper
      // word too, so a zero-extended target gives a zero-extended result
      // (which keeps a later rewrite from taking a target whose upper word
      // is set once the extension after the insert is gone).
      if (x->tn->size != 4 || n != 5) return Facts{};
      for (int i = 2; i < 5; ++i)
        if (!is_literal_leaf(x->kids[i])) return Facts{};
      const int mb = x->kids[3]->tn->value, me = x->kids[4]->tn->value;
      if (mb < 0 || mb > me || me > 31) return Facts{};
      if (mb == 0) return both_signs(false, k0.zero);
      if (k0.bounded && k0.lo >= 0) return range(0, INT32_MAX);
      return both_signs(k0.sign, k0.zero);
    }
    case OP_BAND: {
      if (n != 2) return Facts{};
      if (is_literal_leaf(x->kids[1])) return and_literal(k0, (uint32_t)x->kids[1]->tn->value);
      if (is_literal_leaf(x->kids[0])) return and_literal(k1, (uint32_t)x->kids[0]->tn->value);
      // A non-negative operand with a clear upper word bounds the result.
      int64_t hi = -1;
      if (k0.bounded && k0.lo >= 0) hi = k0.hi;
      if (k1.bounded && k1.lo >= 0) hi = hi < 0 ? k1.hi : std::min(hi, k1.hi);
      if (hi >= 0) return range(0, hi);
      return both_signs(k0.sign && k1.sign, k0.zero || k1.zero);
    }
    case OP_BOR: case OP_BXOR: {
      if (n != 2) return Facts{};
      if (k0.bounded && k1.bounded && k0.lo >= 0 && k1.lo >= 0) {
        int64_t m = 0;
        while (m < std::max(k0.hi, k1.hi)) m = m << 1 | 1;
        return range(0, m);
      }
      return both_signs(k0.sign && k1.sign, k0.zero && k1.zero);
    }
    case OP_LEAD0:
      return x->tn->size == 4 ? range(0, 32) : Facts{};
    case OP_UDIV: {
      // A word quotient by a literal of 2 or more ends in a shift right of
      // the low word (srwi), which clears the upper word.
      if (x->tn->size != 4 || n < 2 || !is_literal_leaf(x->kids[1])) return Facts{};
      const uint32_t c = (uint32_t)x->kids[1]->tn->value;
      return c >= 2 ? range(0, 0xffffffffu / c) : Facts{};
    }
    case OP_UMOD: {
      // By a literal: x - q * c, with q from the quotient's final shift and
      // the product exact for a divisor below 2^31, so a zero-extended x
      // leaves the remainder zero-extended.
      if (x->tn->size != 4 || n < 2 || !is_literal_leaf(x->kids[1]) || !k0.zero) return Facts{};
      const int32_t c = x->kids[1]->tn->value;
      return c >= 2 ? range(0, c - 1) : Facts{};
    }
    default:
      return Facts{};
  }
}

}  // namespace

int compute_range(CNode *x) {
  if (!x || (x->kind != NODE_INS && x->kind != NODE_PHI)) return 1;
  // The leaves of call results the node reads carry their facts for the
  // rules that read the node's operands.
  for (CNode *k : x->kids) {
    Facts f;
    if (k && call_result_leaf(k, f)) store(k, f);
  }
  bool ready = true;
  const Facts f = compute(x, ready);
  store(x, f);
  vector_requests(x);
  pass_on_vector_wish(x);
  return ready ? 1 : 0;
}

int loop_of(const CNode *n) {
  const BB_Info *b = node_kind_has_block(n->kind) && n->bb ? n->bb : entry_block();
  return b ? ctxt.loops.innermost[(size_t)b->index] : -1;
}

// Whether loop `inner` lies strictly inside loop `outer` (every loop lies
// inside "no loop", -1).
bool strictly_inside(int inner, int outer) {
  if (inner < 0) return false;
  if (outer < 0) return true;
  for (int p = ctxt.loops.loops[(size_t)inner].parent; p >= 0; p = ctxt.loops.loops[(size_t)p].parent)
    if (p == outer) return true;
  return false;
}

void request_vector(CNode *x) {
  if ((x->flags & NF_WANTS_VECREG) || !optimisation_allowed(T_VECREG_WISH)) return;
  optimisation_done(x, T_VECREG_WISH, __LINE__);
  x->flags |= NF_WANTS_VECREG;
}

void calc_min_max() {
  computed.clear();
  find_call_results();
  find_trip_counts();
  read_vector_settings();
  int passes = 0;
  for (int p = 0; p < 10; ++p) {
    ++passes;
    bool more = false;
    for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
      BB_Info &b = ctxt.blocks[i];
      for (CNode *phi : b.phis)
        if (!computed.count(phi)) {
          if (compute_range(phi) || p > 0) computed.insert(phi);
          else more = true;
        }
      for (CNode *n : b.nodes)
        if (!computed.count(n)) {
          if (compute_range(n)) {
            computed.insert(n);
            if (p == 0) n->flags |= NF_RANGE_SETTLED;
            else n->flags &= ~NF_RANGE_SETTLED;
          } else {
            n->flags &= ~NF_RANGE_SETTLED;
            more = true;
          }
        }
    }
    if (!more) break;
  }
  if (ctxt.trace_word & SSA_TRACE_ANALYSIS) std::printf("calc_min_max passes=%d\n", passes);
}

namespace {

bool raise(CNode *k, int v) {
  if (!k || v <= k->bits_used) return false;
  k->bits_used = (uint8_t)std::min(v, 64);
  return true;
}

int width(const CNode *n) { return n && n->tn ? 8 * n->tn->size : 64; }

int compared_width(const CNode *x) {
  int w = 0;
  for (const CNode *k : x->kids) w = std::max(w, std::min(width(k), 64));
  return w;
}

// A node whose whole value is needed whatever its users: pinned.
bool demand_root(const CNode *n) { return node_pinned(n); }

}  // namespace

bool propagate_bits_used(CNode *x) {
  const int j = x->bits_used;
  bool changed = false;
  auto all = [&](int v) {
    for (CNode *k : x->kids) changed |= raise(k, v);
  };
  if (x->kind == NODE_PHI) {
    all(j);
    return changed;
  }
  if (x->kind == NODE_END) {
    const BB *bb = x->bb->acir_bb;
    // A branch compares in the width of its operands (the wider one);
    // returned values and switch selectors are read whole. Under
    // -Xsmallabi the caller takes the returned value at its own size (the
    // 64-bit ABI's extension of a word result is not made).
    const int w = bb->kind == BB_LOGIF ? compared_width(x) : 64;
    for (size_t i = 0; i < x->kids.size(); ++i) {
      CNode *k = x->kids[i];
      const bool small = i == 0 && bb->kind == BB_RETURN && k && k->tn && k->tn->size <= 8 && ctrl_num(CTRL_smallabi);
      changed |= raise(k, small ? width(k) : w);
    }
    return changed;
  }
  if (x->kind != NODE_INS) return false;
  const int shift_bits = x->tn && x->tn->size == 8 ? 7 : 6;
  CNode *k0 = x->kids.empty() ? nullptr : x->kids[0];
  switch (x->opcode) {
    case OP_BAND:
      // An and with a literal of 0 or more clears every bit above the
      // literal's highest one, whatever the other operand holds there (the
      // index v & 0xff of a table needs v's low byte only).
      if (x->kids.size() == 2 && x->kids[0] && x->kids[1] && is_literal_leaf(x->kids[1]) &&
          x->kids[1]->tn->value >= 0 && x->kids[0]->kind != NODE_LIT) {
        const uint32_t v = (uint32_t)x->kids[1]->tn->value;
        changed |= raise(k0, std::min(j, v ? 32 - __builtin_clz(v) : 0));
        changed |= raise(x->kids[1], j);
        break;
      }
      all(j);
      break;
    case OP_IADD: case OP_ISUB: case OP_UADD: case OP_USUB: case OP_INEGATE: case OP_IMPY: case OP_UMPY:
    case OP_BOR: case OP_BXOR: case OP_BNOT: case OP_NOT: case OP_BANDN: case OP_BORN:
    case OP_BXORN: case OP_BNOR: case OP_BNAND: case OP_COPY:
      all(j);
      break;
    case OP_LSHL: case OP_ASHL:
      changed |= raise(k0, j);
      if (x->kids.size() > 1) changed |= raise(x->kids[1], shift_bits);
      break;
    case OP_LSHR: case OP_ASHR:
      changed |= raise(k0, width(x));
      if (x->kids.size() > 1) changed |= raise(x->kids[1], shift_bits);
      break;
    case OP_COPY4S: case OP_COPY4Z: case OP_SEXT48: case OP_ZEXT48:
      changed |= raise(k0, 32);
      break;
    case OP_SEXT12: case OP_SEXT14: case OP_SEXT18: case OP_ZEXT12: case OP_ZEXT14: case OP_ZEXT18:
      changed |= raise(k0, 8);
      break;
    case OP_SEXT24: case OP_SEXT28: case OP_ZEXT24: case OP_ZEXT28:
      changed |= raise(k0, 16);
      break;
    case OP_RLINM: {
      // Without rotate and with a mask that does not wrap it is an and:
      // the bits above the mask's highest one are not read (the and with
      // a literal it was made from read no more).
      int32_t sh, mb, me;
      const int w = width(x);
      int need = w;
      if (x->kids.size() == 4 && rlinm_fields(x, sh, mb, me) && sh == 0 && mb >= 0 && mb <= me && me < w && w <= 64)
        need = std::min(j, w - mb);
      changed |= raise(k0, need);
      for (size_t i = 1; i < x->kids.size(); ++i) changed |= raise(x->kids[i], 64);
      break;
    }
    case OP_ILT: case OP_IGT: case OP_ILE: case OP_IGE: case OP_IEQ: case OP_INE: case OP_ULT: case OP_UGT:
    case OP_ULE: case OP_UGE:
      all(compared_width(x));
      break;
    case OP_IDIV: case OP_UDIV: case OP_IMOD: case OP_UMOD: {
      // A word quotient reads the operands' low words (divw, or the
      // multiply-high of a literal's magic number and shifts of low words).
      // A quotient by 1 or -1 is the dividend (or its negation) in the whole
      // register, and a remainder is the dividend minus a product in 64
      // bits: there the dividend's upper word reaches the result's.
      if (!x->tn || x->tn->size != 4 || x->kids.size() < 2 || !k0 || !x->kids[1] || !x->kids[1]->tn ||
          x->kids[1]->tn->size != 4) {
        all(64);
        break;
      }
      const bool whole = x->opcode == OP_IMOD || x->opcode == OP_UMOD ||
                         (is_literal_leaf(x->kids[1]) && (x->kids[1]->tn->value == 1 || x->kids[1]->tn->value == -1));
      changed |= raise(k0, whole ? std::max(j, 32) : 32);
      changed |= raise(x->kids[1], 32);
      for (size_t i = 2; i < x->kids.size(); ++i) changed |= raise(x->kids[i], 64);
      break;
    }
    case OP_STORE: case OP_STOREBYTE: case OP_STOREHALF: case OP_STOREDOUBLE: {
      const int v = x->opcode == OP_STOREBYTE ? 8 : x->opcode == OP_STOREHALF ? 16 : x->opcode == OP_STORE ? 32 : 64;
      changed |= raise(k0, v);
      for (size_t i = 1; i < x->kids.size(); ++i) changed |= raise(x->kids[i], 64);
      break;
    }
    case OP_PUSHARG:
      // Under -Xsmallabi an argument is passed at its own size: the callee
      // does not take a word argument as extended to 64 bits.
      if (ctrl_num(CTRL_smallabi) && k0 && k0->tn && k0->tn->size <= 8) {
        changed |= raise(k0, width(k0));
        for (size_t i = 1; i < x->kids.size(); ++i) changed |= raise(x->kids[i], 64);
      } else {
        all(64);
      }
      break;
    default:
      all(64);
      break;
  }
  return changed;
}

int bits_demanded(CNode *user, CNode *kid) {
  std::vector<uint8_t> saved;
  for (CNode *k : user->kids) saved.push_back(k ? k->bits_used : 0);
  for (CNode *k : user->kids)
    if (k) k->bits_used = 0;
  propagate_bits_used(user);
  const int v = kid->bits_used;
  for (size_t i = user->kids.size(); i-- > 0;)
    if (user->kids[i]) user->kids[i]->bits_used = saved[i];
  return v;
}

void calc_num_bits_used() {
  for (size_t i = ctxt.blocks.size() - 1; i >= 1; --i) {
    BB_Info &b = ctxt.blocks[i];
    for (CNode *n : b.nodes) n->bits_used = 0;
    for (CNode *p : b.phis) p->bits_used = 0;
  }
  for (auto &e : ctxt.leaves) e.second->bits_used = 0;
  for (auto &e : ctxt.live_in) e.second->bits_used = 0;
  for (size_t i = ctxt.blocks.size() - 1; i >= 1; --i)
    if (ctxt.blocks[i].end) propagate_bits_used(ctxt.blocks[i].end);
  int counter = 0;
  bool changed = true;
  for (; changed && counter <= 10; ++counter) {
    changed = false;
    for (size_t i = ctxt.blocks.size() - 1; i >= 1; --i) {
      BB_Info &b = ctxt.blocks[i];
      for (auto it = b.nodes.rbegin(); it != b.nodes.rend(); ++it) {
        CNode *n = *it;
        if (n->bits_used == 0 && demand_root(n)) n->bits_used = (uint8_t)std::min(std::max(width(n), 0), 64);
        changed |= propagate_bits_used(n);
      }
      for (CNode *p : b.phis) changed |= propagate_bits_used(p);
    }
  }
  // Demands still rising when the rounds run out are not known: every
  // value is then taken as needed whole.
  if (changed)
    for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
      for (CNode *n : ctxt.blocks[i].nodes) n->bits_used = 64;
      for (CNode *p : ctxt.blocks[i].phis) p->bits_used = 64;
    }
  if (ctxt.trace_word & SSA_TRACE_ANALYSIS) std::printf("calc_num_bits_used sanity=%d\n", counter);
}
