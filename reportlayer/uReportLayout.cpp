/*
 * Turns a report template and its data into pages of positioned display items, measured in
 * millimetres. The layout runs twice over one cache of compiled texts: the first run counts the
 * pages, the second knows that total and fills a document or feeds a page sink. Within a run the
 * bands are sorted into data blocks; a band is rendered to items relative to its own top, then
 * placed at a cursor that moves down the page and goes on to a new page when the room is used up.
 * The layout pass is itself the expression context, so names, fields and aggregates read its page
 * number, current rows and row lists. A row must therefore be made current before its band is
 * rendered, and counted only after the band is placed.
 */
#include "uReportLayout.h"

#include "uReportExpression.h"
#include "uReportObjectGraphics.h"
#include "uReportRun.h"
#include "uReportTextMeasure.h"
#include "uResultRec.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>

namespace {

// Inner spacing of a text object, as report memos have always had it.
constexpr double TextGapX = 0.5; // mm
constexpr double TextGapY = 0.25;
// Stops a template that can never end (a band that never fits) early.
constexpr int PageLimit = 100000;

// Template measures are whole tenths of a millimetre, display items use millimetres: 2970 becomes
// 297.0.
double Mm(int tenths) {
    return tenths / 10.0;
}

// Height starts as the designed height and rises with objects that reach lower. Place moves the
// cursor by it, so it must cover the bottom of the items.
struct TBandRender {
    QList<TDisplayItem> Items; // y relative to the band's top, x on the page
    double Height = 0;
};

// Bands of one data block: a master data band with the group headers before
// it and the detail bands and group footers after it.
struct TDataBlock {
    QList<int> GroupHeaders; // outer first
    // -1 only while FindBands is collecting. A block enters Blocks only once its master is set, so
    // RunBlock can index the bands with it unchecked.
    int Master = -1;
    QList<int> Details;
    QList<int> GroupFooters; // inner first, as they stand in the template
};

// Selects the row list an aggregate walks in ForEachRow: all rows so far, those of the current
// page, or those of one open group.
enum class TScope { Report, Page, Group };

using TRowsByBand = QHash<QString, QList<int>>; // upper-cased band name -> rows

// One object serves one run: Lay does not reset the page number, the current rows or the row
// lists, so a second run needs a new object.
class TLayoutPass final : public IReportExpressionContext {
public:
    // totalPages is what TOTALPAGES answers; the counting run passes 0 because the number is not
    // known yet.
    TLayoutPass(const TReportRun& run, int totalPages, TReportExpressionCache& compiled)
        : Run(run), Report(run.Template()), TotalPages(totalPages), Compiled(compiled) {
        FindBands();
    }

    // Lays the report out into document, or page by page into sink: each
    // complete page is handed over and dropped.
    bool Lay(TReportDocument& document, QString& error, const TReportLayout::TPageSink* sink = nullptr) {
        Document = &document;
        Sink = sink;
        document.Page = Report.Page;
        document.Pages.clear();
        document.Warnings.clear();
        // The first page is opened before any data is looked at, so a report without rows still
        // has one page with its title, header and footer.
        if (!NewPage())
            return Fail(error);
        for (const auto& block : Blocks) {
            if (!RunBlock(block))
                return Fail(error);
        }
        // The summary follows the last block, when ReportRows is complete, and precedes PageDone,
        // which prints the footer of the page the summary ends on.
        if (Summary >= 0) {
            TBandRender render;
            if (!RenderBand(Summary, TScope::Report, render) || !Place(Summary, render))
                return Fail(error);
        }
        if (!PageDone())
            return Fail(error);
        return true;
    }

    // IReportExpressionContext
    bool Name(const QString& name, QVariant& value, QString& error) override {
        const QString upper = name.toUpper();
        if (upper == QLatin1String("PAGE") || upper == QLatin1String("PAGE#")) {
            value = PageNumber;
            return true;
        }
        if (upper == QLatin1String("TOTALPAGES") || upper == QLatin1String("TOTALPAGES#")) {
            value = TotalPages;
            return true;
        }
        if (upper == QLatin1String("LINE") || upper == QLatin1String("LINE#")) {
            value = LineNumber;
            return true;
        }
        // The built-in names above win over a variable of the same name, and the callback is asked
        // only when the run has no such variable.
        if (Run.Variable(name, value))
            return true;
        if (Run.ValueCallback() && Run.ValueCallback()(name, value))
            return true;
        error = QStringLiteral("unknown name \"%1\"").arg(name);
        return false;
    }

