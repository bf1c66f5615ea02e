// Argument-dependent lookup: for an unqualified call, the functions of the
// called name declared in the classes and namespaces associated with the
// argument types (friend functions declared only in an associated class
// included), added to the result of ordinary lookup.
#pragma once

#include "cfe/names/symbols.h"

struct il_type;
struct il_namespace;
struct name_locator;

// The result list (symbol list nodes): the ordinary result first (when
// given), then the functions found through the argument types. The type
// list (pair nodes whose values are types) is consumed.
symbol_list_node* lookup_in_lists(fe_symbol* ordinary_result, name_locator* locator,
                                  pair_node* types, bool add_std);

// The associated types a type contributes, added to the list once each.
void collect_associated_types(il_type* type, pair_node** types);
// The classes and namespaces associated with one type.
void collect_associated_scopes(pair_node** classes, il_type* type, pair_node** namespaces);
void add_associated_namespace(il_namespace* ns, pair_node** namespaces);
void add_class_and_namespace(il_type* cls, pair_node** classes, pair_node** namespaces);
// The friend function of the class named like the locator, added to the list.
void find_friend_in_class(il_type* cls, name_locator* locator, symbol_list_node** results);
void lookup_in_associated_namespace(il_namespace* ns, name_locator* locator,
                                    symbol_list_node** results);
