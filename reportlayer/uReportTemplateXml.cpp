/*
 * Turns report templates into XML and back, in memory or through files. Loading resolves the path,
 * reads the bytes and hands them to a pull reader that walks the report element by element and
 * stops at the first error; saving runs a writer over the template and puts the result on disk.
 * Both directions pass through the same field templates, which call equally named methods on
 * either the attribute reader or the writer, so one list settles attribute names and defaults for
 * both. All reading code shares one error string, and a caller's template is replaced only after a
 * parse without errors.
 */
#include "uReportTemplateXml.h"

#include "uReportResult.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <array>

namespace {

// Default-built structs the writer compares against. A value equal to its default is left out of
// the file, and the reader then leaves that field of its own freshly built struct alone. Changing
// a default in one of these types therefore changes what existing templates mean.
const TReportObject DefaultObject;
const TReportBand DefaultBand;
const TReportPageSetup DefaultPage;
const TReportChartSeries DefaultSeries;

// Opaque colours become #rrggbb and others #aarrggbb, alpha first: red with alpha 128 gives
// "#80ff0000". QColor reads both forms back.
QString ColorText(const QColor& color) {
    return color.alpha() == 255 ? color.name(QColor::HexRgb) : color.name(QColor::HexArgb);
}

QString NumberText(double value) {
    return QString::number(value, 'g', 12);
}

// The position of a name is the numeric value of its enumerator, since Choice casts between the
// two. The order here must follow the enums, and a new enumerator needs its name at the matching
// place.
constexpr std::array<const char*, 3> HAlignNames{"left", "center", "right"};
constexpr std::array<const char*, 3> VAlignNames{"top", "center", "bottom"};
constexpr std::array<const char*, 3> PaperNames{"A4", "A5", "custom"};

// Left and bottom give "lb", and a frame without sides gives an empty text. Width and colour are
// not part of it; ObjectFields stores them as attributes of their own.
QString FrameText(const TReportFrame& frame) {
    QString sides;
    if (frame.Left)
        sides += QLatin1Char('l');
    if (frame.Top)
        sides += QLatin1Char('t');
    if (frame.Right)
        sides += QLatin1Char('r');
    if (frame.Bottom)
        sides += QLatin1Char('b');
    return sides;
}

// Reads one element's attributes by name; the first problem (unknown
// attribute, value that does not parse) is kept with the element's line.
class TAttributes {
public:
    // Must be built while the reader stands on the element's start tag, because the attributes are
    // taken from the current token. Each name goes into Unread first and is struck off when a
    // field asks for it.
    TAttributes(const QXmlStreamReader& reader, QString& error)
        : Reader(reader), Error(error), Attributes(reader.attributes()) {
        for (const auto& attribute : Attributes)
            Unread.append(attribute.name().toString());
    }

    bool Has(const char* name) const { return Attributes.hasAttribute(QLatin1String(name)); }

    // The reader's side of the element's fields: byDefault is the writer's.
    void Text(const char* name, QString& target, const QString& /*byDefault*/ = {}) {
        if (Take(name))
            target = Attributes.value(QLatin1String(name)).toString();
    }

    // An empty text, "3.5" or a number too large for an int is refused, and the target then keeps
    // its value. The unnamed default parameter is there so that the shared field templates can
    // call reader and writer alike.
    void Int(const char* name, int& target, int /*byDefault*/ = 0) {
        Parsed(name, target, "is not a whole number",
               [](QStringView text, bool& ok) { return text.toInt(&ok); });
    }

    void Double(const char* name, double& target, double /*byDefault*/) {
        Parsed(name, target, "is not a number",
               [](QStringView text, bool& ok) { return text.toDouble(&ok); });
    }

    void Bool(const char* name, bool& target, bool /*byDefault*/) {
        Parsed(name, target, "must be 0 or 1", [](QStringView text, bool& ok) {
            // Only the two digits the writer produces pass; "true" or "yes" is an error.
            ok = text == QLatin1String("1") || text == QLatin1String("0");
            return text == QLatin1String("1");
        });
    }

    void Color(const char* name, QColor& target, const QColor& /*byDefault*/) {
        Parsed(name, target, "is not a colour", [](QStringView text, bool& ok) {
            // Besides the # forms this accepts the colour names Qt knows, so a template edited by
            // hand may say "red".
            const QColor color = QColor::fromString(text);
            ok = color.isValid();
            return color;
        });
    }

