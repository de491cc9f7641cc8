// The COM layer's rules that callers rely on: who owns strings and arrays, which conversions
// succeed, what registering and unregistering leave in the registry, names looked up without
// regard to case, and windows as the control sees them.
#include <comlayer/atl.hxx>
#include <comlayer/dispatch.hxx>
#include <comlayer/registry.hxx>
#include <comlayer/window.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
// Builds the string from the BSTR's counted length, so embedded zeros survive into the comparison.
// A variant of another type gives a marker text, because reading bstrVal there would take some
// other union member for a pointer.
std::u16string text(const VARIANT& r)
{
    return r.vt == VT_BSTR ? std::u16string(r.bstrVal, SysStringLen(r.bstrVal)) : u"<not a string>";
}

TEST(BstrTest, KeepsLengthAndEmbeddedZeros)
{
    // The count is passed explicitly because the text holds a zero: a scan for the terminator
    // would stop after one character instead of three.
    BSTR b = SysAllocStringLen(u"a\0b", 3);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(3u, SysStringLen(b));
    EXPECT_EQ(u'b', b[2]);
    // Index 3 lies one past the counted characters: it is the terminator that the allocation
    // appends and the length leaves out.
    EXPECT_EQ(0, b[3]);
    SysFreeString(b);
    EXPECT_EQ(0u, SysStringLen(nullptr));
    // A BSTR keeps its length as a 32-bit byte count. 0x7FFFFFFF characters of two bytes take
    // 0xFFFFFFFE bytes, which leaves no room for prefix and terminator. The refusal has to come
    // before any copying, as the source has one character only.
    EXPECT_EQ(nullptr, SysAllocStringLen(u"x", 0x7FFFFFFF)); // more than a BSTR can count
}

TEST(BstrTest, EqualityIsCaseSensitiveAndLowerCaseIsAscii)
{
    EXPECT_TRUE(CComBSTR(u"Odp") == CComBSTR(u"Odp"));
    EXPECT_FALSE(CComBSTR(u"ODP") == CComBSTR(u"odp"));
    CComBSTR a(u"DOC\u00C4");
    // Only A to Z change: U+00C4 has a lower-case form but must stay as it is.
    a.ToLower();
    EXPECT_EQ(u"doc\u00C4", a.str());
}

struct ChangeCase
{
    // A plain VARIANT, which does not free what it holds: a string here still belongs to the
    // CComVariant it was taken from, so that one must outlive the table.
    VARIANT aFrom;
    VARTYPE vtTo;
    HRESULT hr;
    const char16_t* pText; // the result as a string, when hr succeeds
};

// Each successful result is converted once more to a string, so one text column can check every
// target type: u"42" becomes the integer 42 and then "42" again. 70000 fails as VT_I2 because that
// type ends at 32767, and true gives -1 because VARIANT_TRUE has all bits set.
TEST(VariantTest, ChangeTypeTable)
{
    auto i4 = [](LONG n) { return CComVariant(n); };
    CComVariant aNumber(u"42");
    CComVariant aWord(u"forty");
    CComVariant aBig(LONG(70000));
    CComVariant aTrue(true);
    const ChangeCase aCases[] = {
        {i4(7), VT_BSTR, S_OK, u"7"},
        {aNumber, VT_I4, S_OK, u"42"},
        {aWord, VT_I4, DISP_E_TYPEMISMATCH, nullptr},
        {aBig, VT_I2, DISP_E_OVERFLOW, nullptr},
        {aTrue, VT_I4, S_OK, u"-1"},
        {aTrue, VT_BSTR, S_OK, u"True"},
        {i4(0), VT_BOOL, S_OK, u"False"},
    };
    for (const ChangeCase& r : aCases)
    {
        CComVariant aOut;
        EXPECT_EQ(r.hr, VariantChangeType(&aOut, &r.aFrom, 0, r.vtTo)) << int(r.vtTo);
        // Failing cases carry a null pText, from which no string may be built.
        if (SUCCEEDED(r.hr))
        {
            CComVariant aText;
            ASSERT_EQ(S_OK, VariantChangeType(&aText, &aOut, 0, VT_BSTR));
            EXPECT_EQ(std::u16string(r.pText), text(aText));
        }
    }
}

TEST(VariantTest, CopiesOwnTheirStringAndByReferenceOwnsNothing)
{
    CComVariant a(u"first");
    CComVariant b(a);
    // Compares the addresses, not the characters: two variants sharing one BSTR would both free
    // it.
    ASSERT_NE(a.bstrVal, b.bstrVal);
    a.Clear();
    EXPECT_EQ(u"first", text(b));
    LONG n = 5;
    VARIANT aRef;
    VariantInit(&aRef);
    aRef.vt = VT_BYREF | VT_I4;
    aRef.plVal = &n;
    CComVariant aRead;
    // The conversion reads through plVal, so aRead ends up with a value of its own and no
    // reference to n.
    ASSERT_EQ(S_OK, VariantChangeType(&aRead, &aRef, 0, VT_I4));
    EXPECT_EQ(5, aRead.lVal);
    VariantClear(&aRef); // must not free the caller's integer
    EXPECT_EQ(5, n);
}