    // The row is the one last made current for this dataset, or 0 if none was. Aliases are looked
    // up in upper case; a name without an alias is used as written.
    bool Field(const QString& dataset, const QString& field, QVariant& value, QString& error) override {
        const auto* binding = Run.Dataset(dataset);
        if (!binding) {
            error = QStringLiteral("no dataset \"%1\"").arg(dataset);
            return false;
        }
        const QString name = binding->FieldByAlias.value(field.toUpper(), field);
        const int row = CurrentRow.value(dataset.toUpper(), 0);
        // A row past the end reads as an empty text, not as an error. With 0 rows, row 0 already
        // is past the end, so a title that shows a field of an empty dataset prints a blank.
        if (row >= binding->Dataset->RowCount()) {
            value = QString();
            return true;
        }
        if (!binding->Dataset->Value(row, name, value)) {
            error = QStringLiteral("dataset \"%1\" has no field \"%2\"").arg(dataset, field);
            return false;
        }
        return true;
    }

    // A field of a compiled expression: its dataset and column are found on
    // the first read of the layout and kept in the reference.
    bool Field(const TReportFieldRef& field, QVariant& value, QString& error) override {
        // The address of the cache marks the reference as resolved. Both runs share the cache, so
        // the lookup done in the first also serves the second. Source points at the run's own
        // binding, so the bindings must stay where they are while a layout runs.
        if (field.ResolvedBy != &Compiled) {
            const auto* binding = Run.Dataset(field.Dataset);
            if (!binding)
                return Field(field.Dataset, field.Field, value, error);
            field.Source = binding;
            field.Column =
                binding->Dataset->FieldIndex(binding->FieldByAlias.value(field.Field.toUpper(), field.Field));
            field.ResolvedBy = &Compiled;
        }
        // A field without a column goes through the lookup by name, which gives the error message,
        // or a blank when the dataset has no such row.
        if (field.Column < 0)
            return Field(field.Dataset, field.Field, value, error);
        const IReportDataset& dataset =
            *static_cast<const TReportRun::TDatasetBinding*>(field.Source)->Dataset;
        const int row = CurrentRow.value(field.DatasetKey, 0);
        if (row >= dataset.RowCount()) {
            value = QString();
            return true;
        }
        if (!dataset.ValueAt(row, field.Column, value)) {
            error = QStringLiteral("dataset \"%1\" has no field \"%2\"").arg(field.Dataset, field.Field);
            return false;
        }
        return true;
    }

    // In a data band the scope is the whole report, but the band's own row is counted only after
    // it is placed: an aggregate in the third row's band covers the first two rows. A band that
    // has printed no rows yields no calls and no error.
    bool ForEachRow(const QString& band, const std::function<bool(QString&)>& each, QString& error) override {
        const auto* data = Report.FindBand(band);
        if (!data) {
            error = QStringLiteral("no band \"%1\"").arg(band);
            return false;
        }
        const TRowsByBand* rows = &ReportRows;
        if (Scope == TScope::Page)
            rows = &PageRows;
        // A group index outside the open groups leaves the list of the whole report in use.
        if (Scope == TScope::Group && ScopeGroup >= 0 && ScopeGroup < GroupRows.size())
            rows = &GroupRows[ScopeGroup];
        const QString key = data->DataSet.toUpper();
        // The dataset's row is put back on success and on failure, since the band being rendered
        // may read fields of the same dataset after the aggregate.
        const int saved = CurrentRow.value(key, 0);
        for (int row : rows->value(data->Name.toUpper())) {
            CurrentRow.insert(key, row);
            if (!each(error)) {
                CurrentRow.insert(key, saved);
                return false;
            }
        }
        CurrentRow.insert(key, saved);
        return true;
    }

private:
    bool Fail(QString& error) {
        error = Error;
        return false;
    }

    // Keeps the first message, so the cause closest to the failure survives while callers return.
    // The constant false lets a caller report and leave in one statement.
    bool SetError(const QString& message) {
        if (Error.isEmpty())
            Error = message;
        return false;
    }

