/*
 * Treats a struct, union or array as a flat run of scalars and turns a scalar's number into the
 * tree that reaches it. Scalar_Count gives each type its size in scalars, and Elem_Access_Tree
 * uses those sizes to choose an index or a member at each level, wrapping the tree in one more
 * node per step. Counting and access must skip the same members, so both rely on scalar_member.
 * The name functions at the end only read the symbol of an identifier node.
 */
#include "com/ir/elem_access.h"

#include <cstring>

#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

bool scalar_member(const FLD *f) { return FLD_kind(f) == FLD_FIELD || FLD_kind(f) == FLD_BITFIELD; }

bool is_union(const TY *ty) { return ty->attr2 & TYA2_UNION; }

// The number of elements of an array: the product of its dimensions;
// a dimension without a constant bound counts once.
int64_t array_length(const TY *ty) {
  // The upper bound is inclusive and counted from zero: bounds 9 and 4 give 10 * 5 = 50. A
  // negative bound leaves n as it was.
  const Array_Rec *a = TY_array(ty);
  if (!a) return 1;
  int64_t n = 1;
  for (int i = 0; i < a->ndims; ++i) {
    TCON t;
    int64_t up;
    const ND *u = a->dims ? a->dims[i].upper : nullptr;
    if (u && Is_Const_Node(u, &t) && Targ_Is_Full_Number_64(t, &up) && up >= 0) n *= up + 1;
  }
  return n;
}

const FLD *last_scalar_member(const TY *ty) {
  const FLD *last = nullptr;
  for (const FLD *f = TY_first_fld(ty); f; f = f->next)
    if (scalar_member(f)) last = f;
  return last;
}

const FLD *first_scalar_member(const TY *ty) {
  for (const FLD *f = TY_first_fld(ty); f; f = f->next)
    if (scalar_member(f)) return f;
  return nullptr;
}

ND *member(const ND *tree, const FLD *f) {
  return Make_Node_2(TO_MOS, tree, Make_FLD_Node(const_cast<FLD *>(f)), Cur_Src_Line);
}

ND *element(const ND *tree, int64_t i) {
  return Make_Node_2(TO_ARRAYELT, tree, Make_Int_Const_Node(i, BETYPE_I4), Cur_Src_Line);
}

// Accepts the identifier itself or a node whose first kid is one.
const ND *id_kid(const ND *tree) {
  if (!tree) return nullptr;
  if (tree->opcode == TK_ID) return tree;
  if (tree->nkids > 0 && tree->kids[0].opcode == TK_ID) return &tree->kids[0];
  return nullptr;
}

}  // namespace

TY *First_Scalar_Leaf(TY *ty) {
  for (int guard = 0; ty && guard < 10000; ++guard) {
    if (ty->kind == KIND_ARRAY) {
      ty = TY_elem(ty);
    } else if (ty->kind == KIND_STRUCT) {
      // Only FLD_FIELD is followed here, so a leading bit field is passed over, unlike in
      // Scalar_Count.
      const FLD *f = TY_first_fld(ty);
      while (f && FLD_kind(f) != FLD_FIELD) f = f->next;
      if (!f) return nullptr;
      ty = f->ty;
    } else {
      return ty;
    }
  }
  return ty;
}

int64_t Scalar_Count(const TY *ty) {
  if (!ty) return 1;
  if (ty->kind == KIND_ARRAY) return array_length(ty) * Scalar_Count(TY_elem(ty));
  if (ty->kind == KIND_STRUCT) {
    // Struct members add up, while union members overlap and the largest one counts. A struct
    // without scalar members gives 0.
    int64_t n = 0;
    for (const FLD *f = TY_first_fld(ty); f; f = f->next) {
      if (!scalar_member(f)) continue;
      int64_t c = Scalar_Count(f->ty);
      if (is_union(ty)) n = c > n ? c : n;
      else n += c;
    }
    return n;
  }
  return 1;
}

ND *Elem_Access_Tree(const ND *tree, int64_t n) {
  TY *ty = Tree_TY(tree);
  ND *t = const_cast<ND *>(tree);
  // For struct { int a; int b[3]; } and n = 2, a uses up one scalar, b is entered with n = 1, and
  // the result is b[1].
  while (n > 0) {
    if (!ty) return nullptr;
    if (ty->kind == KIND_ARRAY) {
      TY *elem = TY_elem(ty);
      int64_t d = Scalar_Count(elem);
      // An element type without scalars counts 0 and would divide by zero below.
      if (d <= 0) return nullptr;
      t = element(t, n / d);
      n %= d;
      ty = elem;
    } else if (ty->kind == KIND_STRUCT) {
      const FLD *hit = nullptr;
      for (const FLD *f = TY_first_fld(ty); f && !hit; f = f->next) {
        if (!scalar_member(f)) continue;
        int64_t c = Scalar_Count(f->ty);
        if (is_union(ty)) {
          // Union members share their storage, so n is not reduced on passing one.
          if (c > n) hit = f;
        } else if (n < c) {
          hit = f;
        } else {
          n -= c;
        }
      }
      if (!hit) return nullptr;
      t = member(t, hit);
      ty = hit->ty;
    } else {
      return nullptr;
    }
  }
  // n is now 0 or the negative number passed in; the walk goes on until the tree names a scalar,
  // not an aggregate.
  for (int guard = 0; ty && guard < 10000; ++guard) {
    if (ty->kind == KIND_ARRAY) {
      t = element(t, 0);
      ty = TY_elem(ty);
    } else if (ty->kind == KIND_STRUCT) {
      const FLD *f = (n == 0 || is_union(ty)) ? first_scalar_member(ty) : last_scalar_member(ty);
      if (!f) break;
      t = member(t, f);
      ty = f->ty;
    } else {
      break;
    }
  }
  return t;
}

ND *Nth_Scalar_Elem_Tree(int64_t n, const ND *tree) { return Elem_Access_Tree(tree, n); }

ND *Scalar_Elem_Tree(const ND *tree) { return Elem_Access_Tree(tree, -1); }

const char *ID_Username(const ND *tree) {
  const ND *id = id_kid(tree);
  if (!id || !id->st) return nullptr;
  return id->st->username ? id->st->username : id->st->name;
}

const char *ID_Name(const ND *tree) {
  const ND *id = id_kid(tree);
  return id && id->st ? id->st->name : nullptr;
}

int Is_Unmangled_Name(const char *text) {
  if (!text || std::strlen(text) <= 1 || std::strncmp(text, "_Z", 2) != 0) return 1;
  // The prefix test has matched two characters, so text[2] is at worst the terminator. A plain
  // "_Z3foov" still answers 1.
  if (text[2] == 'N' || std::strncmp(text + 2, "St", 2) == 0) return 0;
  return 1;
}
