/*
 * Keeps the stack of open scopes and the global indices that point into it. The push functions end
 * in push_scope_request, which fills a new entry, saves the current indices, region and object
 * lifetime in it and installs those of the new scope. pop_scope_with_options runs the end-of-scope
 * checks while the entry is still on the stack, hands nested IL scopes outward and then puts the
 * saved values back. Pushes and pops must therefore nest strictly. The depth globals are positions
 * in the array, with -1 for none.
 */
#include "cfe/names/scope_stack.h"
#include "cfe/il/scope_lists.h"

#include <cstdio>
#include <cstring>

#include "cfe/diag/diag_entry.h"
#include "cfe/names/identifiers.h"
#include "cfe/driver/fe_option_proc.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/object_lifetimes.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/names/lookup_results.h"
#include "cfe/decl/decl_services.h"
#include "cfe/names/pack_expansion.h"
#include "cfe/names/scope_end.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/using_directives.h"
#include "cfe/names/xref_listing.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/types/types.h"

// The array may move whenever a push makes it grow, so a reference to an entry has to be taken
// again after a push.
scope_stack_entry* scope_stack;
int scope_stack_depth = -1;
int lookup_start_depth = -1;
int declaration_scope_depth = -1;
int function_scope_depth = -1;
int namespace_scope_depth = -1;
int template_scope_depth = -1;
int instantiation_scope_depth = -1;
int class_or_function_scope_depth = -1;
int access_check_scope_depth = -1;
il_scope* current_function_scope;
int open_walk_scope_count;
bool in_local_class;
il_scope* file_scope_il_scope;
name_list_header file_scope_names;

namespace {

int scope_stack_capacity;
il_constant** hash_block_free_list;  // chained through word 0

// Reopened scopes keep the number of the scope they reopen, because scope_depth_of_symbol matches
// a symbol to its scope by number. The kinds below take a given number too, but -1 asks for a new
// one; for the rest the given number is ignored.
bool takes_given_number(scope_kind k) {
  return k == sck_file || k == sck_namespace_extension || k == sck_namespace_reactivation ||
         k == sck_class_reactivation || k == sck_template_instantiation;
}
bool takes_given_number_unless_minus_one(scope_kind k) {
  return k == sck_func_prototype || k == sck_block || k == sck_function;
}

// Scopes whose objects live from the file scope's lifetime on: the lifetime
// current before them comes back at their pop.
bool starts_from_file_lifetime(scope_kind k) {
  return k == sck_func_prototype || k == sck_class_struct_union || k == sck_class_reactivation ||
         k == sck_template_instantiation || k == sck_pragma || k == sck_function;
}

bool needs_walk(scope_kind k) {
  return !(k == sck_block || k == sck_function || k == sck_file || k == sck_func_prototype ||
           k == sck_condition || k == sck_namespace);
}

// For a kind refused here, declaration_scope_depth stays at the enclosing scope. In C that holds
// for a struct: a tag declared among its members belongs to the scope around the struct. In C++
// the class is a declaration scope of its own.
bool declaration_scope_kind(scope_kind k) {
  if (type_modes.cplusplus)
    return !(k == sck_namespace_reactivation || k == sck_class_reactivation ||
             k == sck_instantiation_context || k == sck_pragma || k == sck_function_access ||
             k == sck_template_instantiation);
  return !(k == sck_pragma || k == sck_class_struct_union);
}

bool access_check_kind(scope_kind k) {
  return !(k == sck_func_prototype || k == sck_namespace_reactivation ||
           k == sck_function_access || k == sck_condition || k == sck_enum || k == sck_none);
}

// The scope is made in the file scope's region even when a function is being read, so it does not
// go with the function's region. The current region is put back afterwards.
il_scope* make_scope_in_file_region(scope_kind k, int32_t number, void* entity) {
  int saved;
  switch_to_file_scope_region(&saved);
  il_scope* s = make_scope(k, number, entity);
  restore_region(saved);
  return s;
}

// Entries without an IL scope are passed over. The reopened namespace matters only if the walk
// meets an instantiation context before any IL scope. With file, function, instantiation context
// and reopened namespace N on the stack, a class pushed next gets N's scope as its parent; without
// N it gets the file scope.
il_scope* enclosing_il_scope(int depth) {
  il_scope* reactivated = nullptr;
  for (int d = depth; d >= 0; --d) {
    const scope_stack_entry& e = scope_stack[d];
    if (e.scope) return e.scope;
    if (!reactivated && e.kind == sck_namespace_reactivation && e.namespace_entity)
      reactivated = e.namespace_entity->namespace_scope;
    // What an instance declares belongs to its template's namespace, not to
    // the function or class being read where it was asked for.
    if (e.kind == sck_instantiation_context) return reactivated ? reactivated : scope_stack[0].scope;
  }
  return nullptr;
}

name_list_header* namespace_names(il_namespace* ns) {
  if (!ns || !ns->header.symbol) return nullptr;
  auto* supp = static_cast<symbol_namespace_supplement*>(ns->header.symbol->supplement);
  return supp ? &supp->names : nullptr;
}

}  // namespace

