/*
 * Keeps one weight frame plus a list of attribute frames in step with the weighing item of the
 * scale. A change of weighing type, a refresh or a reloaded first pass goes through the same
 * cycle: free the frames, change the weighing or its values if needed, build the frames again. The
 * frames work on raw pointers into Scale.ListAttributeValues, so they have to be gone before that
 * list is refilled. Enter travels from each frame back to FrameKeyDown, which picks the next
 * focus, and an element's tare travels through ApplyElementTare into FElementTare and the tare
 * field. The surrounding window is reached through optional callbacks, tested before each call.
 */
#include "frmScalePanel.h"

#include "cItemCustomScaleWeighing.h"
#include "cManagerCustomElement.h"
#include "cManagerCustomScale.h"
#include "cManagerSettings.h"
#include "cManagerWeightingTypes.h"
#include "frameAncestorForAttribute.h"
#include "frameAttributeDoubleWgt.h"
#include "frameAttributeFactory.h"
#include "frameAttributeSeriesID.h"
#include "frameAttributeTextEdit.h"
#include "frameAttributeWeight.h"
#include "frmAppMessages.h"
#include "frmScaleLayout.h"
#include "uAttributeDataType.h"
#include "uMessageTexts.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeySequence>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// Tares closer to zero than this count as no tare, so rounding noise in a double does not pass for
// an entered value.
constexpr double Epsilon = 1e-6;

// The two data types that take function keys. The 21 here is a data type; ElementLinkAttribute has
// the same number but is an attribute type.
bool IsComboDataType(qint32 dataType) {
    return dataType == 16 || dataType == 21;
}

// Goes through text so that a decimal comma is accepted too: "12,5" becomes 12.5. Null, empty or
// unreadable input gives 0, and so does a number with both separators, because "1,234.5" turns
// into "1.234.5", which does not parse.
double ToDouble(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return 0;
    bool ok = false;
    const double number = value.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? number : 0;
}

} // namespace

// Layout, scale and window are only referenced, not owned; they have to outlive the panel, whose
// destructor still takes frames out of the layout and actions off the window.
TScaleAttributePanel::TScaleAttributePanel(TScaleWindowLayout& layout, TCustomScaleWeighing& scale,
                                           QWidget* window)
    : QObject(window), L(layout), Scale(scale), Window(window) {
    L.scrollBoxData->viewport()->installEventFilter(this);
    ElementAttribute = [](qint32 elementId, qint32 attributeTypeId) {
        TResultRec result;
        TManagerCustomElement::GetInstance()->GetFirstAttrValue(elementId, attributeTypeId, result);
        return result.IsOk ? result.ValueVar : QVariant();
    };
}

// The weight frame is not in FFrames, so FreeAttributeFrames leaves it alone and it needs its own
// delete.
TScaleAttributePanel::~TScaleAttributePanel() {
    FreeAttributeFrames();
    delete FWeightFrame;
}

// Creates the frame once; a later call returns at once, so the showTare of the first call stands.
void TScaleAttributePanel::CreateWeightFrame(bool showTare) {
    if (FWeightFrame)
        return;
    FWeightFrame = new TFormAttributeWeight(L.scrollContent, showTare, &Scale);
    // The type id is passed by value, so WeighingTypeChanged still has it after resetting the
    // weighing item it was read from.
    FWeightFrame->SetOnWeighingTypeChanged(
        [this](QObject*) { WeighingTypeChanged(Scale.WeightingItem.IdWeightingType()); });
    FWeightFrame->SetOnRefresh([this](QObject*) { RefreshFrames(); });
    FWeightFrame->OnEditorKeyDown = [this](QWidget*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key comes in by reference; writing 0 tells the caller that Enter has been used
            // up.
            key = 0;
            FrameKeyDown(FWeightFrame);
        }
    };
    // Position 0 keeps it above every attribute frame, since AddFrame inserts just before the last
    // layout item.
    L.frameStack->insertWidget(0, FWeightFrame);
    FWeightFrame->show();
}

