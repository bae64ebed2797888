// The controls of the per-scale settings page, tab by tab. Each bound
// control is named as the settings code knows it and registered with the
// property it edits; frmOneScaleSettings.cpp binds them.
#include "frmOneScaleSettings.h"

#include "cItemScale.h"
#include "cManagerMeasurers.h"
#include "uFolderPathEdit.h"
#include "uMessageTexts.h"
#include "uOneScaleSettingsHooks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using TIdNames = TOneScaleSettingsSources::TIdNames;

// Numbers the names in the order given, starting at firstId, to make the items of a combo.
// Listed({a, b, c}) gives (1, a), (2, b), (3, c); with firstId 0 the same names get 0, 1 and 2.
// The number is the ID the combo carries for the choice, so a new name belongs at the end: put in
// the middle, it would shift the IDs after it and change the meaning of values already stored.
TIdNames Listed(std::initializer_list<QString> names, qint32 firstId = 1) {
    TIdNames items;
    qint32 id = firstId;
    for (const QString& name : names)
        items.append({id++, name});
    return items;
}

// Works on lists that hold their items by value and have Id and Name members. The IDs are taken
// over as they are, so gaps and order in the source list survive.
template <typename TList> TIdNames IdNamesOf(const TList& list) {
    TIdNames items;
    for (const auto& item : list)
        items.append({item.Id, item.Name});
    return items;
}

// The form layout belongs to the group box, and the box goes to the widget that carries the
// column. The caller gets only the form and never has to delete anything.
QFormLayout* AddGroup(QBoxLayout* column, const QString& title) {
    auto* group = new QGroupBox(title);
    auto* form = new QFormLayout(group);
    // Lets edits and combos widen with the group box. The default policy depends on the platform
    // style, and some styles keep the fields at their size hint.
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    column->addWidget(group);
    return form;
}

// A tab page whose content scrolls when the settings window is small.
QWidget* ScrollingPage(QWidget* content) {
    auto* scroll = new QScrollArea;
    // Without this the content would stay at its own size hint and not widen with the tab; scroll
    // bars now appear only once the content's minimum size no longer fits.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the content here, so the caller may drop its pointer.
    scroll->setWidget(content);
    return scroll;
}

// Hands back two things: the new page through the reference and its column as the result. Whatever
// page pointed to before is overwritten. The page has no parent yet, so each caller must give it
// to a tab widget, a scroll area or its own caller, or it leaks.
QVBoxLayout* NewColumn(QWidget*& page) {
    page = new QWidget;
    auto* column = new QVBoxLayout(page);
    return column;
}

} // namespace

// ---------------------------------------------------------------- control makers

QCheckBox* TFormOneScaleSettings::AddCheck(QFormLayout* form, const char* name, const char* property,
                                           const QString& caption) {
    // The caption sits in the box itself, so the row spans both columns of the form. The object
    // name is what Control() finds the box by, and Register ties the box to the property; neither
    // sets a value here, so the box stays unchecked until binding.
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    form->addRow(box);
    Register(box, property);
    return box;
}

// The range is set before the control is registered and bound because a spin box forces each value
// it is given into its range. With the Qt default of 0 to 99 a stored 502 would show as 99; with a
// minimum of 1 a stored 0 shows as 1. A range must therefore cover each value the property may
// hold.
QSpinBox* TFormOneScaleSettings::AddSpin(QFormLayout* form, const char* name, const char* property,
                                         const QString& caption, int minimum, int maximum) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(minimum, maximum);
    form->addRow(caption, spin);
    Register(spin, property);
    return spin;
}

// Four decimals are kept, and the spin box rounds what it is given: 0.12346 shows as 0.1235. The
// range replaces the Qt default, which ends at 99.99, and has no negative part, so a negative
// value would show as 0.
QDoubleSpinBox* TFormOneScaleSettings::AddDouble(QFormLayout* form, const char* name, const char* property,
                                                 const QString& caption) {
    auto* spin = new QDoubleSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    spin->setDecimals(4);
    spin->setRange(0, 1e9);
    form->addRow(caption, spin);
    Register(spin, property);
    return spin;
}

// A maxLength of 0, the default, sets no limit of its own. With a limit the edit cuts longer text,
// text set by code included, so a limit must not be shorter than what the property may already
// hold.
QLineEdit* TFormOneScaleSettings::AddLine(QFormLayout* form, const char* name, const char* property,
                                          const QString& caption, int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    form->addRow(caption, edit);
    Register(edit, property);
    return edit;
}

// Each item carries its ID as item data, apart from its row. The two may differ: in the MS SQL
// driver list row 1 has ID 2 and row 3 has ID 11. Code that reads the choice has to take the data,
// not the index.
QComboBox* TFormOneScaleSettings::AddCombo(QFormLayout* form, const char* name, const char* property,
                                           const QString& caption, const TIdNames& items) {
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    for (const auto& [id, text] : items)
        combo->addItem(text, id);
    // Filled before binding, so the first item is not taken as a choice; a
    // stored value the list lacks shows as none.
    combo->setCurrentIndex(-1);
    // With no caption the combo takes the full width of the form instead of standing beside an
    // empty label.
    if (caption.isEmpty())
        form->addRow(combo);
    else
        form->addRow(caption, combo);
    Register(combo, property);
    return combo;
}

TFolderPathEdit* TFormOneScaleSettings::AddFolder(QFormLayout* form, const char* name, const char* property,
                                                  const QString& caption) {
    auto* edit = new TFolderPathEdit;
    edit->setObjectName(QString::fromLatin1(name));
    form->addRow(caption, edit);
    Register(edit, property);
    return edit;
}

// A button edits no property, so it is not registered; the caller connects the returned pointer.
// The stretch after it keeps the button at its natural width at the left of the row.
QPushButton* TFormOneScaleSettings::AddButton(QFormLayout* form, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout;
    row->addWidget(button);
    row->addStretch();
    form->addRow(row);
    return button;
}

// ---------------------------------------------------------------- tabs

void TFormOneScaleSettings::BuildTabs() {
    // Runs once for a page, before the controls are bound: a widget takes only one layout, and a
    // second QVBoxLayout on it would be refused. FSources must be complete by now, since the tab
    // builders call SerialPorts, Units and Printers without testing them, and calling an empty
    // std::function throws std::bad_function_call.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget;
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);
    // The scale, receipt and export builders return tab widgets of their own, which wrap their
    // sub-tabs in ScrollingPage where they want it. Wrapping them again here would put one scroll
    // area inside another and let the sub-tab bar scroll out of view.
    pcMain->addTab(BuildScaleTab(), tr("Scale"));
    pcMain->addTab(ScrollingPage(BuildWeighingTab()), tr("Weighing"));
    pcMain->addTab(BuildReceiptTab(), tr("Weighing receipt"));
    pcMain->addTab(ScrollingPage(BuildCameraTab()), tr("Cameras"));
    pcMain->addTab(BuildExportTab(), tr("Export"));
    pcMain->addTab(ScrollingPage(BuildImportTab()), tr("Import"));
    pcMain->addTab(ScrollingPage(BuildPlcTab()), tr("PLC"));
    pcMain->addTab(ScrollingPage(BuildMeasuringCameraTab()), tr("Measuring camera"));
    pcMain->addTab(ScrollingPage(BuildAdvancedTab()), tr("Advanced"));
    pcMain->addTab(BuildReaderTab(), tr("Reader"));
}