    // The match is exact and case-sensitive: "center" in HAlignNames is found at index 1 and cast
    // to the enumerator with value 1, while "Center" is reported as unknown. The target changes
    // only on a match.
    template <typename Enum, size_t N>
    void Choice(const char* name, const std::array<const char*, N>& names, Enum& target, Enum /*byDefault*/) {
        if (!Take(name))
            return;
        const auto value = Attributes.value(QLatin1String(name));
        for (size_t i = 0; i < N; ++i) {
            if (value == QLatin1String(names[i])) {
                target = static_cast<Enum>(i);
                return;
            }
        }
        Fail(QStringLiteral("attribute \"%1\" has the unknown value \"%2\"")
                 .arg(QLatin1String(name), value.toString()));
    }

    void Frame(const char* name, TReportFrame& frame, const TReportFrame& /*byDefault*/) {
        if (!Take(name))
            return;
        // Letters only switch sides on, so their order and repeats do not matter: "bl" and "lbb"
        // both set left and bottom. Sides not named keep what the target already had.
        for (const QChar side : Attributes.value(QLatin1String(name))) {
            switch (side.unicode()) {
            case 'l':
                frame.Left = true;
                break;
            case 't':
                frame.Top = true;
                break;
            case 'r':
                frame.Right = true;
                break;
            case 'b':
                frame.Bottom = true;
                break;
            default:
                Fail(QStringLiteral("attribute \"%1\" may only hold the sides l, t, r, b")
                         .arg(QLatin1String(name)));
            }
        }
    }

    // Everything read: an attribute nobody asked for is a mistake in the file.
    void Finish() {
        // Call this after the last field has been asked for, since whatever is still in Unread
        // counts as unknown. Only the first such name is reported.
        if (!Unread.isEmpty())
            Fail(QStringLiteral("unknown attribute \"%1\"").arg(Unread.first()));
    }

    // Error belongs to the template reader and is shared by all attribute readers, so an earlier
    // message is never overwritten by a later one. The line number is where the XML reader stands
    // now, which is why attributes are checked before moving on to child elements.
    void Fail(const QString& message) {
        if (Error.isEmpty())
            Error = QStringLiteral("line %1: %2").arg(Reader.lineNumber()).arg(message);
    }

private:
    // The text is parsed into a local value and copied to the target only on success. A missing
    // attribute is no error and leaves the target untouched.
    template <typename Value, typename Parse>
    void Parsed(const char* name, Value& target, const char* complaint, Parse parse) {
        if (!Take(name))
            return;
        bool ok = false;
        const Value value = parse(QStringView(Attributes.value(QLatin1String(name))), ok);
        if (ok) {
            target = value;
        } else {
            Fail(QStringLiteral("attribute \"%1\" %2").arg(QLatin1String(name), QLatin1String(complaint)));
        }
    }

    // Tells whether the attribute exists and marks it as read. That happens before the value is
    // checked, so a bad value is reported as such and not as an unknown attribute.
    bool Take(const char* name) {
        const QString key = QLatin1String(name);
        if (!Attributes.hasAttribute(key))
            return false;
        Unread.removeAll(key);
        return true;
    }

