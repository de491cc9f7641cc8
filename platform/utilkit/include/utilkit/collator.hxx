// Comparison of strings in the order a locale sorts them, over ICU.
#pragma once

#include <com/tav/quor/lang/Locale.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <memory>

namespace utl
{

class CollatorWrapper
{
public:
    /** The default collation of the locale (ICU's root collation for a locale it does not
        know). */
    explicit CollatorWrapper(const com::tav::quor::lang::Locale& rLocale);
    /** The default collation of the office's locale. */
    CollatorWrapper();
    ~CollatorWrapper();
    CollatorWrapper(const CollatorWrapper&) = delete;
    CollatorWrapper& operator=(const CollatorWrapper&) = delete;

    /** False when ICU gave no collation: compareString then compares code units. */
    bool isValid() const { return mpImpl != nullptr; }
    /** -1, 0 or 1 as rLeft sorts before, with or after rRight. */
    sal_Int32 compareString(const rtl::OUString& rLeft, const rtl::OUString& rRight) const;

private:
    struct Impl;
    std::unique_ptr<Impl> mpImpl;
};

} // namespace utl
