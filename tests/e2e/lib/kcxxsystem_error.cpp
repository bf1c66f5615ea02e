// The error categories of <system_error> the compiled C++ library defines:
// the generic one (error numbers as <cerrno> names them) and the system's
// (any number the system gives; those <cerrno> names are equivalent to the
// generic ones), their base class's virtual functions, std::system_error's
// key function and what the library's headers throw it with.
// CXX_LIBRARY
#include <string.h>
#include <system_error>

namespace {
// The category for errno values. It keeps the base class's default_error_condition, so a number
// maps to a condition of this same category, which is the form system_error_category translates
// its known numbers into.
struct generic_error_category final : std::error_category {
  const char *name() const noexcept override { return "generic"; }
  // The returned std::string copies the text at once, which matters because a later strerror call
  // may overwrite the buffer it hands out.
  std::string message(int number) const override { return strerror(number); }
};

// Numbers <cerrno> names (and 0) stand for the generic condition; others
// stay the system's own.
bool is_generic_number(int number) {
  // Any int may be cast here, since std::errc has int as its fixed underlying type; unlisted
  // numbers reach default. operation_would_block and operation_not_supported have no label of
  // their own: on Linux they equal resource_unavailable_try_again and not_supported, and a
  // repeated case value does not compile.
  switch (static_cast<std::errc>(number)) {
    case std::errc::address_family_not_supported: case std::errc::address_in_use:
    case std::errc::address_not_available: case std::errc::already_connected:
    case std::errc::argument_list_too_long: case std::errc::argument_out_of_domain:
    case std::errc::bad_address: case std::errc::bad_file_descriptor:
    case std::errc::bad_message: case std::errc::broken_pipe:
    case std::errc::connection_aborted: case std::errc::connection_already_in_progress:
    case std::errc::connection_refused: case std::errc::connection_reset:
    case std::errc::cross_device_link: case std::errc::destination_address_required:
    case std::errc::device_or_resource_busy: case std::errc::directory_not_empty:
    case std::errc::executable_format_error: case std::errc::file_exists:
    case std::errc::file_too_large: case std::errc::filename_too_long:
    case std::errc::function_not_supported: case std::errc::host_unreachable:
    case std::errc::identifier_removed: case std::errc::illegal_byte_sequence:
    case std::errc::inappropriate_io_control_operation: case std::errc::interrupted:
    case std::errc::invalid_argument: case std::errc::invalid_seek:
    case std::errc::io_error: case std::errc::is_a_directory:
    case std::errc::message_size: case std::errc::network_down:
    case std::errc::network_reset: case std::errc::network_unreachable:
    case std::errc::no_buffer_space: case std::errc::no_child_process:
    case std::errc::no_link: case std::errc::no_lock_available:
    case std::errc::no_message_available: case std::errc::no_message:
    case std::errc::no_protocol_option: case std::errc::no_space_on_device:
    case std::errc::no_stream_resources: case std::errc::no_such_device_or_address:
    case std::errc::no_such_device: case std::errc::no_such_file_or_directory:
    case std::errc::no_such_process: case std::errc::not_a_directory:
    case std::errc::not_a_socket: case std::errc::not_a_stream:
    case std::errc::not_connected: case std::errc::not_enough_memory:
    case std::errc::not_supported: case std::errc::operation_canceled:
    case std::errc::operation_in_progress: case std::errc::operation_not_permitted:
    case std::errc::owner_dead: case std::errc::permission_denied:
    case std::errc::protocol_error: case std::errc::protocol_not_supported:
    case std::errc::read_only_file_system: case std::errc::resource_deadlock_would_occur:
    case std::errc::resource_unavailable_try_again: case std::errc::result_out_of_range:
    case std::errc::state_not_recoverable: case std::errc::stream_timeout:
    case std::errc::text_file_busy: case std::errc::timed_out:
    case std::errc::too_many_files_open_in_system: case std::errc::too_many_files_open:
    case std::errc::too_many_links: case std::errc::too_many_symbolic_link_levels:
    case std::errc::value_too_large: case std::errc::wrong_protocol_type:
      return true;
    default:
      // Zero has no std::errc enumerator, yet it must count as generic so that a system code of 0
      // equals the generic condition of 0.
      return number == 0;
  }
}

struct system_error_category final : std::error_category {
  const char *name() const noexcept override { return "system"; }
  std::string message(int number) const override { return strerror(number); }
  // This override makes system codes comparable with std::errc. On Linux, system code 2 becomes
  // generic condition 2 and so equals errc::no_such_file_or_directory; 9999 is not listed, stays a
  // system condition and equals no errc value.
  std::error_condition default_error_condition(int number) const noexcept override {
    if (is_generic_number(number)) return std::error_condition(number, std::generic_category());
    return std::error_condition(number, *this);
  }
};

}  // namespace

namespace std {
error_category::~error_category() {}

// The message for callers built with copy-on-write strings.
__cow_string error_category::_M_message(int number) const { return __cow_string(message(number)); }

// The condition refers to this category object rather than copying it, so a category must outlive
// the codes and conditions made from it.
error_condition error_category::default_error_condition(int number) const noexcept {
  return error_condition(number, *this);
}

// Asked of the code's category when a code is compared with a condition. The virtual call lets a
// derived category's mapping decide the result.
bool error_category::equivalent(int number, const error_condition &condition) const noexcept {
  return default_error_condition(number) == condition;
}

// The other half of that comparison, asked of the condition's category. It needs the same category
// object, so system code 2 against generic condition 2 fails here and matches only through the
// overload above.
bool error_category::equivalent(const error_code &code, int number) const noexcept {
  return *this == code.category() && code.value() == number;
}

// The inline namespace is part of the linked names, so these definitions must sit inside it to
// match the header's declarations.
inline namespace _V2 {
// Made at the first call: a static object's constructor may ask for them.
const error_category &generic_category() noexcept {
  // Categories compare by address, so every caller must get this one object.
  static const generic_error_category instance{};
  return instance;
}
const error_category &system_category() noexcept {
  static const system_error_category instance{};
  return instance;
}
}  // namespace _V2

error_condition error_code::default_error_condition() const noexcept {
  return category().default_error_condition(value());
}

system_error::~system_error() noexcept {}

// The number is taken as an errno value; with the generic category, a handler can compare code()
// directly with std::errc.
void __throw_system_error(int number) { throw system_error(error_code(number, generic_category())); }
}  // namespace std
