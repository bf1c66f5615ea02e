// What <memory>'s shared pointers call in the compiled C++ library: whether a
// type_info asked of a shared pointer's control block is the make_shared
// tag's (the library's headers ask it when they do not compare type_info
// themselves), and std::bad_weak_ptr, which a shared_ptr made from an
// expired weak_ptr throws (its destructor is the key function: its table
// and type information are made here). And the lock of the atomic
// shared_ptr operations (std::atomic_load, std::atomic_store,
// std::atomic_compare_exchange_strong over a shared_ptr): a program of this
// library runs one thread at a time, so nothing can come between the
// operation's steps, and the lock holds no mutex.
// CXX_LIBRARY
#include <memory>

namespace std {
bool _Sp_make_shared_tag::_S_eq(const type_info& ti) noexcept { return ti == typeid(_Sp_make_shared_tag); }

bad_weak_ptr::~bad_weak_ptr() noexcept {}
const char* bad_weak_ptr::what() const noexcept { return "bad_weak_ptr"; }

_Sp_locker::_Sp_locker(const void*) noexcept : _M_key1(0), _M_key2(0) {}
_Sp_locker::_Sp_locker(const void*, const void*) noexcept : _M_key1(0), _M_key2(0) {}
_Sp_locker::~_Sp_locker() {}
}  // namespace std