// Builds the first main tab as two sub-tabs. Most controls are registered for binding by the Add
// helpers; the COM port and the photo are not, so they depend on the handlers connected here and
// on code that shows their values.
QWidget* TFormOneScaleSettings::BuildScaleTab() {
    pcScaleMore = new QTabWidget;
    pcScaleMore->setObjectName(QStringLiteral("pcScaleMore"));

    // First sub-tab: the scale and its indicator.
    QWidget* general = nullptr;
    auto* columns = new QHBoxLayout;
    QVBoxLayout* outer = NewColumn(general);
    // The column layouts are hooked into the page before any group is added, so each group box
    // gets its parent as soon as it is added.
    outer->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // The stretch factors share the width 3 to 2: of 1000 pixels, spacing aside, the settings get
    // about 600 and the two information panes about 400.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    QFormLayout* scale = AddGroup(left, tr("Scale"));
    QLineEdit* name = AddLine(scale, "edtName", "Name", tr("Name"), 50);
    SwallowEnterAndEsc(name);
    auto* note = new QPlainTextEdit;
    note->setObjectName(QStringLiteral("reNote"));
    note->setMaximumHeight(60);
    scale->addRow(tr("Description"), note);
    // There is no Add helper for a multi-line text, so the three steps of one, name, row and
    // Register, are done by hand. A missing Register would leave the field on the page without any
    // link to the scale.
    Register(note, "Description");
    AddCheck(scale, "chbActive", "IsActive", tr("Active"));
    AddCheck(scale, "chBoxAutomaticStart", "AutoStart", tr("Open scale window after program start"));
    AddCheck(scale, "chbUnableToClose", "UnableToClose", tr("No possibility to close the scale window"));

    QFormLayout* meter = AddGroup(left, tr("Meter configuration"));
    // The manager's measurers and connection kinds are reached through pointers, so IdNamesOf,
    // which reads item.Id directly, does not fit and the pairs are collected here.
    TIdNames measurers;
    for (const auto& measurer : TManagerMeasurers::GetInstance().GetMeasurers())
        measurers.append({measurer->Id, measurer->Name});
    cmbMeasure = AddCombo(meter, "cmbMeasure", "IdMeasurer", tr("Meter"), measurers);
    TIdNames kinds;
    for (const auto& kind : TManagerMeasurers::GetInstance().GetConnectionKinds())
        kinds.append({kind->Id, kind->Name});
    cmbMeasureConn = AddCombo(meter, "cmbMeasureConn", "IdMeasurerConnection", tr("Connection"), kinds);

    // Connection pages: none, serial line, TCP/IP, virtual.
    FConnectionPages = new QStackedWidget;
    // The order of the addWidget calls fixes the page indexes: 0 is the empty page, 1 tsCom, 2
    // tsTcpIp, 3 tsVirtual. Code that selects a page by index breaks if a page is inserted before
    // the end.
    FConnectionPages->setObjectName(QStringLiteral("pcConnection"));
    FConnectionPages->addWidget(new QWidget);
    auto* tsCom = new QWidget;
    tsCom->setObjectName(QStringLiteral("tsCom"));
    auto* com = new QFormLayout(tsCom);
    com->setContentsMargins(0, 0, 0, 0);
    // Editable: a port the system does not list (a pseudo-terminal, an
    // adapter plugged in later) can be typed.
    FComPortSelector = new QComboBox;
    FComPortSelector->setObjectName(QStringLiteral("cmbComPort"));
    FComPortSelector->setEditable(true);
    FComPortSelector->setInsertPolicy(QComboBox::NoInsert);
    // The ports are read once, while the tab is built. The same list fills the combo and decides
    // whether the "No COM ports" label is shown, so the two agree.
    const QStringList ports = FSources.SerialPorts();
    FComPortSelector->addItems(ports);
    // Adding items to an empty combo selects the first one. Clearing the selection keeps the page
    // from showing a port the scale does not have.
    FComPortSelector->setCurrentIndex(-1);
    lblNoComPort = new QLabel(tr("No COM ports"));
    lblNoComPort->setObjectName(QStringLiteral("lblNoComPort"));
    lblNoComPort->setVisible(ports.isEmpty());
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(FComPortSelector, 1);
    portRow->addWidget(lblNoComPort);
    com->addRow(tr("COM port"), portRow);
    SwallowEnterAndEsc(FComPortSelector);
    // The port is not registered with a property, so this handler alone carries an edit made here
    // to the scale. It runs for each change of the text, also while a name is being typed, and
    // stores it trimmed: " COM3 " becomes "COM3". FBinding holds it back while the page itself
    // sets the text. It is connected after the list is filled and cleared, otherwise the first
    // port would already arrive here as an edit.
    connect(FComPortSelector, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!FBinding) {
            FScale.SetPortCom(text.trimmed());
            emit Modified();
        }
    });
    const TManagerMeasurers& lists = TManagerMeasurers::GetInstance();
    // The elements of a braced list are evaluated from left to right, so the five combos are
    // created, and their rows appear, in the order written.
    for (QComboBox* serial :
         {AddCombo(com, "cmbBautRate", "IdMeasurerBaudRate", tr("Baudrate"), IdNamesOf(lists.BaudRates)),
          AddCombo(com, "cmbFlowControl", "IdMeasurerFlowControl", tr("Flow control"),
                   IdNamesOf(lists.FlowControls)),
          AddCombo(com, "cmbParity", "IdMeasurerParity", tr("Parity"), IdNamesOf(lists.Parities)),
          AddCombo(com, "cmbDataBits", "IdMeasurerDataBits", tr("Data bits"), IdNamesOf(lists.DataBits)),
          AddCombo(com, "cmbStopBits", "IdMeasurerStopBits", tr("Stop bits"), IdNamesOf(lists.StopBits))})
        SwallowEnterAndEsc(serial);
    FConnectionPages->addWidget(tsCom);
    auto* tsTcpIp = new QWidget;
    tsTcpIp->setObjectName(QStringLiteral("tsTcpIp"));
    auto* tcp = new QFormLayout(tsTcpIp);
    tcp->setContentsMargins(0, 0, 0, 0);
    AddLine(tcp, "edtTcpIp", "TcpIp", tr("IP"), 100);
    // 65535 is the highest TCP port number; 0 stays possible. The other network port fields of the
    // page use the same range.
    AddSpin(tcp, "spTcpIpPort", "TcpIpPort", tr("Port nbr"), 0, 65535);
    FConnectionPages->addWidget(tsTcpIp);
    auto* tsVirtual = new QWidget;
    tsVirtual->setObjectName(QStringLiteral("tsVirtual"));
    FConnectionPages->addWidget(tsVirtual);
    // The stack takes one row of the meter form. Its size hint covers its largest page, so the
    // rows below do not jump when another connection page is shown.
    meter->addRow(FConnectionPages);

    QDoubleSpinBox* plot = AddDouble(meter, "spPlotValue", "PlotValue", tr("Division"));
    QDoubleSpinBox* load = AddDouble(meter, "spLoadValue", "LoadValue", tr("Lift capacity"));
    QComboBox* unit = AddCombo(meter, "cmbUnit", "IdUnit", tr("Unit"), FSources.Units());
    QSpinBox* accuracy = AddSpin(meter, "seAccuracy", "Accuracy", tr("Accuracy"), 0, 6);
    QSpinBox* portNbr = AddSpin(meter, "sePortNbr", "MeasurePortNbr", tr("Port nbr"), 0, 9999);
    // The element type is spelled out because the fields are combos and spin boxes: from a bare
    // braced list of different pointer types the compiler could not deduce one.
    for (QWidget* field :
         std::initializer_list<QWidget*>{cmbMeasure, cmbMeasureConn, plot, load, unit, accuracy, portNbr})
        SwallowEnterAndEsc(field);
    left->addStretch();

    // Both panes on the right start empty and are not registered, so they show information and
    // edit nothing. The tree is used as a flat list of two columns, hence no root decoration.
    lvScaleSettings = new QTreeWidget;
    lvScaleSettings->setObjectName(QStringLiteral("lvScaleSettings"));
    lvScaleSettings->setRootIsDecorated(false);
    lvScaleSettings->setHeaderLabels({strtxtFormOneScaleSettings019(), strtxtFormOneScaleSettings020()});
    lvScaleSettings->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    right->addWidget(lvScaleSettings, 1);
    mScaleSettings = new QPlainTextEdit;
    mScaleSettings->setObjectName(QStringLiteral("mScaleSettings"));
    mScaleSettings->setReadOnly(true);
    right->addWidget(mScaleSettings, 1);

    // Connected after AddCombo has filled the combos and cleared their choice, so building the tab
    // does not trigger the reactions. The lambdas do not look at FBinding: a change of the index
    // made by code, such as the showing of a stored value, runs them too, and the index may be -1
    // when nothing is chosen.
    connect(cmbMeasureConn, &QComboBox::currentIndexChanged, this, [this] { ConnectionKindChanged(); });
    connect(cmbMeasure, &QComboBox::currentIndexChanged, this, [this] { MeasurerChanged(); });
    pcScaleMore->addTab(ScrollingPage(general), tr("Scale"));

    // Second sub-tab: the scale's photo.
    QWidget* photo = nullptr;
    QVBoxLayout* photoColumn = NewColumn(photo);
    imgScalePhoto = new QLabel;
    imgScalePhoto->setObjectName(QStringLiteral("imgScalePhoto"));
    // A fixed size keeps a large picture from stretching the tab; a label would otherwise ask for
    // the size of its pixmap.
    imgScalePhoto->setFixedSize(320, 240);
    imgScalePhoto->setFrameShape(QFrame::StyledPanel);
    imgScalePhoto->setAlignment(Qt::AlignCenter);
    photoColumn->addWidget(imgScalePhoto);
    auto* photoButtons = new QHBoxLayout;
    auto* addPhoto = new QPushButton(tr("Load photo"));
    addPhoto->setObjectName(QStringLiteral("btnScalePhotoAdd"));
    auto* deletePhoto = new QPushButton(tr("Delete photo"));
    deletePhoto->setObjectName(QStringLiteral("btnScalePhotoDel"));
    photoButtons->addWidget(addPhoto);
    photoButtons->addWidget(deletePhoto);
    photoButtons->addStretch();
    photoColumn->addLayout(photoButtons);
    // The number is written out in the caption here and once more in the logo group. Both have to
    // follow when MaxPictureKB changes.
    photoColumn->addWidget(new QLabel(tr("File size: max 500 KB")));
    photoColumn->addStretch();
    connect(addPhoto, &QPushButton::clicked, this, [this] { AddScalePhoto(); });
    connect(deletePhoto, &QPushButton::clicked, this, [this] { DeleteScalePhoto(); });
    pcScaleMore->addTab(photo, tr("Scale photo"));
    return pcScaleMore;
}

