// The layer describer: a flat list of property records ("component/group/.../property") sent
// to a configuration layer handler as the events of one layer.

#include <office/componentlibrary.hxx>

#include <com/tav/quor/configuration/backend/MalformedDataException.hxx>
#include <com/tav/quor/configuration/backend/NodeAttribute.hxx>
#include <com/tav/quor/configuration/backend/PropertyInfo.hxx>
#include <com/tav/quor/configuration/backend/XLayerContentDescriber.hxx>
#include <com/tav/quor/configuration/backend/XLayerHandler.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/compbase.hxx>
#include <cppo/factory.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>

#include <memory>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace backend = com::tav::quor::configuration::backend;
using rtl::OUString;

namespace configmgr::backendhelper
{
namespace
{

// Counts the living BackendLayerHelper objects. The factory table and the library macro at the end
// both refer to this one counter, so the library's use is judged by it.
cppo::ModuleCount g_moduleCount;

class LVNode;
class LVProperty;

// Common base of groups and properties. asNode and asProperty serve as the downcast: each returns
// null unless the matching subclass overrides it, so callers test the result. The destructor must
// be virtual because children are owned and deleted through pointers to this base.
class ILVNode
{
public:
    explicit ILVNode(const OUString& rName) : m_aName(rName) {}
    virtual LVNode* asNode() { return nullptr; }
    virtual ~ILVNode() = default;
    virtual LVProperty* asProperty() { return nullptr; }
    const OUString& getName() const { return m_aName; }

private:
    OUString m_aName;
};

// A leaf of the tree, holding its own copies of the record's type name, value and protection flag.
// The type stays a name until writeChildren resolves it.
class LVProperty : public ILVNode
{
public:
    LVProperty(const OUString& rName, const backend::PropertyInfo& rInfo)
        : ILVNode(rName), m_aType(rInfo.Type), m_aValue(rInfo.Value), m_bProtected(rInfo.Protected)
    {
    }
    LVProperty* asProperty() override { return this; }
    const OUString& getType() const { return m_aType; }
    const orv::Any& getValue() const { return m_aValue; }
    bool isProtected() const { return m_bProtected; }

private:
    OUString m_aType;
    orv::Any m_aValue;
    bool m_bProtected;
};

// A group that owns its children and keeps them in the order they were added. writeChildren
// follows that order, so a group is sent where a record first mentioned it.
class LVNode : public ILVNode
{
public:
    explicit LVNode(const OUString& rName) : ILVNode(rName) {}
    LVNode* asNode() override { return this; }
    // Linear search with exact, case-sensitive comparison. The returned pointer is borrowed; it
    // stays valid when more children are added, since the vector then moves the owning pointers
    // and not the nodes.
    ILVNode* getChild(const OUString& rName) const
    {
        for (const auto& p : m_aChildren)
            if (p->getName() == rName)
                return p.get();
        return nullptr;
    }
    void addChild(std::unique_ptr<ILVNode> pChild) { m_aChildren.push_back(std::move(pChild)); }
    const std::vector<std::unique_ptr<ILVNode>>& getChildren() const { return m_aChildren; }

private:
    std::vector<std::unique_ptr<ILVNode>> m_aChildren;
};

// The type a record's type name stands for, ASCII case ignored; void for any other name.
orv::Type typeOfName(const OUString& rName)
{
    struct Entry
    {
        const char16_t* pName;
        // A function rather than a value, so a type is looked up when its row matches and not
        // while the table is built.
        const orv::Type& (*pType)();
    };
    // Names may share a type: "int" and "integer" both give sal_Int32. The "-list" names give
    // sequences, so "binary-list" is a sequence of byte sequences.
    static const Entry s_aTable[] = {
        {u"boolean", &orv::typeOf<bool>},
        {u"short", &orv::typeOf<sal_Int16>},
        {u"int", &orv::typeOf<sal_Int32>},
        {u"integer", &orv::typeOf<sal_Int32>},
        {u"long", &orv::typeOf<sal_Int64>},
        {u"double", &orv::typeOf<double>},
        {u"string", &orv::typeOf<OUString>},
        {u"binary", &orv::typeOf<orv::Sequence<sal_Int8>>},
        {u"any", &orv::typeOf<orv::Any>},
        {u"boolean-list", &orv::typeOf<orv::Sequence<bool>>},
        {u"short-list", &orv::typeOf<orv::Sequence<sal_Int16>>},
        {u"int-list", &orv::typeOf<orv::Sequence<sal_Int32>>},
        {u"integer-list", &orv::typeOf<orv::Sequence<sal_Int32>>},
        {u"long-list", &orv::typeOf<orv::Sequence<sal_Int64>>},
        {u"double-list", &orv::typeOf<orv::Sequence<double>>},
        {u"string-list", &orv::typeOf<orv::Sequence<OUString>>},
        {u"binary-list", &orv::typeOf<orv::Sequence<orv::Sequence<sal_Int8>>>},
    };
    // The whole name must match: "String-List" finds "string-list", while a name with a trailing
    // space finds nothing and ends up as void.
    for (const Entry& r : s_aTable)
        if (rName.equalsIgnoreAsciiCase(OUString(r.pName)))
            return r.pType();
    return orv::typeOf<void>();
}

class BackendLayerHelper
    : public cppo::WeakComponentImplHelper2<backend::XLayerContentDescriber, lang::XServiceInfo>
{
public:
    BackendLayerHelper()
        : cppo::WeakComponentImplHelper2<backend::XLayerContentDescriber, lang::XServiceInfo>(
              m_aMutex)
    {
        // Paired with the release in the destructor; an imbalance would falsify the library's use
        // count.
        g_moduleCount.acquire();
    }
    ~BackendLayerHelper() override { g_moduleCount.release(); }

    void SAL_CALL describeLayer(const orv::Reference<backend::XLayerHandler>& xHandler,
                                const orv::Sequence<backend::PropertyInfo>& rInfos) override;

    OUString SAL_CALL getImplementationName() override
    {
        return OUString(u"com.tav.quor.comp.configuration.backend.LayerDescriber");
    }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return {OUString(u"com.tav.quor.configuration.backend.LayerDescriber")};
    }

private:
    // Marked noreturn so that callers can go on after their check as if it had passed. The cast
    // selects one interface base as the exception's context object.
    [[noreturn]] void malformed()
    {
        throw backend::MalformedDataException(u"Malformed Lumivex Key specified",
                                              static_cast<backend::XLayerContentDescriber*>(this),
                                              orv::Any());
    }
    std::unique_ptr<LVNode> fillTree(const orv::Sequence<backend::PropertyInfo>& rInfos);
    void writeChildren(const orv::Reference<backend::XLayerHandler>& xHandler, const LVNode& rNode);

