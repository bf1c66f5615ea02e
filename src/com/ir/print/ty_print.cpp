/*
 * Writes back-end types, their members, parameter records and namespaces to the trace file as
 * text. Dump_TY prints a common header without ending the line, and a part chosen by the type's
 * kind then finishes it. Struct members go to Dump_FLD and parameters to Dump_PARAM. Dump_FLD and
 * Dump_Namespace can call Dump_TY again for nested types, so these functions recurse through one
 * another under one shared depth counter. Related types that are not nested are mentioned by id,
 * such as TY12, and not dumped in place.
 */
#include "com/ir/print/ty_print.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/print/print_util.h"
#include "com/ir/be_types.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"

namespace {

std::FILE *out() { return Trace_Out(); }

// Addresses print as eight hexadecimal digits, as the dumps always had.
unsigned long addr32(const void *p) { return (unsigned long)((uintptr_t)p & 0xffffffffu); }

// Lets a missing type print as a number chosen by the caller, so a broken link shows in the dump
// instead of stopping it.
long serial(const TY *t, long none) { return t ? (long)t->id : none; }

// The default blank keeps the column of a clear flag, so lines stay aligned; a flag passed with an
// empty clear text takes no room unless it is set.
const char *mark(bool set, const char *letter, const char *clear = " ") { return set ? letter : clear; }

// Nested types are dumped inside their class; the depth keeps a bad
// chain from running away.
int depth;

// The first link of the pair list gives the class and the second the member type. A gap anywhere
// on the way prints as -1, so a type without a pair list gives TY-1::TY-1*. The line is ended
// here, which the callers count on.
void pair_line(const TY *ty) {
  const TY_Pair *p = ty->ext && ty->ext->members ? ty->ext->members->pair : nullptr;
  const TY *cls = p ? p->base : nullptr;
  const TY *mem = p && p->next ? p->next->base : nullptr;
  Trace_Printf(" TY%1ld::TY%1ld*\n", serial(cls, -1), serial(mem, -1));
}

// The mask keeps the index within 0..3, the size of the table, whatever the other flag bits hold.
const char *access_name(uint32_t flags) {
  static const char *const names[] = {"Pb", "Pt", "Pv", "Na"};
  return names[(flags >> FLDF_ACCESS_SHIFT) & 3];
}

// A kind other than the three tested reads as TMPLPARAM, in step with the default case in
// Dump_PARAM.
const char *param_kind_name(uint32_t flags) {
  switch (flags & PARAM_KIND_MASK) {
    case PARAMINFO: return "PARAMINFO";
    case TMPLINFO: return "TMPLINFO";
    case PARENT: return "PARENT";
    default: return "TMPLPARAM";
  }
}

const char *st_name(const ST *st) { return st && st->name ? st->name : "<NULL>"; }

}  // namespace

