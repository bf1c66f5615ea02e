// Alias results of the SSA graph's memory nodes.
#include "cor/ssa/ssa_alias.h"

#include <cstdio>
#include <new>
#include <tuple>
#include <string>
#include <unordered_map>

#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/betype.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "cor/opt/alias.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_memory.h"

namespace {

// Bits of ctxt.trace_word: 0x40 prints the reasoning behind each alias answer and makes match_key
// hand out no keys, 0x8 prints the backward search of prev_matching_mem_node.
constexpr uint32_t TRACE_ALIAS = 0x40;
constexpr uint32_t TRACE_SEARCH = 0x8;

// Answers kept between queries until reset_alias_state. They depend on the types alone, not on the
// nodes or the graph.
struct Alias_State {
  // type_contains answers for a pair of types; a pair being worked out
  // answers 1, so that recursive structures end.
  std::unordered_map<uint64_t, int> contains;
};
Alias_State state;

// With parameter 48 given and nonzero, tracing narrows to pairs in which either node has that
// number; otherwise the trace bit alone decides. Either node may be null.
bool tracing(const CNode *a, const CNode *b) {
  if (!(ctxt.trace_word & TRACE_ALIAS)) return false;
  if (!compiler_params[48].given || compiler_params[48].value == 0) return true;
  int32_t want = (int32_t)compiler_params[48].value;
  return (a && a->number == want) || (b && b->number == want);
}

std::string label(const CNode *n) { return node_label(n); }

int relaxalias() { return ctrl_num(CTRL_relaxalias); }

// The alias answer of two constant-offset intervals.
int offset_test(const CNode *t, const CNode *p, int64_t ot, int64_t st, int64_t op, int64_t sp, bool trace) {
  // Intervals are half open, so touching ones do not overlap: offset 0 size 4 against offset 4
  // size 4 fails 4 < 0 + 4 and gives ALIAS_NONE. Offset 0 size 8 against offset 4 size 4 passes
  // both comparisons and is partial. The exact match must be tested first, since equal intervals
  // also overlap.
  if (ot == op && st == sp) {
    if (trace)
      std::printf("    %s matches %s as they have the same offsets and sizes %ld/%ld %ld/%ld.\n\n", label(t).c_str(),
                  label(p).c_str(), (long)ot, (long)st, (long)op, (long)sp);
    return ALIAS_MATCH;
  }
  if (ot < op + sp && op < ot + st) {
    if (trace)
      std::printf("    %s partial matches %s as they have overlapping offsets and sizes. %ld/%ld %ld/%ld.\n\n",
                  label(t).c_str(), label(p).c_str(), (long)ot, (long)st, (long)op, (long)sp);
    return ALIAS_PARTIAL;
  }
  if (trace)
    std::printf("    %s does not match %s as they have non-overlapping offsets and sizes %ld/%ld %ld/%ld.\n\n",
                label(t).c_str(), label(p).c_str(), (long)ot, (long)st, (long)op, (long)sp);
  return ALIAS_NONE;
}

// The offset test of two accesses placed against each other at offsets ot
// and op: the bytes each may touch around its address, and a match only
// when both touch them the same way.
int reach_test(const CNode *t, const Mem_Access &mt, const CNode *p, const Mem_Access &mp, int64_t ot, int64_t op,
               bool trace) {
  // Two inexact accesses of the same reach get through here with equal offsets and sizes alone, so
  // offset_test can answer nothing but a match. Any other inexact pair is widened below and can no
  // longer match on its nominal size.
  if (mt.reach == mp.reach && (mt.reach == REACH_EXACT || (ot == op && mt.size == mp.size)))
    return offset_test(t, p, ot, mt.size, op, mp.size, trace);
  int32_t lt, nt, lp, np;
  reach_interval(mt, &lt, &nt);
  reach_interval(mp, &lp, &np);
  // Each interval is moved by its access's own low bound. If reach_interval gives low -3 and
  // length 7 for an access at offset 8, the bytes compared are [5, 12).
  const int64_t at = ot + lt, ap = op + lp;
  if (at < ap + np && ap < at + nt) {
    if (trace)
      std::printf("    %s partial matches %s as the bytes they may touch overlap. %ld/%ld %ld/%ld.\n\n",
                  label(t).c_str(), label(p).c_str(), (long)at, (long)nt, (long)ap, (long)np);
    return ALIAS_PARTIAL;
  }
  // Non-empty intervals that reach this point are disjoint, so the call gives ALIAS_NONE and its
  // trace line.
  return offset_test(t, p, at, nt, ap, np, trace);
}

// Succeeds for literals that carry a number; a symbol literal without a value fails. On failure *v
// is left untouched, which compare_addresses relies on for its zero defaults.
bool literal_value(const CNode *n, int32_t *v) {
  if (!n || n->kind != NODE_LIT || !n->tn || !(n->tn->flags & TN_LIT) || !(n->tn->flags & TN_HAS_VALUE)) return false;
  *v = n->tn->value;
  return true;
}

// Subtracts do not count, so callers can add the second kid's constant without looking at its
// sign.
bool is_add(const CNode *n) {
  return n && n->kind == NODE_INS && (n->opcode == OP_UADD || n->opcode == OP_IADD) && n->kids.size() == 2;
}


// A second address kid as a root plus a constant: a literal or the
// literal load of one (no root), a
// symbol literal (its base record), an add of a node and a literal, or the
// node itself.
struct Split_Term {
  // An untyped pointer, because it holds either a Mem_Base or a CNode and is compared for identity
  // alone. Null means the term is a plain constant.
  const void *root = nullptr;
  int64_t value = 0;
};
// A missing operand yields no root and value 0, the same as a literal zero, so (base) and (base,
// 0) compare as one address.
Split_Term split_term(const CNode *n) {
  Split_Term s;
  if (!n) return s;
  int32_t v;
  if (literal_value(n, &v) ||
      (n->kind == NODE_INS && n->opcode == OP_ILDLIT && n->kids.size() == 1 && literal_value(n->kids[0], &v))) {
    s.value = v;
    return s;
  }
  // The record returned by parse_symbol_address serves as the root, so two literals naming one
  // symbol at different offsets share a root and differ in value. If the name does not parse, the
  // literal node itself becomes the root below.
  if (n->kind == NODE_LIT && n->tn && (n->tn->flags & TN_LIT) && n->tn->sym) {
    int32_t off = 0;
    const Mem_Base *r = parse_symbol_address(n->tn->sym, &off);
    if (r) {
      s.root = r;
      s.value = off;
      return s;
    }
  }
  // One add is peeled, with the literal as its second kid. In a nested sum the inner add stays
  // whole as the root, so two terms agree when they share that inner node.
  if (is_add(n) && literal_value(n->kids[1], &v)) {
    s.root = n->kids[0];
    s.value = v;
    return s;
  }
  s.root = n;
  return s;
}

// The address comparison: -1 when it does not decide.
int compare_addresses(const CNode *t, const Mem_Access &mt, const CNode *p, const Mem_Access &mp, bool trace) {
  // The first address kid is the base and the second an optional index. The aim is to bring both
  // accesses to one base node, then compare what is left as constants.
  const CNode *a = mt.address[0], *b = mp.address[0];
  if (!a || !b) return -1;
  const CNode *c = mt.address[1], *d = mp.address[1];
  const CNode *extra_t = nullptr, *extra_p = nullptr;
  const bool normalise = !Query_Trace_Flag(TRACE_DEBUG, 215);
  // A constant folded into one base is moved out so that the bases can meet. For t at (r + 8, 4)
  // and p at (r, 12), extra_t becomes the literal 8 and both bases become r; the offsets are then
  // 4 + 8 and 12, a match if size and reach agree. Debug flag 215 turns this step off.
  if (a != b && normalise) {
    if (is_add(a) && a->kids[0] == b) {
      extra_t = a->kids[1];
      a = b;
    } else if (is_add(b) && b->kids[0] == a) {
      extra_p = b->kids[1];
      b = a;
    } else if (is_add(a) && is_add(b) && a->kids[0] == b->kids[0]) {
      extra_t = a->kids[1];
      extra_p = b->kids[1];
      a = b = a->kids[0];
    }
  }
  // One node standing in both addresses is not enough: it must also pass stable_address_node
  // before equal nodes are taken as equal values.
  if (a != b || !stable_address_node(a)) return -1;
  // Identical operand nodes prove a match without knowing their values, so this also covers
  // register indexes and register addends that the constant tests below cannot handle.
  if (c == d && extra_t == extra_p && mt.size == mp.size && mt.size > 0 && mt.reach == mp.reach) {
    if (trace) std::printf("    %s matches %s as they are the same address.\n\n", label(t).c_str(), label(p).c_str());
    return ALIAS_MATCH;
  }
  Split_Term st = split_term(c), sp = split_term(d);
  // Different roots leave an unknown distance between the addresses. That is undecided, not
  // ALIAS_NONE, and the caller goes on to weaker tests.
  if (st.root != sp.root) return -1;
  int32_t et = 0, ep = 0;
  // An addend moved out of a base must be a literal from here on. A null addend means nothing was
  // moved and counts as 0.
  if (extra_t && !literal_value(extra_t, &et)) return -1;
  if (extra_p && !literal_value(extra_p, &ep)) return -1;
  // Without a positive size an access has no interval to compare, so the question stays open.
  if (mt.size <= 0 || mp.size <= 0) return -1;
  return reach_test(t, mt, p, mp, st.value + et, sp.value + ep, trace);
}

// Addresses split into the same symbol, pointer base and index terms
// differ by their constant offsets: -1 when the splits differ.
int compare_decomposed(const CNode *t, const Mem_Access &mt, const CNode *p, const Mem_Access &mp, bool trace) {
  if (!mt.decomposed || !mp.decomposed || mt.size <= 0 || mp.size <= 0) return -1;
  // The pointer base must be the same node and pass stable_address_node, as in compare_addresses;
  // otherwise the two offsets would be measured from different values.
  if (mt.symbol != mp.symbol || mt.pointer_base != mp.pointer_base || !stable_address_node(mt.pointer_base)) return -1;
  // The index terms are summed into the address, so their order has no effect and both pairings
  // are accepted.
  const bool same_index = (mt.index[0] == mp.index[0] && mt.index[1] == mp.index[1]) ||
                          (mt.index[0] == mp.index[1] && mt.index[1] == mp.index[0]);
  if (!same_index) return -1;
  return reach_test(t, mt, p, mp, mt.offset, mp.offset, trace);
}

TY *stripped(TY *ty) { return ty ? Strip_TY(ty) : nullptr; }

// Two member paths from objects of one structure type to bytes that do
// not overlap: the objects are the same (then the members differ) or do
// not overlap at all, since objects of one type never partly overlap
// under the type-based rules.
bool disjoint_paths(const CNode *t, const Mem_Access &mt, const CNode *p, const Mem_Access &mp, bool trace) {
  // Needs a known common root type and relaxalias of at least 2, because the argument rests on the
  // type rules and not on the addresses.
  if (!mt.path_root || mt.path_root != mp.path_root || relaxalias() < 2) return false;
  if ((mt.flags & MA_BYTE_FIELD) || (mp.flags & MA_BYTE_FIELD)) return false;
  // Paths are half-open byte ranges within the structure: members [0,4) and [4,8) are disjoint
  // since 4 < 4 fails, while a shared byte leaves the question to the later tests.
  if (mt.path_lo < mp.path_hi && mp.path_lo < mt.path_hi) return false;
  if (trace)
    std::printf("    %s does not match %s as they reach different members [%ld,%ld) [%ld,%ld) of one structure.\n\n",
                label(t).c_str(), label(p).c_str(), (long)mt.path_lo, (long)mt.path_hi, (long)mp.path_lo,
                (long)mp.path_hi);
  return true;
}

// Two accesses inside two different named variables: variables never
// overlap, whatever the index terms. Frame variables are told apart by
// their bytes in the frame (two variables of disjoint scopes may share
// them), measured from the same frame or stack pointer.
bool different_objects(const CNode *t, const Mem_Access &mt, const CNode *p, const Mem_Access &mp, bool trace) {
  // False means that nothing was proved, not that the accesses overlap. Without a named variable
  // on both sides there is nothing to tell apart.
  if (!mt.object || !mp.object || mt.object == mp.object) return false;
  const bool ft = ST_sclass(mt.object) == SCLASS_LOCAL, fp = ST_sclass(mp.object) == SCLASS_LOCAL;
  if (ft && fp) {
    // The frame ranges can be compared when both are measured from one register, so the TNs are
    // compared here and not the nodes. A missing base proves nothing.
    if (!mt.pointer_base || !mp.pointer_base || mt.pointer_base->tn != mp.pointer_base->tn) return false;
    if (mt.object_lo < mp.object_hi && mp.object_lo < mt.object_hi) return false;
  } else if (!ft && !fp && mt.symbol == mp.symbol) {
    return false;
  }
  if (trace)
    std::printf("    %s does not match %s as they lie in different variables %s and %s.\n\n", label(t).c_str(),
                label(p).c_str(), mt.object->name, mp.object->name);
  return true;
}

// A size of 1 or less takes in byte-sized types of any kind as well as types of size 0.
bool char_or_void(const TY *ty) { return ty->size <= 1 || TY_FETYPE(ty) == FETYPE_VOID; }

// Multiplying just the first address makes the key depend on the order of the pair, which matters
// because type_contains(a, b) and type_contains(b, a) ask different questions.
uint64_t pair_key(const TY *a, const TY *b) {
  return (uint64_t)(uintptr_t)a * 0x9e3779b97f4a7c15ull ^ (uint64_t)(uintptr_t)b;
}

// The returned text points into buf, so the caller must keep buf alive and unchanged while it uses
// the pointer.
const char *object_text(const Mem_Object &o, std::string &buf) {
  buf = mem_object_name(o);
  return buf.c_str();
}

bool is_record(const Mem_Object &o) { return o.rec != nullptr; }
bool in_frame(const Mem_Object &o) { return o.rec && (o.rec->flags & MB_FRAME); }

// A pointer parameter: the value a parameter TN holds on entry.
bool formal_pointer(const Mem_Object &o) {
  return o.node && o.node->kind == NODE_LIVE_IN && o.node->tn && (o.node->tn->flags & TN_PARM);
}

// A pointer parameter, at entry or as the graph leaves its register (the
// restrict rule holds for every value based on it).
bool parameter_base(const Mem_Object &o) {
  if (formal_pointer(o)) return true;
  return o.node && o.node->kind == NODE_LIT && o.node->tn && (o.node->tn->flags & TN_PARM) &&
         !(o.node->tn->flags & TN_LIT);
}

// The type test with its trace lines (T and P name the nodes);
// `formals`: both objects are pointer parameters.
int type_alias_test_traced(const CNode *t, const Mem_Access &mt, const CNode *p, const Mem_Access &mp, bool trace,
                           bool formals = false) {
  // An access made through a union is judged by the union's type, so that members of the same
  // union are not separated by their own types.
  TY *tt = stripped(mt.through_union ? mt.through_union : mt.type);
  TY *tp = stripped(mp.through_union ? mp.through_union : mp.type);
  // Labels are for the trace alone: formatting them for every pair made
  // most of the time of a routine with many memory accesses.
  const std::string lt = trace ? label(t) : std::string(), lp = trace ? label(p) : std::string();
  auto say = [&](const char *fmt) {
    // The say helper prints under tracing and returns nothing; the comma expressions below use it
    // to pair a message with an answer in one return.
    if (trace) std::printf(fmt, lt.c_str(), lp.c_str());
  };
  if (trace)
    std::printf("    obj %s vs obj %s  %s vs %s\n", lt.c_str(), lp.c_str(), tt ? Scalar_Name(tt) : "?",
                tp ? Scalar_Name(tp) : "?");
  if (!tt || !tp) return say("    %s aliases %s because one type is not found\n"), ALIAS_INTERFERE;
  // The attribute is looked up on the unstripped access types, not on tt and tp. This and the
  // following conservative tests come before the restrict and type rules, so they override both.
  if (Has_May_Alias(mt.type) || Has_May_Alias(mp.type))
    return say("    %s aliases %s because one is \"may alias\"\n"), ALIAS_INTERFERE;
  if ((mt.flags & MA_BYTE_FIELD) || (mp.flags & MA_BYTE_FIELD))
    return say("    %s aliases %s because one is structure copy\n"), ALIAS_INTERFERE;
  if ((mt.flags & MA_ANY_TYPE) || (mp.flags & MA_ANY_TYPE))
    return say("    %s aliases %s because one is a vector intrinsic\n"), ALIAS_INTERFERE;
  // Two pointer parameters, one of them restrict (every one under
  // paramrestrict): what one reaches the other does not.
  if (formals && ctrl_num(CTRL_restrict) != 0 &&
      ((mt.flags & MA_RESTRICT) || (mp.flags & MA_RESTRICT) || ctrl_num(CTRL_paramrestrict) != 0))
    return say("    %s does not alias %s because one is restrict\n"), ALIAS_NONE;
  // From here on the answer rests on types alone, which is permitted from level 2 upward.
  if (relaxalias() < 2) return say("    %s aliases %s because -Xrelaxalias <= 2\n"), ALIAS_INTERFERE;
  if (tt->kind == KIND_STRUCT || tt->kind == KIND_ARRAY || tp->kind == KIND_STRUCT || tp->kind == KIND_ARRAY) {
    if (char_or_void(tt) || char_or_void(tp)) {
      if (trace) std::printf("    %s aliases %s because %s is a char or void\n", lt.c_str(), lp.c_str(), char_or_void(tt) ? lt.c_str() : lp.c_str());
      return ALIAS_INTERFERE;
    }
    // Containment is asked both ways because either side may be the aggregate. For a structure
    // with an int member against an int, one direction answers 0 and the other finds the member,
    // so the accesses interfere.
    if (type_contains(tt, tp, 0) || type_contains(tp, tt, 0)) {
      if (trace) std::printf("    %s aliases %s because %s contains %s\n", lt.c_str(), lp.c_str(), lt.c_str(), lp.c_str());
      return ALIAS_INTERFERE;
    }
    if (trace)
      std::printf("    %s doesn't alias %s because %s does not contain %s (or vice-versa)\n", lt.c_str(), lp.c_str(),
                  lt.c_str(), lp.c_str());
    return ALIAS_NONE;
  }
  if (Types_May_Alias(tt, tp)) return say("    %s aliases %s because types are similar\n"), ALIAS_INTERFERE;
  return say("    %s does not alias %s because types are different\n"), ALIAS_NONE;
}

}  // namespace

