// Building blocks of automation objects: a member table with its type information, the
// arguments of one Invoke in declaration order, and a dispatch object whose members are
// handlers registered by name.
#pragma once

#include <comlayer/atl.hxx>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace comlayer
{
// One member of a dual interface's declaration. A property's accessors share a DISPID; each
// accessor is its own row, as the declaration lists them.
struct MemberDesc
{
    const char16_t* pName;
    DISPID nDispId;
    INVOKEKIND eKind;
    SHORT nParams;
    SHORT nOptional;
};

// Names compare without regard to ASCII case, as automation names do.
bool sameMemberName(LPCOLESTR pA, LPCOLESTR pB);

class MemberTable
{
public:
    MemberTable(const GUID& rIid, std::vector<MemberDesc> aMembers);
    // One name at a time; DISP_E_UNKNOWNNAME with DISPID_UNKNOWN for a name not declared.
    HRESULT GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, DISPID* rgDispId) const;
    // The row of dispid answering one of the flags, or null.
    const MemberDesc* find(DISPID nDispId, WORD nFlags) const;
    const std::vector<MemberDesc>& members() const { return m_aMembers; }
    // A new type information over this table; the table outlives it.
    HRESULT CreateTypeInfo(ITypeInfo** ppTInfo) const;
    const GUID& iid() const { return m_aIid; }

private:
    GUID m_aIid;
    std::vector<MemberDesc> m_aMembers;
};

// The arguments of one call, first parameter first. A VT_BYREF argument is read through; an
// argument that is absent or VT_ERROR with DISP_E_PARAMNOTFOUND counts as missing.
class Arguments
{
public:
    explicit Arguments(DISPPARAMS* pParams) : m_pParams(pParams) {}
    UINT count() const { return m_pParams ? m_pParams->cArgs : 0; }
    bool has(UINT i) const;
    // The value, by-reference arguments dereferenced into a shallow view; null when missing.
    const VARIANT* at(UINT i) const;
    // The argument as given, VT_BYREF included; null when there are fewer arguments.
    VARIANT* raw(UINT i) const;
    // Converted copies; DISP_E_PARAMNOTFOUND when missing, DISP_E_TYPEMISMATCH when the value
    // does not convert.
    HRESULT getLong(UINT i, LONG* pn) const;
    // The string replaces what *pStr held (a holder's address works).
    HRESULT getBstr(UINT i, BSTR* pStr) const;
    HRESULT getBool(UINT i, bool* pb) const;
    // VT_DISPATCH (null allowed) or VT_EMPTY as null.
    HRESULT getDispatch(UINT i, IDispatch** ppDisp) const;

private:
    DISPPARAMS* m_pParams;
    mutable VARIANT m_aView{};
};

// A dispatch object of handlers: methods and properties by name, DISPIDs handed out in the
// order of registration from 1. With an open bag, a put of an unknown name creates the
// property (the office's structs of types no declaration here knows are such bags).
class DynamicDispatch : public IDispatch, public RefCountedObject
{
public:
    typedef std::function<HRESULT(const Arguments& rArgs, VARIANT* pResult)> Handler;

    explicit DynamicDispatch(ModuleLock* pModule = nullptr) : RefCountedObject(pModule) {}
    void AddMethod(const std::u16string& rName, Handler aHandler);
    void AddProperty(const std::u16string& rName, Handler aGet, Handler aPut);
    // A plain value property, read and written as a copy.
    void AddValue(const std::u16string& rName, const VARIANT& rInitial);
    void SetOpenBag(bool bOpen) { m_bOpenBag = bOpen; }
    // The value of a plain value property; VT_EMPTY when there is none.
    CComVariant Value(const std::u16string& rName) const;
    void SetValue(const std::u16string& rName, const VARIANT& rValue);
    // Members not found here go to the fallback's own names and DISPIDs (shifted past ours).
    void SetFallback(IDispatch* pFallback) { m_xFallback = pFallback; }
    IDispatch* Fallback() const { return m_xFallback; }

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    HRESULT GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                          DISPID* rgDispId) override;
    HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                   DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                   UINT* puArgErr) override;

protected:
    // Answers further interfaces of a derived class; null for none.
    virtual void* QueryExtraInterface(REFIID riid);

private:
    struct Member
    {
        std::u16string aName;
        Handler aMethod;
        Handler aGet;
        Handler aPut;
        std::shared_ptr<CComVariant> pValue;
    };
    Member* lookUp(const std::u16string& rName);
    const Member* lookUp(const std::u16string& rName) const;

    std::vector<Member> m_aMembers;
    bool m_bOpenBag = false;
    CComPtr<IDispatch> m_xFallback;
};

constexpr DISPID FALLBACK_DISPID_BASE = 0x10000;

// A new DynamicDispatch with one reference for the caller.
CComPtr<DynamicDispatch> makeDynamicDispatch();
} // namespace comlayer
