/*
 * Turns the front end's variables and constants into assembler data directives: section,
 * alignment, label, size, then initial bytes or reserved space. tran_variable is the main path: it
 * makes the symbol, records how the variable is referenced, hands over to a routine for its
 * storage class, and ends with the debug description. Var_Ref_Tree enters the same path on demand
 * when an expression meets a variable that has no symbol yet. Because the output is one sequential
 * stream, Prepare_Constant_Data must write the objects an initializer points at before the section
 * and label of the object itself. Initializers of automatic variables are not written as data but
 * collected as trees in the shared state S until take_local_init_trees hands them over.
 */
#include "cfe/translate/static_data.h"

#include <cstdio>
#include <cstring>

#include "cfe/class/implicit_members.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/lower/lower_statements.h"
#include "cfe/translate/global_regs.h"
#include "cfe/translate/static_init.h"
#include "cfe/translate/tran_debug.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_init.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_pragma.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_types.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/driver/string_pool.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/frame.h"
#include "com/ir/sections.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"

namespace {

void site(int line) { SET_ERROR_SITE("static_data", line); }

std::FILE* out() { return Asm_Data_Stream(); }

// Shared by the routines below and replaced as a whole by reset_static_data. The counters keep
// generated names distinct between two resets.
struct data_state {
  int32_t unnamed_counter = 0;
  int32_t aggr_counter = 0;
  int32_t const_label_counter = 0;
  // Recursion depth of Prepare_Constant_Data, which is also the indentation of the allocation
  // trace in Alloc_Aggregate_Constant.
  int prepare_depth = 0;
  // Initializer trees of automatic variables, joined in the order the variables were translated.
  ND* local_inits = nullptr;
  // Bytes an initialized flexible array member adds to the object being
  // defined: part of its symbol size.
  int32_t flexible_bytes = 0;
};

data_state S;

// Sets the flexible array bytes of a definition for its extent.
struct flexible_size_scope {
  // Held as a local of a defining routine, so that Emit_Global_Var can add the extra bytes to the
  // .size line without another parameter. Types other than structures get 0.
  flexible_size_scope(il_variable* v, const TY* t) {
    S.flexible_bytes = t && t->kind == KIND_STRUCT ? flexible_array_initializer(v).bytes : 0;
  }
  ~flexible_size_scope() { S.flexible_bytes = 0; }
};

// In this mode strings get an object of their own instead of a pooled one, and they stay writable
// unless the writable-strings control is 0.
bool knr_mode() { return tran.language_code == 2; }

bool has_attribute(const il_attribute* a, int kind) {
  for (; a; a = a->next)
    if (a->attribute_kind == kind) return true;
  return false;
}

// Either mark is enough: the one on the entity itself or the one in the translator's own record.
bool var_needed(const il_variable* v) {
  return (v->header.flags1 & ehf1_needed) || (variable_info(v).marks & tvm_needed);
}
bool var_referenced(const il_variable* v) { return (v->header.flags1 & ehf1_referenced) != 0; }
bool var_address_taken(const il_variable* v) {
  return (v->variable_flags[1] & vf1_address_taken) || (v->variable_flags[3] & vf3_address_taken_extra);
}
bool var_defined(const il_variable* v) { return (v->variable_flags[6] & vf6_defined) != 0; }
bool var_thread_local(const il_variable* v) { return (v->variable_flags[6] & vf6_thread_local) != 0; }
bool var_weak(const il_variable* v) { return (v->variable_flags[7] & vf7_weak) != 0; }
// A tentative definition that is to be a definition, not a common symbol:
// the nocommon attribute, or --default_nocommon_tentative_definitions
// unless the common attribute says otherwise.
bool var_nocommon(const il_variable* v) {
  // This test comes first, so a variable carrying both the nocommon and the common flag counts as
  // nocommon; the common flag cancels just the setting.
  if (v->variable_flags[7] & vf7_nocommon) return true;
  return fe_settings.sw[opt_default_nocommon_tentative_definitions] && !(v->variable_flags[7] & vf7_common);
}
bool var_dllimport(const il_variable* v) { return has_attribute(v->header.attributes, ak_dllimport); }
bool var_dllexport(const il_variable* v) { return has_attribute(v->header.attributes, ak_dllexport); }
// Zero means that no alignment was asked for; callers then fall back to the alignment of the type.
uint32_t var_alignment_override(const il_variable* v) { return static_cast<uint32_t>(v->words18[0]); }

// The explicit section of a variable, null when none (or when its name may
// not appear in the assembly output; that is reported once here).
const char* var_section(il_variable* v) {
  const char* s = v->text;
  if (!s || !*s) return nullptr;
  // The name is printed unquoted into a .section line, where a comma, quote or newline would end
  // the operand and change the directives after it.
  if (!is_safe_asm_name(s)) {
    Error_At_Pos(static_cast<int32_t>(v->header.position.seq),
                 "invalid section name \"%s\" ignored (characters other than letters, digits, '_', '.' and '$')", s);
    // With the name cleared, later calls take the early return above and the variable goes on as
    // if it had no explicit section.
    v->text = nullptr;
    return nullptr;
  }
  return s;
}

// The .align lines written here take a power of two. A zero or negative alignment gives 0, so
// callers can print the result without a test.
int log2_of(int32_t alignment) { return alignment > 0 ? Log2_Exact(static_cast<uint32_t>(alignment)) : 0; }

// Rounds the size down to a power of two, at most 8: sizes 3, 6 and 20 give 2, 4 and 8. The
// overalign control raises this to 16 for sizes above 8, or for every size when it is 2.
int32_t natural_alignment(int32_t size) {
  int32_t a = size < 2 ? 1 : size < 4 ? 2 : size < 8 ? 4 : 8;
  const int over = ctrl_num(CTRL_overalign);
  if (over && (size > 8 || over == 2)) a = 16;
  return a;
}

// Makes the symbol its own address anchor at offset 0. alloc_constant_st does the opposite and
// hangs a constant's symbol on a separate label.
void own_base(ST* st) {
  st->base = st;
  st->ofst = 0;
}

const char* scope_comment() {
  // The buffer is reused by the next call, so the text must be printed at once. Its size is
  // enough: 460 characters of name, 13 of fixed text, at most 20 for the number, a newline and the
  // terminator come to 495.
  static char buf[512];
  if (!tran.routine) return "file scope\n";
  // The name is cut short, never the newline: the comment must end
  // before the data line that follows it.
  std::snprintf(buf, sizeof buf, "func %.460s, scope %ld\n", tran.routine_name ? tran.routine_name : "?",
                static_cast<long>(tran.scope_number));
  return buf;
}

// init_value points at a constant just for kind 1. Kind 2 keeps an il_dynamic_init there, so the
// cast must stay behind this test.
il_constant* static_constant_of(const il_variable* v) {
  if (v->init_kind == 1) return static_cast<il_constant*>(v->init_value);
  return nullptr;
}

// Expects the section and label to be written already. Kind 1 writes the constant's bytes, kind 5
// writes nothing, and other kinds reserve the size of the type.
void write_initializer_or_space(ST* st, il_variable* v, int k, TY* t) {
  if (k == 1) {
    Emit_Initializer_Counted(st, v->type, static_constant_of(v), nullptr);
  } else if (k != 5) {
    std::fprintf(out(), "\t%s\t%1u\n", ".space", static_cast<unsigned>(t->size));
  }
}

// The flags text of an explicit section.
const char* section_flags(const char* given) {
  // Null means allocated and writable. A leading '-' takes letters away from "aw": "-w" gives "a",
  // "-a" gives "w" and "-aw" gives an empty text. Anything else is used as it stands.
  if (!given) return "aw";
  if (given[0] != '-') return given;
  if (!std::strchr(given, 'w')) return "w";
  if (!std::strchr(given, 'a')) return "a";
  return "";
}

namespace {
// Whether an object of class type (at any depth of bases and members) has
// a mutable member.
bool has_mutable_member(const il_type* type, int depth) {
  const il_type* t = skip_typerefs(type_without_array_levels(const_cast<il_type*>(type)));
  // A pointer is not a class type, so the walk ends there: a mutable member behind a pointer lies
  // in another object and does not count. The depth limit bounds the recursion and answers false.
  if (!t || depth > 100 || !is_class_type(const_cast<il_type*>(t))) return false;
  const il_class_type_supplement* cs = t->class_part.class_supplement;
  // Bases without the direct flag are skipped at this level; the recursion reaches them through
  // the direct base that brings them in.
  for (const il_base_class* b = cs ? cs->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & bcf_direct) && has_mutable_member(b->base, depth + 1)) return true;
  for (const il_field* f = t->class_part.first_field; f; f = f->next)
    if ((f->field_flags[0] & ff0_is_mutable) || has_mutable_member(f->type, depth + 1)) return true;
  return false;
}

// A const object is read-only data unless it is written after its
// initialization: a mutable member, or a destructor that runs on it at
// exit (it stores the table pointers of its bases).
bool read_only_object(const il_variable* v, const TY* t) {
  // The answer moves the symbol from segment 7 to segment 8 in the callers. A const object that is
  // still written at run time must get false, since a store into read-only data would fault.
  if (!Has_Const(t)) return false;
  const il_type* element = skip_typerefs(type_without_array_levels(v->type));
  if (!element || !is_class_type(const_cast<il_type*>(element))) return true;
  return !class_needs_destruction(element) && !has_mutable_member(element, 0);
}
}  // namespace

