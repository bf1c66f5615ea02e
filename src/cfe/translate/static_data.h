// Static data as assembly text: every variable gets its ST and the tree by
// which expressions refer to it, and every object with static storage is
// defined in the data stream at once (section, alignment, label, ".type",
// ".size", then its bytes or ".space"). Unnamed constant objects (strings,
// aggregate images) are placed under labels of their own.
#pragma once

#include <cstdint>

struct ND;
struct ST;
struct TY;
struct il_constant;
struct il_label;
struct il_type;
struct il_routine;
struct il_variable;

// tran_variable modes.
enum : uint32_t {
  TV_FILE_POOL = 0x1,      // the ST and the reference tree in the file pool
  TV_FILE_LEVEL = 0x2,     // an sc_static variable is file-level (STATIC)
  TV_UNREFERENCED = 0x4,   // also an unreferenced external declaration
  TV_NO_SCOPE = 0x8,       // no scope number, no initialisation tree
  TV_RETRANSLATE = 0x10,   // an automatic variable with an ST is redone
  TV_SCOPED_NAME = 0x80,   // "%s.%d" with the scope number
};

void tran_variable(il_variable* v, uint32_t mode);
// Defines the unnamed statics (compound literals) whose addresses static
// data used before they were defined, and those their own data uses.
void define_forward_unnamed_statics();
// Under -g, a named file-scope integer constant the program never needs
// (its reads were folded, or there are none) still gets a description
// carrying its value, so the debugger can print it.
void tran_value_only_constant(il_variable* v);
ND* Var_Ref_Tree(il_variable* v);
void Emit_Global_Var(ST* st, int kind, int flag);
int alloc_constant_st(ST* object, il_constant* c);
int32_t Alloc_Aggregate_Constant(il_constant* c, int depth);
ST* Alloc_String_Constant(il_constant* c);
ST* New_Const_Label_ST();
// A read-only static object of `type` holding `c` (zeros without one),
// under `name`: the image a local aggregate is copied from.
ST* Emit_Readonly_Image(const char* name, il_type* type, il_constant* c);
void Prepare_Constant_Data(il_constant* c);
bool Is_Plain_Constant_Init(const il_constant* c);
ND* Const_Var_Value_Tree(il_constant* c, il_variable* v, uint32_t mode);
void Share_Const_Leaf_Home(ND* tree, ST* st);
struct flexible_extra {
  int32_t bytes;
  int32_t count;
};
// The bytes an initializer gives a flexible array member (also ends the
// frame's reallocation of a local: Flexible_Array_Extra); the pure count:
// flexible_array_initializer.
flexible_extra Flexible_Array_Extra(il_variable* v);
flexible_extra flexible_array_initializer(il_variable* v);

// The global name format applied to a name ("%s", or the prefix of control
// _sympfx before it).
const char* global_name_of(const char* name);
// The name a variable has in the object: its external (mangled) name when
// it has one, else its source name.
const char* variable_link_name(const il_variable* v);
// Whether a name may appear as a symbol or section name in the assembly
// output: letters, digits, '_', '.' and '$'.
bool is_safe_asm_name(const char* name);
// The section a routine's section attribute names, null when none (or when
// the name may not reach the assembly output: reported here, once).
const char* routine_section(il_routine* r);

// The initialisation statements made for automatic variables while a
// block's declarations are translated (taken and cleared by the caller).
ND* take_local_init_trees();

// The label ST of an IL label (made on first use).
ST* label_st_of(il_label* l);

// Forgets the unit's counters and lists (end of file, tests).
void reset_static_data();
