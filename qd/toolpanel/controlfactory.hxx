// Factories that make a panel's control when its titled control is first expanded: one
// template for node classes taking one argument, and one made from any callable.
#pragma once

#include <toolpanel/treenode.hxx>

#include <functional>
#include <memory>

namespace qd::toolpanel
{
class ControlFactory
{
public:
    virtual ~ControlFactory() = default;
    std::unique_ptr<TreeNode> CreateControl(TreeNode* pTreeNode)
    {
        return InternalCreateControl(pTreeNode);
    }

protected:
    virtual std::unique_ptr<TreeNode> InternalCreateControl(TreeNode* pTreeNode) = 0;
};

template <class ControlType, class ArgumentType>
class ControlFactoryWithArgs1 : public ControlFactory
{
public:
    explicit ControlFactoryWithArgs1(ArgumentType& rArgument) : mrArgument(rArgument) {}

protected:
    std::unique_ptr<TreeNode> InternalCreateControl(TreeNode* pTreeNode) override
    {
        return std::make_unique<ControlType>(pTreeNode, mrArgument);
    }

private:
    ArgumentType& mrArgument;
};

/** A factory that calls a function; an empty function makes no control. */
class FunctionControlFactory : public ControlFactory
{
public:
    typedef std::function<std::unique_ptr<TreeNode>(TreeNode*)> Creator;
    explicit FunctionControlFactory(Creator aCreator) : maCreator(std::move(aCreator)) {}

protected:
    std::unique_ptr<TreeNode> InternalCreateControl(TreeNode* pTreeNode) override
    {
        return maCreator ? maCreator(pTreeNode) : nullptr;
    }

private:
    Creator maCreator;
};
} // namespace qd::toolpanel
