// The office's linguistic settings: whether spelling is checked while one types and the default
// languages of new text (Western, Asian and complex scripts), read from the configuration
// "org.lumivex.Office.Linguistic" (its group "General") of the process's component context.

#pragma once

#include <com/tav/quor/container/XNameAccess.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <string_view>

class QvtLinguConfig
{
public:
    /** Opens the settings once for the object's reads; without a configuration it reads the
        defaults. */
    QvtLinguConfig();

    /** "IsSpellAuto" (boolean), "DefaultLocale", "DefaultLocale_CJK" and "DefaultLocale_CTL"
        (`com.tav.quor.lang.Locale`, empty where the configuration names none: the system's
        language then applies); void for any other name. Without a configuration the values are
        the schema's defaults: spelling on, every locale empty. */
    com::tav::quor::orv::Any GetProperty(std::u16string_view aName) const;

private:
    com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> mxGeneral;
};
