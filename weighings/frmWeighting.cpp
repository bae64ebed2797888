/*
 * Shows one weighing in an application-modal window, a new one for an ID below 1 or else a stored
 * one, and saves it. The state is in FScale, a runtime scale whose WeightingItem and
 * ListAttributeValues the editors and frames work on. The constructor loads it, shows the values
 * and then builds the frames; a change of scale or type rebuilds the attribute values and their
 * frames. Saving copies changed weights from the boxes into the weighing and passes FScale to
 * TWeighingEdit. Execute blocks in its own event loop until the window closes.
 */
#include "frmWeighting.h"

#include "cItemUser.h"
#include "cManagerAccessGroups.h"
#include "cManagerCustomScale.h"
#include "cManagerDictionaries.h"
#include "cManagerElemAttribTypes.h"
#include "cManagerScales.h"
#include "cManagerUsers.h"
#include "cManagerWeightingTypes.h"
#include "frameAncestorForAttribute.h"
#include "frameAttributeFactory.h"
#include "frameAttributeWeight.h"
#include "frmAppMessages.h"
#include "frmWeightingListEdit.h"
#include "uHelpFunctions.h"
#include "uListKitView.h"
#include "uMessageTexts.h"
#include "uTextFieldLength.h"
#include "uTextLengthLimit.h"
#include "uWindowFunctions.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

using TM = TManagerAccessGroups;

// History rows with the editor's and the attribute's names (the pseudo
// attributes of the weighing's own columns included).
class THistoryNames : public QIdentityProxyModel {
public:
    // The names are copied once, so a user or attribute type renamed later keeps its old name in
    // this model.
    explicit THistoryNames(QObject* parent) : QIdentityProxyModel(parent) {
        for (const TUser* user : TManagerUsers::GetInstance()->GetUsers())
            FUsers.insert(user->Id(), user->Name());
        FAttributes = {{-1, strtxtAttrSeriesID()},        {-2, strtxtAttrWgtIdent()},
                       {-6, strtxtAttrWgtCreationDate()}, {-7, strtxtAttrWgtValueGross()},
                       {-8, strtxtAttrWgtValueTare()},    {-9, strtxtAttrWgtValueNet()}};
        for (const auto& type : TManagerElemAttribTypes::GetInstance()->GetAttributeTypes())
            FAttributes.insert(type->Id(), type->Name());
    }
    // The source holds IDs in columns 2 and 3. Both the display and the edit role give the name,
    // so a reader of either sees the same text; an unknown ID gives an empty one. The ID is read
    // through the base class, as calling this method again would return the name.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            const int id = QIdentityProxyModel::data(index, Qt::EditRole).toInt();
            if (index.column() == 2)
                return FUsers.value(id);
            if (index.column() == 3)
                return FAttributes.value(id);
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    QHash<qint32, QString> FUsers;
    QHash<qint32, QString> FAttributes;
};

QDoubleSpinBox* WeightEditor(const char* name, QWidget* parent) {
    auto* editor = new QDoubleSpinBox(parent);
    editor->setObjectName(QString::fromLatin1(name));
    editor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The box cannot hold a negative weight: the form shows absolute values and keeps the sign in
    // FNegative.
    editor->setRange(0, 999999999.0);
    editor->setMinimumWidth(140);
    QFont font = editor->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    editor->setFont(font);
    return editor;
}

// Milliseconds do not count: 12:00:05.250 equals 12:00:05.900, but 12:00:05.900 differs from
// 12:00:06.000.
bool SameSecond(const QDateTime& a, const QDateTime& b) {
    return a.toSecsSinceEpoch() == b.toSecsSinceEpoch();
}

} // namespace

// Returns a reference to the one shared function, so a caller can put another opener in its place.
// With an empty function OpenPhoto still writes the file but opens nothing.
std::function<void(const QString&)>& TFormWeighting::OpenFileHook() {
    static std::function<void(const QString&)> hook = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return hook;
}

// Form and loop live on the stack, so the call returns only after closeEvent has ended the loop.
// True means the weighing was saved; closing without saving gives false. The owner serves only to
// centre the window and may be null.
bool TFormWeighting::Execute(QWidget* owner, qint32 idWeighing) {
    TFormWeighting form(owner, idWeighing);
    QEventLoop loop;
    form.FModalLoop = &loop;
    form.show();
    if (owner)
        TWindowFunctions::CenterFormOnWindow(&form, owner->window());
    loop.exec();
    return form.FAccepted;
}

