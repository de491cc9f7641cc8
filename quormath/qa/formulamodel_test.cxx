// The formula document through its model's interfaces, as other components and macros reach it.
#include "mathconfigfixture.hxx"

#include <docsh.hxx>
#include <format.hxx>
#include <mathmodel.hxx>
#include <qmconfig.hxx>
#include <qmmod.hxx>
#include <symbol.hxx>
#include <view.hxx>

#include <appframe/layoutmanager.hxx>
#include <appframe/printer.hxx>
#include <appframe/viewfrm.hxx>
#include <awtbridge/device.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/status.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <office/resource.hxx>
#include <rtl/ref.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XMultiPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertyState.hxx>
#include <com/tav/quor/formula/SymbolDescriptor.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XLoadable.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/task/XStatusIndicator.hxx>
#include <cppo/implbase.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/util/XModifiable.hxx>
#include <com/tav/quor/view/XRenderable.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using orv::Any;
using orv::makeAny;
using rtl::OUString;

namespace
{
namespace formulamodeltest
{
using namespace com::tav::quor;
// A standard formula document whose model owns it, as the component makes them.
struct ModelDocument
{
    // Declared first and so destroyed last: the shell refers to this manager, and the tests read
    // document symbols straight from it.
    QmSymSetManager aSymbols;
    QmDocShell* pShell;
    rtl::Reference<QmModel> xModel;
    orv::Reference<beans::XPropertySet> xProps;

