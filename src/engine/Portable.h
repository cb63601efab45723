// The few C++20 library pieces that not every standard library we build with has yet (libc++ 13, the
// browser build's, lacks <coroutine> in std, std::bit_cast and floating-point std::from_chars). Code
// takes them from here so that it stays the same everywhere.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>
#if __has_include(<bit>)
#include <bit>
#endif

#if __has_include(<coroutine>)
#include <coroutine>
namespace fw::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace fw::co
#else
#include <experimental/coroutine>
namespace fw::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace fw::co
#endif

namespace fw {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// std::from_chars for integers everywhere and for float and double where the library has it; elsewhere
// strtof/strtod over a bounded copy, holding to from_chars' rules: no leading space or '+', and the
// locale's decimal point does not apply (the game never sets a locale, so it is "C").
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if !defined(__cpp_lib_to_chars)
    if constexpr (std::is_floating_point_v<T>) {
        if (first == last || *first == ' ' || *first == '+' || *first == '\t' || *first == '\n')
            return {first, std::errc::invalid_argument};
        char buffer[64];
        const std::size_t n = static_cast<std::size_t>(last - first);
        if (n >= sizeof buffer) return {first, std::errc::result_out_of_range};
        std::memcpy(buffer, first, n);
        buffer[n] = '\0';
        char* end = nullptr;
        errno = 0;
        const T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(buffer, &end))
                                                  : static_cast<T>(std::strtod(buffer, &end));
        if (end == buffer) return {first, std::errc::invalid_argument};
        if (errno == ERANGE) return {first + (end - buffer), std::errc::result_out_of_range};
        value = parsed;
        return {first + (end - buffer), std::errc()};
    } else
#endif
        return std::from_chars(first, last, value);
}

}  // namespace fw
