/*
 * Two handlers receive the start, end and text events that markup::Scan raises and turn them into
 * calls on a SheetBuilder. The shared strings are kept in document order, and a sheet cell later
 * names one by its position, which is passed on as the builder's text number. Both handlers count
 * depth in the same way: up before a start tag is handled, down before an end tag is. An element
 * recorded at some depth has therefore ended once the count falls below it. RichText collects the
 * text of one string for either handler.
 */
#include "platform/workbook/sheet_scanner.h"

#include "platform/workbook/markup_scanner.h"
#include "platform/workbook/read_error.h"
#include "platform/workbook/read_limits.h"
#include "platform/workbook/sheet_builder.h"
#include "platform/workbook/xlsx_cells.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace quorv {

namespace {

using markup::Attributes;
using markup::Malformed;

// The text of an <si> or <is> element: its <t> runs outside phonetic
// readings (<rPh>), at any depth.
struct RichText {
    int depth = 0;  // of the element itself
    // A count of the open readings rather than a flag, so text is taken again only when the
    // outermost one has closed.
    int phonetic = 0;
    bool inT = false;
    std::string text;

    void Start(int d)
    {
        depth = d;
        phonetic = 0;
        inT = false;
        text.clear();
    }
    // Text between elements, such as line breaks and indentation, falls outside a <t> and is not
    // collected.
    bool Wants() const { return inT && phonetic == 0; }
    void OnStart(std::string_view local)
    {
        if (local == "rPh")
            ++phonetic;
        else if (local == "t")
            inT = true;
    }
    // True when the element itself has ended (`d` is the depth after it).
    bool OnEnd(std::string_view local, int d)
    {
        if (local == "rPh")
            --phonetic;
        else if (local == "t")
            inT = false;
        // An <si> started at depth 2 has its <t> at 3. Closing the <t> leaves 2, which is not
        // below 2; closing the <si> leaves 1, and that ends it.
        return d < depth;
    }
    // Decodes the escapes of the finished text, which stays in `text`
    // until the next element starts.
    void Finish()
    {
        // The search spares texts without a possible escape the decoding and its new string.
        if (text.find("_x") != std::string::npos)
            text = xlsx::DecodeEscapes(std::move(text));
    }
};

class SharedStringsHandler {
public:
    explicit SharedStringsHandler(SheetBuilder& sheet) : sheet_(sheet) {}

    bool WantsText() const { return inSi_ && rich_.Wants(); }
    void OnText(std::string_view text) { rich_.text.append(text); }
    void OnStart(std::string_view local, const Attributes&)
    {
        ++depth_;
        if (inSi_) {
            rich_.OnStart(local);
            return;
        }
        if (local != "si")
            return;
        // Counts finished strings, so exactly kMaxSharedStrings are accepted and the start of the
        // next one throws.
        if (count_ >= limits::kMaxSharedStrings)
            throw WorkbookError("the workbook holds too many shared strings (more than " +
                                std::to_string(limits::kMaxSharedStrings) + ")");
        inSi_ = true;
        rich_.Start(depth_);
    }
    void OnEnd(std::string_view local)
    {
        --depth_;
        if (!inSi_ || !rich_.OnEnd(local, depth_))
            return;
        inSi_ = false;
        rich_.Finish();
        // A string without text is handed over too. Skipping it would shift the position of each
        // later string, and cells would show the wrong text.
        sheet_.KeepText(rich_.text);
        ++count_;
        // The size is taken after the escapes are decoded, and summed over all strings.
        bytes_ += static_cast<std::int64_t>(rich_.text.size());
        if (bytes_ > limits::kMaxTextBytes)
            throw WorkbookError("the workbook's shared strings hold too much text");
    }

private:
    SheetBuilder& sheet_;
    int depth_ = 0;
    bool inSi_ = false;
    RichText rich_;
    std::int64_t count_ = 0;
    std::int64_t bytes_ = 0;
};

// The cells of <sheetData>: rows and cells wherever they are nested in it,
// and in a cell its <v> text and its <is> inline string; whatever else a
// cell holds is skipped whole.
class SheetHandler {
public:
    // The builder and the formats are held by reference, so both must outlive the handler.
    SheetHandler(SheetBuilder& sheet, std::uint32_t sharedCount, const xlsx::CellFormats& formats)
        : sheet_(sheet), sharedCount_(sharedCount), formats_(formats)
    {
    }

