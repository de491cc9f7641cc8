// The XML library's attribute list of the component API: attributes in the order added, which
// a document handler in a chain may copy, extend or change before it passes them on.
#pragma once

#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/util/XCloneable.hxx>
#include <com/tav/quor/xml/sax/XAttributeList.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ustring.hxx>

#include <vector>

class QvXMLAttributeList : public cppo::WeakImplHelper<com::tav::quor::xml::sax::XAttributeList,
                                                       com::tav::quor::util::XCloneable,
                                                       com::tav::quor::lang::XOrvTunnel>
{
public:
    QvXMLAttributeList() = default;
    // A copy of any attribute list (null gives an empty list).
    explicit QvXMLAttributeList(
        const com::tav::quor::orv::Reference<com::tav::quor::xml::sax::XAttributeList>& xList);

    void AddAttribute(const rtl::OUString& rName, const rtl::OUString& rValue);
    // Removes the first attribute of that qualified name; nothing when there is none.
    void RemoveAttribute(const rtl::OUString& rName);
    void AppendAttributeList(
        const com::tav::quor::orv::Reference<com::tav::quor::xml::sax::XAttributeList>& xList);
    void SetValueByIndex(sal_Int16 i, const rtl::OUString& rValue);
    void Clear() { maItems.clear(); }

    // The list behind an interface when it is one of ours, else null.
    static QvXMLAttributeList* getImplementation(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xObject);
    static const com::tav::quor::orv::Sequence<sal_Int8>& getOrvTunnelImplementationId();

    sal_Int16 SAL_CALL getLength() override;
    rtl::OUString SAL_CALL getNameByIndex(sal_Int16 i) override;
    rtl::OUString SAL_CALL getTypeByIndex(sal_Int16 i) override;
    rtl::OUString SAL_CALL getTypeByName(const rtl::OUString& rName) override;
    rtl::OUString SAL_CALL getValueByIndex(sal_Int16 i) override;
    rtl::OUString SAL_CALL getValueByName(const rtl::OUString& rName) override;

    com::tav::quor::orv::Reference<com::tav::quor::util::XCloneable>
        SAL_CALL createClone() override;

    sal_Int64 SAL_CALL getSomething(const com::tav::quor::orv::Sequence<sal_Int8>& rId) override;

private:
    struct Attribute
    {
        rtl::OUString aName;
        rtl::OUString aValue;
    };
    std::vector<Attribute> maItems;
};
