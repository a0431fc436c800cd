// The pictures of the ribbon's glyphs, drawn at the size the ribbon data gives and handed to
// Office as IPictureDisp: a plain 24-bit picture, or, where magenta is the transparent
// colour, one whose magenta pixels are transparent.
#pragma once

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>
#include <wrl/client.h>

#include "addin/ribbon.h"

namespace brevado::com {

// Null when Windows cannot make the picture.
Microsoft::WRL::ComPtr<IPictureDisp> GlyphPicture(const RibbonControl& control);

}  // namespace brevado::com
