// The DLL as a COM server, loaded into the test's process: its type library, the class
// object behind DllGetClassObject, the counts behind DllCanUnloadNow, and the add-in
// object's identity and type information.
#include <windows.h>

#include <gtest/gtest.h>
#include <ocidl.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <string>
#include <vector>

#include "com/office_interfaces.h"
#include "com/type_library.h"
#include "core/win32/com_values.h"
#include "tests/com/server_dll.h"

namespace brevado::testing {
namespace {

using Microsoft::WRL::ComPtr;

constexpr IID StdOleLibrary = {
    0x00020430, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The name and help string of one entry of a type library (index -1: the library).
struct Documentation {
  std::wstring name;
  std::wstring help;
  std::wstring help_file;
  DWORD help_context = 0;
};

Documentation Document(ITypeLib& library, INT index) {
  Bstr name;
  Bstr help;
  Bstr help_file;
  Documentation documentation;
  // Uses EXPECT rather than ASSERT because the function returns a value; on failure the fields
  // stay empty.
  EXPECT_EQ(library.GetDocumentation(index, name.address(), help.address(),
                                     &documentation.help_context, help_file.address()),
            S_OK);
  documentation.name = WideFromBstr(name.get());
  documentation.help = WideFromBstr(help.get());
  documentation.help_file = WideFromBstr(help_file.get());
  return documentation;
}

// Pairs GetTypeAttr with ReleaseTypeAttr over one scope, and is not copyable so the release
// happens once.
class TypeAttributes {
 public:
  explicit TypeAttributes(ITypeInfo& info) : info_(info) {
    EXPECT_EQ(info.GetTypeAttr(&attributes_), S_OK);
  }
  ~TypeAttributes() { info_.ReleaseTypeAttr(attributes_); }
  TypeAttributes(const TypeAttributes&) = delete;
  TypeAttributes& operator=(const TypeAttributes&) = delete;
  const TYPEATTR* operator->() const { return attributes_; }

 private:
  ITypeInfo& info_;
  TYPEATTR* attributes_ = nullptr;
};

// The temporary lives until the end of the full expression, so the guid is copied before the
// attributes are released.
GUID TypeGuid(ITypeInfo& info) { return TypeAttributes(info)->guid; }

TEST(TypeLibraryTest, CarriesTheLibraryTheInterfaceAndTheClass) {
  ComPtr<ITypeLib> library;
  // REGKIND_NONE loads the type library from the DLL without registering it.
  ASSERT_EQ(LoadTypeLibEx(BuiltServerPath().c_str(), REGKIND_NONE, library.GetAddressOf()), S_OK);

  TLIBATTR* attributes = nullptr;
  ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->guid, LIBID_MorvaneBrevado_User);
  EXPECT_EQ(attributes->lcid, 0x0409u);
  EXPECT_EQ(attributes->syskind, SYS_WIN64);
  EXPECT_EQ(attributes->wMajorVerNum, 1);
  EXPECT_EQ(attributes->wMinorVerNum, 0);
  // Every library flag except LIBFLAG_FHASDISKIMAGE must be clear.
  EXPECT_EQ(attributes->wLibFlags & ~LIBFLAG_FHASDISKIMAGE, 0) << "only what loading it adds";
  // Released before the same pointer is reused for the imported library at the GetLibAttr call
  // further down.
  library->ReleaseTLibAttr(attributes);
  const Documentation about_library = Document(*library.Get(), -1);
  EXPECT_EQ(about_library.name, L"MorvaneBrevado_User");
  EXPECT_EQ(about_library.help, L"MorvaneBrevado_User Library");
  EXPECT_EQ(about_library.help_file, L"");
  EXPECT_EQ(about_library.help_context, 0u);
  // Two entries: the interface and the class.
  EXPECT_EQ(library->GetTypeInfoCount(), 2u);

  ComPtr<ITypeInfo> interface_info;
  ASSERT_EQ(library->GetTypeInfoOfGuid(IID_IMorvaneBrevado, interface_info.GetAddressOf()), S_OK);
  {
    const TypeAttributes type(*interface_info.Get());
    // Stored as 0x1140; OLE Automation reports the dispatch view of a dual interface without
    // TYPEFLAG_FOLEAUTOMATION, which stays on its vtable half.
    EXPECT_EQ(type->typekind, TKIND_DISPATCH);
    EXPECT_EQ(type->wTypeFlags, TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE);
    EXPECT_EQ(type->wMajorVerNum, 1);
    EXPECT_EQ(type->wMinorVerNum, 0);
    EXPECT_EQ(type->cFuncs, 7) << "the seven entries of IDispatch, none of its own";
    EXPECT_EQ(type->cVars, 0);
  }
  HREFTYPE vtable_reference = 0;
  ComPtr<ITypeInfo> vtable_half;
  // Index -1 leads from the dispatch view of a dual interface to its vtable half.
  ASSERT_EQ(interface_info->GetRefTypeOfImplType(~0u, &vtable_reference), S_OK);
  ASSERT_EQ(interface_info->GetRefTypeInfo(vtable_reference, vtable_half.GetAddressOf()), S_OK);
  {
    const TypeAttributes type(*vtable_half.Get());
    EXPECT_EQ(type->typekind, TKIND_INTERFACE);
    EXPECT_EQ(type->wTypeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION),
              TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION);
  }
  Bstr help;
  // MEMBERID_NIL asks about the type itself, and the null outputs are skipped.
  interface_info->GetDocumentation(MEMBERID_NIL, nullptr, help.address(), nullptr, nullptr);
  EXPECT_EQ(WideFromBstr(help.get()), L"Dispatch interface for MorvaneBrevado Object");

