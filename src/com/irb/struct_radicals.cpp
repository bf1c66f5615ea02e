// Small local structures and arrays broken into one scalar variable per
// component, so that the IR builder may keep each in a register: member
// and element accesses with constant indexes become the component's own
// variable, whole copies one assignment per component.  A variable whose
// address is taken, that is passed, returned, viewed by bytes or indexed
// by a value stays whole.  Assignments to scalar locals that nothing
// reads are dropped first.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/ty_members.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/inline_asm.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"
#include "com/irb/scalar_cleanup.h"

namespace {

// Fewer scalar components than this, or the aggregate stays whole.
constexpr size_t max_components = 20;
// Passes of the removal of unread assignments.
constexpr int dead_passes = 8;

bool trace_on() { return Query_Trace_Flag(4, 16) != 0; }

bool register_scalar(const TY *ty) {
  return ty && ((ty->kind == KIND_SCALAR && TY_BETYPE(ty) != BETYPE_R16 && TY_BETYPE(ty) != BETYPE_V16) ||
                ty->kind == KIND_POINTER);
}

// --- Dead assignments ------------------------------------------------------------------------

bool statement_position(const ND *parent, uint32_t i) {
  switch (parent->opcode) {
    case TO_BLOCK: case TO_EXEC_STMT: return true;
    case TO_COMMA: return i + 1 < parent->nkids;
    case TO_LOGIF: case TO_WHILE: case TO_CG_WHILE: return i > 0;
    case TO_REPEAT: return i == 0;
    default: return false;
  }
}

bool dead_candidate(const ST *st) {
  return ST_class(st) == CLASS_VAR && ST_sclass(st) == SCLASS_LOCAL && !(st->flags_c & C_ADDR_TAKEN) &&
         !ST_global_reg(st) && register_scalar(st->ty) && !TY_is_volatile(st->ty);
}

// Drops statements that only assign a never-read scalar local a value that
// may be dropped; answers how many.
int remove_dead_assignments(ND *root) {
  std::unordered_set<const ST *> read;
  std::vector<std::pair<const ND *, bool>> work{{root, false}};
  while (!work.empty()) {
    auto [n, target] = work.back();
    work.pop_back();
    if (n->opcode == TK_ID && n->st && !target) read.insert(n->st);
    for (uint32_t i = 0; i < n->nkids; ++i)
      work.push_back({Kid(n, i), n->opcode == TO_LET && i == 0 && Kid(n, 0)->opcode == TK_ID});
  }
  int removed = 0;
  std::vector<ND *> nodes{root};
  while (!nodes.empty()) {
    ND *n = nodes.back();
    nodes.pop_back();
    for (uint32_t i = 0; i < n->nkids; ++i) {
      ND *k = Kid(n, i);
      if (k->opcode == TO_LET && k->nkids == 2 && statement_position(n, i) && Kid(k, 0)->opcode == TK_ID) {
        const ST *x = Kid(k, 0)->st;
        if (x && dead_candidate(x) && !read.count(x) && Safe_To_Reevaluate(Kid(k, 1)) &&
            !Tree_Keeps_Fenv_Op(Kid(k, 1))) {
          if (trace_on()) std::printf("VAR '%s' determined to be unused\n", x->name);
          *k = *Static_Noop();
          ++removed;
          continue;
        }
      }
      nodes.push_back(k);
    }
  }
  return removed;
}

// --- Components --------------------------------------------------------------------------------

// One step from an aggregate to a part of it: a member, or an element.
struct Step {
  FLD *fld;       // null for an element
  int64_t index;  // the element's index
  TY *elem;
};

struct Part {
  std::string key;  // "!member" and ".index" steps
  TY *ty;
  std::vector<Step> steps;
};

bool fields_overlap(const TY *ty) {
  for (const FLD *a = TY_first_fld(ty); a; a = a->next)
    for (const FLD *b = a->next; b; b = b->next)
      if (a->ofst < b->ofst + b->ty->size && b->ofst < a->ofst + a->ty->size) return true;
  return false;
}

// The scalar parts of an aggregate TY, or false when it cannot be broken.
bool parts_of(TY *ty, Part prefix, std::vector<Part> *out) {
  if (!ty || TY_is_volatile(ty)) return false;
  if (register_scalar(ty)) {
    prefix.ty = ty;
    out->push_back(prefix);
    return out->size() < max_components;
  }
  if (ty->kind == KIND_STRUCT) {
    if ((ty->attr2 & TYA2_UNION) || !ty->ext || !ty->ext->members || ty->ext->members->first_base) return false;
    for (FLD *f = TY_first_fld(ty); f; f = f->next)
      if (FLD_kind(f) != FLD_FIELD || !f->ty || !f->name || f->ty->size <= 0) return false;
    if (TY_has_unlisted_bytes(ty)) {
      if (trace_on()) std::printf("Change To Radicals: type %s has bytes outside its members\n", ty->name ? ty->name : "?");
      return false;
    }
    if (fields_overlap(ty)) {
      if (trace_on()) std::printf("Change To Radicals: type %s has overlapping fields\n", ty->name ? ty->name : "?");
      return false;
    }
    for (FLD *f = TY_first_fld(ty); f; f = f->next) {
      Part p = prefix;
      p.key += std::string("!") + f->name;
      p.steps.push_back({f, 0, nullptr});
      if (!parts_of(f->ty, p, out)) return false;
    }
    return !out->empty();
  }
  if (ty->kind == KIND_ARRAY) {
    const Array_Rec *a = TY_array(ty);
    TY *elem = TY_elem(ty);
    TCON lo;
    if (!a || a->ndims != 1 || !a->dims || !elem || elem->size <= 0 || ty->size <= 0 || ty->size % elem->size)
      return false;
    int64_t low = 0;
    if (a->dims[0].lower) {
      if (!Is_Const_Node(a->dims[0].lower, &lo)) return false;
      low = Targ_To_Host(lo);
    }
    for (int64_t i = 0; i < ty->size / elem->size; ++i) {
      Part p = prefix;
      p.key += "." + std::to_string(low + i);
      p.steps.push_back({nullptr, low + i, elem});
      if (!parts_of(elem, p, out)) return false;
    }
    return !out->empty();
  }
  return false;
}

// A chain of members and constant-index elements down to a variable: the
// variable and the chain's key, or null.
ST *path_of(const ND *n, std::string *key) {
  std::vector<std::string> steps;
  for (;;) {
    if (n->opcode == TK_ID) break;
    if (n->opcode == TO_MOS && n->nkids == 2 && Kid(n, 1)->opcode == TO_FLD && Kid(n, 1)->fld &&
        Kid(n, 1)->fld->name) {
      steps.push_back(std::string("!") + Kid(n, 1)->fld->name);
    } else if (n->opcode == TO_ARRAYELT && n->nkids == 2) {
      TCON c;
      if (!Is_Const_Node(Kid(n, 1), &c)) return nullptr;
      steps.push_back("." + std::to_string(Targ_To_Host(c)));
    } else {
      return nullptr;
    }
    n = Kid(n, 0);
  }
  if (!n->st || ST_class(n->st) != CLASS_VAR) return nullptr;
  key->clear();
  for (size_t i = steps.size(); i-- > 0;) *key += steps[i];
  return n->st;
}

struct Aggregate {
  ST *var;
  bool breakable = true;
  std::unordered_map<std::string, size_t> index;  // part key -> position in parts
  std::vector<Part> parts;
  std::unordered_map<std::string, ST *> radicals;
};

struct Converter {
  std::unordered_map<const ST *, Aggregate> aggs;

