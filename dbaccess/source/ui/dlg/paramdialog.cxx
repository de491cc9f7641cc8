// The dialog that asks for a statement's parameter values, one parameter at a time.
#include <dlg/paramdialog.hxx>

#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <cppo/exception.hxx>
#include <guikit/msgbox.hxx>

#include <cctype>
#include <cstring>
#include <cstdio>
#include <limits>
#include <string>

namespace dared
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace DataType = com::tav::quor::qdbc::DataType;
using rtl::OUString;

namespace
{

using uchar = unsigned char;

std::string trimmed(const std::string& rText)
{
    const auto nFirst = rText.find_first_not_of(" \t");
    if (nFirst == std::string::npos)
        return {};
    return rText.substr(nFirst, rText.find_last_not_of(" \t") - nFirst + 1);
}

// Reads up to nMax digits at rPos; -1 when there is none.
long readNumber(const std::string& rText, size_t& rPos, size_t nMax)
{
    const size_t nStart = rPos;
    long nValue = 0;
    while (rPos < rText.size() && rPos - nStart < nMax && std::isdigit(uchar(rText[rPos])))
        nValue = nValue * 10 + (rText[rPos++] - '0');
    return rPos == nStart ? -1 : nValue;
}

bool expect(const std::string& rText, size_t& rPos, const char* pAny)
{
    if (rPos >= rText.size() || !std::strchr(pAny, rText[rPos]))
        return false;
    ++rPos;
    return true;
}

std::optional<std::string> normalizeInteger(const std::string& rText, sal_Int32 nType)
{
    size_t nPos = rText[0] == '+' || rText[0] == '-' ? 1 : 0;
    if (nPos == rText.size() || rText.find_first_not_of("0123456789", nPos) != std::string::npos)
        return std::nullopt;
    const bool bNegative = rText[0] == '-';
    unsigned long long nValue = 0;
    for (; nPos < rText.size(); ++nPos)
    {
        if (nValue > (std::numeric_limits<unsigned long long>::max() - 9) / 10)
            return std::nullopt;
        nValue = nValue * 10 + unsigned(rText[nPos] - '0');
    }
    unsigned long long nLimit = std::numeric_limits<long long>::max();
    if (nType == DataType::TINYINT)
        nLimit = 127;
    else if (nType == DataType::SMALLINT)
        nLimit = 32767;
    else if (nType == DataType::INTEGER)
        nLimit = 2147483647;
    if (nValue > nLimit + (bNegative ? 1 : 0))
        return std::nullopt;
    return nValue == 0 ? std::string("0") : (bNegative ? "-" : "") + std::to_string(nValue);
}

// Digits with one decimal point ("." or ","), and for the floating types an exponent.
std::optional<std::string> normalizeDecimal(const std::string& rText, bool bExponent)
{
    std::string aOut;
    size_t nPos = 0;
    if (rText[0] == '+' || rText[0] == '-')
        aOut += rText[nPos++] == '-' ? "-" : "";
    bool bDigits = false;
    bool bPoint = false;
    for (; nPos < rText.size(); ++nPos)
    {
        const char c = rText[nPos];
        if (std::isdigit(uchar(c)))
            bDigits = true, aOut += c;
        else if ((c == '.' || c == ',') && !bPoint)
            bPoint = true, aOut += '.';
        else
            break;
    }
    if (!bDigits)
        return std::nullopt;
    if (nPos < rText.size())
    {
        if (!bExponent || (rText[nPos] != 'e' && rText[nPos] != 'E'))
            return std::nullopt;
        aOut += 'E';
        ++nPos;
        if (nPos < rText.size() && (rText[nPos] == '+' || rText[nPos] == '-'))
            aOut += rText[nPos++] == '-' ? "-" : "";
        if (nPos == rText.size() ||
            rText.find_first_not_of("0123456789", nPos) != std::string::npos)
            return std::nullopt;
        aOut += rText.substr(nPos);
    }
    return aOut;
}

bool readDate(const std::string& rText, size_t& rPos, std::string& rOut)
{
    const long nYear = readNumber(rText, rPos, 4);
    if (nYear < 1 || !expect(rText, rPos, "-"))
        return false;
    const long nMonth = readNumber(rText, rPos, 2);
    if (nMonth < 1 || nMonth > 12 || !expect(rText, rPos, "-"))
        return false;
    const long nDay = readNumber(rText, rPos, 2);
    static const int aDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    if (nDay < 1 || nDay > aDays[nMonth - 1] + (nMonth == 2 && bLeap ? 1 : 0))
        return false;
    char aBuffer[64];
    std::snprintf(aBuffer, sizeof aBuffer, "%04ld-%02ld-%02ld", nYear, nMonth, nDay);
    rOut += aBuffer;
    return true;
}

bool readTime(const std::string& rText, size_t& rPos, std::string& rOut, bool bFraction)
{
    const long nHour = readNumber(rText, rPos, 2);
    if (nHour < 0 || nHour > 23 || !expect(rText, rPos, ":"))
        return false;
    const long nMinute = readNumber(rText, rPos, 2);
    if (nMinute < 0 || nMinute > 59)
        return false;
    long nSecond = 0;
    if (expect(rText, rPos, ":"))
    {
        nSecond = readNumber(rText, rPos, 2);
        if (nSecond < 0 || nSecond > 59)
            return false;
    }
    char aBuffer[64];
    std::snprintf(aBuffer, sizeof aBuffer, "%02ld:%02ld:%02ld", nHour, nMinute, nSecond);
    rOut += aBuffer;
    if (bFraction && expect(rText, rPos, "."))
    {
        const size_t nStart = rPos;
        if (readNumber(rText, rPos, 9) < 0)
            return false;
        rOut += "." + rText.substr(nStart, rPos - nStart);
    }
    return true;
}

std::optional<std::string> normalizeTyped(const std::string& rText, sal_Int32 nType)
{
    std::string aOut;
    size_t nPos = 0;
    switch (nType)
    {
    case DataType::TINYINT:
    case DataType::SMALLINT:
    case DataType::INTEGER:
    case DataType::BIGINT:
        return normalizeInteger(rText, nType);
    case DataType::NUMERIC:
    case DataType::DECIMAL:
        return normalizeDecimal(rText, false);
    case DataType::FLOAT:
    case DataType::REAL:
    case DataType::DOUBLE:
        return normalizeDecimal(rText, true);
    case DataType::BIT:
    case DataType::BOOLEAN:
    {
        std::string aLower;
        for (char c : rText)
            aLower += char(std::tolower(uchar(c)));
        if (aLower == "1" || aLower == "true" || aLower == "yes")
            return std::string("1");
        if (aLower == "0" || aLower == "false" || aLower == "no")
            return std::string("0");
        return std::nullopt;
    }
    case DataType::DATE:
        if (readDate(rText, nPos, aOut) && nPos == rText.size())
            return aOut;
        return std::nullopt;
    case DataType::TIME:
        if (readTime(rText, nPos, aOut, false) && nPos == rText.size())
            return aOut;
        return std::nullopt;
    case DataType::TIMESTAMP:
        if (!readDate(rText, nPos, aOut))
            return std::nullopt;
        if (nPos == rText.size())
            return aOut + " 00:00:00";
        if (!expect(rText, nPos, " T"))
            return std::nullopt;
        aOut += ' ';
        if (readTime(rText, nPos, aOut, true) && nPos == rText.size())
            return aOut;
        return std::nullopt;
    default:
        return rText;
    }
}

OUString parameterName(const orv::Reference<beans::XPropertySet>& xParameter)
{
    OUString aName;
    try
    {
        if (xParameter.is())
            xParameter->getPropertyValue(u"Name") >>= aName;
    }
    catch (const orv::Exception&)
    {
        // A parameter without a readable name is named by nothing.
        cppo::logDroppedException();
    }
    return aName;
}

} // namespace