// The base class decides first. If it refuses the close, the event is not accepted and the loop of
// Execute keeps running. FModalLoop is null when the form was not opened through Execute.
void TFormWeighting::closeEvent(QCloseEvent* event) {
    TFormAncestorForMDIChild::closeEvent(event);
    if (event->isAccepted() && FModalLoop)
        FModalLoop->quit();
}

// The order matters: the values must be loaded before they are shown, and the weight frame must
// exist before BuildFrames, which asks it whether the type is a series type. The change flag is
// cleared after the frames are built, so that building them does not count as an edit.
TFormWeighting::TFormWeighting(QWidget* owner, qint32 idWeighing)
    : TFormAncestorForMDIChild(nullptr), FIdWeighing(idWeighing) {
    setObjectName(QStringLiteral("FormWeighting"));
    setWindowFlag(Qt::Dialog);
    setWindowModality(Qt::ApplicationModal);
    Q_UNUSED(owner);
    FBuilding = true;
    BuildLayout();
    if (idWeighing < 1)
        LoadNew();
    else
        LoadStored();
    ShowValues();
    CreateWeightFrame();
    BuildFrames();
    FScale.WeightingItem.SetIsModified(false);
    RetranslateUi();
    FBuilding = false;
    UpdateSaveEnabled();
}

// FScale is destroyed right after this body, but child widgets only later, by the QWidget
// destructor. The frames are therefore deleted here, while the weight frame can still unbind from
// the weighing.
TFormWeighting::~TFormWeighting() {
    // The grids and frames show values of the runtime scale, which goes first.
    if (gridHistory)
        gridHistory->SetSourceModel(nullptr);
    FreeFrames();
    delete FWeightFrame.data();
}

