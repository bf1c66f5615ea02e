// The special members' services the rest of the front end asks for; today
// only the predeclared std::nullptr_t.
#pragma once

// The typedef "nullptr_t" of the null-pointer type in namespace std.
void declare_std_nullptr_t();
