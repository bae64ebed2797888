/*
 * Checks that a report template saved as XML loads back equal, that old template names lead to the
 * .vrt file beside them, and that bad input is refused with its file, line and reason.
 * EveryAttribute builds the sample used throughout; it returns a fresh, equal template on each
 * call, so a test can compare its result with a second call. The bad inputs are TBadTemplate
 * entries that run through a single parameterised test. A new template attribute belongs in
 * EveryAttribute too, or the round trip does not cover it.
 */
#include "ReportTestSupport.h"
#include "uReportTemplateXml.h"
#include "uResultRec.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A template that sets every attribute away from its default.
TReportTemplate EveryAttribute() {
    TReportTemplate report;
    report.Page.SetPaper(TReportPaper::Custom);
    // The size is set after the paper kind, so 800 by 1500 stands whatever SetPaper does to it.
    report.Page.Width = 800;
    report.Page.Height = 1500;
    report.Page.Landscape = true;
    report.Page.MarginLeft = 51;
    report.Page.MarginTop = 52;
    report.Page.MarginRight = 53;
    report.Page.MarginBottom = 54;
    // The first value holds characters that XML must escape; the second shows that an empty value
    // is kept as an entry.
    report.Variables = {{"COL1", "Brutto & \"netto\" <kg>"}, {"empty", ""}};
    report.DataSets = {"dsReportWeightings1", "dsReportWeightings2"};
    // The line break and trailing blanks are easily lost in XML: a raw line break inside an
    // attribute, for example, is read back as a space.
    TReportObject text = TextObject("Memo1", 10, 20, 300, 45, "Zażółć [COL1]\nsecond line  ");
    text.Font = {"Arial", 8.5, true, true, true};
    text.TextColor = QColor(10, 20, 30);
    text.HAlign = TReportHAlign::Right;
    text.VAlign = TReportVAlign::Bottom;
    text.WordWrap = false;
    text.CanGrow = true;
    text.Decimals = 3;
    text.Frame = {true, false, true, true, 5, QColor(0x80, 0, 0)};
    // The alpha of 128 makes the comparison fail if only red, green and blue are saved.
    text.Fill = QColor(255, 255, 0, 128);
    text.GradientEnd = QColor(0, 0, 255);
    text.DataSet = "dsReportWeightings1";
    text.DataField = "COL2";
    text.Visible = false;
    TReportObject picture;
    picture.Kind = TReportObjectKind::Picture;
    picture.Name = "LOGO_VALUE";
    picture.PictureFile = "logo.png";
    // The explicit length is needed because the data contains a zero byte, where a plain C string
    // would end. The 16 bytes are the 15 written out plus the literal's own terminating zero.
    picture.PictureData = QByteArray("\xff\xd8\xff\x00 jpeg bytes", 16);
    TReportObject barcode;
    barcode.Kind = TReportObjectKind::Barcode;
    barcode.BarcodeKind = "EAN13";
    barcode.BarcodeShowText = false;
    TReportObject qr;
    qr.Kind = TReportObjectKind::QrCode;
    qr.QrMargin = 2;
    qr.QrPixelSize = 5;
    TReportObject chart;
    chart.Kind = TReportObjectKind::Chart;
    chart.Name = "ChartData";
    // Semicolons inside the values must survive saving, and the second series checks empty strings
    // together with a false flag.
    chart.Series = {{"Net", "a;b", "1;2", true}, {"Tare", "", "", false}};
    TReportBand master =
        Band(TReportBandKind::MasterData, "MasterDataWeightings", 50, {text, picture, barcode, qr, chart});
    master.DataSet = "dsReportWeightings1";
    master.RowCount = 7;
    master.KeepTogether = true;
    master.StartNewPage = true;
    master.Visible = false;
    TReportBand group = Band(TReportBandKind::GroupHeader, "GroupHeader1", 40);
    group.Condition = "<dsReportWeightings1.\"COL1\">";
    group.ReprintOnNewPage = true;
    report.Bands = {group, master, Band(TReportBandKind::Summary, "", 0)};
    return report;
}

TEST(ReportTemplateXmlTest, EveryAttributeSurvivesSaveAndLoadAndSavesToTheSameBytes) {
    const TReportTemplate report = EveryAttribute();
    const QByteArray written = TReportTemplateXml::Write(report);
    TReportTemplate loaded;
    const TResultRec result = TReportTemplateXml::Parse(written, "every.vrt", loaded);
    ASSERT_TRUE(result.IsOk) << result.Info.toStdString();
    EXPECT_TRUE(loaded == report);
    // Equal bytes on the second write mean that loading and saving a template unchanged does not
    // alter its file.
    EXPECT_EQ(TReportTemplateXml::Write(loaded), written);
}