// Builds the widgets mostly without texts; RetranslateUi finds the captions by object name and
// fills them in.
void TFormWeighting::BuildLayout() {
    resize(640, 680);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    tsActual = new QWidget(pcMain);
    tsActual->setObjectName(QStringLiteral("tsActual"));
    pcMain->addTab(tsActual, QString());
    auto* actual = new QVBoxLayout(tsActual);

    auto* head = new QGridLayout();
    deWeighingDate = new QDateTimeEdit(tsActual);
    deWeighingDate->setObjectName(QStringLiteral("deWeighingDate"));
    deWeighingDate->setCalendarPopup(true);
    deWeighingDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    lblUser = new QLabel(tsActual);
    lblUser->setObjectName(QStringLiteral("lblUser"));
    seGrossValue = WeightEditor("seGrossValue", tsActual);
    seTareValue = WeightEditor("seTareValue", tsActual);
    seNetValue = WeightEditor("seNetValue", tsActual);
    seNetValue->setReadOnly(true);
    lblUnit1 = new QLabel(tsActual);
    lblUnit2 = new QLabel(tsActual);
    lblUnit3 = new QLabel(tsActual);
    lblAlibiCaption = new QLabel(tsActual);
    lblAlibiCaption->setObjectName(QStringLiteral("lblAlibiCaption"));
    lblAlibiNbr = new QLabel(tsActual);
    lblAlibiNbr->setObjectName(QStringLiteral("lblAlibiNbr"));
    // The position in this list is the grid row, so the order must match the editors placed below:
    // date 0, operator 1, gross 2, tare 3, net 4.
    const QStringList captions = {"lblDate", "lblOperator", "lblGross", "lblTare", "lblNet"};
    for (int row = 0; row < captions.size(); ++row) {
        auto* caption = new QLabel(tsActual);
        caption->setObjectName(captions[row]);
        head->addWidget(caption, row, 0);
    }
    head->addWidget(deWeighingDate, 0, 1);
    head->addWidget(lblUser, 1, 1, 1, 2);
    head->addWidget(seGrossValue, 2, 1);
    head->addWidget(lblUnit1, 2, 2);
    head->addWidget(seTareValue, 3, 1);
    head->addWidget(lblUnit2, 3, 2);
    head->addWidget(seNetValue, 4, 1);
    head->addWidget(lblUnit3, 4, 2);
    head->addWidget(lblAlibiCaption, 5, 0);
    head->addWidget(lblAlibiNbr, 5, 1);
    head->setColumnStretch(3, 1);
    actual->addLayout(head);
    connect(seGrossValue, &QDoubleSpinBox::valueChanged, this, &TFormWeighting::RecomputeNet);
    connect(seTareValue, &QDoubleSpinBox::valueChanged, this, &TFormWeighting::RecomputeNet);

    auto* scaleRow = new QHBoxLayout();
    auto* pnlScale = new QLabel(tsActual);
    pnlScale->setObjectName(QStringLiteral("lblScale"));
    cmbScale = new QComboBox(tsActual);
    cmbScale->setObjectName(QStringLiteral("cmbScale"));
    cmbScale->setMinimumWidth(200);
    scaleRow->addWidget(pnlScale);
    scaleRow->addWidget(cmbScale);
    scaleRow->addStretch(1);
    actual->addLayout(scaleRow);

    scrollBoxData = new QScrollArea(tsActual);
    scrollBoxData->setObjectName(QStringLiteral("scrollBoxData"));
    scrollBoxData->setWidgetResizable(true);
    scrollBoxData->setFocusPolicy(Qt::StrongFocus);
    FFramesHost = new QWidget(scrollBoxData);
    FFramesLayout = new QVBoxLayout(FFramesHost);
    FFramesLayout->setContentsMargins(4, 4, 4, 4);
    FFramesLayout->setSpacing(2);

    FIdentRow = new QWidget(FFramesHost);
    auto* identLayout = new QFormLayout(FIdentRow);
    identLayout->setContentsMargins(8, 2, 8, 2);
    edtWgtIdent = new QLineEdit(FIdentRow);
    edtWgtIdent->setObjectName(QStringLiteral("edtWgtIdent"));
    // As many characters as the field holds; a longer paste is refused whole, never cut.
    TextLengthLimit::Apply(edtWgtIdent, TextFieldLength::WeighingIdent, {});
    identLayout->addRow(new QLabel(strtxtAttrWgtIdent(), FIdentRow), edtWgtIdent);
    // textEdited reports typing but not setText, so ShowValues can fill the box without writing
    // back. The series name has no such connection; it is read from its box when saving.
    connect(edtWgtIdent, &QLineEdit::textEdited, this,
            [this](const QString& text) { FScale.WeightingItem.SetWgtIdent(text); });
    FSeriesRow = new QWidget(FFramesHost);
    auto* seriesLayout = new QFormLayout(FSeriesRow);
    seriesLayout->setContentsMargins(8, 2, 8, 2);
    edtSeriesName = new QLineEdit(FSeriesRow);
    edtSeriesName->setObjectName(QStringLiteral("edtSeriesName"));
    TextLengthLimit::Apply(edtSeriesName, TextFieldLength::SeriesName, {});
    seriesLayout->addRow(new QLabel(strtxtAttrSeriesID(), FSeriesRow), edtSeriesName);
    FFramesLayout->addWidget(FIdentRow);
    FFramesLayout->addWidget(FSeriesRow);
    // The stretch stays last and keeps the rows at the top; the frames are inserted before it.
    FFramesLayout->addStretch(1);
    scrollBoxData->setWidget(FFramesHost);
    // Wheel events of a scroll area arrive at its viewport, so the filter has to sit there and not
    // on the area.
    scrollBoxData->viewport()->installEventFilter(this);
    actual->addWidget(scrollBoxData, 1);

    actSaveWeighting = new QAction(this);
    actSaveWeighting->setObjectName(QStringLiteral("actSaveWeighting"));
    connect(actSaveWeighting, &QAction::triggered, this, [this] { actSaveWeightingExecute(); });
    btnDoWeighting = new QPushButton(tsActual);
    btnDoWeighting->setObjectName(QStringLiteral("btnDoWeighting"));
    btnDoWeighting->setMinimumHeight(48);
    QFont big = btnDoWeighting->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    btnDoWeighting->setFont(big);
    // A QPushButton cannot take an action as its own, so the two are joined by hand: a click
    // triggers the action, and a change of the action carries its enabled state to the button.
    connect(btnDoWeighting, &QPushButton::clicked, actSaveWeighting, &QAction::trigger);
    connect(actSaveWeighting, &QAction::changed, btnDoWeighting,
            [this] { btnDoWeighting->setEnabled(actSaveWeighting->isEnabled()); });
    actual->addWidget(btnDoWeighting);

    // These pages become tabs only in BuildPhotosPage and BuildHistoryPage, which a new weighing
    // never reaches. Until then indexOf gives -1, which RetranslateUi checks for.
    tsPhotos = new QWidget(pcMain);
    tsPhotos->setObjectName(QStringLiteral("tsPhotos"));
    tsHistory = new QWidget(pcMain);
    tsHistory->setObjectName(QStringLiteral("tsHistory"));
}