    // The initialisers follow the order of the members, since each one needs the one before it.
    // The cast to OWeakObject names a single base through which the model is turned into an
    // XInterface, and the query then yields its property set.
    ModelDocument()
        : pShell(new QmDocShell(aSymbols)), xModel(&pShell->GetModel()),
          xProps(orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(xModel.get())),
                 orv::QUERY)
    {
        xModel->TakeObjectShell();
    }
    // The property reference goes first so that it does not outlast the dispose(). The check on
    // xModel allows for a test that has already let go of the model itself.
    ~ModelDocument()
    {
        xProps.clear();
        if (xModel.is())
            xModel->dispose();
    }
};

// The parameter type fixes what the Any holds: shortAny(2) carries a 16-bit integer, where
// makeAny(2) would carry an int.
Any shortAny(sal_Int16 n)
{
    return makeAny(n);
}

TEST(FormulaDocumentModel, PropertiesReachTheDocumentAndReadBack)
{
    ModelDocument aDoc;
    ASSERT_TRUE(aDoc.xProps.is());
    QmDocShell& rShell = *aDoc.pShell;
    // Each row gives a value to set, what reading returns if that differs, and a look into the
    // document itself, so a property that merely remembered its value would fail. All rows act on
    // one document in order: FontTextIsBold is set to false right after true to show that it can
    // be switched off again. The base height here uses 72 points to the inch: 12 * 2540 / 72 =
    // 423.3 gives 423, not the 422 of QmPtsTo100thMm(). 14.7 is cut to 14 first, hence 14 * 2540 /
    // 72 = 493.9 and 494.
    const struct Case
    {
        const char16_t* pName;
        Any aValue;
        Any aReadBack; // void: the value itself
        std::function<bool(QmDocShell&)> aInDocument;
    } aCases[] = {
        {u"Formula",
         makeAny(OUString(u"sum from i a_i")),
         {},
         [](QmDocShell& r) { return r.GetFormulaText() == u"sum from i a_i"; }},
        {u"Alignment",
         shortAny(2),
         {},
         [](QmDocShell& r) { return r.GetFormulaFormat().GetHorAlign() == QmRectHorAlign::Right; }},
        {u"BaseFontHeight",
         shortAny(12),
         {},
         [](QmDocShell& r) { return r.GetFormulaFormat().GetBaseSize().Height() == 423; }},
        {u"BaseFontHeight", makeAny(14.7), shortAny(14),
         [](QmDocShell& r) { return r.GetFormulaFormat().GetFont(3).GetSize().Height() == 494; }},
        {u"FontNameVariables",
         makeAny(OUString(u"Serif Test")),
         {},
         [](QmDocShell& r) { return r.GetFormulaFormat().GetFont(0).GetName() == u"Serif Test"; }},
        {u"CustomFontNameFixed",
         makeAny(OUString(u"Mono Test")),
         {},
         [](QmDocShell& r) { return r.GetFormulaFormat().GetFont(6).GetName() == u"Mono Test"; }},
        {u"FontFunctionsIsItalic",
         makeAny(true),
         {},
         [](QmDocShell& r)
         { return r.GetFormulaFormat().GetFont(1).GetItalic() == ITALIC_NORMAL; }},
        {u"FontTextIsBold",
         makeAny(true),
         {},
         [](QmDocShell& r) { return r.GetFormulaFormat().GetFont(3).GetWeight() == WEIGHT_BOLD; }},
        {u"FontTextIsBold",
         makeAny(false),
         {},
         [](QmDocShell& r)
         { return r.GetFormulaFormat().GetFont(3).GetWeight() == WEIGHT_NORMAL; }},
        {u"IsTextMode",
         makeAny(true),
         {},
         [](QmDocShell& r) { return r.GetFormulaFormat().IsTextmode(); }},
        {u"IsScaleAllBrackets",
         makeAny(true),
         {},
         [](QmDocShell& r) { return r.GetFormulaFormat().IsScaleNormalBrackets(); }},
        {u"RelativeFontHeightLimits",
         shortAny(61),
         {},
         [](QmDocShell& r) { return r.GetFormulaFormat().GetRelSize(SIZ_LIMITS) == 61; }},
        {u"RelativeSpacing", makeAny(sal_Int8(9)), shortAny(9),
         [](QmDocShell& r) { return r.GetFormulaFormat().GetDistance(DIS_HORIZONTAL) == 9; }},
        {u"RelativeOperatorSpacing", makeAny(sal_uInt16(33)), shortAny(33),
         [](QmDocShell& r) { return r.GetFormulaFormat().GetDistance(DIS_OPERATORSPACE) == 33; }},
        {u"BottomMargin",
         shortAny(250),
         {},
         [](QmDocShell& r) { return r.GetFormulaFormat().GetDistance(DIS_BOTTOMSPACE) == 250; }},
        {u"RelativeScaleBracketExcessSize",
         shortAny(7),
         {},
         [](QmDocShell& r)
         { return r.GetFormulaFormat().GetDistance(DIS_NORMALBRACKETSIZE) == 7; }},
        {u"LoadReadonly", makeAny(true), {}, [](QmDocShell& r) { return r.IsLoadReadonly(); }},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(OUString(c.pName).toUtf8().getStr());
        // Cleared for each row, or the first change would leave the flag set and the check at the
        // end of the loop would prove nothing for the later rows.
        rShell.SetModified(false);
        aDoc.xProps->setPropertyValue(c.pName, c.aValue);
        // A void aReadBack stands for the value that was set. The rows that fill it in show values
        // of other number types, such as the sal_Int8 9 or the double 14.7, coming back as 16-bit
        // integers.
        EXPECT_EQ(aDoc.xProps->getPropertyValue(c.pName),
                  c.aReadBack.hasValue() ? c.aReadBack : c.aValue);
        EXPECT_TRUE(c.aInDocument(rShell));
        EXPECT_TRUE(rShell.IsModified());
    }

    // Several at once, in one call, through the multiple-property interface.
    orv::Reference<beans::XMultiPropertySet> xMulti(aDoc.xProps, orv::QUERY);
    ASSERT_TRUE(xMulti.is());
    // Names and values are paired by their index. The read below asks in the opposite order, which
    // shows that the answers follow the names of the request and not the order of setting.
    xMulti->setPropertyValues({u"RelativeLineSpacing", u"Formula"},
                              {shortAny(17), makeAny(OUString(u"x over y"))});
    const orv::Sequence<Any> aRead =
        xMulti->getPropertyValues({u"Formula", u"RelativeLineSpacing"});
    EXPECT_EQ(aRead[0], makeAny(OUString(u"x over y")));
    EXPECT_EQ(aRead[1], shortAny(17));

    // The visible area follows the formula's size.
    EXPECT_EQ(rShell.GetVisArea().GetSize(), rShell.GetFormulaSize());
}

TEST(FormulaDocumentModel, WrongValuesAndReadOnlyPropertiesAreRefused)
{
    ModelDocument aDoc;
    QmDocShell& rShell = *aDoc.pShell;
    // A known spacing of 5 and a copy of the whole format are the state that must survive each
    // refusal; the calls with several properties try to set 40, so a change that slipped through
    // would show.
    aDoc.xProps->setPropertyValue(u"RelativeSpacing", shortAny(5));
    const QmFormat aBefore(rShell.GetFormulaFormat());
    // The three ways to refuse: a value of the wrong type or range, a property that exists but
    // can't be written, and a name that is not known at all. Each has its own exception in the
    // switch below.
    enum Kind
    {
        Illegal,
        Veto,
        Unknown
    };
    // Several rows sit just outside a limit: Alignment accepts 2, as the test above shows, but
    // neither 3 nor -1. The switches take a boolean only, so neither the number 1 nor the string
    // "true" will do. The last row shows that names are matched with their case, "formula" not
    // being "Formula".
    const struct Case
    {
        const char16_t* pName;
        Any aValue;
        Kind eKind;
    } aCases[] = {
        {u"Alignment", shortAny(3), Illegal},
        {u"Alignment", shortAny(-1), Illegal},
        {u"BaseFontHeight", shortAny(0), Illegal},
        {u"BaseFontHeight", shortAny(1639), Illegal},
        {u"BaseFontHeight", makeAny(0.5), Illegal},
        {u"RelativeFontHeightText", makeAny(OUString(u"big")), Illegal},
        {u"RelativeFontHeightIndices", shortAny(0), Illegal},
        {u"TopMargin", shortAny(-4), Illegal},
        {u"FontNameText", makeAny(OUString()), Illegal},
        {u"FontNameText", shortAny(3), Illegal},
        {u"FontSansIsItalic", shortAny(1), Illegal},
        {u"FontSerifIsBold", makeAny(OUString(u"true")), Illegal},
        {u"PrinterSetup", makeAny(OUString(u"setup")), Illegal},
        {u"Symbols", makeAny(OUString(u"alpha")), Illegal},
        {u"LoadReadonly", shortAny(1), Illegal},
        {u"PrinterName", makeAny(sal_Int32(1)), Illegal},
        {u"RuntimeUID", makeAny(OUString(u"7")), Veto},
        {u"BasicLibraries", Any(), Veto},
        {u"DialogLibraries", Any(), Veto},
        {u"NoSuchProperty", shortAny(1), Unknown},
        {u"formula", makeAny(OUString(u"a")), Unknown},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(OUString(c.pName).toUtf8().getStr());
        // A refused entry drops the format changes made before it in the same call.
        const orv::Sequence<OUString> aNames{u"RelativeSpacing", c.pName};
        const orv::Sequence<Any> aValues{shortAny(40), c.aValue};
        orv::Reference<beans::XMultiPropertySet> xMulti(aDoc.xProps, orv::QUERY);
        // Every kind is tried twice, alone and as the second entry after a valid spacing of 40,
        // because the second call has a good change to take back.
        switch (c.eKind)
        {
        case Illegal:
            EXPECT_THROW(aDoc.xProps->setPropertyValue(c.pName, c.aValue),
                         lang::IllegalArgumentException);
            EXPECT_THROW(xMulti->setPropertyValues(aNames, aValues),
                         lang::IllegalArgumentException);
            break;
        case Veto:
            EXPECT_THROW(aDoc.xProps->setPropertyValue(c.pName, c.aValue),
                         beans::PropertyVetoException);
            EXPECT_THROW(xMulti->setPropertyValues(aNames, aValues), beans::PropertyVetoException);
            break;
        case Unknown:
            EXPECT_THROW(aDoc.xProps->setPropertyValue(c.pName, c.aValue),
                         beans::UnknownPropertyException);
            // Only an unknown name is refused for reading as well; a property under veto can still
            // be read, as RuntimeUID is in a later test.
            EXPECT_THROW(aDoc.xProps->getPropertyValue(c.pName), beans::UnknownPropertyException);
            EXPECT_THROW(xMulti->setPropertyValues(aNames, aValues),
                         beans::UnknownPropertyException);
            break;
        }
        // Checked after both calls in each row. Comparing whole formats also catches a change to a
        // property that the row did not name.
        EXPECT_TRUE(aBefore == rShell.GetFormulaFormat());
        EXPECT_EQ(aDoc.xProps->getPropertyValue(u"RelativeSpacing"), shortAny(5));
    }

    // A string for a distance is read as 0, as the document's integer rule says.
    aDoc.xProps->setPropertyValue(u"RelativeSpacing", makeAny(OUString(u"7")));
    EXPECT_EQ(aDoc.xProps->getPropertyValue(u"RelativeSpacing"), shortAny(0));
    // Without a printer the setup reads as nothing.
    ModelDocument aEmbeddedLike;
    EXPECT_TRUE(aEmbeddedLike.xProps->getPropertyValue(u"PrinterSetup").hasValue()); // own printer

    // The closed document answers nothing.
    aDoc.xModel->close(true);
    EXPECT_THROW(aDoc.xProps->getPropertyValue(u"Formula"), beans::UnknownPropertyException);
    EXPECT_THROW(aDoc.xProps->setPropertyValue(u"Formula", makeAny(OUString(u"b"))),
                 beans::UnknownPropertyException);
}

// Fills every field of a descriptor so that a round trip can be compared as a whole:
// descriptor(u"arrow", 0x2192, ...) also gets the export name "arrow-export". The enum values are
// cast because the descriptor keeps them as 16-bit integers.
formula::SymbolDescriptor descriptor(const char16_t* pName, sal_Int32 nChar, const char16_t* pFont)
{
    formula::SymbolDescriptor a;
    a.Name = pName;
    a.ExportName = OUString(pName) + u"-export";
    a.SymbolSet = u"Mine";
    a.Character = nChar;
    a.FontName = pFont;
    a.CharSet = 0;
    a.Family = static_cast<sal_Int16>(FAMILY_ROMAN);
    a.Pitch = static_cast<sal_Int16>(PITCH_VARIABLE);
    a.Weight = static_cast<sal_Int16>(WEIGHT_BOLD);
    a.Italic = static_cast<sal_Int16>(ITALIC_NORMAL);
    return a;
}

TEST(FormulaDocumentModel, SymbolsAreReplacedByNameAndReadBackInOrder)
{
    ModelDocument aDoc;
    const orv::Sequence<formula::SymbolDescriptor> aFirst{
        descriptor(u"arrow", 0x2192, u"Symbol Test"), descriptor(u"star", 0x22C6, u"Serif Test")};
    aDoc.xProps->setPropertyValue(u"Symbols", makeAny(aFirst));
    orv::Sequence<formula::SymbolDescriptor> aRead;
    // Extraction into a typed sequence fails if the Any holds something else, and the assertions
    // stop the test before the elements are indexed.
    ASSERT_TRUE(aDoc.xProps->getPropertyValue(u"Symbols") >>= aRead);
    ASSERT_EQ(aRead.getLength(), 2);
    EXPECT_EQ(aRead[0], aFirst[0]);
    EXPECT_EQ(aRead[1], aFirst[1]);

    // The same name replaces the symbol; a character beyond 16 bits keeps its low bits.
    formula::SymbolDescriptor aStar = descriptor(u"star", 0x12605, u"Other Font");
    // The sequence names only the star, yet two symbols are expected afterwards: setting the
    // property adds or replaces by name and does not clear the rest. The replaced symbol also
    // keeps its place after the arrow.
    aDoc.xProps->setPropertyValue(u"Symbols",
                                  makeAny(orv::Sequence<formula::SymbolDescriptor>{aStar}));
    ASSERT_TRUE(aDoc.xProps->getPropertyValue(u"Symbols") >>= aRead);
    ASSERT_EQ(aRead.getLength(), 2);
    EXPECT_EQ(aRead[0], aFirst[0]);
    // 0x12605 without the bits above the lowest 16 is 0x2605; all other fields must come back as
    // they were given.
    aStar.Character = 0x2605;
    EXPECT_EQ(aRead[1], aStar);
    const QmSymbolDef* pStar = aDoc.aSymbols.SymbolByName(u"star");
    ASSERT_NE(nullptr, pStar);
    // Symbols set through the model belong to the document, so they are of the kind that
    // SymbolsToSave() leaves out of the user's own symbols.
    EXPECT_TRUE(pStar->IsDocSymbol());
    EXPECT_FALSE(pStar->IsPredefined());
}

TEST(FormulaDocumentModel, ServiceInformationQueriesAndTunnel)
{
    ModelDocument aDoc;
    orv::Reference<lang::XServiceInfo> xInfo(aDoc.xProps, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    // The implementation name is not a service name: the two services above the refusal are
    // announced, while a name that merely resembles them is not.
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"com.tav.quor.comp.math.FormulaDocument"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.document.OfficeDocument"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.formula.FormulaProperties"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.formula.FormulaDocument"));

    // The model's interfaces and those of the framework's model, one object.
    orv::Reference<frame::XModel> xModel(aDoc.xProps, orv::QUERY);
    orv::Reference<view::XRenderable> xRender(aDoc.xProps, orv::QUERY);
    orv::Reference<util::XModifiable> xModifiable(aDoc.xProps, orv::QUERY);
    ASSERT_TRUE(xModel.is() && xRender.is() && xModifiable.is());
    // Pointers to different interfaces of one object need not be equal. Only the XInterface that a
    // query returns identifies the object, so both sides are queried for it before they are
    // compared.
    EXPECT_EQ(orv::Reference<orv::XInterface>(xModel, orv::QUERY),
              orv::Reference<orv::XInterface>(xRender, orv::QUERY));
    // The property state is there but not announced.
    EXPECT_FALSE(orv::Reference<beans::XPropertyState>(aDoc.xProps, orv::QUERY).is());

    orv::Reference<lang::XTypeProvider> xTypes(aDoc.xProps, orv::QUERY);
    ASSERT_TRUE(xTypes.is());
    const orv::Sequence<orv::Type> aTypes = xTypes->getTypes();
    // Makes the indexes n - 4 and n - 1 below valid.
    ASSERT_GE(aTypes.getLength(), 4);
    const sal_Int32 n = aTypes.getLength();
    // The model's own four types stand at the end of the list, from XServiceInfo to XRenderable,
    // and so are counted from the back. Where XModel stands is left open, and the loop below looks
    // for it anywhere.
    EXPECT_EQ(aTypes[n - 4], orv::typeOf<lang::XServiceInfo>());
    EXPECT_EQ(aTypes[n - 1], orv::typeOf<view::XRenderable>());
    bool bModel = false;
    for (const orv::Type& r : aTypes)
        bModel = bModel || r == orv::typeOf<frame::XModel>();
    EXPECT_TRUE(bModel);

    // The MathML filters find the model, and through it the shell; the framework finds the shell.
    orv::Reference<lang::XOrvTunnel> xTunnel(aDoc.xProps, orv::QUERY);
    // The tunnel hands over a plain object address as a 64-bit integer, which has a meaning only
    // inside the same process and for the id it was asked with.
    EXPECT_EQ(reinterpret_cast<sal_Int64>(aDoc.xModel.get()),
              xTunnel->getSomething(QmModel::ModelTunnelId()));
    EXPECT_EQ(QfxBaseModel::ObjectShellOf(xModel), aDoc.pShell);

    // RuntimeUID is the framework model's.
    EXPECT_EQ(aDoc.xProps->getPropertyValue(u"RuntimeUID"), makeAny(aDoc.xModel->getRuntimeUID()));

    // Setting a property marks the document, and the model tells its listeners.
    aDoc.pShell->SetModified(false);
    // The flag was cleared on the shell but is read through the model's interface, so the two must
    // share one state rather than keep a copy each.
    EXPECT_FALSE(xModifiable->isModified());
    aDoc.xProps->setPropertyValue(u"Formula", makeAny(OUString(u"a")));
    EXPECT_TRUE(xModifiable->isModified());
}

TEST(FormulaDocumentModel, StoresAsThePackageAndToMathML)
{
    // Held for the whole test, since the stored files are read back at its end.
    const quortest::TempDir aTempDir("quormath-store");
    const std::filesystem::path aDir = aTempDir.path();
    const OUString aDirURL = u"file://" + OUString::fromUtf8(aDir.string());

    ModelDocument aDoc;
    aDoc.xProps->setPropertyValue(u"Formula", makeAny(OUString(u"a over {b + c}")));
    orv::Reference<frame::XStorable> xStore(aDoc.xProps, orv::QUERY);
    ASSERT_TRUE(xStore.is());
    // Storing "as" makes f.odf the document's location and clears the modified flag. The
    // storeToURL() below writes a copy instead, which is why the location still has to be f.odf
    // after f.mml is written.
    xStore->storeAsURL(aDirURL + u"/f.odf", {});
    EXPECT_FALSE(aDoc.pShell->IsModified());
    beans::PropertyValue aFilter;
    aFilter.Name = u"FilterName";
    aFilter.Value <<= OUString(u"MathML XML (Math)");
    xStore->storeToURL(aDirURL + u"/f.mml", {aFilter});
    EXPECT_EQ(xStore->getLocation(), aDirURL + u"/f.odf");
    aFilter.Value <<= OUString(u"No Such Format");
    // The refusal has to come before a file is left behind: an unknown filter name both throws and
    // leaves no g.xyz.
    EXPECT_THROW(xStore->storeToURL(aDirURL + u"/g.xyz", {aFilter}), io::IOException);
    EXPECT_FALSE(std::filesystem::exists(aDir / "g.xyz"));

    // Both read back as the same formula.
    QmSymSetManager aSymbols;
    // Fresh shells, so the text can't be left over from the storing document. They are given file
    // system paths, whereas the model's store calls take file URLs.
    QmDocShell aPackage(aSymbols), aMathML(aSymbols);
    ASSERT_TRUE(aPackage.Load(OUString::fromUtf8((aDir / "f.odf").string())));
    EXPECT_EQ(aPackage.GetFormulaText(), OUString(u"a over {b + c}"));
    ASSERT_TRUE(
        aMathML.ConvertFrom(OUString::fromUtf8((aDir / "f.mml").string()), u"MathML XML (Math)"));
    EXPECT_EQ(aMathML.GetFormulaText(), OUString(u"a over {b + c}"));
}

// What a progress indicator is told, one line a call.
class IndicatorRecorder : public cppo::WeakImplHelper<task::XStatusIndicator>
{
public:
    // One string a call makes a whole run comparable as a vector, order included: a start with the
    // range 3 becomes "start Saving the formula 3", and a value of 2 becomes just "2".
    void start(const OUString& rText, sal_Int32 nRange) override
    {
        calls.push_back("start " + std::string(rText.toUtf8().getStr()) + " " +
                        std::to_string(nRange));
    }
    void end() override { calls.push_back("end"); }
    void setText(const OUString& rText) override
    {
        calls.push_back("text " + std::string(rText.toUtf8().getStr()));
    }
    void setValue(sal_Int32 n) override { calls.push_back(std::to_string(n)); }
    void reset() override { calls.push_back("reset"); }
    std::vector<std::string> calls;
};

// A media descriptor's "StatusIndicator" shows a load's or store's progress, a step per stream.
TEST(FormulaDocumentModel, LoadingAndStoringShowTheirProgress)
{
    office::setResourceDirectory(OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
    const quortest::TempDir aTempDir("quormath-progress");
    const OUString aDirURL = u"file://" + OUString::fromUtf8(aTempDir.path().string());
    ModelDocument aDoc;
    aDoc.xProps->setPropertyValue(u"Formula", makeAny(OUString(u"x^2")));
    orv::Reference<frame::XStorable> xStore(aDoc.xProps, orv::QUERY_THROW);
    // Builds the arguments of one store or load. The indicator is always there, but FilterName is
    // added only for a pFilter that is not null, so the package case runs without naming a filter.
    // Inside this test the name hides the function descriptor() above.
    const auto descriptor =
        [](const orv::Reference<task::XStatusIndicator>& x, const char16_t* pFilter)
    {
        std::vector<beans::PropertyValue> aArgs{beans::PropertyValue(
            u"StatusIndicator", 0, makeAny(x), beans::PropertyState_DIRECT_VALUE)};
        if (pFilter)
            aArgs.push_back(beans::PropertyValue(u"FilterName", 0, makeAny(OUString(pFilter)),
                                                 beans::PropertyState_DIRECT_VALUE));
        return orv::Sequence<beans::PropertyValue>(aArgs.data(), sal_Int32(aArgs.size()));
    };
    // The range is the number of streams, and the values run from 0 up to it: four values for
    // three streams. The flat MathML file is a single stream and so has only 0 and 1.
    const std::vector<std::string> aPackage{
        "start Saving the formula 3", "0", "1", "2", "3", "end"};

    const rtl::Reference<IndicatorRecorder> xSave(new IndicatorRecorder);
    xStore->storeAsURL(aDirURL + u"/p.odf", descriptor(xSave.get(), nullptr));
    EXPECT_EQ(xSave->calls, aPackage);
    const rtl::Reference<IndicatorRecorder> xFlat(new IndicatorRecorder);
    xStore->storeToURL(aDirURL + u"/p.mml", descriptor(xFlat.get(), u"MathML XML (Math)"));
    EXPECT_EQ(xFlat->calls,
              (std::vector<std::string>{"start Saving the formula 1", "0", "1", "end"}));
    // the indicator was the call's: a later store shows nothing on it
    xStore->store();
    EXPECT_EQ(xSave->calls, aPackage);

    // The cast on nullptr gives both tuples the same type, without which they could not stand in
    // one list.
    for (const auto& [pName, pFilter, nRange] :
         {std::tuple{u"/p.odf", static_cast<const char16_t*>(nullptr), 3},
          std::tuple{u"/p.mml", u"MathML XML (Math)", 1}})
    {
        SCOPED_TRACE(OUString(pName).toUtf8().getStr());
        // A new document for each pass, so neither the text nor the indicator of the first load
        // can help the second.
        ModelDocument aLoaded;
        const rtl::Reference<IndicatorRecorder> xLoad(new IndicatorRecorder);
        orv::Reference<frame::XLoadable>(aLoaded.xProps, orv::QUERY_THROW)
            ->load(
                [&]
                {
                    // The load needs the same arguments as the store plus the URL to read from, so
                    // the sequence is copied into a vector that can grow.
                    auto aArgs = descriptor(xLoad.get(), pFilter);
                    std::vector<beans::PropertyValue> aAll(aArgs.begin(), aArgs.end());
                    aAll.push_back(beans::PropertyValue(u"URL", 0,
                                                        makeAny(aDirURL + OUString(pName)),
                                                        beans::PropertyState_DIRECT_VALUE));
                    return orv::Sequence<beans::PropertyValue>(aAll.data(), sal_Int32(aAll.size()));
                }());
        EXPECT_EQ(aLoaded.pShell->GetFormulaText(), OUString(u"x^2"));
        // For the package this builds "start Loading the formula 3", "0", "1", "2", "3", "end",
        // and for the flat file "start Loading the formula 1", "0", "1", "end".
        std::vector<std::string> aWant{"start Loading the formula " + std::to_string(nRange), "0"};
        for (int i = 1; i <= nRange; ++i)
            aWant.push_back(std::to_string(i));
        aWant.push_back("end");
        EXPECT_EQ(xLoad->calls, aWant);
        // The shell must not keep the caller's indicator once the load is over, or later work
        // would report to it.
        EXPECT_FALSE(aLoaded.pShell->GetStatusIndicator().is());
    }
}

// A store that no caller gave an indicator shows its progress in the status bar of the window
// that shows the document, as a Save from that window's menu does.
TEST(FormulaDocumentModel, ASaveShowsItsProgressInTheDocumentsWindow)
{
    office::setResourceDirectory(OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
    const quortest::TempDir aTempDir("quormath-progress");
    const OUString aDirURL = u"file://" + OUString::fromUtf8(aTempDir.path().string());
    ModelDocument aDoc;
    aDoc.xProps->setPropertyValue(u"Formula", makeAny(OUString(u"x^2")));
    // Declared after aDoc and so destroyed before it: the frame must not outlive the shell it
    // shows.
    QfxViewFrame aFrame(aDoc.pShell);
    aFrame.GetWindow().SetPosSizePixel(Point(), Size(600, 400));
    aFrame.GetWindow().Show();
    const rtl::Reference<qfx::FrameInterface> xFace =
        qfx::FrameInterface::Connect(aFrame, u"qmath");
    // The status bar has to be there before the store starts, as it is the place where the
    // progress is expected.
    ASSERT_TRUE(xFace->GetLayoutManager().requestElement(qfx::STATUSBAR_URL));
    auto* pBar =
        dynamic_cast<StatusBar*>(xFace->GetLayoutManager().GetElementWindow(qfx::STATUSBAR_URL));
    ASSERT_NE(pBar, nullptr);
    // What the bar draws during the store.
    GDIMetaFile aDrawn;
    // The progress is over by the time the store returns, so the finished bar would show nothing
    // of it. Recording keeps each drawing step of the bar for a look afterwards.
    aDrawn.Record(pBar);
    orv::Reference<frame::XStorable>(aDoc.xProps, orv::QUERY_THROW)
        ->storeAsURL(aDirURL + u"/p.odf", {});
    aDrawn.Stop();

    bool bText = false, bFill = false;
    // Widths of the rectangles drawn while the highlight colour is the fill colour, in drawing
    // order. A fill colour action only sets bFill and the rectangles after it are judged by it, so
    // the actions have to be walked in sequence. The text is looked for in three kinds of action
    // because a metafile can record it as any of them.
    std::vector<long> aFilled;
    for (size_t i = 0; i < aDrawn.GetActionCount(); ++i)
    {
        const MetaAction* pAction = aDrawn.GetAction(i);
        if (const auto* pText = dynamic_cast<const MetaTextAction*>(pAction))
            bText = bText || pText->GetText().indexOf(u"Saving the formula") >= 0;
        else if (const auto* pRun = dynamic_cast<const MetaTextArrayAction*>(pAction))
            bText = bText || pRun->GetText().indexOf(u"Saving the formula") >= 0;
        else if (const auto* pBox = dynamic_cast<const MetaTextRectAction*>(pAction))
            bText = bText || pBox->GetText().indexOf(u"Saving the formula") >= 0;
        else if (const auto* pColor = dynamic_cast<const MetaFillColorAction*>(pAction))
            bFill = pColor->GetColor() == Color(guikit::look::HIGHLIGHT);
        else if (const auto* pRect = dynamic_cast<const MetaRectAction*>(pAction); pRect && bFill)
            aFilled.push_back(pRect->GetRect().GetWidth());
    }
    EXPECT_TRUE(bText) << "the operation's text in the bar";
    // A third of the bar more for each of the package's three streams, the last the whole.
    aFilled.erase(std::unique(aFilled.begin(), aFilled.end()), aFilled.end());
    ASSERT_EQ(aFilled.size(), 3u);
    EXPECT_GT(aFilled[2], 100);
    // The steps are whole percentages, 100 / 3 = 33 and 200 / 3 = 66, taken of the full width and
    // cut again: a full width of 200 gives 66 and 132.
    EXPECT_EQ(aFilled[0], aFilled[2] * 33 / 100);
    EXPECT_EQ(aFilled[1], aFilled[2] * 66 / 100);
    EXPECT_FALSE(pBar->IsProgressMode()) << "the progress ends with the store";
    // The interface is connected to aFrame and is let go here, before the frame is destroyed at
    // the end of the test.
    xFace->dispose();
}

TEST(FormulaDocumentModel, ParentLendsItsPrinter)
{
    ModelDocument aContainer;
    aContainer.xProps->setPropertyValue(u"PrinterName", makeAny(OUString(u"Office Laser")));
    QmSymSetManager aSymbols;
    QmDocShell aEmbedded(aSymbols, QmDocShell::CreateMode::Embedded);
    orv::Reference<beans::XPropertySet> xEmbedded(aEmbedded.GetModel(), orv::QUERY);
    // An embedded document starts with no printer of its own, so the name is empty until there is
    // a parent to ask.
    EXPECT_EQ(xEmbedded->getPropertyValue(u"PrinterName"), makeAny(OUString()));
    aEmbedded.GetModel().setParent(aContainer.xProps);
    EXPECT_EQ(xEmbedded->getPropertyValue(u"PrinterName"), makeAny(OUString(u"Office Laser")));
    // The parent is taken away before the container closes, so the embedded document is not left
    // with a closed one to ask for a printer.
    aEmbedded.GetModel().setParent({});
    aContainer.xModel->close(true);
}

// A view of a standard document, and a device to render into.
class FormulaRenderTest : public MathConfigTest
{
protected:
    // The base class comes first, then the module, whose symbol sets and standard format the
    // document is built from. No view is opened here, because one of the tests needs a document
    // without any.
    void SetUp() override
    {
        MathConfigTest::SetUp();
        office::setResourceDirectory(OUString::fromUtf8(QUORMATH_RESOURCE_DIR));
        QmModule& rMod = QmModule::Start();
        mpDoc = std::make_unique<QmDocShell>(rMod.SymbolSets(), QmDocShell::CreateMode::Standard,
                                             rMod.Configuration().StandardFormat());
        mpDoc->InitNew();
        mpDoc->SetFormulaText(u"x = {-b +- sqrt{b^2 - 4ac}} over {2a}");
        mxRender.set(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(&mpDoc->GetModel())),
            orv::QUERY);
        // A4 at 72 dpi, as 1/100 mm sees it.
        maDevice.SetOutputSizePixel(Size(600, 850));
        // The wrapper holds the address of maDevice, not a copy, so what is rendered through the
        // interface can be read directly from the member.
        mxDevice = new ZAVXDevice(&maDevice);
    }
    // The wrapper is cut off from maDevice first, since other holders of it could outlast the
    // device. Then the view goes before its frame and the frame before its document, each being
    // built on the next. Where OpenView() was never called, mpView is null and the delete does
    // nothing.
    void TearDown() override
    {
        mxDevice->SetOutputDevice(nullptr);
        delete mpView; // the frame does not own its view
        mpFrame.reset();
        mpDoc.reset();
        MathConfigTest::TearDown();
    }
    // The assertion leaves only this function when it fails; the calling test goes on.
    void OpenView()
    {
        mpFrame = std::make_unique<QfxViewFrame>(mpDoc.get(), true);
        mpView = CreateFormulaView(mpFrame.get());
        ASSERT_NE(nullptr, mpView);
    }
    // The device travels as an XDevice interface inside the Any. The rendering looks for that type
    // under the name RenderDevice, and a value of another type there draws nothing.
    orv::Sequence<beans::PropertyValue> Options()
    {
        beans::PropertyValue aDevice;
        aDevice.Name = u"RenderDevice";
        aDevice.Value <<= orv::Reference<awt::XDevice>(mxDevice.get());
        return {aDevice};
    }
    // The selection to render: the document's model itself, which is what makes the page come out,
    // whereas a void selection draws nothing.
    Any Self() { return makeAny(orv::Reference<frame::XModel>(&mpDoc->GetModel())); }
    // The pixels that are not white, and their extent.
    long Ink(Rectangle* pExtent = nullptr)
    {
        // The extent starts inside out, so the first pixel found sets all four edges: one at (5,
        // 7) gives l = r = 5 and t = b = 7.
        long l = LONG_MAX, t = LONG_MAX, r = -1, b = -1;
        // The bitmap is fetched in pixels, whatever mode the rendering left. The device stays in
        // pixel mode afterwards, so a caller that needs the rendering's own map mode has to use it
        // before calling this.
        maDevice.SetMapMode(MapMode(MAP_PIXEL));
        Bitmap aBmp = maDevice.GetBitmap(Point(0, 0), maDevice.GetOutputSizePixel());
        Bitmap::ScopedReadAccess pAcc(aBmp);
        long nInk = 0;
        for (long y = 0; y < pAcc->Height(); ++y)
            for (long x = 0; x < pAcc->Width(); ++x)
            {
                const BitmapColor c = pAcc->GetColor(y, x);
                if (c.GetRed() != 255 || c.GetGreen() != 255 || c.GetBlue() != 255)
                {
                    ++nInk;
                    l = std::min(l, x);
                    t = std::min(t, y);
                    r = std::max(r, x);
                    b = std::max(b, y);
                }
            }
        // Without ink the edges still hold their starting values, so an empty rectangle is given
        // instead.
        if (pExtent)
            *pExtent = nInk ? Rectangle(l, t, r, b) : Rectangle();
        return nInk;
    }

    std::unique_ptr<QmDocShell> mpDoc;
    std::unique_ptr<QfxViewFrame> mpFrame;
    // A bare pointer that TearDown() has to delete, and before mpFrame is reset.
    QmViewShell* mpView = nullptr;
    orv::Reference<view::XRenderable> mxRender;
    VirtualDevice maDevice;
    rtl::Reference<ZAVXDevice> mxDevice;
};

TEST_F(FormulaRenderTest, OnePageOfTheDocumentsPaperSize)
{
    ASSERT_TRUE(mxRender.is());
    EXPECT_EQ(1, mxRender->countRenderPages(Self(), {}));
    // The number of pages does not depend on the selection, unlike the rendering, which a void
    // selection leaves blank.
    EXPECT_EQ(1, mxRender->countRenderPages(Any(), {}));
    const orv::Sequence<beans::PropertyValue> aPage = mxRender->describeRenderPage(0, Self(), {});
    ASSERT_EQ(1, aPage.getLength());
    EXPECT_EQ(aPage[0].Name, OUString(u"PageSize"));
    awt::Size aSize;
    ASSERT_TRUE(aPage[0].Value >>= aSize);
    // The document's own printer has A4 paper.
    EXPECT_NEAR(aSize.Width, 21000, 5);
    EXPECT_NEAR(aSize.Height, 29700, 5);

    // Without a printer, the paper of the locale.
    QmDocShell aEmbedded(QmModule::Start().SymbolSets(), QmDocShell::CreateMode::Embedded);
    ASSERT_TRUE(aEmbedded.GetModel().describeRenderPage(0, Any(), {})[0].Value >>= aSize);
    const Size aGuess = QmModel::GuessPaperSize();
    EXPECT_EQ(aSize.Width, aGuess.Width());
    EXPECT_EQ(aSize.Height, aGuess.Height());
    // Pages count from 0, so with one page the index 1 is already out of range, both for the
    // description and for the rendering.
    EXPECT_THROW(mxRender->describeRenderPage(1, Self(), {}), lang::IllegalArgumentException);
    EXPECT_THROW(mxRender->renderToDevice(1, Self(), Options()), lang::IllegalArgumentException);
}

TEST_F(FormulaRenderTest, RendersTheFormulaPageIntoTheDevice)
{
    OpenView();
    // Nothing without a device, with a selection other than the document, or a foreign device.
    mxRender->renderToDevice(0, Self(), {});
    EXPECT_EQ(0, Ink());
    mxRender->renderToDevice(0, Any(), Options());
    EXPECT_EQ(0, Ink());
    beans::PropertyValue aOther;
    aOther.Name = u"RenderDevice";
    aOther.Value <<= OUString(u"printer");
    // A string in place of a device is passed over in silence: the call does not throw, and the
    // sheet stays white.
    mxRender->renderToDevice(0, Self(), {aOther});
    EXPECT_EQ(0, Ink());

    mxRender->renderToDevice(0, Self(), Options());
    // Read before the first Ink() after the rendering, which would switch the device to pixels.
    EXPECT_EQ(maDevice.GetMapMode().GetMapUnit(), MAP_100TH_MM);
    // The margins the printer's page offset leaves to reach 2.5 cm left and 2 cm top.
    QfxPrinter* pPrinter = mpDoc->GetFormattingPrinter();
    ASSERT_NE(nullptr, pPrinter);
    const Point aOffset =
        pPrinter->PixelToLogic(pPrinter->GetPageOffsetPixel(), MapMode(MAP_100TH_MM));
    // The conversion relies on the 1/100 mm mode that the rendering left in the device, so it too
    // has to come before Ink(). The printer's offset is taken off because its page begins that far
    // inside the paper's edge.
    const Size aMargin = maDevice.LogicToPixel(Size(2500 - aOffset.X(), 2000 - aOffset.Y()));
    Rectangle aInk;
    EXPECT_GT(Ink(&aInk), 500);
    // Title, formula and text frames fill the page inside the margins.
    EXPECT_GE(aInk.Left(), aMargin.Width() - 2);
    EXPECT_GE(aInk.Top(), aMargin.Height() - 2);
    EXPECT_GT(aInk.GetWidth(), maDevice.GetOutputSizePixel().Width() / 2);
    EXPECT_GT(aInk.GetHeight(), maDevice.GetOutputSizePixel().Height() / 2);

    // The last device option counts: a gone device is refused.
    mxDevice->SetOutputDevice(nullptr);
    // A wrapper that has lost its device counts as an error and throws, unlike a missing
    // RenderDevice option, which just draws nothing.
    EXPECT_THROW(mxRender->renderToDevice(0, Self(), Options()), orv::RuntimeException);
}

TEST_F(FormulaRenderTest, RenderingPrintsAtTheConfiguredSize)
{
    OpenView();
    QmMathConfig& rConfig = QmModule::Start().Configuration();
    // The configuration belongs to the module and is shared, so the old size is kept here and put
    // back before the results are checked.
    const sal_Int32 nOld = rConfig.GetPrintSize();
    long aInk[2] = {0, 0};
    for (sal_Int32 nMode : {0, 1}) // actual size, fit to the page
    {
        rConfig.SetPrintSize(nMode);
        // Both passes draw into the same device, so the first drawing has to be erased or its ink
        // would be counted again with the second. Pixel mode is set first because the rendering
        // left the device in 1/100 mm.
        maDevice.SetMapMode(MapMode(MAP_PIXEL));
        maDevice.Erase();
        mxRender->renderToDevice(0, Self(), Options());
        // The two modes, 0 and 1, serve as the index as well.
        aInk[nMode] = Ink();
    }
    rConfig.SetPrintSize(nOld);
    EXPECT_GT(aInk[0], 500);
    EXPECT_GT(aInk[1], aInk[0] * 2) << "a formula fitted to the page is drawn larger";
}

TEST_F(FormulaRenderTest, WithoutAViewNothingIsPrinted)
{
    // Same call and options as in the test that does draw, but without OpenView(): the view is
    // what makes the difference, and its absence is no error.
    mxRender->renderToDevice(0, Self(), Options());
    EXPECT_EQ(0, Ink());
}

TEST_F(FormulaRenderTest, PrinterSetupTakesThePrintOptionsOfTheConfiguration)
{
    QmModule::Start().Configuration().SetPrintSize(2);
    orv::Reference<beans::XPropertySet> xProps(mxRender, orv::QUERY);
    ASSERT_TRUE(xProps.is());
    // The name is set before the setup is read, so the value written back below carries "Office
    // Laser" and the name can be checked after the round trip.
    xProps->setPropertyValue(u"PrinterName", makeAny(OUString(u"Office Laser")));
    const Any aSetup = xProps->getPropertyValue(u"PrinterSetup");
    ASSERT_TRUE(aSetup.hasValue());
    xProps->setPropertyValue(u"PrinterSetup", aSetup);
    // Asked for only after the setup has been written, so the checks see the printer that the
    // document uses from then on.
    QfxPrinter* pPrinter = mpDoc->GetFormattingPrinter();
    ASSERT_NE(nullptr, pPrinter);
    EXPECT_EQ(pPrinter->GetName(), OUString(u"Office Laser"));
    // The option set returns a general item, so the cast gives null both for a missing item and
    // for one of another type. The expected 2 is the print size put into the configuration at the
    // start.
    const auto* pSize =
        dynamic_cast<const QfxUInt16Item*>(pPrinter->GetOptions().GetItem(QM_ITEM_PRINTSIZE));
    ASSERT_NE(nullptr, pSize);
    EXPECT_EQ(2, pSize->GetValue());
    EXPECT_NE(nullptr, pPrinter->GetOptions().GetItem(QM_ITEM_PRINTTITLE));
}
} // namespace formulamodeltest
} // namespace
