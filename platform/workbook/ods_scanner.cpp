#include "platform/workbook/ods_scanner.h"

#include "platform/workbook/cell_block.h"
#include "platform/workbook/ods_markup.h"
#include "platform/workbook/sheet_builder.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

namespace {

using markup::Attributes;
using markup::Malformed;
using ods::kCalcExtNs;
using ods::kDrawNs;
using ods::kOfficeNs;
using ods::kTableNs;
using ods::kTextNs;

// A repeat count of the element just started: at least 1; a bad one is
// refused by the general reader too.
std::int64_t RepeatCount(const Attributes& attributes, std::string_view name)
{
    const auto text = attributes.Get(name, kTableNs);
    if (!text)
        return 1;
    const std::optional<std::int64_t> count = ods::ParseRepeatCount(*text);
    if (!count)
        Malformed("has a bad repeat count");
    return *count;
}

// Walks content.xml as the general reader does: the first table after the
// start of <office:spreadsheet>, its rows wherever they are nested (but not
// in columns, shapes or forms), each row's cells, and in a cell its
// paragraphs. A row is gathered whole before its cells go to the builder,
// in the reader's order, so that both give the builder the same calls.
class ContentHandler {
public:
    explicit ContentHandler(SheetBuilder& sheet) : sheet_(sheet) {}

    // The first table has ended: the rest of the document is only checked.
    bool Done() const { return mode_ == Mode::Done; }

    // A value's paragraphs only show it: they are checked, not kept.
    bool WantsText() const { return mode_ == Mode::Cell && paragraphDepth_ > 0 && !valueText_; }
    void OnText(std::string_view text) { paragraphs_.append(text); }

    void OnStart(std::string_view local, const Attributes& attributes)
    {
        ++depth_;
        const std::string_view ns = attributes.ElementNamespace();
        switch (mode_) {
        case Mode::Document:
            if (ns == kOfficeNs && local == "spreadsheet") {
                inSpreadsheet_ = true;
            } else if (inSpreadsheet_ && ns == kTableNs && local == "table") {
                mode_ = Mode::Table;
                tableDepth_ = depth_;
            }
            return;
        case Mode::Table:
            if ((ns == kTableNs && (local == "table-column" || local == "shapes")) ||
                (ns == kOfficeNs && local == "forms"))
                Skip();
            else if (ns == kTableNs && local == "table-row")
                StartRow(attributes);
            return;  // row groups and header rows just wrap rows
        case Mode::Row:
            if (ns == kTableNs && (local == "table-cell" || local == "covered-table-cell"))
                StartCell(attributes);
            else
                Skip();
            return;
        case Mode::Cell:
            InCell(local, ns, attributes);
            return;
        case Mode::Skip:
        case Mode::Done:
            return;
        }
    }

    void OnEnd(std::string_view)
    {
        --depth_;
        switch (mode_) {
        case Mode::Document:
        case Mode::Done:
            return;
        case Mode::Table:
            if (depth_ < tableDepth_)
                mode_ = Mode::Done;
            return;
        case Mode::Row:
            if (depth_ < rowDepth_) {
                FinishRow();
                mode_ = Mode::Table;
            }
            return;
        case Mode::Cell:
            if (depth_ < cellDepth_) {
                FinishCell();
                mode_ = Mode::Row;
            } else if (paragraphDepth_ > 0 && depth_ < paragraphDepth_) {
                paragraphDepth_ = 0;
            }
            return;
        case Mode::Skip:
            if (depth_ < skipDepth_)
                mode_ = resume_;
            return;
        }
    }

private:
    enum class Mode { Document, Table, Row, Cell, Skip, Done };

    // A cell of the row being read that holds something.
    struct Cell {
        std::int64_t col = 0;
        std::int64_t repeat = 1;
        bool isText = false;
        bool isError = false;
        std::size_t textStart = 0;  // in rowTexts_
        std::size_t textLength = 0;
    };

    void Skip()
    {
        resume_ = mode_;
        mode_ = Mode::Skip;
        skipDepth_ = depth_;
    }

    void StartRow(const Attributes& attributes)
    {
        rowRepeat_ = RepeatCount(attributes, "number-rows-repeated");
        cells_.clear();
        rowTexts_.clear();
        col_ = 0;
        usedPerRow_ = 0;
        rowDepth_ = depth_;
        mode_ = Mode::Row;
    }

