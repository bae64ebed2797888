// The scheduled report e-mails of TManagerReports.

#include "cItemSettings.h"
#include "cManagerReports.h"
#include "cManagerSettings.h"
#include "cServiceEmail.h"
#include "uEmailHelper.h"
#include "uHelpFunctions.h"
#include "uMessageTexts.h"
#include "uReportMailRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// One period of one subscription: its report and what became of it.
struct TReportMail {
    std::shared_ptr<TItemEmail> Item;
    TItemEmailDates Period;
    QString Subject;
    QString Failure; // the report could not be made: nothing is mailed
    // Position in the messages handed to the sender, or -1 when there is no message. With three
    // mails of which the second failed, the indexes are 0, -1 and 1.
    int MessageIndex = -1;
};

// Keeps each text once: ten mails refused for the same reason give one line in the answer.
void AddLine(QStringList& lines, const QString& line) {
    if (!line.isEmpty() && !lines.contains(line))
        lines << line;
}

} // namespace

// The QPointer turns null when the context is destroyed. A null context passed in therefore
// silences the answer from the start, and an empty done is skipped.
ReportMailRun::TDone ReportMailRun::AnswerWhileAlive(QObject* context, TDone done) {
    return [receiver = QPointer<QObject>(context), done = std::move(done)](const QString& text) {
        if (receiver && done)
            done(text);
    };
}

std::shared_ptr<QTemporaryDir> ReportMailRun::NewFolder() {
    const QString tempFolder = THelpFunctions::GetTempBaseFolder() + QStringLiteral("ZBRN_TEMP/");
    // QTemporaryDir creates just the last level of its path, so the parent has to exist first. It
    // replaces the XXXXXX with letters of its own, which keeps two runs apart.
    THelpFunctions::ForceFolder(tempFolder);
    return std::make_shared<QTemporaryDir>(tempFolder + QStringLiteral("mail-XXXXXX"));
}

// Makes the reports one after another, then sends the mails in one asynchronous batch. The early
// returns answer through finish too, so the asker also hears of a run that did not start.
void TManagerReports::SendReportEmails(qint32 templateId, QObject* context,
                                       std::function<void(const QString& errorText)> done) {
    const ReportMailRun::TDone finish = ReportMailRun::AnswerWhileAlive(context, std::move(done));
    const TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    // Mailing switched off or no host set isn't an error: the answer is an empty text, the same as
    // after a run without failures.
    if (!settings || !settings->EmailIsActive() || settings->EmailHost().trimmed().isEmpty())
        return finish(QString());
    if (sendingEmails_)
        return finish(QCoreApplication::translate(
            "TReportEmails", "Report e-mails are being sent. Try again when that is done."));

    // The service takes the manager's clock. It is shared because the callback still needs it for
    // the history after this method has returned.
    auto service = std::make_shared<TServiceEmail>(nullptr, [this] { return Now(); });
    TItemEmailList items;
    service->LoadToSend(templateId, items);
    if (items.isEmpty())
        return finish(strtxtManagerCustomTerminal_008());

    // Its size also numbers the attachments, so two periods of a report called Sales give Sales
    // 1.xlsx and Sales 2.xlsx.
    auto mails = std::make_shared<QList<TReportMail>>();
    // Every report of the run has a file of its own in the run's folder.
    const std::shared_ptr<QTemporaryDir> folder = ReportMailRun::NewFolder();
    QList<TEmailMessage> messages;
    for (const std::shared_ptr<TItemEmail>& item : items) {
        if (item->IdSerialization() <= 0)
            continue;
        for (const TItemEmailDates& period : item->Periods()) {
            TReportMail mail;
            mail.Item = item;
            mail.Period = period;
            mail.Subject = FormatMessageText(strtxtEmailSubjectReport(), {item->ReportName(), period.Text()});
            std::unique_ptr<TReportRequest> request = RequestFromTemplate(item->IdSerialization());
            request->Input().SetDateType(3);
            request->Input().SetDateStart(period.DateStart);
            request->Input().SetDateStop(period.DateStop);
            // The attachment is named after the report.
            const QString file = QDir(folder->path())
                                     .filePath(QStringLiteral("%1 %2.xlsx")
                                                   .arg(THelpFunctions::SanitizeFileName(item->ReportName()))
                                                   .arg(mails->size() + 1));
            const TResultRec exported =
                folder->isValid() ? ExportToFile(*request, file, false) : TResultRec();
            TEmailMessage message{item->EmailAddress(), QString(), mail.Subject, QString(), false};
            if (exported.IsOk)
                message.AttachmentFile = file;
            else if (exported.Info == strtxtManagerReports010())
                message.Body = exported.Info; // an empty period is news too: mailed once with its text
            else
                mail.Failure =
                    exported.Info.isEmpty()
                        ? QCoreApplication::translate("TReportEmails", "The report could not be made.")
                        : exported.Info;
            // A failed report takes no place among the messages, but is still listed so that the
            // history records it.
            if (mail.Failure.isEmpty()) {
                mail.MessageIndex = int(messages.size());
                messages << message;
            }
            mails->append(mail);
        }
    }

    // Set after the reports are made and cleared in the callback below, so a second call meanwhile
    // is turned away.
    sendingEmails_ = true;
    // The history is written whoever asked, so the application is the
    // worker's context; the answer goes to the asker only while it exists.
    TEmailHelper::SendAsync(
        TEmailServer::FromSettings(*settings), messages, qApp,
        [this, service, mails, folder, finish](const QStringList& errors) {
            QStringList failures;
            for (TReportMail& mail : *mails) {
                const QString error = mail.MessageIndex >= 0 ? errors.value(mail.MessageIndex) : mail.Failure;
                TItemEmail& item = *mail.Item;
                item.SetId(0);
                item.SetEmailSubject(mail.Subject);
                item.SetInfo(error);
                item.SetEmailStatus(error.isEmpty() ? TItemEmail::Sent : TItemEmail::Failed);
                item.SetIsModified(true);
                TResultRec saved;
                service->SaveHistory(item, mail.Period.Kind, saved);
                AddLine(failures, error);
                if (!saved.IsOk)
                    AddLine(failures, saved.Info);
            }
            // Sending is over, so the attachments can go now, without waiting for the last owner
            // of the folder.
            folder->remove();
            // Cleared before finish, so that the asker can start the next run from its answer.
            sendingEmails_ = false;
            finish(failures.join(u'\n'));
        });
}