// Handles a variable whose storage is elsewhere: it settles the symbol's name and storage class
// and writes at most a .tlsextern or .weak line. tran_external_definition also comes here for
// dllimport variables.
void tran_extern(il_variable* v, ST* st, TY* t, bool toc_left_out) {
  (void)toc_left_out;
  // An initializer without a definition produces no data here. From now on static_constant_of
  // returns null for this variable; tran_variable has already built any value tree from it.
  if (v->init_kind == 1 && !var_defined(v)) v->init_kind = 0;
  if (read_only_object(v, t)) Set_ST_seg(st, 8);
  own_base(st);
  st->name = global_name_of(st->name);
  Set_ST_sclass(st, SCLASS_EXTERN);
  // An imported variable is reached through a pointer that the loader fills in. For x the symbol
  // becomes __imp_x, and the reference tree a dereference of it, so a read of x first loads the
  // address. The variable's record then holds the pointer's symbol, not the one passed in.
  if (var_dllimport(v)) {
    ST* imp = New_ST(Cur_Src_Line, 1);
    imp->name = strpool_printf("__imp_%s", st->name);
    imp->username = imp->name;
    imp->ty = Make_Ptr_TY(t);
    Set_ST_sclass(imp, SCLASS_EXTERN);
    own_base(imp);
    ND* deref = Make_Node_1(TO_DEREF, Make_ID_Node(imp), Cur_Src_Line);
    tran_variable_info& info = variable_info(v);
    info.ref_tree = Copy_Tree_File(deref);
    info.st = imp;
    Emit_Global_Var(imp, 1, 0);
    return;
  }
  // A thread-local object defined elsewhere: its symbol must be one, or no
  // thread-pointer offset may refer to it.
  if (var_thread_local(v)) std::fprintf(out(), "\t%s\t%s\n", ".tlsextern", st->name);
  // A weak reference may stay unresolved at link time (its address is then
  // null): the symbol must be weak, or the link fails.
  if (var_weak(v)) Emit_Weak(st->name);
  Emit_Global_Var(st, 1, 0);
}

// Defines a variable of internal linkage, at file level or local to a routine. Without an explicit
// section it goes into .lcomm or a default section; with one, the .section, .type and .size lines
// are written here.
void tran_static(il_variable* v, ST* st, TY* t, uint32_t mode, const char* section, ND* value_tree) {
  const flexible_size_scope flexible(v, t);
  Set_ST_seg(st, 7);
  Set_ST_sclass(st, (mode & TV_FILE_LEVEL) ? SCLASS_STATIC : SCLASS_SAVED);
  tran_variable_info& info = variable_info(v);
  const char* name = v->header.name;
  // An earlier reference has already used a name for this static, so the definition must carry the
  // same one.
  if (name && (info.marks & tvm_forward_named)) {
    st->name = Find_Forward_Static_Name(v);
  } else if (name && v->header.enclosing_routine && v->header.external_name &&
             v->header.external_name != v->header.name) {
    // A C++ local static has its mangled name.
    st->name = strpool_save(v->header.external_name);
  } else if (name && tran.routine && v->header.enclosing_routine) {
    // The scope number keeps equal names in different blocks apart: count in scope 3 becomes
    // LS.3.count. Var_Ref_Tree passes negative numbers for statics met early, so scope -2 gives
    // LX.2.count and cannot clash with the first form.
    const int32_t n = tran.scope_number;
    st->name = n < 0 ? strpool_printf("LX.%1d.%s", -n, name) : strpool_printf("LS.%1d.%s", n, name);
    // The symbol's name is no longer the source name, which is kept in username below.
    st->flags_c |= C_USE_USERNAME;
  } else if (name) {
    st->name = global_name_of(variable_link_name(v));
  }
  st->username = name ? strpool_save(name) : st->name;
  // Must come before init_kind and the constant are read, so that both reflect the simplified
  // initializer.
  Simplify_Var_Init(v);
  // Kind 3 is treated like no initializer: space is reserved and no bytes are written.
  int k = v->init_kind == 3 ? 0 : v->init_kind;
  int s = 7;
  if (read_only_object(v, t)) {
    Set_ST_seg(st, 8);
    s = 10;
  }
  il_constant* c = static_constant_of(v);
  if (!section) {
    // When there is a value tree, Const_Var_Value_Tree has already prepared this constant.
    if (k == 1 && c && !value_tree) {
      if (TY_is_const(t) && c->kind == ck_vector) {
        unsigned char* bytes = static_cast<unsigned char*>(mem_alloc_file(static_cast<size_t>(t->size > 0 ? t->size : 16)));
        Vector_Constant_Bytes(c, bytes);
        st->flags_b &= ~B_HAS_CONST_VAL;
      }
      // Has to precede the section line below: it may switch sections and write labels and bytes
      // of its own.
      Prepare_Constant_Data(c);
    }
    // No constant bytes to write. Without A_EMITTED the variable becomes an .lcomm symbol, or a
    // .tbss block if thread-local. With it, as for a run-time initializer of kind 2, it gets a
    // label and zeroed space in its section.
    if (k != 1 && k != 5 && ctrl_num(CTRL_bss)) {
      if (!(st->flags_a & A_EMITTED)) {
        own_base(st);
        Emit_Global_Var(st, 7, 0);
      } else {
        std::fprintf(out(), "\t%s\n", Seg_Section_Name(s, st));
        Emit_Global_Var(st, 4, 0);
      }
      return;
    }
    std::fprintf(out(), "\t%s\n", Seg_Section_Name(s, st));
    own_base(st);
    Emit_Global_Var(st, 6, 0);
    // A static can be referenced from more than one routine, so its reference is kept as a
    // file-level copy. With a value tree the references remain the constant itself.
    if (!value_tree) {
      info.ref_tree = Copy_Tree_File(Make_ID_Node(st));
      info.st = st;
    }
    write_initializer_or_space(st, v, k, t);
    return;
  }
  Set_ST_sclass(st, SCLASS_DEFINED);
  own_base(st);
  // Done before the .section line, so that the objects pointed at do not land in the named section
  // between this label and its bytes.
  if (k == 1 && c) Prepare_Constant_Data(c);
  if (var_weak(v)) Emit_Weak(st->name);
  std::fprintf(out(), "\t.section\t%s,\"%s\",%cprogbits\n", section, section_flags(nullptr), '@');
  const uint32_t over = var_alignment_override(v);
  Emit_Data_Align(over ? static_cast<int>(over) : t->align, t->size);
  std::fprintf(out(), "\t%s\t%s,%s\n", ".type", st->name, "@object");
  std::fprintf(out(), "\t.size\t%s,%ld\n", st->name, static_cast<long>(t->size + S.flexible_bytes));
  Emit_Global_Var(st, 6, 0);
  if (k == 1) Emit_Initializer_Counted(st, v->type, c, nullptr);
  else std::fprintf(out(), "\t.space\t%ld\n", static_cast<long>(t->size));
}

