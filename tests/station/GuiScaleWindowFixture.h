#pragma once

// A scale window on a real database: scales, weighing types and attributes
// seeded by SQL, the scale's keys in a settings file of the test's data
// folder, and an MDI workspace to host the windows.
#include "Transmission.h"
#include "cConnectionFb.h"
#include "cManagerCustomElement.h"
#include "cManagerCustomScale.h"
#include "cManagerDbSettings.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerScaleTransmission.h"
#include "cManagerScales.h"
#include "cManagerSettings.h"
#include "cManagerUsers.h"
#include "cManagerWeightingTypes.h"
#include "cServiceScale.h"
#include "frmAncestorForMDIChild.h"
#include "frmScale.h"
#include "indRegistry.h"
#include "support/FirebirdTestDb.h"
#include "support/WaitUntil.h"
#include "uIniXml.h"

#include <QCoreApplication>
#include <QMap>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <memory>

// A driver whose readings the test sets; Feed raises the reading event as
// a driver does after parsing a frame. It stands in where the reading rules
// are checked one reading at a time; the end-to-end test uses a real driver.
class TFakeTransmission : public TTransmission {
public:
    static inline TFakeTransmission* Last = nullptr;
    static inline bool OpenSucceeds = true;

    TFakeTransmission() { Last = this; }
    ~TFakeTransmission() override {
        if (Last == this)
            Last = nullptr;
    }
    bool Poll() override { return true; }
    bool IsConnected() const override { return Opened; }
    bool Open() override { return Opened = OpenSucceeds; }
    void Close() override { Opened = false; }
    QString ClassName() const override { return QStringLiteral("TFakeTransmission"); }
    bool IsLinkClosed() const override { return !Opened; }
    bool OpenLink() override { return true; }
    void CloseLink() override {}
    qint64 WriteLink(const QByteArray& data) override { return data.size(); }
    bool IsTcp() const override { return false; }
    QString LinkDescription() const override { return QStringLiteral("fake"); }

    int Feed(double gross, double net, bool stable, int weightKind = 1, bool valid = true,
             bool alive = true) {
        Gross = gross;
        Net = net;
        Tare = gross - net;
        Stable = stable;
        WeightKind = weightKind;
        Valid = valid;
        Alive = alive;
        OutOfRange = false;
        return NotifyChange();
    }

    bool Opened = false;
};

class ScaleWindowDbTest : public LocalDatabaseTest {
protected:
    // Indicator type whose driver the fake replaces in these tests.
    static constexpr qint32 FakeMeasurer = 55;
    static constexpr qint32 ScaleId = 3;
    static constexpr qint32 TypeId = 700;
    static constexpr qint32 TextAttribute = 1001;
    // The window stores on its worker and hears the answer on the event
    // loop; a save on the test's database answers well within this.
    static constexpr int SaveMs = 30000;

    void SetUp() override {
        LocalDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        settingsFile = dataFolder.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
        TManagerScales::GetInstance()->SetSettingsFileName(settingsFile);
        workspace = std::make_unique<TMdiWorkspace>();
        workspace->resize(900, 700);
        workspace->show();
    }

    void TearDown() override {
        if (workspace)
            for (QMdiSubWindow* frame : workspace->subWindowList())
                if (auto* window = qobject_cast<TFormAncestorForScale*>(frame->widget()))
                    window->CloseForced();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        workspace.reset();
        RegisterIndicatorDrivers();
        TManagerScales::ReleaseInstance();
        TManagerWeightingTypes::ReleaseInstance();
        TManagerCustomScale::ReleaseInstance();
        TManagerDbSettings::ReleaseInstance();
        TManagerDictionaries::ReleaseInstance();
        TManagerCustomElement::ReleaseInstance();
        TManagerElemAttribTypes::ReleaseInstance();
        TManagerUsers::ReleaseInstance();
        LocalDatabaseTest::TearDown();
    }

