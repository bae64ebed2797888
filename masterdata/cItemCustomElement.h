#pragma once

#include "cDataSourceElementFiles.h"
#include "cDataSourceQjActivities.h"
#include "cItemElementFile.h"
#include "cItemElementType.h"
#include "cItemQjActivity.h"

#include <memory>

// Element types and attribute types the element area knows by number (IDs
// 1 to 300 ship with every database).
namespace TElementIds {
constexpr qint32 TypeContractors = 1;
constexpr qint32 TypeProducts = 2;
constexpr qint32 TypeActivities = 6;
constexpr qint32 TypeFormulas = 7;
constexpr qint32 TypeQuantities = 200;
constexpr qint32 AttrContractorCode = 1;
constexpr qint32 AttrProductCode = 6;
constexpr qint32 AttrTarget = 24;
constexpr qint32 AttrVolume = 25;
constexpr qint32 AttrDensity = 35;
constexpr qint32 AttrMaxWeighingCount = 42;
constexpr qint32 AttrTareType = 43;
constexpr qint32 AttrQuantityLink = 51;
constexpr qint32 AttrBarcode = 63;
constexpr qint32 AttrTolerance = 75;
constexpr qint32 AttrRecipeNumber = 79;
} // namespace TElementIds

// One element with its typed attribute values, files, pictures and formula
// activities. The element owns the four lists and the grid sources over
// them; the sources go first when the element is freed.
//
// Clear leaves the element inactive (a loaded element that turns out to be
// missing must not look usable); start a new element with a fresh object,
// never with Clear.
class TCustomElement : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
    Q_PROPERTY(qint32 IdElementType READ IdElementType WRITE SetIdElementType)
public:
    TCustomElement();
    ~TCustomElement() override;

    void Clear() override;

    bool IsActive() const { return m_isActive; }
    qint32 IdElementType() const { return m_idElementType; }
    void SetIsActive(bool value);
    void SetIdElementType(qint32 value);

    TElemAttribTypeValueList& AttrValues() { return m_attrValues; }
    const TElemAttribTypeValueList& AttrValues() const { return m_attrValues; }
    TElementFileList& Files() { return m_files; }
    const TElementFileList& Files() const { return m_files; }
    TElementPictureList& Pictures() { return m_pictures; }
    const TElementPictureList& Pictures() const { return m_pictures; }
    TItemQjActivityList& Activities() { return m_activities; }
    const TItemQjActivityList& Activities() const { return m_activities; }

    // The element or any value, file, picture or activity (deleted ones too).
    bool IsAnyModified() const;

    // The first value of the attribute type that is not deleted decides; with
    // preferRtf a non-empty RTF text wins over the plain value. Default when
    // the element has no such value.
    QVariant GetAttrValue(qint32 attrTypeId, bool preferRtf, const QVariant& defaultValue = QVariant()) const;
    // As text; Null and an absent attribute give "".
    QString GetAttrValueAsString(qint32 attrTypeId, bool preferRtf) const;

    // The grid sources with their modified flag cleared.
    TDataSourceElementFiles* GetDataSourceFiles();
    TDataSourceElementPictures* GetDataSourcePictures();
    TDataSourceQjActivities* GetDataSourceActivities();

    bool MoveActivityDown(int row);
    bool MoveActivityUp(int row);

protected:
    // The name holds as many characters as its column.
    int OwnTextLimit(const QString& propertyName) const override;

private:
    bool m_isActive = true;
    qint32 m_idElementType = 0;
    TElemAttribTypeValueList m_attrValues;
    TElementFileList m_files;
    TElementPictureList m_pictures;
    TItemQjActivityList m_activities;
    std::unique_ptr<TDataSourceElementFiles> m_dataSourceFiles;
    std::unique_ptr<TDataSourceElementPictures> m_dataSourcePictures;
    std::unique_ptr<TDataSourceQjActivities> m_dataSourceActivities;
};

using TCustomElementPtr = std::shared_ptr<TCustomElement>;
