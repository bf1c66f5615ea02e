/*
 * Links types, variables, constants and other entries into the lists of the IL scope that owns
 * them, and finds that scope again later. The add functions choose a scope from a scope stack
 * depth or from the entity itself, link the item with append_to_list, and then record the owner
 * through set_entity_scope. A file-scope-region entity owned by a function's local scope gets a
 * null parent_scope and a record on the function's orphan list instead, which
 * parent_scope_of_entity reads back. The code relies on the scope stack, current_function_scope
 * and current_region, and init_scope_lists_for_tu must run before a unit fills its lists.
 */
#include "cfe/il/il_scope_lists.h"

#include <unordered_map>

#include "cfe/driver/mem_manage.h"
#include "cfe/driver/nesting.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/types/type_walk.h"
#include "cfe/types/types.h"

// Kept in the order in which save_scope_lists meets the scopes.
il_scope_orphaned_list_header* scope_list_headers;

namespace {

// The last entry of each list of a file-scope-region scope, so that
// appending does not walk the list. Block scopes go away with their
// regions and keep short lists: they are walked.
std::unordered_map<const void*, void*> list_tails;
// Starts at 1 because make_class_scope takes a number of 0 or less to mean that none was given.
int next_class_scope_number = 1;

// Links the item behind the last entry. The item must not be on another list through the same next
// field, because that link is cleared first.
template <typename T>
void append_to_list(il_scope* scope, T** head, T* item) {
  item->next = nullptr;
  const bool cached = scope && il_in_file_scope_region(scope);
  T* tail = nullptr;
  if (cached) {
    auto it = list_tails.find(head);
    if (it != list_tails.end()) tail = static_cast<T*>(it->second);
  }
  if (!*head) {
    *head = item;
  } else {
    // The cached tail is only a starting point. The walk goes on from it, so entries linked behind
    // it without the cache are still found.
    if (!tail) tail = *head;
    while (tail->next) tail = tail->next;
    tail->next = item;
  }
  // The key is the address of the head field, so each list of a scope has its own cached tail.
  if (cached) list_tails[head] = item;
}

// Unlinks an item; keeps the cached tail right.
template <typename T>
bool remove_from_list(T** head, T* item) {
  T* prev = nullptr;
  for (T* e = *head; e; prev = e, e = e->next) {
    if (e != item) continue;
    if (prev)
      prev->next = e->next;
    else
      *head = e->next;
    // Taking B out of the list A, B moves the cached tail back to A. Taking out a sole entry drops
    // the record, so the next append starts from the head again.
    auto it = list_tails.find(head);
    if (it != list_tails.end() && it->second == item) {
      if (prev)
        it->second = prev;
      else
        list_tails.erase(it);
    }
    item->next = nullptr;
    return true;
  }
  return false;
}

il_scope* file_scope_of_unit() {
  // A unit whose file_scope is still null falls back to the scope stack's file scope.
  if (current_tu && current_tu->file_scope) return current_tu->file_scope;
  return file_scope_il_scope;
}

// Depth -1 fails this test, so loops that count down the stack can use it as their end condition.
bool valid_depth(int depth) { return scope_stack && depth >= 0 && depth <= scope_stack_depth; }

// The IL scope of the function level at or below a depth.
il_scope* function_scope_at(int depth) {
  // The innermost open function scope, when it is at or below the depth
  // (no class scope above it: a class resets the index), saves the walk
  // down the stack, which made deep nesting quadratic.
  if (function_scope_depth >= 0 && depth >= function_scope_depth && depth <= scope_stack_depth &&
      scope_stack[function_scope_depth].kind == sck_function)
    return get_il_scope_of_scope_entry(function_scope_depth);
  // The walk starts at the given depth, so a function opened above that depth is not returned.
  for (int d = depth; valid_depth(d); --d)
    if (scope_stack[d].kind == sck_function) return get_il_scope_of_scope_entry(d);
  return nullptr;
}

// Null when the parent is not a class scope, and also for an orphaned entity, whose parent_scope
// is null.
il_type* class_of(const il_entity_header* entity) {
  const il_scope* p = entity->parent_scope;
  return p && p->kind == sck_class_struct_union ? static_cast<il_type*>(p->associated_entity) : nullptr;
}

// Decides between a scope's two variable lists: these storage classes go to automatic_variables,
// others such as sc_static to variables.
bool automatic_storage(storage_class sc) {
  return sc == sc_auto || sc == sc_typedef || sc == sc_register || sc == sc_asm;
}

}  // namespace

// --- Scope creation ----------------------------------------------------------------------------