    // Splits the bands, in template order, into blocks around their master bands. Headers gather
    // until a master arrives; the next header or master after that closes the block. Header,
    // Master, Footer, Master thus gives two blocks, the second without groups. Headers that no
    // master follows are dropped, as are details and group footers that stand before the first
    // master.
    void FindBands() {
        TDataBlock block;
        bool afterMaster = false;
        for (int i = 0; i < Report.Bands.size(); ++i) {
            const auto& band = Report.Bands[i];
            switch (band.Kind) {
            case TReportBandKind::Title:
                // The first band of the kind counts and later ones are ignored. The same holds for
                // the page header, page footer and summary.
                Title = Title < 0 ? i : Title;
                break;
            case TReportBandKind::PageHeader:
                PageHeader = PageHeader < 0 ? i : PageHeader;
                break;
            case TReportBandKind::PageFooter:
                PageFooter = PageFooter < 0 ? i : PageFooter;
                break;
            case TReportBandKind::Summary:
                Summary = Summary < 0 ? i : Summary;
                break;
            case TReportBandKind::GroupHeader:
                if (afterMaster) {
                    Blocks.append(block);
                    block = {};
                    afterMaster = false;
                }
                block.GroupHeaders.append(i);
                break;
            case TReportBandKind::MasterData:
                if (afterMaster) {
                    Blocks.append(block);
                    block = {};
                }
                block.Master = i;
                afterMaster = true;
                break;
            case TReportBandKind::Detail:
            case TReportBandKind::SubDetail:
                if (afterMaster)
                    block.Details.append(i);
                break;
            case TReportBandKind::GroupFooter:
                if (afterMaster)
                    block.GroupFooters.append(i);
                break;
            }
        }
        if (afterMaster)
            Blocks.append(block);
        // Visibility is checked after the search, so an invisible first title does not make way
        // for a second one. With -1, an invisible footer also takes no room from the page body.
        for (int* band : {&Title, &PageHeader, &PageFooter, &Summary}) {
            if (*band >= 0 && !Report.Bands[*band].Visible)
                *band = -1;
        }
    }

    // A band without a dataset prints RowCount times, and a negative count means none. An unknown
    // dataset gives 0 rows: a detail band then prints nothing, while RunBlock reports it as an
    // error for a master band.
    int RowsOf(const TReportBand& band) {
        if (band.DataSet.isEmpty())
            return std::max(0, band.RowCount);
        const auto* binding = Run.Dataset(band.DataSet);
        return binding ? binding->Dataset->RowCount() : 0;
    }

