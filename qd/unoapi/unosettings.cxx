// The document settings' properties and where each lives: the print options of the document's
// printer (or the module's, before there is a printer), the drawing model, the document and
// its shell.

#include <unoapi/unosettings.hxx>

#include <docmodel/drawdoc.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/optpoolitems.hxx>
#include <modulebase/optsitem.hxx>
#include <module/qdmod.hxx>
#include <unoapi/unomodel.hxx>
#include <view/outliner.hxx>

#include <appframe/printer.hxx>
#include <basetools/stream.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/typeprovider.hxx>
#include <guikit/field.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/measureunit.hxx>
#include <shapekit/outliner.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>

#include <iterator>
#include <optional>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
using comphelper::PropertyMapEntry;
using rtl::OUString;

namespace
{
// Each property has one handle, which joins its entry in the property maps to the code that reads
// and writes it. The accessor tables are searched first, and a handle found in neither goes to the
// switch in readValue or writeValue. Handles must stay distinct, since the searches take the first
// match. Reads and writes come in batches that share one Target. Print options are changed on a
// copy there and reach the printer at the end of the batch, while document and shell values change
// at once.
enum SettingsHandle : sal_Int32
{
    HANDLE_PRINTDRAWING = 0,
    HANDLE_PRINTNOTES = 1,
    HANDLE_PRINTHANDOUT = 2,
    HANDLE_PRINTOUTLINE = 3,
    HANDLE_MEASUREUNIT = 4,
    HANDLE_SCALE_NUM = 5,
    HANDLE_SCALE_DOM = 6,
    HANDLE_TABSTOP = 7,
    HANDLE_PRINTPAGENAME = 8,
    HANDLE_PRINTDATE = 9,
    HANDLE_PRINTTIME = 10,
    HANDLE_PRINTHIDENPAGES = 11,
    HANDLE_PRINTFITPAGE = 12,
    HANDLE_PRINTTILEPAGE = 13,
    HANDLE_PRINTBOOKLET = 14,
    HANDLE_PRINTBOOKLETFRONT = 15,
    HANDLE_PRINTBOOKLETBACK = 16,
    HANDLE_PRINTQUALITY = 17,
    HANDLE_COLORTABLEURL = 18,
    HANDLE_DASHTABLEURL = 19,
    HANDLE_LINEENDTABLEURL = 20,
    HANDLE_HATCHTABLEURL = 21,
    HANDLE_GRADIENTTABLEURL = 22,
    HANDLE_BITMAPTABLEURL = 23,
    HANDLE_FORBIDDENCHARS = 24,
    HANDLE_APPLYUSERDATA = 25,
    HANDLE_PAGENUMFMT = 26,
    HANDLE_PRINTERNAME = 27,
    HANDLE_PRINTERJOB = 28,
    HANDLE_PARAGRAPHSUMMATION = 29,
    HANDLE_CHARCOMPRESS = 30,
    HANDLE_ASIANPUNCT = 31,
    HANDLE_UPDATEFROMTEMPLATE = 32,
    HANDLE_PRINTER_INDEPENDENT_LAYOUT = 33,
    HANDLE_LOAD_READONLY = 34,
    HANDLE_SAVE_VERSION = 35,
    HANDLE_SLIDESPERHANDOUT = 36,
    HANDLE_HANDOUTHORIZONTAL = 37,
};

constexpr sal_uInt16 MEMBER_PRINT = 1;

PropertyMapEntry entry(const char16_t* pName, sal_Int32 nHandle, const orv::Type& rType,
                       sal_uInt16 nMember = 0)
{
    return {pName, nHandle, rType, 0, nMember};
}

// The properties both kinds of document have; settingsInfo appends those of one kind. An entry
// added here also needs a row in one of the switch tables or a case in both readValue and
// writeValue, otherwise its handle ends in their default branch and raises
// UnknownPropertyException.
std::vector<PropertyMapEntry> commonEntries()
{
    const orv::Type aBool = orv::typeOf<bool>(), aLong = orv::typeOf<sal_Int32>(),
                    aShort = orv::typeOf<sal_Int16>(), aString = orv::typeOf<OUString>();
    return {
        entry(u"DefaultTabStop", HANDLE_TABSTOP, aLong),
        entry(u"PrinterName", HANDLE_PRINTERNAME, aString),
        entry(u"PrinterSetup", HANDLE_PRINTERJOB, orv::typeOf<orv::Sequence<sal_Int8>>(),
              MEMBER_PRINT),
        entry(u"IsPrintPageName", HANDLE_PRINTPAGENAME, aBool, MEMBER_PRINT),
        entry(u"IsPrintDate", HANDLE_PRINTDATE, aBool, MEMBER_PRINT),
        entry(u"IsPrintTime", HANDLE_PRINTTIME, aBool, MEMBER_PRINT),
        entry(u"IsPrintHiddenPages", HANDLE_PRINTHIDENPAGES, aBool, MEMBER_PRINT),
        entry(u"IsPrintFitPage", HANDLE_PRINTFITPAGE, aBool, MEMBER_PRINT),
        entry(u"IsPrintTilePage", HANDLE_PRINTTILEPAGE, aBool, MEMBER_PRINT),
        entry(u"IsPrintBooklet", HANDLE_PRINTBOOKLET, aBool, MEMBER_PRINT),
        entry(u"IsPrintBookletFront", HANDLE_PRINTBOOKLETFRONT, aBool, MEMBER_PRINT),
        entry(u"IsPrintBookletBack", HANDLE_PRINTBOOKLETBACK, aBool, MEMBER_PRINT),
        entry(u"PrintQuality", HANDLE_PRINTQUALITY, aLong, MEMBER_PRINT),
        entry(u"ColorTableURL", HANDLE_COLORTABLEURL, aString),
        entry(u"DashTableURL", HANDLE_DASHTABLEURL, aString),
        entry(u"LineEndTableURL", HANDLE_LINEENDTABLEURL, aString),
        entry(u"HatchTableURL", HANDLE_HATCHTABLEURL, aString),
        entry(u"GradientTableURL", HANDLE_GRADIENTTABLEURL, aString),
        entry(u"BitmapTableURL", HANDLE_BITMAPTABLEURL, aString),
        entry(u"ForbiddenCharacters", HANDLE_FORBIDDENCHARS, orv::typeOf<orv::XInterface>()),
        entry(u"ApplyUserData", HANDLE_APPLYUSERDATA, aBool),
        entry(u"PageNumberFormat", HANDLE_PAGENUMFMT, aLong),
        entry(u"ParagraphSummation", HANDLE_PARAGRAPHSUMMATION, aBool),
        entry(u"CharacterCompressionType", HANDLE_CHARCOMPRESS, aShort),
        entry(u"IsKernAsianPunctuation", HANDLE_ASIANPUNCT, aBool),
        entry(u"UpdateFromTemplate", HANDLE_UPDATEFROMTEMPLATE, aBool),
        entry(u"PrinterIndependentLayout", HANDLE_PRINTER_INDEPENDENT_LAYOUT, aShort),
        entry(u"LoadReadonly", HANDLE_LOAD_READONLY, aBool),
        entry(u"SaveVersionOnClose", HANDLE_SAVE_VERSION, aBool),
    };
}

/** The property information of a kind of document, built once per process. */
const rtl::Reference<comphelper::PropertySetInfo>& settingsInfo(bool bPresentation)
{
    static const std::vector<PropertyMapEntry> s_aDrawing = []
    {
        std::vector<PropertyMapEntry> a = commonEntries();
        a.push_back(entry(u"MeasureUnit", HANDLE_MEASUREUNIT, orv::typeOf<sal_Int16>()));
        a.push_back(entry(u"ScaleNumerator", HANDLE_SCALE_NUM, orv::typeOf<sal_Int32>()));
        a.push_back(entry(u"ScaleDenominator", HANDLE_SCALE_DOM, orv::typeOf<sal_Int32>()));
        return a;
    }();
    static const std::vector<PropertyMapEntry> s_aPresentation = []
    {
        const orv::Type aBool = orv::typeOf<bool>();
        std::vector<PropertyMapEntry> a = commonEntries();
        a.push_back(entry(u"IsPrintDrawing", HANDLE_PRINTDRAWING, aBool, MEMBER_PRINT));
        a.push_back(entry(u"IsPrintNotes", HANDLE_PRINTNOTES, aBool, MEMBER_PRINT));
        a.push_back(entry(u"IsPrintHandout", HANDLE_PRINTHANDOUT, aBool, MEMBER_PRINT));
        a.push_back(entry(u"IsPrintOutline", HANDLE_PRINTOUTLINE, aBool, MEMBER_PRINT));
        a.push_back(entry(u"SlidesPerHandout", HANDLE_SLIDESPERHANDOUT, orv::typeOf<sal_Int16>(),
                          MEMBER_PRINT));
        a.push_back(entry(u"HandoutsHorizontal", HANDLE_HANDOUTHORIZONTAL, aBool, MEMBER_PRINT));
        return a;
    }();
    // The infos are given a bare pointer and a length, so the vectors are static too and must not
    // change once filled. They are declared first because statics are destroyed in reverse order,
    // which keeps the tables alive longer than these references.
    static const rtl::Reference<comphelper::PropertySetInfo> s_xDrawing(
        new comphelper::PropertySetInfo(s_aDrawing.data(), s_aDrawing.size()));
    static const rtl::Reference<comphelper::PropertySetInfo> s_xPresentation(
        new comphelper::PropertySetInfo(s_aPresentation.data(), s_aPresentation.size()));
    return bPresentation ? s_xPresentation : s_xDrawing;
}

/** The print switches by handle. */
struct PrintSwitch
{
    // Must be a handle whose property is declared as bool: readValue wraps the getter's result
    // directly and writeValue extracts a bool before it calls the setter.
    sal_Int32 nHandle;
    bool (QdOptionsPrint::*pGet)() const;
    void (QdOptionsPrint::*pSet)(bool);
};

// A plain on/off print option needs only a row here and a map entry, as the generic code in
// readValue and writeValue does the rest. Print quality and slides per handout are numbers with
// ranges and so have their own cases in the switches.
constexpr PrintSwitch PRINT_SWITCHES[] = {
    {HANDLE_PRINTDRAWING, &QdOptionsPrint::IsDraw, &QdOptionsPrint::SetDraw},
    {HANDLE_PRINTNOTES, &QdOptionsPrint::IsNotes, &QdOptionsPrint::SetNotes},
    {HANDLE_PRINTHANDOUT, &QdOptionsPrint::IsHandout, &QdOptionsPrint::SetHandout},
    {HANDLE_PRINTOUTLINE, &QdOptionsPrint::IsOutline, &QdOptionsPrint::SetOutline},
    {HANDLE_PRINTPAGENAME, &QdOptionsPrint::IsPagename, &QdOptionsPrint::SetPagename},
    {HANDLE_PRINTDATE, &QdOptionsPrint::IsDate, &QdOptionsPrint::SetDate},
    {HANDLE_PRINTTIME, &QdOptionsPrint::IsTime, &QdOptionsPrint::SetTime},
    {HANDLE_PRINTHIDENPAGES, &QdOptionsPrint::IsHiddenPages, &QdOptionsPrint::SetHiddenPages},
    {HANDLE_PRINTFITPAGE, &QdOptionsPrint::IsPagesize, &QdOptionsPrint::SetPagesize},
    {HANDLE_PRINTTILEPAGE, &QdOptionsPrint::IsPagetile, &QdOptionsPrint::SetPagetile},
    {HANDLE_PRINTBOOKLET, &QdOptionsPrint::IsBooklet, &QdOptionsPrint::SetBooklet},
    {HANDLE_PRINTBOOKLETFRONT, &QdOptionsPrint::IsFrontPage, &QdOptionsPrint::SetFrontPage},
    {HANDLE_PRINTBOOKLETBACK, &QdOptionsPrint::IsBackPage, &QdOptionsPrint::SetBackPage},
    {HANDLE_HANDOUTHORIZONTAL, &QdOptionsPrint::IsHandoutHorizontal,
     &QdOptionsPrint::SetHandoutHorizontal},
};

// Returns null for a handle that is no print switch, which tells the callers to go on to the shell
// switches and then to their own cases. The pointer leads into the constant table, so it stays
// valid and nobody frees it.
const PrintSwitch* printSwitch(sal_Int32 nHandle)
{
    for (const PrintSwitch& rSwitch : PRINT_SWITCHES)
        if (rSwitch.nHandle == nHandle)
            return &rSwitch;
    return nullptr;
}

/** The shell's load and save switches by handle. */
struct ShellSwitch
{
    sal_Int32 nHandle;
    bool (QfxObjectShell::*pGet)() const;
    void (QfxObjectShell::*pSet)(bool);
};

// These act on the shell itself and not on a copy, so a write takes effect at once and is not
// undone when a later entry of the same batch is refused.
constexpr ShellSwitch SHELL_SWITCHES[] = {
    {HANDLE_APPLYUSERDATA, &QfxObjectShell::IsUseUserData, &QfxObjectShell::SetUseUserData},
    {HANDLE_UPDATEFROMTEMPLATE, &QfxObjectShell::IsQueryLoadTemplate,
     &QfxObjectShell::SetQueryLoadTemplate},
    {HANDLE_LOAD_READONLY, &QfxObjectShell::IsLoadReadonly, &QfxObjectShell::SetLoadReadonly},
    {HANDLE_SAVE_VERSION, &QfxObjectShell::IsSaveVersionOnClose,
     &QfxObjectShell::SetSaveVersionOnClose},
};

// Null means the handle is no shell switch either, and the caller's switch statement has to deal
// with it.
const ShellSwitch* shellSwitch(sal_Int32 nHandle)
{
    for (const ShellSwitch& rSwitch : SHELL_SWITCHES)
        if (rSwitch.nHandle == nHandle)
            return &rSwitch;
    return nullptr;
}

// A single bit of the outliner's control word; setSummation sets or clears it and leaves the other
// bits alone.
constexpr sal_uInt32 CONTROL_SUMMATION = 0x02000000;
constexpr sal_Int32 PAGE_NUMBER_FORMATS = 8; // 0 to 7
constexpr sal_Int16 SLIDES_PER_HANDOUT_MAX = 9;

// Being noreturn matters to the callers: valueAs goes on to return its value, and the range checks
// go on to narrow theirs, without a return or break after the call.
[[noreturn]] void illegal(cppo::OWeakObject* pContext)
{
    throw lang::IllegalArgumentException(OUString(), pContext, 0);
}

// Extracts the value or raises IllegalArgumentException, for example when a string is given for a
// bool. Callers extract before they touch the document, so a value of the wrong type changes
// nothing.
template <class T> T valueAs(const orv::Any& rValue, cppo::OWeakObject* pContext)
{
    T aValue{};
    if (!(rValue >>= aValue))
        illegal(pContext);
    return aValue;
}

/** What one read or write works on: the document, its shell, the printer it had at the start
    and a copy of the print options in effect. */
struct Target
{
    QdXBrevantDocument& rModel;
    QdDrawDocument& rDoc;
    qd::DrawDocShell& rShell;
    // Null while the shell has no printer. It is not updated when a write replaces the printer, so
    // after that the shell has to be asked again, as updatePrinter does.
    QfxPrinter* pPrinter;
    // Writes to this copy stay invisible to the printer until updatePrinter puts the item into the
    // printer's options. Later entries of the same batch already compare against the changed copy.
    QdOptionsPrintItem aPrint;