std::optional<OUString>
normalizeParameterValue(const orv::Reference<beans::XPropertySet>& xParameter,
                        const OUString& rText)
{
    sal_Int32 nType = DataType::VARCHAR;
    if (xParameter.is())
    {
        const orv::Reference<beans::XPropertySetInfo> xInfo = xParameter->getPropertySetInfo();
        if (xInfo.is() && xInfo->hasPropertyByName(u"Type"))
            xParameter->getPropertyValue(u"Type") >>= nType;
    }
    // Texts keep their blanks, which may matter to a comparison.
    if (normalizeTyped(std::string("x"), nType) == std::string("x"))
        return rText;
    const std::string aTrimmed = trimmed(std::string(rText.toUtf8().getStr()));
    // Nothing entered is no value: the statement gets no text to convert.
    if (aTrimmed.empty())
        return OUString();
    const std::optional<std::string> aNormalized = normalizeTyped(aTrimmed, nType);
    if (!aNormalized)
        return std::nullopt;
    return OUString::fromUtf8(*aNormalized);
}

void OParameterDialog::ValueEdit::LoseFocus()
{
    Edit::LoseFocus();
    m_aLoseFocusHdl.Call(this);
}

OParameterDialog::OParameterDialog(Window* pParent,
                                   const orv::Reference<container::XIndexAccess>& xParameters,
                                   const orv::Reference<qdbc::XConnection>& xConnection,
                                   const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ModalDialog(pParent), m_aValueLabel(this), m_aParam(this), m_aNamesFrame(this),
      m_aAllParams(this, WB_BORDER | WB_TABSTOP), m_aTravelNext(this, WB_TABSTOP), m_aOK(this),
      m_aCancel(this), m_xConnection(xConnection), m_xORB(xORB)
{
    SetText(OUString(u"Parameter Input"));
    m_aNamesFrame.SetText(OUString(u"Parameters"));
    m_aValueLabel.SetText(OUString(u"~Value"));
    m_aTravelNext.SetText(OUString(u"~Next"));
    m_aNamesFrame.SetPosSizePixel(Point(6, 3), Size(228, 12));
    m_aAllParams.SetPosSizePixel(Point(12, 18), Size(216, 96));
    m_aValueLabel.SetPosSizePixel(Point(12, 120), Size(216, 14));
    m_aParam.SetPosSizePixel(Point(12, 136), Size(216, 20));
    m_aTravelNext.SetPosSizePixel(Point(6, 166), Size(70, 24));
    m_aOK.SetPosSizePixel(Point(88, 166), Size(70, 24));
    m_aCancel.SetPosSizePixel(Point(164, 166), Size(70, 24));
    for (Window* p : std::initializer_list<Window*>{&m_aNamesFrame, &m_aAllParams, &m_aValueLabel,
                                                    &m_aParam, &m_aTravelNext, &m_aOK, &m_aCancel})
        p->Show();
    SetOutputSizePixel(Size(240, 196));

    m_aVisitDelay.SetTimeout(VISIT_DELAY_MS);
    listParameters(xParameters);
    setUpControls();
    m_aVisitDelay.SetTimeoutHdl(LINK(this, OParameterDialog, OnVisitDelayElapsed));
}

OParameterDialog::~OParameterDialog()
{
    m_aVisitDelay.Stop();
}

void OParameterDialog::listParameters(const orv::Reference<container::XIndexAccess>& xParameters)
{
    if (!xParameters.is())
        return;
    try
    {
        const sal_Int32 nCount = xParameters->getCount();
        for (sal_Int32 i = 0; i < nCount; ++i)
        {
            const orv::Reference<beans::XPropertySet> xParameter(xParameters->getByIndex(i),
                                                                 orv::QUERY);
            beans::PropertyValue aValue;
            if (xParameter.is())
            {
                xParameter->getPropertyValue(u"Name") >>= aValue.Name;
                const orv::Reference<beans::XPropertySetInfo> xInfo =
                    xParameter->getPropertySetInfo();
                if (xInfo.is() && xInfo->hasPropertyByName(u"Value"))
                    aValue.Value = xParameter->getPropertyValue(u"Value");
            }
            if (!aValue.Value.hasValue())
                aValue.Value <<= OUString();
            const sal_Int32 nLength = m_aFinalValues.getLength();
            m_aFinalValues.realloc(nLength + 1);
            m_aFinalValues[nLength] = aValue;
            m_aAllParams.InsertEntry(aValue.Name);
            m_aVisitedParams.push_back(0);
        }
        m_xParams = xParameters;
    }
    catch (const orv::Exception&)
    {
        // The parameters read so far are asked for; the others keep what they have.
        cppo::logDroppedException();
    }
}

void OParameterDialog::setUpControls()
{
    m_aParam.m_aLoseFocusHdl = LINK(this, OParameterDialog, OnValueLoseFocus);
    m_aParam.SetModifyHdl(LINK(this, OParameterDialog, OnValueEdited));
    m_aAllParams.SetSelectHdl(LINK(this, OParameterDialog, OnParameterChosen));
    m_aTravelNext.SetClickHdl(LINK(this, OParameterDialog, OnDialogButton));
    m_aOK.SetClickHdl(LINK(this, OParameterDialog, OnDialogButton));
    m_aCancel.SetClickHdl(LINK(this, OParameterDialog, OnDialogButton));
    if (m_aAllParams.GetEntryCount())
    {
        m_aAllParams.SelectEntryPos(0);
        chooseParameter();
        if (m_aAllParams.GetEntryCount() == 1)
            m_aTravelNext.Enable(false);
        else
        {
            m_aOK.SetStyle(m_aOK.GetStyle() & ~WB_DEFBUTTON);
            m_aTravelNext.SetStyle(m_aTravelNext.GetStyle() | WB_DEFBUTTON);
        }
    }
    m_aParam.GrabFocus();
}

orv::Reference<beans::XPropertySet> OParameterDialog::parameterAt(sal_uInt16 nPos) const
{
    if (!m_xParams.is() || nPos == NO_PARAMETER)
        return {};
    try
    {
        return orv::Reference<beans::XPropertySet>(m_xParams->getByIndex(nPos), orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return {};
    }
}

bool OParameterDialog::validateCurrentValue()
{
    if (m_nCurrentlySelected == NO_PARAMETER ||
        !(m_aVisitedParams[m_nCurrentlySelected] & MODIFIED))
        return true;
    const orv::Reference<beans::XPropertySet> xParameter = parameterAt(m_nCurrentlySelected);
    // Without the parameter there is no type to check against.
    if (!xParameter.is())
        return true;
    std::optional<OUString> aNormalized;
    try
    {
        aNormalized = normalizeParameterValue(xParameter, m_aParam.GetText());
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
    if (aNormalized)
    {
        m_aParam.SetText(*aNormalized);
        m_aVisitedParams[m_nCurrentlySelected] &= ~MODIFIED;
        return true;
    }
    if (!m_bNeedErrorOnCurrent)
        return false;
    m_bNeedErrorOnCurrent = false;
    const OUString aMessage =
        OUString(ERROR_MESSAGE).replaceAll(u"$name$", parameterName(xParameter));
    ErrorBox(nullptr, WB_OK, aMessage).Execute();
    m_aParam.GrabFocus();
    return false;
}

bool OParameterDialog::chooseParameter()
{
    if (m_aVisitDelay.IsActive())
    {
        m_aVisitDelay.Stop();
        OnVisitDelayElapsed(nullptr);
    }
    if (m_nCurrentlySelected != NO_PARAMETER)
    {
        if (!validateCurrentValue())
        {
            m_aAllParams.SelectEntryPos(m_nCurrentlySelected);
            return false;
        }
        m_aFinalValues[m_nCurrentlySelected].Value <<= m_aParam.GetText();
    }
    const sal_uInt16 nSelected = m_aAllParams.GetSelectEntryPos();
    if (nSelected == LISTBOX_ENTRY_NOTFOUND || nSelected >= m_aVisitedParams.size())
        return true;
    OUString aValue;
    m_aFinalValues[nSelected].Value >>= aValue;
    m_aParam.SetText(aValue);
    m_nCurrentlySelected = nSelected;
    m_aVisitedParams[nSelected] &= ~MODIFIED;
    m_aVisitDelay.Start();
    return true;
}

IMPL_LINK_NOARG(OParameterDialog, OnParameterChosen)
{
    return chooseParameter() ? 0 : 1;
}

IMPL_LINK_NOARG(OParameterDialog, OnValueEdited)
{
    if (m_nCurrentlySelected != NO_PARAMETER)
        m_aVisitedParams[m_nCurrentlySelected] |= MODIFIED;
    m_bNeedErrorOnCurrent = true;
    return 0;
}

IMPL_LINK_NOARG(OParameterDialog, OnValueLoseFocus)
{
    return validateCurrentValue() ? 0 : 1;
}

void OParameterDialog::makeOkDefault()
{
    m_aOK.SetStyle(m_aOK.GetStyle() | WB_DEFBUTTON);
    m_aTravelNext.SetStyle(m_aTravelNext.GetStyle() & ~WB_DEFBUTTON);
    // The default moves on when the focus passes a button: pass it there and back, without
    // checking the value on the way.
    Window* pFocus = Window::GetFocusWindow();
    if (!pFocus || pFocus == &m_aTravelNext)
        return;
    const bool bValueField = pFocus == &m_aParam;
    const Selection aSelection = m_aParam.GetSelection();
    const ::Link aLoseFocus = m_aParam.m_aLoseFocusHdl;
    if (bValueField)
        m_aParam.m_aLoseFocusHdl = ::Link();
    m_aTravelNext.GrabFocus();
    pFocus->GrabFocus();
    if (bValueField)
    {
        m_aParam.m_aLoseFocusHdl = aLoseFocus;
        m_aParam.SetSelection(aSelection);
    }
}

IMPL_LINK_NOARG(OParameterDialog, OnVisitDelayElapsed)
{
    if (m_nCurrentlySelected == NO_PARAMETER)
        return 0;
    m_aVisitedParams[m_nCurrentlySelected] |= VISITED;
    for (sal_uInt8 nFlags : m_aVisitedParams)
        if (!(nFlags & VISITED))
            return 0;
    if (!m_aOK.IsDefaultButton())
        makeOkDefault();
    return 0;
}

IMPL_LINK(OParameterDialog, OnDialogButton, PushButton*, pButton)
{
    if (pButton == &m_aCancel)
    {
        // Closing checks nothing more.
        m_aParam.m_aLoseFocusHdl = ::Link();
        m_bNeedErrorOnCurrent = false;
        EndDialog(RET_CANCEL);
        return 0;
    }
    if (pButton == &m_aOK)
    {
        if (!chooseParameter())
        {
            m_bNeedErrorOnCurrent = true;
            return 1;
        }
        try
        {
            for (sal_Int32 i = 0; i < m_aFinalValues.getLength(); ++i)
            {
                OUString aText;
                m_aFinalValues[i].Value >>= aText;
                if (std::optional<OUString> aValue =
                        normalizeParameterValue(parameterAt(sal_uInt16(i)), aText))
                    m_aFinalValues[i].Value <<= *aValue;
            }
        }
        catch (const orv::Exception&)
        {
            // The values not converted go as they were typed.
            cppo::logDroppedException();
        }
        EndDialog(RET_OK);
        return 0;
    }
    const sal_uInt16 nCount = m_aAllParams.GetEntryCount();
    if (!nCount)
        return 0;
    const sal_uInt16 nCurrent = m_nCurrentlySelected == NO_PARAMETER ? 0 : m_nCurrentlySelected;
    sal_uInt16 nNext = sal_uInt16((nCurrent + 1) % nCount);
    for (sal_uInt16 i = 1; i < nCount; ++i)
    {
        const sal_uInt16 nPos = sal_uInt16((nCurrent + i) % nCount);
        if (!(m_aVisitedParams[nPos] & VISITED))
        {
            nNext = nPos;
            break;
        }
    }
    m_aAllParams.SelectEntryPos(nNext);
    chooseParameter();
    m_bNeedErrorOnCurrent = true;
    return 0;
}

} // namespace dared
