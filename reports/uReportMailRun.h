#pragma once

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QTemporaryDir;

// What every report e-mail run shares with the others.
namespace ReportMailRun {

using TDone = std::function<void(const QString& errorText)>;

// done, called only while context still exists: a run outlives the window
// that asked for it.
TDone AnswerWhileAlive(QObject* context, TDone done);

// A folder only this run uses, below the report e-mails' temporary folder;
// the files go with it when the last owner lets go. Check isValid().
std::shared_ptr<QTemporaryDir> NewFolder();

} // namespace ReportMailRun