// Builds the weighing options. Two kinds of signal are used on purpose-built handlers: clicked for
// the weighing modes, which reacts to the user alone, and toggled for the rest, which also reacts
// when code changes the state.
QWidget* TFormOneScaleSettings::BuildWeighingTab() {
    QWidget* page = nullptr;
    QVBoxLayout* column = NewColumn(page);

    QFormLayout* window = AddGroup(column, tr("Weighing window"));
    // The boxes are created in the order written, and the list keeps that order. The automatic
    // mode has to stay last, because the lines below reach it through last() to hide and disable
    // it; a mode appended after it would be hidden in its place.
    FWeighingModes = {AddCheck(window, "chbNormalWeighing", "NormalWeighing", tr("Normal weighing")),
                      AddCheck(window, "chbCountingWeighing", "CountingWeighing", tr("Counting weighing")),
                      AddCheck(window, "chbPreviewWeighing", "PreviewWeighing", tr("Preview mode")),
                      AddCheck(window, "chbAutomatWeighing", "AutomatWeighing", tr("Automatic weighing"))};
    // Bound so its value travels with the scale, but not offered here.
    FWeighingModes.last()->setVisible(false);
    FWeighingModes.last()->setEnabled(false);
    // With clicked, a setChecked from code, as when a stored mode is shown, does not run
    // WeighingModeClicked; with toggled it would be taken for a choice of the user.
    for (QCheckBox* mode : std::as_const(FWeighingModes))
        connect(mode, &QCheckBox::clicked, this, [this] { WeighingModeClicked(); });
    // The IDs run from 1: default rounding is 1, up is 2, down is 3. The component sizes below
    // count the same way, small 1, medium 2, big 3.
    AddCombo(window, "cmbCountingRound", "IdCountingRound", tr("Result rounding"),
             Listed({strtxtRoundingDefault(), strtxtRoundingUp(), strtxtRoundingDown()}));
    AddCombo(window, "cmbBoxComponentSize", "IdComponentSize", tr("Components size"),
             Listed({strtxtComponentSizeSmall(), strtxtComponentSizeMedium(), strtxtComponentSizeBig()}));
    AddCheck(window, "chbWeighingWithoutBDSaved", "WeighingWithoutDBSaved",
             tr("Weighing mode without saving to database"));
    // The minimum of 1 keeps a font height of zero from being entered; a stored 0 would show as 1.
    AddSpin(window, "spFontHeightValue", "FontValueHeight", tr("Value font size"), 1, 999);
    AddSpin(window, "spFontHeightUnit", "FontUnitHeight", tr("Unit font size"), 1, 999);
    AddCheck(window, "chBoxShowUnit", "ShowUnit", tr("Show unit"));
    AddCheck(window, "chBoxClearValues", "ClearValuesAfterWeight", tr("Null or zero values after weighing"));

    // One list serves both the tracking type and the save type, so unstable is 1 and stable is 2
    // in both properties.
    const TIdNames trackingTypes = Listed({strtxtTrackingTypeUnstable(), strtxtTrackingTypeStable()});
    QFormLayout* weighing = AddGroup(column, tr("Weighing"));
    QCheckBox* alibi = AddCheck(weighing, "chbAlibiEnabled", "IsAlibiEnabled", tr("Alibi (DSD) enabled"));
    QCheckBox* tare = AddCheck(weighing, "chbTareEnabled", "IsTareEnabled", tr("Tare enabled"));
    AddCheck(weighing, "chbNoTareNoWgt", "IsWgtOnlyWithTare", tr("Weighing only with tare"));
    QCheckBox* zero = AddCheck(weighing, "chbZeroEnabled", "IsZeroEnabled", tr("Zero enabled"));
    AddCheck(weighing, "chbIsHandTareEnabled", "IsHandTareEnabled", tr("Tare typed by hand"));
    QCheckBox* threshold = AddCheck(weighing, "chbWeighingThreshold", "IsThresholdWeighing",
                                    tr("Set the threshold of next measurement"));
    AddDouble(weighing, "seWeighingThreshold", "WeighingThresholdValue", tr("Threshold [mass]"));
    AddSpin(weighing, "seWeighingThresholdTime", "WeighingThresholdValueTime", tr("Threshold time [s]"));
    AddCheck(weighing, "chbAutoWeighingStable", "IsAutoStableWeighing",
             tr("Weigh in automatically when weight value is stable"));
    QCheckBox* tracking =
        AddCheck(weighing, "chbAutoTrackingWgt", "IsAutoTrackingWgt", tr("Weight change tracking"));
    AddDouble(weighing, "seTrackingWgtTreshold", "AutoTrackingThreshold", tr("Change threshold [kg]"));
    AddCombo(weighing, "cmbTrackingWgtType", "AutoTrackingType", tr("Tracking type"), trackingTypes);
    QCheckBox* cyclic =
        AddCheck(weighing, "chbAutoSaveInSec", "IsAutoSaveWgtInSec", tr("Cyclic weighing save"));
    AddSpin(weighing, "seAutoSaveInSecValue", "AutoSaveWgtInSecValue", tr("Time Interval [s]"));
    AddCombo(weighing, "cmbAutoSaveInSecType", "AutoSaveWgtInSecType", tr("Save type"), trackingTypes);
    AddCheck(weighing, "chbBeeperActive", "BeeperIsOutputActive", tr("After weighing activate sound"));
    column->addStretch();

    // The one handler needs to know which box changed, so the pointer is captured by value.
    // toggled also fires when code changes the state, so CapabilityToggled is called for stored
    // values as well as for clicks.
    for (QCheckBox* capability : {alibi, tare, zero})
        connect(capability, &QCheckBox::toggled, this, [this, capability] { CapabilityToggled(capability); });
    connect(threshold, &QCheckBox::toggled, this, [this](bool checked) { ThresholdToggled(checked); });
    // Tracking and cyclic saving each have a value and a type below them. Reacting to toggled
    // rather than clicked keeps the dependent controls in step when the boxes are set by code too.
    connect(tracking, &QCheckBox::toggled, this, [this] { RefreshDependentControls(); });
    connect(cyclic, &QCheckBox::toggled, this, [this] { RefreshDependentControls(); });
    return page;
}