    osl::Mutex m_aMutex;
};

// Every record must start with the first record's component: a record of another component
// would be filed under the wrong one. A name used for a property cannot also be a group.
std::unique_ptr<LVNode>
BackendLayerHelper::fillTree(const orv::Sequence<backend::PropertyInfo>& rInfos)
{
    // Needs at least one record; describeLayer returns before calling this for an empty list.
    const OUString& rFirst = rInfos[0].Name;
    const sal_Int32 nSlash = rFirst.indexOf(u'/');
    // Rejects a name without a slash (-1) and one that starts with a slash (0), as neither names a
    // component.
    if (nSlash <= 0)
        malformed();
    // The slash stays in the prefix so that whole names are compared: with "comp/", a record
    // "component/x" is rejected, though it starts with "comp". The root's name leaves the slash
    // out.
    const OUString aComponent = rFirst.copy(0, nSlash + 1);
    auto pRoot = std::make_unique<LVNode>(rFirst.copy(0, nSlash));
    for (const backend::PropertyInfo& rInfo : rInfos)
    {
        const OUString& rPath = rInfo.Name;
        if (!rPath.startsWith(aComponent))
            malformed();
        LVNode* pGroup = pRoot.get();
        sal_Int32 nPos = aComponent.getLength();
        // Each round takes one segment. For "comp/ui/color" the walk starts at 5, finds the slash
        // at 7 and enters group "ui", then starts at 8, finds no further slash and adds the
        // property "color".
        for (;;)
        {
            const sal_Int32 nEnd = rPath.indexOf(u'/', nPos);
            const OUString aSegment = nEnd < 0 ? rPath.copy(nPos) : rPath.copy(nPos, nEnd - nPos);
            // Catches "comp/", "comp//x" and "comp/ui/", each of which has an empty segment.
            if (aSegment.isEmpty())
                malformed();
            if (nEnd < 0)
            {
                pGroup->addChild(std::make_unique<LVProperty>(aSegment, rInfo));
                break;
            }
            ILVNode* pChild = pGroup->getChild(aSegment);
            if (!pChild)
            {
                auto pNew = std::make_unique<LVNode>(aSegment);
                // The plain pointer is taken before the move, which leaves pNew null.
                pChild = pNew.get();
                pGroup->addChild(std::move(pNew));
            }
            // Null if the name already belongs to a property: after "comp/a", the record
            // "comp/a/b" fails here.
            pGroup = pChild->asNode();
            if (!pGroup)
                malformed();
            nPos = nEnd + 1;
        }
    }
    return pRoot;
}

void BackendLayerHelper::writeChildren(const orv::Reference<backend::XLayerHandler>& xHandler,
                                       const LVNode& rNode)
{
    for (const auto& p : rNode.getChildren())
    {
        if (LVNode* pGroup = p->asNode())
        {
            // Each group's events enclose those of its children, so endNode must follow the
            // recursion. The recursion goes as deep as the longest path has groups.
            xHandler->overrideNode(pGroup->getName(), 0, false);
            writeChildren(xHandler, *pGroup);
            xHandler->endNode();
        }
        else if (LVProperty* pProp = p->asProperty())
        {
            // The type goes out with the property and the value follows separately, before
            // endProperty. An unknown type name is not rejected here; the handler receives void.
            xHandler->overrideProperty(pProp->getName(),
                                       pProp->isProtected() ? backend::NodeAttribute::READONLY : 0,
                                       typeOfName(pProp->getType()), false);
            xHandler->setPropertyValue(pProp->getValue());
            xHandler->endProperty();
        }
    }
}

void BackendLayerHelper::describeLayer(const orv::Reference<backend::XLayerHandler>& xHandler,
                                       const orv::Sequence<backend::PropertyInfo>& rInfos)
{
    // Nothing to describe: no layer is sent.
    if (!rInfos.getLength() || !xHandler.is())
        return;
    // The whole tree is built before startLayer, so a malformed record throws before the handler
    // has seen an event.
    const std::unique_ptr<LVNode> pRoot = fillTree(rInfos);
    xHandler->startLayer();
    // The root is sent here because writeChildren sends just the children of the node it is given.
    // For the single record "comp/color" the handler gets startLayer, overrideNode,
    // overrideProperty, setPropertyValue, endProperty, endNode, endLayer. If the handler throws
    // midway, the remaining end events are not sent.
    xHandler->overrideNode(pRoot->getName(), 0, false);
    writeChildren(xHandler, *pRoot);
    xHandler->endNode();
    xHandler->endLayer();
}

orv::Reference<orv::XInterface>
CreateLayerDescriberInstance(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new BackendLayerHelper);
}

// The factory table needs plain functions, so this and serviceNames repeat the strings that the
// class returns; change both places together.
OUString implementationName()
{
    return OUString(u"com.tav.quor.comp.configuration.backend.LayerDescriber");
}

orv::Sequence<OUString> serviceNames()
{
    return {OUString(u"com.tav.quor.configuration.backend.LayerDescriber")};
}

// The row of null pointers marks the end of the table and must stay last.
const cppo::ImplementationEntry g_entries[] = {
    {CreateLayerDescriberInstance, implementationName, serviceNames,
     cppo::createSingleComponentFactory, &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace
} // namespace configmgr::backendhelper

OFFICE_UNLOADABLE_COMPONENT_LIBRARY(configmgr::backendhelper::g_entries,
                                    configmgr::backendhelper::g_moduleCount)