TEST(SafeArrayTest, BoundsElementsAndIndependentCopies)
{
    // Lower bound 0 with two elements makes 1 the upper bound. The bound queries below number the
    // dimensions from 1.
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, 2);
    ASSERT_NE(nullptr, psa);
    LONG nLow = -1, nHigh = -1;
    SafeArrayGetLBound(psa, 1, &nLow);
    SafeArrayGetUBound(psa, 1, &nHigh);
    EXPECT_EQ(0, nLow);
    EXPECT_EQ(1, nHigh);
    LONG i = 1;
    CComBSTR aName(u"name");
    // For a BSTR array the element is passed as the BSTR itself, not as a pointer to it. The array
    // stores a copy, so aName still frees its own string.
    ASSERT_EQ(S_OK, SafeArrayPutElement(psa, &i, aName.m_str));
    LONG nOutside = 2;
    EXPECT_EQ(DISP_E_BADINDEX, SafeArrayPutElement(psa, &nOutside, aName.m_str));
    CComVariant aHolder(psa); // a copy
    // Destroyed before the copy is read, so the name found below can only come from the holder's
    // own array.
    SafeArrayDestroy(psa);
    ASSERT_EQ(VT_ARRAY | VT_BSTR, aHolder.vt);
    BSTR b = nullptr;
    // Reading hands out a fresh copy of the string, which the caller has to free.
    ASSERT_EQ(S_OK, SafeArrayGetElement(aHolder.parray, &i, &b));
    EXPECT_EQ(u"name", std::u16string(b));
    SysFreeString(b);
}

TEST(RegistryTest, ForcedKeysAreRewrittenAndUnregisteringLeavesTheClassRoot)
{
    const std::vector<comlayer::RegistryRow> aScript = {
        {"test.Prog.1", "Test Class", nullptr, nullptr, false},
        {"test.Prog.1\\CLSID", "{00000000-0000-0000-0000-00000000abcd}", nullptr, nullptr, false},
        {"CLSID", nullptr, nullptr, nullptr, false},
        {"CLSID\\{00000000-0000-0000-0000-00000000abcd}", "Test Class", nullptr, nullptr, true},
        {"CLSID\\{00000000-0000-0000-0000-00000000abcd}\\InprocServer32", "%MODULE%",
         "ThreadingModel", "Apartment", false},
    };
    comlayer::ClassesRoot& r = comlayer::ClassesRoot::get();
    ASSERT_EQ(S_OK, comlayer::RunRegistryScript(aScript, true, "/lib/one.so"));
    // No row of the script names this key, so the second registration removes it only through the
    // forced class key above it.
    r.SetValue("CLSID\\{00000000-0000-0000-0000-00000000abcd}\\Stale", "", "old");
    ASSERT_EQ(S_OK, comlayer::RunRegistryScript(aScript, true, "/lib/two.so"));
    EXPECT_FALSE(r.HasKey("CLSID\\{00000000-0000-0000-0000-00000000abcd}\\Stale"));
    EXPECT_EQ("/lib/two.so",
              r.Value("clsid\\{00000000-0000-0000-0000-00000000ABCD}\\InprocServer32"));
    EXPECT_EQ("Apartment", r.Value("CLSID\\{00000000-0000-0000-0000-00000000abcd}\\InprocServer32",
                                   "ThreadingModel"));
    CLSID aClsid{};
    ASSERT_EQ(S_OK, CLSIDFromProgID(u"test.Prog.1", &aClsid));
    // Data4 keeps the last bytes in the order they are written: 0xab at index 6 and 0xcd at index
    // 7, joined to 0xabcd.
    EXPECT_EQ(0xabcdu, aClsid.Data4[7] | (aClsid.Data4[6] << 8));
    // InprocServer32 is not forced itself but goes with its forced parent. test.Prog.1 can go only
    // after its CLSID subkey, since a key that is not forced must be empty first.
    ASSERT_EQ(S_OK, comlayer::RunRegistryScript(aScript, false, ""));
    EXPECT_FALSE(r.HasKey("test.Prog.1"));
    EXPECT_FALSE(r.HasKey("CLSID\\{00000000-0000-0000-0000-00000000abcd}"));
    EXPECT_TRUE(r.HasKey("CLSID"));
    EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromProgID(u"test.Prog.1", &aClsid));
}

TEST(ActivationTest, AnUnregisteredClassIsNoClass)
{
    CComPtr<IDispatch> x;
    EXPECT_EQ(REGDB_E_CLASSNOTREG,
              CoCreateInstance(comlayer::guidFromString("{11111111-2222-3333-4444-555555555555}"),
                               nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&x)));
    EXPECT_FALSE(x);
}