// Builds three sub-tabs: basic printing, the additional settings and the barcode. The printers and
// the two template fields are not registered with a property; they reach the scale through their
// own handlers, so a new field of that kind needs both a handler and code that shows its value.
QWidget* TFormOneScaleSettings::BuildReceiptTab() {
    pcReceipt = new QTabWidget;
    pcReceipt->setObjectName(QStringLiteral("pcReceipt"));
    const QStringList printers = FSources.Printers();
    // Makes a printer combo tied to one setter of the scale, so both printers share the code.
    // printers may be captured by reference because this lambda runs only inside this method; the
    // slot within copies setter, since it lives as long as the combo.
    auto printerCombo = [this, &printers](const char* name, void (TScale::*setter)(const QString&)) {
        auto* combo = new QComboBox;
        combo->setObjectName(QString::fromLatin1(name));
        combo->addItems(printers);
        // The selection is cleared before the slot is connected. In the other order the first
        // printer of the list, selected by addItems, would be written to the scale as if the user
        // had picked it.
        combo->setCurrentIndex(-1);
        connect(combo, &QComboBox::currentTextChanged, this, [this, setter](const QString& text) {
            if (!FBinding) {
                (FScale.*setter)(text);
                // Emitted after the setter, so whoever listens already finds the new printer in
                // the scale.
                emit Modified();
            }
        });
        return combo;
    };

    // Basic settings.
    QWidget* basic = nullptr;
    QVBoxLayout* basicColumn = NewColumn(basic);
    QFormLayout* printing = AddGroup(basicColumn, tr("Weighing receipt printing"));
    AddCheck(printing, "chBoxReceiptAutoPrint", "ReceiptAutoPrint",
             tr("Automatically print recepit after weighing"));
    QCheckBox* defaultPrinter = AddCheck(printing, "chBoxReceiptDefaultPrinter", "ReceiptDefaultPrinter",
                                         tr("Print weighing receipt on default printer"));
    cmbBoxReceiptPrinters = printerCombo("cmbBoxReceiptPrinters", &TScale::SetReceiptPrinterName);
    printing->addRow(tr("Select receipt printer"), cmbBoxReceiptPrinters);
    AddSpin(printing, "seReceiptCopyNbr", "ReceiptCopyNbr", tr("Number of copies"), 1, 99);
    auto* graphic = new QRadioButton(tr("Print in graphics mode"));
    graphic->setObjectName(QStringLiteral("rbPrintGraphic"));
    rbPrintText = new QRadioButton(tr("Print in text mode"));
    rbPrintText->setObjectName(QStringLiteral("rbPrintText"));
    auto* barcode = new QRadioButton(tr("Print barcode mode"));
    barcode->setObjectName(QStringLiteral("rbPrintBarcode"));
    // A button group is exclusive by default: checking one mode unchecks the one that was on. This
    // is how choosing the text mode clears the others: with graphic on, a click on text turns
    // graphic off, and both registered buttons are then unchecked. The group is owned by the page.
    auto* modes = new QButtonGroup(this);
    for (QRadioButton* mode : {graphic, rbPrintText, barcode}) {
        modes->addButton(mode);
        printing->addRow(mode);
    }
    // The text mode is what is left when neither of the other two is set.
    Register(graphic, "ReceiptPrintGraphic");
    Register(barcode, "ReceiptPrintBarcode");
    // The stored IDs are 1 for A4, 2 for A5 and 3 for the custom size.
    AddCombo(printing, "cmbBoxReceiptWeight", "IdReceiptWeight", tr("Receipt size"),
             Listed({strtxtReceiptWeigthA4(), strtxtReceiptWeigthA5(), strtxtReceiptWeigthCustom()}));
    AddCheck(printing, "chbReceiptPrinter2IsActive", "Receipt2IsActive", tr("Additional printer"));
    cmbReceiptPrinters2Name = printerCombo("cmbReceiptPrinters2Name", &TScale::SetReceipt2PrinterName);
    printing->addRow(tr("Additional printer"), cmbReceiptPrinters2Name);
    AddSpin(printing, "seReceipt2CopyNbr", "Receipt2CopyNbr", tr("Number of copies"), 1, 99);
    QFormLayout* imprint = AddGroup(basicColumn, tr("Imprint text"));
    AddLine(imprint, "edtReceiptFooter1", "ReceiptFooter1", tr("Line 1"), 100);
    AddLine(imprint, "edtReceiptFooter2", "ReceiptFooter2", tr("Line 2"), 100);
    AddLine(imprint, "edtReceiptFooter3", "ReceiptFooter3", tr("Line 3"), 100);
    AddLine(imprint, "edtReceiptFooter4", "ReceiptFooter4", tr("Line 4"), 100);
    QFormLayout* options = AddGroup(basicColumn, tr("Settings"));
    AddCheck(options, "chbReceiptAlibiInfo", "ReceiptIsAlibiInfo",
             tr("Information about mass in scale memory"));
    AddCheck(options, "chbReceipt90", "Receipt90Degree", tr("Rotate 90°"));
    basicColumn->addStretch();
    // The printer choice depends on this box, so the dependent controls are refreshed on each
    // change of it, also on one made by code.
    connect(defaultPrinter, &QCheckBox::toggled, this, [this] { RefreshDependentControls(); });
    pcReceipt->addTab(ScrollingPage(basic), tr("Basic settings"));

    // Additional settings: logo, photos, text printing, own templates.
    QWidget* additional = nullptr;
    QVBoxLayout* additionalColumn = NewColumn(additional);
    QFormLayout* logo = AddGroup(additionalColumn, tr("Logo"));
    AddCheck(logo, "chBoxReceiptPrintLogo", "LogoPrint", tr("Print logo on weighing receipt"));
    imgLogo = new QLabel;
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setFixedSize(200, 100);
    imgLogo->setFrameShape(QFrame::StyledPanel);
    imgLogo->setAlignment(Qt::AlignCenter);
    logo->addRow(imgLogo);
    QPushButton* loadLogo = AddButton(logo, "btnLogoAdd", tr("Load logo"));
    logo->addRow(new QLabel(tr("File size: max 500 KB")));
    AddCheck(logo, "chBoxReceiptPrintPhoto", "PhotoPrint", tr("Print with weighing photos"));
    QFormLayout* text = AddGroup(additionalColumn, tr("Print in text mode"));
    // Here the IDs start at 0, not at 1, so "None" is 0, Epson 1, HP 2 and IBM 3. Dropping the
    // last argument would move each stored choice by one entry.
    AddCombo(text, "cmbReceiptESC", "IdReceiptESC", tr("ESC command"),
             Listed({tr("None"), QStringLiteral("Epson Generic"), QStringLiteral("HP Generic"),
                     QStringLiteral("IBM Generic")},
                    0));
    AddCheck(text, "chbReceiptOEM", "ReceiptIsOEM", tr("Code page OEM"));
    AddCheck(text, "chbReceiptSymGraphic", "ReceiptIsSymGraphic", tr("Graphic symulation"));
    AddCheck(text, "chbReceiptEOP", "ReceiptIsEndOfPage", tr("End Of Page command"));
    QFormLayout* custom = AddGroup(additionalColumn, tr("Custom receipt"));
    // Builds one template row and returns its field. The names of the buttons come from the name
    // of the field: beReceiptCustom gets beReceiptCustomClear and beReceiptCustomLoad. The field
    // is read-only, so its text changes only through code, and second tells the shared handlers
    // whether the main or the additional printer is meant.
    auto templateRow = [this, custom](const char* name, const QString& caption, bool second) {
        auto* field = new QLineEdit;
        field->setObjectName(QString::fromLatin1(name));
        field->setReadOnly(true);
        auto* clear = new QPushButton(tr("Clear"));
        clear->setObjectName(QString::fromLatin1(name) + QStringLiteral("Clear"));
        auto* load = new QPushButton(tr("Load receipt"));
        load->setObjectName(QString::fromLatin1(name) + QStringLiteral("Load"));
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(clear);
        row->addWidget(load);
        custom->addRow(caption, row);
        connect(clear, &QPushButton::clicked, this, [this, second] { ClearReceiptTemplate(second); });
        connect(load, &QPushButton::clicked, this, [this, second] { ChooseReceiptTemplate(second); });
        return field;
    };
    beReceiptCustom = templateRow("beReceiptCustom", tr("Main printer"), false);
    beReceipt2Custom = templateRow("beReceipt2Custom", tr("Additional printer"), true);
    QPushButton* creator = AddButton(custom, "btnReceiptCreator", tr("Receipt creator"));
    additionalColumn->addStretch();
    connect(loadLogo, &QPushButton::clicked, this, [this] { AddLogo(); });
    connect(creator, &QPushButton::clicked, this, [this] { StartReceiptCreator(); });
    pcReceipt->addTab(ScrollingPage(additional), tr("Additional settings"));

    // Barcode.
    QWidget* codes = nullptr;
    QVBoxLayout* codesColumn = NewColumn(codes);
    QFormLayout* barcodeGroup = AddGroup(codesColumn, tr("Barcode"));
    AddCheck(barcodeGroup, "chbReceiptBarcodeActive", "BarcodeIsActive", tr("Active"));
    TIdNames types;
    // The position in this array is the stored ID: QR CODE is 0, Code39 is 4, EAN13 is 15 and
    // EAN128C is 23. New types go at the end; sorting or removing entries would turn stored IDs
    // into other codes.
    const char* typeNames[] = {
        "QR CODE",  "2_5_interleaved", "2_5_industrial", "2_5_matrix", "Code39",          "Code39 Extended",
        "Code128A", "Code128B",        "Code128C",       "Code93",     "Code93 Extended", "MSI",
        "PostNet",  "Codebar",         "EAN8",           "EAN13",      "UPC_A",           "UPC_E0",
        "UPC_E1",   "UPC Supp2",       "UPC Supp5",      "EAN128A",    "EAN128B",         "EAN128C"};
    // The size is read before the item is appended, so the first type gets 0 and each next one the
    // number of types already in the list.
    for (const char* type : typeNames)
        types.append({static_cast<qint32>(types.size()), QString::fromLatin1(type)});
    AddCombo(barcodeGroup, "cmbReceiptBarcodeType", "BarcodeIdType", tr("Type of code"), types);
    // There is one choice, with ID 0. Its text is not passed through tr(), so it reads the same in
    // each language of the program.
    AddCombo(barcodeGroup, "cmbReceiptBarcodeValue", "BarcodeIdValue", tr("Value"),
             {{0, QStringLiteral("NR WAŻENIA;KOD PRODUKTU;NETTO")}});
    codesColumn->addStretch();
    // Named after what it holds: two tabs of one name could not be told apart.
    pcReceipt->addTab(codes, tr("Barcode"));
    return pcReceipt;
}

