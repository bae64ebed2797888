/*
 * Ties the controls of a settings page to one scale and carries out the page's buttons. Registered
 * controls are bound to the scale's properties by name, and values without a binding are shown by
 * hand. FBinding is set while the page is filled, so that the reactions can tell loading from a
 * user's choice and neither warn, untick boxes nor report a change. Chosen files go to the scale
 * as new paths, and the connection tests report later through callbacks, which must cope with a
 * page or button that is gone by then.
 */
#include "frmOneScaleSettings.h"

#include "cItemScale.h"
#include "cManagerDictionaries.h"
#include "cManagerMeasurers.h"
#include "cManagerScales.h"
#include "frmAppMessages.h"
#include "frmScaleCamConf.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uOneScaleSettingsHooks.h"
#include "uReportDesignerLauncher.h"
#include "uTcpConnectionProbe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStackedWidget>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <QUuid>

namespace {

// Keeps Enter and Esc typed in a field from reaching the settings window,
// where they would close it.
class TEnterEscSwallower : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true stops the key before the field itself sees it, so the field gets no Enter or
    // Esc either. Return and the keypad's Enter have different codes and both need the test.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The check boxes of what an indicator must be able to do, with the question
// that tells whether the chosen type can.
struct TCapability {
    // Must equal the check box's object name: the box is looked up and compared by it.
    const char* BoxName;
    bool (TManagerMeasurers::*Supports)(qint32);
};
// A further capability needs only a row here; MeasurerChanged and CapabilityToggled both walk this
// table.
constexpr TCapability kCapabilities[] = {{"chbAlibiEnabled", &TManagerMeasurers::SupportsAlibi},
                                         {"chbTareEnabled", &TManagerMeasurers::SupportsTare},
                                         {"chbZeroEnabled", &TManagerMeasurers::SupportsZero}};

bool Supports(const TCapability& capability, qint32 measurerId) {
    return (TManagerMeasurers::GetInstance().*capability.Supports)(measurerId);
}

qint32 ComboId(const QComboBox* combo) {
    // 0 stands for no combo or no selection.
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

void SelectComboId(QComboBox* combo, qint32 id) {
    // An unknown id gives index -1, which clears the selection, and ComboId then answers 0.
    combo->setCurrentIndex(combo->findData(id));
}

// Shows text in a combo of names: the entry equal to it, else none.
void SelectComboText(QComboBox* combo, const QString& text) {
    // An editable combo keeps a text that is not in its list: a stored "COM7" stays visible even
    // when that port is not present now.
    const int index = combo->findText(text);
    if (combo->isEditable() && index < 0)
        combo->setEditText(text);
    else
        combo->setCurrentIndex(index);
}

void SetFieldEnabled(QWidget* field, bool enabled) {
    // Callers look fields up by name, so a field that was not found arrives as null.
    if (!field)
        return;
    field->setEnabled(enabled);
    // In a form layout the caption is greyed together with its field; elsewhere only the field
    // changes.
    if (auto* form =
            qobject_cast<QFormLayout*>(field->parentWidget() ? field->parentWidget()->layout() : nullptr))
        if (QWidget* label = form->labelForField(field))
            label->setEnabled(enabled);
}

void ShowPicture(QLabel* target, const QImage& image) {
    if (image.isNull()) {
        target->clear();
        return;
    }
    // Fits the picture into the label's present size without distortion: 400 by 200 in a label of
    // 100 by 100 becomes 100 by 50.
    target->setPixmap(
        QPixmap::fromImage(image).scaled(target->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Fills in only the sources the caller left empty, so each can be replaced on its own and the page
// may call them without a test for null.
TOneScaleSettingsSources WithDefaults(TOneScaleSettingsSources sources) {
    if (!sources.Units)
        sources.Units = [] {
            TDictionaryItemList items;
            TManagerDictionaries::GetInstance()->GetDictionaryItems(items,
                                                                    TFormOneScaleSettings::UnitsDictionaryId);
            TOneScaleSettingsSources::TIdNames units;
            for (const auto& item : items)
                units.append({item->Id(), item->Name()});
            return units;
        };
    if (!sources.SerialPorts)
        sources.SerialPorts = [] {
            QStringList ports;
            THelpFunctions::GetSerialPortNames(&ports);
            return ports;
        };
    if (!sources.Printers)
        sources.Printers = [] { return QPrinterInfo::availablePrinterNames(); };
    if (!sources.FirstScale)
        sources.FirstScale = []() -> std::shared_ptr<TScale> {
            const TScaleList& scales = TManagerScales::GetInstance()->GetScales();
            return scales.empty() ? nullptr : scales.front();
        };
    if (!sources.OpenFile)
        sources.OpenFile = [](const QString& caption, const QString& folder, const QString& filter) {
            return QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
        };
    if (!sources.SaveFile)
        sources.SaveFile = [](const QString& caption, const QString& folder, const QString& filter) {
            return QFileDialog::getSaveFileName(nullptr, caption, folder, filter);
        };
    if (sources.ProgramFolder.isEmpty())
        sources.ProgramFolder = THelpFunctions::GetProgramFolder();
    return sources;
}

} // namespace

TFormOneScaleSettings::TFormOneScaleSettings(TScale& scale, QWidget* parent, TOneScaleSettingsSources sources)
    : QWidget(parent), FScale(scale), FScaleGuard(&scale), FSources(WithDefaults(std::move(sources))) {
    setObjectName(QStringLiteral("FormOneScaleSettings"));
    BuildTabs();
    // The handler is in place before the controls are bound; FBinding keeps it quiet while they
    // fill.
    FScale.OnChangeProperty = [this](const QString&) {
        if (!FBinding)
            emit Modified();
    };
    BindControls();
    // Filling the controls may have marked the scale as changed. Clearing the flags after the
    // binding lets the page open with no changes of the user's.
    FScale.SetIsModified(false);
    FScale.SetIsModifiedDb(false);
    FScale.SetIsModifiedLocal(false);
    pcMain->setCurrentIndex(0);
    pcScaleMore->setCurrentIndex(0);
    if (pcReceipt)
        pcReceipt->setCurrentIndex(0);
    if (pcExport)
        pcExport->setCurrentIndex(0);
}

TFormOneScaleSettings::~TFormOneScaleSettings() {
    // The scale may be gone before the page. When it still lives, the handler must be removed, as
    // it captures this page.
    if (FScaleGuard) {
        UnbindControls();
        FScale.OnChangeProperty = nullptr;
    }
}

void TFormOneScaleSettings::Register(QWidget* control, const char* property) {
    // BindControls goes through this list in the order of registration.
    FBound.push_back({control, QString::fromLatin1(property)});
}

void TFormOneScaleSettings::SwallowEnterAndEsc(QWidget* control) {
    // One filter object serves all fields and is a child of the page.
    if (!FSwallower)
        FSwallower = new TEnterEscSwallower(this);
    control->installEventFilter(FSwallower);
    // Spin boxes and editable combos take their typing in an inner line edit, which gets the keys
    // first, so the filter has to sit there as well.
    for (QLineEdit* inner : control->findChildren<QLineEdit*>())
        inner->installEventFilter(FSwallower);
}

// ---------------------------------------------------------------- binding

void TFormOneScaleSettings::BindControls() {
    // Covers the whole filling, including the reactions called below: a stored virtual connection
    // is shown without the warning, and stored capabilities stay ticked.
    FBinding = true;
    for (const TBound& bound : FBound)
        if (bound.Control)
            FScale.BindControl(bound.Control, bound.Property);
    ShowHandBoundValues();
    ConnectionKindChanged();
    MeasurerChanged();
    // Comes last because it reads the check boxes and the login type that the steps above have
    // filled.
    RefreshDependentControls();
    FBinding = false;
}

void TFormOneScaleSettings::UnbindControls() {
    for (const TBound& bound : FBound)
        if (bound.Control)
            FScale.UnbindControl(bound.Control);
}

void TFormOneScaleSettings::RebindControls() {
    // Binding again may change these flags, so they are saved first and put back after it. Changes
    // the user had made before still count, and the refill itself does not.
    const bool modified = FScale.IsModified();
    const bool modifiedDb = FScale.IsModifiedDb();
    const bool modifiedLocal = FScale.IsModifiedLocal();
    UnbindControls();
    BindControls();
    FScale.SetIsModified(modified);
    FScale.SetIsModifiedDb(modifiedDb);
    FScale.SetIsModifiedLocal(modifiedLocal);
}

bool TFormOneScaleSettings::IsModified() const {
    // The scale keeps its changes in three separate flags and the reader's settings keep their
    // own; one of the four is enough.
    return FScale.IsModified() || FScale.IsModifiedDb() || FScale.IsModifiedLocal() ||
           FScale.ReaderSettings().IsModified();
}

bool TFormOneScaleSettings::Validate(QString& message) const {
    // The export writes into this table by name; a bracket or a semicolon
    // would let the setting reach beyond the table's name.
    const QString table = FScale.ExportMsSqlTableName();
    // "dbo.Weights" passes and "Weights;" is refused with a message. An empty name passes too.
    if (table.contains(QLatin1Char(']')) || table.contains(QLatin1Char(';'))) {
        message = tr("The MS SQL table name must not contain \"]\" or \";\"!");
        return false;
    }
    message.clear();
    return true;
}

// Values the page shows by hand: names in lists that are no entities, file
// names and pictures.
void TFormOneScaleSettings::ShowHandBoundValues() {
    if (FComPortSelector)
        SelectComboText(FComPortSelector, FScale.PortCom());
    if (cmbBoxReceiptPrinters)
        SelectComboText(cmbBoxReceiptPrinters, FScale.ReceiptPrinterName());
    if (cmbReceiptPrinters2Name)
        SelectComboText(cmbReceiptPrinters2Name, FScale.Receipt2PrinterName());
    // Only the file name is shown: "C:/Forms/ticket.fr3" appears as "ticket.fr3". The field's text
    // is therefore no usable path; the full one stays in the scale.
    if (beReceiptCustom)
        beReceiptCustom->setText(QFileInfo(FScale.ReceiptCustomPath()).fileName());
    if (beReceipt2Custom)
        beReceipt2Custom->setText(QFileInfo(FScale.Receipt2CustomPath()).fileName());
    // Plain text is the remaining case, when neither graphic nor barcode printing is set, so its
    // button is derived here.
    if (rbPrintText && !FScale.ReceiptPrintGraphic() && !FScale.ReceiptPrintBarcode())
        rbPrintText->setChecked(true);
    if (imgLogo) {
        QImage logo;
        // A missing file leaves the image null, and ShowPicture then clears the label instead of
        // leaving an earlier logo there.
        if (!FScale.LogoPath().isEmpty() && QFileInfo(FScale.LogoPath()).isFile())
            logo.load(FScale.LogoPath());
        ShowPicture(imgLogo, logo);
    }
    if (imgScalePhoto) {
        QImage photo;
        // Data that is no PNG picture, or no data at all, leaves the image null and the label
        // empty.
        photo.loadFromData(FScale.ScalePhoto(), "PNG");
        ShowPicture(imgScalePhoto, photo);
    }
}

void TFormOneScaleSettings::RefreshDependentControls() {
    auto checked = [this](const char* name) {
        auto* box = Control<QCheckBox>(QString::fromLatin1(name));
        // A box that does not exist counts as unticked, so the fields that depend on it are
        // disabled.
        return box && box->isChecked();
    };
    auto enable = [this](std::initializer_list<const char*> names, bool enabled) {
        for (const char* name : names)
            SetFieldEnabled(findChild<QWidget*>(QString::fromLatin1(name)), enabled);
    };
    enable({"seWeighingThreshold", "seWeighingThresholdTime", "chbAutoWeighingStable"},
           checked("chbWeighingThreshold"));
    enable({"seTrackingWgtTreshold", "cmbTrackingWgtType"}, checked("chbAutoTrackingWgt"));
    enable({"seAutoSaveInSecValue", "cmbAutoSaveInSecType"}, checked("chbAutoSaveInSec"));
    // Works the other way round: the printer list is usable only while the default printer is not
    // ticked.
    enable({"cmbBoxReceiptPrinters"}, !checked("chBoxReceiptDefaultPrinter"));
    enable({"rbCameraPhotoDB", "rbCameraPhotoFile"}, checked("chbCameraSavePictures"));
    const auto* loginType = Control<QComboBox>(QStringLiteral("cmbExportMsSqlLogType"));
    // User name and password can be edited only with login type 1; with no selection ComboId gives
    // 0 and both are disabled.
    enable({"teExportMsSqlUserName", "teExportMsSqlPassw"}, loginType && ComboId(loginType) == 1);
}

// ---------------------------------------------------------------- reactions

void TFormOneScaleSettings::ConnectionKindChanged() {
    const qint32 kind = ComboId(cmbMeasureConn);
    // A user's choice of the virtual connection is refused and set back to the serial line, while
    // one that is already stored is still shown when the page loads.
    if (kind == ConnectionVirtual && !FBinding) {
        ShowWarningMessage(strtxtFunctionNotAvailable());
        // Selecting the serial line runs this again and the binding stores it.
        SelectComboId(cmbMeasureConn, ConnectionSerial);
        return;
    }
    // The connection kind is also the page index; a kind outside the range, such as no selection,
    // shows page 0.
    FConnectionPages->setCurrentIndex(kind >= ConnectionSerial && kind <= ConnectionVirtual ? kind : 0);
    ShowMeasurerHint();
}

void TFormOneScaleSettings::ShowMeasurerHint() {
    TManagerMeasurers& measurers = TManagerMeasurers::GetInstance();
    const qint32 id = ComboId(cmbMeasure);
    const qint32 kind = ComboId(cmbMeasureConn);
    // The hint and the rows depend on both the indicator and the connection kind, so a change of
    // either combo has to come through here.
    mScaleSettings->setPlainText(measurers.GetMeasurerHint(id, kind));
    lvScaleSettings->clear();
    std::vector<TItemMeasurerSetting> rows;
    measurers.DescribeMeasurerSettings(id, kind, rows);
    for (const TItemMeasurerSetting& row : rows)
        lvScaleSettings->addTopLevelItem(new QTreeWidgetItem(QStringList{row.Caption, row.Value}));
}

void TFormOneScaleSettings::MeasurerChanged() {
    ShowMeasurerHint();
    // A stored scale keeps its settings when the page opens; only a new
    // choice of the indicator drops what it cannot do.
    const qint32 id = ComboId(cmbMeasure);
    // A type the catalogue does not list is left alone: its boxes stay as they are.
    if (FBinding || !TManagerMeasurers::GetInstance().FindMeasurer(id))
        return;
    for (const TCapability& capability : kCapabilities)
        if (auto* box = Control<QCheckBox>(QString::fromLatin1(capability.BoxName));
            box && !Supports(capability, id))
            box->setChecked(false);
}

void TFormOneScaleSettings::CapabilityToggled(QCheckBox* box) {
    // Unticking below may run this method again; the test for a ticked box ends that second run at
    // once.
    if (FBinding || !box->isChecked())
        return;
    for (const TCapability& capability : kCapabilities)
        if (box->objectName() == QLatin1String(capability.BoxName) &&
            !Supports(capability, ComboId(cmbMeasure)))
            box->setChecked(false);
}

QString TFormOneScaleSettings::BoundProperty(const QWidget* control) const {
    // An unregistered control gives an empty name.
    for (const TBound& bound : FBound)
        if (bound.Control == control)
            return bound.Property;
    return {};
}

void TFormOneScaleSettings::WeighingModeClicked() {
    // One mode may switch others on or off in the scale; show them as they are now.
    for (QCheckBox* box : std::as_const(FWeighingModes)) {
        const QString property = BoundProperty(box);
        // Each value is read back from the scale by its property name, so the boxes show the
        // outcome and not merely what was clicked.
        FScale.SetControlValue(property, FScale.property(property.toLatin1().constData()));
    }
}

void TFormOneScaleSettings::ThresholdToggled(bool checked) {
    // Switching the threshold off also takes back the automatic weighing that depends on it. While
    // the page loads, the stored combination is left as it is.
    if (!checked && !FBinding)
        if (auto* stable = Control<QCheckBox>(QStringLiteral("chbAutoWeighingStable")))
            stable->setChecked(false);
    // Runs in both directions, since the dependent fields are enabled as well as disabled by this
    // box.
    RefreshDependentControls();
}

// ---------------------------------------------------------------- pictures and files

bool TFormOneScaleSettings::TakePicture(const QString& path, QLabel* target) {
    // A cancelled dialog gives an empty path, which ends here without a message.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    // A file of exactly MaxPictureKB is still accepted.
    if (THelpFunctions::GetFileSizeKB(path) > MaxPictureKB) {
        ShowErrorMessage(strtxtFormOneScaleSettings001());
        return false;
    }
    QImage image;
    image.load(path);
    ShowPicture(target, image);
    return true;
}

void TFormOneScaleSettings::AddScalePhoto() {
    const QString path = FSources.OpenFile(tr("Scale photo"), QString(), tr("PNG pictures (*.png)"));
    if (!TakePicture(path, imgScalePhoto))
        return;
    // TakePicture has already shown the picture, so the scale only needs the path.
    FScale.SetScalePhotoNewPath(path);
    emit Modified();
}

void TFormOneScaleSettings::DeleteScalePhoto() {
    imgScalePhoto->clear();
    // A marker word in place of a path, which tells a removal apart from a newly chosen file.
    FScale.SetScalePhotoNewPath(QStringLiteral("CLEAR"));
    emit Modified();
}

void TFormOneScaleSettings::AddLogo() {
    const QString path =
        FSources.OpenFile(tr("Load logo"), QString(), tr("Pictures (*.png *.bmp *.jpeg *.jpg *.ico)"));
    if (!TakePicture(path, imgLogo))
        return;
    FScale.SetLogoNewPath(path);
    emit Modified();
}

void TFormOneScaleSettings::ChooseReceiptTemplate(bool second) {
    const QString path = FSources.OpenFile(tr("Load receipt"), QString(), tr("Receipt templates (*.fr3)"));
    if (path.isEmpty())
        return;
    if (second) {
        // The scale gets the full path, the field only the file name.
        FScale.SetReceipt2CustomNewPath(path);
        beReceipt2Custom->setText(QFileInfo(path).fileName());
    } else {
        FScale.SetReceiptCustomNewPath(path);
        beReceiptCustom->setText(QFileInfo(path).fileName());
    }
    emit Modified();
}

void TFormOneScaleSettings::ClearReceiptTemplate(bool second) {
    QLineEdit* field = second ? beReceipt2Custom : beReceiptCustom;
    // The empty field is tested first, so the question appears only when there is something to
    // clear; answering no changes nothing.
    if (field->text().isEmpty() || !ShowQuestionMessage(strtxtFormOneScaleSettings024()))
        return;
    field->clear();
    if (second)
        FScale.SetReceipt2CustomNewPath(QString());
    else
        FScale.SetReceiptCustomNewPath(QString());
    emit Modified();
}

void TFormOneScaleSettings::ChooseCommonExportFile() {
    auto* edit = Control<QLineEdit>(QStringLiteral("bedtExportFileCommon"));
    const QString current = edit->text();
    // With "C:/Export/day.csv" in the field the dialog opens in "C:/Export", provided that folder
    // exists; otherwise no folder is passed.
    const QString folder = QFileInfo(current).absolutePath();
    const QString path = FSources.SaveFile(tr("File path"), QFileInfo::exists(folder) ? folder : QString(),
                                           tr("CSV files (*.csv);;Text files (*.txt)"));
    if (!path.isEmpty())
        edit->setText(path);
}

// ---------------------------------------------------------------- actions with messages

void TFormOneScaleSettings::TestExportDateFormat() {
    const auto* edit = Control<QLineEdit>(QStringLiteral("edtExportDateFormat"));
    // Formats the present moment with the text now in the field, so a format can be tried before
    // it is saved.
    ShowInfoMessage(
        THelpFunctions::FormatDateTimeDef(edit->text(), true, true, QDateTime::currentDateTime()));
}

void TFormOneScaleSettings::ShowConnectionTestResult(QPushButton* button, const QString& failure) {
    // The button may have been destroyed while the test ran, in which case it arrives as null.
    if (button)
        button->setEnabled(true);
    // An empty failure text means success, so a test that fails must deliver some text.
    if (failure.isEmpty())
        ShowInfoMessage(strtxtFormSettings002());
    else
        ShowErrorMessage(strtxtFormSettings003() + QStringLiteral(": ") + failure);
}

void TFormOneScaleSettings::TestPlcConnection() {
    const auto& hook = OneScaleSettingsHooks().TestPlc;
    // Without a hook the click does nothing; the test stands before the button is disabled, as no
    // callback would enable it again.
    if (!hook)
        return;
    // Disabled until the result arrives, so one button cannot have two tests running.
    btnPlcTest->setEnabled(false);
    QPointer<QPushButton> button = btnPlcTest;
    hook(FScale.ImportPLCHost(), FScale.ImportPLCPort(), this,
         [this, button](const QString& failure) { ShowConnectionTestResult(button, failure); });
}

void TFormOneScaleSettings::TestMeasuringCamera(int cameraNr) {
    // The number must be 1 or 2: it picks the host and port here and, less one, the entry in the
    // button array.
    const QString host = cameraNr == 1 ? FScale.ImportLCamera1Host() : FScale.ImportLCamera2Host();
    const qint32 port = cameraNr == 1 ? FScale.ImportLCamera1Port() : FScale.ImportLCamera2Port();
    QPointer<QPushButton> button = btnLCameraTest[cameraNr - 1];
    button->setEnabled(false);
    auto done = [this, button](const QString& failure) { ShowConnectionTestResult(button, failure); };
    // Without a hook for the cameras the host and port are probed directly; both ways end in the
    // same callback.
    if (const auto& hook = OneScaleSettingsHooks().TestMeasuringCamera)
        hook(cameraNr, host, port, this, done);
    else
        ProbeTcpConnection(host, port, this, done);
}

void TFormOneScaleSettings::OpenCameraCalibration(int cameraNr) {
    // The dialog opens only for a scale whose id is above 0.
    if (FScale.Id() <= 0)
        return;
    TFormScaleCamConf dialog(cameraNr, FScale, this);
    dialog.exec();
}

void TFormOneScaleSettings::TestFtpConnection() {
    const auto& hook = OneScaleSettingsHooks().TestFtp;
    if (!hook)
        return;
    btnFtpTest->setEnabled(false);
    QPointer<QPushButton> button = btnFtpTest;
    // The values come from the scale's properties, not from the fields on the page.
    hook({FScale.ImportFtpHostPort(), FScale.ImportFtpFolder(), FScale.ImportFtpUser(),
          FScale.ImportFtpPassw()},
         this, [this, button](const QString& failure) { ShowConnectionTestResult(button, failure); });
}

void TFormOneScaleSettings::TestMsSqlConnection() {
    // The field being typed in hands its text to the scale when it loses the focus.
    btnMsSqlTest->setFocus();
    // Must follow the focus change, since a disabled button cannot take the focus.
    btnMsSqlTest->setEnabled(false);
    // All values are copied here in the window's thread, after the focus has moved, so the worker
    // never reads the scale or a control.
    const QString server = FScale.ExportMsSqlSrvName().trimmed();
    const QString database = FScale.ExportMsSqlDatabaseName().trimmed();
    const QString user = FScale.ExportMsSqlUser().trimmed();
    const QString password = FScale.ExportMsSqlPassword().trimmed();
    const qint32 loginType = FScale.ExportMsSqlLoginType();
    const bool useOdbc = FScale.ExportMsSqlSrvVersion() == 11;
    QPointer<TFormOneScaleSettings> page(this);
    // The login waits for the server; that happens beside the window thread.
    QThread* worker = QThread::create([=] {
        // Connection names are shared by the whole program; a fresh one for each run keeps tests
        // from replacing each other's connection or one in use elsewhere.
        const QString name =
            QStringLiteral("MsSqlTest_") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QString failure;
        {
            // The connection object lives in its own block because it must be gone before
            // removeDatabase, which otherwise finds the connection still in use.
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
            THelpFunctions::SetupMsSqlConnection(connection, server, useOdbc, loginType, password, user,
                                                 database);
            if (connection.open())
                connection.close();
            else
                failure = connection.lastError().text();
            // A missing driver may leave only a blank error text, and an empty text would be
            // reported below as success.
            if (failure.trimmed().isEmpty() && !connection.isValid())
                failure = tr("The ODBC driver is not available.");
        }
        QSqlDatabase::removeDatabase(name);
        // Widgets may be touched only in the window thread, so the result is queued there. The
        // application object receives it because it outlives the page, and the page is tested on
        // arrival: it may have been closed during the login.
        QMetaObject::invokeMethod(
            qApp,
            [page, failure] {
                if (!page)
                    return;
                page->btnMsSqlTest->setEnabled(true);
                if (failure.isEmpty())
                    ShowInfoMessage(strtxtFormSettings002());
                else
                    ShowErrorMessage(failure);
            },
            Qt::QueuedConnection);
    });
    // The page neither owns the thread nor waits for it; the thread object deletes itself once it
    // has finished, even when the page is gone.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

void TFormOneScaleSettings::CopyMsSqlFromFirstScale() {
    // Scale 1 is the source of the copy, so for itself there is nothing to do.
    if (FScale.Id() == 1)
        return;
    const std::shared_ptr<TScale> first = FSources.FirstScale();
    // The first scale in the list need not have id 1; with another id nothing is copied.
    if (!first || first->Id() != 1)
        return;
    FScale.SetExportMsSqlSrvVersion(first->ExportMsSqlSrvVersion());
    FScale.SetExportMsSqlSrvName(first->ExportMsSqlSrvName());
    FScale.SetExportMsSqlDatabaseName(first->ExportMsSqlDatabaseName());
    FScale.SetExportMsSqlTableName(first->ExportMsSqlTableName());
    FScale.SetExportMsSqlLoginType(first->ExportMsSqlLoginType());
    FScale.SetExportMsSqlUser(first->ExportMsSqlUser());
    FScale.SetExportMsSqlPassword(first->ExportMsSqlPassword());
    // The setters above change the scale, and this loop then hands each value to its control. A
    // further setting has to be added in both places, with the exact property name here.
    for (const char* property :
         {"ExportMsSqlSrvVersion", "ExportMsSqlSrvName", "ExportMsSqlDatabaseName", "ExportMsSqlTableName",
          "ExportMsSqlLoginType", "ExportMsSqlUser", "ExportMsSqlPassword"})
        FScale.SetControlValue(QString::fromLatin1(property), FScale.property(property));
    // The copied login type may differ from the old one, which decides whether user name and
    // password can be edited.
    RefreshDependentControls();
    emit Modified();
}

void TFormOneScaleSettings::StartReceiptCreator() {
    // The folder is the caller's, or the program's own where the caller gave none.
    TReportDesignerLauncher::Start(TFormResources::GetInstance()->ActiveLanguageId(), FSources.ProgramFolder);
}
