#pragma once

#include "uQuerraTexts.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <ibase.h>

class QAction;
class QComboBox;
class QLabel;
class QTabWidget;
class QToolBar;

namespace Querra {

class TFormExecSQL;

// One console window on an attachment the caller opened. It frees itself
// when closed; its tabs go with it.
class TFormMainQuerra : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMainQuerra(QWidget* parent = nullptr);
    ~TFormMainQuerra() override;

    // cliHandle non-zero: the shared-handle mode on that attachment; zero:
    // the other mode on ibxHandle. language 1..3 (else English); driverKind
    // 0 Firebird, 1 MS SQL, anything else keeps Firebird. Connects, fills the
    // status bar, opens the first tab and shows the window.
    void ShowConsole(int32_t cliHandle, int32_t ibxHandle, int32_t language, int32_t driverKind);

    bool IsConnected() const { return connected_; }
    int Language() const { return language_; }
    QString DriverName() const { return driverName_; }
    // The form of the active tab, or nullptr.
    TFormExecSQL* ActiveForm() const;
    QList<TFormExecSQL*> Forms() const;

    void TabNewAdd();
    void SetLanguage(int language);

private:
    void RunOnActiveForm(void (TFormExecSQL::*action)());
    void ApplyTexts();
    void UpdateStatusBar();
    QString Text(TQuerraText id) const { return TFormResources::Text(id, language_); }

    bool isIbxMode_ = false;
    isc_db_handle handle_ = 0;
    QString driverName_ = QStringLiteral("IB");
    bool connected_ = false;
    int language_ = LanguageEnglish;
    int tabCounter_ = 0;
    QList<QPointer<TFormExecSQL>> forms_;
    QTabWidget* pcMain_;
    QComboBox* cmbLang_;
    QLabel* statusImage_;
    QLabel* statusText_;
    QList<QToolBar*> bars_;
    QList<QPair<QAction*, TQuerraText>> actions_;
    QList<QAction*> connectedActions_;
    QTimer TimerLang_;
};

} // namespace Querra
