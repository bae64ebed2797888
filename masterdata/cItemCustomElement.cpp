/*
 * Implements an element that owns its attribute values, files, pictures and activities. The last
 * three are also reached through grid sources that work directly on the element's lists, so edits
 * in a grid need no copying back. Setters mark the element modified on a real change, and
 * IsAnyModified adds the flags of the list items to that.
 */
#include "cItemCustomElement.h"

#include "uTextFieldLength.h"

// The sources get the addresses of the lists, which are declared before them and so already exist
// here.
TCustomElement::TCustomElement()
    : m_dataSourceFiles(std::make_unique<TDataSourceElementFiles>(&m_files)),
      m_dataSourcePictures(std::make_unique<TDataSourceElementPictures>(&m_pictures)),
      m_dataSourceActivities(std::make_unique<TDataSourceQjActivities>(&m_activities)) {}

TCustomElement::~TCustomElement() {
    // The sources point into the lists: free them first.
    m_dataSourceFiles.reset();
    m_dataSourcePictures.reset();
    m_dataSourceActivities.reset();
}

void TCustomElement::Clear() {
    TItemDBBase::Clear();
    m_isActive = false;
    m_idElementType = 0;
    m_attrValues.clear();
    // These three lists are cleared through their sources; the attribute values have no source and
    // are cleared directly.
    m_dataSourceFiles->Clear();
    m_dataSourcePictures->Clear();
    m_dataSourceActivities->Clear();
}

void TCustomElement::SetIsActive(bool value) {
    if (m_isActive == value)
        return;
    m_isActive = value;
    SetIsModified(true);
}

void TCustomElement::SetIdElementType(qint32 value) {
    if (m_idElementType == value)
        return;
    m_idElementType = value;
    SetIsModified(true);
}

bool TCustomElement::IsAnyModified() const {
    if (IsModified())
        return true;
    auto anyOf = [](const auto& list) {
        for (const auto& item : list)
            if (item->IsModified())
                return true;
        return false;
    };
    return anyOf(m_attrValues) || anyOf(m_files) || anyOf(m_pictures) || anyOf(m_activities);
}

QVariant TCustomElement::GetAttrValue(qint32 attrTypeId, bool preferRtf, const QVariant& defaultValue) const {
    for (const TElemAttribTypeValuePtr& value : m_attrValues) {
        if (value->IsDeleted() || value->IdAttributeType() != attrTypeId)
            continue;
        // An empty RTF text falls back to the plain value. That value is returned even when it is
        // Null: the default stands only for an attribute without an undeleted value.
        if (preferRtf && !value->AttrValueRTF().toString().isEmpty())
            return value->AttrValueRTF();
        return value->AttrValue();
    }
    return defaultValue;
}

QString TCustomElement::GetAttrValueAsString(qint32 attrTypeId, bool preferRtf) const {
    const QVariant value = GetAttrValue(attrTypeId, preferRtf, QString());
    return value.isNull() ? QString() : value.toString();
}

TDataSourceElementFiles* TCustomElement::GetDataSourceFiles() {
    // Every call clears the flag, so ask the source about changes before fetching it again through
    // this getter. The pictures and activities getters work the same way.
    m_dataSourceFiles->SetModified(false);
    return m_dataSourceFiles.get();
}

TDataSourceElementPictures* TCustomElement::GetDataSourcePictures() {
    m_dataSourcePictures->SetModified(false);
    return m_dataSourcePictures.get();
}

TDataSourceQjActivities* TCustomElement::GetDataSourceActivities() {
    m_dataSourceActivities->SetModified(false);
    return m_dataSourceActivities.get();
}

bool TCustomElement::MoveActivityDown(int row) {
    // A negative row is refused here; an upper limit is left to the source.
    if (row < 0)
        return false;
    return m_dataSourceActivities->MoveDown(row);
}

bool TCustomElement::MoveActivityUp(int row) {
    if (row < 0)
        return false;
    return m_dataSourceActivities->MoveUp(row);
}

int TCustomElement::OwnTextLimit(const QString& propertyName) const {
    if (propertyName.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
        return TextFieldLength::ElementName;
    return 0;
}
