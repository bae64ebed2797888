/*
 * Translates band and object kinds to and from their text names, derives page dimensions from the
 * paper settings, and looks up bands and objects by name. Both directions of a name conversion
 * read the same table, so a kind and its name cannot drift apart. Lookups hand out pointers into
 * the template's own lists.
 */
#include "uReportModel.h"

#include <QPageSize>

#include <array>
#include <utility>

namespace {

// A new kind needs a row here and a higher count. Without the row its name comes back empty and
// cannot be read in again.
constexpr std::array<std::pair<TReportBandKind, const char*>, 9> BandKindNames{{
    {TReportBandKind::Title, "title"},
    {TReportBandKind::PageHeader, "page-header"},
    {TReportBandKind::PageFooter, "page-footer"},
    {TReportBandKind::MasterData, "master-data"},
    {TReportBandKind::Detail, "detail"},
    {TReportBandKind::SubDetail, "subdetail"},
    {TReportBandKind::GroupHeader, "group-header"},
    {TReportBandKind::GroupFooter, "group-footer"},
    {TReportBandKind::Summary, "summary"},
}};

constexpr std::array<std::pair<TReportObjectKind, const char*>, 7> ObjectKindNames{{
    {TReportObjectKind::Text, "text"},
    {TReportObjectKind::Picture, "picture"},
    {TReportObjectKind::Barcode, "barcode"},
    {TReportObjectKind::QrCode, "qrcode"},
    {TReportObjectKind::Chart, "chart"},
    {TReportObjectKind::Line, "line"},
    {TReportObjectKind::Rectangle, "rectangle"},
}};

template <typename Kind, size_t N>
QString NameOf(const std::array<std::pair<Kind, const char*>, N>& table, Kind kind) {
    for (const auto& [k, name] : table) {
        if (k == kind)
            return QString::fromLatin1(name);
    }
    return {};
}

// The match is exact, including case. On an unknown name kind keeps its old value, so the caller
// must check the result.
template <typename Kind, size_t N>
bool KindOf(const std::array<std::pair<Kind, const char*>, N>& table, const QString& name, Kind& kind) {
    for (const auto& [k, n] : table) {
        if (name == QLatin1String(n)) {
            kind = k;
            return true;
        }
    }
    return false;
}

} // namespace

QPageLayout TReportPageSetup::Layout() const {
    QPageSize size;
    switch (Paper) {
    case TReportPaper::A4:
        size = QPageSize(QPageSize::A4);
        break;
    case TReportPaper::A5:
        size = QPageSize(QPageSize::A5);
        break;
    case TReportPaper::Custom:
        // Only Custom reads Width and Height, here turned from tenths into millimetres: 1000 x
        // 1500 becomes 100 x 150 mm.
        size = QPageSize(QSizeF(Width / 10.0, Height / 10.0), QPageSize::Millimeter);
        break;
    }
    // QPageLayout turns the page itself, so size must be the portrait one; passing PageWidth and
    // PageHeight would swap the sides twice.
    return QPageLayout(size, Landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

int TReportPageSetup::PageWidth() const {
    return Landscape ? Height : Width;
}

int TReportPageSetup::PageHeight() const {
    return Landscape ? Width : Height;
}

// Paper should be changed through here, because Layout goes by Paper while PageWidth and
// PageHeight go by the stored numbers. Custom keeps the current numbers as its starting size.
void TReportPageSetup::SetPaper(TReportPaper paper) {
    Paper = paper;
    if (paper == TReportPaper::A4) {
        Width = 2100;
        Height = 2970;
    } else if (paper == TReportPaper::A5) {
        Width = 1480;
        Height = 2100;
    }
}

// Ignores case; with duplicate names the first band wins. The pointer goes stale once Bands is
// resized or replaced.
TReportBand* TReportTemplate::FindBand(const QString& name) {
    for (auto& band : Bands) {
        if (band.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &band;
    }
    return nullptr;
}

const TReportBand* TReportTemplate::FindBand(const QString& name) const {
    return const_cast<TReportTemplate*>(this)->FindBand(name);
}

// Searches across the bands in order, so object names should be unique in the whole template, not
// just within a band.
TReportObject* TReportTemplate::FindObject(const QString& name) {
    for (auto& band : Bands) {
        for (auto& object : band.Objects) {
            if (object.Name.compare(name, Qt::CaseInsensitive) == 0)
                return &object;
        }
    }
    return nullptr;
}

QString ReportBandKindName(TReportBandKind kind) {
    return NameOf(BandKindNames, kind);
}

bool ReportBandKindFromName(const QString& name, TReportBandKind& kind) {
    return KindOf(BandKindNames, name, kind);
}

QString ReportObjectKindName(TReportObjectKind kind) {
    return NameOf(ObjectKindNames, kind);
}

bool ReportObjectKindFromName(const QString& name, TReportObjectKind& kind) {
    return KindOf(ObjectKindNames, name, kind);
}
