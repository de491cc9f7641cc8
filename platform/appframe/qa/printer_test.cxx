// Printers: paper geometry, recorded jobs, and the framework printer's stored form.

#include <appframe/printer.hxx>

#include <basetools/stream.hxx>
#include <guikit/metaact.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/items.hxx>

#include <gtest/gtest.h>

TEST(PrinterTest, PaperGeometryJobsAndRefusals)
{
    Printer aPrinter(rtl::OUString("Office Laser"));
    // A4 at 600 dpi, a quarter inch of page offset on each side.
    EXPECT_EQ(Size(4961, 7016), aPrinter.GetPaperSizePixel());
    EXPECT_EQ(Point(150, 150), aPrinter.GetPageOffsetPixel());
    EXPECT_EQ(Size(4661, 6716), aPrinter.GetOutputSizePixel());
    EXPECT_EQ(OUTDEV_PRINTER, aPrinter.GetOutDevType());
    EXPECT_TRUE(aPrinter.SetOrientation(ORIENTATION_LANDSCAPE));
    EXPECT_EQ(Size(7016, 4961), aPrinter.GetPaperSizePixel());
    EXPECT_FALSE(aPrinter.SetPaperBin(7));

    EXPECT_FALSE(aPrinter.StartPage()); // no job
    ASSERT_TRUE(aPrinter.StartJob("Slides"));
    EXPECT_FALSE(aPrinter.StartJob("again"));
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(aPrinter.StartPage());
        // The paper turns between pages, never within one.
        EXPECT_FALSE(aPrinter.SetOrientation(ORIENTATION_PORTRAIT));
        aPrinter.DrawRect(Rectangle(Point(0, 0), Size(100, 100)));
        aPrinter.EndPage();
    }
    EXPECT_TRUE(aPrinter.SetOrientation(ORIENTATION_PORTRAIT));
    aPrinter.StartPage(); // left open: EndJob closes it
    EXPECT_TRUE(aPrinter.EndJob());
    ASSERT_EQ(3u, aPrinter.GetPrintedPages().size());
    // The page holds what was drawn on it, after the device's state it starts in.
    const GDIMetaFile& rFirst = aPrinter.GetPrintedPages()[0];
    ASSERT_GE(rFirst.GetActionCount(), 1u);
    EXPECT_EQ(META_RECT_ACTION, rFirst.GetAction(rFirst.GetActionCount() - 1)->GetType());
    for (size_t i = 0; i + 1 < rFirst.GetActionCount(); ++i)
        EXPECT_NE(META_RECT_ACTION, rFirst.GetAction(i)->GetType()) << "drawn once";
    EXPECT_FALSE(aPrinter.IsPrinting());

    Printer aDisplay;
    EXPECT_TRUE(aDisplay.IsDisplayPrinter());
    EXPECT_FALSE(aDisplay.StartJob("x"));
    // A printer dying in the middle of a page is harmless.
    auto pShort = std::make_unique<Printer>(rtl::OUString("p"));
    pShort->StartJob("j");
    pShort->StartPage();
    pShort.reset();
}

