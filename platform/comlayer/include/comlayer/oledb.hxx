// The OLE DB service components' data link prompt and ADO's connection object, as the Windows
// SDK declares the parts callers use: the data links object's locator (owner window, prompts
// for a new or an existing data link) and the connection string of an ADO connection.
//
// Nothing here implements them: on Windows the service components do; here a process may
// register class objects for the class ids (CoRegisterClassObject), and without one creating
// them fails as on a system without the components.

#pragma once

#include <comlayer/com.hxx>

#include <cstdint>

// {2206CDB2-19C1-11D1-89E0-00C04FD7A829}
inline const CLSID CLSID_DataLinks = {
    0x2206CDB2, 0x19C1, 0x11D1, {0x89, 0xE0, 0x00, 0xC0, 0x4F, 0xD7, 0xA8, 0x29}};
// {2206CCB2-19C1-11D1-89E0-00C04FD7A829}
inline const IID IID_IDataSourceLocator = {
    0x2206CCB2, 0x19C1, 0x11D1, {0x89, 0xE0, 0x00, 0xC0, 0x4F, 0xD7, 0xA8, 0x29}};
// {00000514-0000-0010-8000-00AA006D2EA4}
inline const CLSID CLSID_CADOConnection = {
    0x00000514, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
// {00000550-0000-0010-8000-00AA006D2EA4}
inline const IID IID_ADOConnection = {
    0x00000550, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};

/** A window handle as the locator takes it: pointer-sized. */
typedef std::intptr_t COMPATIBLE_HWND;

struct IDataSourceLocator : IDispatch
{
    virtual HRESULT get_hWnd(COMPATIBLE_HWND* phwndParent) = 0;
    virtual HRESULT put_hWnd(COMPATIBLE_HWND hwndParent) = 0;
    /** A new ADO connection composed by the user; none when cancelled. */
    virtual HRESULT PromptNew(IDispatch** ppADOConnection) = 0;
    /** Edits the given connection; *pbSuccess false when the user cancelled. Fails when the
        connection cannot be edited (a provider the components do not know). */
    virtual HRESULT PromptEdit(IDispatch** ppADOConnection, VARIANT_BOOL* pbSuccess) = 0;

protected:
    ~IDataSourceLocator() = default;
};

/** The connection string members of ADO's connection interface. */
struct ADOConnection : IDispatch
{
    virtual HRESULT get_ConnectionString(BSTR* pbstr) = 0;
    virtual HRESULT put_ConnectionString(BSTR bstr) = 0;

protected:
    ~ADOConnection() = default;
};