// Defines a variable of external linkage, and also the statics that tran_variable reroutes here
// because one object must serve several units. Without an explicit section the choice is between a
// common symbol and a labelled definition.
void tran_external_definition(il_variable* v, ST* st, TY* t, const char* section, ND* value_tree) {
  const flexible_size_scope flexible(v, t);
  // Tested before the prefix is added below: tran_extern adds it itself, and a second call would
  // double it.
  if (var_dllimport(v)) {
    tran_extern(v, st, t, false);
    return;
  }
  st->name = global_name_of(st->name);
  Simplify_Var_Init(v);
  const int c = v->init_kind;
  il_constant* k = static_constant_of(v);
  Set_ST_seg(st, 7);
  int s = 7;
  const char* flags = nullptr;
  if (read_only_object(v, t)) {
    Set_ST_seg(st, 8);
    s = 10;
    // The section is marked read-only outside K&R mode alone; in that mode a const object in a
    // named section keeps the default "aw".
    if (!knr_mode() && section) flags = "a";
  }
  if (!section) {
    if (c == 1 && k) Prepare_Constant_Data(k);
    // A weak tentative definition is a definition (in .bss), not a common
    // symbol: a common symbol cannot be weak. So is a nocommon one.
    const bool weak_bss = (var_weak(v) || var_nocommon(v)) && c == 0 && !var_thread_local(v) && s == 7;
    // A plain "int x;" (kind 0) becomes a .comm symbol, which the linker merges with tentative
    // definitions in other units. Weak variables, thread-local or nocommon ones of kind 0, and
    // kind 3 fall through to a label with storage of its own.
    if (c != 1 && c != 3 && ctrl_num(CTRL_bss) && !(var_thread_local(v) && c == 0) && !var_weak(v) &&
        !(c == 0 && var_nocommon(v))) {
      std::fprintf(out(), "\t%s\n", Seg_Section_Name(s, st));
      Emit_Global_Var(st, 3, 0);
      return;
    }
    // Thread-local variables without constant bytes go to .tbss, which takes no room in the object
    // file. Those with bytes rely on Seg_Section_Name, which sees the symbol's thread-local flag.
    if (var_thread_local(v) && (c == 0 || c == 3)) std::fprintf(out(), "\t.section\t.tbss,\"awT\",%cprogbits\n", '@');
    else if (var_thread_local(v)) std::fprintf(out(), "\t%s\n", Seg_Section_Name(s, st));
    else if (c == 3 || weak_bss) std::fprintf(out(), "\t.section\t\".bss\"\n");
    else std::fprintf(out(), "\t%s\n", Seg_Section_Name(s, st));
    Set_ST_sclass(st, SCLASS_DEFINED);
    own_base(st);
    Emit_Global_Var(st, 5, 0);
    if (var_weak(v)) Emit_Weak(st->name);
    if (c == 1) Emit_Initializer_Counted(st, v->type, k, nullptr);
    else std::fprintf(out(), "\t%s\t%1u\n", ".space", static_cast<unsigned>(t->size));
    // Passes an export option to the linker through the .drectve section. It comes after the
    // variable's bytes, and .previous returns to the section they were in.
    if (var_dllexport(v))
      std::fprintf(out(), "\t.section\t.drectve,\"iR\"\n\t.byte\t\"-export:%s,data \"\n\t.previous\n", st->name);
    if (value_tree) Share_Const_Leaf_Home(value_tree, st);
    return;
  }
  Set_ST_sclass(st, SCLASS_DEFINED);
  own_base(st);
  // Again ahead of the .section line, for the same reason as in tran_static.
  if (c == 1 && k) Prepare_Constant_Data(k);
  if (var_weak(v)) Emit_Weak(st->name);
  const char* f = flags ? flags : section_flags(nullptr);
  // A section named exactly ".bss" must be declared nobits, as it has no contents in the file;
  // other names are declared progbits.
  if (!std::strcmp(section, ".bss")) std::fprintf(out(), "\t.section\t%s,\"%s\",%cnobits\n", section, f, '@');
  else std::fprintf(out(), "\t.section\t%s,\"%s\",%cprogbits\n", section, f, '@');
  const uint32_t over = var_alignment_override(v);
  Emit_Data_Align(over ? static_cast<int>(over) : t->align, t->size);
  std::fprintf(out(), "\t%s\t%s,%s\n", ".type", st->name, "@object");
  std::fprintf(out(), "\t.size\t%s,%d\n", st->name, t->size + S.flexible_bytes);
  Emit_Global_Var(st, 5, 0);
  if (c == 1) Emit_Initializer_Counted(st, v->type, k, nullptr);
  else std::fprintf(out(), "\t.space\t%ld\n", static_cast<long>(t->size));
}

