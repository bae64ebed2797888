#pragma once

#include "uReportDataset.h"
#include "uReportModel.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

// One run of a template: the template copy the run may change (band
// visibility and row counts, texts, the page), the variables, the datasets
// with their field aliases, the value callback and the hooks. The caller
// keeps the datasets alive until the report is laid out.
class TReportRun {
public:
    // Answers a name the template's variables do not hold; false: unknown.
    using TValueCallback = std::function<bool(const QString& name, QVariant& value)>;
    // Called once before the layout, with the run's template.
    using TBeginDocumentHook = std::function<void(TReportTemplate& report)>;
    // Called for a copy of each object before it is laid out in a band; the
    // copy may be changed (made invisible, given a text, even another kind).
    using TBeforePrintHook = std::function<void(TReportObject& object, const TReportBand& band)>;

    struct TDatasetBinding {
        const IReportDataset* Dataset = nullptr;
        QHash<QString, QString> FieldByAlias; // upper-cased alias -> field name
    };

    explicit TReportRun(TReportTemplate report = {}) : Report(std::move(report)) {}

    TReportTemplate& Template() { return Report; }
    const TReportTemplate& Template() const { return Report; }

    void SetVariable(const QString& name, const QVariant& value);
    // The run's value, else the template's default; false when neither has the name.
    bool Variable(const QString& name, QVariant& value) const;
    void SetValueCallback(TValueCallback callback) { ValueCallback_ = std::move(callback); }
    const TValueCallback& ValueCallback() const { return ValueCallback_; }

    void SetDataset(const QString& name, const IReportDataset* dataset);
    // "field_97=COL3": the template's COL3 of that dataset reads field_97.
    bool AddAlias(const QString& dataset, const QString& alias);
    void ClearAliases(const QString& dataset);
    const TDatasetBinding* Dataset(const QString& name) const;

    bool SetBandVisible(const QString& band, bool visible);
    bool SetBandRowCount(const QString& band, int rows);
    bool SetBandDataset(const QString& band, const QString& dataset);
    void SetPage(const TReportPageSetup& page) { Report.Page = page; }

    void OnBeginDocument(TBeginDocumentHook hook) { BeginDocument_ = std::move(hook); }
    void OnBeforePrint(TBeforePrintHook hook) { BeforePrint_ = std::move(hook); }
    const TBeginDocumentHook& BeginDocumentHook() const { return BeginDocument_; }
    const TBeforePrintHook& BeforePrintHook() const { return BeforePrint_; }

private:
    TReportTemplate Report;
    QHash<QString, QVariant> Variables;       // upper-cased name
    QHash<QString, TDatasetBinding> Datasets; // upper-cased name
    TValueCallback ValueCallback_;
    TBeginDocumentHook BeginDocument_;
    TBeforePrintHook BeforePrint_;
};