// Only the pointer to the stack and its capacity are registered, not the entries. The two belong
// together, because a push compares the depth with the capacity to decide whether the array must
// grow.
void register_scope_stack_state() {
  struct row {
    void* address;
    size_t size;
  } rows[] = {
      {&scope_stack, sizeof scope_stack},
      {&scope_stack_capacity, sizeof scope_stack_capacity},
      {&scope_stack_depth, sizeof scope_stack_depth},
      {&lookup_start_depth, sizeof lookup_start_depth},
      {&declaration_scope_depth, sizeof declaration_scope_depth},
      {&function_scope_depth, sizeof function_scope_depth},
      {&namespace_scope_depth, sizeof namespace_scope_depth},
      {&template_scope_depth, sizeof template_scope_depth},
      {&instantiation_scope_depth, sizeof instantiation_scope_depth},
      {&class_or_function_scope_depth, sizeof class_or_function_scope_depth},
      {&access_check_scope_depth, sizeof access_check_scope_depth},
      {&current_function_scope, sizeof current_function_scope},
      {&open_walk_scope_count, sizeof open_walk_scope_count},
      {&in_local_class, sizeof in_local_class},
      {&file_scope_il_scope, sizeof file_scope_il_scope},
      {&file_scope_names, sizeof file_scope_names},
      {&innermost_function_constant_table, sizeof innermost_function_constant_table},
  };
  for (const row& r : rows) register_tu_variable(r.size, r.address, TU_SLOT_NONE);
}

// A block from the free list still holds old contents and, in word 0, the link to the next free
// block, so all 32 words are cleared before it is handed out.
il_constant** alloc_scope_hash_block() {
  il_constant** b = hash_block_free_list;
  if (b) {
    hash_block_free_list = reinterpret_cast<il_constant**>(b[0]);
    std::memset(b, 0, 32 * sizeof(il_constant*));
    return b;
  }
  return static_cast<il_constant**>(alloc_in_region(32 * sizeof(il_constant*), 0));
}

// The link overwrites word 0 of the block, so the caller must be done with its contents. A null
// block is not accepted.
void free_scope_hash_block(il_constant** block) {
  block[0] = reinterpret_cast<il_constant*>(hash_block_free_list);
  hash_block_free_list = block;
}

void reset_scope_stack() {
  scope_stack_depth = -1;
  lookup_start_depth = declaration_scope_depth = function_scope_depth = -1;
  namespace_scope_depth = template_scope_depth = instantiation_scope_depth = -1;
  class_or_function_scope_depth = access_check_scope_depth = -1;
  current_function_scope = nullptr;
  open_walk_scope_count = 0;
  in_local_class = false;
  file_scope_il_scope = nullptr;
  file_scope_names = name_list_header{};
  // The pointer and the capacity are cleared together: the next push then finds no room and starts
  // a new array of 30 entries.
  scope_stack = nullptr;
  scope_stack_capacity = 0;
  hash_block_free_list = nullptr;
  innermost_function_constant_table = nullptr;
}

il_scope* push_scope(int32_t number, scope_kind kind, void* assoc_entity, il_routine* routine,
                     il_namespace* namespace_entity, il_scope* block_scope,
                     name_list_header* header, uint32_t flags) {
  scope_push_request r;
  r.number = number;
  r.kind = kind;
  r.assoc_entity = assoc_entity;
  r.routine = routine;
  r.namespace_entity = namespace_entity;
  r.block_scope = block_scope;
  r.header = header;
  r.flags = flags;
  return push_scope_request(r);
}