void Dump_TY(const TY *ty) {
  if (!ty) return;
  // The outermost call sees 0, so 65 nested levels can print; deeper ones are dropped without a
  // message.
  if (depth > 64) return;
  ++depth;
  const bool union_kind = ty->attr2 & TYA2_UNION;
  Trace_Printf("0x%08lx ", addr32(ty));
  const char *fe = TY_FETYPE(ty) ? Type_Code_Name(TY_FETYPE(ty)) : "";
  // The tail reads, for example, "sz=8   :4 SCP2.5" for size 8, alignment 4, scope 2 and position
  // 5.
  Trace_Printf("%s %5ld: %c %s%s%s%s%s%s%s%s%s%s%s%s%s%s sz=%-4ld:%1ld SCP%1ld.%1ld %s %s",
     mark(ty->flags & TYF_INCOMPLETE, "I", ""), (long)ty->id, ty->global ? 'G' : 'L', mark(union_kind, "u"), " ",
     mark(ty->betype & TYB_DEBUG_PENDING, "D"), mark(ty->betype & TYB_DEBUG_NEEDED, "E"),
     mark(ty->betype & TYB_d, "d", ""), " ", mark(ty->flags & TYF_VOLATILE, "V"), mark(ty->flags & TYF_CONST, "C"),
     mark(ty->flags & TYF_NESTED, "S"), mark(ty->flags & TYF_X, "X"), mark(ty->betype & TYB_STAR, "*"),
     mark(ty->attr & TYA_D64, " D64 ", ""), mark(ty->flags & TYF_UNALIGNED, "U"), mark(ty->attr & TYA_TYPEDEF, "T"),
     (long)ty->size, (long)ty->align, (long)ty->scope, (long)ty->pos, "", fe ? fe : "");
  if (ty->unq) Trace_Printf(" unqTY%1ld:", (long)ty->unq->id);
  if ((ty->attr & TYA_TYPEDEF) && ty->tdef) Trace_Printf(" tdefTY%1ld:", (long)ty->tdef->id);
  if (ty->attr & TYA_RESTRICT) Trace_Printf(" restrict");
  if (ty->attr & TYA_MAY_ALIAS) Trace_Printf(" may_alias");
  if (ty->name || ty->username)
    Trace_Printf(" \"%s/%s\"", ty->name ? ty->name : "<noname>", ty->username ? ty->username : "<nousername>");
  const int fet = TY_FETYPE(ty);
  // The header line is still open, so each case has to end it. Leave a case with break, not
  // return: the depth is given back after the switch, and 65 lost steps would silence every later
  // dump.
  switch (ty->kind) {
    case KIND_SCALAR:
      Trace_Printf(" SCALAR %-10s ", BETYPE_Name(TY_BETYPE(ty)));
      // pair_line ends the line itself, so the other branch alone prints the newline.
      if (fet == 47 || fet == 48) {
        pair_line(ty);
      } else {
        Trace_Printf("\n");
        // Enumerators follow on lines of their own. The first value word is shown as signed 32
        // bits, so 0xffffffff prints as -1.
        if (ty->betype & TYB_ENUM)
          for (const Enum_Rec *e = ty->ext ? ty->ext->first_enum : nullptr; e; e = e->next)
            Trace_Printf("\t ENUM %ld %s %s\n", (long)(int32_t)e->value[0], e->name ? e->name : "", e->text ? e->text : "");
      }
      break;
    case KIND_ARRAY: {
      const Array_Rec *a = TY_array(ty);
      const TY *elem = a ? a->elem : nullptr;
      Trace_Printf(" ARRAY %sTY%1ld[", elem && (elem->flags & TYF_INCOMPLETE) ? "I" : "", serial(elem, -1));
      // A dimension prints as lower:upper:stride, with commas between dimensions. If the dims
      // array is missing, null trees go to the printer but the colons remain, so the number of
      // dimensions can still be read.
      for (int i = 0; a && i < a->ndims; ++i) {
        if (i) Trace_Printf(",");
        const Array_Dim *d = a->dims ? &a->dims[i] : nullptr;
        Print_Tree_Stream(out(), d ? d->lower : nullptr, 0);
        Trace_Printf(":");
        Print_Tree_Stream(out(), d ? d->upper : nullptr, 0);
        Trace_Printf(":");
        Print_Tree_Stream(out(), d ? d->stride : nullptr, 0);
      }
      Trace_Printf("] z = ");
      Print_Tree_Stream(out(), a ? a->size : nullptr, 0);
      Trace_Printf("\n");
      break;
    }
    case KIND_STRUCT: {
      const bool tmpl = fet >= 49 && fet <= 52;
      // For code 48 the pair ends the header line, and TP then starts a new one.
      if (fet == 48) pair_line(ty);
      if (tmpl) Trace_Printf(" TMPL_TY%1ld", serial(ty->ext ? ty->ext->ty1 : nullptr, -1));
      Trace_Printf(" TP%ld\n", (long)ty->tp);
      if (tmpl)
        for (const PARAM *p = ty->ext ? ty->ext->params : nullptr; p; p = p->next) Dump_PARAM(p);
      // A const or volatile struct shows its first member and a dotted line in place of the rest;
      // with no members it shows neither.
      const bool qualified = ty->flags & (TYF_VOLATILE | TYF_CONST);
      for (const FLD *f = TY_first_fld(ty); f; f = f->next) {
        Dump_FLD(f);
        if (qualified) {
          Trace_Printf("\t................\n");
          break;
        }
      }
      break;
    }
    case KIND_POINTER: {
      // The pointee is shown by id and not dumped, so a list node that points to its own type does
      // not recurse here.
      const TY *to = TY_pointee(ty);
      Trace_Printf(" %c-> %s TY%1ld\n", fet == 45 ? '&' : ' ', to && (to->flags & TYF_INCOMPLETE) ? "I" : "", serial(to, -1));
      break;
    }
    case KIND_FUNCTION: {
      if (ty->attr & TYA_ALTCC) Trace_Printf(" altcc");
      const TY *ret = TY_ret(ty);
      Trace_Printf(" () %s TY%1ld\n", ret && (ret->flags & TYF_INCOMPLETE) ? "I" : "", serial(ret, -1));
      for (const PARAM *p = TY_params(ty); p; p = p->next) Dump_PARAM(p);
      break;
    }
    case KIND_TMPL_PARAM:
      Trace_Printf(" TMPL_PARAM - %s\n", ty->name ? ty->name : "");
      break;
    case KIND_NAMESPACE:
      Dump_Namespace(ty);
      break;
    default:
      Trace_Printf(" KIND%1d - %s\n", (int)ty->kind, ty->name ? ty->name : "");
      break;
  }
  --depth;
}

