// Lists of commands with their arguments, as embedded objects and applets are handed them.
#ifndef UITOOLS_CMDLIST_HXX
#define UITOOLS_CMDLIST_HXX

#include <rtl/ustring.hxx>

#include <vector>

// A command of a list: a name and its argument, as an embedded object's or an applet's
// parameters are kept.
class QvCommand
{
public:
    QvCommand(const rtl::OUString& rCommand, const rtl::OUString& rArgument)
        : maCommand(rCommand), maArgument(rArgument)
    {
    }
    const rtl::OUString& GetCommand() const { return maCommand; }
    const rtl::OUString& GetArgument() const { return maArgument; }

private:
    rtl::OUString maCommand;
    rtl::OUString maArgument;
};

// The commands in the order they were appended.
class QvCommandList
{
public:
    void Append(const rtl::OUString& rCommand, const rtl::OUString& rArgument)
    {
        maCommands.emplace_back(rCommand, rArgument);
    }
    std::size_t Count() const { return maCommands.size(); }
    const QvCommand& operator[](std::size_t n) const { return maCommands[n]; }

private:
    std::vector<QvCommand> maCommands;
};

#endif
