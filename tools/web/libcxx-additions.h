// C++20 library functions that the libc++ of Debian's Emscripten (LLVM 14)
// does not have yet, as the standard defines them. tools/web/emscripten.cmake
// includes this ahead of every source of the browser build, so the game's
// code is the same on every system; each addition steps aside once the
// library has its own.
#pragma once

#include <memory>

#if defined(__cplusplus) && !defined(__cpp_lib_smart_ptr_for_overwrite)
namespace std {

// An array whose elements are default-initialised, not value-initialised:
// left unwritten, as the caller writes them all before reading.
template <class T>
    requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}

template <class T>
    requires(!is_array_v<T>)
unique_ptr<T> make_unique_for_overwrite() {
    return unique_ptr<T>(new T);
}

}  // namespace std
#endif
