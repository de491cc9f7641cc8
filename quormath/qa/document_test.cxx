// The formula document, its model's properties and the format undo action.
#include <docsh.hxx>
#include <fmtaction.hxx>
#include <mathmodel.hxx>
#include <symbol.hxx>

#include <appframe/interface.hxx>
#include <appframe/msg.hxx>
#include <appframe/printer.hxx>
#include <appframe/request.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <guikit/wall.hxx>
#include <itemstore/items.hxx>
#include <basetools/stream.hxx>
#include <office/resource.hxx>
#include <shapekit/editeng.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/formula/SymbolDescriptor.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

#include <gtest/gtest.h>

namespace
{
namespace documenttest
{
using namespace com::tav::quor;
using orv::Any;
using orv::makeAny;
// Gives a test its own document. The order of the members matters: the shell is built with the
// symbol manager, and the model reference is taken from the shell, so the three must stay declared
// in this order. Destruction runs the other way, so the shell goes before the symbol manager it
// was given.
struct Document
{
    QmSymSetManager aSymbols;
    QmDocShell aShell;
    QmModel& aModel;

    explicit Document(QmDocShell::CreateMode eMode = QmDocShell::CreateMode::Standard)
        : aShell(aSymbols, eMode), aModel(aShell.GetModel())
    {
    }

