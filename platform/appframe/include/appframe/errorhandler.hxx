// The framework's error handlers: the failure codes of a range, handed to ErrorHandler, are
// shown to the person in an error box (a warning box for a warning) with the text the owner
// gives for the code and the details that came with it.
#pragma once

#include <basetools/errhdl.hxx>

#include <functional>

class QfxErrorHandler
{
public:
    /** The text of a code; empty gives the framework's general text of the code's class. */
    using TextOf = std::function<rtl::OUString(ErrCode)>;

    QfxErrorHandler(ErrCode nFirst, ErrCode nLast, TextOf aTextOf = TextOf());
    QfxErrorHandler(const QfxErrorHandler&) = delete;
    QfxErrorHandler& operator=(const QfxErrorHandler&) = delete;

    /** The framework's text of a code by its class (not found, access denied, wrong format ...),
        naming the code itself when its class has none. */
    static rtl::OUString GetGeneralText(ErrCode nCode);
    /** What the box says for the code: its text, then the details on a line of their own. */
    rtl::OUString GetMessage(ErrCode nCode, const rtl::OUString& rDetail) const;

private:
    void Show(ErrCode nCode, const rtl::OUString& rDetail) const;

    TextOf maTextOf;
    ErrorHandler::Registration maRegistration;
};
