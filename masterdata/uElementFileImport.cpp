/*
 * Runs an import on a worker thread with its own database connection and posts progress and
 * outcome to the owner's event queue. Start copies the settings and creates the thread; the thread
 * connects, imports and posts a last call, which joins it through Finish and then reports. Owner
 * and worker share the TRun, through which the destructor cancels. The owner's thread needs a
 * running event loop, or nothing is delivered.
 */
#include "uElementFileImport.h"

#include "cConnectionFb.h"
#include "cServiceElement.h"
#include "uFbClient.h"
#include "uHelpFunctions.h"

#include <QThread>

struct TElementFileImport::TRun {
    FbClient::TCancellableAttachment Attachment;
};

TElementFileImport::TElementFileImport(QObject* parent) : QObject(parent) {}

TElementFileImport::~TElementFileImport() {
    if (!FThread)
        return;
    // Cancel has to come before the wait, which would otherwise last until the import had run to
    // its end.
    FRun->Attachment.Cancel();
    FThread->wait();
    delete FThread;
}

bool TElementFileImport::Start(qint32 elementTypeId, int layout, const QStringList& lines,
                               const QString& source, TProgress progress, TDone done, QString& error) {
    if (FThread)
        return false;
    TConnectionFb* shared = TConnectionFb::AccessInstance(0);
    if (!shared || !shared->IsConnected()) {
        error = shared ? shared->LastError() : QString();
        return false;
    }
    // The settings the program connected with, taken on the window thread.
    struct TSettings {
        QString Server, Database, User, Password;
        bool IsLocal = false;
    } settings{shared->SavedServer(), shared->SavedDatabase(), shared->SavedUser(), shared->SavedPassword(),
               shared->SavedIsLocal()};
    auto run = std::make_shared<TRun>();
    FRun = run;
    FThread = QThread::create([this, run, settings, elementTypeId, layout, lines, source, progress, done] {
        TResultRec result;
        THelpFunctions::InitResultRec(result);
        int count = 0;
        {
            // The inner block destroys the service and the connection on the thread that created
            // them, before the outcome is posted.
            TConnectionFb own;
            own.SetLocalAdminPassword(settings.Password);
            if (!own.Connect(settings.Server, settings.Database, settings.User, settings.Password,
                             settings.IsLocal)) {
                result.IsOk = false;
                result.Info = own.LastError();
            } else {
                run->Attachment.Set(FbClient::HandleOf(own.Connection()));
                TServiceElement service(&own);
                service.OnImportProgress = [this, run, progress](const QString& text) {
                    QMetaObject::invokeMethod(
                        this,
                        [run, progress, text] {
                            // Tested again on the owner's thread, as a cancel may come after the
                            // text was queued.
                            if (!run->Attachment.IsCancelled() && progress)
                                progress(text);
                        },
                        Qt::QueuedConnection);
                };
                // A cancel may have come while the connection was being opened; the import is then
                // not begun.
                if (!run->Attachment.IsCancelled())
                    count = service.ImportElementsFromLines(elementTypeId, layout, lines, result, source);
                // The handle is withdrawn before the disconnect, so that a late Cancel does not
                // reach a closed attachment.
                run->Attachment.Clear();
                own.Disconnect();
            }
        }
        QMetaObject::invokeMethod(
            this,
            [this, run, result, count, done] {
                if (run->Attachment.IsCancelled())
                    return;
                // Finish comes before done, so IsRunning is already false and done may start the
                // next import.
                Finish();
                done(result, count);
            },
            Qt::QueuedConnection);
    });
    FThread->start();
    return true;
}

void TElementFileImport::Finish() {
    FThread->wait();
    delete FThread;
    FThread = nullptr;
}