    // Refusals reach the caller as exceptions from the model, which is why tests wrap Set and Get
    // in EXPECT_THROW where a refusal is expected.
    void Set(const char16_t* pName, const Any& rValue) { aModel.setPropertyValue(pName, rValue); }
    Any Get(const char16_t* pName) { return aModel.getPropertyValue(pName); }
};

// Fixes the type to sal_Int16 before the value is wrapped, since a bare literal such as 12 would
// go in as an int.
Any shortAny(sal_Int16 n)
{
    return makeAny(n);
}

TEST(FormulaModelTest, TableAndServiceInformation)
{
    const auto& rTable = QmModel::PropertyTable();
    // The count has to be raised or lowered here whenever a property is added to or removed from
    // the table.
    ASSERT_EQ(62u, rTable.size());
    for (const char16_t* p : {u"BasicLibraries", u"DialogLibraries", u"RuntimeUID"})
        EXPECT_TRUE(QmModel::FindProperty(p)->mbReadOnly) << rtl::OUString(p);
    // For a distance property, mnMember is the DIS_ index into the format. The round trip test
    // confirms this pair: setting the property to 11 makes GetDistance(DIS_NORMALBRACKETSIZE)
    // return 11.
    EXPECT_EQ(DIS_NORMALBRACKETSIZE,
              QmModel::FindProperty(u"RelativeScaleBracketExcessSize")->mnMember);
    EXPECT_EQ(DIS_OPERATORSPACE, QmModel::FindProperty(u"RelativeOperatorSpacing")->mnMember);
    // For a font property, mnMember is the font's index, the same number that GetFont takes.
    EXPECT_EQ(6, QmModel::FindProperty(u"FontFixedIsBold")->mnMember);

    EXPECT_EQ(rtl::OUString(u"com.tav.quor.comp.math.FormulaDocument"),
              QmModel::ImplementationName());
    const auto aNames = QmModel::ServiceNames();
    ASSERT_EQ(2, aNames.getLength());
    EXPECT_EQ(rtl::OUString(u"com.tav.quor.document.OfficeDocument"), aNames[0]);
    EXPECT_EQ(rtl::OUString(u"com.tav.quor.formula.FormulaProperties"), aNames[1]);
    Document aDoc;
    EXPECT_TRUE(aDoc.aModel.supportsService(aNames[1]));
    // Support goes by the exact names in ServiceNames, so a name from the same module that is not
    // listed there is denied.
    EXPECT_FALSE(aDoc.aModel.supportsService(u"com.tav.quor.formula.Formula"));
    EXPECT_EQ(16, QmModel::ModelTunnelId().getLength());
    // The id has to stay the same from call to call, because callers fetch it separately from the
    // model that compares it.
    EXPECT_EQ(QmModel::ModelTunnelId(), QmModel::ModelTunnelId());
    // With the model's own id the answer is the model's address as an integer, which lets a caller
    // in the same process cast it back to QmModel.
    EXPECT_EQ(reinterpret_cast<sal_Int64>(&aDoc.aModel),
              aDoc.aModel.getSomething(QmModel::ModelTunnelId()));
    // An id of the right length that is not the model's own gives 0, so callers must check for 0
    // before casting.
    EXPECT_EQ(0, aDoc.aModel.getSomething(orv::Sequence<sal_Int8>(16)));
}

TEST(FormulaModelTest, FormulaAndFormatValuesRoundTrip)
{
    Document aDoc;
    // Setting the property goes straight through to the shell: the text is stored, parsed into a
    // tree, and the document is marked modified.
    aDoc.Set(u"Formula", makeAny(rtl::OUString(u"a over b")));
    EXPECT_EQ(rtl::OUString(u"a over b"), aDoc.aShell.GetFormulaText());
    ASSERT_NE(nullptr, aDoc.aShell.GetFormulaTree());
    EXPECT_EQ(Any(rtl::OUString(u"a over b")), aDoc.Get(u"Formula"));
    EXPECT_TRUE(aDoc.aShell.IsModified());
    // The visible area follows the formula's size.
    EXPECT_EQ(aDoc.aShell.GetFormulaSize(), aDoc.aShell.GetVisArea().GetSize());

    // Base height: 12 points store 423 (through twips), and 422 or 423 read back as 12.
    aDoc.Set(u"BaseFontHeight", shortAny(12));
    // 12 points are 240 twips, and 240 * 127 / 72 = 423.3, stored as 423. The base height is
    // handed on to each of the QM_FONT_COUNT fonts, not just kept in the base size.
    EXPECT_EQ(423, aDoc.aShell.GetFormulaFormat().GetBaseSize().Height());
    for (sal_uInt16 i = 0; i < QM_FONT_COUNT; ++i)
        EXPECT_EQ(423, aDoc.aShell.GetFormulaFormat().GetFont(i).GetSize().Height()) << i;
    EXPECT_EQ(shortAny(12), aDoc.Get(u"BaseFontHeight"));
    QmFormat aFormat(aDoc.aShell.GetFormulaFormat());
    // A height of 422 cannot be reached through whole points, so it is put into a copy of the
    // format and applied directly. Reading it back gives 422 * 72 / 127 = 239.2 twips, or 11.96
    // points, which must round to 12; cutting off the fraction would give 11.
    aFormat.SetBaseSize(Size(0, 422));
    aDoc.aShell.ApplyFormat(aFormat);
    EXPECT_EQ(shortAny(12), aDoc.Get(u"BaseFontHeight"));
    aDoc.Set(u"BaseFontHeight", makeAny(10.9)); // truncated
    EXPECT_EQ(shortAny(10), aDoc.Get(u"BaseFontHeight"));

    struct Case
    {
        const char16_t* pName;
        Any aValue;
    } aCases[] = {
        {u"Alignment", shortAny(0)},
        {u"RelativeFontHeightIndices", shortAny(45)},
        {u"RelativeSpacing", shortAny(7)},
        {u"BottomMargin", shortAny(3)},
        {u"RelativeScaleBracketExcessSize", shortAny(11)},
        {u"IsTextMode", makeAny(true)},
        {u"IsScaleAllBrackets", makeAny(true)},
        {u"FontTextIsItalic", makeAny(true)},
        {u"FontSansIsBold", makeAny(true)},
        {u"FontVariablesIsItalic", makeAny(false)},
        {u"CustomFontNameFixed", makeAny(rtl::OUString(u"Courier"))},
        {u"LoadReadonly", makeAny(true)},
    };
    // The cases run one after the other on the same document, so their effects add up. The checks
    // after the loop rely on that, and a later case that undid an earlier one would show there.
    for (const Case& c : aCases)
    {
        aDoc.Set(c.pName, c.aValue);
        EXPECT_EQ(c.aValue, aDoc.Get(c.pName)) << rtl::OUString(c.pName);
    }
    // These checks look at the format behind the properties, so a property that was written to the
    // wrong member but read back from the same wrong place would still be caught.
    const QmFormat& rNow = aDoc.aShell.GetFormulaFormat();
    EXPECT_EQ(QmRectHorAlign::Left, rNow.GetHorAlign());
    EXPECT_EQ(45, rNow.GetRelSize(SIZ_INDEX));
    EXPECT_EQ(11, rNow.GetDistance(DIS_NORMALBRACKETSIZE));
    // Font 3 is the one reached by the FontText properties, 5 by FontSans and 6 by FontFixed.
    EXPECT_EQ(ITALIC_NORMAL, rNow.GetFont(3).GetItalic());
    EXPECT_EQ(WEIGHT_BOLD, rNow.GetFont(5).GetWeight());
    // Setting CustomFontNameFixed must not cost the font its baseline alignment or its size: font
    // 6 still has to agree with font 5, whose name was not touched.
    EXPECT_EQ(ALIGN_BASELINE, rNow.GetFont(6).GetAlign());
    EXPECT_EQ(rNow.GetFont(5).GetSize(), rNow.GetFont(6).GetSize());
    EXPECT_TRUE(aDoc.aShell.IsLoadReadonly());

    // Unsigned and 8-bit integers are taken; a value of another type reads as 0.
    aDoc.Set(u"RelativeRootSpacing", makeAny(sal_uInt16(9)));
    EXPECT_EQ(shortAny(9), aDoc.Get(u"RelativeRootSpacing"));
    aDoc.Set(u"RelativeRootSpacing", makeAny(sal_Int8(4)));
    EXPECT_EQ(shortAny(4), aDoc.Get(u"RelativeRootSpacing"));
    // The string is not converted: "7" counts as 0, and 0 is a valid spacing, so nothing is
    // thrown. Where 0 is out of range, as for RelativeFontHeightText, the same kind of value is
    // refused.
    aDoc.Set(u"RelativeSpacing", makeAny(rtl::OUString(u"7")));
    EXPECT_EQ(shortAny(0), aDoc.Get(u"RelativeSpacing"));
}

TEST(FormulaModelTest, RefusedValuesLeaveTheFormatAlone)
{
    Document aDoc;
    aDoc.Set(u"Formula", makeAny(rtl::OUString(u"x")));
    // This has to be a copy. GetFormulaFormat can be bound as a reference to the live format, and
    // comparing that with itself would hide a change.
    const QmFormat aBefore(aDoc.aShell.GetFormulaFormat());

    // Entries that must be refused with IllegalArgumentException. For the base height the largest
    // value whose twips fit into 16 bits is 1638, as 1638 * 20 = 32760, while 1639 * 20 = 32780
    // passes 32767. The height 0.5 is cut to 0 and refused like 0 itself.
    struct Case
    {
        const char16_t* pName;
        Any aValue;
    } aCases[] = {
        {u"Alignment", shortAny(3)},
        {u"Alignment", shortAny(-1)},
        {u"RelativeFontHeightText", makeAny(rtl::OUString(u"50"))},
        {u"RelativeFontHeightLimits", shortAny(0)},
        {u"TopMargin", shortAny(-5)},
        {u"BaseFontHeight", shortAny(0)},
        {u"BaseFontHeight", shortAny(1639)}, // points times 20 would overflow
        {u"BaseFontHeight", makeAny(0.5)},
        {u"FontNameText", makeAny(rtl::OUString())},
        {u"FontNameText", shortAny(1)},
        {u"FontSerifIsItalic", shortAny(1)},
        {u"FontSerifIsBold", makeAny(rtl::OUString(u"true"))},
        {u"LoadReadonly", shortAny(1)},
        {u"Symbols", makeAny(rtl::OUString(u"alpha"))},
        {u"PrinterSetup", makeAny(rtl::OUString(u"setup"))},
        {u"PrinterName", shortAny(2)},
    };
    for (const Case& c : aCases)
    {
        // An earlier entry of the same call is dropped with the refused one.
        orv::Sequence<rtl::OUString> aNames{u"RelativeSpacing", c.pName};
        orv::Sequence<Any> aValues{shortAny(99), c.aValue};
        EXPECT_THROW(aDoc.aModel.setPropertyValues(aNames, aValues), lang::IllegalArgumentException)
            << rtl::OUString(c.pName);
        EXPECT_TRUE(aBefore == aDoc.aShell.GetFormulaFormat()) << rtl::OUString(c.pName);
    }

    // A read-only name and an unknown name are told apart by the exception type.
    EXPECT_THROW(aDoc.Set(u"RuntimeUID", makeAny(rtl::OUString(u"1"))),
                 beans::PropertyVetoException);
    EXPECT_THROW(aDoc.Set(u"NoSuchProperty", shortAny(1)), beans::UnknownPropertyException);
    EXPECT_THROW(aDoc.Get(u"NoSuchProperty"), beans::UnknownPropertyException);
    // One name with no value: lists of different length are refused before an index could run past
    // the shorter one.
    EXPECT_THROW(aDoc.aModel.setPropertyValues({u"Formula"}, {}), lang::IllegalArgumentException);
    EXPECT_TRUE(aBefore == aDoc.aShell.GetFormulaFormat());

    // Setting a font to its own name still hands the format back: the document is modified.
    aDoc.aShell.SetModified(false);
    aDoc.Set(u"FontNameText", aDoc.Get(u"FontNameText"));
    EXPECT_TRUE(aDoc.aShell.IsModified());

    // A closed document answers no property.
    aDoc.aModel.close(true);
    // Even a name that worked before the close is now reported as unknown, and the page size call
    // fails with a RuntimeException although page 0 is a valid index on an open document.
    EXPECT_THROW(aDoc.Get(u"Formula"), beans::UnknownPropertyException);
    EXPECT_THROW(aDoc.Set(u"Formula", makeAny(rtl::OUString(u"y"))),
                 beans::UnknownPropertyException);
    EXPECT_THROW(aDoc.aModel.GetRendererPageSize(0), orv::RuntimeException);
}

TEST(FormulaModelTest, SymbolsAreAddedAndListed)
{
    Document aDoc;
    formula::SymbolDescriptor aSym;
    aSym.Name = u"heart";
    aSym.ExportName = u"heart";
    aSym.SymbolSet = u"Cards";
    aSym.Character = 0x12665; // the low 16 bits are kept
    aSym.FontName = u"QuorSymbol";
    aSym.Weight = WEIGHT_BOLD;
    aSym.Italic = ITALIC_NORMAL;
    aDoc.Set(u"Symbols", makeAny(orv::Sequence<formula::SymbolDescriptor>{aSym}));
    // The symbol keeps its name and gets another export name. The name is the key, so the second
    // call replaces the entry instead of adding one, and the list read below has a length of 1.
    aSym.Character = 0x2665;
    aSym.ExportName = u"heartsuit";
    aDoc.Set(u"Symbols", makeAny(orv::Sequence<formula::SymbolDescriptor>{aSym})); // replaces

    // The symbol is found in the manager the shell was constructed with, so documents that share a
    // manager also share symbols added through this property.
    const QmSymbolDef* p = aDoc.aSymbols.SymbolByName(u"heart");
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0x2665, p->GetCharacter());
    EXPECT_TRUE(p->IsDocSymbol());
    EXPECT_FALSE(p->IsPredefined());