// The state is destroyed and rebuilt in place, which drops every cached answer. The keys come from
// type addresses, so an answer must not outlive its types: a new type at a reused address would
// find it.
void reset_alias_state() { state.~Alias_State(), new (&state) Alias_State(); }

bool is_plain_load(int op) {
  return op == OP_LOAD || op == OP_LOADBYTE || op == OP_LOADUBYTE || op == OP_LOADHALF || op == OP_LOADUHALF ||
         op == OP_LOADDOUBLE || op == OP_LOADQUAD || op == OP_LOADV || op == OP_LOADVR;
}
bool is_plain_store(int op) {
  return op == OP_STORE || op == OP_STOREBYTE || op == OP_STOREUBYTE || op == OP_STOREHALF || op == OP_STOREUHALF ||
         op == OP_STOREDOUBLE || op == OP_STOREQUAD;
}
bool is_load_or_store(int op) { return is_plain_load(op) || is_plain_store(op); }

// Asks whether an object of type a may hold an object of type b; the relation is one-way. Unknown
// types answer 1, the conservative side, since 1 makes the caller report interference.
int type_contains(const TY *a, const TY *b, int depth) {
  a = stripped(const_cast<TY *>(a));
  b = stripped(const_cast<TY *>(b));
  if (!a || !b) return 1;
  if (a == b) return 1;
  // Nesting deeper than 32 levels is not followed and counts as containing b.
  if (depth > 32) return 1;
  switch (a->kind) {
    case KIND_SCALAR:
    case KIND_POINTER:
      if (b->kind == KIND_STRUCT) return 0;
      return Types_May_Alias(a, b) ? 1 : 0;
    case KIND_ARRAY: {
      // The whole array is compared first, for an array b that resembles it; otherwise the element
      // type decides. A float is thus found inside a structure holding an array of float by going
      // from field to array to element.
      if (b->kind == KIND_ARRAY && Similar_Types(a, b, 0x8)) return 1;
      const TY *e = TY_elem(a);
      return e ? type_contains(e, b, depth + 1) : 1;
    }
    case KIND_STRUCT: {
      uint64_t key = pair_key(a, b);
      auto it = state.contains.find(key);
      if (it != state.contains.end()) return it->second;
      // This provisional entry is what a nested question about the same pair finds, so it must be
      // in place before the fields are walked.
      state.contains[key] = 1;
      int answer = 0;
      if (b->kind == KIND_STRUCT && b->size == a->size && Similar_Types(a, b, 0x8)) answer = 1;
      for (const FLD *f = TY_first_fld(a); f && !answer; f = f->next) {
        uint32_t k = FLD_kind(f);
        // Only fields, bit-fields and base classes take part in the layout walk; other entries of
        // the list are passed over. The walk stops at the first field that may contain b, and a
        // field without a type counts as one.
        if (k != FLD_FIELD && k != FLD_BITFIELD && k != FLD_BASE) continue;
        if (!f->ty || type_contains(f->ty, b, depth + 1)) answer = 1;
      }
      // An incomplete or unknown layout contains anything.
      if (!TY_first_fld(a)) answer = 1;
      // Written through the key again rather than through the iterator, because the nested calls
      // may have inserted entries and rehashed the table.
      state.contains[key] = answer;
      return answer;
    }
    default:
      return 0;
  }
}

