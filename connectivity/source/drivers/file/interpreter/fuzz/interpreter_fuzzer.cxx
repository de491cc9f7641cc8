// Compiles arbitrary statements against a small table and runs the code over a few rows: compile
// errors are SQL exceptions, evaluation never fails.
#include <file/fanalyzer.hxx>

#include <dbcommon/sqlparse.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <cppo/implbase.hxx>

#include <cstdint>
#include <map>

using namespace connectivity;
using namespace connectivity::file;

namespace
{

class Column : public cppo::WeakImplHelper<beans::XPropertySet>
{
public:
    explicit Column(sal_Int32 nType) : m_nType(nType) {}
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString&, const orv::Any&) override {}
    orv::Any getPropertyValue(const OUString& rName) override
    {
        return rName == OUString(u"Type") ? orv::Any(m_nType) : orv::Any();
    }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }

private:
    sal_Int32 m_nType;
};

const char16_t* const aNames[] = {u"a", u"b", u"c", u"d", u"e"};
const sal_Int32 aTypes[] = {4, 12, 8, 91, -5};

class Columns : public cppo::WeakImplHelper<container::XNameAccess, container::XIndexAccess,
                                            qdbc::XColumnLocate>
{
public:
    Columns()
    {
        for (sal_Int32 nType : aTypes)
            m_aColumns.push_back(new Column(nType));
    }
    sal_Int32 find(const OUString& rName) const
    {
        for (sal_Int32 i = 0; i < 5; ++i)
            if (rName == OUString(aNames[i]))
                return i;
        return -1;
    }
    orv::Any getByName(const OUString& rName) override
    {
        sal_Int32 n = find(rName);
        if (n < 0)
            throw container::NoSuchElementException();
        return orv::Any(m_aColumns[size_t(n)]);
    }
    orv::Sequence<OUString> getElementNames() override { return {}; }
    bool hasByName(const OUString& rName) override { return find(rName) >= 0; }
    orv::Type getElementType() override { return orv::Type(); }
    bool hasElements() override { return true; }
    sal_Int32 getCount() override { return 5; }
    orv::Any getByIndex(sal_Int32 n) override
    {
        if (n < 0 || n >= 5)
            throw container::NoSuchElementException();
        return orv::Any(m_aColumns[size_t(n)]);
    }
    sal_Int32 findColumn(const OUString& rName) override
    {
        sal_Int32 n = find(rName);
        if (n < 0)
            throw qdbc::SQLException();
        return n + 1;
    }

private:
    std::vector<orv::Reference<beans::XPropertySet>> m_aColumns;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize > 2048)
        return 0;
    OUString aText(reinterpret_cast<const char*>(pData), sal_Int32(nSize),
                   RTL_TEXTENCODING_ISO_8859_1);
    OSQLParser aParser;
    OUString aError;
    std::unique_ptr<OSQLParseNode> pTree = aParser.parseTree(aError, aText);
    if (!pTree)
        return 0;
    static orv::Reference<container::XNameAccess> xColumns(
        static_cast<container::XNameAccess*>(new Columns));
    OSQLAnalyzer aAnalyzer(nullptr);
    aAnalyzer.setOrigColumns(xColumns);
    try
    {
        aAnalyzer.start(pTree.get());
    }
    catch (const qdbc::SQLException&)
    {
        return 0;
    }
    OValueRefRow pRow = new OValueRefVector(6);
    aAnalyzer.bindEvaluationRow(pRow);
    aAnalyzer.bindSelectRow(pRow);
    OValueRefRow pParams = new OValueRefVector(3);
    pParams->get()[1]->setValue(ORowSetValue(sal_Int32(7)));
    aAnalyzer.bindParameterRow(pParams);
    rtl::Reference<OSQLColumns> pParamColumns = new OSQLColumns;
    aAnalyzer.describeParam(pParamColumns);
    util::Date aDate;
    aDate.Day = 29;
    aDate.Month = 2;
    aDate.Year = 2008;
    const std::vector<std::vector<ORowSetValue>> aRows = {
        {ORowSetValue(sal_Int32(1)), ORowSetValue(u"abc"), ORowSetValue(2.5), ORowSetValue(aDate),
         ORowSetValue(sal_Int64(1) << 40)},
        {ORowSetValue(), ORowSetValue(), ORowSetValue(), ORowSetValue(), ORowSetValue()},
        {ORowSetValue(sal_Int32(-5)), ORowSetValue(u""), ORowSetValue(-0.0), ORowSetValue(u"x"),
         ORowSetValue(sal_Int64(0))},
    };
    OValueRefRow pSelect = new OValueRefVector(8);
    for (const auto& rValues : aRows)
    {
        for (size_t i = 0; i < rValues.size(); ++i)
            pRow->get()[i + 1]->setValue(rValues[i]);
        aAnalyzer.evaluateRestriction();
        aAnalyzer.setSelectionEvaluationResult(pSelect, {0, 3});
    }
    aAnalyzer.dispose();
    return 0;
}
