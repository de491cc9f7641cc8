// Attributes of a foreign XML vocabulary that the import could not map, kept on a drawing
// object (QDRATTR_XMLATTRIBUTES), a paragraph (EE_PARA_XMLATTRIBS) or a character run
// (EE_CHAR_XMLATTRIBS) so that a later step or the export can still see them.

#pragma once

#include <itemstore/poolitem.hxx>
#include <rtl/ustring.hxx>

#include <vector>

struct QvxXMLAttribute
{
    rtl::OUString aPrefix;
    rtl::OUString aNamespace;
    rtl::OUString aLocalName;
    rtl::OUString aValue;
    bool operator==(const QvxXMLAttribute&) const = default;
};

class QvxXMLAttrContainerItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxXMLAttrContainerItem(sal_uInt16 which) : QfxPoolItem(which) {}

    const std::vector<QvxXMLAttribute>& GetAttributes() const { return maAttributes; }
    sal_uInt16 GetAttrCount() const { return sal_uInt16(maAttributes.size()); }
    /** False (nothing added) when an attribute of that namespace and local name is there. */
    bool AddAttr(const rtl::OUString& rPrefix, const rtl::OUString& rNamespace,
                 const rtl::OUString& rLocalName, const rtl::OUString& rValue);

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    std::vector<QvxXMLAttribute> maAttributes;
};
