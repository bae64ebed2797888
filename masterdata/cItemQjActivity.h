/*
 * Holds one activity row of a formula as plain values with change tracking. Every setter runs
 * through the private Change template, which stores a value and marks the row modified only when
 * it differs. Rows are handled through shared pointers, so a list and its users can refer to the
 * same object.
 */
#pragma once

#include "cItemDBBase.h"

#include <QList>
#include <memory>

// One activity of a formula: which activity element runs at which place
// (Nr), with its target and tolerance.
class TItemQjActivity : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(qint32 Nr READ Nr WRITE SetNr)
    Q_PROPERTY(qint32 IdActivity READ IdActivity WRITE SetIdActivity)
    Q_PROPERTY(qint32 IdFormula READ IdFormula WRITE SetIdFormula)
    Q_PROPERTY(QString Desc READ Desc WRITE SetDesc)
    Q_PROPERTY(double Target READ Target WRITE SetTarget)
    Q_PROPERTY(double Tolerance READ Tolerance WRITE SetTolerance)
    Q_PROPERTY(bool IsEnabled READ IsEnabled WRITE SetIsEnabled)
public:
    TItemQjActivity();

    // The common fields (IsModified included) and the seven own ones.
    void CopyFrom(const TItemQjActivity& source);

    qint32 Nr() const { return m_nr; }
    qint32 IdActivity() const { return m_idActivity; }
    qint32 IdFormula() const { return m_idFormula; }
    QString Desc() const { return m_desc; }
    double Target() const { return m_target; }
    double Tolerance() const { return m_tolerance; }
    bool IsEnabled() const { return m_isEnabled; }

    void SetNr(qint32 value) { Change(m_nr, value); }
    void SetIdActivity(qint32 value) { Change(m_idActivity, value); }
    void SetIdFormula(qint32 value) { Change(m_idFormula, value); }
    void SetDesc(const QString& value) { Change(m_desc, value); }
    void SetTarget(double value) { Change(m_target, value); }
    void SetTolerance(double value) { Change(m_tolerance, value); }
    void SetIsEnabled(bool value) { Change(m_isEnabled, value); }

private:
    template <typename T> void Change(T& field, const T& value) {
        // Numbers are compared exactly, without a tolerance: a Target of 0.3 replaced by the
        // computed 0.1 + 0.2 counts as a change. Setting 5 over 5 leaves the modified flag
        // untouched.
        if (field == value)
            return;
        field = value;
        SetIsModified(true);
    }

    // A new row points to no activity or formula yet (both IDs 0) and is disabled until
    // SetIsEnabled(true).
    qint32 m_nr = 0;
    qint32 m_idActivity = 0;
    qint32 m_idFormula = 0;
    QString m_desc;
    double m_target = 0;
    double m_tolerance = 0;
    bool m_isEnabled = false;
};

using TItemQjActivityPtr = std::shared_ptr<TItemQjActivity>;
using TItemQjActivityList = QList<TItemQjActivityPtr>;
