// What <memory>'s shared pointers call in the compiled C++ library: whether a
// type_info asked of a shared pointer's control block is the make_shared
// tag's (the library's headers ask it when they do not compare type_info
// themselves), and std::bad_weak_ptr, which a shared_ptr made from an
// expired weak_ptr throws (its destructor is the key function: its table
// and type information are made here).
// CXX_LIBRARY
#include <memory>

namespace std {
bool _Sp_make_shared_tag::_S_eq(const type_info& ti) noexcept { return ti == typeid(_Sp_make_shared_tag); }

bad_weak_ptr::~bad_weak_ptr() noexcept {}
const char* bad_weak_ptr::what() const noexcept { return "bad_weak_ptr"; }
}  // namespace std
