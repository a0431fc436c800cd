// Work that goes on after the call that began it has returned, on a thread this module cannot
// wait for (a thread of its own, or WinInet's reporting to a callback), runs code of this
// module; COM would otherwise be free to unload the module under it. Neither can give the
// module back safely when it ends: a thread or callback that lets go of the module's last
// reference still has to return through the module's code. So the module is kept loaded
// before such work begins, whether the work then outlives its call or not.
#pragma once

namespace brevado {

// Keeps the module that holds this code loaded until the process ends.
void KeepModuleLoaded();

}  // namespace brevado
