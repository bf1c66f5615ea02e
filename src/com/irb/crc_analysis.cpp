// Locals whose every assignment is "the same base plus an offset" (-Xpva):
// a scalar always given one constant becomes that constant where it is
// read; with -Xpva=2 a dereference of a pointer always aimed at one
// constant place inside a named object becomes the member or element
// access of that object.  ("CRC" is the analysis's word in its traces.)
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/irb/scalar_cleanup.h"

namespace {

// What one assigned value looks like beside the record of its variable v: B+C is a new base with a
// constant offset, B+X a new base with another offset, V+X has v itself as an operand, SB+SC
// repeats the recorded base and offset, SB+X the recorded base only. UNK fits none of these. The
// order matters: class_names is indexed by it and the transition table's columns run from VC_B_C
// to VC_B_X.
enum Value_Class { VC_NONE, VC_B_C, VC_V_X, VC_SB_SC, VC_SB_X, VC_B_X, VC_UNK };
const char *const class_names[] = {"??", "B+C", "V+X", "SB+SC", "SB+X", "B+X", "UNK"};

// New state by old state (0..3) and class (B+C, V+X, SB+SC, SB+X, B+X); 4
// for every other pair.
int transition(int state, int cls) {
  // States: 0 no assignment seen, 1 only V+X so far, 2 one base with one constant offset, 3 one
  // base with a varying offset, 4 given up for good. Take p = &a and p = p + 4: seen in that order
  // the state goes 0, 2, 3; seen the other way round it goes 0, 1, 3.
  static const int table[4][5] = {{2, 1, 4, 4, 3}, {3, 1, 4, 4, 3}, {4, 3, 2, 3, 4}, {4, 3, 4, 3, 4}};
  if (state < 0 || state > 3 || cls < VC_B_C || cls > VC_B_X) return 4;
  return table[state][cls - VC_B_C];
}

// In state 2 both pointers are set and the offset is constant. State 3 may have a null base, since
// a V+X assignment records none, so its users test the base first. The default state 4 makes a
// record that was never filled in count as given up.
struct Record {
  int state = 4;
  const ND *base = nullptr;
  const ND *offset = nullptr;
};

bool trace_on() { return Query_Trace_Flag(4, 16) != 0; }

bool scalar_or_pointer(const TY *ty) {
  return ty && ((ty->kind == KIND_SCALAR && TY_BETYPE(ty) != BETYPE_R16) || ty->kind == KIND_POINTER);
}

bool is_const(const ND *n) { return Is_Const_Node(n) != 0; }

// The node must already have passed is_const: the answer of Is_Const_Node is not looked at here.
int64_t const_value(const ND *n) {
  TCON c;
  Is_Const_Node(n, &c);
  return Targ_To_Host_64(c);
}

// A conversion that keeps the value: to or from a pointer or integer of
// the same size.
const ND *strip(const ND *n) {
  for (;;) {
    if ((n->opcode == TO_TAS_INT || n->opcode == TO_TAS_LOG) && n->nkids == 1) {
      const TY *from = Tree_TY(Kid(n, 0));
      // A source narrower than a word, such as a short, stops the walk, because widening it is not
      // a mere change of type.
      if (!from || from->size != 4 || !scalar_or_pointer(from) || Is_Float_TY(from)) return n;
      n = Kid(n, 0);
    } else if (n->opcode == TO_TAS && n->nkids == 2) {
      const TY *to = Tree_TY(n), *from = Tree_TY(Kid(n, 1));
      if (!to || !from || to->size != from->size || !scalar_or_pointer(to) || !scalar_or_pointer(from) ||
          Is_Float_TY(to) || Is_Float_TY(from))
        return n;
      n = Kid(n, 1);
    } else {
      return n;
    }
  }
}

// The byte offset of a chain of members and constant elements above `*base`
// (its object when it ends at one): false when an index is not constant.
bool chain_offset(const ND *n, int64_t *ofst, const ND **end) {
  *ofst = 0;
  // Walks from the outermost access inwards. For s.a[3], with a at offset 8 and 4-byte elements
  // counted from 0, it adds 12, then 8, and ends at s with 20. After a false answer *ofst may hold
  // a partial sum.
  for (;;) {
    if (n->opcode == TO_MOS && n->nkids == 2 && Kid(n, 1)->opcode == TO_FLD && Kid(n, 1)->fld) {
      const FLD *f = Kid(n, 1)->fld;
      if (FLD_kind(f) != FLD_FIELD) return false;
      *ofst += f->ofst;
    } else if (n->opcode == TO_ARRAYELT && n->nkids == 2) {
      const TY *arr = Tree_TY(Kid(n, 0));
      const Array_Rec *a = arr && arr->kind == KIND_ARRAY ? TY_array(arr) : nullptr;
      const TY *elem = arr ? TY_elem(arr) : nullptr;
      if (!a || a->ndims != 1 || !elem || !is_const(Kid(n, 1))) return false;
      // A missing lower bound counts as 0. With a lower bound of 1, index 3 of 4-byte elements
      // lies 8 bytes in.
      int64_t low = 0;
      if (a->dims && a->dims[0].lower) {
        if (!is_const(a->dims[0].lower)) return false;
        low = const_value(a->dims[0].lower);
      }
      *ofst += (const_value(Kid(n, 1)) - low) * elem->size;
    } else {
      *end = n;
      return true;
    }
    n = Kid(n, 0);
  }
}

struct Crc {
  std::unordered_map<const ST *, Record> rec;
  // The map has no dependable order, and what transitive finds and prints depends on the order in
  // which records are updated.
  std::vector<const ST *> order;  // the locals in chain order: the passes' walk order
  // One node shared by the records as their zero offset, so it must not be changed in place.
  ND *zero = Make_Int_Const_Node(0, BETYPE_I4);