    QdOptionsPrint& Print() { return aPrint.GetOptionsPrint(); }
};

// Prefers the item set at the printer. With no printer, or a printer whose options lack the item,
// it builds one from the module's options for this type of document, or from a null pointer when
// there is no module. The result is returned by value, so changing it alters neither source.
QdOptionsPrintItem printOptionsOf(qd::DrawDocShell& rShell, QfxPrinter* pPrinter)
{
    if (pPrinter)
        if (const auto* pItem = dynamic_cast<const QdOptionsPrintItem*>(
                pPrinter->GetOptions().GetItem(ATTR_OPTIONS_PRINT, false)))
            return *pItem;
    QdModule* pModule = QdModule::Get();
    return QdOptionsPrintItem(ATTR_OPTIONS_PRINT,
                              pModule ? pModule->GetOptionsOfDocType(rShell.GetDocumentType())
                                      : nullptr);
}

/** UnknownPropertyException without document or shell. */
Target targetOf(QdXBrevantDocument& rModel, cppo::OWeakObject* pContext)
{
    // The document is checked before its shell is asked for, and the null shell stands for both
    // failures. Past this check the references in Target are bound to existing objects, so the
    // code working on it needs no further null checks except for the printer.
    QdDrawDocument* pDoc = rModel.GetDoc();
    qd::DrawDocShell* pShell = pDoc ? pDoc->GetDocSh() : nullptr;
    if (!pShell)
        throw beans::UnknownPropertyException(OUString(), pContext);
    // Asks without creating: reading the settings, or writing some that have nothing to do with
    // printing, does not make a printer for a document that has none yet.
    QfxPrinter* pPrinter = pShell->GetPrinter(false);
    return Target{rModel, *pDoc, *pShell, pPrinter, printOptionsOf(*pShell, pPrinter)};
}

/** The document's outliners that exist, the drawing outliner first. */
std::vector<::Outliner*> outlinersOf(QdDrawDocument& rDoc)
{
    // The drawing outliner comes as a reference and is in the list in every case. The other two
    // are asked for with false and may be null, in which case they are left out, so callers can
    // use each pointer unchecked.
    std::vector<::Outliner*> aOutliners{&rDoc.GetDrawOutliner()};
    if (auto* p = rDoc.GetOrCreateOutliner(false))
        aOutliners.push_back(p);
    if (auto* p = rDoc.GetInternalOutliner(false))
        aOutliners.push_back(p);
    return aOutliners;
}

// The printer in the byte form that setPrinterSetup reads back. Without a printer the sequence is
// empty, and setPrinterSetup in turn takes an empty sequence as nothing to do, so such a value can
// be written back without an error.
orv::Sequence<sal_Int8> storedPrinter(QfxPrinter* pPrinter)
{
    if (!pPrinter)
        return {};
    QvMemoryStream aStream(512, 64);
    pPrinter->Store(aStream);
    // The length is the end of the written data and not the size of the buffer, which starts at
    // 512 bytes and may be larger than what was stored.
    return orv::Sequence<sal_Int8>(static_cast<const sal_Int8*>(aStream.GetData()),
                                   sal_Int32(aStream.GetEndOfData()));
}

// Both tables are tried before the switch, so a case for a handle listed in one of them would
// never be reached. Numbers are cast to the exact type declared in the property map, because the
// Any takes its type from the C++ expression.
orv::Any readValue(Target& rTarget, const PropertyMapEntry& rEntry)
{
    if (const PrintSwitch* pSwitch = printSwitch(rEntry.m_nHandle))
        return orv::Any((rTarget.Print().*pSwitch->pGet)());
    if (const ShellSwitch* pSwitch = shellSwitch(rEntry.m_nHandle))
        return orv::Any((rTarget.rShell.*pSwitch->pGet)());
    QdDrawDocument& rDoc = rTarget.rDoc;
    switch (rEntry.m_nHandle)
    {
    case HANDLE_PRINTQUALITY:
        return orv::Any(sal_Int32(rTarget.Print().GetOutputQuality()));
    case HANDLE_SLIDESPERHANDOUT:
        return orv::Any(sal_Int16(rTarget.Print().GetHandoutPages()));
    case HANDLE_MEASUREUNIT:
        return orv::Any(QvxFieldUnitToMeasureUnit(rDoc.GetUIUnit()));
    case HANDLE_SCALE_NUM:
        return orv::Any(sal_Int32(rDoc.GetUIScale().GetNumerator()));
    case HANDLE_SCALE_DOM:
        return orv::Any(sal_Int32(rDoc.GetUIScale().GetDenominator()));
    case HANDLE_TABSTOP:
        return orv::Any(sal_Int32(rDoc.GetDefaultTabulator()));
    case HANDLE_PAGENUMFMT:
        return orv::Any(sal_Int32(rDoc.GetPageNumType()));
    case HANDLE_PRINTERNAME:
        // A document without a printer gives an empty name, which setPrinterName ignores when it
        // is written back.
        return orv::Any(rTarget.pPrinter ? rTarget.pPrinter->GetName() : OUString());
    case HANDLE_PRINTERJOB:
        return orv::Any(storedPrinter(rTarget.pPrinter));
    case HANDLE_PARAGRAPHSUMMATION:
        return orv::Any(rDoc.IsSummationOfParagraphs());
    case HANDLE_CHARCOMPRESS:
        return orv::Any(sal_Int16(rDoc.GetCharCompressType()));
    case HANDLE_ASIANPUNCT:
        return orv::Any(rDoc.IsKernAsianPunctuation());
    case HANDLE_PRINTER_INDEPENDENT_LAYOUT:
        return orv::Any(sal_Int16(rDoc.GetPrinterIndependentLayoutMode()));
    case HANDLE_COLORTABLEURL:
    case HANDLE_DASHTABLEURL:
    case HANDLE_LINEENDTABLEURL:
    case HANDLE_HATCHTABLEURL:
    case HANDLE_GRADIENTTABLEURL:
    case HANDLE_BITMAPTABLEURL:
        // the document's tables are not kept in palette files: no location to give
        return orv::Any(OUString());
    case HANDLE_FORBIDDENCHARS:
        // A void value: the property is known, so no exception is raised, but there is no object
        // to hand out. The matching case in writeValue accepts a value and ignores it.
        return {};
    default:
        break;
    }
    throw beans::UnknownPropertyException(OUString(), nullptr);
}

/** What a write changed beyond the value itself. */
struct WriteEffects
{
    // Set when the copy in Target differs from what it was; the end of the batch then updates the
    // printer and marks the document modified.
    bool bPrintOptions = false;
    // Set for changes already made in the document or shell, which need only the modified mark.
    bool bSettings = false;
    // Tells updatePrinter that the pointer kept in Target no longer names the shell's printer.
    bool bPrinterReplaced = false;
};

void setSummation(QdXBrevantDocument& rModel, QdDrawDocument& rDoc, bool bOn)
{
    // drawings keep no paragraph summation
    if (!rModel.IsImpressDocument())
        return;
    // The document keeps the setting and each existing outliner gets it as well, since the
    // outliners work from their own control word.
    rDoc.SetSummationOfParagraphs(bOn);
    for (::Outliner* pOutliner : outlinersOf(rDoc))
    {
        const sal_uInt32 nWord = pOutliner->GetControlWord();
        // Only the one bit changes. With a word of 0x02000001, switching off gives 0x00000001 and
        // switching on again gives 0x02000001.
        pOutliner->SetControlWord(bOn ? nWord | CONTROL_SUMMATION : nWord & ~CONTROL_SUMMATION);
    }
}

void setPrinterName(Target& rTarget, const OUString& rName, WriteEffects& rEffects)
{
    constexpr sal_uInt16 CREATE_MODE_EMBEDDED = 0;
    // An empty name and an embedded document are passed over silently, without an exception, so a
    // stored set of settings can still be applied as far as its other entries go.
    if (rName.isEmpty() || rTarget.rShell.GetCreateMode() == CREATE_MODE_EMBEDDED)
        return;
    QfxPrinter* pCurrent = rTarget.rShell.GetPrinter(true);
    // The options are copied before SetPrinter, while the current printer is still the shell's, so
    // the new printer starts with the same options under another name.
    auto pOptions = std::make_unique<QfxItemSet>(pCurrent->GetOptions());
    rTarget.rShell.SetPrinter(new QfxPrinter(std::move(pOptions), rName));
    rEffects.bPrinterReplaced = true;
}

void setPrinterSetup(Target& rTarget, const orv::Sequence<sal_Int8>& rBytes, WriteEffects& rEffects,
                     cppo::OWeakObject* pContext)
{
    if (rBytes.getLength() == 0)
        return;
    constexpr sal_uInt16 WHICH_PRINTER_PAGE = 5320, WHICH_PRINTER_OPTIONS = 5324;
    // Asks the shell and not Target, because an earlier entry of the same batch, such as the
    // printer's name, may already have replaced the printer. It does not create one, as the stored
    // bytes are about to supply it.
    QfxPrinter* pCurrent = rTarget.rShell.GetPrinter(false);
    std::unique_ptr<QfxItemSet> pOptions;
    if (pCurrent)
        pOptions = std::make_unique<QfxItemSet>(pCurrent->GetOptions());
    else
        pOptions = std::make_unique<QfxItemSet>(
            rTarget.rDoc.GetItemPool(),
            std::initializer_list<sal_uInt16>{WHICH_PRINTER_PAGE, WHICH_PRINTER_PAGE,
                                              WHICH_PRINTER_OPTIONS, WHICH_PRINTER_OPTIONS,
                                              ATTR_OPTIONS_PRINT, ATTR_OPTIONS_PRINT});
    QvMemoryStream aStream(rBytes.getConstArray(), sal_Size(rBytes.getLength()));
    std::unique_ptr<QfxPrinter> pPrinter = QfxPrinter::Create(aStream, std::move(pOptions));
    // bytes that are no stored printer leave the printer as it was
    if (!pPrinter)
        illegal(pContext);
    pPrinter->SetMapMode(MapMode(MAP_100TH_MM));
    // The shell receives the bare pointer, so the unique_ptr has to let go of it. Until here it
    // owns the new printer and would free it if something threw.
    rTarget.rShell.SetPrinter(pPrinter.release());
    rEffects.bPrinterReplaced = true;
}

/** Writes one property. Wrong types, values out of range and unknown units raise
    IllegalArgumentException before the value changes; what earlier entries changed stays. */
void writeValue(Target& rTarget, const PropertyMapEntry& rEntry, const orv::Any& rValue,
                WriteEffects& rEffects, cppo::OWeakObject* pContext)
{
    QdDrawDocument& rDoc = rTarget.rDoc;
    if (const PrintSwitch* pSwitch = printSwitch(rEntry.m_nHandle))
    {
        const bool bOn = valueAs<bool>(rValue, pContext);
        // Setting the value already in effect raises no flag, so writing back unchanged settings
        // neither touches the printer nor marks the document modified. The other print options
        // below compare in the same way.
        if ((rTarget.Print().*pSwitch->pGet)() != bOn)
        {
            (rTarget.Print().*pSwitch->pSet)(bOn);
            rEffects.bPrintOptions = true;
        }
        return;
    }
    if (const ShellSwitch* pSwitch = shellSwitch(rEntry.m_nHandle))
    {
        const bool bOn = valueAs<bool>(rValue, pContext);
        if ((rTarget.rShell.*pSwitch->pGet)() != bOn)
        {
            (rTarget.rShell.*pSwitch->pSet)(bOn);
            rEffects.bSettings = true;
        }
        return;
    }
    switch (rEntry.m_nHandle)
    {
    case HANDLE_PRINTQUALITY:
    {
        const auto nQuality = valueAs<sal_Int32>(rValue, pContext);
        // The option is stored as sal_uInt16, so the range is checked on the wider type first.
        // Without that, 65536 would be cut to 0 and -1 would become 65535.
        if (nQuality < 0 || nQuality > 0xFFFF)
            illegal(pContext);
        if (rTarget.Print().GetOutputQuality() != nQuality)
        {
            rTarget.Print().SetOutputQuality(sal_uInt16(nQuality));
            rEffects.bPrintOptions = true;
        }
        return;
    }
    case HANDLE_SLIDESPERHANDOUT:
    {
        const auto nSlides = valueAs<sal_Int16>(rValue, pContext);
        // Accepts 1 to 9; 0 and 10 are refused. As the lower bound is checked first, the cast to
        // an unsigned type below cannot change the value.
        if (nSlides < 1 || nSlides > SLIDES_PER_HANDOUT_MAX)
            illegal(pContext);
        if (rTarget.Print().GetHandoutPages() != nSlides)
        {
            rTarget.Print().SetHandoutPages(sal_uInt16(nSlides));
            rEffects.bPrintOptions = true;
        }
        return;
    }
    case HANDLE_MEASUREUNIT:
    {
        const sal_uInt16 nField = QvxMeasureUnitToFieldUnit(valueAs<sal_Int16>(rValue, pContext));
        // 0xFFFF is the converter's answer for a unit it does not know, and must not reach the
        // document as a field unit.
        if (nField == 0xFFFF)
            illegal(pContext);
        rDoc.SetUIUnit(nField);
        return;
    }
    case HANDLE_SCALE_NUM:
    case HANDLE_SCALE_DOM:
    {
        const auto nValue = valueAs<sal_Int32>(rValue, pContext);
        // a scale of nothing or of a negative measure would break every conversion by it
        if (nValue <= 0)
            illegal(pContext);
        const Fraction& rScale = rDoc.GetUIScale();
        // Numerator and denominator are separate properties, so each write replaces one half and
        // takes the other from the current scale. At 1:100, writing 50 as the denominator gives
        // 1:50.
        rDoc.SetUIScale(rEntry.m_nHandle == HANDLE_SCALE_NUM
                            ? Fraction(nValue, rScale.GetDenominator())
                            : Fraction(rScale.GetNumerator(), nValue));
        rEffects.bSettings = true;
        return;
    }
    case HANDLE_TABSTOP:
    {
        const auto nTab = valueAs<sal_Int32>(rValue, pContext);
        // Same limits as the 16-bit tab distance in the document: 65535 is the largest accepted,
        // and 65536 would turn into 0 in the cast.
        if (nTab < 0 || nTab > 0xFFFF)
            illegal(pContext);
        rDoc.SetDefaultTabulator(sal_uInt16(nTab));
        rEffects.bSettings = true;
        return;
    }
    case HANDLE_PAGENUMFMT:
    {
        const auto nFormat = valueAs<sal_Int32>(rValue, pContext);
        // Valid formats are 0 to 7, so 8 is the first one refused.
        if (nFormat < 0 || nFormat >= PAGE_NUMBER_FORMATS)
            illegal(pContext);
        rDoc.SetPageNumType(nFormat);
        rEffects.bSettings = true;
        return;
    }
    case HANDLE_PRINTERNAME:
        setPrinterName(rTarget, valueAs<OUString>(rValue, pContext), rEffects);
        return;
    case HANDLE_PRINTERJOB:
        setPrinterSetup(rTarget, valueAs<orv::Sequence<sal_Int8>>(rValue, pContext), rEffects,
                        pContext);
        return;
    case HANDLE_PARAGRAPHSUMMATION:
        setSummation(rTarget.rModel, rDoc, valueAs<bool>(rValue, pContext));
        rEffects.bSettings = true;
        return;
    case HANDLE_CHARCOMPRESS:
    {
        const auto nType = valueAs<sal_Int16>(rValue, pContext);
        // The sign is checked before the cast, which would turn -1 into 65535 for the document and
        // for its outliners.
        if (nType < 0)
            illegal(pContext);
        rDoc.SetCharCompressType(sal_uInt16(nType));
        for (::Outliner* pOutliner : outlinersOf(rDoc))
            pOutliner->SetAsianCompressionMode(sal_uInt16(nType));
        return;
    }
    case HANDLE_ASIANPUNCT:
    {
        const bool bOn = valueAs<bool>(rValue, pContext);
        rDoc.SetKernAsianPunctuation(bOn);
        for (::Outliner* pOutliner : outlinersOf(rDoc))
            pOutliner->SetKernAsianPunctuation(bOn);
        return;
    }
    case HANDLE_PRINTER_INDEPENDENT_LAYOUT:
    {
        const auto nMode = valueAs<sal_Int16>(rValue, pContext);
        const sal_Int32 nOld = rDoc.GetPrinterIndependentLayoutMode();
        rDoc.SetPrinterIndependentLayoutMode(nMode);
        // The mode is read back instead of compared with the given value, so the modified mark
        // follows what the document really took on. The |= keeps a flag set by an earlier entry of
        // the batch.
        rEffects.bSettings |= rDoc.GetPrinterIndependentLayoutMode() != nOld;
        return;
    }
    case HANDLE_COLORTABLEURL:
    case HANDLE_DASHTABLEURL:
    case HANDLE_LINEENDTABLEURL:
    case HANDLE_HATCHTABLEURL:
    case HANDLE_GRADIENTTABLEURL:
    case HANDLE_BITMAPTABLEURL:
        // there is no palette file format to load a table from
        valueAs<OUString>(rValue, pContext);
        // Raised for every string, and for other types already in the line above. The call does
        // not return, so control never falls into the next case.
        illegal(pContext);
    case HANDLE_FORBIDDENCHARS:
        return;
    default:
        throw beans::UnknownPropertyException(OUString(), pContext);
    }
}

/** The changed print options go to the printer: the one the call began with, else the shell's
    (made when missing). */
void updatePrinter(Target& rTarget, const WriteEffects& rEffects)
{
    // The saved printer is used only if there was one and it has not been replaced. After a batch
    // that sets both a printer name and a print option, the option therefore goes to the new
    // printer and not to the old one.
    QfxPrinter* pPrinter = rTarget.pPrinter;
    if (!pPrinter || rEffects.bPrinterReplaced)
        pPrinter = rTarget.rShell.GetPrinter(true);
    QfxItemSet aOptions(pPrinter->GetOptions());
    // The printer's set may not cover this id, for instance when its options came without the
    // print item. Widening the copy's range first makes sure that Put has a place for it.
    aOptions.MergeRange(ATTR_OPTIONS_PRINT, ATTR_OPTIONS_PRINT);
    aOptions.Put(rTarget.aPrint);
    pPrinter->SetOptions(aOptions);
}
} // namespace

