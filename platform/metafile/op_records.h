// Turns one drawing operation into metafile records: the EMF+ records (in one
// comment) and the plain EMF records that draw the same without EMF+.
// Used by MetafileRecorder, in that order, for every operation.
#pragma once

#include "platform/metafile/emf_writer.h"
#include "surface/draw_ops.h"
#include "surface/text_layout.h"

#include <string>

namespace quorv::emf {

// What both writers put in place of an empty line of laid-out text.
inline const std::u16string kBlankLine = u" ";

// `layout`: for a text operation, its text laid out (once, for both).
void writePlusRecords(EmfWriter& writer, const DrawOp& op, const TextLayout& layout);
void writeFallbackRecords(EmfWriter& writer, const DrawOp& op, const TextLayout& layout);

}  // namespace quorv::emf