    // A scale row plus its keys; IS_ACTIVE and the unit are always set.
    void AddScale(qint32 id, const QString& name, const QMap<QString, QString>& keys) {
        if (id != 2)
            Sql(QStringLiteral("INSERT INTO SCALES (ID, NAME, IS_DELETED) VALUES (%1, '%2', 0)")
                    .arg(id)
                    .arg(name));
        TIniXml xml(settingsFile);
        xml.WriteString(TServiceScale::ScaleKeyPath(id, QStringLiteral("IS_ACTIVE")), QStringLiteral("1"));
        xml.WriteString(TServiceScale::ScaleKeyPath(id, QStringLiteral("ID_UNIT")), QStringLiteral("23"));
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            xml.WriteString(TServiceScale::ScaleKeyPath(id, it.key()), it.value());
        ASSERT_TRUE(xml.Save().IsOk);
        TManagerScales::GetInstance()->SetReloadNeeded(true);
    }
    // A weighing type, assigned to the scale (as its default unless told).
    void AddWeighingType(qint32 scaleId, qint32 typeId, const QString& name, bool isDefault = true,
                         bool twoPass = false) {
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_TYPES (ID, NAME, IS_ACTIVE, IS_DELETED) VALUES (%1, '%2', 1, 0)")
                .arg(typeId)
                .arg(name));
        Sql(QStringLiteral(
                "INSERT INTO SCALE_WEIGHT_TYPES (ID, ID_SCALE, ID_WEIGHTING_TYPE, IS_ACTIVE, IS_DEFAULT, "
                "IS_SERIES, IS_DOUBLE, IS_DELETED) VALUES (%1, %2, %3, 1, %4, 0, %5, 0)")
                .arg(typeId + scaleId)
                .arg(scaleId)
                .arg(typeId)
                .arg(isDefault ? 1 : 0)
                .arg(twoPass ? 1 : 0));
    }
    void AddAttribute(qint32 typeId, qint32 attributeId, const QString& name, qint32 dataType, int order,
                      bool required, qint32 kind = 0, bool constant = false) {
        Sql(QStringLiteral(
                "UPDATE OR INSERT INTO ATTRIBUTE_TYPES (ID, NAME, ID_DICT_DATA_TYPE, ID_KIND, IS_ACTIVE, "
                "IS_DELETED) VALUES (%1, '%2', %3, %4, 1, 0) MATCHING (ID)")
                .arg(attributeId)
                .arg(name)
                .arg(dataType)
                .arg(kind));
        Sql(QStringLiteral(
                "INSERT INTO WEIGHTING_ATTR_TYPES (ID_WEIGHTING_TYPE, ID_ATTRIBUTE_TYPE, NUMBER_ON_LIST, "
                "IS_UNIQUE, IS_REQUIRED, IS_CONSTANT, IS_ACTIVE, IS_DELETED) VALUES (%1, %2, %3, 0, %4, %5, "
                "1, 0)")
                .arg(typeId)
                .arg(attributeId)
                .arg(order)
                .arg(required ? 1 : 0)
                .arg(constant ? 1 : 0));
    }
    // The usual scale of these tests: the fake driver, a required text.
    // The fake answers for the serial driver class of that indicator type.
    void AddFakeScale(const QMap<QString, QString>& extraKeys = {}, qint32 measurer = FakeMeasurer) {
        const TScaleDriverRow* row = TManagerScaleTransmission::FindDriverRow(measurer);
        ASSERT_TRUE(row && row->SerialClass);
        TDriverRegistry::Instance().Register(QString::fromLatin1(row->SerialClass),
                                             [](TTransmissionEnv, qint32) -> std::unique_ptr<TTransmission> {
                                                 return std::make_unique<TFakeTransmission>();
                                             });
        QMap<QString, QString> keys{{"ID_MEASURER", QString::number(measurer)},
                                    {"ID_MEASURE_CONN", "1"},
                                    {"PORT_COM", "/dev/null-port"},
                                    {"ACCURACY", "2"}};
        for (auto it = extraKeys.cbegin(); it != extraKeys.cend(); ++it)
            keys.insert(it.key(), it.value());
        AddScale(ScaleId, QStringLiteral("Truck scale"), keys);
        AddWeighingType(ScaleId, TypeId, QStringLiteral("Delivery"));
        AddAttribute(TypeId, TextAttribute, QStringLiteral("Ticket"), 17, 1, true);
    }

    TFormScale* Open(qint32 id = ScaleId) {
        auto* window = new TFormScale(id, QStringLiteral("Scale %1").arg(id));
        window->ShowInWorkspace();
        return window;
    }

    // The window's weighing has had its save's answer and its later steps.
    static bool SaveAnswered(TFormScale* window) {
        return !window->Sequence().IsSaving() && !window->Sequence().IsWeighingInProgress();
    }

    QString settingsFile;
    std::unique_ptr<TMdiWorkspace> workspace;
};