// Gives a local variable its stack slot and queues its initialization as a tree. Nothing is
// written to the assembler output here.
void tran_automatic(il_variable* v, ST* st, TY* t, uint32_t mode) {
  tran_variable_info& info = variable_info(v);
  if (info.marks & tvm_no_auto_home) return;
  // Scope 4 turns buf into buf.4, which keeps locals of the same name in different blocks apart.
  if (mode & TV_SCOPED_NAME) st->name = strpool_printf("%s.%d", st->name, tran.scope_number);
  flexible_extra extra{0, 0};
  // Needed before the slot is allocated: a flexible array member with an initializer makes the
  // object larger than its type.
  if (t->kind == KIND_STRUCT && v->init_kind) extra = Flexible_Array_Extra(v);
  // On a retranslation the symbol already has a base, and the slot given to it earlier is kept.
  if (!st->base) Allocate_As_Stack_Var(st, extra.bytes);
  if (mode & TV_NO_SCOPE) return;
  // Other kinds, such as a run-time initializer, queue nothing here.
  if (v->init_kind != 1 && v->init_kind != 3) return;
  ND* lvalue = Make_ID_Node(st);
  ND* init = aggregate_init(v->type, v->init_kind == 1 ? static_constant_of(v) : nullptr, lvalue,
                            v->init_kind == 3 || extra.bytes == 0);
  if (!init) return;
  // Appending on the right keeps the order of translation: a, b and c give BLOCK(BLOCK(a, b), c),
  // so a later initializer can read an earlier variable.
  S.local_inits = S.local_inits ? Make_Node_2(TO_BLOCK, S.local_inits, init, Cur_Src_Line) : init;
}

}  // namespace

// Follows the same policy as var_section: a bad name is reported at the routine's position and
// then cleared. A null routine or one without extra information has no section.
const char* routine_section(il_routine* r) {
  il_routine_extra_info* x = r ? r->extra_info : nullptr;
  const char* s = x ? x->text2 : nullptr;
  if (!s || !*s) return nullptr;
  if (!is_safe_asm_name(s)) {
    Error_At_Pos(static_cast<int32_t>(r->header.position.seq),
                 "invalid section name \"%s\" ignored (characters other than letters, digits, '_', '.' and '$')", s);
    x->text2 = nullptr;
    return nullptr;
  }
  return s;
}

// Accepts ".text.hot" and rejects "my-data", null and the empty name. The ranges are spelled out
// so that the result does not depend on the locale, and bytes outside ASCII fail.
bool is_safe_asm_name(const char* name) {
  if (!name || !*name) return false;
  for (const char* p = name; *p; ++p) {
    const char c = *p;
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '.' || c == '$'))
      return false;
  }
  return true;
}

const char* variable_link_name(const il_variable* v) {
  return v->header.external_name ? v->header.external_name : v->header.name;
}

// Must be applied once to a bare link name: with the prefix "_", x becomes _x, and a second call
// would give __x. The result is a pooled string even when there is no prefix.
const char* global_name_of(const char* name) {
  const ctrl_list_node* prefix = ctrl_items(CTRL__sympfx);
  if (prefix && prefix->text && *prefix->text) return strpool_printf("%s%s", prefix->text, name);
  return strpool_save(name);
}

// Ownership passes to the caller, who must place the tree in the routine. The list is emptied, so
// a second call returns null until another variable is queued.
ND* take_local_init_trees() {
  ND* t = S.local_inits;
  S.local_inits = nullptr;
  return t;
}

// Writes the directives that introduce a symbol; kind selects the form. Kinds 2, 3, 4 and 7 are
// complete, including their space. After kinds 5, 6 and 9 the caller must write the bytes or space
// at once, since the label has just been set. Kind 1 sets the base and writes nothing.
void Emit_Global_Var(ST* st, int kind, int flag) {
  own_base(st);
  const char* name = st->name;
  if (!name || !std::strcmp(name, "_Gcov_Info")) return;
  TY* ty = st->ty;
  // A missing or zero size counts as one byte, so that .comm, .lcomm and .space reserve something
  // and the object has an address of its own.
  const int32_t size = ty && ty->size ? ty->size : 1;
  const int32_t ty_align = ty ? ty->align : 16;
  std::FILE* f = out();
  switch (kind) {
    case 1:
      return;
    case 2:
      std::fprintf(f, "\t%s\t%s\n", ".globl", name);
      std::fprintf(f, " #");
      std::fprintf(f, "\n\t.align\t%d\n", log2_of(ty_align));
      std::fprintf(f, "%s%c\n\t%s %1d\n", name, ':', ".space", size);
      Emit_Type_Object(name);
      Emit_Size(size, name);
      return;
    case 3: {
      Set_ST_sclass(st, SCLASS_COMMON);
      int32_t a = ty ? ty->align : 16;
      const int32_t nat = natural_alignment(size);
      // The type's alignment is raised to suit the size: a 20-byte char array of alignment 1 gets
      // 8, or 16 when overalign is on.
      if (nat > a) a = nat;
      std::fprintf(f, "\t%s\t%s\n", ".extern", name);
      std::fprintf(f, "\t%s\t%s,%d,%d\n", ".comm", name, size, a);
      return;
    }
    case 4:
      std::fprintf(f, "\n\t.align\t%d\n", log2_of(ty_align));
      std::fprintf(f, "%s%c\n", name, ':');
      Emit_Type_Object(name);
      Emit_Size(size, name);
      // The scope text ends in a newline, which closes the comment before the .space line.
      std::fprintf(f, " #%s", scope_comment());
      std::fprintf(f, "\t%s %1d\n", ".space", size);
      return;
    case 5:
      std::fprintf(f, "\t%s\t%s\n", ".globl", name);
      // The comment is ended before the label even without an alignment
      // line, so the label is never part of it.
      std::fprintf(f, " #\n");
      if (ty_align != 0) std::fprintf(f, "\t.align\t%d\n", log2_of(ty_align));
      std::fprintf(f, "%s%c\n", name, ':');
      // An object without a size gets a label but no .type or .size line.
      if (ty && ty->size != 0) {
        Emit_Type_Object(name);
        // A structure of 4 bytes with 12 bytes of flexible array is recorded as 16; the type's
        // size alone would cut the symbol short.
        Emit_Size(ty->size + S.flexible_bytes, name);
      }
      return;
    case 6:
      std::fprintf(f, "\n\t.align\t%d\n", log2_of(ty_align));
      std::fprintf(f, "%s%c\n", name, ':');
      Emit_Type_Object(name);
      Emit_Size(size + S.flexible_bytes, name);
      std::fprintf(f, " #%s", scope_comment());
      return;
    case 7:
      // .lcomm reserves ordinary storage, so a thread-local object needs a .tbss section with its
      // own label and zero bytes.
      if (st->flags_a & A_TLS) {
        std::fprintf(f, "\t.section .tbss,\"awT\",@nobits\n\t.align %d\n\t%s %s, %s\n\t.size   %s, %d\n%s:\n\t.zero %d\n\n",
                     log2_of(ty_align > natural_alignment(size) ? ty_align : natural_alignment(size)), ".type", name,
                     "@object", name, size, name, size);
      } else {
        int32_t a = ty_align;
        // Computed without the overalign control, unlike the alignment in the thread-local branch
        // above.
        const int32_t nat = size < 2 ? 1 : size < 4 ? 2 : size < 8 ? 4 : 8;
        if (nat > a) a = nat;
        std::fprintf(f, "\t%s\t%s,%d,%d\n", ".lcomm", name, size, a);
      }
      return;
    case 8:
      site(__LINE__);
      Blow_Up("No EMIT_GBSS on power");
    case 9: {
      // A definition that several units may contain goes into a comdat group named after the
      // symbol, of which the linker keeps one copy. The prefix builds the section name: "t" gives
      // .tdata or .tbss and "ro" gives .rodata.
      const char* prefix = "";
      const char* flags = "awG";
      if (st->flags_a & A_TLS) {
        prefix = "t";
        flags = "awTG";
      } else if (ST_seg(st) == 8 && !knr_mode()) {
        prefix = "ro";
        flags = "aG";
      }
      // Contents are expected when the symbol has an initializer and flag is not 1, or when it is
      // read-only outside K&R mode; otherwise the section is declared nobits.
      if (((st->flags_a & A_EMITTED) && flag != 1) || (ST_seg(st) == 8 && !knr_mode()))
        std::fprintf(f, "\t.section .%sdata.%s,\"%s\",%cprogbits,%s,comdat\n", prefix, name, flags, '@', name);
      else
        std::fprintf(f, "\t.section .%sbss.%s,\"%s\",%cnobits,%s,comdat\n", prefix, name, flags, '@', name);
      Emit_Data_Align(ty_align, size);
      std::fprintf(f, "\t.weak\t%s\n\t%s\t%s,%s\n", name, ".type", name, "@object");
      Emit_Global_Var(st, 5, flag);
      return;
    }
    default:
      return;
  }
}

