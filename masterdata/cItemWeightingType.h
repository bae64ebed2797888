#pragma once

#include "cItemAttributeType.h"

#include <functional>

// One attribute of a weighing type. Id is the attribute row's ID.
class TWeightingAttribType : public TAttributeType {
    Q_OBJECT
    Q_PROPERTY(qint32 IdAttributeType READ IdAttributeType WRITE SetIdAttributeType)
    Q_PROPERTY(qint32 IdWeightingType READ IdWeightingType WRITE SetIdWeightingType)
    Q_PROPERTY(bool HasTare READ HasTare)
    Q_PROPERTY(bool IsConstant READ IsConstant WRITE SetIsConstant)
    Q_PROPERTY(bool IsUnique READ IsUnique WRITE SetIsUnique)
    Q_PROPERTY(bool IsRequired READ IsRequired WRITE SetIsRequired)

public:
    TWeightingAttribType();

    void CopyFrom(const TWeightingAttribType& source);

    qint32 IdAttributeType() const { return idAttributeType_; }
    qint32 IdWeightingType() const { return idWeightingType_; }
    // Computed by the database (the attribute names an element type that
    // carries a tare value); loaded as it is, never edited.
    bool HasTare() const { return hasTare_; }
    bool IsConstant() const { return isConstant_; }
    bool IsUnique() const { return isUnique_; }
    bool IsRequired() const { return isRequired_; }

    void SetIdAttributeType(qint32 value);
    void SetIdWeightingType(qint32 value);
    void LoadHasTare(bool value) { hasTare_ = value; }
    void SetIsConstant(bool value);
    void SetIsUnique(bool value);
    void SetIsRequired(bool value);

private:
    qint32 idAttributeType_ = 0;
    qint32 idWeightingType_ = 0;
    bool hasTare_ = false;
    bool isConstant_ = false;
    bool isUnique_ = false;
    bool isRequired_ = false;
};

using TWeightingAttribTypePtr = std::shared_ptr<TWeightingAttribType>;
using TWeightingAttribTypeList = QList<TWeightingAttribTypePtr>;

// A weighing type with its attributes in display order.
class TWeightingType : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)

public:
    TWeightingType();

    // Base fields, flags and new copies of the attributes.
    void CopyFrom(const TWeightingType& source);
    // Makes the type and every attribute a new, modified row (ID 0).
    void ResetIdsForCopy();
    // Hands the ID to every attribute; always marks modified.
    void SetId(qint32 value) override;

    bool IsActive() const { return isActive_; }
    // Marks the type modified, so that switching a type off is saved.
    void SetIsActive(bool value);

    TWeightingAttribTypeList& Attributes() { return attributes_; }
    const TWeightingAttribTypeList& Attributes() const { return attributes_; }

    bool IsOrderChanged() const { return isOrderChanged_; }
    void SetIsOrderChanged(bool value) { isOrderChanged_ = value; }

private:
    bool isActive_ = true;
    TWeightingAttribTypeList attributes_;
    bool isOrderChanged_ = false;
};

using TWeightingTypePtr = std::shared_ptr<TWeightingType>;
using TWeightingTypeList = QList<TWeightingTypePtr>;

// The assignment of a weighing type to a scale with its per-scale flags.
class TWeightingForScale : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(qint32 IdWeightingType READ IdWeightingType WRITE SetIdWeightingType)
    Q_PROPERTY(qint32 IdScale READ IdScale WRITE SetIdScale)
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
    Q_PROPERTY(bool IsDefault READ IsDefault WRITE SetIsDefault)
    Q_PROPERTY(bool IsSeries READ IsSeries WRITE SetIsSeries)
    Q_PROPERTY(bool IsDouble READ IsDouble WRITE SetIsDouble)

public:
    TWeightingForScale();

    // Base fields and the six own fields; the callback is not copied.
    void CopyFrom(const TWeightingForScale& source);
    // A new assignment (ID 0) of the type: its name, dates and active flag,
    // default, series and two-pass off.
    void AssignFromWeightingType(const TWeightingType& weightingType);

    qint32 IdWeightingType() const { return idWeightingType_; }
    qint32 IdScale() const { return idScale_; }
    bool IsActive() const { return isActive_; }
    bool IsDefault() const { return isDefault_; }
    bool IsSeries() const { return isSeries_; }
    bool IsDouble() const { return isDouble_; }

    void SetIdWeightingType(qint32 value);
    void SetIdScale(qint32 value);
    void SetIsActive(bool value);
    // Setting the default on calls OnDefaultChanged, which switches the other
    // defaults of the scale off.
    void SetIsDefault(bool value);
    void SetIsSeries(bool value);
    void SetIsDouble(bool value);

    std::function<void(TWeightingForScale* sender, qint32 idScale)> OnDefaultChanged;

private:
    template <typename T> void Change(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        SetIsModified(true);
    }

    qint32 idWeightingType_ = 0;
    qint32 idScale_ = 0;
    bool isActive_ = true;
    bool isDefault_ = false;
    bool isSeries_ = false;
    bool isDouble_ = false;
};

using TWeightingForScalePtr = std::shared_ptr<TWeightingForScale>;
using TWeightingForScaleList = QList<TWeightingForScalePtr>;

// A scale as the master row of its weighing-type assignments. Scale rows are
// never written from here; only their assignments are.
class TScaleWeighting : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)

public:
    TScaleWeighting();

    void CopyFrom(const TScaleWeighting& source);
    // Base fields of a scale and its active flag.
    void AssignFromScale(const TItemDBBase& scale, bool isActive);
    // Hands the ID to every assignment; always marks modified.
    void SetId(qint32 value) override;

    bool IsActive() const { return isActive_; }
    void SetIsActive(bool value);

    TWeightingForScaleList& Weightings() { return weightings_; }
    const TWeightingForScaleList& Weightings() const { return weightings_; }

private:
    bool isActive_ = true;
    TWeightingForScaleList weightings_;
};

using TScaleWeightingPtr = std::shared_ptr<TScaleWeighting>;
using TScaleWeightingList = QList<TScaleWeightingPtr>;
