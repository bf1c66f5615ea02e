// What <memory>'s make_shared calls in the compiled C++ library: whether a
// type_info asked of a shared pointer's control block is the make_shared
// tag's (the library's headers ask it when they do not compare type_info
// themselves).
// CXX_LIBRARY
#include <memory>

namespace std {
bool _Sp_make_shared_tag::_S_eq(const type_info& ti) noexcept { return ti == typeid(_Sp_make_shared_tag); }
}  // namespace std
