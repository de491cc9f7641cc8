#pragma once
// A slide edited as a user does it: posted mouse and key events into the draw view shell's
// window and commands through its frame's dispatcher, the model checked after each step.
#include "drawshellfixture.hxx"
#include "xmlpackagetesting.hxx"

#include <drawviewsh/drawviewshell.hxx>
#include <func/fusel.hxx>
#include <func/futext.hxx>
#include <view/qdxfer.hxx>
#include <view/view.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>
#include <uitools/transfer.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace qdtest
{
/** Saves the document as a package and runs the python3-odf script on it (the file is the
    script's first argument); what the script printed. */
inline std::string readSavedWithOdf(QdDrawDocument& rDoc, const char* pScript)
{
    const quortest::TempDir aTempDir("qd-drawsaved");
    const std::string aDir = aTempDir.path().string();
    const std::string aPath = aDir + "/saved.odp";
    EXPECT_TRUE(qdtest::SavePackage(rDoc, aPath));
    std::string aOut;
    EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c", pScript, aPath}, &aOut), 0)
        << "python3-odf could not read the document (install python3-odf): " << aOut;
    return aOut;
}

/** Writes a presentation with python3-odf: the script finds `doc` with the 28 x 21 cm master
    page `mp` ("Default") and adds to it; the file is saved at rPath. Empty when it was written,
    else why not. */
inline std::string writeWithOdf(const std::string& rPath, const char* pScript)
{
    const std::string aScript = std::string(R"(
import sys
from odf.opendocument import OpenDocumentPresentation
from odf.style import MasterPage, PageLayout, PageLayoutProperties
doc = OpenDocumentPresentation()
pl = PageLayout(name="PL")
pl.addElement(PageLayoutProperties(pagewidth="28cm", pageheight="21cm"))
doc.automaticstyles.addElement(pl)
mp = MasterPage(name="Default", pagelayoutname=pl)
doc.masterstyles.addElement(mp)
)") + pScript + "\ndoc.save(sys.argv[1])\n";
    std::string aOut;
    if (quortest::run({"/usr/bin/python3", "-c", aScript, rPath}, &aOut) == 0)
        return std::string();
    return "python3-odf could not write the document (install python3-odf): " + aOut;
}

/** Loads into the document what the python3-odf script adds to `doc` (as writeWithOdf does);
    empty when it loaded, else why not. */
inline std::string loadWithOdf(QdDrawDocument& rDoc, const char* pScript)
{
    quortest::TempDir aDir("qd-odfwritten");
    const std::string aPath = aDir.file("written.odp");
    if (std::string aWhy = writeWithOdf(aPath, pScript); !aWhy.empty())
        return aWhy;
    ErrCode nError = ERRCODE_NONE;
    return qdtest::LoadPackage(rDoc, aPath, nError) ? std::string()
                                                    : "the written package did not load";
}

/** Runs the python3-odf script, which writes a package to the file its first argument names,
    and loads that package into the document; whether it loaded. */
inline bool loadWrittenWithOdf(QdDrawDocument& rDoc, const char* pScript)
{
    const quortest::TempDir aTempDir("qd-odfwritten");
    const std::string aDir = aTempDir.path().string();
    const std::string aPath = aDir + "/written.odp";
    std::string aOut;
    const int nStatus = quortest::run({"/usr/bin/python3", "-c", pScript, aPath}, &aOut);
    EXPECT_EQ(nStatus, 0) << "python3-odf could not write the document (install python3-odf): "
                          << aOut;
    ErrCode nError = ERRCODE_NONE;
    const bool bLoaded = nStatus == 0 && qdtest::LoadPackage(rDoc, aPath, nError);
    return bLoaded;
}

// The shapes of the first slide of a saved package as python3-odf reads them: element, position
// and size, one line each.
inline std::string shapesOfSavedFirstSlide(QdDrawDocument& rDoc)
{
    return readSavedWithOdf(rDoc, R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import SVGNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for node in page.childNodes:
    if node.qname[1] in ('rect', 'ellipse'):
        a = node.attributes
        print(node.qname[1], a.get((SVGNS, 'x')), a.get((SVGNS, 'y')), a.get((SVGNS, 'width')),
              a.get((SVGNS, 'height')))
)");
}

// The elements of the first slide of a saved package with their paragraphs, "|" between them,
// as python3-odf reads them: one line each.
inline std::string textsOfSavedFirstSlide(QdDrawDocument& rDoc)
{
    return readSavedWithOdf(rDoc, R"(
import sys
from odf.opendocument import load
from odf import draw, teletype
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for node in page.childNodes:
    name = node.qname[1]
    texts = [teletype.extractText(p) for p in node.getElementsByType(__import__('odf.text').text.P)]
    print(name, '|'.join(texts))
)");
}

/** The object's paragraphs, "|" between them; empty without text. */
inline std::string textOf(const QdrObject* pObj)
{
    const OutlinerParaObject* pPara = pObj ? pObj->GetOutlinerParaObject() : nullptr;
    if (!pPara)
        return "";
    std::string s;
    for (sal_uInt16 i = 0; i < pPara->GetTextObject().GetParagraphCount(); ++i)
        s += (i ? "|" : "") + std::string(pPara->GetTextObject().GetText(i).toUtf8().getStr());
    return s;
}

/** A 40 × 20 picture: its left half green (0, 160, 0), its right half blue (0, 0, 255). */
inline Bitmap twoColourBitmap()
{
    Bitmap aBitmap(Size(40, 20), 24);
    aBitmap.Erase(Color(COL_LIGHTBLUE));
    {
        BitmapWriteAccess aAcc(aBitmap);
        for (long y = 0; y < 20; ++y)
            for (long x = 0; x < 20; ++x)
                aAcc.SetPixel(y, x, BitmapColor(0, 160, 0));
    }
    return aBitmap;
}

inline constexpr sal_uInt16 SID_OBJECT_SELECT = 10128;
inline constexpr sal_uInt16 SID_DRAW_TEXT = 10006;

class DrawEditingFixture : public DrawShellFixture
{
protected:
    void SetUp() override
    {
        DrawShellFixture::SetUp();
        // The first slide starts empty of the layout's placeholders for these tests.
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        maUndoManager.Clear();
    }

    /** Draws a rectangle from the pixel to the pixel with the rectangle tool. */
    QdrObject* drawRect(const Point& rFrom, const Point& rTo)
    {
        EXPECT_EQ(run(u".orv:Rect"), QfxDispatchError::None);
        drag(rFrom, rTo);
        return page().GetObjCount() ? obj(page().GetObjCount() - 1) : nullptr;
    }
    Rectangle logicRect(const Point& rFrom, const Point& rTo)
    {
        Rectangle aRect(logic(rFrom), logic(rTo));
        aRect.Justify();
        return aRect;
    }
    static std::string text(const QdrObject* pObj) { return textOf(pObj); }
    /** The colour the picture of the window shows at the logical point. */
    Color colourAt(Bitmap& rPicture, const Point& rLogic)
    {
        const Point aPixel = win().LogicToPixel(rLogic);
        Bitmap::ScopedReadAccess pAcc(rPicture);
        const BitmapColor c = pAcc->GetColor(aPixel.Y(), aPixel.X());
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    }
};
} // namespace qdtest
