// The neighbouring modules' headers the operand layer's modules share.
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