il_scope* push_scope_request(const scope_push_request& request) {
  int32_t number = request.number;
  scope_kind kind = request.kind;
  void* assoc_entity = request.assoc_entity;
  il_routine* routine = request.routine;
  il_namespace* namespace_entity = request.namespace_entity;
  il_scope* block_scope = request.block_scope;
  name_list_header* header = request.header;
  uint32_t flags = request.flags;
  int enclosing = scope_stack_depth;
  // Capacity goes from 0 to 30 at the first push and to 60 at the 31st, when enclosing is 29 and
  // 29 + 1 reaches 30.
  if (enclosing + 1 >= scope_stack_capacity) {
    // Doubling: a fixed step made deep nesting copy the stack quadratically.
    scope_stack_capacity = scope_stack_capacity < 30 ? 30 : scope_stack_capacity * 2;
    scope_stack = static_cast<scope_stack_entry*>(
        realloc_heap_tracked(scope_stack_capacity * sizeof(scope_stack_entry), scope_stack));
  }
  int depth = ++scope_stack_depth;
  // The reference is taken only after the array has grown. The slot may hold what an earlier,
  // popped scope left, so the entry is reset first.
  scope_stack_entry& e = scope_stack[depth];
  e = scope_stack_entry{};
  e.saved_stdc_states[0] = stdc_fp_contract_state;
  e.saved_stdc_states[1] = stdc_fenv_access_state;
  e.saved_stdc_states[2] = stdc_cx_limited_range_state;
  e.saved_linkage_is_c = current_linkage_is_c != 0;
  // A template instance is not affected by an extern "C" block around the place that asked for it.
  // The old value was saved just above, and the pop restores it for these same two kinds.
  if (kind == sck_template_instantiation || kind == sck_instantiation_context) current_linkage_is_c = 0;

  if (!takes_given_number(kind) &&
      !(takes_given_number_unless_minus_one(kind) && number != -1))
    number = new_entity_number();
  e.number = number;
  e.kind = kind;
  if (needs_walk(kind)) ++open_walk_scope_count;

  // IL scope and region.
  e.saved_region = current_region;
  e.region = enclosing >= 0 ? scope_stack[enclosing].region : current_region;
  il_scope* made = nullptr;
  switch (kind) {
    case sck_file:
      current_region = file_scope_region;
      if (!file_scope_il_scope) file_scope_il_scope = make_scope(sck_file, number, nullptr);
      e.scope = file_scope_il_scope;
      e.region = file_scope_region;
      break;
    case sck_function:
      // Making the function's region also makes it current. Its number is stored in the routine
      // because the later completion of the routine looks it up by region.
      made = new_region_with_scope(sck_function, number, routine);
      if (routine) routine->region = current_region;
      e.region = current_region;
      break;
    case sck_namespace:
    case sck_class_struct_union:
    case sck_enum:
      made = make_scope_in_file_region(kind, number, assoc_entity);
      break;
    case sck_instantiation_context:
      // An instance asked for inside a function body is read as at file
      // scope and outlives that body: what it makes is not the body's.
      current_region = file_scope_region;
      e.region = file_scope_region;
      break;
    case sck_condition:
      made = make_scope(kind, number, assoc_entity);
      break;
    case sck_block:
      e.scope = block_scope;
      break;
    case sck_namespace_extension:
      // A reopened namespace lists what it declares in its own scope.
      if (namespace_entity && !namespace_entity->is_alias) e.scope = namespace_entity->namespace_scope;
      break;
    default:
      break;
  }
  if (made) {
    e.scope = made;
    // The search starts at the enclosing entry. The new entry already has its scope set, so a
    // search from the new depth would make the scope its own parent.
    made->parent = enclosing_il_scope(enclosing);
    if (kind == sck_condition && enclosing >= 0) {
      // A condition's scope belongs to the enclosing entry's children.
      scope_stack_entry& outer = scope_stack[enclosing];
      if (outer.child_scopes_tail)
        outer.child_scopes_tail->next = made;
      else
        outer.child_scopes_head = made;
      outer.child_scopes_tail = made;
    }
  }
  // A depth of -1 means that the scope has no place on the stack yet. A scope that already has
  // one, such as the scope of a reopened namespace, keeps it.
  if (e.scope && e.scope->depth == -1) e.scope->depth = depth;
  if (kind == sck_class_struct_union && assoc_entity) {
    auto* cls = static_cast<il_type*>(assoc_entity);
    if (cls->header.symbol && cls->header.symbol->supplement)
      static_cast<symbol_class_supplement*>(cls->header.symbol->supplement)->scope_number = number;
    if (is_class_type(cls) && made) cls->class_part.class_supplement->member_scope = made;
  }
  if (kind == sck_namespace && namespace_entity && made) {
    // From now on push_namespace_scope finds this scope and opens the namespace as an extension
    // instead of making a second scope.
    namespace_entity->namespace_scope = made;
    made->associated_entity = namespace_entity;
  }

  e.assoc_entity = assoc_entity;
  e.routine = routine;
  e.namespace_entity = namespace_entity;
  e.start_position = error_position;
  if (flags & psf_own_table) set_scope_flag(e, sfl_own_table);
  if (flags & psf_flag_0) e.flags[10 - 5] |= 0x04;
  if (flags & psf_flag_10) e.flags[12 - 5] |= 0x02;
  if (flags & psf_flag_12) e.flags[12 - 5] |= 0x80;
  if (flags & psf_flag_16) e.flags[13 - 5] |= 0x02;
  if (flags & psf_flag_20) e.flags[7 - 5] |= 0x01;
  if (kind == sck_template_declaration || (flags & psf_template_decl_context))
    set_scope_flag(e, sfl_template_decl_context);
  if (kind == sck_template_instantiation) {
    if (flags & psf_template_pattern) set_scope_flag(e, sfl_template_pattern);
    if (flags & psf_template_scope_2) set_scope_flag(e, sfl_template_scope_2);
    if (flags & psf_flag_13) e.flags[6 - 5] |= 0x80;
    if (flags & psf_record_poi) set_scope_flag(e, sfl_record_poi);
  }
  e.template_params = request.template_params;
  e.template_symbol = request.template_symbol;
  e.instantiation_record = request.instantiation_record;
  if (in_local_class) set_scope_flag(e, sfl_local_class);
  e.context_boundary = e.context_enclosing = e.context_second = -1;
  e.depth_before_push = -2;  // not pushed by a family
  e.saved_class_depth_for_reactivation = -1;
  // Links an entry to the nearest class definition beneath it, so the pop can step from class to
  // class. With file 0, class 1, function 2 and block 3, the function sees the class directly
  // below and stores 1, and the block copies that 1 from the function.
  e.class_definition_below = enclosing < 0 ? -1
                             : scope_stack[enclosing].kind == sck_class_struct_union
                                 ? enclosing
                                 : scope_stack[enclosing].class_definition_below;
  if (enclosing >= 0) {
    const scope_stack_entry& outer = scope_stack[enclosing];
    // Inherited flags: the full walk, the template context bits, the
    // GNU template context and use marking.
    if (kind != sck_file) set_scope_flag(e, sfl_full_walk, scope_flag(outer, sfl_full_walk));
    e.flags[6 - 5] |= outer.flags[6 - 5] & 0x1F;
    e.flags[12 - 5] |= outer.flags[12 - 5] & 0x78;
    if (scope_flag(outer, sfl_packs)) set_scope_flag(e, sfl_packs);
  }
  if (type_modes.cplusplus) {
    // A class with bases is treated like a reopened scope, since its names may come from a base
    // class. Through the inheritance above, entries pushed on top of it get the flag too.
    bool has_bases = kind == sck_class_struct_union && assoc_entity &&
                     is_class_type(static_cast<il_type*>(assoc_entity)) &&
                     static_cast<il_type*>(assoc_entity)->class_part.class_supplement &&
                     static_cast<il_type*>(assoc_entity)->class_part.class_supplement->base_classes;
    if (kind == sck_namespace_extension || kind == sck_namespace_reactivation ||
        kind == sck_class_reactivation || kind == sck_template_instantiation || has_bases)
      set_scope_flag(e, sfl_full_walk);
  }

  // Saved index globals.
  e.saved_declaration_scope_depth = declaration_scope_depth;
  e.saved_template_scope_depth = template_scope_depth;
  e.saved_instantiation_scope_depth = instantiation_scope_depth;
  e.saved_function_scope_depth = function_scope_depth;
  e.saved_class_or_function_scope_depth = class_or_function_scope_depth;
  e.saved_access_check_scope_depth = access_check_scope_depth;
  e.saved_namespace_scope_depth = namespace_scope_depth;
  e.saved_lookup_start_depth = lookup_start_depth;
  e.saved_function_scope = current_function_scope;

  // Lookup chain.
  if (kind == sck_instantiation_context)
    e.lookup_parent = 0;
  else
    e.lookup_parent = kind == sck_file ? -1 : lookup_start_depth;
  // The entry's lookup parent was read from this variable first; in the other order the entry
  // would become its own parent and lookup would not end.
  lookup_start_depth = depth;
  // Of the three, only instantiation_scope_depth really depends on the flag: further down,
  // template_scope_depth is reset for this kind in any case, and access_check_scope_depth is set
  // anew at each push.
  if (kind == sck_instantiation_context && (flags & psf_reset_template_indices)) {
    instantiation_scope_depth = template_scope_depth = access_check_scope_depth = -1;
  }

  // Index globals.
  if (declaration_scope_kind(kind)) declaration_scope_depth = depth;
  switch (kind) {
    case sck_function:
      function_scope_depth = depth;
      current_function_scope = e.scope;
      class_or_function_scope_depth = depth;
      break;
    case sck_file:
    case sck_namespace:
    case sck_namespace_extension:
      namespace_scope_depth = depth;
      function_scope_depth = -1;
      current_function_scope = nullptr;
      break;
    case sck_class_struct_union:
    case sck_class_reactivation:
      class_or_function_scope_depth = depth;
      function_scope_depth = -1;
      // The saved depth is tested because function_scope_depth was set to -1 on the line before.
      if (type_modes.cplusplus && e.saved_function_scope_depth >= 0) in_local_class = true;
      break;
    case sck_template_declaration:
      template_scope_depth = depth;
      break;
    case sck_template_instantiation:
      instantiation_scope_depth = depth;
      function_scope_depth = -1;
      break;
    case sck_instantiation_context:
      // An instance made in a function or template is read as at file
      // scope: none of the functions, classes or templates around it is open.
      function_scope_depth = -1;
      current_function_scope = nullptr;
      template_scope_depth = -1;
      class_or_function_scope_depth = -1;
      in_local_class = false;
      innermost_function_constant_table = nullptr;
      break;
    default:
      break;
  }
  access_check_scope_depth = access_check_kind(kind) ? depth : -1;
  if (kind == sck_function) innermost_function_constant_table = &e.local_constant_table;

  // Name-list header.
  switch (kind) {
    case sck_class_struct_union:
    case sck_class_reactivation:
      e.name_table = class_member_names(static_cast<il_type*>(assoc_entity));
      break;
    case sck_namespace:
    case sck_namespace_extension:
    case sck_namespace_reactivation:
      e.name_table = namespace_names(namespace_entity);
      break;
    case sck_file:
      e.name_table = &file_scope_names;
      break;
    default:
      e.name_table = header;
      break;
  }
  e.block_run_base = -2;
  if ((kind == sck_block || kind == sck_condition || kind == sck_function) && depth > 0 &&
      e.lookup_parent == depth - 1 && !(entry_names(&e)->flags & 0x01)) {
    // A run is a series of block, condition and function entries, each looked up directly through
    // the one below; its base is the entry beneath the run, and -2 means no run. With file 0,
    // function 1 and blocks 2 and 3, the function finds -2 in the file entry and takes base 0, and
    // both blocks copy that 0.
    int below = scope_stack[depth - 1].block_run_base;
    e.block_run_base = below >= -1 ? below : depth - 1;
  }

  // Object lifetimes (C++, and the file scope in C).
  e.saved_lifetime = current_object_lifetime;
  if (kind == sck_file) {
    e.lifetime = file_scope_root_lifetime();
    current_object_lifetime = e.lifetime;
  } else if (type_modes.cplusplus) {
    if (starts_from_file_lifetime(kind)) current_object_lifetime = file_scope_root_lifetime();
    // A lifetime given in the request is taken over as it is. Otherwise only block, condition and
    // function scopes start one of their own; other kinds leave the entry without a lifetime, so
    // their pop has none to end.
    if (request.lifetime) {
      current_object_lifetime = request.lifetime;
      e.lifetime = request.lifetime;
    } else if (kind == sck_block || kind == sck_condition || kind == sck_function) {
      e.lifetime = push_new_object_lifetime(OLK_BLOCK, e.scope, iek_scope);
    }
  }

  if (std::FILE* xref = xref_output()) {
    int outer = enclosing >= 0 ? scope_stack[enclosing].number : 0;
    std::fprintf(xref, "-SCOPE %1d %1d %s\n", outer, e.number, scope_kind_names[kind] + 4);
  }
  return e.scope;
}

