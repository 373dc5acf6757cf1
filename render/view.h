// One way of showing a document: the fixed diagram, the Euler view or the
// UpSet plot. MakeView makes the one the settings choose; a view lays itself
// out once, when it is made, and then answers every host the same questions:
// its recording (the window, Save as, Export, the clipboard and the command
// line's picture files), the parts a pointer can rest on (the tool tips,
// "Copy Items", the accessible parts), and its JSON. The title the settings
// may hold is the base's to draw, the same over every view.
#pragma once

#include "base/json_writer.h"
#include "model/document.h"
#include "model/session.h"
#include "model/settings.h"
#include "platform/metafile/metafile.h"
#include "surface/draw_ops.h"
#include "surface/graphics.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorv {

// A part of the picture a pointer can rest on: a region's label, or the
// column of a bar with its dots.
struct ViewPart {
    int id = 0;              // a region's mask, or a bar's number counted from 1
    std::uint64_t mask = 0;  // the sets the part stands for: bit j is set j + 1
    RectF box;               // on the recording's canvas; empty where the part is not drawn
    std::string setNames;    // its sets' headers joined by " ∩ "
    int count = 0;           // its items
    // Its items, in the document: each followed by one space, and where each starts.
    std::string_view text;
    std::span<const std::size_t> starts;
};

class View {
public:
    virtual ~View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    virtual ViewKind Kind() const = 0;
    const Document& Shown() const { return *m_document; }
    const std::shared_ptr<const Document>& SharedDocument() const { return m_document; }

    // The picture, recorded anew at each call (the host keeps it), with the
    // settings' title above it; null when the document has no set to draw.
    Metafile Record() const;

    // The parts, in id order, and the one of an id (null for none).
    const std::vector<ViewPart>& Parts() const { return m_parts; }
    const ViewPart* Part(int id) const;

    // Whether a part's tip names its sets although the picture names none:
    // the diagram names them only with its legend, the other views always.
    virtual bool NamesParts() const = 0;
    // Whether the picture carries the legend (each set's name and total).
    virtual bool ShowsLegend() const = 0;
    // What the picture is, in words, for assistive technology: "Diagram of 3
    // sets: A, B, C", in the window's language. `count` is setCount as the
    // window writes numbers, `sets` the sets' names joined.
    virtual QString PictureName(int setCount, const QString& count, const QString& sets) const = 0;

    // The document as JSON, with what this view adds to it (each region's
    // fitted area, the combinations in plot order).
    virtual void WriteJson(JsonWriter& out) const = 0;

protected:
    View(std::shared_ptr<const Document> document, const Settings& settings)
        : m_document(std::move(document)), m_settings(settings)
    {
    }

    // Whether the document has a picture in this view, and the picture
    // itself, without the title.
    virtual bool Draws() const = 0;
    virtual void Draw(Graphics& graphics) const = 0;
    // Whether the picture paints a white background; the title's strip is
    // then painted white too.
    virtual bool PaintsBackground() const = 0;

    std::shared_ptr<const Document> m_document;
    Settings m_settings;
    std::vector<ViewPart> m_parts;
};

// The view of the document that settings.view names, laid out for the
// settings; and what a load must make for a view of a kind. Both are in
// render/view_factory.cpp, the one place that tells the kinds of view apart:
// a view of another kind is a folder of its own under render/ and a line there.
std::unique_ptr<const View> MakeView(std::shared_ptr<const Document> document, const Settings& settings);
LoadNeeds NeedsOf(ViewKind kind);

}  // namespace quorv