void add_child_scope(il_scope* scope, int depth) {
  // Children are linked in the order they are added. An invalid depth, such as the -1 that stands
  // below level 0, leaves the scope with a cleared link and no parent list.
  scope->next = nullptr;
  if (!valid_depth(depth)) return;
  scope_stack_entry& level = scope_stack[depth];
  if (level.child_scopes_tail)
    level.child_scopes_tail->next = scope;
  else
    level.child_scopes_head = scope;
  level.child_scopes_tail = scope;
}

// Returns the scope of a stack level and makes it on first use for blocks and prototypes. A level
// of another kind that has no scope yet gives null, so callers need a fallback or must give up.
il_scope* get_il_scope_of_scope_entry(int depth) {
  if (!valid_depth(depth)) return nullptr;
  scope_stack_entry& level = scope_stack[depth];
  if (level.scope) return level.scope;
  il_scope* scope = nullptr;
  const int saved = current_region;
  if (level.kind == sck_block) {
    // The scope is made under the region of its own block, not the one that happens to be current,
    // and the caller's region is put back right after.
    current_region = level.region;
    scope = make_scope(sck_block, level.number, nullptr);
    current_region = saved;
    level.scope = scope;
    add_child_scope(scope, depth - 1);
  } else if (level.kind == sck_func_prototype) {
    current_region = file_scope_region;
    scope = make_scope(sck_func_prototype, level.number, nullptr);
    current_region = saved;
    level.scope = scope;
    // A prototype directly inside another one, as with a parameter of function pointer type,
    // becomes its child. The recursive call makes the outer scope first if it does not exist yet.
    if (depth > 0 && scope_stack[depth - 1].kind == sck_func_prototype) {
      add_child_scope(scope, depth - 1);
      scope->parent = get_il_scope_of_scope_entry(depth - 1);
    }
    // Typerefs are skipped so that the link is stored in the supplement of the routine type
    // itself.
    if (il_type* routine = skip_typerefs(static_cast<il_type*>(level.assoc_entity))) {
      if (routine->kind == tk_routine) {
        routine->routine.routine_supplement->prototype_scope = scope;
        scope->associated_entity = routine;
      }
    }
  } else {
    return nullptr;
  }
  scope->depth = depth;
  return scope;
}

int class_scope_number_state() { return next_class_scope_number; }
void set_class_scope_number_state(int n) { next_class_scope_number = n; }

il_scope* make_class_scope(il_type* cls) {
  const int saved = current_region;
  current_region = file_scope_region;
  int32_t number = 0;
  if (cls->header.symbol && cls->header.symbol->supplement &&
      (cls->header.symbol->kind == sk_class_or_struct || cls->header.symbol->kind == sk_union))
    number = static_cast<symbol_class_supplement*>(cls->header.symbol->supplement)->scope_number;
  // A positive number from the class symbol is kept. Otherwise the counter supplies one: with the
  // counter at 7 the class gets 7 and the counter moves to 8.
  if (number <= 0) number = next_class_scope_number++;
  il_scope* scope = make_scope(sck_class_struct_union, number, cls);
  current_region = saved;
  scope->parent = cls->header.parent_scope;
  cls->class_part.class_supplement->member_scope = scope;
  return scope;
}

// --- Entity scopes and orphans ---------------------------------------------------------------

void add_orphaned_entity(il_scope* function_scope, il_entity_header* entity, il_entry_kind kind,
                         il_scope* scope) {
  const auto* routine = static_cast<const il_routine*>(function_scope->associated_entity);
  const int saved = current_region;
  // The record is reached only through the function scope's list, so it is made under the
  // routine's region when the routine has one.
  if (routine && routine->region) current_region = routine->region;
  il_orphaned_entity* record = make_orphaned_entity_record();
  current_region = saved;
  record->scope = scope;
  record->entity_kind = kind;
  record->entity = entity;
  // Records are added in front, so a search meets the newest one for an entity first.
  record->next = function_scope->orphaned_entities;
  function_scope->orphaned_entities = record;
}

