#pragma once

#include <type_traits>

namespace engine {

// A class's identity, told apart by address: the compiler makes one per class, so comparing
// two costs a pointer compare where RTTI compares mangled names.
using TypeTag = const void*;

namespace detail {
template <class T>
inline constexpr char typeTagOf = 0;
}

template <class T>
constexpr TypeTag typeTag() {
    return &detail::typeTagOf<std::remove_cv_t<T>>;
}

}  // namespace engine