void TFormWeighting::RetranslateUi() {
    setWindowTitle(FIdWeighing < 1
                       ? strtxtFormWeighting003()
                       : FormatMessageText(strtxtFormWeighting002(), {FScale.WeightingItem.Nbr()}));
    pcMain->setTabText(pcMain->indexOf(tsActual), tr("Actual data"));
    if (pcMain->indexOf(tsPhotos) >= 0)
        pcMain->setTabText(pcMain->indexOf(tsPhotos), tr("Pictures"));
    if (pcMain->indexOf(tsHistory) >= 0)
        pcMain->setTabText(pcMain->indexOf(tsHistory), tr("History"));
    const QList<std::pair<const char*, QString>> labels = {{"lblDate", tr("Weighing date:")},
                                                           {"lblOperator", tr("Operator:")},
                                                           {"lblGross", tr("Gross:")},
                                                           {"lblTare", tr("Tare:")},
                                                           {"lblNet", tr("Net:")},
                                                           {"lblScale", tr("Scale:")},
                                                           {"lblWeightingType", tr("Weighing type:")}};
    // A name without a matching label is passed over, so a caption that is renamed in only one
    // place just stays empty.
    for (const auto& [name, text] : labels)
        if (auto* label = findChild<QLabel*>(QString::fromLatin1(name)))
            label->setText(text);
    lblAlibiCaption->setText(tr("Alibi nbr:"));
    btnDoWeighting->setText(tr("SAVE WEIGHING"));
    actSaveWeighting->setText(tr("SAVE WEIGHING"));
}

// Starts from the first active scale and its first weighing type. With no such scale the type
// becomes 0, and UpdateSaveEnabled then keeps saving off until a type is set.
void TFormWeighting::LoadNew() {
    TManagerScales* scales = TManagerScales::GetInstance();
    {
        const QSignalBlocker blocker(cmbScale);
        for (const auto& scale : scales->GetScales())
            cmbScale->addItem(scale->Name(), scale->Id());
    }
    const qint32 idScale = scales->GetFirstActiveScaleId();
    TCustomWeighting& weighing = FScale.WeightingItem;
    // The settings are copied before the unit is read from FScale below; in the other order the
    // weighing would miss the unit of the scale.
    if (const auto configured = scales->GetScaleById(idScale))
        FScale.CopyScaleSettingsFrom(*configured);
    FScale.SetId(idScale);
    weighing.SetIdScale(idScale);
    weighing.SetIdAuthor(TWeighingEdit::CurrentUserId());
    weighing.SetDateAuthor(QDateTime::currentDateTime());
    weighing.SetIdUnit(FScale.IdUnit());
    weighing.SetIdWeightingType(
        idScale > 0 ? TManagerWeightingTypes::GetInstance()->GetFirstWeightingTypeIdForScale(idScale) : 0);
    TManagerCustomScale::GetInstance()->BuildAttributeValues(weighing.IdWeightingType(),
                                                             FScale.ListAttributeValues);
    cmbScale->setCurrentIndex(cmbScale->findData(idScale));
    // Connected only after the first selection, so choosing the starting scale does not run
    // ScaleChanged and build everything twice.
    connect(cmbScale, &QComboBox::currentIndexChanged, this,
            [this] { ScaleChanged(cmbScale->currentData().toInt()); });
    // The right depends on the author, so it is asked for after the author has been set above.
    FMayModify = TM::GetInstance()->CanModify(weighing.IdAuthor(), TM::RightWeighings);
    pcMain->setCurrentWidget(tsActual);
}

// The scale of a stored weighing is fixed: the combo only shows it and is not connected to
// ScaleChanged.
void TFormWeighting::LoadStored() {
    for (const auto& scale : TManagerScales::GetInstance()->GetScales())
        cmbScale->addItem(scale->Name(), scale->Id());
    TResultRec result;
    if (!TWeighingEdit::Load(FIdWeighing, FScale, result) && !result.Info.isEmpty())
        ShowWarningMessage(result.Info);
    TCustomWeighting& weighing = FScale.WeightingItem;
    cmbScale->setCurrentIndex(cmbScale->findData(weighing.IdScale()));
    cmbScale->setEnabled(false);
    // Kept as loaded, so that saving can tell whether the weights or the date were changed by
    // hand.
    FStoredGross = weighing.ValueGross();
    FStoredTare = weighing.ValueTare();
    FStoredDate = weighing.DateAuthor();
    // The boxes show absolute values, so the sign is remembered here. A weighing of -120 appears
    // as 120, and when it is corrected to 130 it is saved as -130.
    FNegative = weighing.ValueGross() < 0 || weighing.ValueNet() < 0;
    FMayModify = TM::GetInstance()->CanModify(weighing.IdAuthor(), TM::RightWeighings);
    pcMain->setCurrentWidget(tsActual);
    if (weighing.HasHistory)
        BuildHistoryPage();
    BuildPhotosPage();
}