// Records which scope owns an entity, without linking the entity into that scope's lists. For a
// null scope or one in a file-scope region, setting parent_scope is all that happens. For a local
// scope, the enclosing routine is recorded as well.
void set_entity_scope(il_scope* scope, il_entity_header* entity, il_entry_kind kind) {
  entity->parent_scope = scope;
  if (!scope || il_in_file_scope_region(scope)) return;
  // A depth of -1 gives no stack level to search down from, so the function being processed is
  // taken.
  il_scope* function_scope = scope->depth == -1 ? current_function_scope : function_scope_at(scope->depth);
  if (!function_scope) return;
  entity->enclosing_routine = static_cast<il_routine*>(function_scope->associated_entity);
  // The entity outlives the local scope, so a direct pointer would be left dangling once the
  // function's region goes. The scope is kept in an orphan record instead, and the flag tells
  // readers to look there.
  if (il_in_file_scope_region(entity)) {
    add_orphaned_entity(function_scope, entity, kind, scope);
    entity->flags2 |= ehf2_in_orphaned_list;
    entity->parent_scope = nullptr;
  }
}

il_scope* orphan_scope_of(il_scope* function_scope, const il_entity_header* entity) {
  for (il_orphaned_entity* r = function_scope ? function_scope->orphaned_entities : nullptr; r; r = r->next)
    if (r->entity == entity) return r->scope;
  return nullptr;
}

namespace {

// Finds the open function by its routine. When the routine has no region, or its level is no
// longer on the stack, the current function scope is used.
il_scope* function_scope_of_orphan(const il_entity_header* entity) {
  const il_routine* r = entity->enclosing_routine;
  if (r && r->region) {
    // The function scope is the one whose routine is r; it is on the
    // scope stack while the function is open.
    for (int d = scope_stack_depth; valid_depth(d); --d)
      if (scope_stack[d].kind == sck_function && scope_stack[d].scope &&
          scope_stack[d].scope->associated_entity == r)
        return scope_stack[d].scope;
  }
  return current_function_scope;
}

}  // namespace

// Reads the owner in either form. Code that reads parent_scope directly sees null for an orphaned
// entity.
il_scope* parent_scope_of_entity(const il_entity_header* entity) {
  if (entity->parent_scope || !(entity->flags2 & ehf2_in_orphaned_list)) return entity->parent_scope;
  return orphan_scope_of(function_scope_of_orphan(entity), entity);
}

void remove_from_orphaned_list(il_entity_header* entity) {
  if (!(entity->flags2 & ehf2_in_orphaned_list)) return;
  il_scope* function_scope = function_scope_of_orphan(entity);
  if (function_scope) {
    il_orphaned_entity** link = &function_scope->orphaned_entities;
    for (; *link; link = &(*link)->next) {
      if ((*link)->entity != entity) continue;
      *link = (*link)->next;
      break;
    }
  }
  // The flag is cleared even when no function scope or record was found, so later lookups rely on
  // parent_scope alone.
  entity->flags2 &= static_cast<uint8_t>(~ehf2_in_orphaned_list);
}

void detach_entity_from_scope(il_entity_header* entity) {
  // Must come before enclosing_routine is cleared, because the search for the function scope that
  // holds the orphan record starts from that field.
  remove_from_orphaned_list(entity);
  entity->flags2 &= static_cast<uint8_t>(~(ehf2_is_local | ehf2_is_class_member));
  entity->enclosing_routine = nullptr;
  // Only an entity that had a direct parent is moved to the file scope; a former orphan keeps its
  // null parent_scope.
  if (entity->parent_scope) entity->parent_scope = file_scope_of_unit();
}

// Climbs from a class member to its class until it reaches something that is not a member. A
// member of a class nested in a local class thus gets the routine around the outermost class. The
// guard ends the climb if the class links form a cycle.
il_routine* enclosing_routine_of(const il_entity_header* entity) {
  for (int guard = 0; entity && guard < 100000; ++guard) {
    if (!entity_is_class_member(entity)) return entity->enclosing_routine;
    il_type* cls = class_of(entity);
    if (!cls) return entity->enclosing_routine;
    entity = &cls->header;
  }
  return nullptr;
}

// --- Finding the scope -------------------------------------------------------------------------

