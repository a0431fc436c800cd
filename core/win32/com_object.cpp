/*
 * Keeps the count of module locks and looks up an object's interfaces in its table.
 */
#include "core/win32/com_object.h"

namespace brevado {

namespace {

std::atomic<long> module_locks{0};

}  // namespace

void LockModule() noexcept { ++module_locks; }

void UnlockModule() noexcept { --module_locks; }

bool ModuleInUse() noexcept { return module_locks.load() != 0; }

IUnknown* FindInterface(REFIID id, std::initializer_list<InterfaceEntry> table) noexcept {
  for (const InterfaceEntry& entry : table) {
    // The first matching entry wins, so table order decides between duplicate identifiers.
    if (IsEqualIID(entry.id, id)) return entry.answer;
  }
  return nullptr;
}

}  // namespace brevado