  Record &of(const ST *st) {
    // Handed out for a symbol without a record, and reset at each call, so anything written to it
    // is lost. The reference is for reading.
    static Record excluded;
    excluded = Record{};
    auto it = rec.find(st);
    return it == rec.end() ? excluded : it->second;
  }

  void set(const ST *st, int state, const ND *base, const ND *offset) {
    auto it = rec.find(st);
    // Symbols that are not recorded are ignored, which lets scan pass loop counters and referenced
    // names without looking them up first.
    if (it == rec.end()) return;
    it->second = {state, base, offset};
    if (trace_on()) {
      std::printf("Set_STV_crc_scan(%s,%1d,", st->name, state);
      if (base) F_XPRINT_0(stdout, "", base);
      std::printf(",");
      if (offset) F_XPRINT_0(stdout, "", offset);
      std::printf(")\n");
    }
  }

  // A constant offset plus k.
  ND *sum(const ND *a, int64_t k) { return Make_Int_Const_Node(const_value(a) + k, BETYPE_I4); }

  // Folds a TO_ADDR of members and constant elements of a named object
  // into the object's address plus a constant.
  bool object_address(const ND *part, const ND **base, int64_t *ofst) {
    if (part->opcode != TO_ADDR || part->nkids != 1) return false;
    const ND *end = nullptr;
    // A plain &x is refused because there is nothing to fold: the chain has to pass at least one
    // member or element before it ends at the name.
    if (!chain_offset(Kid(part, 0), ofst, &end) || end->opcode != TK_ID || end == Kid(part, 0)) return false;
    *base = Make_Node_1(TO_ADDR, end, part->line);
    return true;
  }

  bool qualifies(const ND *part) {
    if (is_const(part)) return true;
    if (part->opcode == TO_ADDR && part->nkids == 1 && Kid(part, 0)->opcode == TK_ID) return true;
    // Another local serves as a base as long as it has not been given up at this moment of the
    // scan. It may still be given up later, so transitive checks its state again.
    return part->opcode == TK_ID && rec.count(part->st) && rec[part->st].state <= 3;
  }