    // Runs the master's rows in order: close the groups that ended, open the new ones, print the
    // row, then print its details. An invisible master skips the whole block, including its group
    // bands and details.
    bool RunBlock(const TDataBlock& block) {
        const auto& master = Report.Bands[block.Master];
        if (!master.Visible)
            return true;
        if (!master.DataSet.isEmpty() && !Run.Dataset(master.DataSet)) {
            return SetError(
                QStringLiteral("band \"%1\": no dataset \"%2\"").arg(master.Name, master.DataSet));
        }
        const int rows = RowsOf(master);
        const QString masterKey = master.DataSet.toUpper();
        QStringList groupValues;
        for (int row = 0; row < rows; ++row) {
            // Must come before the group conditions, which read their fields from this row.
            CurrentRow.insert(masterKey, row);
            LineNumber = row + 1;
            QStringList values;
            for (int header : block.GroupHeaders) {
                QVariant value;
                QString error;
                Scope = TScope::Report;
                const auto* condition = Compiled.Expression(Report.Bands[header].Condition, error);
                if (!condition || !TReportExpression::Evaluate(*condition, *this, value, error)) {
                    return SetError(QStringLiteral("band \"%1\": %2").arg(Report.Bands[header].Name, error));
                }
                values.append(value.toString());
            }
            // Finds the outermost level whose value differs from the previous row. From (North, A)
            // to (North, B) changed is 1 and only the inner group breaks; from (North, A) to
            // (South, A) it is 0 and both break, although the inner value is the same.
            int changed = 0;
            while (changed < values.size() && changed < groupValues.size() &&
                   values[changed] == groupValues[changed])
                ++changed;
            if (row > 0 && changed < values.size()) {
                // The footers belong to the group that has just ended, so their fields must read
                // its last row. If row 5 starts a new group, they print with row 4 current, and
                // row 5 is restored for the headers.
                CurrentRow.insert(masterKey, row - 1);
                if (!CloseGroups(block, changed))
                    return false;
                CurrentRow.insert(masterKey, row);
            }
            // The first row opens all levels. The row list is added before the header is rendered,
            // so that level is a valid index into GroupRows; it is still empty then, and an
            // aggregate in the header finds no rows.
            for (int level = row == 0 ? 0 : changed; level < values.size(); ++level) {
                GroupRows.append(TRowsByBand());
                OpenHeaders.append(block.GroupHeaders[level]);
                if (!EmitBand(block.GroupHeaders[level], TScope::Group, level))
                    return false;
            }
            groupValues = values;
            if (!EmitBand(block.Master, TScope::Report, -1))
                return false;
            // Counting comes after placing. If the band moved to a new page, NewPage has already
            // printed the old footer and cleared PageRows, so the row counts for the page it
            // stands on.
            if (!CountRow(master.Name, row))
                return false;
            for (int detail : block.Details) {
                const auto& band = Report.Bands[detail];
                if (!band.Visible)
                    continue;
                const QString key = band.DataSet.toUpper();
                const int detailRows = RowsOf(band);
                // Details are not filtered by the master row: all rows of the detail band print
                // under each master row. Two detail rows under three master rows are counted as
                // six.
                for (int detailRow = 0; detailRow < detailRows; ++detailRow) {
                    CurrentRow.insert(key, detailRow);
                    LineNumber = detailRow + 1;
                    if (!EmitBand(detail, TScope::Report, -1))
                        return false;
                    if (!CountRow(band.Name, detailRow))
                        return false;
                }
            }
        }
        if (rows > 0) {
            // The last groups have no following row to close them, so they are closed here with
            // the last row current. A block without rows opened none.
            CurrentRow.insert(masterKey, rows - 1);
            if (!CloseGroups(block, 0))
                return false;
        }
        OpenHeaders.clear();
        GroupRows.clear();
        return true;
    }

    // Prints the footers of the open groups from the innermost down to level.
    bool CloseGroups(const TDataBlock& block, int level) {
        const int headers = static_cast<int>(block.GroupHeaders.size());
        for (int open = static_cast<int>(GroupRows.size()) - 1; open >= level; --open) {
            // Footers stand inner first and levels count outer first, so the index is mirrored.
            // With two headers, level 1 takes footer 0 and level 0 takes footer 1. A level without
            // a footer is closed without printing.
            const int footer = headers - 1 - open;
            if (footer >= 0 && footer < block.GroupFooters.size()) {
                if (!EmitBand(block.GroupFooters[footer], TScope::Group, open))
                    return false;
            }
            // Removed only after the footer is placed: its aggregates need the group's rows, and
            // its header is still open if the footer moves to a new page. Both lists shrink
            // together, because they are indexed by the same level.
            GroupRows.removeLast();
            OpenHeaders.removeLast();
        }
        return true;
    }

    // Adds the row to the report, the page and each open group, so an outer group's total includes
    // the rows of its inner groups.
    bool CountRow(const QString& band, int row) {
        const QString key = band.toUpper();
        ReportRows[key].append(row);
        PageRows[key].append(row);
        for (auto& group : GroupRows)
            group[key].append(row);
        return true;
    }

    bool EmitBand(int index, TScope scope, int group) {
        const auto& band = Report.Bands[index];
        if (!band.Visible)
            return true;
        // The break comes before rendering, so the band's texts already see the new page number. A
        // page that holds no data yet is used as it is; otherwise a first band with StartNewPage
        // would leave an empty page.
        if (band.StartNewPage && !PageFresh && !NewPage())
            return false;
        TBandRender render;
        if (!RenderBand(index, scope, render, group))
            return false;
        return Place(index, render);
    }

