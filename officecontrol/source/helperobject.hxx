// The control's small automation objects: each answers one member table through IDispatch.
#pragma once
#include <comlayer/dispatch.hxx>

namespace kvroffice
{
// An automation object over one declaration; derived classes answer the members.
class HelperObject : public IDispatch, public comlayer::RefCountedObject
{
public:
    HelperObject(comlayer::ModuleLock* pModule, const comlayer::MemberTable& rTable)
        : comlayer::RefCountedObject(pModule), m_rTable(rTable)
    {
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == m_rTable.iid())
            return comlayer::handOut(static_cast<IDispatch*>(this), ppv);
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return InternalAddRef(); }
    ULONG Release() override { return InternalRelease(); }
    HRESULT GetTypeInfoCount(UINT* pctinfo) override
    {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 1;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT iTInfo, LCID, ITypeInfo** ppTInfo) override
    {
        return iTInfo == 0 ? m_rTable.CreateTypeInfo(ppTInfo) : DISP_E_BADINDEX;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR* rgszNames, UINT cNames, LCID, DISPID* rgDispId) override
    {
        return m_rTable.GetIDsOfNames(rgszNames, cNames, rgDispId);
    }
    HRESULT Invoke(DISPID dispIdMember, REFIID, LCID, WORD wFlags, DISPPARAMS* pDispParams,
                   VARIANT* pVarResult, EXCEPINFO*, UINT*) override
    {
        const comlayer::MemberDesc* pMember = m_rTable.find(dispIdMember, wFlags);
        if (!pMember)
            return DISP_E_MEMBERNOTFOUND;
        comlayer::Arguments aArgs(pDispParams);
        if (aArgs.count() != static_cast<UINT>(pMember->nParams))
            return DISP_E_BADPARAMCOUNT;
        if (pVarResult)
            VariantInit(pVarResult);
        return Call(dispIdMember, aArgs, pVarResult);
    }

protected:
    virtual HRESULT Call(DISPID nDispId, const comlayer::Arguments& rArgs, VARIANT* pResult) = 0;

private:
    const comlayer::MemberTable& m_rTable;
};
} // namespace kvroffice
