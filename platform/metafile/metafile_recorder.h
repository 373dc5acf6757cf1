// A DrawTarget that records every operation into an EMF+ dual metafile: the
// EMF+ records in a comment, then the plain EMF records that draw the same
// for readers without EMF+. The diagram recorder draws through a Graphics on
// it and keeps the Metafile that finish() returns.
#pragma once

#include "platform/metafile/metafile.h"
#include "surface/graphics.h"

#include <memory>

namespace quorv {

namespace emf {
class EmfWriter;
}

class MetafileRecorder : public DrawTarget {
public:
    MetafileRecorder();
    ~MetafileRecorder() override;
    MetafileRecorder(const MetafileRecorder&) = delete;
    MetafileRecorder& operator=(const MetafileRecorder&) = delete;

    // InvalidParameter for coordinates that are not finite numbers and for
    // curves that are not whole cubic segments, GenericError once the
    // recording has ended.
    Status draw(const DrawOp& op) override;

    // The bounding box of the ink drawn so far, in whole pixels, as finish()
    // would frame the recording now; empty before anything was drawn.
    RectI inkSoFar() const;

    // Ends the recording. The frame is the bounding box of all the ink drawn.
    // Later calls return a null Metafile.
    Metafile finish();

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace quorv
