#pragma once

#include "cItemDBBase.h"
#include "uMessageTextIds.h"

#include <QList>
#include <QString>
#include <memory>

// An attribute type: a named, typed field that element types and weighing
// types carry. The data type is a code of TAttributeDataType.
class TAttributeType : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
    Q_PROPERTY(qint32 IdDataType READ IdDataType WRITE SetIdDataType)
    Q_PROPERTY(qint32 IdKind READ IdKind WRITE SetIdKind)
    Q_PROPERTY(bool IsSum READ IsSum WRITE SetIsSum)
    Q_PROPERTY(bool IsAvg READ IsAvg WRITE SetIsAvg)
    Q_PROPERTY(bool IsMin READ IsMin WRITE SetIsMin)
    Q_PROPERTY(bool IsMax READ IsMax WRITE SetIsMax)

public:
    TAttributeType();

    // Base fields (Id and IsModified included), then the own fields.
    void CopyFrom(const TAttributeType& source);

    bool IsActive() const { return isActive_; }
    qint32 IdDataType() const { return idDataType_; }
    qint32 IdKind() const { return idKind_; }
    bool IsSum() const { return isSum_; }
    bool IsAvg() const { return isAvg_; }
    bool IsMin() const { return isMin_; }
    bool IsMax() const { return isMax_; }

    void SetIsActive(bool value);
    void SetIdDataType(qint32 value);
    void SetIdKind(qint32 value);
    void SetIsSum(bool value);
    void SetIsAvg(bool value);
    void SetIsMin(bool value);
    void SetIsMax(bool value);

    bool CanBeUnique() const;

protected:
    // The value of an attribute is edited in the field named after it.
    QString OwnFieldCaption(const QString& propertyName) const override;
    // A text value holds as many characters as its data type's column.
    int OwnTextLimit(const QString& propertyName) const override;
    // Stores value in field and marks the item modified only when it differs.
    template <typename T> void Change(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        SetIsModified(true);
    }

private:
    bool isActive_ = true;
    qint32 idDataType_ = 0;
    qint32 idKind_ = 0;
    bool isSum_ = false;
    bool isAvg_ = false;
    bool isMin_ = false;
    bool isMax_ = false;
};

// An attribute type with its export settings. The nine fixed columns of a
// weighing (scale, number, dates, weights, unit) are rows with negative IDs.
class TExportAttributeType : public TAttributeType {
    Q_OBJECT
    Q_PROPERTY(bool IsExportMsSql READ IsExportMsSql WRITE SetIsExportMsSql)
    Q_PROPERTY(bool IsExportCsv READ IsExportCsv WRITE SetIsExportCsv)
    Q_PROPERTY(bool IsExportExcel READ IsExportExcel WRITE SetIsExportExcel)
    Q_PROPERTY(QString ExportExcelColumn READ ExportExcelColumn WRITE SetExportExcelColumn)
    Q_PROPERTY(QString ExportPrinterColumn READ ExportPrinterColumn WRITE SetExportPrinterColumn)

public:
    struct SystemColumn {
        qint32 Id;
        TMessageTextId Caption;
        qint32 DataType;
    };
    // The fixed weighing columns, in the order a load completes a list with them.
    static const QList<SystemColumn>& SystemColumns();

    TExportAttributeType();

    void CopyFrom(const TExportAttributeType& source);

    bool IsExportMsSql() const { return isExportMsSql_; }
    bool IsExportCsv() const { return isExportCsv_; }
    bool IsExportExcel() const { return isExportExcel_; }
    QString ExportExcelColumn() const { return exportExcelColumn_; }
    QString ExportPrinterColumn() const { return exportPrinterColumn_; }

    void SetIsExportMsSql(bool value);
    void SetIsExportCsv(bool value);
    void SetIsExportExcel(bool value);
    void SetExportExcelColumn(const QString& value);
    void SetExportPrinterColumn(const QString& value);

    // 1 for "A" ... 26 for "Z", 27 for "AA" ... 52 for "AZ" (trimmed, any
    // case); 0 for anything else.
    qint32 GetExcelColumnNumber() const;

private:
    bool isExportMsSql_ = false;
    bool isExportCsv_ = false;
    bool isExportExcel_ = false;
    QString exportExcelColumn_;
    QString exportPrinterColumn_;
};

using TAttributeTypePtr = std::shared_ptr<TAttributeType>;
using TAttributeTypeList = QList<TAttributeTypePtr>;
using TExportAttributeTypePtr = std::shared_ptr<TExportAttributeType>;
using TExportAttributeTypeList = QList<TExportAttributeTypePtr>;