  // Splits the value into base and offset, folds object addresses, then compares with v's record.
  // The outputs are set only for the classes that name a base; for V+X and UNK they stay as the
  // caller set them. Only the two additions are taken apart, and any other operator stays whole as
  // a base with offset zero.
  int classify(const ST *v, const ND *value, const ND **base_out, const ND **offset_out) {
    value = strip(value);
    while (value->opcode == TO_COMMA && value->nkids) value = strip(Kid(value, value->nkids - 1));
    const ND *base = nullptr, *offset = zero;
    int64_t k = 0;
    const ND *end = nullptr;
    if (value->opcode == TO_ADDR && value->nkids == 1 && chain_offset(Kid(value, 0), &k, &end) &&
        end->opcode == TO_DEREF && end->nkids == 1 && end != Kid(value, 0)) {
      // The address of a member reached through a pointer, &p->m, is p plus the member's offset.
      base = strip(Kid(end, 0));
      offset = Make_Int_Const_Node(k, BETYPE_I4);
    } else if ((value->opcode == OP_IADD || value->opcode == OP_UADD) && value->nkids == 2) {
      base = strip(Kid(value, 0));
      offset = strip(Kid(value, 1));
    } else {
      base = value;
    }
    const ND *obj = nullptr;
    // For &s.b[2] + 4, with b at offset 8 and 4-byte elements, k is 16, so the base becomes &s and
    // the offset 20. An offset that is not constant cannot take k in, and the value ends as UNK.
    if (object_address(base, &obj, &k)) {
      base = obj;
      offset = is_const(offset) ? sum(offset, k) : nullptr;
    } else if (object_address(offset, &obj, &k)) {
      offset = is_const(base) ? sum(base, k) : nullptr;
      base = obj;
    }
    if (!offset) return VC_UNK;
    // This comes before the comparison with the recorded base, so that p = p + 4 counts as a step
    // of p and not as a new base.
    if ((base->opcode == TK_ID && base->st == v) || (offset->opcode == TK_ID && offset->st == v)) return VC_V_X;
    const Record &r = of(v);
    if (r.base) {
      // Addition commutes, so the recorded base may stand on either side. The first side is tried
      // first, and a swap leaves the other one as the offset.
      if (!Same_No_Side_Effect_Trees(base, r.base)) {
        if (!Same_No_Side_Effect_Trees(offset, r.base)) return VC_UNK;
        std::swap(base, offset);
      }
      *base_out = r.base;
      *offset_out = offset;
      return r.offset && Trees_Equal(offset, r.offset) ? VC_SB_SC : VC_SB_X;
    }
    // With no base on record, the first operand that qualifies becomes it. In i + 3, where i is a
    // given-up local, the 3 becomes the base and i the offset, which is B+X.
    if (!qualifies(base)) {
      if (!qualifies(offset)) return VC_UNK;
      std::swap(base, offset);
    }
    *base_out = base;
    *offset_out = offset;
    return is_const(offset) ? VC_B_C : VC_B_X;
  }

  // Visits a node before its kids and takes the last kid first, so the assignments of a block are
  // met from the last to the first. The final states hold for the whole routine, without regard to
  // where a read stands.
  void scan(const ND *root) {
    std::vector<const ND *> work{root};
    while (!work.empty()) {
      const ND *n = work.back();
      work.pop_back();
      switch (n->opcode) {
        case TO_LET: {
          const ND *t = Kid(n, 0);
          if (t->opcode == TK_ID && t->st && ST_class(t->st) == CLASS_VAR && rec.count(t->st)) {
            Record &r = rec[t->st];
            // Leaves only the switch: the kids are still pushed, as the value may contain further
            // assignments.
            if (r.state == 4) break;
            const ND *base = nullptr, *offset = nullptr;
            const int cls = classify(t->st, Kid(n, 1), &base, &offset);
            const int next = transition(r.state, cls);
            if (trace_on())
              std::printf("AT %x (%1d,%s)-> %1d ", static_cast<unsigned>(reinterpret_cast<uintptr_t>(n)), r.state,
                          class_names[cls], next);
            set(t->st, next, next == 4 ? nullptr : base, next == 4 ? nullptr : offset);
          } else {
            // A part of a candidate assigned: it is no longer base plus offset.
            const ND *b = t;
            while ((Is_Access_Path(b->opcode) || b->opcode == TO_TAS) && b->nkids) b = Kid(b, b->opcode == TO_TAS ? 1 : 0);
            if (b->opcode == TK_ID && rec.count(b->st)) set(b->st, 4, nullptr, nullptr);
          }
          break;
        }
        case FN_DO_LOOP: case FN_DO_UNROLLED: case FN_DO_UNROLLED4:
          // The loop itself changes its counter, with no TO_LET to classify, so the counter is
          // given up.
          if (n->nkids > 1 && Kid(n, 1)->opcode == TK_ID) set(Kid(n, 1)->st, 4, nullptr, nullptr);
          break;
        case TO_REF:
          if (n->nkids && Kid(n, 0)->opcode == TK_ID) set(Kid(n, 0)->st, 4, nullptr, nullptr);
          break;
        default:
          break;
      }
      for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
    }
  }

  // Two constant offsets add up; an absent one is none.
  const ND *combine(const ND *a, const ND *b) {
    const bool none_a = !a || a->opcode == TO_NIL, none_b = !b || b->opcode == TO_NIL;
    if (none_a) return b;
    if (none_b) return a;
    if (is_const(a) && is_const(b)) return Make_Int_Const_Node(const_value(a) + const_value(b), BETYPE_I4);
    return nullptr;
  }

