// The embedding interfaces between a control and its host, as far as a host here drives them:
// the client site and its in-place site (which owns the window the control lives in), the
// control's object and drawing entries, and property-bag persistence.
#pragma once

#include <comlayer/com.hxx>
#include <comlayer/window.hxx>

extern const IID IID_IOleClientSite;
extern const IID IID_IOleInPlaceSite;
extern const IID IID_IOleObject;
extern const IID IID_IViewObject;
extern const IID IID_IPersistPropertyBag;
extern const IID IID_IPropertyBag2;
extern const IID IID_IErrorLog;

struct IOleClientSite : IUnknown
{
protected:
    ~IOleClientSite() = default;
};

// The site of an in-place active control: the window the control draws into.
struct IOleInPlaceSite : IUnknown
{
    virtual HRESULT GetWindow(HWND* phwnd) = 0;

protected:
    ~IOleInPlaceSite() = default;
};

struct IOleObject : IUnknown
{
    virtual HRESULT SetClientSite(IOleClientSite* pClientSite) = 0;
    virtual HRESULT GetClientSite(IOleClientSite** ppClientSite) = 0;

protected:
    ~IOleObject() = default;
};

// The host asks the control to draw itself into the given bounds of the site window.
struct IViewObject : IUnknown
{
    virtual HRESULT Draw(HDC hdcDraw, const RECTL* prcBounds) = 0;

protected:
    ~IViewObject() = default;
};

struct PROPBAG2
{
    DWORD dwType;
    VARTYPE vt;
    LPOLESTR pstrName;
};

struct IErrorLog : IUnknown
{
protected:
    ~IErrorLog() = default;
};

struct IPropertyBag2 : IUnknown
{
    virtual HRESULT CountProperties(ULONG* pcProperties) = 0;
    // Fills pPropBag with the properties from iProperty on; the names are BSTRs the caller frees.
    virtual HRESULT GetPropertyInfo(ULONG iProperty, ULONG cProperties, PROPBAG2* pPropBag,
                                    ULONG* pcProperties) = 0;
    virtual HRESULT Read(ULONG cProperties, PROPBAG2* pPropBag, IErrorLog* pErrLog,
                         VARIANT* pvarValue, HRESULT* phrError) = 0;

protected:
    ~IPropertyBag2() = default;
};

struct IPersistPropertyBag : IUnknown
{
    virtual HRESULT InitNew() = 0;
    // The bag is given as any interface; the control asks it for IPropertyBag2.
    virtual HRESULT Load(IUnknown* pPropBag, IErrorLog* pErrorLog) = 0;

protected:
    ~IPersistPropertyBag() = default;
};