QWidget* TFormOneScaleSettings::BuildCameraTab() {
    QWidget* page = nullptr;
    QVBoxLayout* column = NewColumn(page);
    QFormLayout* cameras = AddGroup(column, tr("Cameras for scale"));
    AddCheck(cameras, "chbCameraEnabled", "CameraHandlingEnabled", tr("Cameras enabled"));
    AddCheck(cameras, "chbCameraNbr1", "Camera1Enabled", tr("Camera 1"));
    AddCheck(cameras, "chbCameraNbr2", "Camera2Enabled", tr("Camera 2"));
    AddCheck(cameras, "chbCameraNbr3", "Camera3Enabled", tr("Camera 3"));
    AddCheck(cameras, "chbCameraNbr4", "Camera4Enabled", tr("Camera 4"));
    AddCheck(cameras, "chbCameraAutoStartPreview", "CameraAutoOpenWindow",
             tr("Automatically open preview window with scale window"));
    AddCheck(cameras, "chbCameraRestart", "CameraRestartAfterWgt", tr("Restart cameras after weighing"));
    AddSpin(cameras, "seCameraRestartInterval", "CameraRestartInterval", tr("Interval [min]"), 0, 100000);
    QCheckBox* save = AddCheck(cameras, "chbCameraSavePictures", "CameraSavePictures",
                               tr("Save the picture during weighing"));
    auto* toDb = new QRadioButton(tr("Database"));
    toDb->setObjectName(QStringLiteral("rbCameraPhotoDB"));
    auto* toDisk = new QRadioButton(tr("Folder on disk"));
    toDisk->setObjectName(QStringLiteral("rbCameraPhotoFile"));
    // Makes the two targets exclusive. Unlike the print modes, both buttons are registered, each
    // with its own property, so a switch from the database to the disk changes two properties of
    // the scale, not one.
    auto* where = new QButtonGroup(this);
    where->addButton(toDb);
    where->addButton(toDisk);
    cameras->addRow(toDb);
    cameras->addRow(toDisk);
    Register(toDisk, "CameraSavePictureToDisk");
    Register(toDb, "CameraSavePictureToDB");
    AddFolder(cameras, "bedtCameraPhotoFolder", "CameraPicturesPath", tr("Path to folder with pictures"));
    column->addStretch();
    // The choice of target and folder matters only while pictures are saved, so the dependent
    // controls are refreshed with this box.
    connect(save, &QCheckBox::toggled, this, [this] { RefreshDependentControls(); });
    return page;
}