  // Replaces a base that is itself a tracked local by that local's own base. With q = p + 8 and p
  // = &a + 4, q becomes &a + 12. If either offset varies, the result is state 3.
  void transitive(int limit) {
    // The limit is what ends a cycle. If p is based on q and q on p, p ends up based on itself and
    // is skipped, but q is then set again in every round and `changed` never stays false.
    for (bool changed = true; changed && limit > 0; --limit) {
      changed = false;
      if (trace_on()) std::printf("LOOKING FOR TRANSITIVE CRC RELATIONS\n");
      for (const ST *b : order) {
        Record &r = rec[b];
        if ((r.state != 2 && r.state != 3) || !r.base || r.base->opcode != TK_ID || r.base->st == b) continue;
        auto f = rec.find(r.base->st);
        if (f == rec.end() || (f->second.state != 2 && f->second.state != 3) || !f->second.base) continue;
        if (trace_on()) std::printf("TCRC: %s changed because of %s: ", b->name, r.base->st->name);
        const Record fr = f->second;
        const ND *both = r.state == 2 && fr.state == 2 ? combine(r.offset, fr.offset) : nullptr;
        if (both) set(b, 2, fr.base, both);
        else set(b, 3, fr.base, zero);
        changed = true;
      }
    }
  }

  // The member or element of S at the pointer's constant offset, in place
  // of the dereference, when its type is the dereference's own.
  bool simplify_addressing(ND *deref, const ND *object, int64_t ofst) {
    TY *want = Tree_TY(deref);
    if (!want || want->kind == KIND_ARRAY || TY_is_volatile(want)) return false;
    // The path is built on a copy, and the dereference is overwritten only at the end, so a
    // failure on the way leaves the tree as it was.
    ND *access = Copy_Tree(object);
    TY *ty = object->st->ty;
    if (!ty || TY_is_volatile(ty)) return false;
    if (trace_on()) std::printf("Final ofst = %1d\n", static_cast<int>(ofst));
    auto wanted = [&](const TY *t) { return Similar_Types(t, want, 7) && t->size == want->size; };
    // Down to the place at the offset, and from an aggregate at offset 0
    // into its first part until the type is the dereference's.
    while (ofst != 0 || !wanted(ty)) {
      // Exactly one member must cover the offset, and a member of any other kind than FLD_FIELD
      // makes the whole struct unusable. With an int array at 8 and offset 20, the array is chosen
      // with 12 left, which then gives element 3 with 0 left.
      if (ty->kind == KIND_STRUCT) {
        if (ty->attr2 & TYA2_UNION) return false;
        FLD *found = nullptr;
        for (FLD *f = TY_first_fld(ty); f; f = f->next) {
          if (FLD_kind(f) != FLD_FIELD) return false;
          if (f->ty && f->ofst <= ofst && ofst < f->ofst + f->ty->size) {
            if (found) return false;
            found = f;
          }
        }
        if (!found) return false;
        access = Make_Node_2(TO_MOS, access, Make_FLD_Node(found), deref->line);
        ofst -= found->ofst;
        ty = found->ty;
      } else if (ty->kind == KIND_ARRAY) {
        const Array_Rec *a = TY_array(ty);
        TY *elem = TY_elem(ty);
        if (!a || a->ndims != 1 || !elem || elem->size <= 0) return false;
        if (a->dims && a->dims[0].lower && (!is_const(a->dims[0].lower) || const_value(a->dims[0].lower) != 0))
          return false;
        const int64_t index = ofst / elem->size;
        // An array whose size is 0 has no known end, so only a negative index is refused there.
        if (index < 0 || (ty->size > 0 && index >= ty->size / elem->size)) return false;
        access = Make_Node_2(TO_ARRAYELT, access, Make_Int_Const_Node(index, BETYPE_I4), deref->line);
        ofst -= index * elem->size;
        ty = elem;
      } else {
        // A place inside a scalar, or a scalar of another type.
        return false;
      }
    }
    if (trace_on()) F_XPRINT_0(stdout, "Final base: ", access);
    *deref = *access;
    return true;
  }

