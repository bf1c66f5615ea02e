#include "cfe/il/placeholder_types.h"

#include "cfe/diag/line_map.h"
#include "cfe/il/il_types.h"

il_type* make_template_param_type(const source_position* position, bool decltype_auto) {
  il_type* t = make_type(tk_template_param);
  t->header.position = *position;
  il_template_param_type_supplement* s = t->template_param.param_supplement;
  s->owner = nullptr;
  s->index = -1;
  // The depth word tells the two placeholders apart (type text, deduction).
  s->depth = decltype_auto ? 1 : 0;
  return t;
}