    // Produces items without touching the page. Scope and ScopeGroup are plain fields that hold
    // for this one rendering, so a new page must not be started in the middle of it: its header
    // and footer would set them anew.
    bool RenderBand(int index, TScope scope, TBandRender& render, int group = -1) {
        const auto& band = Report.Bands[index];
        Scope = scope;
        ScopeGroup = group;
        render.Height = Mm(band.Height);
        QList<qsizetype> reachingBottom;
        for (const auto& design : band.Objects) {
            // The hook works on a copy, so what it changes lasts for this one printing and the
            // template keeps its design. It runs in the counting run too and should give the same
            // result there, or the page total will not match.
            TReportObject object = design;
            if (Run.BeforePrintHook())
                Run.BeforePrintHook()(object, band);
            if (!object.Visible)
                continue;
            QString error;
            if (!RenderObject(object, render, error)) {
                return SetError(
                    QStringLiteral("object \"%1\" in band \"%2\": %3").arg(object.Name, band.Name, error));
            }
            // Compares design sizes, in tenths, because the rendered height is not final until the
            // last object is done. RenderObject adds exactly one item when it succeeds, so the
            // last index is this object's. If a text grows a row from 5 to 12 mm, a neighbouring
            // cell that ended at 5 is drawn down to 12.
            if (object.Top + object.Height >= band.Height)
                reachingBottom << render.Items.size() - 1;
        }
        StretchToBandBottom(render, reachingBottom);
        Scope = TScope::Report;
        return true;
    }

    // A row whose text grew is taller than designed: the cells and boxes
    // that end at the band's bottom end at its new bottom, so their frames
    // still close the row around the grown text.
    static void StretchToBandBottom(TBandRender& render, const QList<qsizetype>& reachingBottom) {
        for (const qsizetype index : reachingBottom) {
            TDisplayItem& item = render.Items[index];
            if ((item.Kind == TDisplayKind::Text || item.Kind == TDisplayKind::Box) &&
                item.Rect.bottom() < render.Height)
                item.Rect.setBottom(render.Height);
        }
    }

    // A bound dataset field takes precedence over the object's text, which is then not evaluated.
    bool ObjectText(const TReportObject& object, QString& text, QString& error) {
        if (!object.DataSet.isEmpty() && !object.DataField.isEmpty()) {
            QVariant value;
            if (!Field(object.DataSet, object.DataField, value, error))
                return false;
            text = TReportExpression::FormatValue(value, object.Decimals);
            return true;
        }
        const auto* compiled = Compiled.Text(object.Text, error);
        return compiled && TReportExpression::ExpandText(*compiled, *this, object.Decimals, text, error);
    }

    // x is given from the page's left edge, with the margin included; y stays relative to the band
    // until Put. LayText may enlarge rect, so the item's rectangle and the band height are taken
    // from it only at the end.
    bool RenderObject(const TReportObject& object, TBandRender& render, QString& error) {
        QRectF rect(Mm(Report.Page.MarginLeft + object.Left), Mm(object.Top), Mm(object.Width),
                    Mm(object.Height));
        TDisplayItem item;
        item.ObjectName = object.Name;
        item.Fill = object.Fill;
        item.GradientEnd = object.GradientEnd;
        item.Frame = object.Frame;
        switch (object.Kind) {
        case TReportObjectKind::Text: {
            QString text;
            if (!ObjectText(object, text, error))
                return false;
            LayText(object, text, rect, item);
            break;
        }
        case TReportObjectKind::Rectangle:
            item.Kind = TDisplayKind::Box;
            break;
        case TReportObjectKind::Line:
            item.Kind = TDisplayKind::Line;
            // A line is the diagonal of its rectangle, so a height of 0 makes it horizontal and a
            // width of 0 vertical. The frame's width and colour become the pen, and the frame
            // itself is cleared so that it is not passed on as a border too.
            item.LineMm = QLineF(rect.topLeft(), rect.bottomRight());
            item.PenWidth = Mm(object.Frame.Width);
            item.PenColor = object.Frame.Color;
            item.Frame = {};
            break;
        case TReportObjectKind::Picture:
            item.Kind = TDisplayKind::Image;
            item.Image = Picture(object);
            break;
        case TReportObjectKind::Barcode:
        case TReportObjectKind::QrCode:
        case TReportObjectKind::Chart: {
            QString text;
            if (object.Kind != TReportObjectKind::Chart && !ObjectText(object, text, error))
                return false;
            QString warning;
            TReportObjectGraphics::Render(object, text, rect, item, warning);
            // A graphic that cannot be drawn as asked leaves a warning and the layout goes on;
            // only a failing text expression stops it.
            if (!warning.isEmpty())
                Document->Warnings.append(QStringLiteral("%1: %2").arg(object.Name, warning));
            break;
        }
        }
        item.Rect = rect;
        render.Height = std::max(render.Height, rect.bottom());
        render.Items.append(item);
        return true;
    }