// Builds one sub-tab for each export target: file, PDF, totals, MS SQL and printer. The line edits
// of several sub-tabs are kept in local variables up to the end, where one loop hands them to
// SwallowEnterAndEsc; a new text field has to be added to that list by hand.
QWidget* TFormOneScaleSettings::BuildExportTab() {
    pcExport = new QTabWidget;
    pcExport->setObjectName(QStringLiteral("pcExport"));

    QWidget* file = nullptr;
    QVBoxLayout* fileColumn = NewColumn(file);
    QFormLayout* toFile = AddGroup(fileColumn, tr("Export data after weighing to file"));
    AddCheck(toFile, "chbExportIsFileSeparate", "ExportIsFileSeparate",
             tr("Export to a separate file (CSV)"));
    // The file name formats are numbered from 0: the short date and ID form is 0, the one with the
    // scale name is 1.
    AddCombo(toFile, "cmbExportFileSeparateIdx", "ExportFileSeparateNameFormat", tr("File name"),
             Listed({QStringLiteral("YYYYMMDD-ID"), QStringLiteral("SCALENAME_YYYY-MM-DD-ID_HHMMSS")}, 0));
    AddCheck(toFile, "chbExportIsFileDaily", "ExportIsFileDaily", tr("Daily export to a file (CSV)"));
    AddFolder(toFile, "bedtExportFileSeparate", "ExportSeparateFolder", tr("Path to a file folder"));
    AddCheck(toFile, "chbExportIsFileCommon", "ExportIsFileCommon", tr("Export to one file (CSV, TXT)"));
    AddCheck(toFile, "chbExportIsFileCommonClear", "ExportIsFileCommonClear",
             tr("Clear file before saving (saving only the last weighing)"));
    // The path can be typed or picked with the button below, and no length limit is set on it.
    QLineEdit* common = AddLine(toFile, "bedtExportFileCommon", "ExportCommonFile", tr("File path"));
    QPushButton* chooseCommon = AddButton(toFile, "btnExportFileCommon", tr("Choose file"));
    AddCheck(toFile, "chbExportIsExcelOpen", "ExportIsExcelOpen", tr("Export to an open Excel file"));
    QLineEdit* excel = AddLine(toFile, "teExportExcelOpenName", "ExportExcelOpenName", tr("File name"));
    // No running spreadsheet can be written into here; the export writes the file.
    excel->setToolTip(tr("The export writes this .xlsx file; an open workbook does not see the new rows "
                         "until it is opened again."));
    AddCheck(toFile, "chbExportIsHeader", "ExportIsHeaders", tr("Export with headers"));
    AddCheck(toFile, "chbExportDeletedHandling", "ExportDeletedHandling", tr("Handling deleted weighings"));
    AddCheck(toFile, "chbExportDateFormat", "ExportIsDateFormat", tr("Date format"));
    QLineEdit* dateFormat = AddLine(toFile, "edtExportDateFormat", "ExportDateFormat", tr("Date format"));
    QPushButton* testFormat = AddButton(toFile, "btnExportDateFormatTest", tr("TEST"));
    fileColumn->addStretch();
    connect(chooseCommon, &QPushButton::clicked, this, [this] { ChooseCommonExportFile(); });
    connect(testFormat, &QPushButton::clicked, this, [this] { TestExportDateFormat(); });
    pcExport->addTab(ScrollingPage(file), tr("File"));

    QWidget* pdf = nullptr;
    QVBoxLayout* pdfColumn = NewColumn(pdf);
    QFormLayout* toPdf = AddGroup(pdfColumn, tr("Export of the receipt after weighing to PDF"));
    AddCheck(toPdf, "chbExportPdfActive", "IsPdfActive", tr("Active"));
    AddFolder(toPdf, "bedtExportPDFFolder", "PdfFolder", tr("Path to a file folder"));
    pdfColumn->addStretch();
    pcExport->addTab(pdf, tr("PDF"));

    QWidget* total = nullptr;
    QVBoxLayout* totalColumn = NewColumn(total);
    QFormLayout* totalPrinter = AddGroup(totalColumn, tr("Printout on printer"));
    AddCheck(totalPrinter, "chbExportTotalPrinterActive", "IsPrinterTotalActive", tr("Active"));
    QFormLayout* totalPdf = AddGroup(totalColumn, tr("Export to PDF file"));
    AddCheck(totalPdf, "chbExportTotalPdfActive", "IsPdfTotalActive", tr("Active"));
    AddFolder(totalPdf, "bedtExportTotalPDFFolder", "PdfFolderTotal", tr("Path to a file folder"));
    QFormLayout* totalCsv = AddGroup(totalColumn, tr("Export to CSV file"));
    AddCheck(totalCsv, "chbExportTotalCsvActive", "IsCsvTotalActive", tr("Active"));
    AddFolder(totalCsv, "bedtExportTotalCSVFolder", "CsvFolderTotal", tr("Path to a file folder"));
    totalColumn->addStretch();
    pcExport->addTab(total, QStringLiteral("TOTAL"));

    QWidget* msSql = nullptr;
    QVBoxLayout* msSqlColumn = NewColumn(msSql);
    QFormLayout* toMsSql = AddGroup(msSqlColumn, tr("Export data after weighing MSSQL"));
    AddCheck(toMsSql, "chbExportMsSqlIsActive", "ExportMsSqlIsActive", tr("Active"));
    // The driver IDs have gaps, 0, 2, 3 and 11, so the pairs are written out; Listed could only
    // number them in sequence. They are stored values and must not be renumbered when a driver is
    // added.
    AddCombo(toMsSql, "cmbExportMsSqlSrvVer", "ExportMsSqlSrvVersion", tr("Driver"),
             {{0, QStringLiteral("SQL Native Client")},
              {2, QStringLiteral("SQL Server Native Client 10.0")},
              {3, QStringLiteral("SQL Server Native Client 11.0")},
              {11, QStringLiteral("ODBC Driver for SQL Server")}});
    QLineEdit* server = AddLine(toMsSql, "teExportMsSqlSrvName", "ExportMsSqlSrvName", tr("Server"));
    QLineEdit* database = AddLine(toMsSql, "teExportMsSqlDbName", "ExportMsSqlDatabaseName", tr("Database"));
    QLineEdit* table = AddLine(toMsSql, "teExportMsSqlTblName", "ExportMsSqlTableName", tr("Table"));
    // Windows login is 0 and user with password is 1. The combo is connected further down, after
    // it has been filled, and a change refreshes the dependent controls.
    QComboBox* login = AddCombo(toMsSql, "cmbExportMsSqlLogType", "ExportMsSqlLoginType", tr("Log in"),
                                Listed({tr("Windows Authentication"), tr("User/Password")}, 0));
    QLineEdit* user = AddLine(toMsSql, "teExportMsSqlUserName", "ExportMsSqlUser", tr("User"));
    QLineEdit* password = AddLine(toMsSql, "teExportMsSqlPassw", "ExportMsSqlPassword", tr("Password"));
    // Changes only what is drawn: text() still returns the typed characters, so the field is bound
    // like any other line.
    password->setEchoMode(QLineEdit::Password);
    btnMsSqlCopy = AddButton(toMsSql, "btnMsSqlCopyDef", tr("Copy from scale 1"));
    // Off for the scale with ID 1, which the caption names as the source of the copy. The ID is
    // read once, while the tab is built.
    btnMsSqlCopy->setEnabled(FScale.Id() != 1);
    btnMsSqlTest = AddButton(toMsSql, "btnMsSqlConnectTest", tr("Test connection"));
    msSqlColumn->addStretch();
    connect(login, &QComboBox::currentIndexChanged, this, [this] { RefreshDependentControls(); });
    connect(btnMsSqlCopy, &QPushButton::clicked, this, [this] { CopyMsSqlFromFirstScale(); });
    connect(btnMsSqlTest, &QPushButton::clicked, this, [this] { TestMsSqlConnection(); });
    pcExport->addTab(ScrollingPage(msSql), QStringLiteral("MSSQL"));

    QWidget* printer = nullptr;
    QVBoxLayout* printerColumn = NewColumn(printer);
    QFormLayout* toPrinter = AddGroup(printerColumn, tr("Data export after weighing to the printer"));
    AddCheck(toPrinter, "chbExportPrinterActive", "ExportPrinterIsActive", tr("Active"));
    QLineEdit* printerIp = AddLine(toPrinter, "edtExportPrinterIP", "ExportPrinterIP", tr("IP"), 100);
    AddSpin(toPrinter, "seExportPrinterPort", "ExportPrinterPort", tr("Port nbr"), 0, 65535);
    // As with the scale's description, a multi-line text has no Add helper, so naming, row and
    // registration are done here.
    auto* script = new QPlainTextEdit;
    script->setObjectName(QStringLiteral("reExportPrinterScript"));
    toPrinter->addRow(tr("Script"), script);
    Register(script, "ExportPrinterScript");
    AddCheck(toPrinter, "chbExportPrinterIsLog", "ExportPrinterLogActive", tr("Saving log files"));
    printerColumn->addStretch();
    pcExport->addTab(printer, tr("Printer"));

    for (QWidget* field : std::initializer_list<QWidget*>{common, excel, dateFormat, server, database, table,
                                                          user, password, printerIp})
        SwallowEnterAndEsc(field);
    return pcExport;
}

