// The user's name and initials as the office knows them.
#include <itemstore/useroptions.hxx>

namespace
{
struct User
{
    rtl::OUString aFirst, aLast, aID;
};
User& user()
{
    static User s_aUser;
    return s_aUser;
}
} // namespace

rtl::OUString QvtUserOptions::GetFirstName() const
{
    return user().aFirst;
}

rtl::OUString QvtUserOptions::GetLastName() const
{
    return user().aLast;
}

rtl::OUString QvtUserOptions::GetID() const
{
    return user().aID;
}

rtl::OUString QvtUserOptions::GetFullName() const
{
    const User& r = user();
    if (r.aFirst.isEmpty() || r.aLast.isEmpty())
        return r.aFirst + r.aLast;
    return r.aFirst + u" " + r.aLast;
}

void QvtUserOptions::SetUser(const rtl::OUString& rFirstName, const rtl::OUString& rLastName,
                             const rtl::OUString& rID)
{
    user() = User{rFirstName, rLastName, rID};
}
