// Spreadsheet documents in a temporary folder reached as the office reaches them, through the
// spreadsheet driver and the spreadsheet application stand-in; the peer programs run without
// a shell.
#pragma once

#include "officedrivertest.hxx"

#include <com/tav/quor/qdbc/SQLException.hxx>

#include "runcommand.hxx"

#include <sstream>

namespace sheettest
{

using namespace filedrivertest;

inline std::vector<std::string> splitFields(const std::string& line, char separator)
{
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, separator))
        out.push_back(field);
    if (!line.empty() && line.back() == separator)
        out.emplace_back();
    return out;
}

using quortest::run;

class SheetTest : public OfficeDriverTest
{
protected:
    SheetTest()
        : OfficeDriverTest(
              {u"libsheetdrv.so", u"libdesktop.so", u"libsheetkit.so", u"libsheetdetect.so"},
              "sheet-test")
    {
    }

    rtl::OUString fileUrl(const std::string& name) const { return fileUrlOf(path(name)); }

    orv::Reference<qdbc::XConnection> connect(const std::string& name,
                                              const std::vector<beans::PropertyValue>& info = {})
    {
        return m_xManager->getConnectionWithInfo(
            rtl::OUString(u"qdbc:kolv:") + fileUrl(name),
            orv::Sequence<beans::PropertyValue>(info.data(), sal_Int32(info.size())));
    }

    // The generator's facts about the document it wrote ("kind<TAB>..." lines); the test fails
    // and says why when python3-odf cannot run.
    std::vector<std::vector<std::string>> makeOdfFixture(const std::string& name)
    {
        std::string out;
        const int status = run({"/usr/bin/python3", QUOR_ODF_SHEET, path(name)}, &out);
        if (status != 0)
        {
            ADD_FAILURE() << "python3-odf could not write the fixture (install python3-odf): "
                          << out;
            return {};
        }
        std::vector<std::vector<std::string>> facts;
        for (const std::string& line : lines(out))
            facts.push_back(splitFields(line, '\t'));
        return facts;
    }

    // The message of the SQL error the call raises, with those of its chain after " / ".
    template <class F> static std::string sqlError(F&& call)
    {
        try
        {
            call();
        }
        catch (const qdbc::SQLException& e)
        {
            std::string text = utf8(e.Message);
            qdbc::SQLException next;
            orv::Any chained = e.NextException;
            while (chained >>= next)
            {
                text += " / " + utf8(next.Message);
                chained = next.NextException;
            }
            return text;
        }
        return "no error";
    }
};

} // namespace sheettest