// Does nothing once a type is chosen. With a weight frame the choice is made in its combo; without
// one it is read from the manager and applied directly, and an empty assignment list then ends in
// type 0.
void TScaleAttributePanel::SelectDefaultWeighingType() {
    if (Scale.WeightingItem.IdWeightingType() > 0)
        return;
    if (FWeightFrame) {
        // Choosing in the combo raises the type change through the frame.
        QComboBox* combo = FWeightFrame->cmbElemType;
        // Combo row i stands for ScaleWeighingTypes[i], so the index can be used for both; the
        // double bound guards against lists of different length.
        for (int i = 0; i < FWeightFrame->ScaleWeighingTypes.size() && i < combo->count(); ++i)
            if (FWeightFrame->ScaleWeighingTypes[i]->IsDefault()) {
                combo->setCurrentIndex(i);
                break;
            }
        if (combo->count() > 0 && combo->currentIndex() < 0)
            combo->setCurrentIndex(0);
        // Nothing to choose: the window says why it cannot weigh.
        if (combo->count() == 0 && OnWeighingTypeState)
            OnWeighingTypeState(false);
        return;
    }
    TWeightingForScaleList assignments;
    TManagerWeightingTypes::GetInstance()->GetActiveWeightingTypesForScale(Scale.Id(), 0, assignments);
    qint32 chosen = 0;
    for (const auto& assignment : assignments)
        if (assignment->IsDefault()) {
            chosen = assignment->IdWeightingType();
            break;
        }
    // No assignment is marked as default: the first one is taken.
    if (chosen <= 0 && !assignments.isEmpty())
        chosen = assignments.first()->IdWeightingType();
    WeighingTypeChanged(chosen);
}

// Leaves a weighing that already has an id untouched, as its type must not change under it.
void TScaleAttributePanel::ReloadWeighingTypes() {
    if (!FWeightFrame || Scale.WeightingItem.Id() > 0)
        return;
    // Read before the rebinding, which may alter the type held by the weighing item.
    const qint32 before = Scale.WeightingItem.IdWeightingType();
    FWeightFrame->UnbindAttribute();
    FWeightFrame->BindAttribute();
    bool stillOffered = false;
    // A type counts as offered only while its assignment is active: with type 5 chosen and its
    // assignment now inactive, stillOffered stays false and the type is dropped.
    for (const TWeightingForScalePtr& assignment : FWeightFrame->ScaleWeighingTypes)
        stillOffered = stillOffered || (assignment->IsActive() && assignment->IdWeightingType() == before);
    // Setting type 0 also removes the old frames, and without it SelectDefaultWeighingType would
    // return early because a type still seems chosen.
    if (before > 0 && !stillOffered)
        WeighingTypeChanged(0);
    SelectDefaultWeighingType();
    // Reported once more at the end, because no type change is raised when the old type was kept.
    if (OnWeighingTypeState)
        OnWeighingTypeState(Scale.WeightingItem.IdWeightingType() > 0);
}

bool TScaleAttributePanel::HasWeighingTypes() const {
    return FWeightFrame && FWeightFrame->cmbElemType->count() > 0;
}

// The order matters: the frames go first, while the old values are still in the list and their
// callbacks can be cleared, then the list is filled for the new type, then frames are built on the
// new values. A negative id is stored as 0, for which no frames are built.
void TScaleAttributePanel::WeighingTypeChanged(qint32 idWeightingType) {
    TCustomWeighting& weighing = Scale.WeightingItem;
    weighing.ResetForNewWeighing();
    weighing.SetIdWeightingType(qMax(0, idWeightingType));
    FreeAttributeFrames();
    TManagerCustomScale::GetInstance()->BuildAttributeValues(weighing.IdWeightingType(),
                                                             Scale.ListAttributeValues);
    BuildAttributeFrames(false);
    if (OnWeighingTypeState)
        OnWeighingTypeState(weighing.IdWeightingType() > 0);
}

void TScaleAttributePanel::RefreshFrames() {
    // Takes the focus off the editors before they are deleted.
    FocusScrollBox();
    // Freeing and building both set FElementTare to 0, so it is kept here and put back as the last
    // step, after OnRefreshed has run.
    const double elementTare = FElementTare;
    FreeAttributeFrames();
    BuildAttributeFrames(false);
    if (OnWeighingTypeState)
        OnWeighingTypeState(Scale.WeightingItem.IdWeightingType() > 0);
    if (OnRefreshed)
        OnRefreshed();
    FElementTare = elementTare;
}

