// std::random_device: the system's random device, read four bytes a
// value. "default", "/dev/urandom" and "/dev/random" name a device; other
// tokens are refused as the C++ library does. No entropy count is kept: the
// estimate is 0.
// CXX_LIBRARY
#include <random>
#include <stdio.h>

namespace std {
void random_device::_M_init(const std::string &token) {
  _M_file = 0;
  _M_func = 0;
  _M_fd = -1;
  const char *name = 0;
  if (token == "default" || token == "/dev/urandom")
    name = "/dev/urandom";
  else if (token == "/dev/random")
    name = "/dev/random";
  else
    __throw_runtime_error("random_device::random_device(const std::string&): unsupported token");
  _M_file = fopen(name, "rb");
  if (!_M_file) __throw_runtime_error("random_device::random_device(const std::string&): device not available");
}

// The constructor of programs built before the tokens were given names.
void random_device::_M_init_pretr1(const std::string &token) { _M_init(token); }

void random_device::_M_fini() {
  if (_M_file) fclose(static_cast<FILE *>(_M_file));
  _M_file = 0;
}

random_device::result_type random_device::_M_getval() {
  result_type value = 0;
  if (fread(&value, sizeof value, 1, static_cast<FILE *>(_M_file)) != 1)
    __throw_runtime_error("random_device could not be read");
  return value;
}

random_device::result_type random_device::_M_getval_pretr1() { return _M_getval(); }

double random_device::_M_getentropy() const noexcept { return 0.0; }
}  // namespace std
