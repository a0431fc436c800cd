// Work that goes on after the call that began it has returned, on a thread this module cannot
// wait for (a thread of its own, or WinInet's reporting to a callback), runs code of this
// module; COM would otherwise be free to unload the module under it.
#pragma once

namespace brevado {

// Keeps the module that holds this code loaded until the process ends.
void KeepModuleLoaded();

}  // namespace brevado