il_scope* push_scope_simple(scope_kind kind, void* entity, il_routine* routine, int32_t number) {
  return push_scope(number, kind, entity, routine, nullptr, nullptr, nullptr, 0);
}

// With own_table set, the pop skips the end-of-scope checks for this entry, so its names are not
// unbound there.
il_scope* push_file_scope(bool own_table) {
  il_scope* s = push_scope(0, sck_file, nullptr, nullptr, nullptr, nullptr, nullptr,
                           own_table ? uint32_t{psf_own_table} : 0u);
  apply_namespace_using_directives(scope_stack_depth, nullptr);
  return s;
}

void push_unit_file_scope() {
  push_file_scope(false);
  if (current_tu) current_tu->file_scope = file_scope_il_scope;
}

// The IL scope is made before the push, which takes it as an argument, but its number is known
// only afterwards and is copied from the entry. The parent search starts one entry down, or it
// would find the block itself. The block waits in the outer entry's child list until that entry is
// popped.
il_scope* push_block_scope() {
  il_scope* block = make_scope(sck_block, -1, nullptr);
  il_scope* s = push_scope(-1, sck_block, nullptr, nullptr, nullptr, block, nullptr, 0);
  block->number = scope_stack[scope_stack_depth].number;
  block->depth = scope_stack_depth;
  if (scope_stack_depth > 0) {
    il_scope* parent = enclosing_il_scope(scope_stack_depth - 1);
    block->parent = parent;
    scope_stack_entry& outer = scope_stack[scope_stack_depth - 1];
    if (outer.child_scopes_tail)
      outer.child_scopes_tail->next = block;
    else
      outer.child_scopes_head = block;
    outer.child_scopes_tail = block;
  }
  return s;
}