// Builds the frames in focus order: two-pass, series, then one per attribute value. Expects the
// old frames to be freed already, since it only appends to FFrames. With no type chosen just the
// modified flags and the preview list are brought up to date.
void TScaleAttributePanel::BuildAttributeFrames(bool modified) {
    FElementTare = 0;
    // No progress window with its event processing here: a reading that
    // arrives while the stack is half built must not start a weighing.
    L.scrollContent->setUpdatesEnabled(false);
    // Number of the next function key slot; it advances only for dictionary and element frames, so
    // other frames leave no gap in the keys.
    int counter = 1;
    if (Scale.WeightingItem.IdWeightingType() > 0) {
        if (FWeightFrame && FWeightFrame->IsTwoPassWeighingType()) {
            FTwoPassFrame = new TFormAttributeDoubleWgt(L.scrollContent, Scale.IdComponentSize(), true,
                                                        &Scale.WeightingItem);
            FTwoPassFrame->OnClear = [this](QObject*) { TwoPassCleared(); };
            FTwoPassFrame->OnSearchDone = [this](QObject*) { ReloadWeighing(); };
            AddFrame(FTwoPassFrame);
        }
        if (FWeightFrame && FWeightFrame->IsSeriesWeighingType()) {
            FSeriesFrame = new TFormAttributeSeriesID(L.scrollContent, Scale.IdComponentSize(), true, 0);
            FSeriesFrame->OnNewSeries = [this](TFormAttributeSeriesID*) { NewSeriesClick(); };
            FSeriesFrame->OnCloseSeries = [this](TFormAttributeSeriesID*) { CloseSeriesClick(); };
            FSeriesFrame->OnTextProblem = [this](const QString& reason) { TextProblem(reason); };
            AddFrame(FSeriesFrame);
        }
        for (const TWeightingAttribTypeValuePtr& value : Scale.ListAttributeValues) {
            TFormAncestorForAttribute* frame = CreateAttributeFrame(
                value->IdDataType(), L.scrollContent, Scale.IdComponentSize(), value.get(), Scale.Id());
            // A value without an editor frame is skipped here but still gets a preview row, so an
            // index into FFrames is not an index into the value list.
            if (!frame)
                continue;
            frame->setObjectName(QStringLiteral("frameAttr_%1").arg(value->IdAttributeType()));
            // Guarded by a QPointer because FreeAttributeFrames does not clear this callback, so
            // the value may still call it when the panel has gone. OnValueChanged below can
            // capture the plain pointer, as it is cleared there.
            value->OnBindError = [panel = QPointer<TScaleAttributePanel>(this)](const QString&,
                                                                                const QString& reason) {
                if (panel)
                    panel->TextProblem(reason);
            };
            frame->SaveConstants = true;
            if (IsComboDataType(value->IdDataType()))
                AssignFunctionKeys(frame, value->IdDataType(), counter);
            if (value->IdDataType() == 21 && value->HasTare())
                value->OnValueChanged = [this](TWeightingAttribTypeValue* sender) {
                    ApplyElementTare(sender);
                };
            AddFrame(frame);
        }
    }
    // Done after the frames are created, so any flag set while they were bound is overwritten.
    for (const TWeightingAttribTypeValuePtr& value : Scale.ListAttributeValues)
        value->SetIsModified(modified);
    L.scrollContent->setUpdatesEnabled(true);
    RefreshPreviewList(false);
}

void TScaleAttributePanel::TextProblem(const QString& reason) {
    if (OnTextProblem)
        OnTextProblem(reason);
}

void TScaleAttributePanel::AddFrame(TFormAncestorForAttribute* frame) {
    frame->OnEditorKeyDown = [this, frame](QWidget*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            FrameKeyDown(frame);
        }
    };
    // The stretch stays last, so frames stack from the top.
    L.frameStack->insertWidget(L.frameStack->count() - 1, frame);
    frame->show();
    FFrames.append(frame);
}

// Slot 1 gives F2 and slot 11 gives F12, because the counter is added to F1. The plain key
// triggers the frame's search and Shift with the same key its add action; frames past the last
// slot get no keys.
void TScaleAttributePanel::AssignFunctionKeys(TFormAncestorForAttribute* frame, qint32 dataType,
                                              int& counter) {
    if (counter < 1 || counter > MaxFunctionKeyFrames)
        return;
    const int key = Qt::Key_F1 + counter;
    const auto bind = [this](QAction* action, const QKeySequence& sequence) {
        // A frame may lack one of the two actions; the other is still bound, and the slot is used
        // up either way.
        if (!action)
            return;
        action->setText(sequence.toString(QKeySequence::NativeText));
        action->setShortcut(sequence);
        // The key works anywhere in this scale window, not only in the frame.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        Window->addAction(action);
        FKeyActions.append(action);
    };
    bind(frame->findChild<QAction*>(dataType == 21 ? QStringLiteral("actAddElement")
                                                   : QStringLiteral("actAddDictionary")),
         QKeySequence(Qt::SHIFT | key));
    bind(frame->findChild<QAction*>(QStringLiteral("actSearch")), QKeySequence(key));
    ++counter;
}

