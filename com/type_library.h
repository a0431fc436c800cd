// The declarations that mirror the type library MorvaneBrevado_User: LIBID_MorvaneBrevado_User,
// IID_IMorvaneBrevado, CLSID_MorvaneBrevado and the interface IMorvaneBrevado, generated
// from the same IDL as the type library itself.
#pragma once

// IMorvaneBrevado, like every COM interface, has no virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#include "MorvaneBrevado_User.h"
#pragma GCC diagnostic pop