    orv::Sequence<formula::SymbolDescriptor> aRead;
    ASSERT_TRUE(aDoc.Get(u"Symbols") >>= aRead);
    ASSERT_EQ(1, aRead.getLength());
    // Compares the whole descriptor, so set name, export name, font, weight and italic must
    // survive the way into the manager and back along with the character.
    EXPECT_EQ(aSym, aRead[0]);
}

TEST(FormulaModelTest, PrinterNameAndSetup)
{
    Document aDoc;
    EXPECT_EQ(Any(rtl::OUString()), aDoc.Get(u"PrinterName")); // the formatting printer
    aDoc.Set(u"PrinterName", makeAny(rtl::OUString()));        // nothing happens
    aDoc.Set(u"PrinterName", makeAny(rtl::OUString(u"Office Laser")));
    EXPECT_EQ(Any(rtl::OUString(u"Office Laser")), aDoc.Get(u"PrinterName"));
    // The orientation is changed on the printer itself, so that the setup data has to carry more
    // than the printer's name.
    ASSERT_TRUE(aDoc.aShell.GetFormattingPrinter()->SetOrientation(ORIENTATION_LANDSCAPE));

    orv::Sequence<sal_Int8> aSetup;
    ASSERT_TRUE(aDoc.Get(u"PrinterSetup") >>= aSetup);
    EXPECT_GT(aSetup.getLength(), 0);

    // The second document gets nothing but the bytes, so name and orientation there can come from
    // the setup data alone.
    Document aOther;
    aOther.Set(u"PrinterSetup", makeAny(aSetup));
    EXPECT_EQ(Any(rtl::OUString(u"Office Laser")), aOther.Get(u"PrinterName"));
    EXPECT_EQ(ORIENTATION_LANDSCAPE, aOther.aShell.GetFormattingPrinter()->GetOrientation());
    // Damaged setup data is no printer: the document keeps the one it has.
    orv::Sequence<sal_Int8> aDamaged(aSetup.getConstArray(), aSetup.getLength() / 2);
    aOther.Set(u"PrinterSetup", makeAny(aDamaged));
    EXPECT_EQ(Any(rtl::OUString(u"Office Laser")), aOther.Get(u"PrinterName"));

    // An embedded document has no printer of its own until its container lends one.
    Document aEmbedded(QmDocShell::CreateMode::Embedded);
    // Without a printer the setup is an empty Any, not an empty sequence, so a reader has to test
    // hasValue or the result of the extraction.
    EXPECT_FALSE(aEmbedded.Get(u"PrinterSetup").hasValue());
    aEmbedded.Set(u"PrinterName", makeAny(rtl::OUString(u"Office Laser"))); // ignored
    EXPECT_EQ(Any(rtl::OUString()), aEmbedded.Get(u"PrinterName"));
    // The printer still belongs to aDoc. It is declared earlier and therefore outlives aEmbedded,
    // as a lent printer must.
    aEmbedded.aShell.LendPrinter(aDoc.aShell.GetFormattingPrinter());
    EXPECT_EQ(Any(rtl::OUString(u"Office Laser")), aEmbedded.Get(u"PrinterName"));
}

TEST(FormulaModelTest, RendererPageSize)
{
    Document aDoc;
    // A formula is rendered on one page, which makes 0 the one valid renderer index and 1 already
    // out of range.
    EXPECT_EQ(1, aDoc.aModel.countRenderPages(Any(), {}));
    EXPECT_THROW(aDoc.aModel.GetRendererPageSize(1), lang::IllegalArgumentException);

    // A4 or Letter in 1/100 mm, from twips.
    const Size aGuess = QmModel::GuessPaperSize();
    // A4 is 210 by 297 mm and Letter 215.9 by 279.4 mm. The exact comparison means that the way
    // through twips must not leave the sizes one unit off.
    EXPECT_TRUE(aGuess == Size(21000, 29700) || aGuess == Size(21590, 27940))
        << aGuess.Width() << " x " << aGuess.Height();

    aDoc.Set(u"PrinterName", makeAny(rtl::OUString(u"Office Laser")));
    const Size aPage = aDoc.aModel.GetRendererPageSize(0);
    // With a printer set, the page comes from the printer. The tolerance of 5 is 0.05 mm, room for
    // rounding between device units and 1/100 mm.
    EXPECT_NEAR(21000, aPage.Width(), 5);
    EXPECT_NEAR(29700, aPage.Height(), 5);
}

TEST(FormatActionTest, UndoAndRedoSetTheWholeFormat)
{
    office::setResourceDirectory(rtl::OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
    QmSymSetManager aSymbols;
    QmDocShell aShell(aSymbols);
    aShell.SetFormulaText(u"sqrt{x}");
    const QmFormat aOld(aShell.GetFormulaFormat());
    // The new format differs from the old one in a font, a relative size, a distance, the
    // alignment, the text mode and the base size, so an undo that forgot one of these groups would
    // fail the comparison.
    QmFormat aNew(aOld);
    QmFace aFace(aNew.GetFont(0));
    aFace.SetName(u"Serif Test");
    aFace.SetItalic(ITALIC_NONE);
    aNew.SetFont(0, aFace);
    aNew.SetRelSize(SIZ_LIMITS, 33);
    aNew.SetDistance(DIS_ROOT, 17);
    aNew.SetHorAlign(QmRectHorAlign::Right);
    aNew.SetTextmode(!aOld.IsTextmode());
    aNew.SetBaseSize(Size(0, 600));

    QfxUndoManager& rUndo = *aShell.GetUndoManager();
    // The action gets both formats when it is created, so it does not depend on the shell's
    // current state. The change itself is made by the ApplyFormat call that follows.
    rUndo.AddUndoAction(new QmFormatAction(&aShell, aOld, aNew));
    aShell.ApplyFormat(aNew);
    ASSERT_TRUE(aNew == aShell.GetFormulaFormat());

    // The second round shows that an action can be undone and redone again with the same result,
    // so neither step may use up the stored formats.
    for (int i = 0; i < 2; ++i)
    {
        aShell.SetModified(false);
        ASSERT_TRUE(rUndo.Undo());
        EXPECT_TRUE(aOld == aShell.GetFormulaFormat());
        EXPECT_TRUE(aShell.IsModified());
        // A restored format makes the old layout stale, since sizes and distances may differ, so
        // undo has to drop it.
        EXPECT_FALSE(aShell.IsFormulaLaidOut());
        ASSERT_TRUE(rUndo.Redo());
        EXPECT_TRUE(aNew == aShell.GetFormulaFormat());
    }

    // Repeat gives another formula document the new format.
    QmDocShell aOther(aSymbols);
    // Built for aShell but repeated on aOther: Repeat has to work on the target it is passed, not
    // on the shell it remembers.
    QmFormatAction aAction(&aShell, aOld, aNew);
    aAction.Repeat(aOther);
    EXPECT_TRUE(aNew == aOther.GetFormulaFormat());
    // A bare repeat target is not a formula document, so Repeat must check the target's type
    // before it uses it.
    QfxRepeatTarget aStranger;
    aAction.Repeat(aStranger); // left alone, no crash

    EXPECT_EQ(rtl::OUString(u"Format change"), aAction.GetComment());
}
// The result is null when the slot puts no item, as slot 10923 does while there are no actions.
// Callers therefore cast and test the pointer before reading it.
const QfxPoolItem* stateOf(QmDocShell& rShell, sal_uInt16 nSlot)
{
    return rShell.GetSlotState(nSlot);
}

// Through the command table.
void run(QmDocShell& rShell, sal_uInt16 nSlot, const QfxPoolItem* pArg = nullptr)
{
    // Without pArg the request carries no item: slot 30313 then toggles the text mode, and undo or
    // redo takes a single step.
    QfxRequest aReq(nSlot, QFX_CALLMODE_SYNCHRON, rShell.GetItemPool());
    if (pArg)
        aReq.AppendItem(*pArg);
    rShell.ExecuteSlot(aReq);
}

// What Edit > Undo (5701) or Redo (5700) offers: the step's comment, or "disabled".
rtl::OUString undoState(QmDocShell& rShell, sal_uInt16 nSlot)
{
    // A dynamic_cast of null gives null, so a missing item and an item of another type both end up
    // as "disabled".
    const auto* p = dynamic_cast<const QfxStringItem*>(stateOf(rShell, nSlot));
    return p ? p->GetValue() : rtl::OUString(u"disabled");
}

TEST(FormulaDocCommandsTest, TableNamesAndStates)
{
    const QfxInterface* pIF = QmDocShell::GetStaticInterface();
    EXPECT_EQ(341, pIF->GetInterfaceId());
    EXPECT_EQ(16, pIF->Count());
    struct Case
    {
        const char* pCommand;
        sal_uInt16 nSlot;
    } aCases[] = {{"Undo", 5701},     {".orv:Textmode", 30313}, {"ConfigName", 30356},
                  {"Graphic", 30357}, {"ModifyStatus", 30366},  {"GetRedoStrings", 10924}};
    for (const Case& c : aCases)
    {
        const QfxSlot* p = pIF->GetSlot(rtl::OUString::createFromAscii(c.pCommand));
        ASSERT_NE(nullptr, p) << c.pCommand;
        EXPECT_EQ(c.nSlot, p->GetSlotId()) << c.pCommand;
    }

    QmSymSetManager aSymbols;
    QmDocShell aShell(aSymbols);
    auto text = [&](sal_uInt16 n)
    {
        const auto* p = dynamic_cast<const QfxStringItem*>(stateOf(aShell, n));
        return p ? p->GetValue() : rtl::OUString(u"<none>");
    };
    // The unmodified state is one space and not an empty string; a modified document shows an
    // asterisk.
    EXPECT_EQ(rtl::OUString(u" "), text(30366)); // unmodified
    aShell.SetFormulaText(u"a over b");
    EXPECT_EQ(rtl::OUString(u"*"), text(30366));
    EXPECT_EQ(rtl::OUString(u"a over b"), text(30356));
    const auto* pCount = dynamic_cast<const QfxUInt16Item*>(stateOf(aShell, 30357));
    ASSERT_NE(nullptr, pCount);
    EXPECT_EQ(aShell.GetModifyCount(), pCount->GetValue());

    // The formula text slot sets the text, the same text changes nothing.
    const QfxStringItem aSame(30356, rtl::OUString(u"a over b"));
    // Read before the command runs. An equal count afterwards shows that setting the same text
    // does not touch the document, where a check of the text alone could not tell.
    const sal_uInt16 nCount = aShell.GetModifyCount();
    run(aShell, 30356, &aSame);
    EXPECT_EQ(nCount, aShell.GetModifyCount());
    const QfxStringItem aNew(30356, rtl::OUString(u"x_1"));
    run(aShell, 30356, &aNew);
    EXPECT_EQ(rtl::OUString(u"x_1"), aShell.GetFormulaText());
}

TEST(FormulaDocCommandsTest, TextmodeUndoAndTheUndoLists)
{
    office::setResourceDirectory(rtl::OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
    QmSymSetManager aSymbols;
    QmDocShell aShell(aSymbols);
    // The starting mode is read instead of assumed, so the test holds whichever default the format
    // has.
    const bool bFirst = aShell.GetFormulaFormat().IsTextmode();
    EXPECT_EQ(nullptr, stateOf(aShell, 10923)); // no actions: nothing put
    EXPECT_EQ(u"disabled", undoState(aShell, 5701));
    EXPECT_EQ(u"disabled", undoState(aShell, 5700));

    run(aShell, 30313);
    EXPECT_NE(bFirst, aShell.GetFormulaFormat().IsTextmode());
    const auto* pMode = dynamic_cast<const QfxBoolItem*>(stateOf(aShell, 30313));
    ASSERT_NE(nullptr, pMode);
    EXPECT_EQ(!bFirst, pMode->GetValue());
    run(aShell, 30313);
    EXPECT_EQ(bFirst, aShell.GetFormulaFormat().IsTextmode());
    run(aShell, 30313);
    // Each toggle is an undo step of its own; going back to the first mode does not cancel the
    // earlier steps.
    ASSERT_EQ(3, aShell.GetUndoManager()->GetUndoActionCount());
    EXPECT_EQ(u"Format change", undoState(aShell, 5701));
    EXPECT_EQ(u"disabled", undoState(aShell, 5700));

    const auto* pList = dynamic_cast<const QfxStringListItem*>(stateOf(aShell, 10923));
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(std::vector<rtl::OUString>(3, u"Format change"), pList->GetList());

    // Undo 5 with three actions undoes three; Redo without argument redoes one.
    const QfxUInt16Item aFive(5701, 5);
    // The count is limited to the steps there are. Undoing three toggles ends at the first mode
    // again.
    run(aShell, 5701, &aFive);
    EXPECT_EQ(0, aShell.GetUndoManager()->GetUndoActionCount());
    EXPECT_EQ(bFirst, aShell.GetFormulaFormat().IsTextmode());
    EXPECT_EQ(u"disabled", undoState(aShell, 5701));
    EXPECT_EQ(u"Format change", undoState(aShell, 5700));
    run(aShell, 5700);
    // One of the three undone steps is back, so the mode is again the opposite of the first. Two
    // steps are left to redo, which is why slot 10924 still puts a list.
    EXPECT_EQ(1, aShell.GetUndoManager()->GetUndoActionCount());
    EXPECT_NE(bFirst, aShell.GetFormulaFormat().IsTextmode());
    EXPECT_NE(nullptr, dynamic_cast<const QfxStringListItem*>(stateOf(aShell, 10924)));

    // A text that arrives from the command window is a step of its own.
    const QfxStringItem aTyped(30356, rtl::OUString(u"a + b"));
    run(aShell, 30356, &aTyped);
    EXPECT_EQ(u"Text change", undoState(aShell, 5701));
    run(aShell, 5701);
    EXPECT_EQ(rtl::OUString(), aShell.GetFormulaText());
    // The text engine holds its own copy of the text, so undo and redo have to update it together
    // with the formula; otherwise the editor would show a different text from the one laid out.
    EXPECT_EQ(rtl::OUString(), aShell.GetTextEngine().GetText());
    run(aShell, 5700);
    EXPECT_EQ(rtl::OUString(u"a + b"), aShell.GetFormulaText());
    EXPECT_EQ(rtl::OUString(u"a + b"), aShell.GetTextEngine().GetText());
}

TEST(FormulaDocShellTest, ClassDescriptionByFileFormat)
{
    office::setResourceDirectory(rtl::OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
    Document aDoc;
    const QvGlobalName aUnset;
    // Version 6200 gives format 114 with or without the template flag, while 6800 gives 131 for a
    // document and 138 for a template. The versions 5050 and 0 are not handled, and the outputs
    // must stay untouched.
    struct Case
    {
        sal_Int32 nVersion;
        bool bTemplate;
        bool bFilled;
        sal_uInt32 nFormat;
    } const aCases[] = {
        {6200, false, true, 114}, {6200, true, true, 114},   {6800, false, true, 131},
        {6800, true, true, 138},  {5050, false, false, 999}, {0, true, false, 999},
    };
    for (const Case& c : aCases)
    {
        QvGlobalName aClass;
        // 999 and "unset" are markers: finding them after the call shows that FillClass did not
        // write to that output.
        sal_uInt32 nFormat = 999;
        rtl::OUString aApp(u"unset"), aFull(u"unset"), aShort(u"unset");
        aDoc.aShell.FillClass(&aClass, &nFormat, &aApp, &aFull, &aShort, c.nVersion, c.bTemplate);
        SCOPED_TRACE(c.nVersion);
        EXPECT_EQ(nFormat, c.nFormat);
        EXPECT_EQ(aApp, u"unset"); // never set
        if (c.bFilled)
        {
            EXPECT_EQ(aClass.GetHexName(), u"078B7ABA-54FC-457F-8551-6147E776A997");
            EXPECT_EQ(aFull, u"QuorOffice Formula");
            EXPECT_EQ(aShort, u"Formula");
        }
        else
        {
            EXPECT_EQ(aClass, aUnset);
            EXPECT_EQ(aFull, u"unset");
            EXPECT_EQ(aShort, u"unset");
        }
    }
    // 0xA00 is the two bits 0x800 and 0x200. Comparing with the whole mask requires both, where a
    // test for non-zero would pass with one.
    EXPECT_EQ(aDoc.aShell.GetMiscStatus() & 0xA00u, 0xA00u);
}

TEST(FormulaDocShellTest, AccessibilityTextFollowsTheFormula)
{
    Document aDoc;
    EXPECT_EQ(aDoc.aShell.GetAccessibilityText(), u"");
    aDoc.aShell.SetFormulaText(u"a + b");
    const rtl::OUString aFirst = aDoc.aShell.GetAccessibilityText();
    // Looks for the operands only, so the wording and spacing around them may change without
    // breaking the test.
    EXPECT_NE(aFirst.indexOf(u'a'), -1);
    EXPECT_NE(aFirst.indexOf(u'b'), -1);
    // The formula is laid out once the text has been read, so a getter call can have the cost and
    // effect of a layout.
    EXPECT_TRUE(aDoc.aShell.IsFormulaLaidOut());
    aDoc.aShell.SetFormulaText(u"x over y");
    const rtl::OUString aSecond = aDoc.aShell.GetAccessibilityText();
    EXPECT_NE(aSecond, aFirst); // the cache goes with the old layout
    EXPECT_NE(aSecond.indexOf(u'x'), -1);
}

TEST(FormulaDocShellTest, PrintersAndReferenceDevices)
{
    // A standard document makes its own printer and lays out on it.
    Document aStandard;
    QfxPrinter* pOwn = aStandard.aShell.GetFormattingPrinter();
    ASSERT_NE(pOwn, nullptr);
    EXPECT_EQ(aStandard.aShell.GetReferenceDevice(), pOwn);
    // Lending null to a document with its own printer changes nothing: the reference device still
    // falls back to that printer.
    aStandard.aShell.LendReferenceDevice(nullptr);
    EXPECT_EQ(aStandard.aShell.GetReferenceDevice(), pOwn);

    // An embedded one uses the container's printer, and its reference device when it has one.
    Document aEmbedded(QmDocShell::CreateMode::Embedded);
    EXPECT_EQ(aEmbedded.aShell.GetFormattingPrinter(), nullptr);
    // Until the container lends something both devices are null, so code that lays out an embedded
    // formula must be ready for that.
    EXPECT_EQ(aEmbedded.aShell.GetReferenceDevice(), nullptr);
    QfxPrinter aContainer(nullptr);
    aEmbedded.aShell.LendPrinter(&aContainer);
    EXPECT_EQ(aEmbedded.aShell.GetFormattingPrinter(), &aContainer);
    // With no reference device lent, the borrowed printer serves as one.
    EXPECT_EQ(aEmbedded.aShell.GetReferenceDevice(), &aContainer);
    VirtualDevice aRefDev;
    aEmbedded.aShell.LendReferenceDevice(&aRefDev);
    EXPECT_EQ(aEmbedded.aShell.GetReferenceDevice(), &aRefDev);
    // The reference device takes over the layout role but does not replace the printer, and
    // borrowing makes neither of them the document's own.
    EXPECT_EQ(aEmbedded.aShell.GetFormattingPrinter(), &aContainer);
    EXPECT_FALSE(aEmbedded.aShell.HasOwnPrinter());
}

TEST(FormulaDocShellTest, PrinterChangeModifiesOnlyAFormulaWhoseSizeChanged)
{
    Document aEmpty(QmDocShell::CreateMode::Embedded);
    QfxPrinter aPrinter(nullptr);
    aEmpty.aShell.OnDocumentPrinterChanged(&aPrinter);
    EXPECT_FALSE(aEmpty.aShell.IsModified());                 // an empty formula stays unmodified
    EXPECT_EQ(aEmpty.aShell.GetFormattingPrinter(), nullptr); // borrowed for the call only

    Document aDoc(QmDocShell::CreateMode::Embedded);
    // Setting the text would mark the document modified. With the flag locked during the call, a
    // modified state seen later can come from the printer change alone.
    aDoc.aShell.EnableSetModified(false);
    aDoc.aShell.SetFormulaText(u"a^2 + b^2 = c^2");
    aDoc.aShell.EnableSetModified(true);
    // An area of 10 by 10 does not match the size of this formula, so the printer change has a
    // difference to find and must fit the area to the formula.
    aDoc.aShell.SetVisArea(Rectangle(Point(0, 0), Size(10, 10)));
    ASSERT_FALSE(aDoc.aShell.IsModified());
    aDoc.aShell.OnDocumentPrinterChanged(&aPrinter);
    EXPECT_TRUE(aDoc.aShell.IsModified());
    EXPECT_EQ(aDoc.aShell.GetVisArea().GetSize(), aDoc.aShell.GetFormulaSize());
    EXPECT_EQ(aDoc.aShell.GetFormattingPrinter(), nullptr);

    // The same size again: no change to report.
    aDoc.aShell.SetModified(false);
    // Null is accepted here. The area already has the formula's size from the call before, so the
    // flag stays clear.
    aDoc.aShell.OnDocumentPrinterChanged(nullptr);
    EXPECT_FALSE(aDoc.aShell.IsModified());
}

TEST(FormulaDocShellTest, DrawingKeepsTheDeviceSettings)
{
    Document aDoc;
    aDoc.aShell.SetFormulaText(u"x = 12 over 34");
    VirtualDevice aDev;
    aDev.SetMapMode(MapMode(MAP_100TH_MM));
    aDev.SetOutputSizePixel(Size(400, 200));
    // The settings are given distinct values beforehand, so that DrawFormula has something to put
    // back; left at their defaults, a missing restore could go unnoticed.
    aDev.SetLayoutMode(1);
    aDev.SetDigitLanguage(1025);
    aDev.SetDrawMode(2);
    Point aPos(0, 0);
    aDoc.aShell.DrawFormula(aDev, aPos);
    EXPECT_EQ(aDev.GetLayoutMode(), 1u);
    EXPECT_EQ(aDev.GetDigitLanguage(), 1025);
    EXPECT_EQ(aDev.GetDrawMode(), 2u); // not a window: the draw mode is left alone
    const QmFormat& rFormat = aDoc.aShell.GetFormulaFormat();
    // The position is passed by reference and moved. Starting from (0, 0) it comes back as the
    // left and top spacing, the point where the formula itself begins inside its margins.
    EXPECT_EQ(aPos, Point(rFormat.GetDistance(DIS_LEFTSPACE), rFormat.GetDistance(DIS_TOPSPACE)));

    // A dark window draws with the default draw mode and gets its own back.
    Window aWin(nullptr);
    aWin.SetSizePixel(Size(400, 200));
    aWin.SetMapMode(MapMode(MAP_100TH_MM));
    // The black background is what makes the window count as dark, and the draw mode of 2 must be
    // there again after drawing.
    aWin.SetBackground(Wallpaper(Color(COL_BLACK)));
    aWin.SetDrawMode(2);
    aWin.SetLayoutMode(1);
    Point aWinPos(0, 0);
    aDoc.aShell.DrawFormula(aWin, aWinPos);
    EXPECT_EQ(aWin.GetDrawMode(), 2u);
    EXPECT_EQ(aWin.GetLayoutMode(), 1u);
}
} // namespace documenttest
} // namespace
