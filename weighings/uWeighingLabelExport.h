#pragma once

#include "cItemAttributeType.h"
#include "cItemCustomScaleWeighing.h"
#include "uResultRec.h"

#include <QString>
#include <functional>

// The label a scale's network printer gets for a weighing: the scale's
// label template with each placeholder word filled by its column's value.
class TWeighingLabelExport {
public:
    // Hands the filled text to the printer; true when the printer took it.
    using TQueue = std::function<bool(const QString& text)>;

    // Whether the scale sends labels for its current weighing: printing on,
    // a template, and (when the indicator prints) a print the weighing asked
    // for.
    static bool IsConfigured(const TCustomScaleWeighing& scale);

    // Every " WORD " of the template (the word compared without case, the
    // two blanks consumed) becomes the value of the column whose printer
    // placeholder WORD is, for the columns the weighing has a value for.
    // Control characters leave the values, so a value cannot end a line or
    // start a command of the printer's language.
    static QString FillTemplate(const QString& script, const TCustomScaleWeighing& copy,
                                const TExportAttributeTypeList& columns);

    // The weighing's label to the printer. No printer (queue unset): IsOk
    // false. Nothing to do: IsOk. Otherwise IsOk is the printer's answer.
    static void Send(const TCustomScaleWeighing& scale, qint32 idWeighing, bool withoutDb,
                     const TQueue& queue, TResultRec& result,
                     const TExportAttributeTypeList* columns = nullptr);
};
