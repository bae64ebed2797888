#include "uDriverTextRouting.h"

#include "cManagerCustomScale.h"

namespace {

enum : qint32 {
    PnwTerminal = 59,
    ZltVariant1 = 71,
    ZltVariant2 = 72,
    TapLiveTerminal = 74,
    OmkDosing = 76,
    ReadWrite = 77,
    TableUpload = 79,
    AlibiPrint = 80,
    MoistureAnalyserPrint = 82,
};

} // namespace

void TDriverTextRouting::Route(TTransmission& driver, const QByteArray& text, TDriverTextAnswer& answer) {
    answer = {};
    TManagerCustomScale& logic = *TManagerCustomScale::GetInstance();
    switch (Scale.IdMeasurer()) {
    case PnwTerminal: {
        logic.ProcessDriverText(text, &driver, answer, nullptr, &Scale);
        logic.ApplyPlcValues(Plc, &Scale);
        QString cameraText;
        logic.ApplyLCameraValues(Camera1, Camera2, cameraText, &Scale);
        return;
    }
    case ZltVariant1:
    case ZltVariant2:
    case OmkDosing:
    case ReadWrite:
    case TableUpload:
    case AlibiPrint:
        logic.ProcessDriverText(text, &driver, answer, nullptr, &Scale);
        return;
    case TapLiveTerminal:
        TapLive(driver, text, answer);
        return;
    case MoistureAnalyserPrint:
        MoistureAnalyser(driver, text, answer);
        return;
    default:
        return;
    }
}

// The terminal's dialogue: its status tells the driver which step came.
void TDriverTextRouting::TapLive(TTransmission& driver, const QByteArray& text, TDriverTextAnswer& answer) {
    if (text.startsWith("CONNECTION")) {
        answer.Status = 1;
    } else if (text.startsWith("SEND")) {
        answer.Status = 2;
    } else if (text.startsWith("WREC")) {
        answer.Status = 3;
    } else if (text.startsWith("RREC")) {
        if (text.contains(",NULL,")) {
            answer.Status = 5;
            return;
        }
        TDriverTextAnswer record;
        TManagerCustomScale::GetInstance()->ProcessDriverText(text, &driver, record, nullptr, &Scale);
        answer.Status = record.Status == 1 ? 4 : 0;
    }
}

// The analyser's report grows line by line; its lines become fields. Its
// values land in a weighing of its own, which the window takes over when the
// result line came; the driver then gives the one valid reading the
// weighing is taken on.
void TDriverTextRouting::MoistureAnalyser(TTransmission& driver, const QByteArray& text,
                                          TDriverTextAnswer& answer) {
    QByteArray fields = text;
    fields.replace("\r\n", ";");
    TCustomScaleWeighing work;
    work.CopyFrom(Scale);
    TManagerCustomScale::GetInstance()->ProcessDriverText(fields, &driver, answer, &work, &Scale);
    if (answer.Status != 2)
        return;
    if (FreeAttributeFrames)
        FreeAttributeFrames();
    Scale.CopyAttributeValuesFrom(work);
    Scale.WeightingItem.ValueFirstWeighing = work.WeightingItem.ValueFirstWeighing;
    for (const TWeightingAttribTypeValuePtr& value : Scale.ListAttributeValues)
        value->SetIsModified(true);
    if (RebuildAttributeFrames)
        RebuildAttributeFrames();
}
