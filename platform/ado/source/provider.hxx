// The objects of the ODBC provider behind the ADO interfaces: the COM object base, errors,
// properties, the in-memory recordset and the ODBC calls that fill and change it.
#pragma once

#include <ado/ado.hxx>
#include <comlayer/atl.hxx>

#include "odbcapi.hxx"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace ado::provider
{

std::u16string fromUtf8(const std::string& s);
std::string toUtf8(const OLECHAR* p, std::size_t n);
std::string toUtf8(BSTR b);
BSTR newBstr(const std::u16string& s);

// SQLGetInfo's text (empty when the driver gives none) and number (a 16-bit one with bShort;
// 0 when the driver gives none).
std::string infoText(SQLHDBC h, SQLUSMALLINT nInfo);
LONG infoNumber(SQLHDBC h, SQLUSMALLINT nInfo, bool bShort);

// IUnknown and IDispatch of one object answering one interface (and its bases).
template <class I> class Object : public I
{
public:
    explicit Object(const IID* pIid = nullptr) : m_pIid(pIid) {}
    virtual ~Object() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch || (m_pIid && riid == *m_pIid))
        {
            *ppv = static_cast<I*>(this);
            this->AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_nRefs; }
    ULONG Release() override
    {
        ULONG n = --m_nRefs;
        if (n == 0)
            delete this;
        return n;
    }
    // The dispatch members (for the interfaces that are dispatch interfaces): the provider's
    // objects are called through their vtables only.
    HRESULT GetTypeInfoCount(UINT* pctinfo)
    {
        if (pctinfo)
            *pctinfo = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
    {
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    const IID* m_pIid;
    std::atomic<ULONG> m_nRefs{0};
};

template <class T> T* fresh(T* p)
{
    p->AddRef();
    return p;
}

struct ErrorRecord
{
    LONG nNumber = 0;
    std::u16string aDescription;
    std::u16string aState;
    LONG nNative = 0;
};

class Errors : public Object<ADOErrors>
{
public:
    HRESULT get_Count(LONG* c) override;
    HRESULT get_Item(VARIANT Index, ADOError** ppvObject) override;
    HRESULT Clear() override;
    HRESULT Refresh() override { return S_OK; }

    void add(ErrorRecord a) { m_aRecords.push_back(std::move(a)); }
    // Appends the diagnostics of an ODBC handle; the code to answer the failed call with.
    HRESULT addDiagnostics(SQLSMALLINT nType, SQLHANDLE h);
    HRESULT addMessage(ErrorValueEnum e, const std::u16string& rText);
    // Masks a secret (a password a statement held) wherever a description quotes it.
    void hide(const std::u16string& rSecret);

private:
    std::vector<ErrorRecord> m_aRecords;
};

// Named values; a provider property or a field's column property.
class Properties : public Object<ADOProperties>
{
public:
    HRESULT get_Count(LONG* c) override;
    HRESULT get_Item(VARIANT Index, ADOProperty** ppvObject) override;
    HRESULT Refresh() override { return S_OK; }

    void set(const std::u16string& rName, const VARIANT& rValue);
    const VARIANT* find(const std::u16string& rName) const;

    struct Entry
    {
        std::u16string aName;
        CComVariant aValue;
    };
    std::vector<std::unique_ptr<Entry>> m_aEntries;
};

// The item index of a collection: a number or a name.
bool indexOf(const VARIANT& rIndex, const std::vector<std::u16string>& rNames, std::size_t& rPos);

// What the recordset knows of one column.
struct ColumnInfo
{
    std::u16string aName;
    DataTypeEnum eType = adVarWChar;
    SQLSMALLINT nSqlType = SQL_VARCHAR;
    LONG nDefinedSize = 0;
    BYTE nPrecision = 0;
    BYTE nScale = 0;
    LONG nAttributes = adFldUnknownUpdatable;
    std::u16string aBaseTable;
    std::u16string aBaseColumn;
    std::u16string aBaseSchema;
    std::u16string aBaseCatalog;
    bool bAutoIncrement = false;
    bool bCaseSensitive = false;
    bool bKey = false;
};

DataTypeEnum adoTypeOfSql(SQLSMALLINT nSqlType, bool bUnsigned);
SQLSMALLINT sqlTypeOfAdo(DataTypeEnum eType);

// A VT_UI1 safe array of the bytes, and the bytes of a VT_ARRAY|VT_UI1 value (none of others).
SAFEARRAY* byteArray(const std::string& r);
std::string bytesOf(const VARIANT& rValue);

// Reads the current row of a statement into variants, the columns given.
HRESULT fetchRow(SQLHSTMT h, const std::vector<ColumnInfo>& rColumns,
                 std::vector<CComVariant>& rRow, Errors& rErrors);
// The column descriptions of a statement's result.
HRESULT describeColumns(SQLHSTMT h, std::vector<ColumnInfo>& rColumns, Errors& rErrors);

// Parameter values bound to a statement; the buffers live until the object ends.
class BoundParameters
{
public:
    HRESULT bind(SQLHSTMT h, SQLUSMALLINT nPos, const VARIANT& rValue, DataTypeEnum eType,
                 BYTE nScale, Errors& rErrors);
    // An output parameter (also an input one when bInput), with room for what comes back.
    HRESULT bindOutput(SQLHSTMT h, SQLUSMALLINT nPos, const VARIANT& rValue, DataTypeEnum eType,
                       BYTE nScale, bool bInput, Errors& rErrors);
    // The value an output parameter received; VT_NULL for none.
    void outputValue(SQLUSMALLINT nPos, VARIANT& rOut) const;

private:
    struct Buffer
    {
        std::vector<char> aData;
        SQLLEN nIndicator = 0;
        SQLUSMALLINT nPos = 0;
        SQLSMALLINT nCType = 0; // of an output parameter, 0 for an input one
        DataTypeEnum eType = adEmpty;
    };
    std::vector<std::unique_ptr<Buffer>> m_aBuffers;
};

class Connection;

// A statement handle freed with the object.
class Statement
{
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();
    HRESULT allocate(SQLHDBC hDbc, Errors& rErrors);
    SQLHSTMT get() const { return m_h; }

private:
    SQLHSTMT m_h = SQL_NULL_HSTMT;
};

} // namespace ado::provider