TEST(ReportTemplateXmlTest, SaveWritesTheFileAndLoadReadsItBack) {
    QTemporaryDir folder;
    const QString path = folder.filePath("report.vrt");
    ASSERT_TRUE(TReportTemplateXml::Save(EveryAttribute(), path).IsOk);
    TReportTemplate loaded;
    ASSERT_TRUE(TReportTemplateXml::Load(path, loaded).IsOk);
    EXPECT_TRUE(loaded == EveryAttribute());
}

TEST(ReportTemplateXmlTest, OldTemplateNamesResolveToOurFileAndOldFilesAreNeverRead) {
    QTemporaryDir folder;
    QFile old(folder.filePath("rep_weight_05_A4.fr3"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<?xml version=\"1.0\"?><TfrxReport/>");
    old.close();
    // Only the extension changes; folder and base name stay, and a .vrt path comes back as it is.
    EXPECT_EQ(TReportTemplateXml::ResolvePath("/r/rep_weight_05_A4.fr3"), "/r/rep_weight_05_A4.vrt");
    EXPECT_EQ(TReportTemplateXml::ResolvePath("/r/receipt.vrt"), "/r/receipt.vrt");

    TReportTemplate report;
    // The old file exists, yet loading it fails, because the name is resolved first and the .vrt
    // beside it is not there. The message therefore names the .vrt path.
    TResultRec result = TReportTemplateXml::Load(old.fileName(), report);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.contains(folder.filePath("rep_weight_05_A4.vrt"))) << result.Info.toStdString();
    EXPECT_TRUE(result.Info.contains("does not exist"));

    ASSERT_TRUE(TReportTemplateXml::Save(EveryAttribute(), folder.filePath("rep_weight_05_A4.vrt")).IsOk);
    // The same old name loads once the .vrt exists, although the old file's content has not
    // changed.
    EXPECT_TRUE(TReportTemplateXml::Load(old.fileName(), report).IsOk);
}

struct TBadTemplate {
    const char* Xml;
    // Lines count from 1, and Reason below is a fragment that the message must contain, not its
    // full text.
    int Line;
    const char* Reason;
};

class ReportTemplateXmlBadTest : public testing::TestWithParam<TBadTemplate> {};

TEST_P(ReportTemplateXmlBadTest, IsAnErrorNamingFileAndLineAndKeepsTheTargetUntouched) {
    const auto& bad = GetParam();
    // The target starts out filled, so a parser that clears or partly overwrites it before failing
    // is caught by the last check.
    TReportTemplate report = EveryAttribute();
    const TResultRec result = TReportTemplateXml::Parse(bad.Xml, "/t/bad.vrt", report);
    EXPECT_FALSE(result.IsOk);
    EXPECT_TRUE(result.Info.contains("/t/bad.vrt")) << result.Info.toStdString();
    EXPECT_TRUE(result.Info.contains(QStringLiteral("line %1:").arg(bad.Line))) << result.Info.toStdString();
    EXPECT_TRUE(result.Info.contains(bad.Reason)) << result.Info.toStdString();
    EXPECT_TRUE(report == EveryAttribute());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTemplateXmlBadTest,
    testing::Values(
        TBadTemplate{"<report version=\"1\">\n<band kind=\"master-data\" height=\"5x\"/>\n</report>", 2,
                     "whole number"},
        TBadTemplate{"<report version=\"1\">\n\n<band kind=\"footer\"/>\n</report>", 3, "unknown band kind"},
        TBadTemplate{"<report version=\"1\">\n<band kind=\"title\">\n<object kind=\"text\" "
                     "colour=\"1\"/>\n</band>\n</report>",
                     3, "unknown attribute \"colour\""},
        TBadTemplate{"<report version=\"1\">\n<band kind=\"title\">\n<object kind=\"memo\"/></band></report>",
                     3, "unknown object kind"},
        TBadTemplate{"<report version=\"1\">\n<page/>\n<table/>\n</report>", 3, "unknown element \"table\""},
        TBadTemplate{"<report version=\"2\"/>", 1, "version 2"},
        TBadTemplate{"<report version=\"1\">\n<band kind=\"title\">\n<object kind=\"text\" grow=\"yes\"/>", 3,
                     "0 or 1"},
        TBadTemplate{"<report version=\"1\">\n<band kind=\"title\">\n</report>", 3, "mismatch"},
        TBadTemplate{"<TfrxReport Version=\"6\"/>", 1, "not a report template"}));

} // namespace