void TFormWeighting::ApplyAccuracy() {
    // Out of range values are moved to the nearest limit: -1 gives 0 decimals and 6 gives 4.
    const int decimals = qBound(0, int(FScale.Accuracy()), 4);
    for (QDoubleSpinBox* editor : {seGrossValue, seTareValue, seNetValue})
        editor->setDecimals(decimals);
    const QString unit = TManagerDictionaries::GetInstance()->GetUnitName(FScale.IdUnit());
    for (QLabel* label : {lblUnit1, lblUnit2, lblUnit3})
        label->setText(unit);
}

void TFormWeighting::ShowValues() {
    const TCustomWeighting& weighing = FScale.WeightingItem;
    // The decimals must be set first, since a spin box rounds the value it is given: with two
    // decimals 12.348 would turn into 12.35 and not come back.
    ApplyAccuracy();
    // Blocked, so filling the boxes does not run RecomputeNet. The net shown is the stored one
    // until a weight is edited.
    const QSignalBlocker grossBlocker(seGrossValue);
    const QSignalBlocker tareBlocker(seTareValue);
    seGrossValue->setValue(std::fabs(weighing.ValueGross()));
    seTareValue->setValue(std::fabs(weighing.ValueTare()));
    seNetValue->setValue(std::fabs(weighing.ValueNet()));
    deWeighingDate->setDateTime(weighing.DateAuthor());
    lblUser->setText(TManagerUsers::GetInstance()->GetUserName(weighing.IdAuthor()));
    // Without an alibi number above 0 both labels disappear.
    const bool alibi = weighing.AlibiNbr() > 0;
    lblAlibiCaption->setVisible(alibi);
    lblAlibiNbr->setVisible(alibi);
    lblAlibiNbr->setText(weighing.GetAlibiText());
    edtWgtIdent->setText(weighing.WgtIdent());
    edtSeriesName->setText(weighing.SeriesName());
}

// Runs on each change of gross or tare: 150 and 30 give 120. The range of the net box starts at 0,
// so a tare above the gross shows 0.
void TFormWeighting::RecomputeNet() {
    seNetValue->setValue(seGrossValue->value() - seTareValue->value());
}

// Replaces any earlier weight frame, whose destructor unbinds its combo from the weighing. The
// tare is switched off in the frame because this form has its own tare box.
void TFormWeighting::CreateWeightFrame() {
    delete FWeightFrame.data();
    FWeightFrame = new TFormAttributeWeight(FFramesHost, false, &FScale);
    // This runs inside a signal of the frame's own combo, so WeighingTypeChanged may rebuild the
    // attribute frames but must not delete the weight frame.
    FWeightFrame->SetOnWeighingTypeChanged(
        [this](QObject*) { WeighingTypeChanged(FScale.WeightingItem.IdWeightingType()); });
    // SeriesCheck goes first: it notes a changed series name and moves the focus out of the frames
    // before BuildFrames deletes them. The attribute values themselves are not loaded again.
    FWeightFrame->SetOnRefresh([this](QObject*) {
        SeriesCheck();
        BuildFrames();
    });
    // The key is passed by reference; after moving the focus, 0 goes back to the frame in its
    // place.
    FWeightFrame->OnEditorKeyDown = [this](QWidget*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            FocusNextFrame(FWeightFrame);
            key = 0;
        }
    };
    FFramesLayout->insertWidget(0, FWeightFrame);
    FWeightFrame->setVisible(true);
}

// Must run before ListAttributeValues is rebuilt, as each frame was given a raw pointer to a value
// of that list. A frame that is already gone leaves a null QPointer, and deleting null does
// nothing.
void TFormWeighting::FreeFrames() {
    for (const QPointer<TFormAncestorForAttribute>& frame : FFrames)
        delete frame.data();
    FFrames.clear();
}