  Aggregate *breakable(const ST *st) {
    auto it = aggs.find(st);
    return it != aggs.end() && it->second.breakable ? &it->second : nullptr;
  }

  void block(Aggregate *a, const ND *at) {
    if (!a->breakable) return;
    a->breakable = false;
    if (trace_on()) std::printf("VAR '%s' determined to be not breakable at %x\n", a->var->name,
                                static_cast<unsigned>(reinterpret_cast<uintptr_t>(at)));
  }

  bool aggregate_key(const Aggregate &a, const std::string &key) const {
    for (const Part &p : a.parts)
      if (p.key.size() > key.size() && p.key.compare(0, key.size(), key) == 0 &&
          (p.key[key.size()] == '!' || p.key[key.size()] == '.'))
        return true;
    return false;
  }

  // The other side of a whole copy may be taken part by part: a variable's
  // members and constant elements as they stand, or members and elements of
  // a variable or a dereference whose indexes and pointer are first held in
  // temporaries (the parts are read or written after the first part is
  // assigned, and an index may read that part or have side effects).
  static bool partable(const ND *side) {
    std::string key;
    if (Is_Volatile_Access(side)) return false;
    if (path_of(side, &key)) return !(Value_Variables(side).flags & VV_UNSAFE);
    const ND *n = side;
    for (; (n->opcode == TO_MOS || n->opcode == TO_ARRAYELT) && n->nkids == 2; n = Kid(n, 0))
      if (n->opcode == TO_ARRAYELT && !register_scalar(Tree_TY(Kid(n, 1)))) return false;
    if (n->opcode == TK_ID && (!n->st || ST_class(n->st) != CLASS_VAR)) return false;
    if (n->opcode != TK_ID && (n->opcode != TO_DEREF || n->nkids != 1 || !register_scalar(Tree_TY(Kid(n, 0)))))
      return false;
    return true;
  }