// Calls a member as a script would: the name is resolved to a DISPID first, and a failed lookup is
// returned without invoking. The arguments stay the caller's, and Invoke expects them last one
// first.
HRESULT invokeByName(IDispatch* p, LPCOLESTR pName, WORD wFlags, VARIANT* pArgs, UINT nArgs,
                     VARIANT* pResult)
{
    DISPID nId = DISPID_UNKNOWN;
    LPOLESTR pn = const_cast<LPOLESTR>(pName);
    HRESULT hr = p->GetIDsOfNames(IID_NULL, &pn, 1, LOCALE_USER_DEFAULT, &nId);
    if (FAILED(hr))
        return hr;
    // A property put must pass its new value as a named argument with this DISPID. The parameters
    // only point to nPut, so it has to live until Invoke returns.
    DISPID nPut = DISPID_PROPERTYPUT;
    DISPPARAMS aParams{pArgs, wFlags & DISPATCH_PROPERTYPUT ? &nPut : nullptr, nArgs,
                       wFlags & DISPATCH_PROPERTYPUT ? 1u : 0u};
    return p->Invoke(nId, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &aParams, pResult, nullptr,
                     nullptr);
}

TEST(DynamicDispatchTest, NamesIgnoreCaseAndOpenBagsTakeNewMembers)
{
    CComPtr<comlayer::DynamicDispatch> x = comlayer::makeDynamicDispatch();
    // Answers with the number of arguments it got. Detach moves the value into pResult, so the
    // temporary's destructor has nothing left to clear.
    x->AddMethod(u"getModel", [](const comlayer::Arguments& rArgs, VARIANT* pResult)
                 { return CComVariant(LONG(rArgs.count())).Detach(pResult); });
    CComVariant aResult;
    ASSERT_EQ(S_OK, invokeByName(x, u"GetModel", DISPATCH_METHOD, nullptr, 0, &aResult));
    EXPECT_EQ(0, aResult.lVal);
    CComVariant aValue(u"v");
    // While the bag is closed, putting an unknown name fails; the same call succeeds once the bag
    // is open.
    EXPECT_EQ(DISP_E_UNKNOWNNAME,
              invokeByName(x, u"Name", DISPATCH_PROPERTYPUT, &aValue, 1, nullptr));
    x->SetOpenBag(true);
    ASSERT_EQ(S_OK, invokeByName(x, u"Name", DISPATCH_PROPERTYPUT, &aValue, 1, nullptr));
    CComVariant aRead;
    ASSERT_EQ(S_OK, CComDispatchDriver::GetPropertyByName(x, u"name", &aRead));
    EXPECT_EQ(u"v", text(aRead));
}

TEST(WindowTest, ScreenRectanglesChildrenAndDestroyedWindows)
{
    WNDCLASSW aClass{};
    aClass.lpszClassName = u"TestWindow";
    RegisterClassW(&aClass);
    EXPECT_EQ(0, RegisterClassW(&aClass)); // registered once only
    // Taken as a baseline, so the check at the end counts only this test's windows.
    std::size_t nBefore = comlayer::windowCount();
    HWND hTop = CreateWindowExW(0, u"TestWindow", u"top", 0, 100, 50, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
    HWND hChild = CreateWindowExW(0, u"TestWindow", u"child", WS_CHILD, 10, 20, 30, 40, hTop,
                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(hTop && hChild);
    EXPECT_EQ(nullptr, CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr,
                                       nullptr, nullptr));
    EXPECT_EQ(hChild, GetWindow(hTop, GW_CHILD));
    RECT r{};
    GetWindowRect(hChild, &r);
    // The child's position is relative to its parent: 100 + 10 = 110 and 50 + 20 = 70. Its size of
    // 30 by 40 then gives 140 and 110.
    EXPECT_EQ(110, r.left);
    EXPECT_EQ(70, r.top);
    EXPECT_EQ(140, r.right);
    EXPECT_EQ(110, r.bottom);
    // A handle survives being passed as a 32-bit integer.
    auto n = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hChild));
    // Where pointers have 64 bits the cast drops the upper half, so this holds only if handle
    // values fit into 32 bits.
    EXPECT_EQ(hChild, reinterpret_cast<HWND>(static_cast<std::uintptr_t>(n)));
    // Posted while the child still exists, so the empty queue below shows that destroying the
    // parent dropped the message along with the child.
    PostMessageW(hChild, 0x1B70, 0, 7);
    DestroyWindow(hTop);
    EXPECT_FALSE(IsWindow(hChild));
    MSG aMsg{};
    EXPECT_FALSE(PeekMessageW(&aMsg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(nBefore, comlayer::windowCount());
}
} // namespace