il_scope* find_scope_for_entity(int depth, const il_entity_header* entity) {
  // A depth above 0 names a stack level and 0 the file scope, while -1 derives the scope from the
  // entity: the class of a member, the namespace of a namespace entity, otherwise the file scope.
  il_type* cls = nullptr;
  il_namespace* ns = nullptr;
  bool file_level = depth == 0;
  if (depth == -1) {
    const il_scope* parent = entity ? entity->parent_scope : nullptr;
    if (entity && entity_is_class_member(entity)) {
      cls = class_of(entity);
    } else if (type_modes.cplusplus && entity && entity_decl_state(entity) == 3) {
      file_level = true;
    } else if (parent && (parent->kind == sck_namespace || parent->kind == sck_namespace_extension)) {
      ns = static_cast<il_namespace*>(parent->associated_entity);
      if (!ns) file_level = true;
    } else {
      file_level = true;
    }
  }
  // With several units, the file scope comes from the unit the entity was made in, which need not
  // be the current one.
  if (file_level && type_modes.multi_unit && entity && entity->symbol) {
    translation_unit* unit = tu_of_entry(entity);
    if (unit && unit->file_scope) return unit->file_scope;
  }
  if (cls) return cls->class_part.class_supplement->member_scope;
  if (ns) {
    // Follows an alias to the namespace it stands for. A chain that still ends in an alias yields
    // no scope.
    for (int guard = 0; ns->is_alias && ns->aliased && guard < 1000; ++guard) ns = ns->aliased;
    return ns->is_alias ? nullptr : ns->namespace_scope;
  }
  if (depth > 0) return get_il_scope_of_scope_entry(depth);
  return file_scope_of_unit();
}

// --- Appending ------------------------------------------------------------------------------------

il_scope* add_constant_to_scope(bool file_level, il_constant* constant) {
  il_scope* scope = file_level ? file_scope_of_unit() : get_il_scope_of_scope_entry(scope_stack_depth);
  // The innermost level may have no scope and be of a kind that gets none on demand; the constant
  // then goes to the file scope.
  if (!scope && !file_level) scope = file_scope_of_unit();
  if (!scope) return nullptr;
  append_to_list(scope, &scope->constants, constant);
  // A null result does not mean failure. A constant that had no owner is linked, gets its owner
  // here and gives null; the scope is returned only when the constant already had an owner or was
  // orphaned.
  if (!constant->header.parent_scope && !(constant->header.flags2 & ehf2_in_orphaned_list)) {
    set_entity_scope(scope, &constant->header, iek_constant);
    return nullptr;
  }
  return scope;
}

int type_belongs_in_scope_list(int depth, const il_type* type) {
  if (type_contains_error(type)) return 0;
  if (type->header.symbol && (type->header.symbol->flags4 & 0x02)) return 0;
  const bool class_or_enum = is_class_type(type) || is_enum_type(type);
  // Types other than classes and enums are accepted here. The tests below only decide whether a
  // class or enum belongs to the level at this depth.
  if (!class_or_enum) return 1;
  if (!type_modes.cplusplus) {
    if (type->type_flags & 0x04)
      return valid_depth(depth) && scope_stack[depth].kind == sck_func_prototype ? 1 : 0;
    return 1;
  }
  if (valid_depth(depth)) {
    const scope_stack_entry& level = scope_stack[depth];
    switch (level.kind) {
      case sck_template_declaration:
      case sck_template_instantiation:
      case sck_class_reactivation:
      case sck_namespace_reactivation:
        return 0;
      case sck_class_struct_union:
        // A member type is listed only while its own class is the open level. A member of A met
        // while class C is open gives 0.
        if (entity_is_class_member(&type->header)) return level.assoc_entity == class_of(&type->header);
        break;
      default:
        if (entity_is_class_member(&type->header)) return 0;
        break;
    }
    if (!(type->header.flags2 & ehf2_is_local)) return 1;
    // A local class or enum is held back inside a template unless template_il_mode is set.
    return !(template_scope_depth >= 0 && !template_il_mode);
  }
  if (!entity_is_class_member(&type->header)) return 1;
  // Without a valid stack level, a member type counts only if its class has a scope that was given
  // a depth.
  il_scope* scope = find_scope_for_entity(-1, &type->header);
  return scope && scope->depth != -1;
}

void add_type_to_scope(il_type* type, int depth) {
  il_scope* scope = find_scope_for_entity(depth, &type->header);
  if (!scope) return;
  append_to_list(scope, &scope->types, type);
  // A type that has an owner or is already orphaned keeps it. Setting the scope again could add a
  // second orphan record for the same type.
  if (!type->header.parent_scope && !(type->header.flags2 & ehf2_in_orphaned_list))
    set_entity_scope(scope, &type->header, iek_type);
}

void add_type_to_scope_level(int depth, il_type* type) {
  if (valid_depth(depth)) {
    const scope_stack_entry& level = scope_stack[depth];
    // A reactivated class or namespace is an existing one opened again, so the type goes into that
    // entity's own scope. If there is none, the general path at the end takes over.
    if (level.kind == sck_class_reactivation) {
      auto* cls = static_cast<il_type*>(level.assoc_entity);
      il_scope* scope = cls && is_class_type(cls) ? cls->class_part.class_supplement->member_scope : nullptr;
      if (scope) {
        append_to_list(scope, &scope->types, type);
        if (!type->header.parent_scope) set_entity_scope(scope, &type->header, iek_type);
        return;
      }
    } else if (level.kind == sck_namespace_reactivation && level.namespace_entity) {
      il_scope* scope = level.namespace_entity->namespace_scope;
      if (scope) {
        append_to_list(scope, &scope->types, type);
        if (!type->header.parent_scope) set_entity_scope(scope, &type->header, iek_type);
        return;
      }
    }
  }
  add_type_to_scope(type, depth);
}

