// One owner for every kind of Win32 handle: it holds a handle and lets it go exactly once,
// however the code that made it is left. Each kind of handle is a one-line alias below (or
// beside the code that uses it), in the manner of the Windows Implementation Libraries.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <type_traits>
#include <utility>

namespace brevado {

// How a kind of handle is closed and which value means "none". Handle may be a pointer, an
// integer or a small struct (a device context with its window); close runs only for a
// handle that is not Invalid().
template <typename HandleType, auto CloseFunction, std::intptr_t InvalidValue = 0>
struct HandleTraits {
  using Handle = HandleType;
  static Handle Invalid() noexcept {
    if constexpr (std::is_pointer_v<Handle>) {
      return reinterpret_cast<Handle>(InvalidValue);
    } else {
      return Handle{};
    }
  }
  static void Close(Handle handle) noexcept { CloseFunction(handle); }
};

template <typename Traits>
class UniqueAny {
 public:
  using Handle = typename Traits::Handle;

  UniqueAny() noexcept = default;
  explicit UniqueAny(Handle handle) noexcept : handle_(handle) {}
  ~UniqueAny() { reset(); }
  UniqueAny(UniqueAny&& other) noexcept : handle_(other.release()) {}
  UniqueAny& operator=(UniqueAny&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueAny(const UniqueAny&) = delete;
  UniqueAny& operator=(const UniqueAny&) = delete;

  Handle get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return !(handle_ == Traits::Invalid()); }

  void reset(Handle handle = Traits::Invalid()) noexcept {
    const Handle previous = std::exchange(handle_, handle);
    if (!(previous == Traits::Invalid())) Traits::Close(previous);
  }
  Handle release() noexcept { return std::exchange(handle_, Traits::Invalid()); }
  // Lets go of the handle held and gives the slot to a call that hands out a new one.
  Handle* put() noexcept {
    reset();
    return &handle_;
  }

 private:
  Handle handle_ = Traits::Invalid();
};

using UniqueKey = UniqueAny<HandleTraits<HKEY, &RegCloseKey>>;
using UniqueInternet = UniqueAny<HandleTraits<HINTERNET, &InternetCloseHandle>>;
using UniqueFile = UniqueAny<HandleTraits<HANDLE, &CloseHandle, -1>>;  // INVALID_HANDLE_VALUE
using UniqueHandle = UniqueAny<HandleTraits<HANDLE, &CloseHandle>>;    // threads, processes
// Memory that a call allocated with LocalAlloc for its caller, seen as T*.
template <typename T>
using UniqueLocalPointer = UniqueAny<HandleTraits<T*, &LocalFree>>;

}  // namespace brevado