    // Embedded data wins over the file, and the file is not tried when the data cannot be read. An
    // object with neither gives an empty image without a warning. The picture is loaded anew each
    // time its band is rendered.
    QImage Picture(const TReportObject& object) {
        QImage image;
        if (!object.PictureData.isEmpty()) {
            image.loadFromData(object.PictureData);
        } else if (!object.PictureFile.isEmpty()) {
            image.load(object.PictureFile);
        } else {
            return image;
        }
        if (image.isNull())
            Document->Warnings.append(QStringLiteral("%1: the picture cannot be read").arg(object.Name));
        return image;
    }

    void LayText(const TReportObject& object, const QString& text, QRectF& rect, TDisplayItem& item) {
        item.Kind = TDisplayKind::Text;
        item.Font = object.Font;
        item.TextColor = object.TextColor;
        const double lineHeight = TReportTextMeasure::LineHeight(object.Font);
        const double ascent = TReportTextMeasure::Ascent(object.Font);
        auto lines =
            TReportTextMeasure::Lines(object.Font, text, rect.width() - 2 * TextGapX, object.WordWrap);
        // With three lines of 4 mm, needed is 12.5, and a growing 10 mm box becomes 12.5 high. The
        // fitting count is then (12.5 - 0.5 + 0.001) / 4, which gives 3; the 0.001 keeps rounding
        // from dropping the last line. A fixed 10 mm box gets 9.501 / 4 and shows 2 lines.
        const double needed = lines.size() * lineHeight + 2 * TextGapY;
        if (object.CanGrow && needed > rect.height())
            rect.setHeight(needed);
        // A fixed box shows the lines that fit, and at least the first.
        const int fitting =
            std::max<int>(1, static_cast<int>((rect.height() - 2 * TextGapY + 0.001) / lineHeight));
        if (lines.size() > fitting)
            lines = lines.mid(0, fitting);
        // Measured after the surplus lines are cut, so centre and bottom alignment place only the
        // lines that are shown.
        const double block = lines.size() * lineHeight;
        double top = rect.top() + TextGapY;
        if (object.VAlign == TReportVAlign::Center)
            top = rect.top() + (rect.height() - block) / 2;
        if (object.VAlign == TReportVAlign::Bottom)
            top = rect.bottom() - TextGapY - block;
        for (const auto& line : lines) {
            TDisplayTextLine laid;
            laid.Text = line.Text;
            laid.Baseline = top + ascent;
            switch (object.HAlign) {
            case TReportHAlign::Left:
                laid.X = rect.left() + TextGapX;
                break;
            case TReportHAlign::Center:
                laid.X = rect.left() + (rect.width() - line.Width) / 2;
                break;
            case TReportHAlign::Right:
                laid.X = rect.right() - TextGapX - line.Width;
                break;
            }
            item.Lines.append(laid);
            top += lineHeight;
        }
    }

    // Moves all vertical positions an item carries. A new kind of item with coordinates of its own
    // must be moved here too, or it stays at its place relative to the band.
    static void Shift(TDisplayItem& item, double dy) {
        item.Rect.translate(0, dy);
        item.LineMm.translate(0, dy);
        for (auto& line : item.Lines)
            line.Baseline += dy;
        for (auto& module : item.Modules)
            module.translate(0, dy);
    }

    // Takes a copy, so the caller's item keeps its band coordinates. The page must already be in
    // the document, because the item goes to the last one.
    void Put(TDisplayItem item, double dy) {
        Shift(item, dy);
        Document->Pages.last().Items.append(item);
    }

    // The room for data on an empty page: below the title, page header and repeated group headers,
    // above the footer.
    double BodyHeight() const { return BodyBottom - ContentTop; }