void move_type_to_end_of_scope(il_type* type, int depth) {
  il_scope* scope = type->header.parent_scope ? type->header.parent_scope : find_scope_for_entity(depth, &type->header);
  // A type without a successor is already last, or is not linked at all, and needs no move.
  if (!scope || !type->next) return;
  if (remove_from_list(&scope->types, type)) append_to_list(scope, &scope->types, type);
}

// Records an owner only; unlike add_type_to_scope it does not link the type into the scope's list.
void set_type_scope_if_unset(il_type* type, int depth) {
  if (type->header.parent_scope) return;
  set_entity_scope(find_scope_for_entity(depth, &type->header), &type->header, iek_type);
}

void add_namespace_to_scope(il_namespace* ns) {
  il_scope* scope = valid_depth(namespace_scope_depth) && namespace_scope_depth > 0
                        ? find_scope_for_entity(namespace_scope_depth, &ns->header)
                        : file_scope_of_unit();
  // An entity on the namespace level takes precedence over the scope found above, so a nested
  // namespace is listed in the scope of the one around it.
  if (valid_depth(namespace_scope_depth) && scope_stack[namespace_scope_depth].namespace_entity)
    scope = scope_stack[namespace_scope_depth].namespace_entity->namespace_scope;
  if (!scope) return;
  append_to_list(scope, &scope->namespaces, ns);
  if (!ns->header.parent_scope) set_entity_scope(scope, &ns->header, iek_namespace);
}

void add_using_declaration_to_scope(int depth, il_using_declaration* entry) {
  il_scope* scope = depth > 0 ? get_il_scope_of_scope_entry(depth) : file_scope_of_unit();
  if (valid_depth(depth) && !scope) scope = scope_stack[depth].scope;
  if (!scope) return;
  append_to_list(scope, &scope->using_declarations, entry);
}

void add_entity_to_scope_level(int depth, il_variable* variable) {
  if (depth > 0 && depth != namespace_scope_depth && valid_depth(depth)) {
    const scope_stack_entry& level = scope_stack[depth];
    // Variables at a prototype level are left out of the scope lists.
    if (level.kind == sck_func_prototype) return;
    // Automatic variables belong to the very level named by the depth. The rest, such as a static
    // declared in a block, go through find_scope_for_entity and end up in the variables list.
    if (automatic_storage(variable->sclass)) {
      il_scope* scope = get_il_scope_of_scope_entry(depth);
      if (!scope) scope = level.scope;
      if (!scope) return;
      append_to_list(scope, &scope->automatic_variables, variable);
      set_entity_scope(scope, &variable->header, iek_variable);
      return;
    }
  }
  il_scope* scope = find_scope_for_entity(depth, &variable->header);
  if (!scope) return;
  append_to_list(scope, &scope->variables, variable);
  if (!variable->header.parent_scope && !(variable->header.flags2 & ehf2_in_orphaned_list))
    set_entity_scope(scope, &variable->header, iek_variable);
}

void remove_variable_from_scope(il_variable* variable, int depth) {
  il_scope* scope = variable->header.parent_scope ? variable->header.parent_scope
                                                  : find_scope_for_entity(depth, &variable->header);
  if (!scope) return;
  // Nothing on the variable says which list holds it, so the second list is searched when the
  // first does not contain it.
  if (!remove_from_list(&scope->variables, variable)) remove_from_list(&scope->automatic_variables, variable);
}

void add_parameter_variable(il_variable* variable) {
  il_scope* scope = current_function_scope;
  if (!scope) return;
  // A function scope lives in its routine's region, out of list_tails' reach:
  // the last parameter added is kept here, trusted while its list still
  // starts and ends as it did.
  static struct {
    il_scope* scope;
    il_variable* head;
    il_variable* tail;
  } last{};
  if (last.scope == scope && scope->parameters && scope->parameters == last.head && last.tail && !last.tail->next) {
    variable->next = nullptr;
    last.tail->next = variable;
  } else {
    append_to_list(scope, &scope->parameters, variable);
  }
  // Updated on both paths, so the next parameter of this function can be linked without walking
  // the list.
  last = {scope, scope->parameters, variable};
  set_entity_scope(scope, &variable->header, static_cast<il_entry_kind>(7));
}

