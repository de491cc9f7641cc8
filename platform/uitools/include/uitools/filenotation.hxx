// A file's location in the two notations the office shows: as a URL and as a path of the
// system. Locations that are no files keep their URL in both.

#pragma once

#include <rtl/ustring.hxx>

namespace qvt
{

class OFileNotation
{
public:
    enum NOTATION
    {
        N_SYSTEM,
        N_URL
    };

    /** A file URL, any other URL, or a system path. */
    explicit OFileNotation(const rtl::OUString& rUrlOrPath);

    rtl::OUString get(NOTATION eOutputNotation) const;

private:
    rtl::OUString msSystem;
    rtl::OUString msFileURL;
};

} // namespace qvt