    const QXmlStreamReader& Reader;
    QString& Error;
    QXmlStreamAttributes Attributes;
    QStringList Unread;
};

// The attributes of each element, in file order, for the reader (which
// fills them) and the writer (which leaves out the defaults) alike.
template <typename Fields, typename Page> void PageMargins(Fields& f, Page& page) {
    f.Bool("landscape", page.Landscape, DefaultPage.Landscape);
    f.Int("margin-left", page.MarginLeft, DefaultPage.MarginLeft);
    f.Int("margin-top", page.MarginTop, DefaultPage.MarginTop);
    f.Int("margin-right", page.MarginRight, DefaultPage.MarginRight);
    f.Int("margin-bottom", page.MarginBottom, DefaultPage.MarginBottom);
}

// An attribute added here is read and written at once. The order matters to the written file only,
// as the reader looks attributes up by name. The band's kind is handled by the callers, which
// convert it with the kind name functions.
template <typename Fields, typename Band> void BandFields(Fields& f, Band& band) {
    const TReportBand& d = DefaultBand;
    f.Text("name", band.Name, d.Name);
    f.Int("height", band.Height, d.Height);
    f.Bool("visible", band.Visible, d.Visible);
    f.Text("dataset", band.DataSet, d.DataSet);
    f.Int("rows", band.RowCount, d.RowCount);
    f.Text("condition", band.Condition, d.Condition);
    f.Bool("keep-together", band.KeepTogether, d.KeepTogether);
    f.Bool("start-new-page", band.StartNewPage, d.StartNewPage);
    f.Bool("reprint-on-new-page", band.ReprintOnNewPage, d.ReprintOnNewPage);
}

// Every object kind shares this one list; a field that a kind does not use stays out of the file
// as long as it holds its default. Picture data and chart series are child elements, handled in
// ReadObject and WriteObject.
template <typename Fields, typename Object> void ObjectFields(Fields& f, Object& o) {
    const TReportObject& d = DefaultObject;
    f.Text("name", o.Name, d.Name);
    f.Int("left", o.Left, d.Left);
    f.Int("top", o.Top, d.Top);
    f.Int("width", o.Width, d.Width);
    f.Int("height", o.Height, d.Height);
    f.Bool("visible", o.Visible, d.Visible);
    f.Text("text", o.Text, d.Text);
    f.Text("font", o.Font.Family, d.Font.Family);
    f.Double("size", o.Font.Size, d.Font.Size);
    f.Bool("bold", o.Font.Bold, d.Font.Bold);
    f.Bool("italic", o.Font.Italic, d.Font.Italic);
    f.Bool("underline", o.Font.Underline, d.Font.Underline);
    f.Color("color", o.TextColor, d.TextColor);
    f.Choice("halign", HAlignNames, o.HAlign, d.HAlign);
    f.Choice("valign", VAlignNames, o.VAlign, d.VAlign);
    f.Bool("wrap", o.WordWrap, d.WordWrap);
    f.Bool("grow", o.CanGrow, d.CanGrow);
    f.Int("decimals", o.Decimals, d.Decimals);
    // One frame struct is spread over three attributes: the sides as letters here, then width and
    // colour. Each is left out on its own when it equals its default.
    f.Frame("frame", o.Frame, d.Frame);
    f.Int("frame-width", o.Frame.Width, d.Frame.Width);
    f.Color("frame-color", o.Frame.Color, d.Frame.Color);
    f.Color("fill", o.Fill, d.Fill);
    f.Color("gradient-end", o.GradientEnd, d.GradientEnd);
    f.Text("dataset", o.DataSet, d.DataSet);
    f.Text("field", o.DataField, d.DataField);
    f.Text("picture-file", o.PictureFile, d.PictureFile);
    f.Text("barcode-kind", o.BarcodeKind, d.BarcodeKind);
    f.Bool("show-text", o.BarcodeShowText, d.BarcodeShowText);
    f.Int("qr-margin", o.QrMargin, d.QrMargin);
    f.Int("qr-pixel-size", o.QrPixelSize, d.QrPixelSize);
}

template <typename Fields, typename Series> void SeriesFields(Fields& f, Series& series) {
    f.Text("title", series.Title, DefaultSeries.Title);
    f.Text("categories", series.Categories, DefaultSeries.Categories);
    f.Text("values", series.Values, DefaultSeries.Values);
    f.Bool("active", series.Active, DefaultSeries.Active);
}

class TTemplateReader {
public:
    TTemplateReader(const QByteArray& xml, TReportTemplate& report) : Reader(xml), Report(report) {}

    // Returns an empty text on success, otherwise the first problem with its line. Call it once
    // per reader, since it consumes the XML.
    QString Read() {
        if (!Reader.readNextStartElement())
            return XmlError(QStringLiteral("the file holds no report"));
        if (Reader.name() != QLatin1String("report"))
            return Here(QStringLiteral("the file is not a report template"));
        ReadReport();
        // The reading loops end in the same way at a closing tag and at broken XML, so a file cut
        // off in the middle is noticed only by this check.
        if (Error.isEmpty() && Reader.hasError())
            return XmlError(Reader.errorString());
        return Error;
    }

private:
    // Keeps the first message, as TAttributes::Fail does, and returns whichever message stands.
    QString Here(const QString& message) {
        if (Error.isEmpty())
            Error = QStringLiteral("line %1: %2").arg(Reader.lineNumber()).arg(message);
        return Error;
    }

    QString XmlError(const QString& message) { return Here(message); }