// Coming from Dump_TY, the child count completes the open header line. A missing record or list
// counts as empty, and both rules still print.
void Dump_Namespace(const TY *ty) {
  const Namespace_Rec *ns = ty && ty->ext ? ty->ext->ns : nullptr;
  const NS_List *children = ns ? ns->children : nullptr;
  Trace_Printf(" Children %d\n", children ? (int)children->count : 0);
  const std::string rule(67, '-');
  Trace_Printf("%s\n", rule.c_str());
  for (const NS_Link *l = children ? children->head : nullptr; l; l = l->next) {
    // Bit 0 of the link flags says what entity points to, a type when set and a symbol when clear,
    // and the cast depends on it. Links of the nested list are taken as types without a test.
    if (l->flags & 1) Dump_TY((const TY *)l->entity);
    else Print_ST((const ST *)l->entity);
  }
  for (const NS_Link *l = ns && ns->nested ? ns->nested->head : nullptr; l; l = l->next) Dump_TY((const TY *)l->entity);
  Trace_Printf("%s\n", rule.c_str());
  std::fflush(out());
}

void Dump_TYs() {
  const char *pu = Cur_PU_Name();
  Trace_Printf("------- DUMP TYPES %d (%s) ---------\n", 3, pu ? pu : "");
  for (const TY *ty = First_TY(); ty; ty = ty->next) Dump_TY(ty);
  std::fflush(out());
}

// Follows element, pointee and return types until another kind ends the walk: a pointer to an
// array of a scalar gives three dumps. The guard stops a chain that loops back on itself after
// 1000 steps.
void Dump_TY_Chain(const TY *ty) {
  for (int guard = 0; ty && guard < 1000; ++guard) {
    Dump_TY(ty);
    switch (ty->kind) {
      case KIND_ARRAY: ty = TY_elem(ty); break;
      case KIND_POINTER: ty = TY_pointee(ty); break;
      case KIND_FUNCTION: ty = TY_ret(ty); break;
      default: return;
    }
  }
}

