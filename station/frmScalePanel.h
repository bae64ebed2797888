#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QWidget;
class TCustomScaleWeighing;
class TFormAncestorForAttribute;
class TFormAttributeDoubleWgt;
class TFormAttributeSeriesID;
class TFormAttributeWeight;
class TScaleWindowLayout;
class TWeightingAttribTypeValue;

// The column of editor frames of the weighing in progress in a scale
// window's scroll box: one frame per attribute value of the chosen weighing
// type, with the F-key shortcuts of the dictionary and element frames, Enter
// moving from frame to frame, and the values the rest of the window reads
// (hand tare, weighing kind, series).
class TScaleAttributePanel : public QObject {
    Q_OBJECT
public:
    // Frames of dictionary or element values that get F2..F12 / Shift+F2..F12.
    static constexpr int MaxFunctionKeyFrames = 11;
    // Indicator type that counts its passes by the weighing's ID.
    static constexpr qint32 PassByIdMeasurer = 82;
    // Attribute type of an element's tare, and of the element it refers to.
    static constexpr qint32 ElementTareAttribute = 13;
    static constexpr qint32 ElementLinkAttribute = 21;
    static constexpr qint32 LinkedTareKind = 9;

    TScaleAttributePanel(TScaleWindowLayout& layout, TCustomScaleWeighing& scale, QWidget* window);
    ~TScaleAttributePanel() override;

    // The weighing type and hand-tare frame at the top of the stack.
    void CreateWeightFrame(bool showTare);
    TFormAttributeWeight* WeightFrame() const { return FWeightFrame; }
    TFormAttributeDoubleWgt* TwoPassFrame() const { return FTwoPassFrame; }
    TFormAttributeSeriesID* SeriesFrame() const { return FSeriesFrame; }

    // The scale's default weighing type (else its first one) when none is
    // chosen yet; raises the type change.
    void SelectDefaultWeighingType();
    // The scale's weighing types were saved: the type combo offers them
    // anew. A weighing in progress keeps its type while the scale still
    // offers it; a weighing without one takes the default.
    void ReloadWeighingTypes();
    // Whether the scale offers any weighing type.
    bool HasWeighingTypes() const;
    // The operator chose another weighing type: new weighing, new values,
    // new frames; the weighing button follows whether a type is chosen.
    void WeighingTypeChanged(qint32 idWeightingType);
    // Rebuilds the frames of the current type (Ctrl+R), keeping the element tare.
    void RefreshFrames();

    void BuildAttributeFrames(bool modified);
    void FreeAttributeFrames();
    // Every frame's reset for the next weighing, last to first.
    void ClearAttributeFrames(bool clear);
    void SetFramesLive(bool live);
    // Every frame shows its value again (after values were set from outside).
    void ShowValues();
    bool FramesLive() const { return FLive; }
    // The preview list: its rows anew ("Net", then one row per attribute
    // value, in list order), or with update only the values of the rows it
    // has (after a saved weighing). Nothing while the preview tab is hidden.
    void RefreshPreviewList(bool update);

    bool FocusFrame(int index);
    void FocusFirstEditor();
    void FocusScrollBox();
    // Enter in a frame: the frame moves inside itself, or the next frame
    // takes the focus; after the last one the weighing button does.
    void FrameKeyDown(TFormAncestorForAttribute* frame);

    double GetHandTare() const;
    void SetTareField(double value);
    // 0 single, 1 first pass, 2 second pass.
    int GetWeighingKind() const;
    bool IsTwoPassWeighingType() const;
    qint32 GetSelectedSeriesId() const;
    QString GetSeriesText() const;
    // The first text frame of that attribute name gets the text.
    bool FillTextAttributeByName(const QString& name, const QString& text);
    // The two-pass frame was cleared: a new weighing with fresh values.
    void TwoPassCleared();
    // The two-pass frame's search chose a first pass: its values come in.
    void ReloadWeighing();
    // The chosen series ends on this scale, after the series receipt of the
    // window's last weighing when series receipts print themselves.
    void NewSeriesClick();
    // As a new series, but asks first when this window has stored a
    // weighing (No changes nothing); then the next series name is offered.
    void CloseSeriesClick();
    // The tare of the element chosen in an element value with a tare.
    void ApplyElementTare(TWeightingAttribTypeValue* value);
    double ElementTare() const { return FElementTare; }

    // The frames below the weight frame, top to bottom.
    const QList<TFormAncestorForAttribute*>& Frames() const { return FFrames; }
    // The F-key of a frame's action, empty when it has none.
    QList<QAction*> FunctionKeyActions() const { return FKeyActions; }

    // ---- the window's side ----
    // A weighing type is chosen (or not): the weighing button follows.
    std::function<void(bool typeChosen)> OnWeighingTypeState;
    // After a refresh: the window prepares the next weighing.
    std::function<void()> OnRefreshed;
    // After the last frame: true when the weighing button took the focus.
    std::function<bool()> FocusWeighingButton;
    // Looks up an element's attribute value (element, attribute type):
    // the database by default.
    std::function<QVariant(qint32 elementId, qint32 attributeTypeId)> ElementAttribute;
    // The series receipt was not produced (already in the weighing log).
    std::function<void(const QString& warning)> OnReceiptWarning;
    // A text typed or pasted into a field cannot be stored as it is (the
    // series text, an attribute value): the reason, while the text stays.
    std::function<void(const QString& reason)> OnTextProblem;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextProblem(const QString& reason);
    void AssignFunctionKeys(TFormAncestorForAttribute* frame, qint32 dataType, int& counter);
    void PrintSeriesReceipt();
    void EndSeriesOnScale(qint32 seriesId);

    TScaleWindowLayout& L;
    TCustomScaleWeighing& Scale;
    QWidget* Window;
    void AddFrame(TFormAncestorForAttribute* frame);

    TFormAttributeWeight* FWeightFrame = nullptr;
    TFormAttributeDoubleWgt* FTwoPassFrame = nullptr;
    TFormAttributeSeriesID* FSeriesFrame = nullptr;
    QList<TFormAncestorForAttribute*> FFrames;
    QList<QAction*> FKeyActions;
    double FElementTare = 0;
    bool FLive = false;
};
