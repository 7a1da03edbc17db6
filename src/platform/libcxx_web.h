// What the C++ standard library of the browser build's toolchain (Debian's emscripten, with an
// older libc++) lacks of C++20 and the core uses: std::bit_cast and std::from_chars for double.
// The browser build includes this header before every file (web/CMakeLists.txt); elsewhere the
// library has them, and this header is not used.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_bit_cast)
namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000
namespace std {

// The decimal (general) form only, as the library's own: no blanks, no "+", no hexadecimal.
// Read with strtod, which the C locale of the browser build makes locale-free.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    std::size_t length = static_cast<std::size_t>(last - first);
    if (length >= 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        length = 1;  // "0x..." is the number 0 followed by other text
    }
    if (length == 0 || first[0] == ' ' || first[0] == '+' ||
        (first[0] >= '\t' && first[0] <= '\r')) {
        return {first, errc::invalid_argument};
    }
    const std::string text(first, length);
    char* stop = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &stop);
    const std::size_t used = static_cast<std::size_t>(stop - text.c_str());
    if (used == 0) {
        return {first, errc::invalid_argument};
    }
    if (errno == ERANGE) {
        return {first + used, errc::result_out_of_range};
    }
    value = parsed;
    return {first + used, errc{}};
}

}  // namespace std
#endif
