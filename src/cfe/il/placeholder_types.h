// The placeholder types of "auto" and "decltype(auto)": template
// parameter types that belong to no template (index -1), deduced from an
// initializer.
#pragma once

struct il_type;
struct source_position;

il_type* make_template_param_type(const source_position* position, bool decltype_auto);
