// The user's name and initials as the office knows them. Empty until a caller (a set-up, a
// test) gives them for the process.

#pragma once

#include <rtl/ustring.hxx>

class QvtUserOptions
{
public:
    rtl::OUString GetFirstName() const;
    rtl::OUString GetLastName() const;
    rtl::OUString GetID() const;
    /** First and last name, with one blank between them when both are there. */
    rtl::OUString GetFullName() const;

    static void SetUser(const rtl::OUString& rFirstName, const rtl::OUString& rLastName,
                        const rtl::OUString& rID);
};
