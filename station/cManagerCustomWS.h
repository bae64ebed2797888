#pragma once

#include "cItemCustomScaleWeighing.h"
#include "uWeighingScaleWsClient.h"

#include <QString>
#include <functional>
#include <memory>

// The station's side of the ERP's weighing web service: after a weighing
// is stored, its tare, net and gross weights go out with a job number and an
// operator taken from two attributes the settings name. A process-wide
// singleton, main thread only.
class TManagerCustomWS {
public:
    // result: 0 the export is off, 1 the service accepted the weights, -1
    // otherwise; returnText: the service's message or the error.
    using TDone = std::function<void(int result, const QString& returnText)>;

    static TManagerCustomWS* GetInstance();
    static void ReleaseInstance();

    // Sends the weighing the scale holds (just stored as weighingId). The
    // values are read now; done follows once the service answered or the
    // transfer timed out, at once when the export is off or has no
    // address. A rejection with a message and every error go to the
    // weighing log ("WS ERROR", type 5).
    void SubmitWeighing(const TCustomScaleWeighing& scale, qint32 weighingId, TDone done);

    // The job number: the first value whose attribute is named exactly
    // attributeName, as text; empty without one.
    static QString JobNo(const TCustomScaleWeighing& scale, const QString& attributeName);
    // The operator: the first value so named that is set (an item or
    // element chosen, any other value not empty), as the item's name, the
    // element's trimmed name or the value's text; empty without one.
    static QString OperatorId(const TCustomScaleWeighing& scale, const QString& attributeName);

    TWeighingScaleWsClient& Client() { return *m_client; }

private:
    TManagerCustomWS();

    std::unique_ptr<TWeighingScaleWsClient> m_client;
    static TManagerCustomWS* s_instance;
};