// Undoes BuildAttributeFrames. The value objects themselves stay in the scale's list; only their
// change callbacks are cleared.
void TScaleAttributePanel::FreeAttributeFrames() {
    FElementTare = 0;
    // The actions were found among the frames' children and die with them, so they have to leave
    // the window and FKeyActions before the frames are deleted.
    for (QAction* action : FKeyActions)
        Window->removeAction(action);
    FKeyActions.clear();
    for (const auto& value : Scale.ListAttributeValues)
        value->OnValueChanged = nullptr;
    while (!FFrames.isEmpty()) {
        TFormAncestorForAttribute* frame = FFrames.takeLast();
        frame->UnbindAttribute();
        frame->hide();
        L.frameStack->removeWidget(frame);
        delete frame;
    }
    // Both pointed to frames just deleted through FFrames; the getters rely on null meaning that
    // there is no such frame.
    FTwoPassFrame = nullptr;
    FSeriesFrame = nullptr;
}

void TScaleAttributePanel::ClearAttributeFrames(bool clear) {
    if (Scale.NumberedSeriesStored) {
        // The save stored the offered series under the number it took,
        // which is not the one offered when another station was faster.
        if (FSeriesFrame)
            FSeriesFrame->SetSeriesText(Scale.NumberedSeriesName);
        Scale.NumberedSeriesName.clear();
        Scale.NumberedSeriesStored = false;
    }
    // The weight frame is reset after all the others. The element tare is forgotten only on a full
    // clear, so with clear false it still applies to the next weighing.
    for (auto it = FFrames.crbegin(); it != FFrames.crend(); ++it)
        (*it)->ResetValue(clear);
    if (FWeightFrame)
        FWeightFrame->ResetValue(clear);
    if (clear)
        FElementTare = 0;
}

void TScaleAttributePanel::SetFramesLive(bool live) {
    FLive = live;
    for (TFormAncestorForAttribute* frame : FFrames)
        frame->SaveConstants = live;
}

void TScaleAttributePanel::ShowValues() {
    for (TFormAncestorForAttribute* frame : FFrames)
        frame->ShowValue();
    // The rows still match the values, so only their texts are renewed.
    RefreshPreviewList(true);
}

// Index 0 is the first frame below the weight frame. False means there is no such frame, which
// lets the caller fall back; true does not tell whether the editor took the focus.
bool TScaleAttributePanel::FocusFrame(int index) {
    if (index < 0 || index >= FFrames.size())
        return false;
    FFrames[index]->FocusEditor();
    return true;
}

// Tries the tare field, then the first attribute frame, then the weight frame's own editor.
void TScaleAttributePanel::FocusFirstEditor() {
    if (FWeightFrame && FWeightFrame->FocusTare())
        return;
    if (!FocusFrame(0) && FWeightFrame)
        FWeightFrame->FocusEditor();
}

void TScaleAttributePanel::FocusScrollBox() {
    if (L.scrollBoxData->isVisible() && L.scrollBoxData->isEnabled())
        L.scrollBoxData->setFocus();
}

void TScaleAttributePanel::FrameKeyDown(TFormAncestorForAttribute* frame) {
    // The weight frame stands before the first frame of the list.
    const int index = frame == FWeightFrame ? -1 : static_cast<int>(FFrames.indexOf(frame));
    // indexOf also gives -1 for a frame not in the list; without this check such a frame would be
    // treated as the weight frame.
    if (index < 0 && frame != FWeightFrame)
        return;
    if (frame->FocusEditor())
        return;
    // With the weight frame's -1 this leads to frame 0. With three frames, Enter in the last one
    // (index 2) fails the test and goes on to the weighing button, and if that does not take the
    // focus, back to the first editor.
    if (index + 1 < FFrames.size()) {
        FFrames[index + 1]->FocusEditor();
        return;
    }
    if (FocusWeighingButton && FocusWeighingButton())
        return;
    FocusFirstEditor();
}