// Without the objects there is no telling whether both are parameters, so the restrict rule does
// not apply here. The null nodes are harmless because tracing is off.
int type_alias_test(const Mem_Access &mt, const Mem_Access &mp) {
  return type_alias_test_traced(nullptr, mt, nullptr, mp, false);
}

// Object a belongs to access p and b to access t, while the messages name b first. The tests run
// in order of precedence, so moving one changes answers.
int objects_interfere(const Mem_Object &a, const CNode *p, const Mem_Access &mp, const CNode *t,
                      const Mem_Access &mt, const Mem_Object &b) {
  const bool trace = tracing(t, p);
  std::string sa, sb;
  const char *ta = trace ? object_text(a, sa) : "", *tb = trace ? object_text(b, sb) : "";
  if (trace) std::printf("  objects_interfere this_symbol: %s\n                    prev_symbol: %s\n", tb, ta);
  auto say = [&](const char *fmt) {
    if (trace) std::printf(fmt, tb, ta);
  };
  // The same object says nothing about which of its bytes are touched, so this is interference and
  // not a match.
  if (a == b) return say("    %s interferes with %s as objects are the same.\n\n"), ALIAS_INTERFERE;
  const Mem_Base *impossible = impossible_base(), *abs = abs_base(), *call = call_base();
  if (a.rec == impossible || b.rec == impossible)
    return say("    %s interferes with %s as one is impossible.\n\n"), ALIAS_INTERFERE;
  if (a.rec == abs || b.rec == abs) return say("    %s interferes with %s as one is absolute.\n\n"), ALIAS_INTERFERE;
  auto private_frame = [](const Mem_Object &o) {
    return o.rec && (o.rec->flags & MB_FRAME) && !(o.rec->flags & MB_ADDRESS_TAKEN);
  };
  // Tested before the call case: a call cannot reach a frame variable whose address was not taken.
  // The impossible and absolute bases come earlier and still interfere with it.
  if (private_frame(a) || private_frame(b))
    return say("    %s does not match %s as one is a stack sym who's addr isn't taken.\n"), ALIAS_NONE;
  auto constant = [](const Mem_Object &o) { return o.rec && (o.rec->flags & MB_CONST_DATA); };
  // Constant data is not written, so no access to it can disturb another.
  if (constant(a) || constant(b)) return say("    %s does not match %s as one is constant data.\n"), ALIAS_NONE;
  if (a.rec == call || b.rec == call) return say("    %s interferes with %s as one is a call.\n\n"), ALIAS_INTERFERE;
  // Under debug flag 233 only. It follows the call test, so a call still interferes with a local
  // static even when its address is not taken.
  if (Query_Trace_Flag(TRACE_DEBUG, 233)) {
    auto private_static = [](const Mem_Object &o) {
      return o.rec && (o.rec->flags & MB_LOCAL_STATIC) && !(o.rec->flags & MB_ADDRESS_TAKEN);
    };
    if (private_static(a) || private_static(b))
      return say("    %s does not match %s as one is a local static who's addr isn't taken.\n"), ALIAS_NONE;
  }
  if (is_record(a) && is_record(b)) {
    // ".STACK." is anywhere in the frame: it meets the frame's own records.
    const Mem_Base *stack = stack_base();
    if (in_frame(a) && in_frame(b) && a.rec != stack && b.rec != stack) return say("    %s does not match %s as are both stack objects.\n"), ALIAS_NONE;
    // Either one record is in the frame and the other is not, or the frame-wide record is
    // involved; the objects do not settle these cases and the types decide.
    if (in_frame(a) || in_frame(b)) {
      int r = type_alias_test_traced(t, mt, p, mp, trace);
      if (r) say("    %s interferes with %s as are different kinds.\n\n");
      return r;
    }
    return say("    %s does not match %s as are both global objects.\n"), ALIAS_NONE;
  }
  // A parameter's entry value was made before this routine's frame existed, so it cannot point at
  // a variable in it. The test takes the entry value itself, not the wider parameter_base.
  if ((in_frame(a) && formal_pointer(b)) || (in_frame(b) && formal_pointer(a))) {
    say("    %s does not match %s as one is a formal pointer and the other is a stack symbol.\n");
    return ALIAS_NONE;
  }
  // The restrict rule is offered when both objects are parameters; a restrict pointer against any
  // other object falls back on the types.
  int r = type_alias_test_traced(t, mt, p, mp, trace, parameter_base(a) && parameter_base(b));
  if (r) say("    %s interferes with %s as objects are different.\n\n");
  return r;
}