// The push uses the caller's lifetime instead of starting a new one. Unlike push_block_scope, this
// sets no parent and does not enter the block in the outer entry's child list.
il_scope* push_block_scope_with_lifetime(il_object_lifetime* lifetime) {
  il_scope* block = make_scope(sck_block, -1, nullptr);
  scope_push_request r;
  r.kind = sck_block;
  r.block_scope = block;
  r.lifetime = lifetime;
  il_scope* s = push_scope_request(r);
  block->number = scope_stack[scope_stack_depth].number;
  block->depth = scope_stack_depth;
  return s;
}

// The body's block shares the number, IL scope and lifetime of the routine's scope, so a symbol
// carrying that number is found at the block, the innermost entry that has it. Without a routine
// scope the number -1 makes the push assign a new one.
il_scope* push_function_body_scope(fe_symbol* parameters, il_scope* routine_scope) {
  scope_push_request r;
  r.kind = sck_block;
  r.number = routine_scope ? routine_scope->number : -1;
  r.block_scope = routine_scope;
  r.lifetime = routine_scope ? routine_scope->lifetime : nullptr;
  il_scope* s = push_scope_request(r);
  scope_stack_entry& e = scope_stack[scope_stack_depth];
  // The parameters stay in the prototype's list; the block binds them.
  for (fe_symbol* p = parameters; p; p = p->next_in_scope) enter_symbol_in_scope(p, scope_stack_depth, false);
  (void)e;
  return s;
}

