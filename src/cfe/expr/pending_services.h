// The headers of neighbouring modules whose routines the expression
// handlers call, including the ones whose bodies are still placeholders in
// their owners' folders (pending_expr_services).
#pragma once

#include "cfe/decl/function_decls.h"
#include "cfe/decl/initializers.h"
#include "cfe/decl/pending_expr_services.h"
#include "cfe/decl/type_names.h"

#include "cfe/names/token_lookup.h"
#include "cfe/names/use_marking.h"
#include "cfe/operand/duplicate_operand.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/pending_expr_services.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/temporaries.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/const_fold.h"
#include "cfe/types/conversions.h"
#include "cfe/types/type_traits_fold.h"
#include "cfe/types/type_walk.h"
#include "pwr/cfe/target_builtins.h"