    // Places a rendered band at the cursor: on a new page when it does not
    // fit and the page has data already; split across pages when it is
    // taller than a whole page.
    bool Place(int index, TBandRender render) {
        const auto kind = Report.Bands[index].Kind;
        const bool dataBand = kind != TReportBandKind::PageHeader && kind != TReportBandKind::Title;
        // With 10 mm left and an empty page offering 260, a band of 20 moves on whole. A band of
        // 300 would not fit there either, so it starts at the cursor and is split. The small
        // tolerance keeps a band that fits exactly from being moved by rounding.
        if (render.Height > BodyBottom - Y + 1e-9 && !PageFresh && render.Height <= BodyHeight() + 1e-9) {
            if (!NewPage())
                return false;
        }
        double offset = 0;
        // Here offset is how much of the band is already placed. With the body from 20 to 280 and
        // the cursor at 200, a band of 300 is cut at 80. The remaining 220 fit on the next page,
        // where items shift by 20 - 80 = -60: one at 100 in the band lands at 140 - 100 = 40, and
        // the cursor ends at 240.
        while (render.Height - offset > BodyBottom - Y + 1e-9) {
            const double available = BodyBottom - Y;
            // A fresh page without room cannot be helped by another page, so this ends the loop.
            // On a page with data, no room left simply leads to the next page.
            if (available <= 0.01 && PageFresh) {
                return SetError(
                    QStringLiteral("band \"%1\" does not fit on the page").arg(Report.Bands[index].Name));
            }
            const double cut = offset + available;
            QList<TDisplayItem> rest;
            for (auto& item : render.Items) {
                if (item.Rect.bottom() <= cut + 1e-9) {
                    Put(item, Y - offset);
                } else if (item.Rect.top() >= cut - 1e-9) {
                    rest.append(item);
                } else if (item.Kind == TDisplayKind::Text) {
                    // A text is split between lines: a line stays here only if its lower edge,
                    // baseline - ascent + lineHeight, is above the cut. The rectangle is divided
                    // at the cut, and the second part is carried on only if it has lines.
                    const double lineHeight = TReportTextMeasure::LineHeight(item.Font);
                    const double ascent = TReportTextMeasure::Ascent(item.Font);
                    TDisplayItem here = item;
                    TDisplayItem later = item;
                    here.Lines.clear();
                    later.Lines.clear();
                    for (const auto& line : item.Lines) {
                        (line.Baseline - ascent + lineHeight <= cut + 1e-9 ? here : later).Lines.append(line);
                    }
                    here.Rect.setBottom(cut);
                    later.Rect.setTop(cut);
                    Put(here, Y - offset);
                    if (!later.Lines.isEmpty())
                        rest.append(later);
                } else if (item.Rect.top() > offset + 1e-9 && item.Rect.height() <= BodyHeight()) {
                    rest.append(item);
                } else {
                    Put(item, Y - offset);
                }
            }
            render.Items = rest;
            offset = cut;
            if (!NewPage())
                return false;
        }
        for (const auto& item : render.Items)
            Put(item, Y - offset);
        Y += render.Height - offset;
        if (dataBand)
            PageFresh = false;
        return true;
    }

    // Closes the current page and sets up the next one. The order matters: PageDone needs the old
    // page number and the old PageRows for its footer, so both change only afterwards.
    bool NewPage() {
        if (PageNumber > 0 && !PageDone())
            return false;
        if (PageNumber >= PageLimit)
            return SetError(QStringLiteral("the report has more than %1 pages").arg(PageLimit));
        Document->Pages.append(TDisplayPage());
        ++PageNumber;
        PageRows.clear();
        Y = Mm(Report.Page.MarginTop);
        // The footer's designed height is kept free from the start, since the footer is printed
        // last. A 297 mm page with a bottom margin of 10 and a footer of 10 ends its body at 277.
        BodyBottom = Mm(Report.Page.PageHeight() - Report.Page.MarginBottom);
        if (PageFooter >= 0)
            BodyBottom -= Mm(Report.Bands[PageFooter].Height);
        ContentTop = Y;
        // Set before the fixed bands and not cleared by them: a page with only titles and headers
        // still counts as having no data.
        PageFresh = true;
        const bool first = PageNumber == 1;
        // On the first page the title stands above the page header.
        if (first && Title >= 0 && !PlaceFixed(Title, TScope::Report))
            return false;
        if (PageHeader >= 0 && !PlaceFixed(PageHeader, TScope::Report))
            return false;
        for (int header : OpenHeaders) {
            if (Report.Bands[header].ReprintOnNewPage && Report.Bands[header].Visible &&
                !PlaceFixed(header, TScope::Group)) {
                return false;
            }
        }
        ContentTop = Y;
        if (BodyBottom - Y <= 0)
            return SetError(QStringLiteral("the page headers and footer leave no room for data"));
        return true;
    }