void insert_variable_in_scope(il_variable* variable, il_scope* scope) {
  if (!scope) return;
  set_entity_scope(scope, &variable->header, iek_variable);
  // The choice here is narrower than in add_entity_to_scope_level: only sc_static selects
  // variables, and every other storage class selects automatic_variables.
  il_variable** head = variable->sclass == sc_static ? &scope->variables : &scope->automatic_variables;
  if (variable->header.name) {
    append_to_list(scope, head, variable);
    return;
  }
  // Temporaries stay in front of the named variables.
  il_variable* after = nullptr;
  // Finds the last entry of the unnamed run at the front. With t1, t2, x in the list, a new
  // temporary t3 gives t1, t2, t3, x.
  for (il_variable* v = *head; v && !v->header.name; v = v->next) after = v;
  if (after) {
    variable->next = after->next;
    after->next = variable;
  } else {
    variable->next = *head;
    *head = variable;
  }
  // When the new variable ended up last, the cached tail must follow. Otherwise it still points at
  // the right entry.
  if (!variable->next && il_in_file_scope_region(scope)) list_tails[head] = variable;
}

// With depth -1 the variable is made but put in no scope, and the caller has to insert it.
il_variable* make_variable_of_type(storage_class sc, il_type* type, int depth) {
  il_variable* v = make_variable(sc);
  v->type = type;
  if (is_ptr_to_member_type(type)) v->variable_flags[1] |= vf1_ptr_to_member_type;
  if (depth != -1) add_entity_to_scope_level(depth, v);
  return v;
}

il_variable* make_local_variable(il_type* type) {
  il_variable* v = make_variable_of_type(sc_auto, type, scope_stack_depth);
  v->variable_flags[3] |= vf3_made_by_compiler;
  return v;
}

il_variable* make_temporary_variable(il_type* type, bool persistent) {
  // In the file-scope region there is no function to hold an automatic variable, so the temporary
  // is static and goes to the unit's file scope whatever persistent says.
  if (current_region == file_scope_region) {
    il_variable* v = make_variable(sc_static);
    v->type = type;
    insert_variable_in_scope(v, file_scope_of_unit());
    return v;
  }
  // The storage class also selects the list: insert_variable_in_scope puts a persistent temporary
  // into variables and a plain one into automatic_variables.
  il_variable* v = make_variable(persistent ? sc_static : sc_auto);
  v->type = type;
  v->header.flags2 |= ehf2_is_local;
  il_scope* scope = get_il_scope_of_scope_entry(scope_stack_depth);
  if (!scope && valid_depth(scope_stack_depth)) scope = scope_stack[scope_stack_depth].scope;
  insert_variable_in_scope(v, scope);
  return v;
}

void add_dynamic_init_to_file_scope(il_dynamic_init* init) {
  il_scope* scope = file_scope_of_unit();
  if (!scope) return;
  append_to_list(scope, &scope->dynamic_inits, init);
}

// --- Local static variable initializations ------------------------------------------------------

il_local_static_variable_init* make_local_static_variable_init(il_scope* scope, uint8_t kind,
                                                              il_variable* variable,
                                                              il_constant* constant,
                                                              il_dynamic_init* init) {
  if (!scope) scope = current_function_scope;
  il_local_static_variable_init* record = alloc_local_static_variable_init();
  record->variable = variable;
  record->kind = kind;
  // The value field has no type of its own, so kind must be read before it: 1 means a constant,
  // other kinds a dynamic initialization.
  record->value = kind == 1 ? static_cast<void*>(constant) : static_cast<void*>(init);
  if (scope) {
    record->next = scope->local_static_inits;
    scope->local_static_inits = record;
  }
  // This value tells get_variable_init_info that the initializer is in a scope's record list and
  // not in the variable itself.
  variable->init_kind = 4;
  return record;
}

// Searches the given scope and then its parents outward, so a record stored on the function scope
// is found from an inner block.
il_local_static_variable_init* find_local_static_init(il_scope* scope, const il_variable* variable) {
  for (int guard = 0; scope && guard < 100000; scope = scope->parent, ++guard)
    for (il_local_static_variable_init* r = scope->local_static_inits; r; r = r->next)
      if (r->variable == variable) return r;
  return nullptr;
}