// A tare in the field wins over the element's tare: 3 in the field gives 3, while 0 or an empty,
// disabled or hidden field gives FElementTare. isHidden() is true only for a field hidden itself,
// so the value also counts while the window is not on screen.
double TScaleAttributePanel::GetHandTare() const {
    double tare = 0;
    if (FWeightFrame && FWeightFrame->seTare->isEnabled() && !FWeightFrame->seTare->isHidden() &&
        !FWeightFrame->seTare->text().trimmed().isEmpty())
        tare = FWeightFrame->seTare->value();
    return std::abs(tare) < Epsilon ? FElementTare : tare;
}

// Writes under the same conditions under which GetHandTare reads, so a field that is switched off
// keeps its content.
void TScaleAttributePanel::SetTareField(double value) {
    if (FWeightFrame && FWeightFrame->seTare->isEnabled() && !FWeightFrame->seTare->isHidden())
        FWeightFrame->seTare->setValue(value);
}

int TScaleAttributePanel::GetWeighingKind() const {
    const int pass = FTwoPassFrame ? FTwoPassFrame->GetSelectedPass() : 0;
    // A single weighing on the indicator that counts its passes by the
    // weighing's ID.
    if (pass == 0 && Scale.IdMeasurer() == PassByIdMeasurer)
        return Scale.WeightingItem.Id() > 0 ? 2 : 1;
    return pass;
}

bool TScaleAttributePanel::IsTwoPassWeighingType() const {
    return FWeightFrame && FWeightFrame->IsTwoPassWeighingType();
}

qint32 TScaleAttributePanel::GetSelectedSeriesId() const {
    TItemDBBase* series = FSeriesFrame ? FSeriesFrame->SelectedSeries() : nullptr;
    return series ? series->Id() : 0;
}

QString TScaleAttributePanel::GetSeriesText() const {
    return FSeriesFrame ? FSeriesFrame->SeriesText().trimmed() : QString();
}

// Keeps the frames and the weighing type's value list; only the weighing item and the shown values
// start afresh.
void TScaleAttributePanel::TwoPassCleared() {
    Scale.WeightingItem.ResetForNewWeighing();
    ClearAttributeFrames(true);
    FocusFirstEditor();
}

// Frees the frames before loading, because LoadWeighing gets the whole scale and may replace the
// values the frames point to.
void TScaleAttributePanel::ReloadWeighing() {
    FreeAttributeFrames();
    TResultRec result;
    TManagerCustomScale::GetInstance()->LoadWeighing(Scale, false, result);
    BuildAttributeFrames(false);
}

// Receipt and series end come before the clearing, which resets the series frame along with the
// others. Without a selected series nothing happens, not even the clearing.
void TScaleAttributePanel::NewSeriesClick() {
    const qint32 seriesId = GetSelectedSeriesId();
    if (seriesId <= 0)
        return;
    PrintSeriesReceipt();
    EndSeriesOnScale(seriesId);
    ClearAttributeFrames(true);
}

void TScaleAttributePanel::CloseSeriesClick() {
    if (Scale.WeightingItem.IdLastSavedWeighing > 0 && !ShowQuestionMessage(strtxtFormScale022()))
        return;
    PrintSeriesReceipt();
    // Unlike NewSeriesClick, closing goes on without a selected series: only the end on the scale
    // needs an id.
    if (const qint32 seriesId = GetSelectedSeriesId(); seriesId > 0)
        EndSeriesOnScale(seriesId);
    ClearAttributeFrames(true);
    TManagerCustomScale* logic = TManagerCustomScale::GetInstance();
    if (FSeriesFrame && logic->NextSeriesName) {
        // Has to follow ClearAttributeFrames, which empties NumberedSeriesName after a stored
        // series and resets the series frame, and so would wipe out the new offer.
        Scale.NumberedSeriesName = logic->NextSeriesName();
        Scale.NumberedSeriesStored = false;
        FSeriesFrame->SetSeriesText(Scale.NumberedSeriesName);
    }
}

// Needs a weighing stored earlier and automatic series printing in the settings; otherwise it
// returns without a message.
void TScaleAttributePanel::PrintSeriesReceipt() {
    const qint32 lastSaved = Scale.WeightingItem.IdLastSavedWeighing;
    const TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    if (lastSaved <= 0 || !settings || !settings->IsSeriesAutoPrint())
        return;
    TReceiptRequest request;
    request.IdWeighing = lastSaved;
    request.AsSeries = true;
    request.ReceiptSelector = 0; // the main receipt only
    request.Print = true;
    request.Silent = true;
    // The receipt may answer after the panel has gone.
    TManagerCustomScale::GetInstance()->PrintReceiptLogged(
        request, Scale.Id(), [panel = QPointer<TScaleAttributePanel>(this)](const QString& warning) {
            if (panel && panel->OnReceiptWarning)
                panel->OnReceiptWarning(warning);
        });
}