// Translates a variable once: type, symbol, reference tree, storage, debug description, in that
// order. mode says in which pool the symbol lives, whether it is at file level, and whether
// unreferenced declarations count.
void tran_variable(il_variable* v, uint32_t mode) {
  tran_variable_info& info = variable_info(v);
  const char* name = v->header.name;
  const bool want_volatile = name && ctrl_list_contains(CTRL_volatile, name);
  const bool want_ptrvol = name && ctrl_list_contains(CTRL_ptrvol, name);
  ST* st = info.st;
  const bool automatic = v->sclass == sc_auto || v->sclass == sc_register;
  // A variable that has a symbol is finished, which makes repeated calls harmless. Automatic
  // variables alone may pass again, when a retranslation is asked for.
  if (st && !((mode & TV_RETRANSLATE) && automatic)) return;
  if (v->header.position.seq) Cur_Src_Line = static_cast<int32_t>(v->header.position.seq);
  bool toc_left_out = false;
  const bool declared_only = (v->sclass == sc_extern) || (v->sclass == sc_unspecified && !var_defined(v) && !v->init_kind);
  if (declared_only) {
    // A declaration that nothing uses yields no symbol, so headers full of extern declarations
    // leave no trace in the output. Var_Ref_Tree sets TV_UNREFERENCED because it needs the symbol
    // in any case.
    if (!var_referenced(v) && !var_address_taken(v) && !var_needed(v) && !(mode & TV_UNREFERENCED)) return;
    if (mode & TV_UNREFERENCED) toc_left_out = true;
  }
  // Class template instances are made where a use needs them complete: an
  // object of one still incomplete here would have no size.
  const il_type* element = skip_typerefs(type_without_array_levels(v->type));
  if (!declared_only && element && is_class_type(element) && (element->type_flags & tf_incomplete) &&
      is_class_template_instance_type(element))
    subsystem_not_available("objects of class template instances not made where they are defined");
  TY* t;
  if (!st) {
    t = tran_type(v->type);
  } else {
    t = st->ty;
    const il_type* s = skip_typerefs(v->type);
    // The existing type is reused on a retranslation. Its alignment can be raised to the front
    // end's value but is not lowered.
    if (s && static_cast<uint32_t>(t->align) < s->alignment) t->align = static_cast<int32_t>(s->alignment);
  }
  if (want_ptrvol) {
    // Makes the object pointed at volatile, while the volatile control below applies to the
    // variable itself. Both precede the value tree, so a variable made volatile is not replaced by
    // its constant.
    if (t->kind == KIND_POINTER) t = Make_Ptr_TY(Unique_Volatile_TY(TY_pointee(t)));
    else Msg_At_Current_Line(1677, name);
  }
  if (want_volatile) t = Unique_Volatile_TY(t);

  ND* value_tree = nullptr;
  il_constant* c = static_constant_of(v);
  // For "const int n = 5;" whose address is not taken, references use the constant 5 instead of
  // loading n. Volatile variables, aggregates and initializers that are not plain constants keep a
  // reference to storage.
  if (!var_address_taken(v) && TY_is_const(t) && !TY_is_volatile(t) && c && Is_Plain_Constant_Init(c) &&
      (t->kind == KIND_SCALAR || t->kind == KIND_POINTER) &&
      (TY_FETYPE(t) < 63 || TY_FETYPE(t) > 91)) {
    value_tree = Const_Var_Value_Tree(c, v, mode);
    if (value_tree) info.ref_tree = value_tree;
  }

  if (!st) {
    st = New_ST(Cur_Src_Line, (mode & TV_FILE_POOL) ? 1 : 0);
    Set_ST_class(st, CLASS_VAR);
    if (name) st->name = strpool_save(variable_link_name(v));
    else if (info.forced_name) st->name = info.forced_name;  // its address was written by this name
    else {
      st->name = strpool_printf("LV%c%1d", '.', S.unnamed_counter++);
      st->flags_a |= A_ARTIFICIAL;
    }
    st->username = st->name;
    st->ty = t;
    if (!t->pos) t->pos = Cur_Src_Line;
    // Records that there is an initializer other than kind 3. tran_static uses the flag to choose
    // between .lcomm and a labelled definition, and Emit_Global_Var to choose between data and bss
    // for comdat objects.
    if (v->init_kind != 0 && v->init_kind != 3) st->flags_a |= A_EMITTED;
    if (tran.zero_init_switch || (v->variable_flags[3] & vf3_made_by_compiler)) st->flags_a |= A_ARTIFICIAL;
    if (var_dllimport(v)) st->flags_a |= A_DLLIMPORT;
    if (var_dllexport(v)) st->flags_a |= 0x40000;
    if (var_thread_local(v)) st->flags_a |= A_TLS;
    if (var_needed(v)) st->flags_a |= A_NEEDED;
    if (var_address_taken(v)) st->flags_c |= C_ADDR_TAKEN;
    if (var_weak(v)) st->flags_b |= B_WEAK_VARIABLE;
    const uint32_t over = var_alignment_override(v);
    if (over && static_cast<int32_t>(over) != t->align) {
      // The type is shared with other variables, so the requested alignment goes on a copy. The
      // copy points back to the original through unq and keeps its const and volatile flags.
      TY* copy = Copy_TY(t);
      copy->flags |= t->flags & (TYF_CONST | TYF_VOLATILE);
      copy->align = static_cast<int32_t>(over);
      copy->attr |= TYA_ALIGN_COPY;
      copy->unq = t;
      st->ty = t = copy;
    }
    // An address can also be a value tree, but just a true constant node is recorded as the
    // symbol's value.
    if (value_tree && Is_Const_Node(value_tree)) {
      st->flags_b |= B_HAS_CONST_VAL;
      Set_ST_const_val(st, value_tree);
    }
  }
  if (!(mode & TV_NO_SCOPE)) st->scope = tran.scope_number;
  const char* section = v->sclass == sc_auto || v->sclass == sc_register ? nullptr : var_section(v);
  storage_class sc = v->sclass;
  // A static in a linkonce section is one object for all units, so it takes the external path.
  if (sc == sc_static && section && std::strstr(section, "linkonce")) sc = sc_unspecified;
  // A local static of a routine every unit defines is one object for all.
  if (sc == sc_static && v->header.enclosing_routine && var_weak(v)) sc = sc_unspecified;
  // Recorded before any storage is written: an initializer that refers to the variable itself, as
  // in "node n = {&n};", then finds this symbol instead of starting the translation again.
  if (!info.st) {
    if (!value_tree) info.ref_tree = (mode & TV_FILE_POOL) ? Copy_Tree_File(Make_ID_Node(st)) : Make_ID_Node(st);
    info.st = st;
  }
  // The object a return statement constructs is the caller's result
  // object, when the result is in memory and a copy is not bitwise.
  if (automatic && tran.hidden_result && is_returned_object(v))
    info.ref_tree = Make_Node_1(TO_DEREF, Make_ID_Node(tran.hidden_result), Cur_Src_Line);
  // A global register variable has no storage: its reads and writes are
  // of its register, and there is no symbol to declare or describe.
  if (const char* reg = global_register_name(v)) {
    Set_ST_global_reg(st, reg);
    Set_ST_sclass(st, SCLASS_EXTERN);
    return;
  }
  switch (sc) {
    case sc_extern: tran_extern(v, st, t, toc_left_out); break;
    case sc_static: tran_static(v, st, t, mode, section, value_tree); break;
    case sc_auto:
    case sc_register: tran_automatic(v, st, t, mode); break;
    case sc_unspecified: tran_external_definition(v, st, t, section, value_tree); break;
    default: break;
  }
  // Runs after the storage is written, when the symbol's base is settled. tran_external_definition
  // does the same on its own path.
  if (value_tree && sc == sc_static) Share_Const_Leaf_Home(value_tree, st);
  const bool unnamed_described = !name && (info.marks & tvm_unnamed_described);
  if ((name && !(v->variable_flags[3] & vf3_made_by_compiler)) || unnamed_described) {
    tran_debug_symbol(st);
    if (unnamed_described && tran_debug_on()) ST_Debug_Make(st)->unnamed = true;
    if (tran_debug_on() && !ST_debug(st))
      if (TY* d = tran_debug_declared_type(v->type); d != Tran_Type_Cached(v->type)) Set_ST_debug(st, d);
  }
  if (tran_debug_on()) tran_debug_variable_st(v, st);
}

