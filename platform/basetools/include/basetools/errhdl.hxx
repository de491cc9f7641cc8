// The office's error handler: a failure code with its details goes to the handlers that are
// installed (the user interface shows it; tests record it). Without a handler nothing is shown.

#pragma once

#include <basetools/errcode.hxx>
#include <rtl/ustring.hxx>

#include <functional>

// Set on a code that is a warning: the operation still succeeded.
inline constexpr ErrCode ERRCODE_WARNING_MASK = 0x80000000u;
// A package whose zip structure is damaged.
inline constexpr ErrCode ERRCODE_IO_BROKENPACKAGE = 3878;
inline constexpr ErrCode ERRCODE_IO_WRONGPASSWORD = 19211;

class ErrorHandler
{
public:
    using Handler =
        std::function<void(ErrCode nCode, const rtl::OUString& rDetail, sal_uInt16 nFlags)>;
    // Hands the code to the installed handler of the narrowest range that holds it (the
    // warning bit aside; the newest among equal ranges); false when there is none.
    static bool HandleError(ErrCode nCode, const rtl::OUString& rDetail = rtl::OUString(),
                            sal_uInt16 nFlags = 0xFFFF);
    // Installs a handler of the codes nFirst to nLast until the returned guard goes.
    class Registration
    {
    public:
        explicit Registration(Handler aHandler, ErrCode nFirst = 0,
                              ErrCode nLast = ~ERRCODE_WARNING_MASK);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        std::size_t mnId;
    };
};