  // A copy of a side of a whole copy whose indexes (other than constants)
  // and dereferenced pointer are temporaries, each assigned in `pre`.
  static ND *held_side(const ND *side, std::vector<ND *> *pre) {
    std::string key;
    if (path_of(side, &key)) return Copy_Tree(side);
    auto hold = [&](const ND *e) -> ND * {
      TCON c;
      if (Is_Const_Node(e, &c)) return Copy_Tree(e);
      ND *t = Gen_Radical_Var(Tree_TY(e));
      pre->push_back(Make_Node_2(TO_LET, t, Copy_Tree(e), e->line));
      return Copy_Node(t);
    };
    if (side->opcode == TO_DEREF) return Make_Node_1(TO_DEREF, hold(Kid(side, 0)), side->line);
    if (side->opcode == TO_ARRAYELT) {
      ND *base = held_side(Kid(side, 0), pre);
      return Make_Node_2(TO_ARRAYELT, base, hold(Kid(side, 1)), side->line);
    }
    if (side->opcode == TO_MOS) return Make_Node_2(TO_MOS, held_side(Kid(side, 0), pre), Copy_Tree(Kid(side, 1)), side->line);
    return Copy_Tree(side);
  }

  // The parts of two aggregate TYs, when they are the same parts.
  static bool same_parts(TY *a, TY *b) {
    std::vector<Part> pa, pb;
    Part none{"", nullptr, {}};
    if (!parts_of(a, none, &pa) || !parts_of(b, none, &pb) || pa.size() != pb.size()) return false;
    for (size_t i = 0; i < pa.size(); ++i)
      if (pa[i].key != pb[i].key || pa[i].ty->size != pb[i].ty->size || TY_BETYPE(pa[i].ty) != TY_BETYPE(pb[i].ty))
        return false;
    return true;
  }

  // Every use of a candidate: its scalar parts anywhere a value or a
  // target goes; the whole or a sub-aggregate only as a side of a copy.
  void scan(ND *root) {
    struct Item {
      ND *n;
      ND *parent;
      uint32_t index;
      ND *grand;
      uint32_t parent_index;
    };
    std::vector<Item> work{{root, nullptr, 0, nullptr, 0}};
    while (!work.empty()) {
      Item it = work.back();
      work.pop_back();
      ND *n = it.n;
      if (n->opcode == TO_FUNC_HEADER) continue;
      const bool inside_path = it.parent && (Is_Access_Path(it.parent->opcode)) && it.index == 0;
      if (!inside_path && (n->opcode == TK_ID || n->opcode == TO_MOS || n->opcode == TO_ARRAYELT)) {
        std::string key;
        ST *v = path_of(n, &key);
        if (Aggregate *a = v ? breakable(v) : nullptr) {
          classify(a, key, n, it.parent, it.index, it.grand, it.parent_index);
          continue;
        }
        // A path that does not resolve to parts blocks its base.
        const ND *b = n;
        while (Is_Access_Path(b->opcode) && b->nkids) b = Kid(b, 0);
        if (b != n && b->opcode == TK_ID)
          if (Aggregate *a = breakable(b->st)) block(a, n);
      }
      if (inside_path && n->opcode == TK_ID)
        if (Aggregate *a = breakable(n->st)) block(a, n);
      for (uint32_t i = 0; i < n->nkids; ++i) work.push_back({Kid(n, i), n, i, it.parent, it.index});
    }
  }