// The entry keeps a pointer to the caller's header as its name list, so the header must live until
// the pop.
il_scope* push_block_scope_with_state(name_list_header* header) {
  if (header) *header = name_list_header{};
  scope_push_request r;
  r.kind = sck_block;
  r.header = header;
  return push_scope_request(r);
}

il_scope* push_block_scope_marked(name_list_header* header) {
  il_scope* s = push_block_scope_with_state(header);
  scope_stack_entry& e = scope_stack[scope_stack_depth];
  set_scope_flag(e, sfl_for_init);
  // The push may leave the entry without an IL scope. One is made here, with its parent sought
  // from the entry below, and the return value falls back to it.
  if (!e.scope) {
    e.scope = make_scope(sck_block, e.number, nullptr);
    e.scope->depth = scope_stack_depth;
    e.scope->parent = enclosing_il_scope(scope_stack_depth - 1);
  }
  return s ? s : e.scope;
}

il_scope* push_function_scope(il_routine* routine) {
  return push_scope(-1, sck_function, routine, routine, nullptr, nullptr, nullptr, 0);
}

// A first opening makes the IL scope; a later one reuses it with its number. The using-directives
// are applied again at each reopening because every pop drops those of its entry.
il_scope* push_namespace_scope(il_namespace* ns) {
  if (!ns->namespace_scope)
    return push_scope(-1, sck_namespace, nullptr, nullptr, ns, nullptr, nullptr, 0);
  il_scope* s = push_scope(ns->namespace_scope->number, sck_namespace_extension, nullptr, nullptr,
                           ns, nullptr, nullptr, 0);
  apply_namespace_using_directives(scope_stack_depth, ns);
  return s;
}

namespace {

il_namespace* enclosing_namespace(const il_namespace* ns) {
  const il_scope* parent = ns->header.parent_scope;
  if (!parent || parent->kind != sck_namespace) return nullptr;
  return static_cast<il_namespace*>(parent->associated_entity);
}

// Goes out to the outermost namespace before it pushes anything, so the scopes open from the
// outside in. For A::B::C the result is 3.
int push_namespace_chain(il_namespace* ns) {
  int pushed = 0;
  if (il_namespace* outer = enclosing_namespace(ns)) pushed = push_namespace_chain(outer);
  push_namespace_scope(ns);
  return pushed + 1;
}

}  // namespace

