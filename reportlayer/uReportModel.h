#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>

// The report template model: what the report engine lays out and the
// template editor edits. Lengths are whole tenths of a millimetre, so a
// template saved and loaded again is the same template.

enum class TReportBandKind {
    Title,
    PageHeader,
    PageFooter,
    MasterData,
    Detail,
    SubDetail,
    GroupHeader,
    GroupFooter,
    Summary
};
enum class TReportObjectKind { Text, Picture, Barcode, QrCode, Chart, Line, Rectangle };
enum class TReportHAlign { Left, Center, Right };
enum class TReportVAlign { Top, Center, Bottom };
enum class TReportPaper { A4, A5, Custom };

struct TReportFontSpec {
    QString Family = QStringLiteral("Liberation Sans");
    double Size = 10; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const TReportFontSpec&) const = default;
};

struct TReportFrame {
    bool Left = false;
    bool Top = false;
    bool Right = false;
    bool Bottom = false;
    int Width = 1; // 0.1 mm
    QColor Color = Qt::black;

    bool Any() const { return Left || Top || Right || Bottom; }
    bool operator==(const TReportFrame&) const = default;
};

// One series of a chart: categories and values are ";"-separated lists.
struct TReportChartSeries {
    QString Title;
    QString Categories;
    QString Values;
    bool Active = true;

    bool operator==(const TReportChartSeries&) const = default;
};

struct TReportObject {
    TReportObjectKind Kind = TReportObjectKind::Text;
    QString Name;
    int Left = 0; // 0.1 mm from the band's left edge
    int Top = 0;  // 0.1 mm from the band's top
    int Width = 0;
    int Height = 0;
    bool Visible = true;

    // Text: the content with [expressions]; barcode and QR code: the encoded
    // text, expressions allowed.
    QString Text;
    TReportFontSpec Font;
    QColor TextColor = Qt::black;
    TReportHAlign HAlign = TReportHAlign::Left;
    TReportVAlign VAlign = TReportVAlign::Top;
    bool WordWrap = true;
    bool CanGrow = false;
    int Decimals = -1; // numbers from expressions: -1 shortest form, else fixed decimals

    TReportFrame Frame;
    QColor Fill;        // invalid: transparent
    QColor GradientEnd; // valid: rectangle filled from Fill (top) to GradientEnd (bottom)

    // A data-bound object takes its text from this field of the band's row.
    QString DataSet;
    QString DataField;

    QString PictureFile;
    QByteArray PictureData; // JPEG or PNG bytes kept in the template

    QString BarcodeKind;
    bool BarcodeShowText = true;

    int QrMargin = 4;    // modules
    int QrPixelSize = 3; // pixels per module at scale 1

    QList<TReportChartSeries> Series;

    bool operator==(const TReportObject&) const = default;
};

struct TReportBand {
    TReportBandKind Kind = TReportBandKind::MasterData;
    QString Name;
    int Height = 0; // 0.1 mm
    bool Visible = true;
    QString DataSet;   // data bands: the rows walked
    int RowCount = 1;  // data bands without a dataset: printed this many times
    QString Condition; // group header: the expression whose change starts a group
    bool KeepTogether = false;
    bool StartNewPage = false;
    bool ReprintOnNewPage = false; // group header: repeated at the top of a continued page
    QList<TReportObject> Objects;

    bool operator==(const TReportBand&) const = default;
};

struct TReportPageSetup {
    TReportPaper Paper = TReportPaper::A4;
    int Width = 2100; // 0.1 mm, portrait; taken from the paper unless Custom
    int Height = 2970;
    bool Landscape = false;
    int MarginLeft = 100;
    int MarginTop = 100;
    int MarginRight = 100;
    int MarginBottom = 100;

    // The page as it lies (landscape swaps width and height), in 0.1 mm.
    int PageWidth() const;
    int PageHeight() const;
    void SetPaper(TReportPaper paper);
    // The page for a PDF writer or a printer: the paper as it lies, no
    // margins (the layout has placed everything inside them already).
    QPageLayout Layout() const;
    bool operator==(const TReportPageSetup&) const = default;
};

struct TReportVariable {
    QString Name;
    QString Value;

    bool operator==(const TReportVariable&) const = default;
};

struct TReportTemplate {
    static constexpr int CurrentFormatVersion = 1;

    TReportPageSetup Page;
    QList<TReportVariable> Variables;
    QStringList DataSets;
    QList<TReportBand> Bands;

    TReportBand* FindBand(const QString& name);
    const TReportBand* FindBand(const QString& name) const;
    TReportObject* FindObject(const QString& name);
    bool operator==(const TReportTemplate&) const = default;
};

QString ReportBandKindName(TReportBandKind kind);
bool ReportBandKindFromName(const QString& name, TReportBandKind& kind);
QString ReportObjectKindName(TReportObjectKind kind);
bool ReportObjectKindFromName(const QString& name, TReportObjectKind& kind);