namespace qd
{
// The model must not be null, as it is dereferenced to choose the property map before mxModel is
// set. The choice holds for the life of the object, and the reference keeps the model alive that
// long.
DocumentSettings::DocumentSettings(QdXBrevantDocument* pModel)
    : PropertySetHelper(settingsInfo(pModel->IsImpressDocument())), mxModel(pModel)
{
}

orv::Any DocumentSettings::queryInterface(const orv::Type& rType)
{
    // The three property set interfaces come from PropertySetHelper, which the WeakImplHelper base
    // does not know about. They are tried first, and whatever they do not match goes on to that
    // base.
    orv::Any aRet = cppo::queryInterface(rType, static_cast<beans::XPropertySet*>(this),
                                         static_cast<beans::XMultiPropertySet*>(this),
                                         static_cast<beans::XPropertyState*>(this));
    return aRet.hasValue() ? aRet : WeakImplHelper::queryInterface(rType);
}

// Must name the same interfaces that queryInterface adds to the base's, or the two would tell
// callers different things.
orv::Sequence<orv::Type> DocumentSettings::getTypes()
{
    return cppo::OTypeCollection(WeakImplHelper::getTypes(), orv::typeOf<beans::XPropertySet>(),
                                 orv::typeOf<beans::XMultiPropertySet>(),
                                 orv::typeOf<beans::XPropertyState>())
        .getTypes();
}

OUString DocumentSettings::getImplementationName()
{
    return u"com.tav.quor.comp.Draw.DocumentSettings";
}

bool DocumentSettings::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<OUString> DocumentSettings::getSupportedServiceNames()
{
    return {u"com.tav.quor.document.Settings",
            mxModel->IsImpressDocument() ? OUString(u"com.tav.quor.presentation.DocumentSettings")
                                         : OUString(u"com.tav.quor.drawing.DocumentSettings")};
}

// One Target serves the whole batch, so all values come from the same printer and the same copy of
// the print options. Entries and values run in parallel: pValues must have room for as many values
// as there are entries.
void DocumentSettings::ReadPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                                          orv::Any* pValues)
{
    SolarMutexGuard aGuard;
    Target aTarget = targetOf(*mxModel, static_cast<cppo::OWeakObject*>(this));
    for (std::size_t i = 0; i < rEntries.size(); ++i)
        pValues[i] = readValue(aTarget, *rEntries[i]);
}