// Describes to the debugger a constant that was given no storage, such as an unused "const int
// limit = 10;". It must run after the variables in use have been translated, since having no
// symbol is what marks a variable as left over.
void tran_value_only_constant(il_variable* v) {
  if (!tran_debug_on() || !v->header.name || (v->variable_flags[3] & vf3_made_by_compiler)) return;
  // A variable template's instances are left out: they share one name.
  if (variable_info(v).st || var_address_taken(v) || (v->variable_flags[2] & vf2_template_instance)) return;
  il_constant* c = static_constant_of(v);
  // A class constant ("constexpr Box<int> b{3};") keeps no value for the
  // debugger; its class is described.
  if (c && c->kind == ck_aggregate) tran_debug_unreferenced_class(v->type);
  // An aggregate stops here once its class has been described; integers and floating values go on.
  if (!c || (c->kind != ck_integer && c->kind != ck_float)) return;
  TY* t = tran_type(v->type);
  // A variable of internal linkage that nothing names keeps its initial
  // value: it is described by it too (optimised; unoptimised it has storage).
  if (!t || t->kind != KIND_SCALAR || (!TY_is_const(t) && v->sclass != sc_static) || TY_is_volatile(t)) return;
  ND* value = Const_Var_Value_Tree(c, v, TV_FILE_POOL);
  // Without storage there is nothing but the value to describe, so a value that does not reduce to
  // a constant node is dropped.
  if (!value || !Is_Const_Node(value)) return;
  if (v->header.position.seq) Cur_Src_Line = static_cast<int32_t>(v->header.position.seq);
  // A symbol of the debug information only: no storage is given to it and
  // no reference reaches it (the variable's own record stays empty).
  ST* st = New_ST(Cur_Src_Line, 1);
  Set_ST_class(st, CLASS_VAR);
  Set_ST_sclass(st, SCLASS_STATIC);
  st->name = st->username = strpool_save(v->header.name);
  st->ty = t;
  st->flags_b |= B_HAS_CONST_VAL;
  Set_ST_const_val(st, value);
  ST_Debug_Make(st)->value_only = true;
  tran_debug_symbol(st);
  if (TY* d = tran_debug_declared_type(v->type); d != Tran_Type_Cached(v->type)) Set_ST_debug(st, d);
  tran_debug_variable_st(v, st);
}

// Fetches one variable at a time until none is left, so statics that become known while another is
// being translated are handled too.
void define_forward_unnamed_statics() {
  while (il_variable* v = Next_Forward_Unnamed_Static())
    if (!variable_info(v).st) tran_variable(v, TV_FILE_POOL | TV_FILE_LEVEL);
}

// Returns the tree an expression uses for the variable, translating it first if needed. The tree
// may be a symbol, a constant value, or a dereference for imported variables and hidden results.
ND* Var_Ref_Tree(il_variable* v) {
  tran_variable_info& info = variable_info(v);
  if (!info.st && v->sclass == sc_static) {
    const int32_t saved = tran.scope_number;
    // A static met before its own declaration was translated has no scope number yet. A fresh
    // negative one gives it a distinct name, and the current scope is put back afterwards.
    tran.scope_number = --tran.down_scope_counter;
    tran_variable(v, TV_FILE_POOL);
    tran.scope_number = saved;
  }
  if (!info.st && (v->sclass == sc_unspecified || v->sclass == sc_extern)) tran_variable(v, TV_FILE_POOL | TV_UNREFERENCED);
  // Automatic variables are not translated on demand, so one that arrives here must have gone
  // through tran_variable already.
  if (!info.ref_tree) {
    site(__LINE__);
    Internal_Error("variable %s has no reference tree", v->header.name ? v->header.name : "?");
  }
  // A leaf can be shared, but a larger tree is copied so that a change at one use does not reach
  // the others.
  return Is_Leaf(info.ref_tree) ? info.ref_tree : Copy_Tree(info.ref_tree);
}

// Tells whether an initializer can stand in for reads of its variable. "int* const p = &x;"
// qualifies once x has a symbol; the address of a routine qualifies at once, and the address of a
// string or other constant does not.
bool Is_Plain_Constant_Init(const il_constant* c) {
  if (!c) return false;
  if (c->kind == ck_integer || c->kind == ck_float) return true;
  if (c->kind == ck_address) {
    if (c->address.base_kind == abk_routine) return true;
    if (c->address.base_kind == abk_variable)
      return variable_info(static_cast<il_variable*>(c->address.base)).st != nullptr;
  }
  return false;
}

