#pragma once

#include "editor/display/Velmo_AttachedWindow.h"
#include "editor/pages/EnvelopeHistory.h"

#include "orvek/ParameterProperty.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Velmo {

// The "Envelope" page: mini dials for the envelope follower's eight parameters and a
// ninth, "Zoom", that chooses how many feed passes make one pixel column of the two
// scrolling level histories (low-pass above, high-pass below), drawn as filled curves
// with a fading gradient. An empty parameter slot gets no dial and no row.
//
// addEnvelopeValues is the display feed's entry (the display area's timer); the history hands its
// columns to the drawing through a triple buffer (editor/pages/EnvelopeHistory.h).
class CEnvelopeWindow : public Velmo_AttachedWindow {
public:
    static constexpr int kParameterSlots = 8;

    struct Parameters {
        Orvek::ParameterProperty* lowPassAttack = nullptr;    // "LP Attack"
        Orvek::ParameterProperty* lowPassRelease = nullptr;   // "LP Release"
        Orvek::ParameterProperty* lowPassStrength = nullptr;  // "LP Strength"
        Orvek::ParameterProperty* highPassAttack = nullptr;   // "HP Attack"
        Orvek::ParameterProperty* highPassRelease = nullptr;  // "HP Release"
        Orvek::ParameterProperty* highPassStrength = nullptr; // "HP Strength"
        Orvek::ParameterProperty* measurePoint = nullptr;     // "MEASUREPOINT"
        Orvek::ParameterProperty* boost = nullptr;            // "ENV_BOOST"

        // Record order: the order of the dials.
        std::array<Orvek::ParameterProperty*, kParameterSlots> bySlot() const noexcept
        {
            return {lowPassAttack,   lowPassRelease,   lowPassStrength, highPassAttack,
                    highPassRelease, highPassStrength, measurePoint,    boost};
        }
    };

    class CInfo : public Velmo_AttachedWindow::CInfo {
    public:
        CView* create() override;

        Parameters parameters;
    };

    static constexpr CColor kWindowColor{50, 63, 60, 255};
    // Curve rectangles: 80 pixels wide, 10 pixels in from the window's right edge.
    static constexpr double kCurveWidth = 80.0;

    explicit CEnvelopeWindow(const CInfo& record);
    // Own zoom parameter and history (empty), dials copied and the zoom dial on the copy's
    // own zoom.
    CEnvelopeWindow(const CEnvelopeWindow& other);
    ~CEnvelopeWindow() override;

    bool isKindOf(const char* name) const override;
    CView* clone() const override;
    const char* className() const override;
    void drawContents(CDrawContext* context) override;
    void parameterChanged(Orvek::ParameterProperty* parameter) override;

    // Display feed: the current low-pass and high-pass envelope levels (1.0 full height).
    void addEnvelopeValues(float lowPass, float highPass) noexcept;
    // Display reset: both histories back to 0.
    void resetHistory() noexcept;

    const CRect& lowPassCurveRect() const noexcept { return lowPassRect_; }
    const CRect& highPassCurveRect() const noexcept { return highPassRect_; }
    // Points of the shapes as last built (history values, then the two closing corners).
    const std::vector<CPoint>& lowPassShape() const noexcept { return lowPassPoints_; }
    const std::vector<CPoint>& highPassShape() const noexcept { return highPassPoints_; }
    Orvek::ParameterProperty& zoomParameter() noexcept { return zoom_; }
    int32_t passesPerColumn() const noexcept { return history_.passesPerColumn(); }
    Velmo_MiniDial* zoomDial() const noexcept { return zoomDial_; }

private:
    void buildDials(const CInfo& record);
    void setUpZoom();
    void rebuildShapes();
    void markHistoryMoved() noexcept;

    CRect lowPassRect_;
    CRect highPassRect_;
    Orvek::ParameterProperty zoom_;
    ParameterSubscription zoomSubscription_;
    Velmo_MiniDial* zoomDial_ = nullptr;
    CEnvelopeHistory history_;
    std::vector<CPoint> lowPassPoints_;
    std::vector<CPoint> highPassPoints_;
};

} // namespace Velmo