TEST(PrinterTest, FrameworkPrinterStoresAndReadsItsSetupAndRefusesDamage)
{
    QfxItemPool aPool(rtl::OUString(u"print"), 1, 1, nullptr);
    auto pOptions = std::make_unique<QfxAllItemSet>(aPool);
    pOptions->Put(QfxBoolItem(5320, true)); // warn about the printer
    JobSetup aSetup;
    aSetup.aPrinterName = "Drucker \u00e4";
    aSetup.eOrientation = ORIENTATION_LANDSCAPE;
    aSetup.nPaperBin = 1;
    aSetup.nPaperWidth100thMM = 21590;
    aSetup.nPaperHeight100thMM = 27940;
    QfxPrinter aPrinter(std::move(pOptions), aSetup);

    QvMemoryStream aStream;
    aPrinter.Store(aStream);
    sal_uInt64 nSize = aStream.Tell();
    aStream.Seek(0);
    auto pRead = QfxPrinter::Create(aStream, std::make_unique<QfxAllItemSet>(aPool));
    ASSERT_NE(nullptr, pRead);
    EXPECT_EQ(aSetup, pRead->GetJobSetup());

    // Every truncation and a changed magic or version is refused.
    std::vector<char> aBytes(nSize);
    aStream.Seek(0);
    aStream.Read(aBytes.data(), nSize);
    for (sal_uInt64 n = 0; n < nSize; ++n)
    {
        QvMemoryStream aShort;
        aShort.Write(aBytes.data(), n);
        aShort.Seek(0);
        EXPECT_EQ(nullptr, QfxPrinter::Create(aShort, std::make_unique<QfxAllItemSet>(aPool))) << n;
    }
    for (size_t nAt : {size_t(0), size_t(4)})
    {
        std::vector<char> aBad(aBytes);
        aBad[nAt] ^= 0x55;
        QvMemoryStream aDamaged;
        aDamaged.Write(aBad.data(), aBad.size());
        aDamaged.Seek(0);
        EXPECT_EQ(nullptr, QfxPrinter::Create(aDamaged, std::make_unique<QfxAllItemSet>(aPool)));
    }

    // Options are copied in, and a clone has its own.
    QfxAllItemSet aNew(aPool);
    aNew.Put(QfxBoolItem(5320, false));
    auto pClone = aPrinter.Clone();
    aPrinter.SetOptions(aNew);
    EXPECT_FALSE(aPrinter.GetOptions().GetItem<QfxBoolItem>(5320)->GetValue());
    EXPECT_TRUE(pClone->GetOptions().GetItem<QfxBoolItem>(5320)->GetValue());
    EXPECT_EQ(aSetup, pClone->GetJobSetup());
}

// The job starts at once unless it is to ask about transparency: yes and no start it with the
// transparency reduced or not, cancel starts nothing and leaves the printer as it was.
TEST(PrinterTest, InitJobAsksWhetherToReduceTransparency)
{
    struct Case
    {
        bool bAsk;
        short nAnswer;
        bool bStarted;
        bool bReduced;
    };
    QfxItemPool aPool(rtl::OUString(u"print"), 1, 1, nullptr);
    const Case aCases[] = {{false, 0, true, true},
                           {true, RET_YES, true, true},
                           {true, RET_NO, true, false},
                           {true, RET_CANCEL, false, true}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nAnswer);
        ModalScript::Reset();
        QfxPrinter aPrinter(std::make_unique<QfxAllItemSet>(aPool), rtl::OUString("Office Laser"));
        // Reduced before: what is kept when nothing is asked or the person cancels.
        PrinterOptions aOptions;
        aOptions.SetReduceTransparency(true);
        aPrinter.SetPrinterOptions(aOptions);
        if (c.bAsk)
            ModalScript::PushAnswer(c.nAnswer);
        EXPECT_EQ(c.bStarted, aPrinter.InitJob(nullptr, rtl::OUString("Slides"), c.bAsk));
        EXPECT_EQ(c.bAsk ? 1u : 0u, ModalScript::GetShown().size());
        if (c.bAsk)
        {
            EXPECT_EQ(WB_YES_NO_CANCEL, ModalScript::GetShown()[0].nStyle & WB_YES_NO_CANCEL);
        }
        EXPECT_EQ(c.bStarted, aPrinter.IsPrinting());
        EXPECT_EQ(c.bReduced, aPrinter.GetPrinterOptions().IsReduceTransparency());
        EXPECT_EQ(c.bReduced, Printer::IsReducingTransparency(aPrinter));
        if (c.bStarted)
            aPrinter.AbortJob();
    }
    ModalScript::Reset();
    // Only a printer reduces transparency.
    VirtualDevice aScreen;
    EXPECT_FALSE(Printer::IsReducingTransparency(aScreen));
}