// Wraps the constant in a temporary expression node and sends it through the ordinary expression
// translator, so the value is built as any other constant would be. Returns null under
// TV_NO_SCOPE.
ND* Const_Var_Value_Tree(il_constant* c, il_variable* v, uint32_t mode) {
  if (mode & TV_NO_SCOPE) return nullptr;
  il_expr_node node{};
  node.kind = enk_constant;
  node.type = v->type;
  node.constant = c;
  // Objects the constant points at need their labels before its address can be expressed.
  Prepare_Constant_Data(c);
  ND* t = tran_expr(&node, TE_VALUE);
  if (t && (mode & TV_FILE_POOL)) t = Copy_Tree_File(t);
  return t;
}

// Lets a constant that has to be loaded from memory use the variable's bytes rather than a second
// copy. The variable's base must be set first. Trees other than constant leaves are left alone.
void Share_Const_Leaf_Home(ND* tree, ST* st) {
  if (!tree || !tree->st) return;
  const int op = tree->opcode;
  const bool leaf = op == TK_INT_CONST || op == TK_REAL_CONST || op == TK_DOUBLE_CONST || op == TK_QUAD_CONST ||
                    (op >= TK_I1_CONST && op <= TK_UINT_CONST);
  if (!leaf) return;
  tree->st->base = st->base;
  tree->st->ofst = st->ofst;
}

flexible_extra Flexible_Array_Extra(il_variable* v) {
  const flexible_extra extra = flexible_array_initializer(v);
  // The slot will be larger than the variable's type. The setting is cleared here and not set
  // again afterwards.
  if (extra.bytes) Stack_Realloc = false;
  return extra;
}

// Finds how many bytes and elements the initializer gives to a flexible array member. For "struct
// { int n; int a[]; } s = {3, {1, 2, 3}};" there are two members, two values and three array
// elements of 4 bytes, so the result is {12, 3}. Without such data it is {0, 0}.
flexible_extra flexible_array_initializer(il_variable* v) {
  il_constant* c = static_constant_of(v);
  if (!c && v->init_kind == 2 && v->init_value) {
    il_dynamic_init* d = static_cast<il_dynamic_init*>(v->init_value);
    // Only these kinds hold a constant; the others hold an expression or
    // a constructor call, which initialize no flexible array member.
    if (d->init_kind == dik_constant || d->init_kind == dik_nonconstant_aggregate)
      c = static_cast<il_constant*>(d->value);
  }
  // (An object image has no flexible array member.)
  if (!c || c->kind != ck_aggregate || (c->flags4 & cf4_object_image)) return {0, 0};
  il_type* t = skip_typerefs(v->type);
  // The flexible array may sit at the end of a nested structure, so each round steps into the last
  // member together with its value.
  while (t && (t->kind == tk_struct || t->kind == tk_class) && c && c->kind == ck_aggregate) {
    int members = 0;
    il_field* last = nullptr;
    for (il_field* f = t->class_part.first_field; f; f = f->next) {
      ++members;
      last = f;
    }
    int elements = 0;
    il_constant* last_value = nullptr;
    for (il_constant* e = aggregate_first_element(c); e; e = e->next) {
      ++elements;
      last_value = e;
    }
    il_field* chosen = last;
    il_constant* first = aggregate_first_element(c);
    if (first && first->kind == ck_designator) chosen = first->designator.designated_field;
    // Fewer values than members means that the last member got none: {3} in the example leaves the
    // array empty.
    if (!chosen || elements < members) return {0, 0};
    il_type* ft = skip_typerefs(chosen->type);
    // An element count of 0 marks a flexible array, unless the array is of variable length.
    if (ft->kind == tk_array && ft->array.element_count == 0 && !(ft->array.array_flags & af_variable_length)) {
      int32_t count = 0;
      if (last_value && last_value->kind == ck_aggregate) {
        for (il_constant* e = aggregate_first_element(last_value); e; e = e->next)
          count += e->kind == ck_init_repeat ? static_cast<int32_t>(e->init_repeat.count) : 1;
      } else if (last_value && last_value->kind == ck_string) {
        count = static_cast<int32_t>(last_value->string.length);
      }
      const int32_t esize = static_cast<int32_t>(skip_typerefs(ft->array.element_type)->size);
      return {count * esize, count};
    }
    t = ft;
    c = last_value;
  }
  return {0, 0};
}

// Walks an initializer and gives a label and bytes to each anonymous constant whose address it
// holds. Numbers and addresses of variables or routines need nothing here. It can write to the
// output, so it must not be called between a label and its bytes.
void Prepare_Constant_Data(il_constant* c) {
  if (!c) return;
  // Deeply nested braces recurse here, so the depth is checked before going further.
  check_nesting_depth("initializer");
  ++S.prepare_depth;
  if (c->kind == ck_address && (c->address.base_kind == abk_constant || c->address.base_kind == abk_nonstring_constant)) {
    il_constant* k = static_cast<il_constant*>(c->address.base);
    // A constant that has a symbol was written before; a second reference to it shares that
    // object.
    if (!constant_info(k).object_st) {
      // A scalar: the temporary a constexpr reference binds ("constexpr
      // const int& r = 6;"), an object of its own as an aggregate is.
      const bool scalar = k->kind == ck_integer || k->kind == ck_float || k->kind == ck_complex ||
                          k->kind == ck_address || k->kind == ck_ptr_to_member || k->kind == ck_vector;
      if (k->kind == ck_aggregate || scalar) Alloc_Aggregate_Constant(k, S.prepare_depth);
      else if (k->kind == ck_string) Alloc_String_Constant(k);
      else {
        site(__LINE__);
        Internal_Error("Unexpected addressed constant kind: %d", k->kind);
      }
    }
  } else if (c->kind == ck_aggregate) {
    // A packed run holds plain numbers, which need nothing here.
    for (il_constant* e = c->aggregate.first_record; e; e = e->next) Prepare_Constant_Data(e);
  } else if (c->kind == ck_init_repeat) {
    // The repeated value is prepared once, whatever the repeat count, because the repetitions hold
    // the same address.
    Prepare_Constant_Data(c->init_repeat.repeated);
  }
  --S.prepare_depth;
}

// Makes a local label for a constant's bytes; the caller writes the label line. The trace flag
// switches to a plain running number in place of the global prefix and number.
ST* New_Const_Label_ST() {
  ST* l = New_ST(0, 1);
  if (Query_Trace_Flag(TRACE_DEBUG, 228)) l->name = strpool_printf("..LNst%d", S.const_label_counter++);
  else l->name = strpool_printf("..LNst%c%s%c%d", '.', Global_Prefix(), '.', Next_Global_Number());
  l->username = l->name;
  l->ty = BETYPE_TY(BETYPE_I1);
  l->flags_a |= A_ARTIFICIAL;
  Set_ST_sclass(l, SCLASS_STATIC);
  Set_ST_seg(l, 7);
  own_base(l);
  return l;
}

