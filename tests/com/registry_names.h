// The add-in's names in the registry, as the registration tests expect them written.
#pragma once

#include <string>

namespace brevado::testing {

inline constexpr wchar_t ClassId[] = L"{D91A238E-7B9E-4059-88A9-3CA08CC0DE69}";
inline constexpr wchar_t LibraryId[] = L"{A6270D58-E0A4-4E7C-8D18-DC009F108385}";
inline constexpr wchar_t InterfaceId[] = L"{E202C1D4-64E2-417E-90F4-192C17F0E006}";
inline std::wstring ClassKey() { return std::wstring(L"CLSID\\") + ClassId; }
inline constexpr wchar_t AddInProgId[] = L"MorvaneBrevado_User.MorvaneBrevado";
inline constexpr wchar_t AddInKey[] =
    L"Software\\Microsoft\\Office\\Outlook\\AddIns\\MorvaneBrevado_User.MorvaneBrevado";
// One of the keys by which registration knows that Outlook is installed.
inline constexpr wchar_t InstallRoot15Key[] =
    L"Software\\Microsoft\\Office\\15.0\\Common\\InstallRoot\\Virtual";
// The switch file that asks for registration for the current user alone.
inline constexpr char PerUserSwitch[] = "[CONFIG]\r\nPRIVILEGES=user\r\n";

}  // namespace brevado::testing