// Applies the entries in the order given, which matters where they affect each other, such as a
// printer name and a printer setup in one batch. If targetOf throws, nothing has been changed yet
// and there is nothing to finish.
void DocumentSettings::ApplyPropertyValues(const comphelper::PropertyMapEntries& rEntries,
                                           const orv::Any* pValues)
{
    SolarMutexGuard aGuard;
    cppo::OWeakObject* pThis = static_cast<cppo::OWeakObject*>(this);
    Target aTarget = targetOf(*mxModel, pThis);
    WriteEffects aEffects;
    // what the entries before a refused one changed is kept, and so the printer and the
    // modified mark follow it also when a later entry fails
    const auto finish = [&]
    {
        // The printer is brought up to date before the document is marked modified. A print option
        // raises both steps, a document or shell setting only the second.
        if (aEffects.bPrintOptions)
            updatePrinter(aTarget, aEffects);
        if (aEffects.bPrintOptions || aEffects.bSettings)
            mxModel->SetModified();
    };
    try
    {
        for (std::size_t i = 0; i < rEntries.size(); ++i)
            writeValue(aTarget, *rEntries[i], pValues[i], aEffects, pThis);
    }
    catch (...)
    {
        // If a batch switches on the print date and then gives 8 as the page number format, the
        // second entry raises. The changed date is still put to the printer and the document
        // marked, and then the same exception goes on to the caller.
        finish();
        throw;
    }
    finish();
}
} // namespace qd
