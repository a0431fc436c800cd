// No exception may leave a COM method: one that would becomes the method's failure result.
#pragma once

#include <windows.h>

#include <new>

namespace brevado::com {

template <typename Body>
HRESULT AtComBoundary(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace brevado::com
