// The undo action of a change of an object's old-style effect and click-action settings.
#pragma once

#include <docmodel/qdundo.hxx>

#include <rtl/ustring.hxx>

class QdAnimationInfo;
class QdrObject;

class QdAnimationPrmsUndoAction : public QdUndoAction
{
public:
    TYPEINFO_OVERRIDE();

    /** The object's settings, when it has them, are both the old and the new values; created:
        the settings were attached for this change, so that undo takes them away again. */
    QdAnimationPrmsUndoAction(QdDrawDocument* pDoc, QdrObject* pObj, bool bInfoCreated);

    /** The settings of one side of the change. */
    struct Values
    {
        bool bActive = false;
        bool bDimPrevious = false;
        bool bDimHide = false;
        bool bSoundOn = false;
        bool bSecondSoundOn = false;
        bool bPlayFull = false;
        bool bSecondPlayFull = false;
        sal_Int32 eEffect = 0;
        sal_Int32 eTextEffect = 0;
        sal_Int32 eSpeed = 0;
        sal_Int32 eSecondEffect = 0;
        sal_Int32 eSecondSpeed = 0;
        sal_uInt32 aDimColor = 0;
        rtl::OUString aSoundFile;
        QdrObject* pPathObj = nullptr;
        sal_Int32 eClickAction = 0;
        rtl::OUString aBookmark;
        sal_uInt16 nVerb = 0;
        sal_Int32 nPresOrder = 0;

        void ReadFrom(const QdAnimationInfo& rInfo);
        void WriteTo(QdAnimationInfo& rInfo) const;
    };

    void SetSoundFile(const rtl::OUString& rOld, const rtl::OUString& rNew)
    {
        maOld.aSoundFile = rOld;
        maNew.aSoundFile = rNew;
    }
    void SetBookmark(const rtl::OUString& rOld, const rtl::OUString& rNew)
    {
        maOld.aBookmark = rOld;
        maNew.aBookmark = rNew;
    }

    void Undo() override;
    void Redo() override;

    Values maOld;
    Values maNew;

private:
    QdrObject* mpObject;
    bool mbInfoCreated;
};
