#pragma once

#include "uListKit.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

// An earlier value of one attribute (or of the weighing's own columns, with
// negative attribute type IDs) of an edited weighing, as text.
class TWeightingHistoryItem {
public:
    qint32 Id() const { return m_id; }
    QDateTime EditDate() const { return m_editDate; }
    qint32 IdEditor() const { return m_idEditor; }
    qint32 IdWeighting() const { return m_idWeighting; }
    qint32 IdAttributeType() const { return m_idAttributeType; }
    qint32 IdDataType() const { return m_idDataType; }
    QString ValueText() const { return m_valueText; }

    void SetId(qint32 value) { m_id = value; }
    void SetEditDate(const QDateTime& value) { m_editDate = value; }
    void SetIdEditor(qint32 value) { m_idEditor = value; }
    void SetIdWeighting(qint32 value) { m_idWeighting = value; }
    void SetIdAttributeType(qint32 value) { m_idAttributeType = value; }
    void SetIdDataType(qint32 value) { m_idDataType = value; }
    void SetValueText(const QString& value) { m_valueText = value; }

private:
    qint32 m_id = 0;
    QDateTime m_editDate;
    qint32 m_idEditor = 0;
    qint32 m_idWeighting = 0;
    qint32 m_idAttributeType = 0;
    qint32 m_idDataType = 0;
    QString m_valueText;
};

using TWeightingHistoryItemPtr = std::shared_ptr<TWeightingHistoryItem>;
using TWeightingHistoryList = QList<TWeightingHistoryItemPtr>;

// Read-only grid over a history list it does not own:
// 0 Id, 1 EditDate, 2 IdEditor, 3 IdAttributeType, 4 ValueText.
class TDataSourceWeightingsHistory : public TGridDataSource {
    Q_OBJECT
public:
    explicit TDataSourceWeightingsHistory(TWeightingHistoryList* list, QObject* parent = nullptr);

protected:
    int RowCount() const override { return int(m_list->size()); }
    QVariant Value(int row, int column) const override;
    bool SetValue(int, int, const QVariant&) override { return false; }

private:
    TWeightingHistoryList* m_list;
};
