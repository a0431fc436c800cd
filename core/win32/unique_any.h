// One owner for every kind of Win32 handle: it holds a handle and lets it go exactly once,
// however the code that made it is left. Each kind of handle is a one-line alias below, or
// beside the code that uses it, in the manner of the Windows Implementation Libraries.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <utility>

namespace brevado {

// What an owner needs to know of a kind of handle (Traits):
//   using Handle = ...;                    the value held: a handle, or a small struct
//   static Handle Invalid();               the value that holds nothing
//   static bool IsValid(const Handle&);
//   static void Close(const Handle&);      called for a valid handle only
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

  const Handle& get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return Traits::IsValid(handle_); }

  void reset(Handle handle = Traits::Invalid()) noexcept {
    const Handle previous = std::exchange(handle_, handle);
    if (Traits::IsValid(previous)) Traits::Close(previous);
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

// The traits of a plain handle: closed by one function, "none" being InvalidValue.
template <typename HandleType, auto CloseFunction, std::intptr_t InvalidValue = 0>
struct HandleTraits {
  using Handle = HandleType;
  static Handle Invalid() noexcept { return reinterpret_cast<Handle>(InvalidValue); }
  static bool IsValid(Handle handle) noexcept { return handle != Invalid(); }
  static void Close(Handle handle) noexcept { CloseFunction(handle); }
};

template <typename Handle, auto CloseFunction, std::intptr_t InvalidValue = 0>
using UniqueHandleOf = UniqueAny<HandleTraits<Handle, CloseFunction, InvalidValue>>;

using UniqueKey = UniqueHandleOf<HKEY, &RegCloseKey>;
using UniqueInternet = UniqueHandleOf<HINTERNET, &InternetCloseHandle>;
using UniqueFile = UniqueHandleOf<HANDLE, &CloseHandle, -1>;  // INVALID_HANDLE_VALUE
using UniqueHandle = UniqueHandleOf<HANDLE, &CloseHandle>;    // threads, processes, events
// Memory that a call allocated with LocalAlloc for its caller, seen as T*.
template <typename T>
using UniqueLocalPointer = UniqueHandleOf<T*, &LocalFree>;

}  // namespace brevado