// Runs from the most precise test to the least: addresses, member paths, named variables, then
// base objects. Here t is the later access and p the earlier one. With same_instance false, equal
// nodes are not taken as equal values, so the address comparisons are skipped.
int alias_of_records(const CNode *t, const Mem_Access &mt, const CNode *p, const Mem_Access &mp, bool same_instance) {
  const bool trace = tracing(t, p);
  if (trace)
    std::printf("get_alias_result2 this_node %s\n                  prev_node %s\n", label(t).c_str(), label(p).c_str());
  if (t == p && same_instance) {
    if (trace) std::printf("    %s matches %s as they are the same node.\n\n", label(t).c_str(), label(p).c_str());
    return ALIAS_MATCH;
  }
  if (same_instance) {
    int r = compare_addresses(t, mt, p, mp, trace);
    // Tried when the operand comparison is undecided. Any answer of 0 or more is final, including
    // ALIAS_NONE, so the type rules cannot overturn a proven overlap.
    if (r < 0) r = compare_decomposed(t, mt, p, mp, trace);
    if (r >= 0) return r;
  }
  if (disjoint_paths(t, mt, p, mp, trace)) return ALIAS_NONE;
  if (different_objects(t, mt, p, mp, trace)) return ALIAS_NONE;
  // One interfering pair is enough, and independence needs every pair to be clear. The base lists
  // must therefore be complete, since an object left out is never tested. The condition also
  // relies on ALIAS_NONE being zero.
  for (const Mem_Object &a : mp.bases)
    for (const Mem_Object &b : mt.bases)
      if (objects_interfere(a, p, mp, t, mt, b)) return ALIAS_INTERFERE;
  if (trace)
    std::printf("    %s does not interfere with %s none of the objects interfere.\n", label(t).c_str(),
                label(p).c_str());
  return ALIAS_NONE;
}

