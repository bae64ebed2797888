/*
 * Joins the driver tables of the indicator families into one list and gives the driver factory a
 * creator for each entry. The list is built at the first call and shared afterwards, whichever of
 * the two functions comes first. It and the creators hold pointers to table rows, not copies, so a
 * family's table must live as long as the program.
 */
#include "indRegistry.h"

#include "cManagerScaleTransmission.h"
#include "indAxis.h"
#include "indAxisLong.h"
#include "indBrenvoOlrikvan.h"
#include "indDiniArgeo.h"
#include "indDomvik.h"
#include "indFixedFrame.h"
#include "indIT3000.h"
#include "indIhgCaisun.h"
#include "indLaumas.h"
#include "indRadwag.h"
#include "indRinstrum.h"
#include "indSatisTScale.h"
#include "indScotload.h"
#include "indSick.h"
#include "indTeltek.h"
#include "indVishay.h"
#include "indVrn.h"

namespace {

// One entry per family: its table of driver classes lives in its own files.
using TFamilyRows = std::span<const TDriverRow> (*)();
// One family a line, so a family is added as a line of its own.
// clang-format off
constexpr TFamilyRows Families[] = {
    RinstrumDriverRows,
    DiniArgeoDriverRows,
    LaumasDriverRows,
    SatisTScaleDriverRows,
    IhgCaisunDriverRows,
    AxisLongDriverRows,
    DomvikDriverRows,
    IT3000DriverRows,
    BrenvoOlrikvanDriverRows,
    FixedFrameDriverRows,
    RadwagDriverRows,
    AxisDriverRows,
    VishayDriverRows,
    ScotloadDriverRows,
    VrnDriverRows,
    SickDriverRows,
    TeltekDriverRows,
};
// clang-format on

} // namespace

void RegisterIndicatorDrivers() {
    for (const TBuiltDriver& built : BuiltIndicatorDrivers()) {
        const TDriverRow* row = built.Row;
        // Captures the row pointer by value: a reference to the loop variable would dangle once
        // the creator runs later.
        TDriverRegistry::Instance().Register(built.ClassName, [row](TTransmissionEnv env, qint32) {
            return CreateDriverOfRow(*row, std::move(env));
        });
    }
}

const std::vector<TBuiltDriver>& BuiltIndicatorDrivers() {
    static const std::vector<TBuiltDriver> list = [] {
        std::vector<TBuiltDriver> out;
        for (TFamilyRows family : Families)
            for (const TDriverRow& row : family()) {
                const bool tcp = row.Link == ELinkKind::Tcp;
                // The span from family() is a temporary, but row refers to the table element
                // behind it, so its address stays good.
                out.push_back({QString::fromLatin1(row.ClassName), row.Profile.Codes(tcp), tcp, &row});
            }
        return out;
    }();
    return list;
}
