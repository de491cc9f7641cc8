// The framework's error handlers: a code's text by its owner or its class, shown in a box.
#include <appframe/errorhandler.hxx>

#include <guikit/msgbox.hxx>

#include <cstdio>

namespace
{
// The classes' texts, for codes whose owner gives none.
constexpr struct
{
    ErrCode nClass;
    const char16_t* pText;
} CLASS_TEXTS[] = {
    {ERRCODE_CLASS_ABORT, u"The action was cancelled."},
    {ERRCODE_CLASS_GENERAL, u"The action could not be carried out."},
    {ERRCODE_CLASS_NOTEXISTS, u"The file or object does not exist."},
    {ERRCODE_CLASS_ALREADYEXISTS, u"The file or object already exists."},
    {ERRCODE_CLASS_ACCESS, u"You may not read or change this."},
    {ERRCODE_CLASS_PATH, u"The folder does not exist."},
    {ERRCODE_CLASS_LOCKING, u"Another program uses the file."},
    {ERRCODE_CLASS_PARAMETER, u"The action was asked with values it does not take."},
    {ERRCODE_CLASS_SPACE, u"There is not enough room (disk or memory)."},
    {ERRCODE_CLASS_NOTSUPPORTED, u"The action is not supported here."},
    {ERRCODE_CLASS_READ, u"The data could not be read."},
    {ERRCODE_CLASS_WRITE, u"The data could not be written."},
    {ERRCODE_CLASS_VERSION, u"The file's version is not supported."},
    {ERRCODE_CLASS_FORMAT, u"The file is not in a format that can be read."},
};
} // namespace

QfxErrorHandler::QfxErrorHandler(ErrCode nFirst, ErrCode nLast, TextOf aTextOf)
    : maTextOf(std::move(aTextOf)),
      maRegistration([this](ErrCode nCode, const rtl::OUString& rDetail, sal_uInt16)
                     { Show(nCode, rDetail); },
                     nFirst, nLast)
{
}

rtl::OUString QfxErrorHandler::GetGeneralText(ErrCode nCode)
{
    const ErrCode nClass = nCode & ERRCODE_CLASS_MASK;
    for (const auto& r : CLASS_TEXTS)
        if (r.nClass == nClass)
            return r.pText;
    char aCode[16];
    std::snprintf(aCode, sizeof aCode, "0x%X", unsigned(nCode & ~ERRCODE_WARNING_MASK));
    return u"An error occurred (code " + rtl::OUString::createFromAscii(aCode) + u").";
}

rtl::OUString QfxErrorHandler::GetMessage(ErrCode nCode, const rtl::OUString& rDetail) const
{
    rtl::OUString aText = maTextOf ? maTextOf(nCode) : rtl::OUString();
    if (aText.isEmpty())
        aText = GetGeneralText(nCode);
    return rDetail.isEmpty() ? aText : aText + u"\n" + rDetail;
}

void QfxErrorHandler::Show(ErrCode nCode, const rtl::OUString& rDetail) const
{
    const rtl::OUString aMessage = GetMessage(nCode, rDetail);
    if (nCode & ERRCODE_WARNING_MASK)
        WarningBox(nullptr, WB_OK, aMessage).Execute();
    else
        ErrorBox(nullptr, WB_OK, aMessage).Execute();
}