namespace {
// Pointers are compared as integers, which gives a total order for sorted containers. That order
// follows memory addresses and may change from run to run, so output should not depend on it.
auto match_key_tuple(const Match_Key &k) {
  return std::make_tuple((uintptr_t)k.symbol, (uintptr_t)k.pointer_base, (uintptr_t)k.index[0], (uintptr_t)k.index[1],
                         k.offset, k.size);
}
}  // namespace

bool Match_Key::operator<(const Match_Key &o) const { return match_key_tuple(*this) < match_key_tuple(o); }
bool Match_Key::operator==(const Match_Key &o) const { return match_key_tuple(*this) == match_key_tuple(o); }

bool match_key(const Mem_Access &m, Match_Key *k) {
  // Comparing keys prints nothing, so no key is given while alias tracing is on.
  if (ctxt.trace_word & TRACE_ALIAS) return false;
  if (!m.decomposed || m.reach != REACH_EXACT) return false;
  k->symbol = m.symbol;
  k->pointer_base = m.pointer_base;
  // compare_decomposed takes the index terms in either order.
  const bool swap = (uintptr_t)m.index[1] < (uintptr_t)m.index[0];
  // The smaller address goes first, so accesses with index terms (x, y) and (y, x) get equal keys.
  k->index[0] = m.index[swap ? 1 : 0];
  k->index[1] = m.index[swap ? 0 : 1];
  k->offset = m.offset;
  k->size = m.size;
  return true;
}

