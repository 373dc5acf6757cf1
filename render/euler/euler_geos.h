// GEOS for the Euler view: a context owned by one call (so that layouts on
// different threads never share one), geometries that free themselves, and
// the polygons of an ellipse and of a box. The region overlay and the label
// placement both build on it.
#pragma once

#include "model/euler_fit.h"
#include "surface/draw_ops.h"

#include <geos_c.h>

#include <memory>

namespace quorv {

class Geos {
public:
    Geos() : m_handle(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(m_handle); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;
    GEOSContextHandle_t handle() const { return m_handle; }

    struct Deleter {
        GEOSContextHandle_t handle;
        void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(handle, g); }
    };
    using Geometry = std::unique_ptr<GEOSGeometry, Deleter>;
    Geometry own(GEOSGeometry* g) const { return Geometry(g, Deleter{m_handle}); }

    struct PreparedDeleter {
        GEOSContextHandle_t handle;
        void operator()(const GEOSPreparedGeometry* g) const { GEOSPreparedGeom_destroy_r(handle, g); }
    };
    // Prepared for many tests against one geometry, which must outlive it.
    using Prepared = std::unique_ptr<const GEOSPreparedGeometry, PreparedDeleter>;
    Prepared prepare(const Geometry& g) const
    {
        return Prepared(g ? GEOSPrepare_r(m_handle, g.get()) : nullptr, PreparedDeleter{m_handle});
    }

    // Null results (a failed operation) count as empty.
    bool empty(const Geometry& g) const { return !g || GEOSisEmpty_r(m_handle, g.get()) != 0; }
    double area(const GEOSGeometry* g) const
    {
        double a = 0;
        return g && GEOSArea_r(m_handle, g, &a) ? a : 0;
    }

private:
    GEOSContextHandle_t m_handle;
};

// The polygon of an ellipse, its corners pushed out just enough that its area
// is the ellipse's: the overlay's areas then follow the fit's.
Geos::Geometry EllipsePolygon(const Geos& geos, const EulerEllipse& e);

// The polygon of a box.
Geos::Geometry BoxPolygon(const Geos& geos, const RectF& box);

}  // namespace quorv