    void ReadReport() {
        TAttributes attributes(Reader, Error);
        // A missing version attribute leaves 0, which the range check below refuses. That is why
        // the writer always writes the version.
        int version = 0;
        attributes.Int("version", version);
        attributes.Finish();
        if (!Error.isEmpty())
            return;
        if (version < 1 || version > TReportTemplate::CurrentFormatVersion) {
            Here(QStringLiteral("template format version %1 is not one this program reads (1 to %2)")
                     .arg(version)
                     .arg(TReportTemplate::CurrentFormatVersion));
            return;
        }
        // Each Read method must leave the reader on the closing tag of its own element. Otherwise
        // the next call would look inside that element instead of at its sibling.
        while (Error.isEmpty() && Reader.readNextStartElement()) {
            // This is a view into the reader's data and not a copy, so it may be used only until
            // the reader moves on.
            const auto name = Reader.name();
            if (name == QLatin1String("page")) {
                ReadPage();
            } else if (name == QLatin1String("variable")) {
                ReadVariable();
            } else if (name == QLatin1String("dataset")) {
                ReadDataset();
            } else if (name == QLatin1String("band")) {
                ReadBand();
            } else {
                Here(QStringLiteral("unknown element \"%1\"").arg(name.toString()));
            }
        }
    }

    void ReadPage() {
        TAttributes a(Reader, Error);
        auto& page = Report.Page;
        // A page without a paper attribute is taken as A4, while the writer leaves out the paper
        // of DefaultPage. The two must stay the same.
        TReportPaper paper = TReportPaper::A4;
        a.Choice("paper", PaperNames, paper, DefaultPage.Paper);
        // The paper is set before the custom size is read, so that width and height from the file
        // have the last word. For A4 and A5 these two attributes are not asked for, and Finish
        // reports them: paper="A5" width="100" fails with unknown attribute "width".
        page.SetPaper(paper);
        if (paper == TReportPaper::Custom) {
            a.Int("width", page.Width);
            a.Int("height", page.Height);
        }
        PageMargins(a, page);
        a.Finish();
        if (Error.isEmpty() && (page.Width <= 0 || page.Height <= 0))
            Here(QStringLiteral("the page has no size"));
        EndOfEmptyElement();
    }

    void ReadVariable() {
        TAttributes a(Reader, Error);
        TReportVariable variable;
        a.Text("name", variable.Name);
        a.Text("value", variable.Value);
        a.Finish();
        if (Error.isEmpty() && variable.Name.isEmpty())
            Here(QStringLiteral("a variable without a name"));
        // The variable is appended even after an error, which does no harm because Parse then
        // discards the whole template. Repeated names are kept, in file order.
        Report.Variables.append(variable);
        EndOfEmptyElement();
    }

    void ReadDataset() {
        TAttributes a(Reader, Error);
        QString name;
        a.Text("name", name);
        a.Finish();
        if (Error.isEmpty() && name.isEmpty())
            Here(QStringLiteral("a dataset without a name"));
        Report.DataSets.append(name);
        EndOfEmptyElement();
    }

    void ReadBand() {
        TAttributes a(Reader, Error);
        TReportBand band;
        QString kind;
        a.Text("kind", kind);
        // BandFields does not ask for the kind, so it has to be read here before Finish, or it
        // would count as an unknown attribute.
        if (!ReportBandKindFromName(kind, band.Kind))
            a.Fail(QStringLiteral("unknown band kind \"%1\"").arg(kind));
        BandFields(a, band);
        a.Finish();
        // Ends on the band's closing tag, because ReadObject consumes each object up to its own.
        // Once Error is set the loop stops and the band is left half read.
        while (Error.isEmpty() && Reader.readNextStartElement()) {
            if (Reader.name() == QLatin1String("object")) {
                band.Objects.append(ReadObject());
            } else {
                Here(QStringLiteral("unknown element \"%1\" in a band").arg(Reader.name().toString()));
            }
        }
        Report.Bands.append(band);
    }

