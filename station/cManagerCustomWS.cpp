/*
 * Sends the weights of a stored weighing to the web service and hands the outcome to a callback.
 * SubmitWeighing checks the settings, fills a request from the scale's weighing item and gives it
 * to the client; JobNo and OperatorId look up the two attribute texts that travel with it. The
 * handler given to the client reduces the reply to 1 or -1 and passes failures to LogFailure,
 * which writes them to the weighing log.
 */
#include "cManagerCustomWS.h"

#include "cManagerCustomElement.h"
#include "cManagerCustomScale.h"
#include "cManagerDictionaries.h"
#include "cManagerSettings.h"
#include "uAttributeDataType.h"
#include "uHelpFunctions.h"

namespace {

constexpr qint32 WsErrorMessageType = 5;

void LogFailure(qint32 weighingId, qint32 scaleId, const QString& text) {
    TManagerCustomScale::GetInstance()->Service().InsertWeighingLog(weighingId, scaleId, WsErrorMessageType,
                                                                    QStringLiteral("WS ERROR"), text, 0);
}

} // namespace

TManagerCustomWS* TManagerCustomWS::s_instance = nullptr;

TManagerCustomWS::TManagerCustomWS() : m_client(std::make_unique<TWeighingScaleWsClient>()) {}

TManagerCustomWS* TManagerCustomWS::GetInstance() {
    if (!s_instance)
        s_instance = new TManagerCustomWS();
    return s_instance;
}

void TManagerCustomWS::ReleaseInstance() {
    delete s_instance;
    s_instance = nullptr;
}

QString TManagerCustomWS::JobNo(const TCustomScaleWeighing& scale, const QString& attributeName) {
    if (attributeName.trimmed().isEmpty())
        return {};
    const TWeightingAttribTypeValuePtr value = scale.FindAttributeValueByName(attributeName.trimmed());
    return value ? value->AttrValueAsString() : QString();
}

QString TManagerCustomWS::OperatorId(const TCustomScaleWeighing& scale, const QString& attributeName) {
    const QString name = attributeName.trimmed();
    if (name.isEmpty())
        return {};
    // The search goes on past a value that is unset, so a later attribute of the same name can
    // still supply the operator.
    for (const TWeightingAttribTypeValuePtr& value : scale.ListAttributeValues) {
        if (value->Name() != name || value->AttrValue().isNull())
            continue;
        const qint32 dataType = value->IdDataType();
        if (dataType == TAttributeDataType::DictionaryItem || dataType == TAttributeDataType::Element) {
            const qint32 id = THelpFunctions::VarToIntDef(value->AttrValue());
            // The value of a dictionary item or an element is its ID, and an ID of 0 or below
            // means that nothing was chosen.
            if (id <= 0)
                continue;
            if (dataType == TAttributeDataType::DictionaryItem)
                return TManagerDictionaries::GetInstance()->GetItemName(id);
            TCustomElement element;
            element.SetId(id);
            TResultRec result;
            TManagerCustomElement::GetInstance()->LoadElement(element, result);
            return element.Name().trimmed();
        }
        // A text operator counts when it holds something (a comparison with
        // the number 0 would fail on it).
        const QString text = value->AttrValueAsString();
        if (!text.trimmed().isEmpty())
            return text;
    }
    return {};
}

void TManagerCustomWS::SubmitWeighing(const TCustomScaleWeighing& scale, qint32 weighingId, TDone done) {
    const TItemSettings* settings = TManagerSettings::GetInstance()->Settings();
    if (!settings || !settings->WsWeighingScaleActive()) {
        done(0, QString());
        return;
    }
    TSubmitWeightsRequest request;
    request.Address = settings->WsWeighingScaleAddress().trimmed();
    // An active export without an address counts as a failure (-1), unlike one that is switched
    // off (0). Neither case writes to the weighing log.
    if (request.Address.isEmpty()) {
        done(-1, QString());
        return;
    }
    const TCustomWeighting& weighing = scale.WeightingItem;
    request.TareWeight = weighing.ValueTare();
    request.NetWeight = weighing.ValueNet();
    request.GrossWeight = weighing.ValueGross();
    request.JobNo = JobNo(scale, settings->WsWeighingScaleJobNo());
    request.OperatorId = OperatorId(scale, settings->WsWeighingScaleOperatorId());
    if (settings->WsWeighingScaleLogActive())
        request.LogFolder = THelpFunctions::GetWsLogsFolder();
    // The handler may run after the scale has gone on to its next weighing, so it captures the two
    // IDs and the callback by value and keeps no reference to scale.
    const qint32 scaleId = scale.Id();
    m_client->SubmitWeights(request,
                            [weighingId, scaleId, done = std::move(done)](const TSubmitWeightsReply& reply) {
                                const QString message = reply.ReturnMessage.trimmed();
                                // Acceptance needs both flags. An answer with ReturnValue false is
                                // a rejection, logged only when it brings a message; no answer at
                                // all is a transfer error.
                                if (reply.Answered && reply.ReturnValue) {
                                    done(1, message);
                                    return;
                                }
                                if (reply.Answered) {
                                    if (!message.isEmpty())
                                        LogFailure(weighingId, scaleId, message);
                                    done(-1, message);
                                    return;
                                }
                                LogFailure(weighingId, scaleId, reply.Error);
                                // The log gets the transfer error, while the callback prefers the
                                // service's own message when there is one.
                                done(-1, message.isEmpty() ? reply.Error : message);
                            });
}
