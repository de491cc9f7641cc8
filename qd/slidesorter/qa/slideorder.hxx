#pragma once

// What the sorter tests share: the order of a presentation's slides as another program reads
// them from the saved package.

#include "xmlpackagetesting.hxx"

#include <runcommand.hxx>
#include <tempdir.hxx>

#include <docmodel/drawdoc.hxx>

#include <gtest/gtest.h>

#include <string>

namespace qdtest
{
/** The document is saved as a package; python3-odf prints its slides' names in order. */
inline void ExpectSlideOrderReadByPython3Odf(QdDrawDocument& rDoc, const std::string& rExpected)
{
    quortest::TempDir aDir("qd-sorter");
    const std::string aPath = aDir.file("sorted.odp");
    ASSERT_TRUE(SavePackage(rDoc, aPath));
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw
doc = load(sys.argv[1])
print(''.join(p.getAttribute('name') for p in doc.presentation.getElementsByType(draw.Page)))
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    EXPECT_EQ(rExpected + "\n", aOut);
}
} // namespace qdtest
