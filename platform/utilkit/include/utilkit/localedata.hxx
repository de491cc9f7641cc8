// The data of one locale its users ask for: how it measures lengths.
#pragma once

#include <com/tav/quor/lang/Locale.hxx>
#include <sal/types.h>

// How a locale measures lengths.
enum class MeasurementSystem : sal_Int16
{
    Metric = 0,
    US = 1
};

// The data of one locale, as far as its users ask for it.
class LocaleDataWrapper
{
public:
    explicit LocaleDataWrapper(const com::tav::quor::lang::Locale& rLocale);

    const com::tav::quor::lang::Locale& getLocale() const { return maLocale; }
    // Non-metric only for the countries that still measure in inches (US, Liberia, Myanmar).
    MeasurementSystem getMeasurementSystemEnum() const;

private:
    com::tav::quor::lang::Locale maLocale;
};