// Builds the FTP settings. The interval ends at 86400 seconds, which is one day, and the host
// field takes the port in the same text.
QWidget* TFormOneScaleSettings::BuildImportTab() {
    QWidget* page = nullptr;
    QVBoxLayout* column = NewColumn(page);
    QFormLayout* ftp = AddGroup(column, tr("Data import from the FTP server"));
    AddCheck(ftp, "chbImportIsActive", "ImportFtpActive", tr("Active"));
    AddLine(ftp, "edtImportFtpHost", "ImportFtpHostPort", tr("Host (:port)"), 100);
    AddLine(ftp, "edtImportFtpUser", "ImportFtpUser", tr("User"), 50);
    QLineEdit* password = AddLine(ftp, "edtImportFtpPassword", "ImportFtpPassw", tr("Password"), 50);
    password->setEchoMode(QLineEdit::Password);
    AddLine(ftp, "edtImportFtpFolder", "ImportFtpFolder", tr("Directory"), 100);
    AddSpin(ftp, "seImportFtpInterval", "ImportFtpInterval", tr("Interval [s]"), 0, 86400);
    btnFtpTest = AddButton(ftp, "btnFtpConnectionTest", tr("Test connection"));
    // The test itself comes from outside as a hook. With no hook set the button stays disabled
    // instead of leading to an empty call. The hook is looked up while the page is being built, so
    // it has to be installed before that.
    btnFtpTest->setEnabled(static_cast<bool>(OneScaleSettingsHooks().TestFtp));
    column->addStretch();
    connect(btnFtpTest, &QPushButton::clicked, this, [this] { TestFtpConnection(); });
    return page;
}