  void classify(Aggregate *a, const std::string &key, ND *n, ND *parent, uint32_t index, ND *grand,
                uint32_t parent_index) {
    const int pop = parent ? parent->opcode : 0;
    if (a->index.count(key)) {
      const ST *callee = pop == TO_CALL ? Direct_Callee_ST(parent) : nullptr;
      if (pop == TO_ADDR || pop == TO_REF || pop == TO_ASMOPVAR || pop == OP_MACHINE || pop == OP_VMACHINE ||
          (callee && Is_Asm_Pseudo_Name(callee->name)) || (parent && Is_Access_Path(pop) && index == 0))
        block(a, n);
      return;
    }
    if (!aggregate_key(*a, key)) return block(a, n);
    // A whole copy, as a statement, between parts of one TY.
    if (pop != TO_LET || parent->nkids != 2 || !grand || !statement_position(grand, parent_index)) return block(a, n);
    const ND *other = Kid(parent, 1 - index);
    TY *mine = Tree_TY(n), *theirs = Tree_TY(other);
    if (!mine || !theirs || mine->size != theirs->size || (mine != theirs && !Similar_Types(mine, theirs, 0)) ||
        !same_parts(mine, theirs) || !partable(other))
      block(a, n);
  }

  ST *radical(Aggregate *a, const std::string &key) {
    auto r = a->radicals.find(key);
    if (r != a->radicals.end()) return r->second;
    auto at = a->index.find(key);
    if (at == a->index.end()) Internal_Error("Transformation of Aggregates to Radicals Failed");
    const Part &p = a->parts[at->second];
    ND *id = Gen_Radical_Var(p.ty);
    std::string name = std::string(a->var->name ? a->var->name : "") + "!" + std::to_string(a->var->serial) + key;
    id->st->name = Copy_Str_Global(name.c_str());
    a->radicals[key] = id->st;
    return id->st;
  }

  // One part of a side of a copy: the part's variable, or the side's own
  // access extended by the part's steps.
  ND *part_of_side(const ND *side, const Part &rel) {
    std::string key;
    ST *v = path_of(side, &key);
    if (Aggregate *a = v ? breakable(v) : nullptr) return Make_ID_Node(radical(a, key + rel.key));
    ND *t = Copy_Tree(side);
    for (const Step &s : rel.steps)
      t = s.fld ? Make_Node_2(TO_MOS, t, Make_FLD_Node(s.fld), side->line)
                : Make_Node_2(TO_ARRAYELT, t, Make_Int_Const_Node(s.index, BETYPE_I4), side->line);
    return t;
  }

  bool whole_copy(const ND *let) {
    if (let->opcode != TO_LET || let->nkids != 2) return false;
    for (uint32_t i = 0; i < 2; ++i) {
      std::string key;
      ST *v = path_of(Kid(let, i), &key);
      if (Aggregate *a = v ? breakable(v) : nullptr)
        if (!a->index.count(key)) return true;
    }
    return false;
  }

  int transformed = 0;

