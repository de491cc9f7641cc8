/*
 * Takes one file location, given once as a file URL and once as a system path, and expects the
 * same pair of notations back from both; an ftp URL comes back unchanged whichever notation is
 * asked for. The two helpers convert through UTF-8, so the expectations can be plain std::string
 * values.
 */
#include "tempdir.hxx"

#include <uitools/filenotation.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}
rtl::OUString ou(const std::string& s)
{
    // The length is passed explicitly, so the conversion does not stop at a null byte inside the
    // string.
    return rtl::OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
}
} // namespace

TEST(FileNotation, FileURLsAndSystemPathsBothWays)
{
    quortest::TempDir aDir("filenotation");
    // The folder's path has no characters a URL escapes; the file's name has a blank.
    const std::string sPath = aDir.path().string() + "/My Base.odb";
    const std::string sURL = "file://" + aDir.path().string() + "/My%20Base.odb";

    const qvt::OFileNotation aFromURL(ou(sURL));
    EXPECT_EQ(utf8(aFromURL.get(qvt::OFileNotation::N_SYSTEM)), sPath);
    EXPECT_EQ(utf8(aFromURL.get(qvt::OFileNotation::N_URL)), sURL);

    const qvt::OFileNotation aFromPath(ou(sPath));
    EXPECT_EQ(utf8(aFromPath.get(qvt::OFileNotation::N_SYSTEM)), sPath);
    EXPECT_EQ(utf8(aFromPath.get(qvt::OFileNotation::N_URL)), sURL);

    // Other locations keep their URL in both notations.
    const qvt::OFileNotation aOther(u"ftp://anna@files.example.org/db/stock.odb");
    EXPECT_EQ(utf8(aOther.get(qvt::OFileNotation::N_SYSTEM)),
              "ftp://anna@files.example.org/db/stock.odb");
    EXPECT_EQ(utf8(aOther.get(qvt::OFileNotation::N_URL)),
              "ftp://anna@files.example.org/db/stock.odb");
}