// Makes the frames anew from the current ListAttributeValues. The number row is shown for the
// double kind, the series row when the weighing has a series or its type calls for one. Without a
// type it stops after these two rows.
void TFormWeighting::BuildFrames() {
    FreeFrames();
    const TCustomWeighting& weighing = FScale.WeightingItem;
    FIdentRow->setVisible(weighing.WeighingKind() == TWeighting::KindDouble);
    FSeriesRow->setVisible(weighing.IdWeightingSeries() > 0 ||
                           (FWeightFrame && FWeightFrame->IsSeriesWeighingType()));
    if (weighing.IdWeightingType() <= 0)
        return;
    // With the weight frame at 0, the number row at 1 and the series row at 2, the first attribute
    // frame goes to 3, the next to 4, and the stretch moves down behind them.
    int position = FFramesLayout->indexOf(FSeriesRow) + 1;
    for (const TWeightingAttribTypeValuePtr& value : FScale.ListAttributeValues) {
        TFormAncestorForAttribute* frame =
            CreateAttributeFrame(value->IdDataType(), FFramesHost, 1, value.get(), FScale.Id());
        // A value for which no frame could be made is left out and takes up no position.
        if (!frame)
            continue;
        frame->OnEditorKeyDown = [this, frame](QWidget*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
                FocusNextFrame(frame);
                key = 0;
            }
        };
        // The frames take the window's width, as the weight frame does: left
        // at their own, the contractor's and the product's lists showed a
        // few letters.
        FFramesLayout->insertWidget(position++, frame);
        frame->setVisible(true);
        FFrames.append(frame);
    }
    for (const TWeightingAttribTypeValuePtr& value : FScale.ListAttributeValues)
        value->SetIsModified(false);
}

// Goes from the weight frame to the first attribute frame, from there to the next one still alive,
// and after the last to the save button. If the second of three frames is gone, the first leads to
// the third. With no attribute frames the weight frame leads straight to the button.
void TFormWeighting::FocusNextFrame(QWidget* from) {
    if (from == FWeightFrame) {
        for (const QPointer<TFormAncestorForAttribute>& frame : FFrames)
            if (frame) {
                frame->FocusEditor();
                return;
            }
    }
    for (int i = 0; i < FFrames.size(); ++i) {
        if (FFrames[i] != from)
            continue;
        for (int next = i + 1; next < FFrames.size(); ++next)
            if (FFrames[next]) {
                FFrames[next]->FocusEditor();
                return;
            }
    }
    btnDoWeighting->setFocus();
}

// Gives nullptr when no frame shows this attribute type; with several the first one wins.
TFormAncestorForAttribute* TFormWeighting::FrameOf(qint32 idAttributeType) const {
    for (const QPointer<TFormAncestorForAttribute>& frame : FFrames)
        if (frame && frame->GetAttributeTypeId() == idAttributeType)
            return frame;
    return nullptr;
}

// A new weighing needs a type before it can be saved, a stored one only the right to modify it. To
// be called again whenever the type changes.
void TFormWeighting::UpdateSaveEnabled() {
    const bool enabled = FMayModify && (FIdWeighing > 0 || FScale.WeightingItem.IdWeightingType() > 0);
    actSaveWeighting->setEnabled(enabled);
    btnDoWeighting->setEnabled(enabled);
}

// Applies to new weighings only. Weights already typed stay, but are rounded to the decimals of
// the new scale: 12.345 becomes 12.3 at an accuracy of 1.
void TFormWeighting::ScaleChanged(qint32 idScale) {
    if (FIdWeighing > 0)
        return;
    TCustomWeighting& weighing = FScale.WeightingItem;
    if (const auto configured = TManagerScales::GetInstance()->GetScaleById(idScale))
        FScale.CopyScaleSettingsFrom(*configured);
    FScale.SetId(idScale);
    weighing.SetIdScale(idScale);
    weighing.SetIdUnit(FScale.IdUnit());
    ApplyAccuracy();
    const qint32 type = TManagerWeightingTypes::GetInstance()->GetFirstWeightingTypeIdForScale(idScale);
    // Set before the weight frame is made, because the new frame binds its combo to the type the
    // weighing has at that moment.
    weighing.SetIdWeightingType(type);
    FreeFrames();
    // The choice of types belongs to the scale and is loaded when the frame is built, so a new
    // scale needs a new frame.
    CreateWeightFrame();
    WeighingTypeChanged(type);
}

void TFormWeighting::WeighingTypeChanged(qint32 idWeightingType) {
    // First of all, because the frames point at the values that BuildAttributeValues is about to
    // replace.
    FreeFrames();
    FScale.WeightingItem.SetIdWeightingType(idWeightingType);
    TManagerCustomScale::GetInstance()->BuildAttributeValues(idWeightingType, FScale.ListAttributeValues);
    BuildFrames();
    UpdateSaveEnabled();
}