  // Derived from IDispatch of the imported OLE Automation library.
  HREFTYPE base_reference = 0;
  ComPtr<ITypeInfo> base;
  ComPtr<ITypeLib> base_library;
  UINT base_index = 0;
  // Implemented type 0 of the dispatch view is its base interface.
  ASSERT_EQ(interface_info->GetRefTypeOfImplType(0, &base_reference), S_OK);
  ASSERT_EQ(interface_info->GetRefTypeInfo(base_reference, base.GetAddressOf()), S_OK);
  EXPECT_EQ(TypeGuid(*base.Get()), IID_IDispatch);
  // The base's containing library is the imported one, not this DLL's.
  ASSERT_EQ(base->GetContainingTypeLib(base_library.GetAddressOf(), &base_index), S_OK);
  ASSERT_EQ(base_library->GetLibAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->guid, StdOleLibrary);
  EXPECT_EQ(attributes->wMajorVerNum, 2);
  base_library->ReleaseTLibAttr(attributes);

  ComPtr<ITypeInfo> class_info;
  ASSERT_EQ(library->GetTypeInfoOfGuid(CLSID_MorvaneBrevado, class_info.GetAddressOf()), S_OK);
  {
    const TypeAttributes type(*class_info.Get());
    EXPECT_EQ(type->typekind, TKIND_COCLASS);
    // Creatable, and carries no other type flag.
    EXPECT_EQ(type->wTypeFlags, TYPEFLAG_FCANCREATE);
    EXPECT_EQ(type->wMajorVerNum, 1);
    EXPECT_EQ(type->cImplTypes, 1) << "no source interface";
  }
  Bstr class_name;
  Bstr class_help;
  class_info->GetDocumentation(MEMBERID_NIL, class_name.address(), class_help.address(), nullptr,
                               nullptr);
  EXPECT_EQ(WideFromBstr(class_name.get()), L"MorvaneBrevado");
  EXPECT_EQ(WideFromBstr(class_help.get()), L"MorvaneBrevado Object");
  INT implementation_flags = 0;
  ASSERT_EQ(class_info->GetImplTypeFlags(0, &implementation_flags), S_OK);
  // The class's single implemented interface is its default.
  EXPECT_EQ(implementation_flags, IMPLTYPEFLAG_FDEFAULT);
  HREFTYPE default_reference = 0;
  ComPtr<ITypeInfo> default_interface;
  ASSERT_EQ(class_info->GetRefTypeOfImplType(0, &default_reference), S_OK);
  ASSERT_EQ(class_info->GetRefTypeInfo(default_reference, default_interface.GetAddressOf()), S_OK);
  EXPECT_EQ(TypeGuid(*default_interface.Get()), IID_IMorvaneBrevado);
}

class ComServerTest : public ::testing::Test {
 protected:
  // Each test runs in a single-threaded apartment that the destructor closes again. The server
  // member is destroyed only after the destructor body has run.
  ComServerTest() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComServerTest() override { CoUninitialize(); }

  ComPtr<IClassFactory> Factory() {
    ComPtr<IClassFactory> factory;
    // EXPECT lets a failed request come back as a null factory instead of ending the test here.
    EXPECT_EQ(server.DllGetClassObject(CLSID_MorvaneBrevado, IID_PPV_ARGS(&factory)), S_OK);
    return factory;
  }

  ComPtr<IUnknown> CreateAddIn() {
    ComPtr<IUnknown> add_in;
    EXPECT_EQ(Factory()->CreateInstance(nullptr, IID_PPV_ARGS(&add_in)), S_OK);
    return add_in;
  }

