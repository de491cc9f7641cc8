// Prompts for an ADO data source's connection string through the OLE DB data link components.
#include <misc/adodatalink.hxx>

#include <comlayer/atl.hxx>
#include <comlayer/oledb.hxx>

namespace dared
{

using rtl::OUString;

namespace
{

/** COM for the calling thread while it lives. */
class ComInitialization
{
public:
    ComInitialization() { CoInitialize(nullptr); }
    ~ComInitialization() { CoUninitialize(); }
    ComInitialization(const ComInitialization&) = delete;
    ComInitialization& operator=(const ComInitialization&) = delete;
};

OUString toOUString(const CComBSTR& rString)
{
    const std::u16string s = rString.str();
    return OUString(s.data(), sal_Int32(s.size()));
}

CComPtr<IDataSourceLocator> createLocator(std::intptr_t hWnd)
{
    CComPtr<IDataSourceLocator> xLocator;
    if (FAILED(CoCreateInstance(CLSID_DataLinks, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IDataSourceLocator, reinterpret_cast<void**>(&xLocator))))
        return {};
    xLocator->put_hWnd(hWnd);
    return xLocator;
}

/** The connection string of an ADO connection, or nothing when it cannot be read. */
bool readConnectionString(IDispatch* pConnection, OUString& rString)
{
    CComPtr<ADOConnection> xConnection;
    if (FAILED(
            pConnection->QueryInterface(IID_ADOConnection, reinterpret_cast<void**>(&xConnection))))
        return false;
    CComBSTR aString;
    if (FAILED(xConnection->get_ConnectionString(&aString)))
        return false;
    rString = toOUString(aString);
    return true;
}

/** The string of a new link from the locator; false when there is none. */
bool promptNew(IDataSourceLocator* pLocator, OUString& rString)
{
    CComPtr<IDispatch> xConnection;
    if (FAILED(pLocator->PromptNew(&xConnection)) || !xConnection)
        return false;
    return readConnectionString(xConnection, rString);
}

} // namespace

OUString PromptAdoDataLink(std::intptr_t hWnd, const OUString& rConnectionString)
{
    return rConnectionString.isEmpty() ? PromptNewAdoDataLink(hWnd)
                                       : PromptEditAdoDataLink(hWnd, rConnectionString);
}

OUString PromptNewAdoDataLink(std::intptr_t hWnd)
{
    ComInitialization aCom;
    CComPtr<IDataSourceLocator> xLocator = createLocator(hWnd);
    OUString sNew;
    if (!xLocator || !promptNew(xLocator, sNew))
        return OUString();
    return sNew;
}

OUString PromptEditAdoDataLink(std::intptr_t hWnd, const OUString& rConnectionString)
{
    ComInitialization aCom;
    CComPtr<ADOConnection> xConnection;
    if (FAILED(CoCreateInstance(CLSID_CADOConnection, nullptr, CLSCTX_INPROC_SERVER,
                                IID_ADOConnection, reinterpret_cast<void**>(&xConnection))))
        return rConnectionString;
    CComBSTR aCurrent(
        std::u16string(rConnectionString.getStr(), std::size_t(rConnectionString.getLength())));
    if (FAILED(xConnection->put_ConnectionString(aCurrent)))
        return rConnectionString;
    CComPtr<IDataSourceLocator> xLocator = createLocator(hWnd);
    if (!xLocator)
        return rConnectionString;

    IDispatch* pEdited = xConnection;
    VARIANT_BOOL bSuccess = VARIANT_FALSE;
    if (FAILED(xLocator->PromptEdit(&pEdited, &bSuccess)))
    {
        // A string the prompt cannot edit (no provider it knows): a new link instead.
        OUString sNew;
        return promptNew(xLocator, sNew) ? sNew : rConnectionString;
    }
    if (bSuccess == VARIANT_FALSE)
        return rConnectionString;
    OUString sEdited;
    return readConnectionString(xConnection, sEdited) ? sEdited : rConnectionString;
}

} // namespace dared