// Only marks the weighing as modified when the typed series name differs; the name itself is
// handed over by the save. A row that is hidden and empty is not compared, while clearing the name
// in a shown row counts as a change.
void TFormWeighting::SeriesCheck() {
    TCustomWeighting& weighing = FScale.WeightingItem;
    if (!FSeriesRow->isHidden() || !edtSeriesName->text().trimmed().isEmpty()) {
        const QString typed = edtSeriesName->text().trimmed();
        if (!weighing.IsModified() && QLocale().toLower(typed) != QLocale().toLower(weighing.SeriesName()))
            weighing.SetIsModified(true);
    }
    // Takes the focus from the current editor, so one that commits its text on losing the focus
    // does so before the save or rebuild goes on.
    if (scrollBoxData->isVisible())
        scrollBoxData->setFocus();
}

// Returns true only after a successful save, which also closes the window. After false the window
// stays open with the entries kept, and CloseQuery passes that result on to stop a close.
bool TFormWeighting::actSaveWeightingExecute() {
    if (!actSaveWeighting->isEnabled())
        return false;
    SeriesCheck();
    TCustomWeighting& weighing = FScale.WeightingItem;
    // Compared with the absolute stored values, because that is what the boxes show: a stored -50
    // and a box of 50 are equal. A new weighing never counts as unchanged, so its weights are
    // always taken from the boxes.
    const bool unchangedWeights =
        FIdWeighing > 0 &&
        THelpFunctions::CompareFloat(std::fabs(FStoredGross), seGrossValue->value()) == 0 &&
        THelpFunctions::CompareFloat(std::fabs(FStoredTare), seTareValue->value()) == 0 &&
        SameSecond(FStoredDate, deWeighingDate->dateTime());
    if (!unchangedWeights) {
        // Values typed by hand; a negative weighing stays negative.
        const double sign = FNegative ? -1.0 : 1.0;
        weighing.SetValueGross(sign * seGrossValue->value());
        weighing.SetValueTare(sign * seTareValue->value());
        weighing.SetValueNet(sign * seNetValue->value());
        weighing.SetValueReal(seNetValue->value());
        weighing.SetDateAuthor(deWeighingDate->dateTime());
        weighing.SetIsModified(true);
        weighing.HandStatus = 1;
    }
    // A weighing of the double kind needs its number. Returning here after the weights were
    // written does no harm, as the next attempt takes them from the boxes again.
    if (weighing.WeighingKind() == TWeighting::KindDouble && weighing.WgtIdent().trimmed().isEmpty()) {
        ShowErrorMessage(strtxtFormSettings026());
        return false;
    }
    TResultRec result;
    // The series name goes along as text, since SeriesCheck does not put it into the weighing.
    if (!TWeighingEdit::Save(FScale, result, edtSeriesName->text())) {
        if (!result.Info.isEmpty())
            ShowWarningMessage(result.Info);
        return false;
    }
    ShowInfoMessage(strtxtFormWeighting001());
    // Set before closing, because closing ends the loop in Execute, which then returns this flag.
    FAccepted = true;
    CloseWithoutPrompt();
    return true;
}

// True lets the window close. If saving is off or nothing is marked as modified there is no
// question; the answer no drops the changes, and yes closes only if the save succeeds.
bool TFormWeighting::CloseQuery() {
    if (!actSaveWeighting->isEnabled() || !FScale.IsAnythingModified())
        return true;
    if (!ShowQuestionMessage(strtxtModyficationQuestion()))
        return true;
    return actSaveWeightingExecute();
}

// A refresh request does nothing here, so values being edited are not overwritten.
void TFormWeighting::RefreshIfClass(const QString&) {}

// The rows go from the weighing's history through THistoryNames, which puts names for IDs, into
// the grid. The source belongs to FScale, so the destructor detaches the grid before FScale goes.
void TFormWeighting::BuildHistoryPage() {
    pcMain->addTab(tsHistory, QString());
    auto* layout = new QVBoxLayout(tsHistory);
    gridHistory = new TGridView(tsHistory);
    gridHistory->setObjectName(QStringLiteral("gridHistoryTableView"));
    gridHistory->SetReadOnly(true);
    gridHistory->SetFilterRowVisible(true);
    auto* names = new THistoryNames(this);
    names->setSourceModel(&FScale.WeightingItem.HistorySource());
    gridHistory->SetSourceModel(names);
    gridHistory->View()->setColumnHidden(0, true);
    gridHistory->View()->horizontalHeader()->setStretchLastSection(true);
    const QStringList captions = {tr("ID"), tr("Edit date"), tr("Author of change"), tr("Attribute"),
                                  tr("Value")};
    // The proxy passes header texts on to its source, so the source has to be set before this
    // loop. The order of the captions is the column order THistoryNames relies on: 2 is the
    // author, 3 the attribute.
    for (int column = 0; column < captions.size(); ++column)
        names->setHeaderData(column, Qt::Horizontal, captions[column]);
    layout->addWidget(gridHistory);
}