// An access that cannot be described is assumed to interfere.
int get_alias_result2(const CNode *t, const CNode *p) {
  Mem_Access mt, mp;
  if (!describe_memory_access(t, mt) || !describe_memory_access(p, mp)) return ALIAS_INTERFERE;
  return alias_of_records(t, mt, p, mp, true);
}

// Takes the earlier node first, the reverse of get_alias_result2.
int alias_result(const CNode *a, const CNode *b) { return get_alias_result2(b, a); }

// Answers whether the order of two accesses matters. Two loads do not conflict, but the volatile
// test comes first, so a volatile load conflicts even with another load. A partial overlap counts
// as much as a full match.
bool mem_nodes_conflict(const CNode *a, const CNode *b) {
  Mem_Access ma, mb;
  if (!describe_memory_access(a, ma) || !describe_memory_access(b, mb)) return true;
  if ((ma.flags & MA_VOLATILE) || (mb.flags & MA_VOLATILE)) return true;
  if (ma.kind == ACCESS_LOAD && mb.kind == ACCESS_LOAD) return false;
  return alias_of_records(b, mb, a, ma, true) != ALIAS_NONE;
}

// Walks backward from just before start for an access that meets n; start gives the position and n
// the address, and they may differ. The low 16 bits of masks are fail conditions and the high 16
// pass conditions. Null covers both a failed search and one that found nothing.
const CNode *prev_matching_mem_node(const CNode *start, const CNode *n, uint32_t masks) {
  const bool trace = (ctxt.trace_word & TRACE_SEARCH) != 0;
  if (trace) std::printf("\n\nsearching for matching memory node\n");
  Mem_Access mn;
  if (!describe_memory_access(n, mn)) {
    if (trace) std::printf("  not a load/store\n");
    return nullptr;
  }
  if (!mn.address[0]) {
    if (trace) std::printf("  no bases, may alias\n");
    return nullptr;
  }
  const BB_Info *b = start->bb;
  int pos = start->order - 1;
  // The block limit also ends the walk when single-predecessor blocks form a cycle.
  for (int blocks = 0; b && blocks < 99; ++blocks) {
    for (; pos >= 0; --pos) {
      const CNode *r = b->nodes[(size_t)pos];
      Mem_Access mr;
      // Nodes that describe_memory_access does not recognise are stepped over and do not stop the
      // search.
      if (!describe_memory_access(r, mr)) continue;
      int res = alias_of_records(n, mn, r, mr, true);
      int k = mr.kind;
      if (trace)
        std::printf("  match_node %s\n  prev_node  %s\n  result=%d kind=%d pass=%08x fail=%08x flags=%08x\n",
                    label(n).c_str(), label(r).c_str(), res, k, masks >> 16, masks & 0xffff, mr.flags);
      // Each condition is one bit at 4 * result + kind: result 1 with kind 2 tests bit 6 for fail
      // and bit 22 for pass. Fail is tested first and wins if both are set; with neither, the
      // search goes on past the node.
      if (masks >> (4 * res + k) & 1) {
        if (trace) std::printf("  prev_matching_mem_node fail\n");
        return nullptr;
      }
      if (masks >> (16 + 4 * res + k) & 1) {
        if (trace) std::printf("  prev_matching_mem_node pass\n");
        return r;
      }
    }
    // Bit 3 keeps the search inside the starting block. It is also the fail bit for result 0 with
    // kind 3.
    if (masks & 0x8) break;
    const std::vector<int> &preds = ctxt.graph.preds[(size_t)b->index];
    // At a join another path could bring a different access, and an entry block has nowhere to go,
    // so the walk continues through a sole predecessor alone. Whatever it returns was thus
    // executed on the way to start.
    if (preds.size() != 1) break;
    b = &ctxt.blocks[(size_t)preds[0]];
    pos = (int)b->nodes.size() - 1;
  }
  if (trace) std::printf("  no previous node found\n\n\n");
  return nullptr;
}