  void rewrite(ND *root) {
    std::vector<ND *> work{root};
    while (!work.empty()) {
      ND *n = work.back();
      work.pop_back();
      if (n->opcode == TO_FUNC_HEADER) continue;
      if (whole_copy(n)) {
        std::vector<Part> rel;
        Part none{"", nullptr, {}};
        parts_of(Tree_TY(Kid(n, 0)), none, &rel);
        std::vector<ND *> lets;
        ND *sides[2] = {held_side(Kid(n, 0), &lets), held_side(Kid(n, 1), &lets)};
        for (const Part &p : rel)
          lets.push_back(Make_Node_2(TO_LET, part_of_side(sides[0], p), part_of_side(sides[1], p), n->line));
        ND *block = lets.empty() ? Static_Noop()
                                 : Make_Node_N(TO_BLOCK, static_cast<uint32_t>(lets.size()), lets.data(), n->line);
        *n = *block;
        ++transformed;
        if (trace_on()) XPRINT(n, "Transformed LET node %d", transformed);
        // The copied accesses may index by parts of broken variables.
        work.push_back(n);
        continue;
      }
      if (n->opcode == TO_MOS || n->opcode == TO_ARRAYELT) {
        std::string key;
        ST *v = path_of(n, &key);
        Aggregate *a = v ? breakable(v) : nullptr;
        if (a && a->index.count(key)) {
          const int32_t line = n->line;
          *n = *Make_ID_Node(radical(a, key));
          n->line = line;
          continue;
        }
      }
      for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
    }
  }

  void check(const ND *root) {
    std::vector<const ND *> work{root};
    while (!work.empty()) {
      const ND *n = work.back();
      work.pop_back();
      if (n->opcode == TK_ID && breakable(n->st)) Internal_Error("Transformation of Aggregates to Radicals Failed");
      for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
    }
  }
};

}  // namespace

int Convert_Structs_To_Radicals(ND *root, bool *changed, bool after_inlining) {
  if (changed) *changed = false;
  const char *when = after_inlining ? "After" : "Before";
  const char *routine = Cur_PU && Cur_PU->pu_st && Cur_PU->pu_st->name ? Cur_PU->pu_st->name : "";
  if (Query_Trace_Flag(-6, 212)) {
    if (trace_on())
      std::printf("Skipping Convert_Structs_To_Radicals for function \"%s\" (%s inlining)\n", routine, when);
    return 0;
  }
  if (trace_on()) XPRINT(root, "Change To Radicals: transforming function \"%s\" (%s inlining) ", routine, when);
  if (Tree_Calls_Returns_Twice(root)) return 0;
  // Each pass may leave further assignments unread; a chain of copies
  // longer than the bound keeps its head.
  for (int pass = 0; pass < dead_passes && remove_dead_assignments(root) > 0; ++pass) {
  }
  Converter c;
  for (ST *st = PU().local_head; st; st = st->next) {
    if (ST_class(st) != CLASS_VAR || ST_sclass(st) != SCLASS_LOCAL || !st->ty || ST_global_reg(st)) continue;
    if (st->ty->kind != KIND_STRUCT && st->ty->kind != KIND_ARRAY) continue;
    if (TY_is_volatile(st->ty)) {
      if (trace_on()) std::printf("Before scan3: volatile '%s' is NOT breakable.\n", st->name);
      continue;
    }
    Aggregate a;
    a.var = st;
    Part none{"", nullptr, {}};
    // An address-taken mark alone does not keep a variable whole: its
    // address, where the tree still takes it, blocks it in the scan, and
    // the mark of a variable left whole stays as it was.
    if (!parts_of(st->ty, none, &a.parts)) {
      if (trace_on()) std::printf("Before scan3: '%s' known NOT breakable.\n", st->name);
      continue;
    }
    if (trace_on()) std::printf("Before scan3: '%s' *may* be breakable.\n", st->name);
    for (size_t i = 0; i < a.parts.size(); ++i) a.index[a.parts[i].key] = i;
    c.aggs.emplace(st, std::move(a));
  }
  if (c.aggs.empty()) return 0;
  c.scan(root);
  if (changed) *changed = true;
  bool any = false;
  for (auto &[st, a] : c.aggs) {
    if (trace_on())
      std::printf("VAR '%s' determined to be %sbreakable. %s\n", st->name, a.breakable ? "" : "NOT ",
                  st->ty->kind == KIND_STRUCT ? "STRUCT" : "ARRAY");
    any = any || a.breakable;
  }
  if (!any) return 0;
  if (trace_on()) XPRINT(root, "before ctr_scan4");
  c.rewrite(root);
  if (trace_on()) XPRINT(root, "primary ctr_scan5");
  c.check(root);
  if (trace_on()) XPRINT(root, "CTR5_FINISHED");
  return 0;
}
