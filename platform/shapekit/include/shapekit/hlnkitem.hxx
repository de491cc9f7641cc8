// A hyperlink as the hyperlink bar and dialog hand it to a view and read it back: the text it
// shows, its URL, the frame it opens in, and whether it goes in as a text field or a button.

#pragma once

#include <itemstore/poolitem.hxx>
#include <rtl/ustring.hxx>

/** How a view inserts the link; the default leaves it to the view (a field into an edited
    text, else a button). */
enum QvxLinkInsertMode : sal_uInt16
{
    HLINK_DEFAULT = 0,
    HLINK_FIELD = 1,
    HLINK_BUTTON = 2
};

class QvxHyperlinkItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();

    // The members a macro reads and writes by id.
    static constexpr sal_uInt8 MID_HLINK_NAME = 111;
    static constexpr sal_uInt8 MID_HLINK_URL = 112;
    static constexpr sal_uInt8 MID_HLINK_TARGET = 113;
    static constexpr sal_uInt8 MID_HLINK_TYPE = 114;
    static constexpr sal_uInt8 MID_HLINK_TEXT = 115;

    explicit QvxHyperlinkItem(sal_uInt16 nWhich = 10361) : QfxPoolItem(nWhich) {}
    QvxHyperlinkItem(sal_uInt16 nWhich, const rtl::OUString& rName, const rtl::OUString& rURL,
                     const rtl::OUString& rTarget, QvxLinkInsertMode eMode = HLINK_DEFAULT)
        : QfxPoolItem(nWhich), maName(rName), maURL(rURL), maTarget(rTarget), meMode(eMode)
    {
    }

    /** The text the link shows. */
    const rtl::OUString& GetName() const { return maName; }
    void SetName(const rtl::OUString& rName) { maName = rName; }
    const rtl::OUString& GetURL() const { return maURL; }
    void SetURL(const rtl::OUString& rURL) { maURL = rURL; }
    const rtl::OUString& GetTargetFrame() const { return maTarget; }
    void SetTargetFrame(const rtl::OUString& rTarget) { maTarget = rTarget; }
    /** The name the link has inside its document (a bookmark's), beside the shown text. */
    const rtl::OUString& GetIntName() const { return maIntName; }
    void SetIntName(const rtl::OUString& rName) { maIntName = rName; }
    /** A macro may give a mode no view knows; views insert nothing then. */
    QvxLinkInsertMode GetInsertMode() const { return meMode; }
    void SetInsertMode(QvxLinkInsertMode eMode) { meMode = eMode; }

    bool operator==(const QfxPoolItem& r) const override;
    bool QueryValue(com::tav::quor::orv::Any& rVal, sal_uInt8 nMemberId = 0) const override;
    bool PutValue(const com::tav::quor::orv::Any& rVal, sal_uInt8 nMemberId = 0) override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    rtl::OUString maName;
    rtl::OUString maURL;
    rtl::OUString maTarget;
    rtl::OUString maIntName;
    QvxLinkInsertMode meMode = HLINK_DEFAULT;
};