// If the namespace is already on top, only a use count goes up. Otherwise the top entry records
// how many scopes were pushed with it: 2 for A::B::C, so that pop_namespace_scopes pops 3.
void push_namespace_extension_scopes(il_namespace* ns, bool force) {
  if (!force && scope_stack_depth >= 0) {
    scope_stack_entry& top = scope_stack[scope_stack_depth];
    if ((top.kind == sck_namespace || top.kind == sck_namespace_extension) &&
        top.namespace_entity == ns) {
      ++top.reuse_count;
      return;
    }
  }
  int pushed = push_namespace_chain(ns);
  scope_stack[scope_stack_depth].pushed_with = pushed - 1;
}

// Undoes one push_namespace_extension_scopes, so the same entry must be on top again. The count is
// read before the loop because the pops take that entry away.
void pop_namespace_scopes() {
  scope_stack_entry& top = scope_stack[scope_stack_depth];
  if (top.reuse_count > 0) {
    --top.reuse_count;
    return;
  }
  int count = top.pushed_with + 1;
  for (int i = 0; i < count; ++i) pop_scope();
}

// The entry stays on the stack until the checks, using-directives, lifetimes and nested scopes are
// dealt with, since these steps use its depth or the indices set for it. Restoring the saved
// values comes last.
void pop_scope_with_options(uint32_t flags) {
  int depth = scope_stack_depth;
  scope_stack_entry& e = scope_stack[depth];
  scope_kind kind = e.kind;
  if (kind == sck_block || kind == sck_function)
    for (int i = 0; i < 3; ++i) set_stdc_pragma_state(i + 1, e.saved_stdc_states[i]);
  if (kind == sck_template_instantiation || kind == sck_instantiation_context)
    current_linkage_is_c = e.saved_linkage_is_c;
  bool own_table_file_scope = kind == sck_file && scope_flag(e, sfl_own_table);
  // A class reopened while its definition is still being read (a member
  // template instance its member declarations need): its names stay bound
  // for the definition, which checks and unbinds them when it ends.
  bool still_open = false;
  if (kind == sck_class_reactivation)
    for (int d = e.class_definition_below; d >= 0 && !still_open; d = scope_stack[d].class_definition_below)
      still_open = scope_stack[d].assoc_entity == e.assoc_entity;
  // Likewise a namespace reopened for a template's instance while its
  // first opening is still being read: its names stay bound for that.
  if (kind == sck_namespace_reactivation)
    for (int d = depth - 1; d >= 0 && !still_open; --d)
      still_open = scope_stack[d].kind == sck_namespace && scope_stack[d].namespace_entity == e.namespace_entity;
  if (!own_table_file_scope && !still_open) {
    if (kind == sck_file) end_of_file_declarations();
    il_routine* routine = e.routine;
    // For a scope with no routine of its own the innermost open function is used. The check of
    // parameters needs it, and function_scope_depth has not been restored yet.
    if (!routine && function_scope_depth >= 0) routine = scope_stack[function_scope_depth].routine;
    end_scope_checks(entry_names(&e), e.scope, kind, false, flags, routine);
    if (kind == sck_file) report_deferred_inline_checks();
  }
  if (kind == sck_file || kind == sck_namespace || kind == sck_namespace_extension) {
    entry_names(&e)->complete = 1;
    // Reopened, the namespace's names are found on the member chain.
    if (kind != sck_file) entry_names(&e)->flags |= 0x01;
  }
  drop_using_directives_of_entry(depth);
  if (e.pack_references) report_unexpanded_packs(depth);
  if (kind == sck_file) {
    current_object_lifetime = e.saved_lifetime;
  } else if (type_modes.cplusplus) {
    // When the statement list is dropped, the current lifetime just steps out to its parent,
    // without pop_object_lifetime. Otherwise a lifetime is popped only if it is this entry's and
    // still the current one.
    if (kind == sck_block && (flags & 0x8000)) {
      if (current_object_lifetime && current_object_lifetime->parent)
        current_object_lifetime = current_object_lifetime->parent;
    } else if ((kind == sck_block || kind == sck_condition || kind == sck_function) && e.lifetime &&
               current_object_lifetime == e.lifetime) {
      pop_object_lifetime();
    }
    if (starts_from_file_lifetime(kind)) current_object_lifetime = e.saved_lifetime;
  }

  // Scopes made inside this one go to its IL scope, else to the enclosing entry.
  if (e.child_scopes_head) {
    // A reopened scope may already have nested scopes, so the new ones are added at the end of its
    // list.
    if (e.scope) {
      il_scope** link = &e.scope->nested_scopes;
      while (*link) link = &(*link)->next;
      *link = e.child_scopes_head;
    } else if (depth > 0) {
      scope_stack_entry& outer = scope_stack[depth - 1];
      if (outer.child_scopes_tail)
        outer.child_scopes_tail->next = e.child_scopes_head;
      else
        outer.child_scopes_head = e.child_scopes_head;
      outer.child_scopes_tail = e.child_scopes_tail;
    }
  }

  // A routine whose body is kept is queued for later, and any other is completed at once. Either
  // way this comes before the region is trimmed. The IL scope's depth goes back to -1, as it has
  // no place on the stack any more.
  if (kind == sck_function) {
    if (e.routine) {
      if (e.routine->routine_flags[11] & rf11_body_kept)
        queue_pending_function_scope(e.routine, false);
      else
        complete_pending_function_scope(e.region, false);
    }
    clear_function_constant_table(&e.local_constant_table);
    if (e.scope) e.scope->depth = -1;
    // The routine's region keeps what was made, later allocations start afresh.
    if (e.region != file_scope_region) trim_region(e.region);
  }

  if (needs_walk(kind)) --open_walk_scope_count;
  lookup_start_depth = e.saved_lookup_start_depth;
  if (current_region != e.saved_region) current_region = e.saved_region;
  // The entry is still read after the depth goes down. Its slot stays intact until the next push
  // reuses it, so no scope may be pushed before the restoring is finished.
  --scope_stack_depth;
  declaration_scope_depth = e.saved_declaration_scope_depth;
  function_scope_depth = e.saved_function_scope_depth;
  namespace_scope_depth = e.saved_namespace_scope_depth;
  template_scope_depth = e.saved_template_scope_depth;
  instantiation_scope_depth = e.saved_instantiation_scope_depth;
  class_or_function_scope_depth = e.saved_class_or_function_scope_depth;
  access_check_scope_depth = e.saved_access_check_scope_depth;
  current_function_scope = e.saved_function_scope;
  in_local_class = scope_stack_depth >= 0 && scope_flag(scope_stack[scope_stack_depth], sfl_local_class);
  if (kind == sck_class_struct_union && type_modes.cplusplus && function_scope_depth >= 0)
    in_local_class = false;
  innermost_function_constant_table =
      function_scope_depth >= 0 ? &scope_stack[function_scope_depth].local_constant_table
                                : nullptr;
  // The restored depth is tested, so the function just popped does not hold the queue back, but an
  // enclosing one that is open again does.
  if (function_scope_depth < 0 && pending_function_scopes_exist()) complete_pending_scopes();
}