    TReportObject ReadObject() {
        TAttributes a(Reader, Error);
        TReportObject object;
        QString kind;
        a.Text("kind", kind);
        if (!ReportObjectKindFromName(kind, object.Kind))
            a.Fail(QStringLiteral("unknown object kind \"%1\"").arg(kind));
        ObjectFields(a, object);
        a.Finish();
        // Zero is allowed for width and height; only negative sizes are refused.
        if (Error.isEmpty() && (object.Width < 0 || object.Height < 0))
            Here(QStringLiteral("an object with a negative size"));
        while (Error.isEmpty() && Reader.readNextStartElement()) {
            if (Reader.name() == QLatin1String("picture-data")) {
                // Reads up to the closing tag, so no EndOfEmptyElement is needed here. A child
                // element inside makes the XML reader raise an error, which Read picks up. The
                // base64 decoding skips characters outside its alphabet, so line breaks in the
                // data do not matter.
                const QString base64 = Reader.readElementText();
                object.PictureData = QByteArray::fromBase64(base64.toLatin1());
            } else if (Reader.name() == QLatin1String("series")) {
                TAttributes s(Reader, Error);
                TReportChartSeries series;
                SeriesFields(s, series);
                s.Finish();
                object.Series.append(series);
                EndOfEmptyElement();
            } else {
                Here(QStringLiteral("unknown element \"%1\" in an object").arg(Reader.name().toString()));
            }
        }
        return object;
    }

    // Moves from the start tag to the matching closing tag, as the calling loops need. Text in
    // between is passed over, while a child element is an error. Broken XML also gives false here
    // and is reported at the end of Read.
    void EndOfEmptyElement() {
        if (!Error.isEmpty())
            return;
        if (Reader.readNextStartElement())
            Here(QStringLiteral("unexpected element \"%1\"").arg(Reader.name().toString()));
    }

    QXmlStreamReader Reader;
    TReportTemplate& Report;
    QString Error;
};

class TTemplateWriter {
public:
    // The target is written through a pointer and must outlive the writer. The line breaks and the
    // indent of one space per level are ignored on reading.
    explicit TTemplateWriter(QByteArray& target) : Writer(&target) {
        Writer.setAutoFormatting(true);
        Writer.setAutoFormattingIndent(1);
    }

    void Write(const TReportTemplate& report) {
        Writer.writeStartDocument();
        Writer.writeStartElement(QStringLiteral("report"));
        Writer.writeAttribute(QStringLiteral("version"),
                              QString::number(TReportTemplate::CurrentFormatVersion));
        WritePage(report.Page);
        for (const auto& variable : report.Variables) {
            // Attributes can still be added after writeEmptyElement, until the next item is
            // written. Such an element closes itself, so it must not get a writeEndElement.
            Writer.writeEmptyElement(QStringLiteral("variable"));
            Writer.writeAttribute(QStringLiteral("name"), variable.Name);
            Text("value", variable.Value, QString());
        }
        for (const auto& dataset : report.DataSets) {
            Writer.writeEmptyElement(QStringLiteral("dataset"));
            Writer.writeAttribute(QStringLiteral("name"), dataset);
        }
        for (const auto& band : report.Bands)
            WriteBand(band);
        Writer.writeEndElement();
        Writer.writeEndDocument();
    }

