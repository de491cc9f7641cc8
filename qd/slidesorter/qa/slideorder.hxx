#pragma once

// What the sorter tests share: the order of a presentation's slides and their texts as another
// program reads them from the saved package.

#include "slidetext.hxx"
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
/** The document is saved as a package; python3-odf reads per slide a line of its title and
    outline texts that are not placeholders, each paragraph in a list with its level
    ("title=Plan outline=Alpha@0/a1@1"). */
inline std::string SlideTextsReadByPython3Odf(QdDrawDocument& rDoc)
{
    quortest::TempDir aDir("qd-sorter");
    const std::string aPath = aDir.file("texts.odp");
    if (!SavePackage(rDoc, aPath))
        return "not saved";
    const char* pScript = R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import PRESENTATIONNS, TEXTNS
def paragraphs(node, lists, out):
    for c in node.childNodes:
        if c.qname == (TEXTNS, 'p'):
            out.append(str(c) + ('@' + str(lists - 1) if lists else ''))
        elif c.nodeType == c.ELEMENT_NODE:
            paragraphs(c, lists + (c.qname == (TEXTNS, 'list')), out)
doc = load(sys.argv[1])
for page in doc.getElementsByType(draw.Page):
    parts = []
    for frame in page.getElementsByType(draw.Frame):
        kind = frame.getAttrNS(PRESENTATIONNS, 'class')
        if kind in ('title', 'outline') and frame.getAttrNS(PRESENTATIONNS, 'placeholder') != 'true':
            texts = []
            paragraphs(frame.getElementsByType(draw.TextBox)[0], 0, texts)
            parts.append(kind + '=' + '/'.join(texts))
    print(' '.join(parts))
)";
    std::string aOut;
    EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    return aOut;
}
} // namespace qdtest