QWidget* TFormOneScaleSettings::BuildPlcTab() {
    QWidget* page = nullptr;
    QVBoxLayout* column = NewColumn(page);
    QFormLayout* plc = AddGroup(column, tr("Data import from PLC"));
    AddCheck(plc, "chbImportPLCIsActive", "ImportPLCActive", tr("Active"));
    AddLine(plc, "edtImportPLCHost", "ImportPLCHost", tr("Host/IP"), 100);
    AddSpin(plc, "seImportPLCPort", "ImportPLCPort", tr("Port nbr"), 0, 65535);
    AddCheck(plc, "chbImportPlcLogActive", "ImportPLCLogActive", tr("Saving log files"));
    btnPlcTest = AddButton(plc, "btnPlcConnectionTest", tr("Test connection"));
    // Follows the rule of the FTP test: no TestPlc hook at building time, no enabled button.
    btnPlcTest->setEnabled(static_cast<bool>(OneScaleSettingsHooks().TestPlc));
    column->addStretch();
    connect(btnPlcTest, &QPushButton::clicked, this, [this] { TestPlcConnection(); });
    return page;
}

// Builds the same group for two cameras, with control and property names put together from the
// camera number. For camera 2 the host edit is edtImportLCamera2Host and its property
// ImportLCamera2Host, so the properties of the scale have to keep this pattern.
QWidget* TFormOneScaleSettings::BuildMeasuringCameraTab() {
    QWidget* page = nullptr;
    QVBoxLayout* column = NewColumn(page);
    for (int cameraNr = 1; cameraNr <= 2; ++cameraNr) {
        QFormLayout* camera = AddGroup(column, tr("Camera %1").arg(cameraNr));
        const QByteArray prefix = "ImportLCamera" + QByteArray::number(cameraNr);
        const QByteArray controlPrefix = "ImportLCamera" + QByteArray::number(cameraNr);
        // The joined names are temporaries that last only until the call ends. That is enough: the
        // helper copies the object name into a QString, and TBound keeps the property as a QString
        // too.
        AddCheck(camera, "chb" + controlPrefix + "Active", prefix + "Active", tr("Active"));
        AddLine(camera, "edt" + controlPrefix + "Host", prefix + "Host", tr("Host/IP"), 100);
        AddSpin(camera, "se" + controlPrefix + "Port", prefix + "Port", tr("Port nbr"), 0, 65535);
        // The control ends in IsLog but the property in LogActive: chbImportLCamera1IsLog edits
        // ImportLCamera1LogActive. A search by the control's name does not find the property.
        AddCheck(camera, "chb" + controlPrefix + "IsLog", prefix + "LogActive", tr("Saving log files"));
        QPushButton* test = AddButton(camera, "btn" + controlPrefix + "Test", tr("Test connection"));
        QPushButton* config = AddButton(camera, "btn" + controlPrefix + "Config", tr("Configuration"));
        // Calibration rows belong to a stored scale.
        config->setEnabled(FScale.Id() > 0);
        // Camera 1 goes to slot 0 and camera 2 to slot 1. The array has two slots, so a higher
        // loop limit needs a larger array in the header as well.
        btnLCameraTest[cameraNr - 1] = test;
        // cameraNr is captured by value, so each button keeps its own number. A reference would
        // point to the loop variable, which is gone when the button is clicked.
        connect(test, &QPushButton::clicked, this, [this, cameraNr] { TestMeasuringCamera(cameraNr); });
        connect(config, &QPushButton::clicked, this, [this, cameraNr] { OpenCameraCalibration(cameraNr); });
    }
    column->addStretch();
    return page;
}

// Builds the timer, ZQ/XH and logging options, which need no handlers of their own: registration
// with a property is enough for them. The millisecond fields end at 600000, which is ten minutes.
QWidget* TFormOneScaleSettings::BuildAdvancedTab() {
    QWidget* page = nullptr;
    QVBoxLayout* column = NewColumn(page);
    QFormLayout* intervals = AddGroup(column, tr("Intervals"));
    AddSpin(intervals, "seIntervalSend", "MeasurerIntervalSend", tr("Timer SEND [ms]"), 0, 600000);
    AddSpin(intervals, "seIntervalTimeout", "MeasurerIntervalTimeout", tr("Timer TIMEOUT [ms]"), 0, 600000);
    AddCheck(intervals, "chbShowValueInBrackets", "ShowValueInBrackets", tr("Show value from [ ]"));
    QFormLayout* zq = AddGroup(column, tr("ZQ/XH Weighing"));
    AddCheck(zq, "chbMeasurerIsPrinting", "MeasurerIsPrinting",
             tr("Information about the printout from the scale"));
    AddCheck(zq, "chbPCOK", "IsPcOK", tr("PC OK [ms]"));
    AddSpin(zq, "sePCOK", "PcOKInterval", tr("Interval [ms]"), 0, 600000);
    AddCheck(zq, "chbZQStatusHandling", "ZqWgtIsUsingStatus", tr("Use status from indicator"));
    AddCheck(zq, "chbZqPhotoNameData01", "ZqIsPhotoData01", tr("Photo DATA 01"));
    AddCheck(zq, "chbZqPhotoNameData02", "ZqIsPhotoData02", tr("Photo DATA 02"));
    QFormLayout* other = AddGroup(column, tr("Other"));
    // The IDs start at 0, so the dashes stand for 0, basic logging for 1 and extended logging for
    // 2.
    AddCombo(other, "cmbLogAdditionalInfo2File", "LogAdditionalInfo2File",
             tr("Log additional information to the file"),
             Listed({QStringLiteral("- - -"), strtxtLogTypeBasic(), strtxtLogTypeExtended()}, 0));
    column->addStretch();
    return page;
}

// The reader page is made by a hook and not by this class. pnlReaders is created in either case,
// so the tab and the pointer exist even when there is no hook or it returns no widget; the tab is
// then empty.
QWidget* TFormOneScaleSettings::BuildReaderTab() {
    QWidget* page = nullptr;
    QVBoxLayout* column = NewColumn(page);
    pnlReaders = new QWidget;
    pnlReaders->setObjectName(QStringLiteral("pnlReaders"));
    auto* readers = new QVBoxLayout(pnlReaders);
    readers->setContentsMargins(0, 0, 0, 0);
    // The hook gets the scale's own reader settings and the panel as parent. None of the controls
    // it makes is registered here, so the reader page has to show and store its values itself.
    // Both the missing hook and a null result are skipped.
    if (const auto& create = OneScaleSettingsHooks().CreateReaderPage)
        if (QWidget* reader = create(FScale.ReaderSettings(), pnlReaders))
            readers->addWidget(reader);
    column->addWidget(pnlReaders);
    column->addStretch();
    return page;
}