void pop_scope() { pop_scope_with_options(0); }

void pop_block_scope(bool keep_statement_list) {
  pop_scope_with_options(keep_statement_list ? 0 : 0x8000);
}

// File and namespace scopes have lists that can be found without the stack, which lets
// end_nested_scope_checks use this after they are popped. Any other scope is found only while it
// is open; after that the result is null.
name_list_header* name_table_for_scope(const il_scope* scope) {
  if (!scope) return nullptr;
  if (scope->kind == sck_file) return &file_scope_names;
  if (scope->kind == sck_namespace)
    return namespace_names(static_cast<il_namespace*>(scope->associated_entity));
  for (int d = scope_stack_depth; d >= 0; --d)
    if (scope_stack[d].scope == scope) return entry_names(&scope_stack[d]);
  return nullptr;
}

// Returns the innermost entry with the symbol's scope number, or -1 if that scope is not open, in
// which case inside_function is left false. Reopened classes and namespaces are passed over
// although their number may match. A symbol counts as inside a function when a function entry lies
// at or below the match, or when the entry is marked as within a local class.
int scope_depth_of_symbol(const fe_symbol* s, bool* inside_function) {
  if (inside_function) *inside_function = false;
  for (int d = scope_stack_depth; d >= 0; --d) {
    const scope_stack_entry& e = scope_stack[d];
    if (e.kind == sck_class_reactivation || e.kind == sck_namespace_reactivation) continue;
    if (e.number != s->scope_number) continue;
    if (inside_function) {
      for (int f = d; f >= 0; --f)
        if (scope_stack[f].kind == sck_function) *inside_function = true;
      if (scope_flag(e, sfl_local_class)) *inside_function = true;
    }
    return d;
  }
  return -1;
}

il_scope* innermost_function_scope() {
  return function_scope_depth >= 0 ? scope_stack[function_scope_depth].scope : nullptr;
}