// The section a string constant goes into when a str_seg pragma is in
// force at the current statement, else null.
const char* string_section_in_force(const il_constant* c) {
  if (!c || c->kind != ck_string || !tran.statement) return nullptr;
  return section_name_in_force(SECTION_STR_SEG, static_cast<int32_t>(tran.statement->position));
}

// Opens the section for a constant, aligns it, writes the label and ties the symbol to it. The
// bytes are left to the caller, who must write them next. Returns the segment chosen, whose
// running size the caller may need to correct.
int alloc_constant_st(ST* o, il_constant* c) {
  int s = 7;
  if (c && c->kind == ck_string) {
    const int ws = ctrl_num(CTRL_writable_strings);
    if (ws == 0) s = 8;
    else if (ws == 2 || knr_mode() || Query_Trace_Flag(TRACE_DEBUG, 63)) s = 7;
    else s = 9;
  }
  const bool is_string = c && c->kind == ck_string;
  ST* l = nullptr;
  if (const char* named = string_section_in_force(c)) {
    // The label and the bytes stay together in the named section; the
    // default segment's running size does not count them. Strings that
    // would go into writable data (K&R, writable_strings=2) stay writable.
    std::fprintf(out(), "\t.section\t\"%s\",\"a%s\",%cprogbits\n", named, s == 7 ? "w" : "", '@');
    l = New_Const_Label_ST();
    Emit_Data_Align(4, o->ty ? o->ty->size : 0);
    std::fprintf(out(), "%s:\n", l->name);
  } else {
    std::fprintf(out(), "\t%s\n", Seg_Section_Name(s, o));
    Seg_Descriptor* d = Seg_Desc(s);
    int32_t a = d && d->size ? *d->size : 0;
    TY* align_ty = o->ty ? o->ty : BETYPE_TY(BETYPE_I4);
    int32_t b = d ? Data_Alignment(s, align_ty, a, (d->flags & SEGF_UP) != 0) : a;
    // If the segment holds 13 bytes and the aligned offset is 16, three bytes of padding are
    // written.
    if (b != a && b > a) std::fprintf(out(), "\t%s\t%1u\n", ".space", static_cast<unsigned>(b - a));
    l = New_Const_Label_ST();
    Emit_Data_Align(is_string ? 4 : (o->ty ? o->ty->align : -1), o->ty ? o->ty->size : 0);
    std::fprintf(out(), "%s:\n", l->name);
    std::fprintf(out(), "\t%s\n", Seg_Section_Name(s, o));
    // Counts the padding and the type's size. Bytes beyond the type are added by
    // Alloc_Aggregate_Constant once they are known.
    if (d && d->size) *d->size = b + (o->ty ? o->ty->size : 0);
  }
  Set_ST_seg(l, 7);
  l->flags_a |= o->flags_a & (0x800000 | 0x1000000);
  // References to the constant are now the label plus 0.
  o->base = l;
  o->ofst = 0;
  Set_ST_seg(o, 8);
  return s;
}

int32_t Alloc_Aggregate_Constant(il_constant* c, int depth) {
  // Inner constants go first: written later, they would fall between this object's label and its
  // bytes.
  Prepare_Constant_Data(c);
  ST* o = New_ST(0, 1);
  Set_ST_class(o, CLASS_VAR);
  o->ty = tran_type(c->type);
  o->name = o->username = strpool_printf("AGGR%cINIT%%%d", '.', S.aggr_counter++);
  o->flags_a |= A_ARTIFICIAL;
  Set_ST_sclass(o, SCLASS_STATIC);
  constant_info(c).object_st = o;
  const int s = alloc_constant_st(o, c);
  if (s == 0) return 0;
  if (Query_Trace_Flag(1, 1))
    std::fprintf(out(), "%s!%*c %s allocated at %d\n", " #", 2 * depth, ' ', o->name, o->ofst);
  // The result counts bytes the type's size does not cover, so it is added to the segment's
  // running size below.
  const int32_t extra = Emit_Initializer_Counted(o, c->type, c, nullptr);
  Seg_Descriptor* d = Seg_Desc(s);
  if (d && d->size) *d->size += extra;
  return extra;
}

// Writes a read-only object under a name chosen by the caller. The name is stored without a copy,
// so it must outlive the symbol. A null constant gives zeroed space of the type's size.
ST* Emit_Readonly_Image(const char* name, il_type* type, il_constant* c) {
  // Strings and compound literals the image points at go out first, so
  // that the image's bytes stay together under its label.
  if (c) Prepare_Constant_Data(c);
  ST* o = New_ST(0, 1);
  Set_ST_class(o, CLASS_VAR);
  o->ty = tran_type(type);
  o->name = o->username = name;
  o->flags_a |= A_ARTIFICIAL | 0x80;
  Set_ST_sclass(o, SCLASS_STATIC);
  Set_ST_seg(o, 8);
  std::fprintf(out(), "\t%s\n", Seg_Section_Name(10, o));
  Emit_Global_Var(o, 6, 0);
  if (c) Emit_Initializer_Counted(o, type, c, nullptr);
  else std::fprintf(out(), "\t.space\t%ld\n", static_cast<long>(o->ty ? o->ty->size : 0));
  return o;
}

// Gives a string constant its symbol and bytes. Equal strings share one object through the pool
// unless they must stay separate.
ST* Alloc_String_Constant(il_constant* c) {
  tran_constant_info& info = constant_info(c);
  if (info.object_st && info.object_st->base) return info.object_st;
  const int kind = string_char_kind(c);
  int esize = 1;
  TY* ety = Int_Kind_TY(ik_char);
  if (kind != 0) {
    const il_type* st = skip_typerefs(c->type);
    const il_type* e = st && st->kind == tk_array ? skip_typerefs(st->array.element_type) : nullptr;
    esize = e ? static_cast<int>(e->size) : 1;
    if (e) ety = tran_type(const_cast<il_type*>(e));
  }
  const int32_t length = static_cast<int32_t>(c->string.length);
  // The length is in bytes, the array type needs elements: 12 bytes of 4-byte characters make 3.
  const int32_t n = esize == 2 ? length >> 1 : esize == 4 ? length >> 2 : length;
  TY* ty = Find_Derived_TY(ety, n);
  // A string in a str_seg section is its own object: an equal string
  // elsewhere must not take it out of that section (or put it there).
  const bool own = knr_mode() || string_section_in_force(c);
  ST* o = own ? New_Const_ST(length, c->string.text, ty) : Enter_Const_ST(c->string.text, length, ty);
  info.object_st = o;
  // The pool returned a string that was placed earlier, so its bytes are already in the output.
  if (o->base) return o;
  if (alloc_constant_st(o, c) == 0) return o;
  if (Query_Trace_Flag(1, 1))
    std::fprintf(out(), "%s! string%p allocated at %ld\n", " #", static_cast<void*>(o), static_cast<long>(o->ofst));
  Emit_Ascii(o->ofst, reinterpret_cast<const unsigned char*>(c->string.text), length);
  return o;
}

// Restarts the name counters and also drops local initializers still waiting, so these must have
// been taken before.
void reset_static_data() { S = data_state{}; }