// Adds one entry per picture in the order of Pictures. The row of an entry is its index in that
// list, which the double click hands to OpenPhoto, so entries must not be sorted or left out.
void TFormWeighting::BuildPhotosPage() {
    TCustomWeighting& weighing = FScale.WeightingItem;
    TManagerCustomScale::GetInstance()->LoadWeighingPhotos(weighing.Id(), weighing.Pictures);
    pcMain->addTab(tsPhotos, QString());
    auto* layout = new QVBoxLayout(tsPhotos);
    gridPhotosView = new QListWidget(tsPhotos);
    gridPhotosView->setObjectName(QStringLiteral("gridPhotosView"));
    gridPhotosView->setViewMode(QListView::IconMode);
    gridPhotosView->setResizeMode(QListView::Adjust);
    gridPhotosView->setMovement(QListView::Static);
    gridPhotosView->setIconSize(QSize(240, 180));
    gridPhotosView->setSpacing(8);
    for (const TFilePicturePtr& picture : weighing.Pictures) {
        QPixmap pixmap;
        // A picture that cannot be decoded still gets an entry, with an empty icon, so the rows
        // keep matching Pictures.
        pixmap.loadFromData(picture->PictureBytes());
        auto* item = new QListWidgetItem(
            QIcon(pixmap), picture->Description().isEmpty() ? picture->Caption() : picture->Description());
        gridPhotosView->addItem(item);
    }
    auto* sliders = new QHBoxLayout();
    trackBar = new QSlider(Qt::Horizontal, tsPhotos);
    trackBar->setObjectName(QStringLiteral("trackBar"));
    trackBar->setRange(60, 600);
    trackBar->setValue(gridPhotosView->iconSize().height());
    trackWidth = new QSlider(Qt::Horizontal, tsPhotos);
    trackWidth->setObjectName(QStringLiteral("trackWidth"));
    trackWidth->setRange(80, 800);
    trackWidth->setValue(gridPhotosView->iconSize().width());
    // Each slider sets one side, so the size is always made from both. They start at 240 by 180,
    // the size set above.
    auto resize = [this] { gridPhotosView->setIconSize(QSize(trackWidth->value(), trackBar->value())); };
    connect(trackBar, &QSlider::valueChanged, this, resize);
    connect(trackWidth, &QSlider::valueChanged, this, resize);
    sliders->addWidget(new QLabel(tr("Size"), tsPhotos));
    sliders->addWidget(trackBar);
    sliders->addWidget(new QLabel(tr("Width"), tsPhotos));
    sliders->addWidget(trackWidth);
    layout->addWidget(gridPhotosView, 1);
    layout->addLayout(sliders);
    connect(gridPhotosView, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OpenPhoto(gridPhotosView->row(item)); });
}

// Writes the picture as a JPG file, whatever format it was stored in, and opens it through the
// hook. Returns the path, or an empty string for a row out of range, unreadable picture data or a
// file that could not be written.
QString TFormWeighting::OpenPhoto(int row) {
    const TFilePictureList& pictures = FScale.WeightingItem.Pictures;
    if (row < 0 || row >= pictures.size())
        return {};
    QImage image;
    if (!image.loadFromData(pictures.at(row)->PictureBytes()))
        return {};
    // A private folder per preview: nobody else can put or swap a file there.
    static QTemporaryDir folder;
    if (!folder.isValid())
        return {};
    QTemporaryFile file(folder.path() + QStringLiteral("/preview_XXXXXX.jpg"));
    // The file must outlast this function, as the viewer may read it later. It goes with the
    // static folder, which removes itself and its contents when the program ends.
    file.setAutoRemove(false);
    if (!file.open() || !image.save(&file, "JPG"))
        return {};
    // Closed before opening, so the data is written out and another program can read the file.
    file.close();
    if (OpenFileHook())
        OpenFileHook()(file.fileName());
    return file.fileName();
}

// Scrolls the frames by a fixed step: a usual wheel notch of 120 moves the bar by 24, and turning
// up lowers its value. Returning true keeps the scroll area from scrolling a second time.
bool TFormWeighting::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollBoxData->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        QScrollBar* bar = scrollBoxData->verticalScrollBar();
        bar->setValue(bar->value() - qRound(wheel->angleDelta().y() / 5.0));
        return true;
    }
    return TFormAncestorForMDIChild::eventFilter(watched, event);
}

TFormAttributeWeight* TFormWeighting::WeightFrame() const {
    return FWeightFrame;
}
