// Turns one drawing operation into metafile records: the EMF+ records (in one
// comment) and the plain EMF records that draw the same without EMF+.
// Used by MetafileRecorder, in that order, for every operation.
#pragma once

#include "platform/metafile/emf_writer.h"
#include "surface/draw_ops.h"

#include <string>

namespace quorv::emf {

// What both writers put in place of an empty line of laid-out text.
inline const std::u16string kBlankLine = u" ";

void writePlusRecords(EmfWriter& writer, const DrawOp& op);
void writeFallbackRecords(EmfWriter& writer, const DrawOp& op);

}  // namespace quorv::emf