    bool WantsText() const
    {
        return (mode_ == Mode::Cell && inValue_) || (mode_ == Mode::Rich && rich_.Wants());
    }
    void OnText(std::string_view text)
    {
        if (mode_ == Mode::Rich)
            rich_.text.append(text);
        else
            value_.append(text);
    }
    // The mode decides what a tag means. Top waits for a <c> inside <sheetData>, which opens Cell;
    // from there <is> leads to Rich and an unknown element to Skip, and both return to Cell when
    // their element ends. Only the end of the cell leads back to Top.
    void OnStart(std::string_view local, const Attributes& attributes)
    {
        ++depth_;
        switch (mode_) {
        case Mode::Top:
            if (!inSheetData_)
                inSheetData_ = local == "sheetData";
            else if (local == "c")
                StartCell(attributes);
            else if (local == "row")
                StartRow(attributes);
            return;
        case Mode::Cell:
            if (local == "v") {
                // Set by the tag and not by its text, so an empty <v> counts as a value as well.
                inValue_ = hasValue_ = true;
            } else if (local == "is") {
                mode_ = Mode::Rich;
                rich_.Start(depth_);
            } else {
                mode_ = Mode::Skip;
                skipDepth_ = depth_;
            }
            return;
        case Mode::Rich:
            rich_.OnStart(local);
            return;
        case Mode::Skip:
            return;
        }
    }
    void OnEnd(std::string_view local)
    {
        --depth_;
        switch (mode_) {
        case Mode::Top:
            if (local == "sheetData")
                inSheetData_ = false;
            return;
        case Mode::Cell:
            // In this mode the end tag is that of a <v> or of the cell itself, and either one
            // closes the value.
            inValue_ = false;
            if (depth_ < cellDepth_) {
                FinishCell();
                mode_ = Mode::Top;
            }
            return;
        case Mode::Rich:
            if (rich_.OnEnd(local, depth_)) {
                rich_.Finish();
                hasInlined_ = true;
                mode_ = Mode::Cell;
            }
            return;
        case Mode::Skip:
            // Elements nested in the skipped one end at skipDepth_ or deeper, so a <v> inside it
            // is never taken for the cell's value.
            if (depth_ < skipDepth_)
                mode_ = Mode::Cell;
            return;
        }
    }

private:
    enum class Mode { Top, Cell, Rich, Skip };

    void StartRow(const Attributes& attributes)
    {
        const auto r = attributes.Get("r");
        // row_ is 0-based and the attribute 1-based, so a row without a number follows the last
        // one: after row_ 4 (row 5) it gets 6. At the start, -1 + 2 gives row 1.
        const std::int64_t number = r ? xlsx::ParseIndex(*r) : row_ + 2;
        if (number < 1 || number > limits::kMaxRows)
            Malformed("has a bad row number");
        row_ = number - 1;
        // Puts the first cell without a reference in column 0.
        col_ = -1;
    }
    void StartCell(const Attributes& attributes)
    {
        // A reference replaces both row and column, so cells without one continue to the right of
        // it.
        if (const auto ref = attributes.Get("r")) {
            if (xlsx::ParseCellReference(*ref, row_, col_) != xlsx::RefStatus::Ok)
                Malformed("has a bad cell reference");
        } else {
            // A cell that comes before any row belongs to the first row, not to row -1.
            row_ = std::max<std::int64_t>(row_, 0);
            ++col_;
        }
        type_ = xlsx::TypeOf(attributes.Get("t"));
        // Only a number's style says what it is (a date, a time); text
        // cells never look.
        style_ = -1;
        if (type_ == xlsx::CellType::Number)
            if (const auto s = attributes.Get("s"))
                style_ = xlsx::ParseIndex(*s);
        // rich_ still holds the text of an earlier cell here; clearing hasInlined_ keeps that text
        // from being added to this cell.
        hasValue_ = inValue_ = hasInlined_ = false;
        value_.clear();
        mode_ = Mode::Cell;
        cellDepth_ = depth_;
    }
    void FinishCell()
    {
        // A cell whose type finds no matching content adds nothing to the sheet.
        switch (type_) {
        case xlsx::CellType::SharedString: {
            if (!hasValue_)
                return;
            // With a sharedCount of 3, the indexes 0 to 2 pass and 3 is refused.
            const std::int64_t index = xlsx::ParseIndex(value_);
            if (index < 0 || index >= static_cast<std::int64_t>(sharedCount_))
                Malformed("refers to a missing shared string");
            sheet_.AddTextAt(row_, col_, static_cast<std::uint32_t>(index));
            return;
        }
        case xlsx::CellType::InlineString:
            if (hasInlined_)
                sheet_.AddText(row_, col_, rich_.text);
            return;
        case xlsx::CellType::FormulaString:
            // This text comes from value_, which is still raw; inline strings were already decoded
            // by Finish.
            if (hasValue_)
                sheet_.AddText(row_, col_, xlsx::DecodeEscapes(value_));
            return;
        default:
            if (hasValue_)
                xlsx::AddValueCell(sheet_, row_, col_, type_, value_, style_, formats_);
            return;
        }
    }

    SheetBuilder& sheet_;
    const std::uint32_t sharedCount_;
    const xlsx::CellFormats& formats_;
    Mode mode_ = Mode::Top;
    int depth_ = 0;
    bool inSheetData_ = false;
    std::int64_t row_ = -1;
    std::int64_t col_ = -1;
    int cellDepth_ = 0;
    int skipDepth_ = 0;
    xlsx::CellType type_ = xlsx::CellType::Number;
    std::int64_t style_ = -1;
    bool hasValue_ = false;
    bool inValue_ = false;
    bool hasInlined_ = false;
    std::string value_;
    RichText rich_;  // holds the cell's inline string once hasInlined_
};

}  // namespace

void ScanSharedStrings(MemberStream& stream, SheetBuilder& sheet)
{
    SharedStringsHandler handler(sheet);
    markup::Scan(stream, handler);
}

// The strings that sharedCount counts must be in this builder already, since cells hand over bare
// text numbers.
void ScanSheet(MemberStream& stream, std::uint32_t sharedCount, const xlsx::CellFormats& formats, SheetBuilder& sheet)
{
    SheetHandler handler(sheet, sharedCount, formats);
    markup::Scan(stream, handler);
}

}  // namespace quorv