    // Title, page header and repeated group headers: never moved to another page.
    bool PlaceFixed(int index, TScope scope) {
        TBandRender render;
        if (!RenderBand(index, scope, render, static_cast<int>(GroupRows.size()) - 1))
            return false;
        for (const auto& item : render.Items)
            Put(item, Y);
        Y += render.Height;
        return true;
    }

    // The footer must be on the page before the sink receives it. With a sink the page is then
    // dropped, so the document holds at most one page at a time, while its warnings go on
    // collecting.
    bool PageDone() {
        if (!FinishPage())
            return false;
        if (!Sink)
            return true;
        QString error;
        if (!(*Sink)(*Document, Document->Pages.last(), error))
            return SetError(error);
        Document->Pages.clear();
        return true;
    }

    bool FinishPage() {
        if (PageFooter < 0)
            return true;
        TBandRender render;
        if (!RenderBand(PageFooter, TScope::Page, render))
            return false;
        // The footer is placed upwards from the bottom margin, wherever the data ended.
        const double top = Mm(Report.Page.PageHeight() - Report.Page.MarginBottom) - render.Height;
        for (const auto& item : render.Items)
            Put(item, top);
        return true;
    }

    // The run, its template and the cache are only referenced, so they must outlive the pass.
    const TReportRun& Run;
    const TReportTemplate& Report;
    const int TotalPages;
    TReportExpressionCache& Compiled;
    TReportDocument* Document = nullptr;
    const TReportLayout::TPageSink* Sink = nullptr;

    // Indexes into the template's bands; -1 means there is none to print.
    int Title = -1;
    int PageHeader = -1;
    int PageFooter = -1;
    int Summary = -1;
    QList<TDataBlock> Blocks;

    int PageNumber = 0;
    int LineNumber = 0;
    // The cursor: where the next band starts, in millimetres from the top edge of the page.
    double Y = 0;
    double BodyBottom = 0;
    double ContentTop = 0;
    bool PageFresh = true;

    QHash<QString, int> CurrentRow; // upper-cased dataset name
    TRowsByBand ReportRows;
    TRowsByBand PageRows;
    QList<TRowsByBand> GroupRows; // per open group, outer first
    // Band indexes of the open group headers, one for each entry of GroupRows and in the same
    // order.
    QList<int> OpenHeaders;
    TScope Scope = TScope::Report;
    // Index into GroupRows, used only with the group scope; -1 stands for no group.
    int ScopeGroup = -1;
    QString Error;
};

} // namespace

namespace {

// Both passes read the texts compiled once; the first only counts the pages.
TResultRec LayTwice(TReportRun& run, TReportDocument& document, const TReportLayout::TPageSink* sink) {
    TResultRec result;
    // The hook is called once, before both runs, so they work from the same template.
    if (run.BeginDocumentHook())
        run.BeginDocumentHook()(run.Template());
    QString error;
    TReportExpressionCache compiled;
    int pages = 0;
    const TReportLayout::TPageSink count = [&pages](const TReportDocument&, TDisplayPage&, QString&) {
        ++pages;
        return true;
    };
    TReportDocument counted;
    // The first run's warnings stay in counted and do not appear twice. If it fails, the second
    // does not start, and document and sink are left untouched.
    if (!TLayoutPass(run, 0, compiled).Lay(counted, error, &count) ||
        !TLayoutPass(run, pages, compiled).Lay(document, error, sink)) {
        result.Info = QStringLiteral("The report cannot be laid out: %1.").arg(error);
        return result;
    }
    result.IsOk = true;
    return result;
}

} // namespace

// Without a sink the pages stay in document. If the second run fails, document may already hold
// some of them.
TResultRec TReportLayout::Build(TReportRun& run, TReportDocument& document) {
    return LayTwice(run, document, nullptr);
}

// The sink receives pages from the second run only. An error in that run, or from the sink itself,
// ends the layout, but pages handed over before it stay delivered. Warnings are passed on after a
// failure too.
TResultRec TReportLayout::Stream(TReportRun& run, const TPageSink& sink, QStringList* warnings) {
    TReportDocument document;
    TResultRec result = LayTwice(run, document, &sink);
    if (warnings)
        *warnings = document.Warnings;
    return result;
}