  ServerLibrary server;
};

TEST_F(ComServerTest, HandsOutTheClassObjectOfItsOneClassOnly) {
  // The out pointer starts non-null so that the test shows a failed call clears it.
  void* object = &server;
  // An id that is not the class's CLSID is refused as an unknown class.
  EXPECT_EQ(server.DllGetClassObject(IID_IMorvaneBrevado, IID_IClassFactory, &object),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);

  for (const IID& asked : {IID_IUnknown, IID_IClassFactory, IID_IClassFactory2}) {
    ComPtr<IUnknown> factory;
    EXPECT_EQ(server.DllGetClassObject(CLSID_MorvaneBrevado, asked,
                                       reinterpret_cast<void**>(factory.GetAddressOf())),
              S_OK);
    EXPECT_NE(factory, nullptr);
  }

  object = &server;
  // The class is known but the factory does not offer IDispatch, so the result is E_NOINTERFACE.
  EXPECT_EQ(server.DllGetClassObject(CLSID_MorvaneBrevado, IID_IDispatch, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);

  // One factory for the life of the DLL.
  EXPECT_EQ(Factory(), Factory());
}

// The version an administrator sees in the DLL's properties is the project's.
TEST(ServerFile, CarriesTheProjectVersionInItsVersionResource) {
  const std::wstring path = BuiltServerPath();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> resource(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, resource.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The root path gives the fixed version info. Its four 16-bit parts are, in order, high and low
  // of the MS word and then high and low of the LS word: 0x00010002 and 0x00030004 read as
  // 1.2.3.4.
  ASSERT_TRUE(VerQueryValueW(resource.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  const std::wstring numbers = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                               std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                               std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
                               std::to_wstring(LOWORD(fixed->dwFileVersionLS));
  EXPECT_EQ(numbers, Wide(BREVADO_VERSION));

  for (const wchar_t* name : {L"FileVersion", L"ProductVersion"}) {
    wchar_t* text = nullptr;
    // Reads the string table for language 0409 and code page 04B0; both strings must match the
    // same version.
    ASSERT_TRUE(VerQueryValueW(resource.data(),
                               (std::wstring(L"\\StringFileInfo\\040904B0\\") + name).c_str(),
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_EQ(std::wstring(text), Wide(BREVADO_VERSION)) << Narrow(name);
  }
}

TEST_F(ComServerTest, CanBeUnloadedOnlyWhenNothingHoldsIt) {
  // A newly loaded server with nothing held can be unloaded.
  EXPECT_EQ(server.DllCanUnloadNow(), S_OK);

  ComPtr<IClassFactory> factory = Factory();
  EXPECT_EQ(server.DllCanUnloadNow(), S_FALSE) << "a reference to the factory";
  ComPtr<IUnknown> add_in;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&add_in)), S_OK);
  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  factory.Reset();
  // The add-in object and the lock each keep the DLL loaded, even with no factory held.
  EXPECT_EQ(server.DllCanUnloadNow(), S_FALSE) << "the add-in object and a lock";

  add_in.Reset();
  EXPECT_EQ(server.DllCanUnloadNow(), S_FALSE) << "a lock";
  // The temporary factory used for the unlock is released at the end of the expression, so only
  // the lock was left to count.
  ASSERT_EQ(Factory()->LockServer(FALSE), S_OK);
  EXPECT_EQ(server.DllCanUnloadNow(), S_OK);
}

TEST_F(ComServerTest, HandsOutTheLiveAddInObjectAgain) {
  const ComPtr<IUnknown> first = CreateAddIn();
  ComPtr<_IDTExtensibility2> second;
  ASSERT_EQ(Factory()->CreateInstance(nullptr, IID_PPV_ARGS(&second)), S_OK);
  ComPtr<IUnknown> second_identity;
  ASSERT_EQ(second.As(&second_identity), S_OK);
  // While the first add-in object is alive, a second request gives that same object. Both are
  // compared through IUnknown, which is how COM identity is checked.
  EXPECT_EQ(first, second_identity);

  ComPtr<IUnknown> aggregated;
  // A non-null outer object asks for aggregation, which the factory refuses.
  EXPECT_EQ(Factory()->CreateInstance(first.Get(), IID_PPV_ARGS(&aggregated)),
            CLASS_E_NOAGGREGATION);
  void* object = &server;
  // IClassFactory is not an interface of the add-in, so the request fails with E_NOINTERFACE and
  // clears the pointer.
  EXPECT_EQ(Factory()->CreateInstance(nullptr, IID_IClassFactory, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(CreateAddIn(), first) << "a failed request leaves the live object alone";
}

TEST_F(ComServerTest, AnswersEveryInterfaceWithOneIdentity) {
  const ComPtr<IUnknown> add_in = CreateAddIn();
  for (const IID& asked :
       {IID_IUnknown, IID_IDispatch, IID_IMorvaneBrevado, __uuidof(_IDTExtensibility2),
        __uuidof(IRibbonExtensibility), __uuidof(ICustomTaskPaneConsumer), IID_IProvideClassInfo,
        IID_ISupportErrorInfo}) {
    ComPtr<IUnknown> asked_interface;
    ASSERT_EQ(
        add_in->QueryInterface(asked, reinterpret_cast<void**>(asked_interface.GetAddressOf())),
        S_OK);
    ComPtr<IUnknown> identity;
    // Each interface, queried back for IUnknown, must give the very object that was created.
    ASSERT_EQ(asked_interface.As(&identity), S_OK);
    EXPECT_EQ(identity, add_in);
  }
  ComPtr<IUnknown> other;
  EXPECT_EQ(
      add_in->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(other.GetAddressOf())),
      E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
}

TEST_F(ComServerTest, DescribesItselfFromTheTypeLibrary) {
  const ComPtr<IUnknown> add_in = CreateAddIn();
  ComPtr<IMorvaneBrevado> dispatch;
  ASSERT_EQ(add_in.As(&dispatch), S_OK);

  UINT count = 0;
  EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
  // One type info is offered at index 0; index 1 fails with DISP_E_BADINDEX and clears the
  // pointer.
  EXPECT_EQ(count, 1u);
  ComPtr<ITypeInfo> info;
  ASSERT_EQ(dispatch->GetTypeInfo(0, 0, info.GetAddressOf()), S_OK);
  EXPECT_EQ(TypeGuid(*info.Get()), IID_IMorvaneBrevado);
  ComPtr<ITypeInfo> none;
  EXPECT_EQ(dispatch->GetTypeInfo(1, 0, none.GetAddressOf()), DISP_E_BADINDEX);
  EXPECT_EQ(none, nullptr);

  ComPtr<IProvideClassInfo> class_info;
  ASSERT_EQ(add_in.As(&class_info), S_OK);
  // ReleaseAndGetAddressOf drops the dispatch type info before taking the class info.
  ASSERT_EQ(class_info->GetClassInfo(info.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(TypeGuid(*info.Get()), CLSID_MorvaneBrevado);

  ComPtr<ISupportErrorInfo> error_info;
  ASSERT_EQ(add_in.As(&error_info), S_OK);
  // Rich error information is promised only for the add-in's own dispatch interface.
  EXPECT_EQ(error_info->InterfaceSupportsErrorInfo(IID_IMorvaneBrevado), S_OK);
  EXPECT_EQ(error_info->InterfaceSupportsErrorInfo(__uuidof(_IDTExtensibility2)), S_FALSE);
}

// Nothing of the DLL keeps the type library beyond the add-in object that described itself
// with it, so that no release is left for the DLL's detach at the process's exit, when calling
// into another DLL is not safe.
TEST_F(ComServerTest, HoldsTheTypeLibraryNoLongerThanTheAddInObject) {
  // Declared outside the inner scope so that it outlives the add-in object and every interface
  // taken from it.
  ComPtr<ITypeLib> library;
  {
    const ComPtr<IUnknown> add_in = CreateAddIn();
    ComPtr<IMorvaneBrevado> dispatch;
    ASSERT_EQ(add_in.As(&dispatch), S_OK);
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(dispatch->GetTypeInfo(0, 0, info.GetAddressOf()), S_OK);
    ComPtr<IProvideClassInfo> class_info;
    ASSERT_EQ(add_in.As(&class_info), S_OK);
    ASSERT_EQ(class_info->GetClassInfo(info.ReleaseAndGetAddressOf()), S_OK);
    UINT index = 0;
    // The containing library comes back with a reference that belongs to the test.
    ASSERT_EQ(info->GetContainingTypeLib(library.GetAddressOf(), &index), S_OK);
  }
  // With the add-in gone, nothing holds the DLL.
  EXPECT_EQ(server.DllCanUnloadNow(), S_OK);
  library->AddRef();
  // Release returns the count that is left, so 1 after the AddRef means the test's own reference
  // is the only one.
  EXPECT_EQ(library->Release(), 1u) << "held by the test alone";
}

}  // namespace
}  // namespace brevado::testing