void Dump_FLD(const FLD *f) {
  const uint32_t kind = FLD_kind(f);
  const bool v = f->flags2 & 0x2;
  Trace_Printf("\t0x%08lx: %-8s %c%c%c%c%c %s ", addr32(f), FLD_Kind_Name(kind), (f->flags2 & 0x1) ? 'I' : ' ',
     (f->flags & FLDF_G) ? 'G' : ' ', v ? 'V' : ' ', (f->flags2 & 0x4) ? 'D' : ' ',
     (kind == FLD_FIELD && (f->flags & FLDF_PLAIN)) ? 'B' : ' ', access_name(f->flags));
  // With the PV flag set, a member function prints PV if its V bit is set too, and S if not.
  if (kind == FLD_MEMFUNC && (f->flags & FLDF_PV)) Trace_Printf(v ? " PV " : " S ");
  // Indexed by member kind; each letter prints one item, in order. Kind 1, "noql", gives name,
  // offset, type and bit-field data. A kind of 10 or more has no row and prints none of these
  // items, so a new kind needs a row in the matching position.
  static const char *const letters[] = {"noq", "noql", "qop", "mon", "mn", "q", "nq", "q", "op", "noq"};
  const char *seq = kind < 10 ? letters[kind] : "";
  // Some rows lack 'n' or 'q'. These flags let the user name and the declared type still be
  // printed after the loop, without showing them twice.
  bool name_shown = false, decl_shown = false;
  for (const char *c = seq; *c; ++c) {
    switch (*c) {
      case 'l':
        // Bit offset 3, unsigned, width 5 and 4 in the CSIZE bits print as "3:u5:4".
        Trace_Printf("%1d:%c%1d:%1d ", FLD_bit_ofst(f), (f->flags & FLDF_SIGNED) ? 's' : 'u', FLD_bit_width(f),
           (int)((f->flags & FLDF_CSIZE_MASK) >> FLDF_CSIZE_SHIFT));
        break;
      case 'm':
        // Here -2 means a symbol without a type, as against the -1 that 'q' prints for a member
        // without one.
        if (f->st) Trace_Printf("%s:TY%1ld ", f->st->name ? f->st->name : "", f->st->ty ? (long)f->st->ty->id : -2L);
        else Trace_Printf("no-fld-member");
        break;
      case 'n':
        Trace_Printf("%10s", f->name ? f->name : "<noname>");
        if (f->username) Trace_Printf(" /%s", f->username);
        name_shown = true;
        break;
      case 'o':
        Trace_Printf("%6ld ", (long)f->ofst);
        break;
      case 'p':
        // For the kinds with 'p' the name field is read as a number, not as a pointer to text.
        Trace_Printf("*%-6ld ", (long)(intptr_t)f->name);
        break;
      case 'q':
        Trace_Printf("TY%1ld", f->ty ? (long)f->ty->id : -1L);
        if (f->decl_ty) {
          Trace_Printf("/%1ld ", (long)f->decl_ty->id);
          decl_shown = true;
        }
        break;
      default:
        break;
    }
  }
  if (!name_shown && f->username) Trace_Printf(" /%s", f->username);
  if (!decl_shown && f->decl_ty) Trace_Printf("UTY%1ld", (long)f->decl_ty->id);
  Trace_Printf("\n");
  if (kind == FLD_MEMFUNC && f->st) Print_ST(f->st);
  // Comes after the member's own line is finished, since Dump_TY starts a new one. Members of
  // other kinds show their type by id alone, and the depth limit in Dump_TY bounds this recursion.
  if ((kind == FLD_NESTEDCLASS || kind == FLD_NESTEDTPDEF || kind == FLD_NESTEDENUM) && f->ty) Dump_TY(f->ty);
}

// The record must not be null; the loops in Dump_TY stop before passing one.
void Dump_PARAM(const PARAM *p) {
  const uint32_t fl = p->flags;
  Trace_Printf("    0x%08lx PARAM%1ld \"%s\" %s:", addr32(p), (long)p->id, p->name ? p->name : "<noname>",
     param_kind_name(fl));
  if (p->ty) Trace_Printf(" TY%1ld:", (long)p->ty->id);
  // The raw flag word comes first, then a letter for each tested bit that is set: 0x18 prints as
  // F0x00000018(&t).
  Trace_Printf(" F0x%08lx(%s%s%s%s%s%s)", (unsigned long)fl, mark(fl & 0x8, "&", ""), mark(fl & 0x10, "t", ""),
     mark(fl & 0x40, "s", ""), mark(fl & 0x80, "l", ""), mark(fl & 0x100, "v", ""), mark(fl & 0x1000, ".", ""));
  // The kind decides how entity is read: as a symbol for PARAMINFO, as a type for TMPLINFO, and as
  // a symbol again for a non-type template parameter. Test the kind before any new use of entity.
  switch (fl & PARAM_KIND_MASK) {
    case PARAMINFO:
      Trace_Printf(" E:%s", st_name((const ST *)p->entity));
      Trace_Printf(" I:%s", st_name(p->st2));
      break;
    case TMPLINFO: {
      const TY *t = (const TY *)p->entity;
      Trace_Printf(" T: 0x%08lx'%s' ", addr32(t), t && t->name ? t->name : "");
      Trace_Printf(" %1ld..%1ld ", (long)p->lo, (long)p->hi);
      break;
    }
    case PARENT:
      break;
    default: {
      if (fl & PARAMF_TYPEPARAM) {
        Trace_Printf(" is_typeparam ");
        break;
      }
      const ST *st = (const ST *)p->entity;
      TCON t;
      // The value in t is used only after Const_ST_Value succeeds; otherwise the symbol's name
      // stands for the value.
      if (st && ST_class(st) == CLASS_CONST && Const_ST_Value(st, &t)) Trace_Printf("CV:%s ", Targ_Print(nullptr, t));
      else Trace_Printf("CV:%s ", st && st->name ? st->name : "");
      break;
    }
  }
  if (fl & PARAMF_ELLIPSIS) Trace_Printf(" ...");
  if (fl & PARAMF_IFI) Trace_Printf(" ifi");
  Trace_Printf("\n");
}
