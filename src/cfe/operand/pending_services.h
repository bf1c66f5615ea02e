// Routines of neighbouring modules that the operand layer calls and whose
// owners have not landed them yet: each declaration is the one agreed in
// the owners' request notes, with a placeholder (pending_services.cpp) that
// ends the run as not available until the owner's definition replaces it.
// A declaration moves out of here as soon as the owner's header has it.
#pragma once

#include <cstdint>

#include "cfe/decl/function_decls.h"
#include "cfe/decl/initializer_walk.h"
#include "cfe/diag/line_map.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_copy.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/types/address_fold.h"
#include "cfe/types/const_convert.h"
#include "cfe/types/const_fold.h"
#include "cfe/types/conversions.h"
#include "cfe/types/target_int.h"
#include "cfe/types/type_compare.h"

// --- IL queries (il, 4.114) -------------------------------------------------------------
// Kept for the expression parser, which includes this header: the IL's scan
// is scan_expr_with_constant_hooks (cfe/il/expr_queries.h); this name goes
// once the parser calls that.
bool expr_has_side_effects(const il_expr_node* node);
