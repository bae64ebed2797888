// libFuzzer target over the station's handling of driver texts
// (TManagerCustomScale::ProcessDriverText): the first byte picks the driver
// class (and so the record format, or no driver as for an imported line),
// the second whether the record is taken as it comes or shaped from an
// alphabet: ";"-separated fields of Latin, Polish, Cyrillic, Greek, emoji
// and combining letters, numbers and field lengths around the limits. Any
// crash or sanitizer report is a failure, and so is a refused record that
// left anything taken.
#include "../../tests/support/NamedDriver.h"
#include "cManagerCustomScale.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

const char* const kClasses[] = {
    nullptr, // an imported line
    "TTcpIp_BrenvoOlrikvan_ZLT_Req",
    "TTcpIp_BrenvoOlrikvan_TapLIVE_Req",
    "TSerial_BrenvoOlrikvan_OMKFormula",
    "TTcpIp_BrenvoOlrikvan_RQT_RW",
    "TSerial_BrenvoOlrikvan_RQT_Print_Alibi",
    "TTcpIp_BrenvoOlrikvan_TDX10_Print",
    "TTcpIpBrenvoOlrikvan_PNW",
    "TSomeOtherIndicator",
};
const qint32 kMeasurers[] = {0, 71, 72, 90};

// Pieces a shaped record is made of, one picked per input byte.
const char16_t* const kAlphabet[] = {
    u"A",  u"7",    u"0,5", u"-12.25",        u"ż",      u"Ł",          u"П",
    u"ж",  u"Ω",    u"€",   u"\u0301",        u"\u200B", u"\U0001F69A", u"kg",
    u"PT", u"PNO.", u"*",   u"SHIMADZU CORP", u"ABORT",  u" ",
};

void Build(TCustomScaleWeighing& scale) {
    const auto add = [&scale](qint32 type, qint32 dataType, const QString& name) {
        auto value = std::make_shared<TWeightingAttribTypeValue>();
        value->SetIdAttributeType(type);
        value->SetIdDataType(dataType);
        value->SetName(name);
        scale.ListAttributeValues.append(value);
    };
    add(400, 17, QStringLiteral("Arbeiter"));
    add(9, 21, QStringLiteral("Product"));
    add(401, 18, QStringLiteral("Note"));
    add(111, 17, QStringLiteral("Card"));
    for (qint32 type = 402; type <= 410; ++type)
        add(type, type % 3 == 0 ? 11 : 17, QStringLiteral("Free %1").arg(type));
    scale.ListAttributeValues.at(3)->SetIsConstant(true);
    // As loaded for a new weighing: nothing changed yet.
    for (const auto& value : scale.ListAttributeValues)
        value->SetIsModified(false);
}

QByteArray Shaped(const uint8_t* data, size_t size) {
    QString text;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = data[i];
        if (b < 40)
            text += QLatin1Char(';');
        else if (b < 60)
            text += QString(b * 3, QLatin1Char('x')); // 120 to 177 characters: over a short text
        else
            text += QString::fromUtf16(kAlphabet[b % std::size(kAlphabet)]);
    }
    return text.toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    TManagerCustomScale* logic = TManagerCustomScale::GetInstance();
    const char* cls = kClasses[data[0] % std::size(kClasses)];
    TCustomScaleWeighing scale;
    scale.SetId(5);
    scale.SetIdMeasurer(kMeasurers[(data[0] >> 4) % std::size(kMeasurers)]);
    scale.SetMeasurerIsPrinting((data[1] & 0x80) != 0);
    Build(scale);
    TCustomScaleWeighing work;
    work.SetId(5);
    Build(work);
    std::unique_ptr<TNamedDriver> driver =
        cls ? std::make_unique<TNamedDriver>(QString::fromLatin1(cls)) : nullptr;
    const QByteArray record = (data[1] & 1)
                                  ? Shaped(data + 2, size - 2)
                                  : QByteArray(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    TDriverTextAnswer answer;
    TDriverTextProcessor processor(*logic, scale, driver.get(), &work);
    processor.Process(record, answer);
    if (!processor.Refusal().isEmpty()) {
        // Refused: nothing of the record may have been taken.
        if (answer.Status != 0 || (driver && (driver->Valid || driver->Net != 0)))
            std::abort();
        for (const auto& value : scale.ListAttributeValues)
            if (!value->AttrValue().isNull() || value->IsModified())
                std::abort();
    }
    return 0;
}
