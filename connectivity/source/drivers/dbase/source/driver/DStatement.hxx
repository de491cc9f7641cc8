// Statements of a dBASE connection: dBASE result sets, and an analyzer that reads the rows a
// condition can hold for from the table's indexes.
#pragma once

#include <file/FPreparedStatement.hxx>
#include <file/FStatement.hxx>

namespace connectivity::dbase
{

class ODbaseStatement : public file::OStatement
{
public:
    explicit ODbaseStatement(file::OConnection* pConnection) : OStatement(pConnection) {}

    file::OSQLAnalyzer* createAnalyzer() override;
    file::OResultSet* createResultSet() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
};

class ODbasePreparedStatement : public file::OPreparedStatement
{
public:
    explicit ODbasePreparedStatement(file::OConnection* pConnection)
        : OPreparedStatement(pConnection)
    {
    }

    file::OSQLAnalyzer* createAnalyzer() override;
    file::OResultSet* createResultSet() override;

    rtl::OUString getImplementationName() override;
    bool supportsService(const rtl::OUString& ServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override;
};

} // namespace connectivity::dbase