// Returns the kind of initializer and, through slot, the address of the field that holds it, so a
// caller can also replace the value in place. The slot pointer may be null when only the kind is
// wanted.
uint8_t get_variable_init_info(il_scope* scope, il_variable* variable, void*** slot) {
  if (variable->init_kind != 4) {
    if (slot) *slot = &variable->init_value;
    return variable->init_kind;
  }
  // The parent is looked up through the orphan list if need be, since a static in the file-scope
  // region has no direct parent_scope inside a function.
  if (!scope) scope = parent_scope_of_entity(&variable->header);
  il_local_static_variable_init* r = find_local_static_init(scope, variable);
  if (!r && current_function_scope) r = find_local_static_init(current_function_scope, variable);
  // Without a record the answer is kind 0 and a null slot, so callers must test the slot before
  // reading through it.
  if (!r) {
    if (slot) *slot = nullptr;
    return 0;
  }
  if (slot) *slot = &r->value;
  return r->kind;
}

il_constant* local_static_init_value(il_variable* variable) {
  void** slot = nullptr;
  uint8_t kind = get_variable_init_info(nullptr, variable, &slot);
  if (!slot || !*slot) return nullptr;
  if (kind == 1) return static_cast<il_constant*>(*slot);
  // A dynamic initialization counts as a value only when it merely wraps a constant; other forms
  // give null.
  if (kind == 2) {
    auto* init = static_cast<il_dynamic_init*>(*slot);
    if (init->init_kind == dik_constant) return static_cast<il_constant*>(init->value);
  }
  return nullptr;
}

// --- Variable-length array bounds and scope entity expressions -----------------------------------

il_vla_dimension* make_vla_dimension(source_position position, il_type* array_type, il_expr_node* bound,
                                     uint8_t flags) {
  il_vla_dimension* record = make_vla_dimension_record();
  record->array_type = array_type;
  record->bound = bound;
  record->flags = flags;
  record->position = position;
  // Outside a function the record is returned but listed nowhere, so find_vla_dimension cannot
  // find it.
  if (il_scope* scope = current_function_scope) append_to_list(scope, &scope->vla_dimensions, record);
  // The flag goes on the array type behind typerefs, while the record keeps array_type as it was
  // passed in.
  if (il_type* a = skip_typerefs(array_type); a && a->kind == tk_array) a->array.array_flags |= af_has_vla_dimension;
  return record;
}

il_vla_dimension* find_vla_dimension(const il_type* array_type) {
  il_scope* scope = current_function_scope;
  for (il_vla_dimension* r = scope ? scope->vla_dimensions : nullptr; r; r = r->next) {
    // Types are compared by address, so a typeref to an array does not match a record made for the
    // array itself.
    if (r->array_type != array_type) continue;
    // A record whose word2 is set refers to another record, and that one is the answer.
    auto* source = reinterpret_cast<il_vla_dimension*>(r->word2);
    return source ? source : r;
  }
  return nullptr;
}

void add_scope_entity_expr(uint8_t kind, il_type* type, il_expr_node* expression, il_scope* scope) {
  if (!scope) return;
  const auto* owner = static_cast<const il_routine*>(scope->associated_entity);
  const int saved = current_region;
  // A function scope's record is made under the region of its routine, like the orphan records.
  // For other scopes the current region is kept.
  if (scope->kind == sck_function && owner && owner->region) current_region = owner->region;
  il_scope_entity_expr* record = make_scope_entity_expr_record();
  current_region = saved;
  record->expression = expression;
  record->kind = kind;
  record->entity_kind = iek_type;
  record->entity = type;
  record->next = scope->entity_exprs;
  scope->entity_exprs = record;
  // Typerefs are not skipped here, so only a type that is itself an array is marked.
  if (type && type->kind == tk_array) {
    if (kind == 2) type->array.array_flags |= 0x02;
    if (kind == 3) type->array.array_flags |= 0x04;
  }
}

// Looks only at the current function scope's own list and returns the newest match, as records are
// added in front.
il_expr_node* find_scope_entity_expr(uint8_t kind, const void* key) {
  il_scope* scope = current_function_scope;
  for (il_scope_entity_expr* r = scope ? scope->entity_exprs : nullptr; r; r = r->next)
    if (r->kind == kind && r->entity == key) return r->expression;
  return nullptr;
}

// --- Scope list headers ----------------------------------------------------------------------

