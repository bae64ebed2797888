#pragma once

#include "cItemDBBase.h"
#include "frameAncestorForAttribute.h"

#include <functional>

class QAction;
class QComboBox;
class QToolButton;

// The open weighing series a weighing belongs to: an editable list of the
// active series (the user may also type the name of a new one), with
// buttons that start a new series, finish the chosen one and read the list
// again. The series come from the installed series source.
class TFormAttributeSeriesID : public TFormAncestorForAttribute {
    Q_OBJECT
public:
    TFormAttributeSeriesID(QWidget* owner, int componentSize, bool allowNewClose, qint32 seriesId);
    ~TFormAttributeSeriesID() override;

    bool FocusEditor() override;
    // Reads the list again keeping the chosen series; clearing empties the text.
    void ResetValue(bool clearValues) override;
    void ShowValue() override {}
    void BindAttribute() override {}
    void UnbindAttribute() override {}
    void SetReadOnly(bool) override {}
    qint32 GetAttributeTypeId() const override { return -1; }

    // Refills the list with the active series plus seriesId; the series with
    // that ID (above 0) or with that name (when text is given) becomes the
    // shown one, the last match winning. Without a match the text stays.
    void LoadSeries(qint32 seriesId, const QString& text);

    // The series of the chosen entry; nullptr for a typed name or none.
    TItemDBBase* SelectedSeries() const;
    // The combo's text, trimmed (a typed name of a new series).
    QString SeriesText() const;
    void SetSeriesText(const QString& text);

    QList<std::shared_ptr<TItemDBBase>> SeriesList;
    std::function<void(TFormAttributeSeriesID* sender)> OnNewSeries;
    std::function<void(TFormAttributeSeriesID* sender)> OnCloseSeries;
    // The text holds characters the database cannot store, or a paste would
    // make it longer than a series name may be: the reason, as the save
    // would give it. The text is kept to be corrected.
    std::function<void(const QString& reason)> OnTextProblem;

    QLabel* lblAttrName = nullptr;
    QComboBox* comboBox = nullptr;
    QToolButton* btnNew = nullptr;
    QToolButton* btnClose = nullptr;
    QToolButton* btnRefresh = nullptr;
    QAction* actNew = nullptr;
    QAction* actClose = nullptr;
    QAction* actRefresh = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void RetranslateUi();
    void CheckText();
};