  void localise(ND *root) {
    // Below level 2 the walk changes nothing and only writes its trace lines.
    const bool rewrite = ctrl_num(CTRL_pva) >= 2;
    struct Item {
      ND *n;
      ND *parent;
    };
    std::vector<Item> work{{root, nullptr}};
    while (!work.empty()) {
      Item it = work.back();
      work.pop_back();
      ND *n = it.n;
      if (n->opcode == TO_DEREF && n->nkids == 1) {
        const ND *p = Kid(n, 0);
        int64_t extra = 0;
        // A constant added inside the dereference joins the recorded offset: with p = &s + 8, *(p
        // + 4) is looked up at 12 in s.
        if ((p->opcode == OP_IADD || p->opcode == OP_UADD) && p->nkids == 2 && is_const(Kid(p, 1))) {
          extra = const_value(Kid(p, 1));
          p = Kid(p, 0);
        }
        p = strip(p);
        const Record *r = p->opcode == TK_ID && rec.count(p->st) ? &rec[p->st] : nullptr;
        if (r && (r->state == 2 || r->state == 3) && r->base && r->base->opcode == TO_ADDR &&
            Kid(r->base, 0)->opcode == TK_ID && ST_class(Kid(r->base, 0)->st) == CLASS_VAR) {
          const ND *object = Kid(r->base, 0);
          if (trace_on()) std::printf("CRC DEREF OF %s in %p localized crc_st=%1d\n", p->st->name, (void *)n, r->state);
          // A dereference that serves as the array of an element access is left as it is.
          const bool under_element = it.parent && it.parent->opcode == TO_ARRAYELT && Kid(it.parent, 0) == n;
          if (rewrite && r->state == 2 && !under_element && r->offset && is_const(r->offset) &&
              simplify_addressing(n, object, const_value(r->offset) + extra)) {
            // The node now holds an access in place of the dereference, so it is queued again and
            // its new kids are walked.
            work.push_back({n, it.parent});
            continue;
          }
        }
      }
      for (uint32_t i = 0; i < n->nkids; ++i) work.push_back({Kid(n, i), n});
    }
  }
};

}  // namespace

void Crc_Analysis(ND *root) {
  if (Tree_Calls_Returns_Twice(root)) return;
  Crc c;
  const auto addressed = Addressed_Variables(root);
  for (ST *st = PU().local_head; st; st = st->next) {
    if (ST_class(st) != CLASS_VAR) continue;
    const bool candidate = ST_sclass(st) == SCLASS_LOCAL && st->ty && !TY_is_volatile(st->ty) &&
                           scalar_or_pointer(st->ty) && !(st->flags_c & (C_ADDR_TAKEN | 0x8000)) &&
                           !ST_global_reg(st) && !addressed.count(st) && st->base == BOUR_ST();
    // Variables that are no candidates are recorded too, in state 4, so that lookups find them and
    // refuse them.
    c.rec[st] = Record{candidate ? 0 : 4, nullptr, nullptr};
    c.order.push_back(st);
  }
  // The order is fixed: every assignment must be scanned before a record can be relied on,
  // transitive needs the final states, and both rewrites need the bases it resolves.
  c.scan(root);
  int limit = 0;
  // State 0 is left out, since a local without assignments has no base to follow.
  for (auto &[st, r] : c.rec)
    if (r.state >= 1 && r.state <= 3) ++limit;
  c.transitive(limit);
  // Reads of a variable always given one constant.
  Substitute_Reads(root, [&](const ST *st) -> const ND * {
    auto it = c.rec.find(st);
    if (it == c.rec.end()) return nullptr;
    const Record &r = it->second;
    // x = 7 is recorded as base 7 with offset 0 and is replaced. With y = x + 1, transitive gives
    // y base 7 and offset 1, and y is left alone because only a zero offset makes the base the
    // whole value.
    if (r.state != 2 || !r.base || !is_const(r.base) || !r.offset || !is_const(r.offset) || const_value(r.offset))
      return nullptr;
    if (trace_on()) std::printf("CRC ID '%s' replaced by constant\n", st->name);
    // A pointer keeps its type (a dereference of a bare integer constant has
    // none to load by).
    const TY *bt = Tree_TY(r.base);
    // Substitute_Reads copies what it gets, so the recorded base can be returned itself when its
    // type already suits the variable. Otherwise a converted constant is built and folded.
    if (st->ty->kind == KIND_POINTER ? bt && bt->kind == KIND_POINTER : Tree_BETYPE(r.base) == TY_BETYPE(st->ty))
      return r.base;
    ND *c = Make_Convert_Node(st->ty, r.base);
    Refold_Tree_Node(c);
    return c;
  });
  c.localise(root);
}