void save_scope_lists(il_scope* scope, void* owner) {
  check_nesting_depth("scope");
  for (il_scope* s = scope; s; s = nullptr) {
    // Scopes without any of these three kinds of entry get no header, but their nested scopes are
    // still visited.
    if (s->types || s->variables || s->namespaces) {
      il_scope_orphaned_list_header* h = make_scope_list_header(static_cast<il_routine*>(owner), s->number);
      h->types = s->types;
      h->variables = s->variables;
      h->namespaces = s->namespaces;
      h->next = nullptr;
      // Walks to the end so that an outer scope's header comes before those of its nested scopes.
      il_scope_orphaned_list_header** link = &scope_list_headers;
      while (*link) link = &(*link)->next;
      *link = h;
      s->lists_saved = 1;
    }
    for (il_scope* child = s->nested_scopes; child; child = child->next) save_scope_lists(child, owner);
  }
}

void save_scope_lists_of(il_scope* scope) { save_scope_lists(scope, scope->associated_entity); }

// --- Searches ------------------------------------------------------------------------------------

il_scope* scope_containing_entity(const il_entity_header* entity, il_scope* scope) {
  check_nesting_depth("scope");
  if (!scope) return nullptr;
  const bool member = entity_is_class_member(entity);
  for (const il_variable* v = scope->automatic_variables; v; v = v->next)
    if (&v->header == entity) return scope;
  // The variables of a class scope can only match a class member, and those of other scopes only a
  // non-member, so lists of the wrong sort are skipped.
  if ((scope->kind == sck_class_struct_union) == member)
    for (const il_variable* v = scope->variables; v; v = v->next)
      if (&v->header == entity) return scope;
  for (const il_type* t = scope->types; t; t = t->next) {
    if (&t->header == entity) return scope;
    // Class scopes are entered only for a member, because a non-member is not looked for inside
    // classes.
    if (member && is_class_type(t))
      if (il_scope* found = scope_containing_entity(entity, t->class_part.class_supplement->member_scope))
        return found;
  }
  for (il_scope* child = scope->nested_scopes; child; child = child->next)
    if (il_scope* found = scope_containing_entity(entity, child)) return found;
  return nullptr;
}

il_scope* scope_listing_type(const il_type* type, il_scope* scope) {
  check_nesting_depth("scope");
  if (!scope) return nullptr;
  for (const il_type* t = scope->types; t; t = t->next) {
    if (t == type) return scope;
    // In C the member scopes of classes are not searched, only the scopes nested in this one.
    if (type_modes.cplusplus && is_class_type(t))
      if (il_scope* found = scope_listing_type(type, t->class_part.class_supplement->member_scope)) return found;
  }
  for (il_scope* child = scope->nested_scopes; child; child = child->next)
    if (il_scope* found = scope_listing_type(type, child)) return found;
  return nullptr;
}

// Answers 1 when a local entity belongs to a function outside the innermost one, as when a local
// class's member function refers to it.
int is_local_of_enclosing_function(const il_entity_header* entity) {
  if (!(entity->flags2 & ehf2_is_local)) return 0;
  bool passed_function = false;
  for (int d = scope_stack_depth; valid_depth(d); --d) {
    // The scope is compared before the level's kind is noted, so an entity directly in the
    // innermost function scope gives 0. With function f at level 2, a block at 3, a class at 4 and
    // function g at 5, an entity of level 3 gives 1, since g was passed on the way down. The null
    // test keeps an orphan's null parent_scope from matching a level without a scope.
    if (scope_stack[d].scope && scope_stack[d].scope == entity->parent_scope) return passed_function ? 1 : 0;
    if (scope_stack[d].kind == sck_function) passed_function = true;
  }
  return 0;
}

il_namespace* enclosing_namespace_of_class(const il_type* cls) {
  const il_scope* s = cls->header.parent_scope;
  // Steps out through the enclosing classes to the first scope that is not a class. For a class
  // nested in a class of namespace N this gives N; at file scope or inside a function the result
  // is null.
  for (int guard = 0; s && s->kind == sck_class_struct_union && guard < 100000; ++guard) {
    const auto* outer = static_cast<const il_type*>(s->associated_entity);
    s = outer ? outer->header.parent_scope : nullptr;
  }
  if (s && (s->kind == sck_namespace || s->kind == sck_namespace_extension))
    return static_cast<il_namespace*>(s->associated_entity);
  return nullptr;
}

// --- Set-up ----------------------------------------------------------------------------------------

void init_scope_lists_module() {
  register_tu_variable(sizeof scope_list_headers, &scope_list_headers, TU_SLOT_NONE);
}

void init_scope_lists_for_tu() {
  scope_list_headers = nullptr;
  // The keys are addresses inside the scopes of the unit before, so they must not be matched
  // against lists of the new one.
  list_tails.clear();
}