    void StartCell(const Attributes& attributes)
    {
        cellCol_ = col_;
        cellRepeat_ = RepeatCount(attributes, "number-columns-repeated");
        col_ += cellRepeat_;
        // Each value is looked at before the next is decoded over it.
        type_ = ods::ValueTypeOf(attributes.Get("value-type", kOfficeNs));
        // Calc stores a formula error as an empty string value marked as an error.
        error_ = attributes.Get("value-type", kCalcExtNs) == "error";
        const auto stringValue = attributes.Get("string-value", kOfficeNs);
        hasStringValue_ = stringValue.has_value();
        if (stringValue)
            stringValue_.assign(*stringValue);
        valueText_.reset();
        if (const std::string_view attribute = ods::ValueAttribute(type_); !attribute.empty())
            valueText_ = ods::ValueTextOf(type_, attributes.Get(attribute, kOfficeNs));
        paragraphs_.clear();
        paragraphCount_ = 0;
        paragraphDepth_ = 0;
        cellDepth_ = depth_;
        mode_ = Mode::Cell;
    }

    void InCell(std::string_view local, std::string_view ns, const Attributes& attributes)
    {
        if ((ns == kOfficeNs && local == "annotation") || ns == kDrawNs) {
            Skip();  // a comment or a shape anchored here, not the cell's content
            return;
        }
        if (ns != kTextNs)
            return;
        if (paragraphDepth_ == 0) {
            if (local == "p" || local == "h") {
                if (paragraphCount_++ > 0)
                    paragraphs_ += '\n';
                paragraphDepth_ = depth_;
            }
        } else if (local == "s") {
            const std::string_view c = attributes.Get("c", kTextNs).value_or("1");
            int count = 1;
            std::from_chars(c.data(), c.data() + c.size(), count);
            paragraphs_.append(static_cast<std::size_t>(std::clamp(count, 1, 1 << 16)), ' ');
        } else if (local == "tab") {
            paragraphs_ += '\t';
        } else if (local == "line-break") {
            paragraphs_ += '\n';
        }
    }

    void FinishCell()
    {
        Cell cell;
        cell.col = cellCol_;
        cell.repeat = cellRepeat_;
        const bool typeEmpty = type_ == ods::ValueType::None;
        if (error_) {
            cell.isError = true;
        } else if (type_ == ods::ValueType::String || (typeEmpty && paragraphCount_ > 0) || valueText_) {
            const std::string_view text = valueText_                ? valueText_->view()
                                          : hasStringValue_ ? std::string_view(stringValue_)
                                                            : std::string_view(paragraphs_);
            cell.isText = true;
            cell.textStart = rowTexts_.size();
            cell.textLength = text.size();
            rowTexts_.append(text);
        } else if (typeEmpty) {
            return;  // holds nothing
        }
        usedPerRow_ += cell.repeat;
        sheet_.ExpectCells(usedPerRow_);
        cells_.push_back(cell);
    }

    // Trailing runs of empty rows and cells are never expanded; runs that
    // hold values are checked against the cell limit before expansion.
    void FinishRow()
    {
        runs_.clear();
        for (const Cell& cell : cells_)
            runs_.push_back({cell.col, cell.repeat, cell.isText,
                             std::string_view(rowTexts_).substr(cell.textStart, cell.textLength), cell.isError});
        sheet_.AddRows(row_, rowRepeat_, runs_);
        row_ += rowRepeat_;
    }

    SheetBuilder& sheet_;
    Mode mode_ = Mode::Document;
    Mode resume_ = Mode::Document;  // when the skipped element ends
    int depth_ = 0;
    int tableDepth_ = 0;
    int rowDepth_ = 0;
    int cellDepth_ = 0;
    int skipDepth_ = 0;
    bool inSpreadsheet_ = false;

    std::int64_t row_ = 0;
    std::int64_t rowRepeat_ = 1;
    std::int64_t col_ = 0;
    std::int64_t usedPerRow_ = 0;
    std::vector<Cell> cells_;
    std::string rowTexts_;
    std::vector<SheetBuilder::CellRun> runs_;

    std::int64_t cellCol_ = 0;
    std::int64_t cellRepeat_ = 1;
    ods::ValueType type_ = ods::ValueType::None;
    std::optional<ValueText> valueText_;  // a value's text, for the types that read from one
    bool error_ = false;
    bool hasStringValue_ = false;
    std::string stringValue_;
    std::string paragraphs_;
    int paragraphCount_ = 0;
    int paragraphDepth_ = 0;  // > 0 inside a <text:p> or <text:h>
};

}  // namespace

void ScanOdsContent(MemberStream& stream, SheetBuilder& sheet)
{
    ContentHandler handler(sheet);
    try {
        markup::Scan(stream, handler);
    } catch (const ScanRefused& refusal) {
        // The general reader stops after the first table and may never see
        // a fault beyond it: the scanner cannot call that malformed.
        if (refusal.malformed && handler.Done())
            throw ScanRefused{refusal.why, false};
        throw;
    }
}

}  // namespace quorv
