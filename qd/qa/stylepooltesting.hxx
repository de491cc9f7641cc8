/*
 * Builds the sheet names the style tests look up and gives each test a fresh pool to look them up
 * in. The StylePool fixture points the resource loader at its directory once per suite, then hands
 * the item pool and a Document to a new QdStyleSheetPool, which can call back into that Document
 * for the layout name, fonts and font scaling.
 */
#pragma once

// A style sheet pool over the drawing item pool with a stand-in document, shared by the style
// tests.

#include <docmodel/qdglob.hxx>
#include <modulebase/qdresid.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>

#include <itemstore/hint.hxx>
#include <itemstore/itempool.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/svdpool.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
rtl::OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

// The layout name must be plain ASCII. The style part comes from the resources, so it follows
// their language; outlineSheet("A", 2) appends " 2" to the result.
rtl::OUString layoutSheet(const char* pLayout, sal_uInt16 nStyleRes)
{
    return rtl::OUString::createFromAscii(pLayout) + "~LT~" + res(nStyleRes);
}

rtl::OUString outlineSheet(const char* pLayout, int nLevel)
{
    return layoutSheet(pLayout, STR_LAYOUT_OUTLINE) + " " + rtl::OUString::number(nLevel);
}

// The sheets hold their pool until the pool's owner disposes them at its end, as the document
// does.
struct DisposingPool : rtl::Reference<QdStyleSheetPool>
{
    using rtl::Reference<QdStyleSheetPool>::Reference;
    // A copy would dispose the same sheets a second time.
    DisposingPool(const DisposingPool&) = delete;
    ~DisposingPool()
    {
        // Runs before the base class drops its reference, so the pool is still alive here.
        if (is())
            get()->DisposeSheets();
    }
};

class Document : public QdStyleSheetPoolDocument
{
public:
    rtl::OUString GetCurrentLayoutName() const override { return maLayout; }
    void GetDefaultFonts(Font& rLatin, Font& rAsian, Font& rComplex) const override
    {
        rLatin = Font(u"Liberation Sans", Size(0, 0));
        rAsian = Font(u"DejaVu Sans", Size(0, 0));
        rComplex = Font(u"DejaVu Serif", Size(0, 0));
        rLatin.SetFamily(FAMILY_SWISS);
        rComplex.SetPitch(PITCH_VARIABLE);
    }
    // a third larger, as a Thai user interface would have it
    sal_uInt32 ScaleComplexFontHeight(sal_uInt32 nHeight) const override
    {
        // Multiplying first keeps the precision: 100 gives 133, where dividing first would give
        // 132.
        return mbEnlargeComplex ? nHeight * 4 / 3 : nHeight;
    }
    rtl::OUString maLayout;
    bool mbEnlargeComplex = false;
};

class HintLog : public QfxListener
{
public:
    // Other hints are ignored, so the count covers data changes alone.
    void Notify(QfxBroadcaster&, const QfxHint& rHint) override
    {
        if (auto* pSimple = PTR_CAST(QfxSimpleHint, &rHint))
            if (pSimple->GetId() == QFX_HINT_DATACHANGED)
                ++mnDataChanged;
    }
    int mnDataChanged = 0;
};

class StylePool : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }

    StylePool()
        : mpItemPool(std::make_unique<QdrItemPool>(true)),
          mxPool(new QdStyleSheetPool(*mpItemPool, &maDoc))
    {
    }

    QfxStyleSheetBase* find(const rtl::OUString& rName,
                            QfxStyleFamily eFamily = QFX_STYLE_FAMILY_PAGE)
    {
        return mxPool->Find(rName, eFamily, QFXSTYLEBIT_ALL);
    }

    sal_uInt32 helpId(QfxStyleSheetBase* pSheet)
    {
        rtl::OUString aFile;
        return pSheet->GetHelpId(aFile);
    }

    // Order matters: the pool is built from the two members above it and destroyed before them.
    Document maDoc;
    std::unique_ptr<QfxItemPool> mpItemPool;
    DisposingPool mxPool;
};
} // namespace
