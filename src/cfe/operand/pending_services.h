// Routines of neighbouring modules that the operand layer calls and whose
// owners have not landed them yet: each declaration is the one agreed in
// the owners' request notes, with a placeholder (pending_services.cpp) that
// ends the run as not available until the owner's definition replaces it.
// A declaration moves out of here as soon as the owner's header has it.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_copy.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/types/const_convert.h"
#include "cfe/types/const_fold.h"
#include "cfe/types/conversions.h"
#include "cfe/types/target_int.h"
#include "cfe/types/type_compare.h"

// --- IL queries (il, 4.114) -------------------------------------------------------------
// Whether evaluating the expression may have an effect.
bool expr_has_side_effects(const il_expr_node* node);
// Whether the expression designates an object or routine directly.
bool expr_designates_object(const il_expr_node* node);

// --- Address constants (types, 5.114) -------------------------------------------------------
int fold_lvalue_to_address_constant(il_expr_node* node, il_constant* result, unsigned options);
int fold_expression_to_constant(il_expr_node* node, il_constant* result, unsigned options);

// --- Expression parsing (expr, 0.8) ---------------------------------------------------------
// Scans the deferred part that follows the element into ordinary elements,
// links them in its place and answers the element that now follows it.
struct expr_list_element;
expr_list_element* expand_deferred_init_list_part(expr_list_element* element);

// --- Declarations and initializers (decl, 0.6) --------------------------------------------
// Completes a call's return type and reports an incomplete class return
// type; 0 on failure.
int check_call_return_type(il_type* routine_type, const source_position* pos, unsigned flags);
struct initializer_result;
// Converts a brace-enclosed list for an aggregate, array, vector or complex
// target into the result record, setting its failed flag on failure.
void process_aggregate_initializer(initializer_result* result, expr_list_element* element,
                                   il_type* target, void* conversion, bool temporary);