void TScaleAttributePanel::EndSeriesOnScale(qint32 seriesId) {
    TManagerCustomScale* logic = TManagerCustomScale::GetInstance();
    if (logic->UpdateEweighingSeries)
        logic->UpdateEweighingSeries(Scale.Id(), seriesId);
}

// Blank names are refused, yet the comparison uses the name as given, so case and outer spaces
// count: "Plate" does not find "plate". Returns false when no text frame matches.
bool TScaleAttributePanel::FillTextAttributeByName(const QString& name, const QString& text) {
    if (name.trimmed().isEmpty())
        return false;
    for (TFormAncestorForAttribute* frame : FFrames) {
        auto* textFrame = qobject_cast<TFormAttributeTextEdit*>(frame);
        if (!textFrame || textFrame->GetAttributeName() != name)
            continue;
        textFrame->SetValueText(text);
        RefreshPreviewList(true);
        return true;
    }
    return false;
}

// A cleared element gives tare 0, which is also written to the field so that the previous
// element's tare does not stay behind.
void TScaleAttributePanel::ApplyElementTare(TWeightingAttribTypeValue* value) {
    if (!value)
        return;
    double tare = 0;
    const QVariant chosen = value->AttrValue();
    if (!chosen.isNull() && ElementAttribute) {
        const qint32 elementId = chosen.toInt();
        tare = ToDouble(ElementAttribute(elementId, ElementTareAttribute));
        // Values of this kind may borrow the tare of a linked element. If element 40 has tare 0
        // and links to element 57 with tare 2.5, the result is 2.5. Only one link is followed.
        if (std::abs(tare) < Epsilon && value->IdKind() == LinkedTareKind) {
            const qint32 linked = ElementAttribute(elementId, ElementLinkAttribute).toInt();
            if (linked > 0)
                tare = ToDouble(ElementAttribute(linked, ElementTareAttribute));
        }
    }
    FElementTare = tare;
    SetTareField(tare);
}

void TScaleAttributePanel::RefreshPreviewList(bool update) {
    QTreeWidget* list = L.lstPreview;
    if (!L.pcMain->isTabVisible(L.pcMain->indexOf(L.tsPreviewMode)) || list->columnCount() != 2)
        return;
    // Until the window's first weighing there is no net to show.
    const double net = Scale.WeightingItem.LastValueNet;
    // With accuracy 2 a net of 12.5 shows as "12.50"; a negative accuracy is treated as 0
    // decimals.
    const QString netText = net <= TCustomWeighting::NoLastValue
                                ? QString()
                                : QString::number(net, 'f', qMax(0, Scale.Accuracy()));
    list->setUpdatesEnabled(false);
    if (update) {
        if (list->topLevelItemCount() > 0)
            list->topLevelItem(0)->setText(1, netText);
        // Row 0 is the net, so value i sits in row i + 1. For an empty list the count is -1 and
        // the loop does not run; values without a row are left out until the list is rebuilt.
        const int rows =
            qMin(list->topLevelItemCount() - 1, static_cast<int>(Scale.ListAttributeValues.size()));
        for (int i = 0; i < rows; ++i)
            list->topLevelItem(i + 1)->setText(1, Scale.ListAttributeValues.at(i)->AttrValueAsString());
    } else {
        list->clear();
        const auto addRow = [list](const QString& caption, const QString& value) {
            auto* row = new QTreeWidgetItem(list);
            row->setText(0, caption);
            row->setText(1, value);
            row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        };
        addRow(strtxtAttrWgtValueNet(), netText);
        for (const TWeightingAttribTypeValuePtr& value : Scale.ListAttributeValues)
            addRow(value->Name(), value->AttrValueAsString());
    }
    list->setUpdatesEnabled(true);
}

// Replaces the scroll area's own wheel handling with a fixed step: a usual wheel notch of 120
// moves the bar by 120 / 5 = 24, upwards for a positive delta. The scroll bar limits the value to
// its range, and returning true keeps the viewport from scrolling a second time.
bool TScaleAttributePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == L.scrollBoxData->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        QScrollBar* bar = L.scrollBoxData->verticalScrollBar();
        bar->setValue(bar->value() - static_cast<int>(std::lround(wheel->angleDelta().y() / 5.0)));
        return true;
    }
    return QObject::eventFilter(watched, event);
}