    // The writer's side of the element's fields: a value equal to its default is left out.
    void Text(const char* name, const QString& value, const QString& byDefault) {
        if (value != byDefault)
            Writer.writeAttribute(QLatin1String(name), value);
    }
    void Int(const char* name, int value, int byDefault) {
        if (value != byDefault)
            Writer.writeAttribute(QLatin1String(name), QString::number(value));
    }
    void Double(const char* name, double value, double byDefault) {
        // The comparison is exact, before any rounding by NumberText, so a value that differs only
        // in its last digits is still written.
        if (value != byDefault)
            Writer.writeAttribute(QLatin1String(name), NumberText(value));
    }
    void Bool(const char* name, bool value, bool byDefault) {
        if (value != byDefault)
            Writer.writeAttribute(QLatin1String(name), value ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void Color(const char* name, const QColor& value, const QColor& byDefault) {
        // An invalid colour has no text form, so its attribute is left out and the field reads
        // back as its default.
        if (value.isValid() && value != byDefault)
            Writer.writeAttribute(QLatin1String(name), ColorText(value));
    }
    template <typename Enum, size_t N>
    void Choice(const char* name, const std::array<const char*, N>& names, Enum value, Enum byDefault) {
        // The enum value is used directly as an index, so it must lie within the names; for three
        // names that means 0 to 2.
        if (value != byDefault)
            Writer.writeAttribute(QLatin1String(name), QLatin1String(names[static_cast<size_t>(value)]));
    }
    void Frame(const char* name, const TReportFrame& value, const TReportFrame& byDefault) {
        // Compares sides only. A frame that differs from the default in width or colour alone
        // writes no letters here.
        Text(name, FrameText(value), FrameText(byDefault));
    }

private:
    void WritePage(const TReportPageSetup& page) {
        Writer.writeEmptyElement(QStringLiteral("page"));
        Choice("paper", PaperNames, page.Paper, DefaultPage.Paper);
        // Both sizes are written without a comparison with the defaults, because the reader starts
        // from what SetPaper left and not from DefaultPage.
        if (page.Paper == TReportPaper::Custom) {
            Writer.writeAttribute(QStringLiteral("width"), QString::number(page.Width));
            Writer.writeAttribute(QStringLiteral("height"), QString::number(page.Height));
        }
        PageMargins(*this, page);
    }

    void WriteBand(const TReportBand& band) {
        Writer.writeStartElement(QStringLiteral("band"));
        Writer.writeAttribute(QStringLiteral("kind"), ReportBandKindName(band.Kind));
        BandFields(*this, band);
        for (const auto& object : band.Objects)
            WriteObject(object);
        Writer.writeEndElement();
    }

    void WriteObject(const TReportObject& o) {
        // Has to be known before the tag is opened, as it decides between a self-closing element
        // and one with an end tag.
        const bool hasChildren = !o.PictureData.isEmpty() || !o.Series.isEmpty();
        if (hasChildren) {
            Writer.writeStartElement(QStringLiteral("object"));
        } else {
            Writer.writeEmptyElement(QStringLiteral("object"));
        }
        Writer.writeAttribute(QStringLiteral("kind"), ReportObjectKindName(o.Kind));
        ObjectFields(*this, o);
        // A self-closing object has nothing to end; a writeEndElement here would close the
        // surrounding band.
        if (!hasChildren)
            return;
        if (!o.PictureData.isEmpty()) {
            Writer.writeTextElement(QStringLiteral("picture-data"),
                                    QString::fromLatin1(o.PictureData.toBase64()));
        }
        for (const auto& series : o.Series) {
            Writer.writeEmptyElement(QStringLiteral("series"));
            SeriesFields(*this, series);
        }
        Writer.writeEndElement();
    }

    QXmlStreamWriter Writer;
};

} // namespace

QString TReportTemplateXml::ResolvePath(const QString& path) {
    if (path.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive)) {
        // The four characters of ".fr3" are cut off in any letter case and replaced, so
        // "Sales.FR3" becomes "Sales" plus FileSuffix. Other paths pass unchanged.
        return path.chopped(4) + QLatin1String(FileSuffix);
    }
    return path;
}

// Messages name the resolved file and not the path passed in, since that is the file looked for.
// Save does not resolve its path and writes exactly where it is told.
TResultRec TReportTemplateXml::Load(const QString& path, TReportTemplate& report) {
    const QString file = ResolvePath(path);
    QFile input(file);
    if (!input.exists())
        return ReportFailed(QStringLiteral("The report template %1 does not exist.").arg(file));
    if (!input.open(QIODevice::ReadOnly)) {
        return ReportFailed(
            QStringLiteral("The report template %1 cannot be read: %2").arg(file, input.errorString()));
    }
    return Parse(input.readAll(), file, report);
}

TResultRec TReportTemplateXml::Parse(const QByteArray& xml, const QString& fileName,
                                     TReportTemplate& report) {
    // Parsing fills a separate template, so on failure the caller's report keeps its former
    // content.
    TReportTemplate loaded;
    const QString error = TTemplateReader(xml, loaded).Read();
    if (!error.isEmpty())
        return ReportFailed(QStringLiteral("The report template %1 is damaged, %2.").arg(fileName, error));
    report = std::move(loaded);
    return ReportSucceeded();
}

QByteArray TReportTemplateXml::Write(const TReportTemplate& report) {
    QByteArray xml;
    TTemplateWriter(xml).Write(report);
    return xml;
}

TResultRec TReportTemplateXml::Save(const TReportTemplate& report, const QString& path) {
    // QSaveFile writes to a temporary file and puts it in place of the target on commit, so a
    // failed save leaves an existing template as it was.
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly)) {
        return ReportFailed(
            QStringLiteral("The report template %1 cannot be written: %2").arg(path, output.errorString()));
    }
    // The result of write needs no check here: QSaveFile remembers a write error, and commit then
    // returns false.
    output.write(Write(report));
    if (!output.commit()) {
        return ReportFailed(
            QStringLiteral("The report template %1 cannot be written: %2").arg(path, output.errorString()));
    }
    return ReportSucceeded();
}
